// The shop map pages over the map service on loopback: the shop map's pins, the shop location
// map's pin per fix, the route planning page's modes, ends and rows, the two step pages and the
// choose-location page; shop positions in BD-09 on the GCJ-02 system map.
#include "features/coupons/QNCouponChoiceLocationController.h"
#include "features/coupons/QNCouponLocationController.h"
#include "features/coupons/QNCouponMaps.h"
#include "features/coupons/QNCouponRouteController.h"
#include "features/coupons/QNCouponRouteStepController.h"
#include "features/coupons/QNCouponShopMapListController.h"
#include "features/coupons/QNCouponStepPager.h"
#include "features/coupons/QNCouponTransitDetailViewController.h"
#include "features/coupons/QNCouponTransitStepModel.h"
#include "features/coupons/QNRegionAnnotationView.h"
#include "features/route/QNMapHomeController.h"
#include "features/route/RouteAnnotation.h"
#include "platform/BarButtonItem.h"
#include "platform/MapGeometry.h"
#include "platform/MapView.h"
#include "platform/NavigationItem.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/SegmentedControl.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "tests/features/coupons/CouponMapTestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QLabel>
#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>

using coupontest::shopAt;
using coupontest::userOnStreets;

namespace {

// Sets nothing but the position, stamped with the present UTC time; the other fields of the
// location keep their defaults.
platform::UserLocation fix(const QGeoCoordinate& coordinate)
{
    platform::UserLocation location;
    location.location = QGeoPositionInfo(coordinate, QDateTime::currentDateTimeUtc());
    return location;
}

// Goes through the map's annotations in their own order and skips those that are no
// RouteAnnotation, so an index into the result is the order in which the pins stand on the map,
// not an index into annotations().
QList<std::shared_ptr<RouteAnnotation>> markers(platform::MapView* map)
{
    QList<std::shared_ptr<RouteAnnotation>> list;
    for (const auto& annotation : map->annotations())
        if (auto marker = std::dynamic_pointer_cast<RouteAnnotation>(annotation))
            list.append(marker);
    return list;
}

// Members are destroyed in reverse order, so the window goes before the map service. Keep that
// order: a page still in the window may have a request under way at the service.
class CouponShopMaps : public ::testing::Test {
protected:
    // Gives null when the page on top is of another class, so one call checks both that a page was
    // opened and which one. Assert the result before using it.
    template <typename Page>
    Page* top() const
    {
        return qobject_cast<Page*>(window.top());
    }

