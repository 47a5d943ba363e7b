// Reverse geocoding and routes over the stand-in map service on loopback: fields, datums, the
// answer codes, one answer per request (a time-out is one), requesters that go, and the
// navigation service's plan and guidance screen.
#include "platform/BoundedNetworkAccessManager.h"
#include "platform/Button.h"
#include "platform/CoordinateConverter.h"
#include "platform/Directions.h"
#include "platform/HttpReverseGeocoder.h"
#include "platform/HttpRouteSearch.h"
#include "platform/ManualClock.h"
#include "platform/MapGeometry.h"
#include "platform/MapManager.h"
#include "platform/MapServiceRequest.h"
#include "platform/NavigationGuidanceViewController.h"
#include "platform/NavigationService.h"
#include "tests/support/EndlessAnswerServer.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/MapApiStandIn.h"

#include <gtest/gtest.h>

using namespace platform;
using Datum = CoordinateConverter::Datum;

namespace {

// Points of the stand-in's street map, given in the map kit's datum as the pages give them.
QGeoCoordinate onStreets(double lat, double lng)
{
    return CoordinateConverter::deviceToMapKit(QGeoCoordinate(lat, lng));
}

class MapSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::MapApiStandIn::install(server);
        ASSERT_TRUE(server.listen());
        MapManager::setServiceAddress(QUrl(server.baseUrl().toString() + QStringLiteral("/mapapi")));
    }
    void TearDown() override
    {
        MapManager::setServiceAddress({});
        MapManager::setRequestTimeoutMs(10000);
    }
    // Turns the callback interface into a plain return value. The event loop runs once more after
    // the answer, so that a second call of the callback would be counted and fail the test.
    // Without an answer the expectations fail and a default result is returned, so the caller
    // needs no check for a missing one.
    RouteSearchResult searchAndWait(RouteKind kind, const QGeoCoordinate& from, const QGeoCoordinate& to,
                                    const QString& city = QStringLiteral("栖川市"))
    {
        std::optional<RouteSearchResult> answer;
        int calls = 0;
        EXPECT_TRUE(RouteSearch::shared()->search(kind, RouteNode{from, {}}, RouteNode{to, {}}, city, Datum::MapKit,
                                                  nullptr, [&](const RouteSearchResult& r) {
                                                      answer = r;
                                                      ++calls;
                                                  }));
        EXPECT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }));
        testsupport::processEvents();
        EXPECT_EQ(calls, 1);
        return answer.value_or(RouteSearchResult{});
    }

    standin::HttpServer server;
};

} // namespace

TEST_F(MapSearchTest, ReverseGeocodingGivesTheAddressOfTheNearestStreet)
{
    // Several at once, each answered once.
    QList<std::pair<ReverseGeocodeResult, MapSearchErrorCode>> answers;
    const QGeoCoordinate there = onStreets(24.5, 130.1003);
    for (const QGeoCoordinate& c : {there, onStreets(30.0, 130.1), there}) {
        EXPECT_TRUE(ReverseGeocoder::shared()->reverseGeocode(
            c, Datum::MapKit, nullptr, [&](const ReverseGeocodeResult& result, MapSearchErrorCode code) {
                answers.append({result, code});
            }));
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return answers.size() == 3; }));
    int found = 0;
    // The answers may come in any order, so they are told apart by their code: the point asked for
    // twice must be found both times, and the one far from the streets must give ResultNotFound.
    for (const auto& [result, code] : answers) {
        if (code != MapSearchErrorCode::NoError) {
            EXPECT_EQ(code, MapSearchErrorCode::ResultNotFound);
            continue;
        }
        ++found;
        EXPECT_EQ(result.address, QStringLiteral("澄州省栖川市望潮区莲栖西路423号"));
        EXPECT_EQ(result.city(), QStringLiteral("栖川市"));
        EXPECT_EQ(result.addressDetail.streetName, QStringLiteral("莲栖西路"));
        EXPECT_EQ(result.addressDetail.district, QStringLiteral("望潮区"));
        // The placemark fields.
        EXPECT_EQ(result.name(), QStringLiteral("莲栖西路423号"));
        EXPECT_EQ(result.subLocality(), QStringLiteral("望潮区"));
        EXPECT_EQ(result.locality(), QStringLiteral("栖川市"));
        EXPECT_EQ(result.administrativeArea(), QStringLiteral("澄州省"));
        EXPECT_EQ(result.postalCode, QStringLiteral("990100"));
        // The point on the street comes back in the asker's datum, next to the point asked.
        EXPECT_LT(MapGeometry::metersBetweenCoordinates(result.location, there), 40);
    }
    EXPECT_EQ(found, 2);
    // The service received the device datum.
    const QString location = server.requestsTo(QStringLiteral("/mapapi/geocoder/reverse"))
                                 .first()
                                 .query.queryItemValue(QStringLiteral("location"));
    // The point went in as map kit coordinates. Reading 24.5 and 130.1003 here, latitude first and
    // with six decimals, shows that the shift was taken out again before sending.
    EXPECT_EQ(location, QStringLiteral("24.500000,130.100300"));
    // An invalid coordinate is refused through the return value, so an empty callback is enough
    // here.
    EXPECT_FALSE(ReverseGeocoder::shared()->reverseGeocode(QGeoCoordinate(), Datum::MapKit, nullptr, {}));
}

