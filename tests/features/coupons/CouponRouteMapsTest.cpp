// The shop route map family over the map service on loopback: the route map page's estimate
// by distance and its walking line, the route choice list by kind with bus plans, refusals,
// failures and a superseded answer, and the route map page's markers and rows.
#include "features/coupons/QNCouMapNavBottomMenuConView.h"
#include "features/coupons/QNCouMapNavBottomMenuView.h"
#include "features/coupons/QNCouMapNavController.h"
#include "features/coupons/QNCouMapRouController.h"
#include "features/coupons/QNCouMapSelCell.h"
#include "features/coupons/QNCouMapSelController.h"
#include "features/coupons/QNCouponChoiceLocationController.h"
#include "features/coupons/QNCouponTransitStepModel.h"
#include "features/route/QNCouMapNavToolbar.h"
#include "features/route/QNCouMapRouCell2.h"
#include "features/route/QNCouMapSelHeaderView2.h"
#include "features/route/RouteAnnotation.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ManualClock.h"
#include "platform/MapGeometry.h"
#include "platform/MapView.h"
#include "platform/NavigationItem.h"
#include "platform/TableView.h"
#include "tests/features/coupons/CouponMapTestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>

using coupontest::userOnStreets;

namespace {

// Takes device-datum coordinates and gives the datum that userOnStreets() uses. For 24.490,
// 130.084 both make the same conversion, so the tests can compare positions exactly.
QGeoCoordinate shifted(double lat, double lng)
{
    return platform::CoordinateConverter::deviceToShifted(QGeoCoordinate(lat, lng));
}

// Route 0, plan 0 of the sample answer: 1800 s, 5230 m, three legs. The JSON is parsed again on
// each call, so a test may overwrite "steps" in its copy without touching another test's data.
QJsonObject firstPlan()
{
    return coupontest::samplePlan(0, 0);
}

// Each element is itself an array holding the alternatives for one leg. Element 0 is the first
// walk with a single alternative; element 1 is the ride, with "1路" first and "2路" second.
QJsonArray firstPlanLegs()
{
    return firstPlan().value("steps").toArray();
}

// Pushes real pages into a window and lets them talk to the map service on loopback. Each test
// picks the bus answer with transitAnswer() and then reads back both what the page shows and what
// the server received.
class CouponRouteMaps : public ::testing::Test {
protected:
    // Gives null when the page on top is of another class, so a wrong navigation shows up as a
    // failed null check.
    template <typename Page>
    Page* top() const
    {
        return qobject_cast<Page*>(window.top());
    }
    // Kinds are 0 for walking, 1 for bus and 2 for driving. Kind, user and shop are all set before
    // the push, because the tests expect the first query to go out with no further call. The shop
    // is given in the shifted datum, and its title later names the far end of a walking route.
    QNCouMapSelController* openList(int kind, const QGeoCoordinate& to = shifted(24.511, 130.110))
    {
        auto* list = new QNCouMapSelController;
        list->setRouteType(kind);
        list->setUserLocation(userOnStreets());
        list->setToPointAnnotation(std::make_shared<platform::PointAnnotation>(to, QStringLiteral("中山路店")));
        window.push(list);
        return list;
    }

    // Declared before the window so that it outlives it: members are destroyed in reverse order,
    // so the window goes while the server still listens and the service address is still set.
    coupontest::MapService maps;
    featuretest::NavigationWindow window;
};

} // namespace