    coupontest::MapService maps;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(CouponShopMaps, OneShopStandsOnOneStreetOnTheRoutePageAndOnTheSystemMap)
{
    // shopAt takes a device position, while the shop's own position() is in BD-09. The last check
    // of the test depends on this, as it compares against the same two numbers.
    const QNCouponShopModel shop = shopAt(24.497, 130.100);
    const QGeoCoordinate bd(shop.position()->first, shop.position()->second);
    // The route pages take the BD-09 position as it is, the system map its GCJ-02 form: both
    // stand on the same device point.
    auto* route = new QNMapHomeController(shop.name(), bd);
    window.push(route);
    EXPECT_EQ(route->mapView()->datum(), platform::CoordinateConverter::Datum::MapKit);
    auto* location = new QNCouponLocationController;
    location->setShopModel(shop);
    window.push(location);
    EXPECT_EQ(location->mapView()->datum(), platform::CoordinateConverter::Datum::Shifted);
    // The location page gets a fix before its pin is read; the assert then guards the dereference
    // of pointAnnotation() below.
    location->mapView()->updateLocationData(fix(userOnStreets()));
    ASSERT_TRUE(location->pointAnnotation());
    // The two maps count in different datums, so their raw coordinates can't be compared. Each pin
    // is first brought back to the device datum from the datum of its own map.
    const QGeoCoordinate onRoutePage = platform::CoordinateConverter::convert(
        route->toPointAnnotation()->coordinate(), platform::CoordinateConverter::Datum::MapKit,
        platform::CoordinateConverter::Datum::Device);
    const QGeoCoordinate onSystemMap = platform::CoordinateConverter::convert(
        location->pointAnnotation()->coordinate(), platform::CoordinateConverter::Datum::Shifted,
        platform::CoordinateConverter::Datum::Device);
    EXPECT_LT(platform::MapGeometry::metersBetweenCoordinates(onRoutePage, onSystemMap), 1);
    // The check before this one only shows that the pages agree with each other. This one ties
    // them to the known place, so a shift common to both would still be found.
    EXPECT_LT(platform::MapGeometry::metersBetweenCoordinates(onSystemMap, QGeoCoordinate(24.497, 130.100)), 1);
}

TEST_F(CouponShopMaps, ShopMapPinsValidShopsFramesThemAndOpensAShop)
{
    struct Delegate : QNCouponShopMapListControllerDelegate {
        int asked = 0;
        void couponShopMapListController(QNCouponShopMapListController*) override { ++asked; }
    } delegate;
    // Without a name the address moves up into the pin's title and the subtitle stays empty, as
    // the checks on the second pin show.
    QNCouponShopModel nameless = shopAt(24.50, 130.11, QString());
    nameless.setText(QLatin1String("name"), QString());
    // With both position texts emptied this shop has no place on the map. It is last in the list,
    // so the other two keep their indexes as pins.
    QNCouponShopModel invalid = shopAt(24.5, 130.1);
    invalid.setText(QLatin1String("lat"), QString());
    invalid.setText(QLatin1String("lon"), QString());

    auto* page = new QNCouponShopMapListController;
    page->setShopArray({shopAt(24.49, 130.09), nameless, invalid});
    page->setDelegate(&delegate);
    window.push(page);
    const auto pins = page->mapView()->annotations();
    // An assert, since the lines below index both pins. Three shops went in and the one without a
    // position was left out.
    ASSERT_EQ(pins.size(), 2);
    EXPECT_EQ(pins[0]->title(), QStringLiteral("中山路店"));
    EXPECT_EQ(pins[0]->subtitle(), QStringLiteral("望潮区中山路 8 号"));
    EXPECT_EQ(pins[1]->title(), QStringLiteral("望潮区中山路 8 号"));
    EXPECT_TRUE(pins[1]->subtitle().isEmpty());
    // The pin is in the system map's shifted datum, so it is converted before it is measured
    // against the device position that the shop was made from.
    EXPECT_LT(
        platform::MapGeometry::metersBetweenCoordinates(
            platform::CoordinateConverter::convert(pins[0]->coordinate(), platform::CoordinateConverter::Datum::Shifted,
                                                   platform::CoordinateConverter::Datum::Device),
            QGeoCoordinate(24.49, 130.09)),
        1);
    coupontest::waitUntilShown(page->mapView(), pins.first()->coordinate());
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("coupons-shop-map"));

    // The delegate here only counts the call and takes nothing off the window, and the test goes
    // on with the same page afterwards.
    page->back();
    EXPECT_EQ(delegate.asked, 1);
    // The callout's button opens the shop location map of the pin's shop.
    page->mapView()->selectAnnotation(pins[1], false);
    testsupport::processEvents();
    auto* view = qobject_cast<QNRegionAnnotationView*>(page->mapView()->viewForAnnotation(pins[1]));
    ASSERT_NE(view, nullptr);
    view->naviMap();
    testsupport::processEvents();
    auto* location = top<QNCouponLocationController>();
    ASSERT_NE(location, nullptr);
    // Compares the whole shop, not its title, so the pin must lead back to the very record it was
    // made from.
    EXPECT_EQ(location->shopModel(), nameless);