TEST_F(MapSearchTest, RoutesFollowTheStreetsInTheAskersDatum)
{
    const QGeoCoordinate from = onStreets(24.490, 130.084);
    const QGeoCoordinate to = onStreets(24.511, 130.110);
    const RouteSearchResult driving = searchAndWait(RouteKind::Driving, from, to);
    ASSERT_EQ(driving.error, MapSearchErrorCode::NoError);
    ASSERT_EQ(driving.routes.size(), 1);
    const RouteLine& route = driving.routes[0];
    EXPECT_EQ(route.kind, RouteKind::Driving);
    EXPECT_EQ(route.steps.size(), 2);
    // The lengths follow from the coordinates: 0.021 degrees north at 111,195 metres per degree
    // make 2335 metres, and 0.026 degrees east, shortened by the cosine of 24.511 degrees, make
    // 2631.
    EXPECT_EQ(route.steps[0].instruction, QStringLiteral("从起点向北出发，沿澄川路行驶2335米"));
    EXPECT_EQ(route.steps[0].direction, 0);
    EXPECT_EQ(route.steps[1].direction, 3); // east
    EXPECT_EQ(route.steps[1].instruction, QStringLiteral("右转进入望川北路，沿望川北路行驶2631米，到达终点"));
    EXPECT_EQ(route.distance, route.steps[0].distance + route.steps[1].distance);
    // The parts have to agree with the total: 8 * 60 + 17 = 497.
    EXPECT_EQ(route.duration.totalSeconds(), 497);
    EXPECT_EQ(route.duration.minutes, 8);
    EXPECT_EQ(route.duration.seconds, 17);
    // Back in the map kit's datum: the route starts where it was asked to.
    EXPECT_LT(MapGeometry::metersBetweenCoordinates(route.steps[0].entrance, from), 1);
    EXPECT_LT(MapGeometry::metersBetweenCoordinates(route.points().last(), to), 1);
    // The starting node repeats the position asked for exactly, while the entrance and the points
    // come back through the datum conversion and are therefore compared within a metre.
    EXPECT_EQ(route.starting.location, from);

    // Transit: walk, bus, walk.
    const RouteSearchResult transit = searchAndWait(RouteKind::Transit, from, onStreets(24.53, 130.13));
    ASSERT_EQ(transit.error, MapSearchErrorCode::NoError);
    ASSERT_FALSE(transit.routes.isEmpty());
    const QList<RouteStep>& steps = transit.routes[0].steps;
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[0].stepType, RouteStep::Walk);
    EXPECT_EQ(steps[1].stepType, RouteStep::Bus);
    EXPECT_EQ(steps[1].vehicleTitle, QStringLiteral("2路"));
    EXPECT_TRUE(steps[1].instruction.startsWith(
        QStringLiteral("乘坐<font color=\"#3385ff\">2路</font>，经过<font color=\"#3385ff\">6</font>站")));
    EXPECT_EQ(steps[2].stepType, RouteStep::Walk);
    // The driving search above went to the same path, so the transit request is the last one
    // there.
    const QUrlQuery sent = server.requestsTo(QStringLiteral("/mapapi/direction")).last().query;
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("mode")), QStringLiteral("transit"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("region"), QUrl::FullyDecoded), QStringLiteral("栖川市"));
}