// Runs the page twice from the same user position, once with a shop near enough to walk to and
// once with one that needs a bus, then follows the bar from the second page into the route list.
TEST_F(CouponRouteMaps, RouteMapPageEstimatesByDistanceAndOpensTheListWithTheConvertedShop)
{
    // The user stands at 24.490, 130.084. The first shop is 0.006 degrees of longitude east, about
    // 600 m, and is estimated as a walk. The second is 0.021 degrees north and 0.026 east, about
    // 3.5 km, and is estimated by bus.
    const struct {
        QGeoCoordinate shop; // device datum
        bool walks;
    } cases[] = {{QGeoCoordinate(24.490, 130.090), true}, {QGeoCoordinate(24.511, 130.110), false}};
    maps.transitAnswer(coupontest::twoRoutesOfTwoPlans());
    for (const auto& c : cases) {
        auto* page = new QNCouMapNavController;
        // The page is given the shop in BD-09, and to() must hold it after bd_decrypt. The
        // comparison allows 1 cm for rounding in the conversion.
        const QGeoCoordinate bd = platform::CoordinateConverter::deviceToMapKit(c.shop);
        page->setToPointAnnotation(std::make_shared<platform::PointAnnotation>(bd, QStringLiteral("中山路店")));
        window.push(page);
        EXPECT_LT(platform::MapGeometry::metersBetweenCoordinates(page->to(), QNCouponTransitStepModel::bd_decrypt(bd)),
                  0.01);
        // Until a user position is known there is no start for a route, so both the bar and the
        // navigation button refuse input.
        EXPECT_FALSE(page->menuToolbar()->isUserInteractionEnabled());
        EXPECT_FALSE(page->navigationButton()->isEnabled());

        // Hands the page a fix directly instead of waiting for a position source. This one call
        // enables the controls, picks the kind by distance and starts the query for the estimate.
        page->addAnnotation(userOnStreets());
        EXPECT_TRUE(page->menuToolbar()->isUserInteractionEnabled());
        EXPECT_TRUE(page->navigationButton()->isEnabled());
        EXPECT_EQ(page->menuToolbar()->label()->text(), c.walks ? QStringLiteral("步行") : QStringLiteral("公交"));
        // The kind label is set at once, but the time comes with the answer, so the test waits for
        // the "约" prefix before it looks at the line or the minutes.
        ASSERT_TRUE(testsupport::waitUntil(
            [page] { return page->menuToolbar()->label3()->text().startsWith(QStringLiteral("约")); }));
        if (c.walks) {
            ASSERT_TRUE(page->walkingLine());
            EXPECT_EQ(page->mapView()->overlays().size(), 1);
            // Locating again draws the new walk in place of the old one.
            page->addAnnotation(userOnStreets());
            // Comparing the overlay with walkingLine() as well as counting makes sure that the one
            // line left on the map is the one the page holds now.
            ASSERT_TRUE(testsupport::waitUntil([page] {
                return page->mapView()->overlays().size() == 1
                    && page->mapView()->overlays().first() == page->walkingLine();
            }));
            // The result is deliberately not checked, as the wait serves the picture and not the
            // test's verdict.
            coupontest::waitUntilShown(page->mapView(), page->to());
            testsupport::saveWidgetPicture(&window.window, QStringLiteral("coupons-shop-route-map"));
        } else {
            // The first plan of the first route lasts 1800 s, and 1800 / 60 gives 30 minutes.
            EXPECT_EQ(page->menuToolbar()->label3()->text(), QStringLiteral("约30分钟"));
            const QUrlQuery sent = maps.transitRequests().last().query;
            // The web service is asked in BD-09, so the expected origin is the user's position put
            // through bd_encrypt. It is written latitude first with six decimals, the reverse of
            // the "longitude,latitude" order in the shop's location text.
            const QGeoCoordinate origin = QNCouponTransitStepModel::bd_encrypt(userOnStreets());
            EXPECT_EQ(sent.queryItemValue(QStringLiteral("origin"), QUrl::FullyDecoded),
                      QString::asprintf("%.6f,%.6f", origin.latitude(), origin.longitude()));
        }
    }
    // The rightmost cell opens the list for driving with the converted shop.
    auto* page = top<QNCouMapNavController>();
    // The page left on top is the bus case, yet the list must open for driving: the index of the
    // cell decides the kind, not the page's own estimate.
    page->couMapNavToolbar(2);
    testsupport::processEvents();
    auto* list = top<QNCouMapSelController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->routeType(), 2);
    // The list must receive the converted point. Passing on the BD-09 annotation as it came would
    // shift the target on a map that works in the other datum.
    EXPECT_EQ(list->toPointAnnotation()->coordinate(), page->to());
}