    // One shop: its place at a span of 0.05 degrees.
    auto* single = new QNCouponShopMapListController;
    single->setShopArray({shopAt(24.49, 130.09)});
    window.push(single);
    // The region is set animated; at its end the point is in the middle.
    const QGeoCoordinate pin = single->mapView()->annotations().first()->coordinate();
    // Polls until the centre is within 5 metres of the pin, as a check made at once would see the
    // map still on its way.
    EXPECT_TRUE(testsupport::waitUntil([single, pin] {
        return platform::MapGeometry::metersBetweenCoordinates(single->mapView()->centerCoordinate(), pin) < 5;
    }));
    // The tolerance accepts spans from 0.02 to 0.08 degrees; it tells a close view of one shop
    // from a wide one and doesn't fix the exact zoom.
    EXPECT_NEAR(single->mapView()->region().span.latitudeDelta, 0.05, 0.03);
}

TEST_F(CouponShopMaps, LocationMapPlacesOnePinPerFixAndOpensThePlanningPageByMode)
{
    auto* page = new QNCouponLocationController;
    page->setShopModel(shopAt(24.497, 130.100));
    window.push(page);
    // Until a fix arrives there is no start for a route, so neither way to the planning page may
    // be used.
    EXPECT_FALSE(page->segmentedControl()->isEnabled());
    EXPECT_FALSE(page->navigationButton()->isEnabled());
    // Fixes keep coming while the page is open. Ten of them must leave one pin, so each later fix
    // has to reuse or replace the pin instead of adding to it.
    for (int i = 0; i < 10; ++i)
        page->mapView()->updateLocationData(fix(userOnStreets()));
    EXPECT_EQ(page->mapView()->annotations().size(), 1);
    EXPECT_TRUE(page->segmentedControl()->isEnabled());
    EXPECT_TRUE(page->navigationButton()->isEnabled());

    // The second pass taps the same segment again after the return, to show that the planning page
    // opens each time and not just once.
    for (int pass = 0; pass < 2; ++pass) {
        // Five sixths of the width is the middle of the last of three equal segments: at a width
        // of 300 the touch falls at 250, inside 200 to 300, which is index 2. The planning page
        // must open with that same index.
        page->segmentedControl()->beginTouch(QPointF(page->segmentedControl()->width() * 5 / 6.0, 10));
        page->segmentedControl()->endTouch(QPointF(page->segmentedControl()->width() * 5 / 6.0, 10));
        testsupport::processEvents();
        ASSERT_NE(top<QNCouponRouteController>(), nullptr) << pass;
        EXPECT_EQ(top<QNCouponRouteController>()->segmentedControl()->selectedSegmentIndex(), 2);
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
        // Coming back clears the selection. The segments act as buttons here, so none may look
        // chosen while the map is on screen.
        EXPECT_EQ(page->segmentedControl()->selectedSegmentIndex(), platform::SegmentedControl::NoSegment);
    }

    // An empty or non-numeric position: the hint on every fix and no pin.
    for (const QString& text : {QString(), QStringLiteral("北纬")}) {
        QNCouponShopModel shop = shopAt(24.497, 130.100);
        // Only the latitude is spoiled and the longitude stays good, so one unusable text is
        // enough to refuse the position. The second text isn't empty but can't be read as a
        // number.
        shop.setText(QLatin1String("lat"), text);
        auto* invalid = new QNCouponLocationController;
        invalid->setShopModel(shop);
        window.push(invalid);
        invalid->mapView()->updateLocationData(fix(userOnStreets()));
        EXPECT_TRUE(invalid->mapView()->annotations().isEmpty());
        EXPECT_TRUE(coupontest::waitForHint(&window.window, QStringLiteral("亲，店铺经纬度不合法")));
    }
}

TEST_F(CouponShopMaps, PlanningPageListsByModeExchangesEndsAndKeepsRowsOnARefusal)
{
    // The title joins the lines with an arrow, and the detail gives minutes, stops and kilometres
    // to two places. The second plan names no line: its title is empty, but its detail is still
    // complete, with 0 stops.
    EXPECT_EQ(QNCouponRouteController::transitTexts(coupontest::samplePlan(0, 0)),
              std::make_pair(QStringLiteral("1路->2路"), QStringLiteral("30分钟 22站地 约5.23公里")));
    EXPECT_EQ(QNCouponRouteController::transitTexts(coupontest::samplePlan(0, 1)),
              std::make_pair(QString(), QStringLiteral("15分钟 0站地 约1.10公里")));

    const QNCouponShopModel shop = shopAt(24.511, 130.110);
    auto* page = new QNCouponRouteController;
    // Both ends and the mode are set before the page is pushed; the test then waits for rows
    // without asking for a refresh, so the page makes its first query by itself.
    page->setUserLocation(userOnStreets(), QStringLiteral("我的位置"));
    page->setSelectedSegmentIndex(QNCouponRouteController::Walking);
    page->setShopModel(shop);
    window.push(page);
    EXPECT_EQ(page->from()->text(), QStringLiteral("  起: 我的位置 >"));
    EXPECT_EQ(page->to()->text(), QStringLiteral("  终: 中山路店"));
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->routes().size() == 2; }));
    // listMode() is the mode of the rows now shown, while the segmented control holds the mode
    // last chosen. They agree here but part further down, when a query is refused.
    EXPECT_EQ(page->listMode(), QNCouponRouteController::Walking);
    EXPECT_EQ(page->segmentedControl()->selectedSegmentIndex(), 2);
    // The rows are held as variants. Walking and driving rows carry a RouteLine, and routeTexts
    // turns it into the texts that the cell must show.
    const auto [title, detail] = QNCouponRouteController::routeTexts(page->routes()[0].value<platform::RouteLine>());
    platform::TableViewCell* row = page->tableView()->cellForRowAtIndexPath({0, 0});
    EXPECT_EQ(row->detailTextLabel()->text(), detail);
    EXPECT_EQ(row->accessoryType(), platform::TableViewCell::AccessoryType::DisclosureIndicator);
    EXPECT_EQ(row->contentView()->width(), row->width() - 33);
    EXPECT_TRUE(detail.contains(QStringLiteral(" 分钟  约 "))) << detail.toStdString();
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("coupons-route-planning"));

    // Exchanged, driving runs from the shop to the user; the transit query sends the shop's
    // address and stored position as the origin.
    page->swop();
    // The closing ">" stood on the start label while that end was the user's position; with the
    // shop in its place the label has none.
    EXPECT_EQ(page->from()->text(), QStringLiteral("  起: 中山路店"));
    // Choosing the segment in code is followed by an explicit refresh, which sends the query for
    // the chosen mode.
    page->segmentedControl()->setSelectedSegmentIndex(QNCouponRouteController::Driving);
    page->refreshDataSource();
    // Waiting for the list's mode, not for the rows, matters: the walking rows are still there
    // while the driving query runs, so a check on their presence would pass too early.
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->listMode() == QNCouponRouteController::Driving; }));
    const QUrlQuery driving = maps.directionRequests().last().query;
    EXPECT_EQ(driving.queryItemValue(QStringLiteral("mode")), QStringLiteral("driving"));
    // Latitude comes first, with six decimals. This is the user's place, which was the start
    // before the exchange.
    EXPECT_EQ(driving.queryItemValue(QStringLiteral("destination")), QStringLiteral("24.490000,130.084000"));
    const qsizetype drivingRows = page->routes().size();

    // A status other than 0 is a refusal, and its message is what the user gets to read as the
    // hint.
    maps.transitAnswer(R"({"status": 2, "message": "起终点信息模糊"})");
    page->segmentedControl()->setSelectedSegmentIndex(QNCouponRouteController::Transit);
    page->refreshDataSource();
    EXPECT_TRUE(coupontest::waitForHint(&window.window, QStringLiteral("起终点信息模糊")));
    const QUrlQuery transit = maps.transitRequests().last().query;
    // The origin is the address, a bar, and then the latitude and longitude texts just as the shop
    // holds them. Full decoding is needed, since the address travels percent-encoded.
    EXPECT_EQ(transit.queryItemValue(QStringLiteral("origin"), QUrl::FullyDecoded),
              QStringLiteral("望潮区中山路 8 号|%1,%2").arg(shop.lat(), shop.lon()));
    // The control now says transit but the list is still the driving one, with as many rows as
    // before. A refused query must change neither the rows nor their mode.
    EXPECT_EQ(page->listMode(), QNCouponRouteController::Driving);
    EXPECT_EQ(page->routes().size(), drivingRows);
    // What a row opens must follow listMode() and not the control. With transit selected and
    // driving rows kept, going by the control would treat a driving route as a transit plan.
    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    testsupport::processEvents();
    EXPECT_NE(top<QNCouponRouteStepController>(), nullptr);
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();

    // Plans replace the rows and open the plan's details; a late transit answer after a newer
    // driving query is dropped.
    maps.transitAnswer(coupontest::twoRoutesOfTwoPlans());
    // Transit is still selected from the refused attempt, so repeating the refresh is enough. The
    // plans of both routes end up in one flat list: two routes of two plans make four rows.
    page->refreshDataSource();
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->routes().size() == 4; }));
    EXPECT_EQ(page->tableView()->cellForRowAtIndexPath({0, 0})->textLabel()->text(), QStringLiteral("1路->2路"));
    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    testsupport::processEvents();
    ASSERT_NE(top<QNCouponTransitDetailViewController>(), nullptr);
    EXPECT_EQ(top<QNCouponTransitDetailViewController>()->steps().size(), 4);
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();

    // This answer is held back so that it arrives after the driving query has been started. It
    // carries one valid plan, so if it were applied the list would change to transit.
    maps.transitAnswer(R"({"status": 0, "result": {"routes": [{"scheme": [{"duration": 60, "steps": []}]}]}})", 300);
    // The spy listens to the page's own query object. Its finished signal does come for the late
    // answer, so it is the page that has to drop the result, by knowing that a newer query was
    // made.
    auto* query = page->findChild<QNCouponTransitQuery*>();
    QSignalSpy late(query, &QNCouponTransitQuery::finished);
    page->refreshDataSource();
    page->segmentedControl()->setSelectedSegmentIndex(QNCouponRouteController::Driving);
    page->refreshDataSource();
    // No events run between the refresh and this wait, so the signal can't slip by unseen. Only
    // once it has come do the checks below mean anything.
    ASSERT_TRUE(late.wait(5000));
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->listMode() == QNCouponRouteController::Driving; }));
    // One more round of events, so that a late change of the list would have taken place before
    // the mode is checked again.
    testsupport::processEvents();
    EXPECT_EQ(page->listMode(), QNCouponRouteController::Driving);
}