TEST_F(MapSearchTest, RefusalsCarryTheMapKitsCodes)
{
    const QGeoCoordinate from = onStreets(24.490, 130.084);
    // The two transit cases each differ in one value from the transit search that succeeds in the
    // test before: first the city, then the destination. The last destination lies about 22 metres
    // north and 10 metres east of the start, which is too near for a route.
    const struct {
        RouteKind kind;
        QGeoCoordinate to;
        QString city;
        MapSearchErrorCode code;
    } cases[] = {
        {RouteKind::Transit, onStreets(24.53, 130.13), QStringLiteral("澜城市"), MapSearchErrorCode::NotSupportBus},
        {RouteKind::Transit, onStreets(24.56, 130.13), QStringLiteral("栖川市"),
         MapSearchErrorCode::NotSupportBusAcrossCities},
        {RouteKind::Walking, onStreets(26.0, 130.0), {}, MapSearchErrorCode::ResultNotFound},
        {RouteKind::Driving, onStreets(24.4902, 130.0841), {}, MapSearchErrorCode::StartEndTooNear},
    };
    for (const auto& c : cases)
        EXPECT_EQ(searchAndWait(c.kind, from, c.to, c.city).error, c.code) << int(c.code);
    // Malformed answers and a service that is not there.
    server.route(QStringLiteral("/mapapi/direction"), [](const standin::HttpRequest&) {
        // The status is a text where a number belongs, so the answer counts as malformed and not
        // as an empty result. The same body with the number 0 gives ResultNotFound below.
        return standin::HttpResponse::json(R"({"status":"0","routes":[]})");
    });
    EXPECT_EQ(searchAndWait(RouteKind::Walking, from, onStreets(24.5, 130.1)).error, MapSearchErrorCode::NetworkError);
    server.route(QStringLiteral("/mapapi/direction"), [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(R"({"status":0,"routes":[]})");
    });
    EXPECT_EQ(searchAndWait(RouteKind::Walking, from, onStreets(24.5, 130.1)).error,
              MapSearchErrorCode::ResultNotFound);
    // Without a service address search() still accepts the request, and the refusal comes through
    // the callback like the other codes.
    MapManager::setServiceAddress({});
    EXPECT_EQ(searchAndWait(RouteKind::Walking, from, onStreets(24.5, 130.1)).error, MapSearchErrorCode::NotAvailable);
}

TEST_F(MapSearchTest, ATimeOutIsTheOneAnswerAndAGoneRequesterHearsNothing)
{
    server.route(QStringLiteral("/mapapi/direction"), [](const standin::HttpRequest&) {
        standin::HttpResponse late = standin::HttpResponse::json(R"({"status":0,"routes":[]})");
        // The event loop runs for 600 ms further down, longer than this delay, so the late answer
        // has time to arrive after the time-out has been reported.
        late.delayMs = 400;
        return late;
    });
    ManualClock clock;
    Clock::setCurrent(&clock);
    MapManager::setRequestTimeoutMs(10000);
    QList<MapSearchErrorCode> codes;
    RouteSearch::shared()->walkingSearch(RouteNode{onStreets(24.49, 130.084), {}},
                                         RouteNode{onStreets(24.5, 130.1), {}}, Datum::MapKit, nullptr,
                                         [&](const RouteSearchResult& r) { codes.append(r.error); });
    // One millisecond short of the limit nothing may be reported; the next one completes the
    // 10,000 and brings the time-out. With the manual clock this needs no real waiting.
    clock.advance(9999);
    EXPECT_TRUE(codes.isEmpty());
    clock.advance(1);
    EXPECT_EQ(codes, QList<MapSearchErrorCode>{MapSearchErrorCode::NetworkTimeout});
    // The late answer changes nothing.
    testsupport::runEventLoop(600);
    EXPECT_EQ(codes.size(), 1);

    // A requester that goes before the answer hears nothing.
    auto* requester = new QObject;
    bool called = false;
    // The requester is passed as the context object and deleted before the event loop runs again,
    // so the answer cannot have been handled by then.
    ReverseGeocoder::shared()->reverseGeocode(onStreets(24.5, 130.1), Datum::MapKit, requester,
                                              [&](const ReverseGeocodeResult&, MapSearchErrorCode) { called = true; });
    delete requester;
    testsupport::runEventLoop(200);
    // The loop run above leaves time for a network answer, and these 20 seconds go past the
    // time-out of 10. Neither may call back once the requester is gone.
    clock.advance(20000);
    EXPECT_FALSE(called);
}