// One list goes through all the steps, and their order matters: the four bus plans loaded early
// are the rows that the refusal and the time-out must leave in place, and the empty answer then
// clears them for the last step.
TEST_F(CouponRouteMaps, ChoiceListAsksByKindListsFourPlansAndKeepsRowsOnARefusalOrFailure)
{
    // Walking routes of the directions service, with alternates, named after the two ends.
    QNCouMapSelController* list = openList(0);
    ASSERT_TRUE(testsupport::waitUntil([list] { return list->routes().size() == 2; }));
    EXPECT_EQ(maps.directionRequests().last().query.queryItemValue(QStringLiteral("mode")), QStringLiteral("walking"));
    auto* cell = qobject_cast<QNCouMapSelCell*>(list->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("我的位置-中山路店"));
    EXPECT_FALSE(cell->walkDisLabel()->isVisible());
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath({0, 1}).height(), 80);

    // Bus: four plans in answer order; a walking-only plan has no title.
    maps.transitAnswer(coupontest::twoRoutesOfTwoPlans());
    // Index 1 is the bus tab. The answer holds two routes with two plans each, which the list
    // flattens into 2 x 2 = 4 rows.
    list->couMapSelHeaderViewSelectedIndex(1);
    ASSERT_TRUE(testsupport::waitUntil([list] { return list->routes().size() == 4; }));
    const QUrlQuery sent = maps.transitRequests().last().query;
    // The origin has to be a bare coordinate pair, with nothing joined to it by "|".
    EXPECT_FALSE(sent.queryItemValue(QStringLiteral("origin"), QUrl::FullyDecoded).contains(QLatin1Char('|')));
    // Row 1 is the second plan of the first route: 900 s / 60 gives 15 minutes and 1100 m / 1000
    // gives 1.10 kilometres. With no vehicle in any step there is nothing to build a title from.
    const QNCouMapSelCell::Texts walkOnly = QNCouMapSelCell::textsFor(list->routes()[1], list->response());
    EXPECT_EQ(walkOnly.title, QString());
    EXPECT_EQ(walkOnly.minutes, QStringLiteral("15分钟"));
    EXPECT_EQ(walkOnly.distance, QStringLiteral("1.10公里"));
    EXPECT_EQ(walkOnly.walking, QStringLiteral("步行1100米"));
    // Both names come from the single ride leg, whose two alternatives are joined with "-".
    EXPECT_EQ(QNCouMapSelCell::textsFor(list->routes()[0], list->response()).title, QStringLiteral("1路-2路"));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("coupons-route-choice"));

    // A refusal shows its message and keeps the rows; no routes empty them; a time-out keeps them.
    maps.transitAnswer(R"({"status": 240, "message": "APP服务被禁用"})");
    list->refreshDataSource();
    EXPECT_TRUE(coupontest::waitForHint(&window.window, QStringLiteral("APP服务被禁用")));
    EXPECT_EQ(list->routes().size(), 4);
    {
        // A hand-driven clock lets the request time out without a real wait. It is put in place
        // before the query is sent and moved on once the server has seen the request.
        platform::ManualClock clock;
        platform::Clock::setCurrent(&clock);
        // The 60 s delay keeps this answer from arriving first. Had it arrived, its empty route
        // list would have cleared the rows that the test expects to stay.
        maps.transitAnswer(R"({"status": 0, "result": {"routes": []}})", 60000);
        auto* query = list->findChild<QNCouponTransitQuery*>();
        QSignalSpy finished(query, &QNCouponTransitQuery::finished);
        list->refreshDataSource();
        // The third bus request in this test: choosing the tab sent the first and the refused
        // refresh the second.
        ASSERT_TRUE(testsupport::waitUntil([this] { return maps.transitRequests().size() >= 3; }));
        clock.advance(platform::MapManager::requestTimeoutMs());
        // The signal may already have come while the clock was advanced. wait() looks for a
        // further emission, so the spy's record has to be checked first.
        ASSERT_TRUE(!finished.isEmpty() || finished.wait(5000));
        EXPECT_TRUE(coupontest::waitForHint(&window.window, QStringLiteral("网络不给力!")));
        EXPECT_EQ(list->routes().size(), 4);
    }
    // Status 0 with no routes is a valid answer, so unlike a refusal or a failure it replaces the
    // old rows with none.
    maps.transitAnswer(R"({"status": 0, "result": {"routes": []}})");
    list->refreshDataSource();
    EXPECT_TRUE(coupontest::waitForHint(&window.window, QStringLiteral("亲, 无结果")));
    ASSERT_TRUE(testsupport::waitUntil([list] { return list->routes().isEmpty(); }));

    // A bus answer that arrives after a newer walking query is dropped.
    maps.transitAnswer(coupontest::twoRoutesOfTwoPlans(), 300);
    // The spy is attached before the refresh, so the late bus answer is recorded. The tab then
    // changes to walking while that answer is still held back for 300 ms.
    auto* query = list->findChild<QNCouponTransitQuery*>();
    QSignalSpy late(query, &QNCouponTransitQuery::finished);
    list->refreshDataSource();
    list->couMapSelHeaderViewSelectedIndex(0);
    // Waits for the bus query to finish first; checking the rows earlier would prove nothing about
    // what a late answer does to them.
    ASSERT_TRUE(late.wait(5000));
    ASSERT_TRUE(testsupport::waitUntil([list] { return list->routes().size() == 2; }));
    testsupport::processEvents();
    EXPECT_EQ(list->routes().size(), 2);
    // Walking rows hold a RouteLine and bus rows a JSON plan, so the type as well as the count (2,
    // not 4) tells which answer filled the list.
    EXPECT_EQ(list->routes()[0].metaType(), QMetaType::fromType<platform::RouteLine>());
}