TEST_F(CouponShopMaps, StepPagesFollowThePageOnScreenAndShowTheWholeRoute)
{
    // A driving route of the directions service, one page per step.
    const QNCouponShopModel shop = shopAt(24.511, 130.110);
    auto* planning = new QNCouponRouteController;
    planning->setUserLocation(userOnStreets(), QString());
    planning->setSelectedSegmentIndex(QNCouponRouteController::Driving);
    planning->setShopModel(shop);
    window.push(planning);
    ASSERT_TRUE(testsupport::waitUntil([planning] { return !planning->routes().isEmpty(); }));
    planning->didSelectRowAtIndexPath(planning->tableView(), {0, 0});
    testsupport::processEvents();
    auto* steps = top<QNCouponRouteStepController>();
    ASSERT_NE(steps, nullptr);
    const platform::RouteLine route = planning->routes()[0].value<platform::RouteLine>();
    QNCouponStepPager* pager = steps->stepPager();
    ASSERT_EQ(pager->pageControl()->numberOfPages(), route.steps.size());
    // The texts, the paging and the step's map area below all use index 1, so the route needs at
    // least two steps.
    ASSERT_GE(route.steps.size(), 2);
    EXPECT_EQ(pager->stepTexts()[1],
              QStringLiteral("%1\n距离：%2 米").arg(route.steps[1].instruction).arg(route.steps[1].distance));
    // No label was given for the user's position, and the start pin has its title all the same.
    // The ends are the first and last annotations, whatever stands between them.
    EXPECT_EQ(steps->mapView()->annotations().first()->title(), QStringLiteral("当前位置"));
    EXPECT_EQ(steps->mapView()->annotations().last()->title(), QStringLiteral("中山路店"));
    coupontest::waitUntilIn(steps);
    coupontest::waitUntilShown(steps->mapView(), steps->mapView()->annotations().first()->coordinate());
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("coupons-route-steps"));
    // A document taller than its box would lose its end with no sign of it. Each page's text must
    // therefore already be short enough when it is put in.
    for (QTextEdit* shownPage : pager->scrollView()->contentView()->findChildren<QTextEdit*>())
        EXPECT_LE(shownPage->document()->size().height(), shownPage->height()) << "no step is cut unmarked";

    // Past the middle of two pages the next step shows; halves round away from zero.
    QSignalSpy shown(pager, &QNCouponStepPager::stepShown);
    // The page is the offset over the strip's width, rounded: 0.4 gives 0, 0.5 gives 1, and 1.0
    // gives 1.
    const double w = pager->scrollView()->width();
    pager->scrollView()->setContentOffset(QPointF(w * 0.4, 0));
    EXPECT_EQ(shown.count(), 0);
    pager->scrollView()->setContentOffset(QPointF(w * 0.5, 0));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.last().first().toInt(), 1);
    pager->scrollView()->setContentOffset(QPointF(w, 0));
    // The signal comes a second time although the step is still 1. Whoever listens to stepShown
    // must bear being told the same step again.
    EXPECT_EQ(shown.count(), 2);
    EXPECT_EQ(pager->pageControl()->currentPage(), 1);
    const QRectF stepRect = QNCouponMaps::boundingMapRect(route.steps[1].points);
    // Only the centre of the step's area is checked, as the map may show more around it than the
    // step covers.
    EXPECT_TRUE(steps->mapView()->visibleMapRect().contains(stepRect.center()));
    // After a single step was in view, show() must bring the map back to the whole route.
    steps->show();
    EXPECT_TRUE(steps->mapView()->visibleMapRect().contains(QNCouponMaps::boundingMapRect(route.points()).center()));

    // A strip without a width yet ignores scrolling.
    QNCouponStepPager narrow(44);
    narrow.setStepTexts({QStringLiteral("a"), QStringLiteral("b")});
    // At width 0 the offset over the width gives no page number, so the pager has to return before
    // dividing.
    narrow.scrollView()->resize(0, 44);
    QSignalSpy none(&narrow, &QNCouponStepPager::stepShown);
    // Called directly, since nothing scrolls this strip by itself; the pager must stay silent.
    narrow.scrollViewDidScroll(narrow.scrollView());
    EXPECT_EQ(none.count(), 0);
}