// Endless answers to route searches and reverse geocoding at once: each fails as a network error
// once past the answer limit, and no more than the limit, Qt's read-ahead and the kernel's socket
// buffers is pushed on any connection.
TEST_F(MapSearchTest, EndlessAnswersFailAtTheLimit)
{
    testsupport::EndlessAnswerServer endless;
    MapManager::setServiceAddress(endless.url(QStringLiteral("/mapapi")));
    QList<MapSearchErrorCode> codes;
    const auto routed = [&](const RouteSearchResult& r) { codes.append(r.error); };
    RouteSearch::shared()->walkingSearch(RouteNode{onStreets(24.49, 130.084), {}},
                                         RouteNode{onStreets(24.5, 130.1), {}}, Datum::MapKit, nullptr, routed);
    RouteSearch::shared()->drivingSearch(RouteNode{onStreets(24.49, 130.084), {}},
                                         RouteNode{onStreets(24.5, 130.1), {}}, Datum::MapKit, nullptr, routed);
    ReverseGeocoder::shared()->reverseGeocode(onStreets(24.5, 130.1), Datum::MapKit, nullptr,
                                              [&](const ReverseGeocodeResult&, MapSearchErrorCode code) {
                                                  codes.append(code);
                                              });
    ASSERT_TRUE(testsupport::waitUntil([&] { return codes.size() == 3; }));
    EXPECT_EQ(codes, QList<MapSearchErrorCode>(3, MapSearchErrorCode::NetworkError));
    // The number of bytes pushed is final once the connections are closed, so this wait has to
    // come before the comparison. The error codes alone say that the client gave up, not that the
    // server has stopped sending.
    ASSERT_TRUE(testsupport::waitUntil([&] { return endless.closedCount() == 3; }));
    EXPECT_LE(endless.mostPushedOnOneConnection(), MapServiceRequest::MaximumAnswerBytes
                                                       + 3 * BoundedNetworkAccessManager::ReadAheadBytes
                                                       + testsupport::EndlessAnswerServer::kernelBufferBytes());
}

TEST_F(MapSearchTest, NavigationPlansAndShowsAGuidanceScreenThatFollowsThePosition)
{
    // One instance serves the whole process, so state from an earlier test may still be there; the
    // empty key below puts it back to not started.
    NavigationService& navigation = NavigationService::shared();
    const QGeoCoordinate from = onStreets(24.490, 130.084);
    const QGeoCoordinate to = onStreets(24.511, 130.110);
    // Not started: the plan fails.
    navigation.initWithKey(QString());
    std::optional<Error> failure;
    // The request is accepted, and the failure comes later through the last callback.
    EXPECT_TRUE(navigation.startRoutePlan({RouteNode{from, {}}, RouteNode{to, {}}}, Datum::MapKit, nullptr, {},
                                          [&](const Error& e) { failure = e; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return failure.has_value(); }));

    navigation.initWithKey(QStringLiteral("StandInMapKey0"));
    navigation.startAsync({}, {});
    bool planned = false;
    // A single node makes no route, so it is refused through the return value and needs no
    // callbacks.
    EXPECT_FALSE(navigation.startRoutePlan({RouteNode{from, {}}}, Datum::MapKit, nullptr, {}, {}));
    EXPECT_TRUE(navigation.startRoutePlan({RouteNode{from, {}}, RouteNode{to, {}}}, Datum::MapKit, nullptr,
                                          [&] { planned = true; }, {}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return planned; }));
    ASSERT_TRUE(navigation.plannedRoute());
    EXPECT_EQ(navigation.plannedRoute()->kind, RouteKind::Driving);

    NavigationGuidanceViewController* page = navigation.showGuidance(true);
    ASSERT_TRUE(page);
    QWidget* window = page->view()->window();
    EXPECT_GT(window->width(), window->height());
    EXPECT_EQ(page->mapView()->overlays().size(), 1);
    EXPECT_EQ(page->currentStepIndex(), 0);
    EXPECT_TRUE(page->instructionText().contains(QStringLiteral("沿澄川路行驶")));
    // A position on the second street moves the guidance on.
    page->followPosition(onStreets(24.511, 130.1));
    // Latitude 24.511 is that of the second street, and longitude 130.1 lies between the turn at
    // 130.084 and the end at 130.110, so the position is partway along step 1.
    EXPECT_EQ(page->currentStepIndex(), 1);
    EXPECT_TRUE(page->instructionText().contains(QStringLiteral("望川北路")));
    EXPECT_TRUE(page->remainingText().startsWith(QStringLiteral("剩余")));
    testsupport::saveWidgetPicture(window, QStringLiteral("navigation-guidance"));
    // Leaving the page is complete after a turn of the event loop. From then on the page and its
    // window must not be used, so the picture is saved before the click.
    page->exitButton()->click();
    testsupport::processEvents();
    EXPECT_FALSE(navigation.guidancePage());
}