// Follows the requests one at a time: the first on opening, the second after the swap and the
// third after a new start is chosen.
TEST_F(CouponRouteMaps, ChoiceListSwapsTheEndsAndTakesAChosenStartAsItsOwnCopy)
{
    QNCouMapSelController* list = openList(2);
    // The opening request must be in before the swap, or the count of 2 below could not be put
    // down to the swap.
    ASSERT_TRUE(testsupport::waitUntil([this] { return maps.directionRequests().size() == 1; }));
    list->header()->exchange();
    EXPECT_EQ(list->sortIndex(), 1);
    ASSERT_TRUE(testsupport::waitUntil([this] { return maps.directionRequests().size() == 2; }));
    // After the swap the user's position is the destination, so 24.490, 130.084 moves to that
    // field while the mode stays driving.
    const QUrlQuery swapped = maps.directionRequests().last().query;
    EXPECT_EQ(swapped.queryItemValue(QStringLiteral("mode")), QStringLiteral("driving"));
    EXPECT_EQ(swapped.queryItemValue(QStringLiteral("destination")), QStringLiteral("24.490000,130.084000"));

    list->couMapSelHeaderViewLocation(list->header());
    testsupport::processEvents();
    auto* choice = top<QNCouponChoiceLocationController>();
    ASSERT_NE(choice, nullptr);
    // The tap that follows moves the pin, so the test waits until the map has made its view.
    ASSERT_TRUE(testsupport::waitUntil([choice] { return choice->pinAnnotationView() != nullptr; }));
    choice->tapAction(shifted(24.497, 130.084));
    choice->send();
    ASSERT_TRUE(testsupport::waitUntil([this, list] { return window.top() == list; }));
    EXPECT_EQ(list->userLocation(), shifted(24.497, 130.084));
    ASSERT_TRUE(testsupport::waitUntil([this] { return maps.directionRequests().size() == 3; }));
    // Sending the choice makes the list query again by itself. The ends are still swapped, so the
    // chosen 24.497 shows up as the destination and not as the origin.
    EXPECT_EQ(maps.directionRequests().last().query.queryItemValue(QStringLiteral("destination")),
              QStringLiteral("24.497000,130.084000"));
}