TEST_F(CouponShopMaps, TransitDetailPagesPinsAndTextsOfAPlan)
{
    const QJsonObject plan = coupontest::samplePlan(0, 0);
    auto* page = new QNCouponTransitDetailViewController;
    // Takes the plan's raw list of legs; the page itself makes step records of them and lays the
    // alternatives out one after another.
    page->setSteps(plan.value("steps").toArray());
    window.push(page);
    testsupport::processEvents();
    // The leg of two alternatives gives two pages; the overview follows the first alternative.
    ASSERT_EQ(page->steps().size(), 4);
    EXPECT_EQ(page->stepPager()->pageControl()->numberOfPages(), 4);
    EXPECT_EQ(page->polyline()->pointCount(), 6);
    // First the minutes, stops and metres, then the instruction on its own line. Index 1 is the
    // first ride, after the walk at index 0.
    EXPECT_EQ(page->stepPager()->stepTexts()[1], QStringLiteral("约22分钟 12站地 4630 米\n乘坐1路"));
    const auto pins = markers(page->mapView());
    QStringList titles;
    // Type and title go into one text, so a single comparison covers kind, name and order. Type 0
    // is the start, 1 the end and 3 a place on the way.
    for (const auto& pin : pins)
        titles << QStringLiteral("%1:%2").arg(pin->type()).arg(pin->title());
    EXPECT_EQ(titles, (QStringList{"0:起点", "3:甲站", "3:丙站", "1:终点", "3:"}));
    // The last marker isn't the end pin: the walking pin, which has no title and tells its text in
    // the subtitle, comes after it.
    EXPECT_EQ(pins.last()->subtitle(), QStringLiteral("步行300米"));
    coupontest::waitUntilShown(page->mapView(), pins.first()->coordinate());
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("coupons-transit-detail"));

    // One leg of one step: one page, a start and an end pin at its ends.
    auto* single = new QNCouponTransitDetailViewController;
    // Wraps the plan's first leg in a list of its own, as setSteps expects legs and not a bare
    // step.
    single->setSteps(QJsonArray{plan.value("steps").toArray().at(0)});
    window.push(single);
    testsupport::processEvents();
    EXPECT_EQ(single->stepPager()->pageControl()->numberOfPages(), 1);
    const auto ends = markers(single->mapView());
    ASSERT_EQ(ends.size(), 2);
    // The pins take the step's ends unchanged. The step has already converted them, so another
    // conversion on the way to the map would shift the pins.
    EXPECT_EQ(ends[0]->coordinate(), single->steps()[0].stepOriginLocation());
    EXPECT_EQ(ends[1]->coordinate(), single->steps()[0].stepDestinationLocation());
}