TEST_F(MapSearchTest, DirectionsAnswerOnceInTheSystemMapsDatumWithAlternatesWhenAsked)
{
    // The system map's datum (GCJ-02) of points on the streets.
    const auto shifted = [](double lat, double lng) { return CoordinateConverter::deviceToShifted({lat, lng}); };
    // Gives an empty optional if no answer comes within three seconds, so callers have to check it
    // before use. That is why the count may be 0 here but not above 1; the extra turn of the event
    // loop gives a second answer the chance to show up.
    const auto calculate = [](const Directions::Request& request, const QObject* context = nullptr) {
        std::optional<std::pair<Directions::Response, Error>> answer;
        int calls = 0;
        Directions::calculate(request, context, [&](const Directions::Response& response, const Error& error) {
            answer = std::make_pair(response, error);
            ++calls;
        });
        testsupport::waitUntil([&] { return answer.has_value(); }, 3000);
        testsupport::processEvents();
        EXPECT_LE(calls, 1);
        return answer;
    };
    Directions::Request request{MapItem{shifted(24.490, 130.084), QStringLiteral("起点")},
                                MapItem{shifted(24.511, 130.110), QStringLiteral("店铺")},
                                Directions::TransportType::Walking, false};
    const auto one = calculate(request);
    // A null Error means success, so the presence of an answer and the error inside it are two
    // separate checks.
    ASSERT_TRUE(one && one->second.isNull());
    ASSERT_EQ(one->first.routes.size(), 1);
    EXPECT_EQ(one->first.destination.name, QStringLiteral("店铺"));
    const RouteLine& walk = one->first.routes[0];
    EXPECT_EQ(walk.title, QStringLiteral("步行路线"));
    EXPECT_EQ(Directions::transportType(walk.steps[0]), Directions::TransportType::Walking);
    EXPECT_GT(Directions::expectedTravelTime(walk), 0);
    // Compared in the datum of the request: a line left in another datum would lie well over a
    // metre away.
    EXPECT_LT(MapGeometry::metersBetweenCoordinates(Directions::polyline(walk).coordinates().first(),
                                                    request.source.coordinate),
              1);
    EXPECT_FALSE(walk.steps[0].instruction.isEmpty());

    // The same request is changed step by step, so the end points still hold and only the
    // transport type and the wish for alternates differ from the first search.
    request.transportType = Directions::TransportType::Automobile;
    request.requestsAlternateRoutes = true;
    const auto two = calculate(request);
    ASSERT_TRUE(two && two->second.isNull());
    ASSERT_EQ(two->first.routes.size(), 2);
    EXPECT_EQ(two->first.routes[1].title, QStringLiteral("备选路线"));
    EXPECT_EQ(Directions::transportType(two->first.routes[0].steps[0]), Directions::TransportType::Automobile);
    // Two titles could still stand for one path given twice, so the points are compared as well.
    EXPECT_NE(two->first.routes[0].points(), two->first.routes[1].points());
    EXPECT_EQ(server.requestsTo(QStringLiteral("/mapapi/direction"))
                  .last()
                  .query.queryItemValue(QStringLiteral("alternatives")),
              QStringLiteral("1"));

    // Errors carry a text for the user; an item without a position fails too.
    request.destination.coordinate = request.source.coordinate;
    // Start and end are now the same point. The map search's own code arrives as a plain int in
    // Error, next to the text for the user.
    const auto tooNear = calculate(request);
    ASSERT_TRUE(tooNear);
    EXPECT_EQ(tooNear->second.code, int(MapSearchErrorCode::StartEndTooNear));
    EXPECT_EQ(tooNear->second.description, QStringLiteral("起点和终点太近"));
    request.destination.coordinate = QGeoCoordinate();
    // A missing position is reported through the callback as an error, whereas reverseGeocode()
    // refuses an invalid coordinate through its return value.
    const auto invalid = calculate(request);
    ASSERT_TRUE(invalid);
    EXPECT_FALSE(invalid->second.isNull());
}