TEST_F(CouponRouteMaps, RouteMapPageMarksAPlansLegsAndZoomsToARow)
{
    // Marker kinds are 0 for the start, 1 for the end and 3 for a ride; walking legs get none of
    // their own. Three legs give 2 + 2 + 2 = 6 line points because just the first alternative of
    // the ride is drawn; with both it would be 8. A one-point path adds nothing to the line,
    // leaving the ride's 2. When the ride is the last leg, the end marker comes before the ride's
    // marker.
    const struct {
        const char* name;
        QJsonArray legs;
        QStringList markers; // kind:title
        int linePoints;
    } cases[] = {
        {"one leg", QJsonArray{firstPlanLegs().at(0)}, {"0:起点", "1:终点"}, 2},
        {"three legs", firstPlanLegs(), {"0:起点", "3:1路", "1:终点"}, 6},
        {"one-point path at the origin",
         QJsonArray{QJsonArray{QJsonObject{{"type", 5},
                                           {"stepInstruction", "<FONT color=\"red\">步行</font>"},
                                           {"path", "0.5,0.5"},
                                           {"stepOriginLocation", QJsonObject{{"lat", 24.49}, {"lng", 130.1}}}}},
                    firstPlanLegs().at(1)},
         {"0:起点", "1:终点", "3:1路"},
         2},
    };
    for (const auto& c : cases) {
        auto* page = new QNCouMapRouController;
        // Just the steps are replaced, so each case keeps the plan's own 1800 s and 5230 m.
        QJsonObject plan = firstPlan();
        plan["steps"] = c.legs;
        page->setRoute(QVariant::fromValue(plan));
        window.push(page);
        QStringList markers;
        QList<std::shared_ptr<RouteAnnotation>> list;
        for (const auto& annotation : page->mapView()->annotations()) {
            auto marker = std::dynamic_pointer_cast<RouteAnnotation>(annotation);
            ASSERT_TRUE(marker);
            markers << QStringLiteral("%1:%2").arg(marker->type()).arg(marker->title());
            list << marker;
        }
        EXPECT_EQ(markers, c.markers) << c.name;
        // All legs are joined into one overlay, however many there are.
        ASSERT_EQ(page->mapView()->overlays().size(), 1) << c.name;
        EXPECT_EQ(page->mapView()->overlays().first()->pointCount(), c.linePoints) << c.name;
        // The table has one row for each leg; the ride's second alternative gets no row.
        EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), c.legs.size()) << c.name;
        if (QString::fromUtf8(c.name) == QStringLiteral("one leg")) {
            // With a usable path the ends are taken from its first and last points, as converted
            // by pathPoints().
            const QList<QGeoCoordinate> path = QNCouponTransitStepModel::pathPoints(
                firstPlanLegs().at(0).toArray().at(0).toObject().value("path").toString());
            EXPECT_EQ(list[0]->coordinate(), path.first());
            EXPECT_EQ(list[1]->coordinate(), path.last());
        }
        if (QString::fromUtf8(c.name).startsWith(QStringLiteral("one-point"))) {
            // The path text "0.5,0.5" is far from the streets. The start must come from the step's
            // origin location instead, converted from BD-09.
            EXPECT_LT(platform::MapGeometry::metersBetweenCoordinates(
                          list[0]->coordinate(), QNCouponTransitStepModel::bd_decrypt(QGeoCoordinate(24.49, 130.1))),
                      1);
            // Markup is stripped from the instruction, upper-case tags included.
            EXPECT_EQ(page->stepAt(0).instruction, QStringLiteral("步行"));
            // The icon follows the step's type: 5 gives walking and 3 gives the bus.
            EXPECT_EQ(QNCouMapRouCell2::iconNameFor(page->stepAt(0)), QStringLiteral("route_icon_walking"));
            EXPECT_EQ(QNCouMapRouCell2::iconNameFor(page->stepAt(1)), QStringLiteral("route_icon_bus"));
        }
    }
    // The loop leaves the last case on top, so the picture and the checks below use the plan with
    // a one-point walk and a ride.
    coupontest::waitUntilShown(top<QNCouMapRouController>()->mapView(),
                               top<QNCouMapRouController>()->mapView()->annotations().first()->coordinate());
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("coupons-route-map"));

    // A row zooms to its leg and puts "概览", which shows everything and goes.
    auto* page = top<QNCouMapRouController>();
    EXPECT_EQ(page->navigationItem()->rightBarButtonItem(), nullptr);
    // Row 1 is the ride.
    page->didSelectRowAtIndexPath(page->tableView(), {0, 1});
    ASSERT_NE(page->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_EQ(page->navigationItem()->rightBarButtonItem()->title(), QStringLiteral("概览"));
    page->showPolyline();
    EXPECT_EQ(page->navigationItem()->rightBarButtonItem(), nullptr);
    // The summary uses the plan's totals, 1800 / 60 = 30 and 5230 / 1000 = 5.23. Adding up the
    // legs would give another figure, since the replaced walk has no distance and the ride has
    // 4630 m.
    EXPECT_EQ(page->headerSummary(), QStringLiteral("30分钟   |   5.23公里"));
}