TEST_F(CouponShopMaps, ChoiceAnswersTheLastPlaceToTheHandlerElseALivingDelegate)
{
    // A QObject as well as a delegate: Qt can track the deletion of a QObject, which a plain
    // interface pointer can't tell, and the case with the deleted delegate needs that.
    struct Delegate : QObject, QNCouponChoiceLocationControllerDelegate {
        QList<QGeoCoordinate> answers;
        void couponChoiceLocationController(const QGeoCoordinate& coordinate) override { answers.append(coordinate); }
    };
    const QGeoCoordinate second(24.5, 130.1);
    // The handler case also sets a delegate, so it checks which of the two comes first. The last
    // two cases leave nobody to answer: one delegate deleted before sending, and none set at all.
    enum Answer { Handler, LivingDelegate, GoneDelegate, NoOne };
    for (const Answer answer : {Handler, LivingDelegate, GoneDelegate, NoOne}) {
        auto* page = new QNCouponChoiceLocationController;
        page->setUserLocation(userOnStreets());
        QList<QGeoCoordinate> handled;
        auto* delegate = new Delegate;
        if (answer == Handler)
            page->setViewDidLoadBlock([&handled](const QGeoCoordinate& c) { handled.append(c); });
        if (answer != NoOne)
            page->setDelegate(delegate);
        window.push(page);
        // The page has a pin of its own before any tap. The taps below must move that pin, which
        // is why one annotation is still expected after two of them.
        ASSERT_TRUE(testsupport::waitUntil([page] { return page->pinAnnotationView() != nullptr; })) << answer;
        page->tapAction(QGeoCoordinate(24.49, 130.09));
        page->tapAction(second);
        EXPECT_EQ(page->mapView()->annotations().size(), 1);
        const QList<QGeoCoordinate> delegated = delegate->answers;
        if (answer == GoneDelegate)
            delete delegate;
        page->send();
        testsupport::processEvents();
        // With nobody to take the answer, send() must leave the page where it is, so the test
        // removes the page itself before the next round.
        if (answer == GoneDelegate || answer == NoOne) {
            EXPECT_EQ(window.top(), page) << answer;
            window.navigation->popViewControllerAnimated(false);
            testsupport::processEvents();
            // In the other case the delegate was deleted before send(); deleting it again here
            // would be a double delete.
            if (answer == NoOne)
                delete delegate;
            continue;
        }
        const QList<QGeoCoordinate> answered = answer == Handler ? handled : delegate->answers;
        ASSERT_EQ(answered.size(), 1) << answer;
        EXPECT_EQ(answered.first(), second);
        // The handler and the delegate must not both hear the place: with a handler set, the
        // delegate's list stays empty.
        EXPECT_TRUE(answer != Handler || delegate->answers.isEmpty());
        EXPECT_NE(window.top(), page);
        delete delegate;
    }
}

