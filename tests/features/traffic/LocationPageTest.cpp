// The location page: pin titles in navigation mode, titles found by reverse geocoding with the
// points placed only once every answer is in, the regions for one, a centred and several
// points, pin colours and the hand-off's place names.
#include "base/QNHUD.h"
#include "features/traffic/QNLocationController.h"
#include "features/traffic/QNPointAnnotation.h"
#include "platform/ClassRegistry.h"
#include "platform/MapGeometry.h"
#include "platform/MapView.h"
#include "platform/PinAnnotationView.h"
#include "platform/PointAnnotation.h"
#include "platform/ProgressHUD.h"
#include "platform/ReverseGeocoder.h"
#include "tests/features/FeatureStandIn.h"

#include <gtest/gtest.h>

namespace {

// A geocoder that keeps the requests until the test answers them, in any order.
class HeldGeocoder : public platform::ReverseGeocoder {
public:
    // Nothing is answered here. An invalid coordinate returns false and keeps no completion, so
    // the indexes in `held` count accepted requests only.
    bool reverseGeocode(const QGeoCoordinate& coordinate, platform::CoordinateConverter::Datum, const QObject*,
                        Completion completion) override
    {
        if (!coordinate.isValid())
            return false;
        held.append(std::move(completion));
        return true;
    }
    // The index is the position in the order of requests. An empty street stands for a failed
    // search and is delivered with ResultNotFound. Completions stay in the list, so later indexes
    // do not shift.
    void answer(int index, const QString& street)
    {
        platform::ReverseGeocodeResult result;
        result.addressDetail.streetName = street;
        held[index](result,
                    street.isEmpty() ? platform::MapSearchErrorCode::ResultNotFound
                                     : platform::MapSearchErrorCode::NoError);
    }
    QList<Completion> held;
};

// Fills in a point with neutral defaults: no texts, not the centre and not the current location. A
// test names only what matters to it.
std::shared_ptr<QNCoorModel> model(double latitude, double longitude, const QString& title = {},
                                   const QString& subtitle = {}, bool center = false, bool current = false)
{
    auto m = std::make_shared<QNCoorModel>();
    m->coor = QGeoCoordinate(latitude, longitude);
    m->title = title;
    m->subtitle = subtitle;
    m->isCenter = center;
    m->isCurrentLocation = current;
    return m;
}

// Replaces the shared geocoder for the length of a test, so that pages made in it send their
// requests to `geocoder`, where the test decides when and in which order they are answered.
class LocationPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old geocoder has to be fetched before it is replaced, or TearDown would have nothing
        // to put back for later tests in the same process.
        previous = platform::ReverseGeocoder::shared();
        platform::ReverseGeocoder::setShared(geocoder);
    }
    void TearDown() override { platform::ReverseGeocoder::setShared(previous); }

    std::shared_ptr<HeldGeocoder> geocoder = std::make_shared<HeldGeocoder>();
    std::shared_ptr<platform::ReverseGeocoder> previous;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(LocationPageTest, TheDestinationPinIsTitledInNavigationMode)
{
    // The title falls back from the location title to the subtitle and then to 目的地. A subtitle
    // used as the title is not shown a second time, so the second row expects an empty one.
    const struct {
        const char* locationTitle;
        const char* subtitle;
        const char* title;
        const char* shownSubtitle;
    } cases[] = {{"", "", "目的地", ""},
                 {"", "栖湖南路", "栖湖南路", ""},
                 {"火车站", "栖湖南路", "火车站", "栖湖南路"},
                 {"火车站", "", "火车站", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto* page = new QNLocationController(QGeoCoordinate(24.48, 130.09));
        page->locationTitle = QString::fromUtf8(c.locationTitle);
        page->subtitle = QString::fromUtf8(c.subtitle);
        EXPECT_EQ(page->title(), QStringLiteral("位置信息"));
        // The constructor with a coordinate puts the page in navigation mode; the one without
        // arguments, used at the end of the test, gives it the title 定位.
        EXPECT_TRUE(page->isDaohang());
        // The pin is checked only after the push, which is what brings the page onto the screen.
        window.push(page);
        ASSERT_TRUE(page->annotation());
        EXPECT_EQ(page->annotation()->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(page->annotation()->subtitle(), QString::fromUtf8(c.shownSubtitle));
        EXPECT_EQ(page->mapView()->annotations().size(), 1);
        // Takes the page off again, so each case starts from the same navigation stack.
        window.navigation->popViewControllerAnimated(false);
    }
    EXPECT_EQ(QNLocationController().title(), QStringLiteral("定位"));
}

TEST_F(LocationPageTest, GeocodedTitlesArePlacedOnceEveryAnswerIsIn)
{
    auto* page = new QNLocationController;
    page->isGetTitleByGeocoder = true;
    // All three coordinates are valid, so each leads to one held request. The titles differ to
    // show what an answer does: "old" is replaced, "keep" survives a failure, and the third starts
    // without one.
    page->coorArray = {model(24.48, 130.09, "old"), model(24.49, 130.10, "keep"), model(24.50, 130.11)};
    window.push(page);
    ASSERT_EQ(geocoder->held.size(), 3);
    // The last model's answer first: nothing is placed while others are out.
    geocoder->answer(2, QStringLiteral("栖禾路"));
    EXPECT_TRUE(page->mapView()->annotations().isEmpty());
    geocoder->answer(1, {}); // a failure keeps the title
    // The last outstanding answer, although it belongs to the first model. The points appear now,
    // in the order of coorArray and not in that of the answers.
    geocoder->answer(0, QStringLiteral("栖湖南路"));
    const auto points = page->mapView()->annotations();
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(points[0]->title(), QStringLiteral("栖湖南路"));
    EXPECT_EQ(points[1]->title(), QStringLiteral("keep"));
    EXPECT_EQ(points[2]->title(), QStringLiteral("栖禾路"));

    // An empty list has nothing to name and never waits for answers.
    auto* empty = new QNLocationController;
    empty->isGetTitleByGeocoder = true;
    window.push(empty);
    // Still the three requests of the first page: the empty one asked for nothing.
    EXPECT_EQ(geocoder->held.size(), 3);
    const platform::ProgressHUD* hud = QNHUD::HUD(empty);
    EXPECT_TRUE(!hud || hud->labelText() != QStringLiteral("正在地理编码..."));
}

TEST_F(LocationPageTest, RegionsForOneACentredAndSeveralPointsAndPinColours)
{
    // Coordinates pass through the map's own projection, so they are compared with a tolerance of
    // 0.0001 degrees instead of for equality.
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-4; };
    {
        auto* one = new QNLocationController;
        one->coorArray = {model(24.48, 130.09, "a", {}, false)};
        window.push(one);
        // Polled because the region need not be final when push() returns.
        ASSERT_TRUE(testsupport::waitUntil([&] { return near(one->mapView()->region().center.latitude(), 24.48); }));
        EXPECT_TRUE(near(one->mapView()->region().center.longitude(), 130.09));
        // A single point has no extent to fit, so the page has to choose a span itself; this
        // checks that it is a close view.
        EXPECT_LT(one->mapView()->region().span.latitudeDelta, 0.2);
    }
    {
        auto* centred = new QNLocationController;
        // The second point has isCenter set, so the map has to be centred on its longitude 130.20
        // and not on the middle, 130.10.
        centred->coorArray = {model(24.40, 130.00, "a"), model(24.50, 130.20, "b", {}, true)};
        window.push(centred);
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return near(centred->mapView()->region().center.longitude(), 130.20); }));
    }
    auto* several = new QNLocationController;
    several->coorArray = {model(24.40, 130.00, "me", {}, false, true), model(24.52, 130.21, {}, "b"),
                          model(24.45, 130.10, "c", {}, true)};
    // Cleared before the push, so the page opens without a centred point; it is set again below to
    // check the pin colour.
    several->coorArray[2]->isCenter = false;
    window.push(several);
    // The map is fitted to the points' bounds (then keeps its zoom when the page's view settles
    // below the navigation bar): centred on them, their width inside.
    QRectF bounds;
    for (const auto& m : several->coorArray) {
        const QRectF point(platform::MapGeometry::mapPointForCoordinate(m->coor), QSizeF(0, 0));
        bounds = bounds.isNull() ? point : bounds.united(point);
    }
    const QRectF visible = several->mapView()->visibleMapRect();
    EXPECT_LT(QLineF(visible.center(), bounds.center()).length(), 2.0);
    EXPECT_GE(visible.width() + 1, bounds.width());
    // The second model has only a subtitle: it becomes the title.
    EXPECT_EQ(several->mapView()->annotations().at(1)->title(), QStringLiteral("b"));
    using Color = platform::PinAnnotationView::PinColor;
    // Asks the page for the view directly instead of searching the map for it. The view made by
    // this call belongs to the caller, so it is deleted once the colour has been read.
    const auto colourOf = [&](int i) {
        auto* pin = static_cast<platform::PinAnnotationView*>(
            several->viewForAnnotation(several->mapView(), several->mapView()->annotations().at(i)));
        const Color colour = pin->pinColor();
        EXPECT_TRUE(pin->canShowCallout());
        EXPECT_TRUE(pin->rightCalloutAccessoryView());
        delete pin;
        return colour;
    };
    // The first model is the current location, which gives green.
    EXPECT_EQ(colourOf(0), Color::Green);
    // Changed after the page was shown: the colour follows the model at the time the view is
    // requested, so index 2 now turns purple. Index 1 is neither centre nor current location and
    // stays red.
    several->coorArray[2]->isCenter = true;
    EXPECT_EQ(colourOf(2), Color::Purple);
    EXPECT_EQ(colourOf(1), Color::Red);
}

TEST_F(LocationPageTest, HandOffPlaceNamesAndAnInvalidPoint)
{
    const struct {
        const char* title;
        const char* subtitle;
        const char* place;
    } cases[] = {{"火车站", "栖湖南路", "火车站"}, {"", "栖湖南路", "栖湖南路"}, {"", "", "目的地"}};
    // The same fallback as for the pin title: title, then subtitle, then 目的地 when both are empty.
    for (const auto& c : cases) {
        QNCoorModel m;
        m.title = QString::fromUtf8(c.title);
        m.subtitle = QString::fromUtf8(c.subtitle);
        EXPECT_EQ(QNLocationController::placeNameOf(m), QString::fromUtf8(c.place));
    }
    auto* page = new QNLocationController;
    page->coorArray = {model(24.48, 130.09, "a")};
    window.push(page);
    // An invalid coordinate pushes nothing.
    auto invalid = std::make_shared<QNCoorModel>();
    // The click is delivered straight to the page with a point that was never on the map, and the
    // page itself has to remain on top.
    page->clickedAnnotationView(invalid);
    EXPECT_EQ(window.top(), page);
}