// No fix is ever given here, so the page stays in its state without a start. The bar it holds
// still answers clicks on its buttons, which is how the list is reached.
TEST_F(CouponRouteMaps, RouteMapPageWithoutAFixShowsTheShopAndItsThreeItemBarOpensTheListForItsKind)
{
    auto* page = new QNCouMapNavController;
    page->setToPointAnnotation(std::make_shared<platform::PointAnnotation>(
        platform::CoordinateConverter::deviceToMapKit(QGeoCoordinate(24.511, 130.110)), QStringLiteral("中山路店")));
    window.push(page);
    // Reports the failure by calling the delegate method directly, so the hint does not depend on
    // when a real locating attempt gives up.
    page->didFailToLocateUserWithError(page->locationService(), platform::Error{QStringLiteral("Location"), 1, {}});
    EXPECT_TRUE(coupontest::waitForHint(&window.window, QStringLiteral("定位失败")));
    // The shop is the single annotation: without a fix no user marker may be left on the map.
    EXPECT_EQ(page->mapView()->annotations(),
              (QList<std::shared_ptr<platform::MapAnnotation>>{page->toPointAnnotation()}));
    EXPECT_FALSE(page->menuToolbar()->isUserInteractionEnabled());
    // The locate button starts locating again (without a position source it fails again).
    page->locationAction();
    EXPECT_TRUE(coupontest::hints(page->view()).contains(QStringLiteral("正在定位...")));

    // The three-item bar is made but not shown; its items tell their kinds to a living delegate.
    QNCouMapNavBottomMenuView* bar = page->toolbar();
    EXPECT_FALSE(bar->isVisible());
    // The order of the items is the order of the kinds, 0, 1 and 2, which is why the third one
    // opens the list for driving.
    EXPECT_EQ((QStringList{bar->item()->label()->text(), bar->item2()->label()->text(), bar->item3()->label()->text()}),
              (QStringList{QStringLiteral("步行"), QStringLiteral("公交"), QStringLiteral("驾车")}));
    bar->item3()->button()->click();
    testsupport::processEvents();
    auto* list = top<QNCouMapSelController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->routeType(), 2);
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    struct Kinds : QNCouMapNavBottomMenuViewDelegate {
        QList<int> kinds;
        void couMapNavBottomMenuView(int kind) override { kinds.append(kind); }
    };
    QNCouMapNavBottomMenuView standalone;
    Kinds kinds;
    // Clicked while no delegate is set: it must do no harm and must not be kept for later. The
    // list therefore ends as {0}, without a 1 from this click.
    standalone.item2()->button()->click();
    standalone.setDelegate(&kinds);
    standalone.item()->button()->click();
    EXPECT_EQ(kinds.kinds, QList<int>{0});
}