TEST(CouponStepPages, ATextTallerThanItsPageEndsInAnEllipsisAndKeepsItsLastLine)
{
    QFont font;
    font.setPixelSize(15);
    // Heights are given in multiples of the font's own line spacing, so the cases hold whichever
    // font the machine provides.
    const double line = QFontMetricsF(font).lineSpacing();
    const QString distance = QStringLiteral("距离：120 米");
    const QString shortStep = QStringLiteral("向东行驶");
    const QString longStep = QStringLiteral("沿栖湾大道向东行驶，经过两个路口后在第三个路口右转进入湖滨路，继续直行到达目的地附近");
    // The long step has 42 characters, about 630 pixels at 15 pixels each, so it wraps to three
    // lines at a width of 300. With the distance that makes four, more than either height allows.
    // The short step and its distance need two and fit into 2.5.
    const struct {
        QString text;
        double height;
        // Only the number of lines is compared with this list; what each line holds is checked on
        // its own below.
        QStringList lines; // empty: the text as it is
    } cases[] = {
        {shortStep + "\n" + distance, 2.5 * line, {}},
        {longStep + "\n" + distance, 2.5 * line, {"…", distance}},
        {longStep + "\n" + distance, 1.5 * line, {"…"}},
    };
    for (const auto& c : cases) {
        const QString fitted = QNCouponStepPager::fittedText(c.text, font, 300, c.height);
        if (c.lines.isEmpty()) {
            EXPECT_EQ(fitted, c.text);
            continue;
        }
        const QStringList lines = fitted.split('\n');
        ASSERT_EQ(lines.size(), c.lines.size()) << fitted.toStdString();
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral("…")));
        // Without the ellipsis, the line must be the beginning of the instruction, so nothing was
        // reworded or left out in the middle.
        EXPECT_TRUE(longStep.startsWith(lines[0].chopped(1))) << "cut, not changed";
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(lines[0]), 300);
        // At 2.5 lines the distance keeps the second line and the instruction is cut to the first.
        // At 1.5 lines there is room for one, and it is the distance that goes.
        if (lines.size() > 1)
            EXPECT_EQ(lines[1], distance);
    }
}
