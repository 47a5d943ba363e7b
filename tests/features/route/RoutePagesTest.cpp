// The route pages over the stand-in map service on loopback: the estimate from a replayed fix,
// the toolbar's hand-over to the planning page, planning with all three kinds and a swap, a
// superseded answer dropped, the start point picked on a map, the point list, and the vendor
// navigation hand-off with its download alert. Pictures of the route and planning pages.
#include "base/QNHUD.h"
#include "base/ZRAppConfig.h"
#include "features/route/QNCouMapNavToolbar.h"
#include "features/route/QNCouMapSelCell2.h"
#include "features/route/QNCouMapSelHeaderMenuView.h"
#include "features/route/QNCouMapSelHeaderView2.h"
#include "features/route/QNMapHomeController.h"
#include "features/route/QNMapListController.h"
#include "features/route/QNMapRouteLineController.h"
#include "features/route/QNMapRouteStepController.h"
#include "features/route/QNMapSelectController.h"
#include "platform/AlertView.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/CoordinateConverter.h"
#include "platform/HttpRouteSearch.h"
#include "platform/Label.h"
#include "platform/MapAnnotationView.h"
#include "platform/MapGeometry.h"
#include "platform/MapView.h"
#include "platform/NavigationItem.h"
#include "platform/PositionSource.h"
#include "platform/ProgressHUD.h"
#include "platform/TableView.h"
#include "platform/ViewTag.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/support/OpenedURLRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using platform::CoordinateConverter;

namespace {

// Points of the stand-in's street map (device datum): the fix, and a shop about 2 km away.
const QGeoCoordinate FixPoint(24.497, 130.100);
// From the fix, 0.014 degrees of latitude are about 1.56 km and 0.016 of longitude at this
// latitude about 1.62 km, which makes some 2.2 km in a straight line. That is well over the 1 km
// below which the route page estimates a walk.
const QGeoCoordinate ShopPoint(24.511, 130.116);

// The pages and their annotations work in the map's datum, while the points above and the fix log
// are in the device's. A test point has to pass through here before it is handed to a page or
// compared with one of its annotations.
QGeoCoordinate mapKit(const QGeoCoordinate& device)
{
    return CoordinateConverter::deviceToMapKit(device);
}

// An NMEA log that stands at one point.
QString writeFixLog(const QTemporaryDir& dir, const QGeoCoordinate& point)
{
    // Frames a sentence as NMEA 0183 asks: the checksum is the XOR of the characters between "$"
    // and "*", written as two upper-case hex digits. The padding matters for small sums, since 10
    // would otherwise come out as "A" instead of "0A".
    const auto nmea = [](const QByteArray& sentence) {
        char sum = 0;
        for (char c : sentence)
            sum ^= c;
        return "$" + sentence + "*" + QByteArray::number(quint8(sum), 16).rightJustified(2, '0').toUpper() + "\r\n";
    };
    // NMEA joins whole degrees and minutes in one number. Latitude 24.497 with two digits gives 24
    // and 0.497 * 60 = 29.82, so "2429.8200"; longitude 130.1 with three digits gives
    // "13006.0000", the minutes padded to seven characters. The sign is not handled, and the
    // sentence below fixes N and E, so points must lie north and east.
    const auto degreesMinutes = [](double value, int digits) {
        const int degrees = int(value);
        return QStringLiteral("%1%2")
            .arg(degrees, digits, 10, QLatin1Char('0'))
            .arg((value - degrees) * 60, 7, 'f', 4, QLatin1Char('0'));
    };
    QByteArray log;
    // Twenty valid fixes at the same place, one second apart from 08:00:00 to 08:00:19, so that
    // the replay has more than a single sentence to deliver.
    for (int i = 0; i < 20; ++i) {
        const QString where =
            QStringLiteral("%1,N,%2,E").arg(degreesMinutes(point.latitude(), 2), degreesMinutes(point.longitude(), 3));
        log += nmea(QStringLiteral("GPRMC,0800%1.00,A,%2,0.0,0.0,170226,,,A")
                        .arg(i, 2, 10, QLatin1Char('0'))
                        .arg(where)
                        .toLatin1());
    }
    const QString path = dir.filePath(QStringLiteral("fix.nmea"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(log);
    return path;
}

// The map service's route search with its answers held until the test lets them through, in
// any order; an answer for a requester that has gone is dropped as the service does.
class HoldingRouteSearch : public platform::RouteSearch {
public:
    // One answer waiting for release. The QPointer turns null when the requester is destroyed,
    // which is how release can tell that nobody is left to receive it.
    struct Held {
        platform::RouteSearchResult result;
        QPointer<const QObject> context;
        Completion completion;
    };

    // Sends the search through the real HTTP client at once and holds back only the answer. The
    // requester is guarded by a QPointer copy because the raw pointer may dangle by the time the
    // answer is released. The callback captures this, so the object has to outlive its pending
    // requests.
    bool search(platform::RouteKind kind, const platform::RouteNode& from, const platform::RouteNode& to,
                const QString& city, CoordinateConverter::Datum datum, const QObject* context,
                Completion completion) override
    {
        ++sent;
        QPointer<const QObject> guard(context);
        return inner.search(kind, from, to, city, datum, context,
                            [this, guard, completion](const platform::RouteSearchResult& result) {
                                held.append({result, guard, completion});
                            });
    }
    // Lets the held answer at index through.
    void release(int index)
    {
        // The entry leaves the list before its completion runs, so a completion that starts
        // another search finds the list consistent. Entries behind index move down by one, which
        // callers that loop over held have to allow for.
        const Held answer = held.takeAt(index);
        if (answer.context)
            answer.completion(answer.result);
    }

    platform::HttpRouteSearch inner;
    QList<Held> held;
    int sent = 0;
};

// Each test runs real pages in a navigation window against loopback servers, with a replayed log
// in place of a position device. The log path is set before the test body makes its first page, so
// the first fix a page asks for already comes from the log.
class RoutePagesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::PositionSource::setNmeaLogPath(writeFixLog(dir, FixPoint)); }
    // Undoes what would outlast the fixture: the log path, the shared route search that one test
    // replaces, and alerts still on screen. Index -1 is neither of the download alert's buttons (0
    // and 1), so closing it this way does not choose one.
    void TearDown() override
    {
        platform::PositionSource::setNmeaLogPath({});
        platform::RouteSearch::setShared(nullptr);
        for (platform::AlertView* alert : testsupport::shownWidgets<platform::AlertView>())
            alert->dismissWithClickedButtonIndex(-1);
    }

    // Walking, transit and driving requests share one path and differ in the mode parameter. The
    // order of the server's list is kept, which lets tests read first() and last() as the earliest
    // and latest search of a kind.
    QList<standin::HttpRequest> directions(const QString& mode) const
    {
        QList<standin::HttpRequest> found;
        for (const standin::HttpRequest& request : servers.requestsTo(QStringLiteral("/mapapi/direction"))) {
            if (request.query.queryItemValue(QStringLiteral("mode")) == mode)
                found.append(request);
        }
        return found;
    }
    // Leaves out HUDs that are hidden or in another mode, so neither a finished hint nor the HUD
    // shown during a search is taken for a message.
    QStringList hints() const
    {
        QStringList texts;
        for (auto* hud : window.window.findChildren<platform::ProgressHUD*>()) {
            if (hud->isShowing() && hud->mode() == platform::ProgressHUD::Mode::Text)
                texts << hud->labelText();
        }
        return texts;
    }
    // Builds the page with its kind and both ends set, but does not show it: the caller pushes it,
    // and the searches are awaited after that. The kinds are 0 for walking, 1 for transit and 2
    // for driving. The points are given in the device's datum and converted here.
    QNMapRouteLineController* planningPage(int routeType, const QGeoCoordinate& from = FixPoint,
                                           const QGeoCoordinate& to = ShopPoint)
    {
        auto* page = new QNMapRouteLineController;
        page->setRouteType(routeType);
        page->setFromPointAnnotation(
            std::make_shared<platform::PointAnnotation>(mapKit(from), QStringLiteral("我的位置")));
        page->setToPointAnnotation(std::make_shared<platform::PointAnnotation>(mapKit(to), QStringLiteral("栖川书店")));
        return page;
    }
    // The three searches are answered independently and in no fixed order, so a test that goes on
    // to switch kinds has to wait for all of them.
    static bool allAnswered(QNMapRouteLineController* page)
    {
        return page->walkingRouteResult() && page->transitRouteResult() && page->drivingRouteResult();
    }

    // Members are destroyed in reverse order: the window goes first, then the servers its pages
    // talk to, and last the directory that holds the log.
    QTemporaryDir dir;
    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
};

} // namespace

// Follows one page through its stages: made by name, loaded through view(), shown by the push,
// located, estimated, and left through the toolbar. The checks between view() and push rely on the
// fix being requested on appearance, so the order of these calls must stay.
TEST_F(RoutePagesTest, TheRoutePageEstimatesFromAReplayedFixAndOpensPlanning)
{
    // As the coupon and travel pages open it: through the class registry.
    platform::ViewController* made = platform::ClassRegistry::shared().create(
        QStringLiteral("QNMapHomeController"), {QStringLiteral("栖川书店"), QVariant::fromValue(mapKit(ShopPoint))});
    auto* page = qobject_cast<QNMapHomeController*>(made);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QStringLiteral("线路导航"));
    // Loaded but not yet on screen: no fix asked for, the toolbar waits.
    page->view();
    QNCouMapNavToolbar* toolbar = page->menuToolbar();
    EXPECT_EQ(page->mapView()->annotations().size(), 1) << "only the destination before a fix";
    EXPECT_FALSE(toolbar->isUserInteractionEnabled());
    EXPECT_EQ(toolbar->label3()->text(), QString());
    page->positionAction(); // nothing to centre on yet
    window.push(page);
    // On the 375 by 667 window the bar takes the lowest 60, so it starts at y = 607. The position
    // button starts at x = 321 and y = 74.
    EXPECT_EQ(toolbar->geometry(), QRect(0, 667 - 60, 375, 60));
    EXPECT_EQ(page->positionButton()->geometry(), QRect(375 - 54, 64 + 10, 44, 44));

    ASSERT_TRUE(testsupport::waitUntil([&] { return page->fromPointAnnotation() != nullptr; }));
    EXPECT_TRUE(toolbar->isUserInteractionEnabled());
    EXPECT_FALSE(page->locationService()->isRunning()) << "one fix per appearance";
    EXPECT_EQ(page->mapView()->annotations().size(), 2);
    // Compared by distance, not for equality: the log keeps four decimals of a minute, a step of
    // about 0.19 m of latitude, so the replayed fix can differ slightly from FixPoint.
    EXPECT_LT(page->fromPointAnnotation()->coordinate().distanceTo(mapKit(FixPoint)), 1.0);
    // About 2 km: transit first, estimated in the start point's city.
    EXPECT_EQ(toolbar->label()->text(), QStringLiteral("公交"));
    EXPECT_EQ(toolbar->label1()->text(), QStringLiteral("步行"));
    EXPECT_EQ(toolbar->label2()->text(), QStringLiteral("驾车"));
    EXPECT_EQ(toolbar->label3()->text(), QStringLiteral("时间获取中..."));
    // Any new text ends this wait, including the one for an unknown time. The prefix checked next
    // is what tells a real estimate from a failed one.
    ASSERT_TRUE(testsupport::waitUntil([&] { return toolbar->label3()->text() != QStringLiteral("时间获取中..."); }));
    EXPECT_TRUE(toolbar->label3()->text().startsWith(QStringLiteral("约"))) << toolbar->label3()->text().toStdString();
    ASSERT_TRUE(page->transitRouteResult());
    EXPECT_FALSE(page->walkingRouteResult());
    EXPECT_EQ(toolbar->label3()->text(), QNMapHomeController::estimateText(*page->transitRouteResult()));
    ASSERT_EQ(directions(QStringLiteral("transit")).size(), 1);
    EXPECT_EQ(directions(QStringLiteral("transit")).first().query.queryItemValue(QStringLiteral("region")),
              QStringLiteral("栖川市"));
    EXPECT_TRUE(directions(QStringLiteral("walking")).isEmpty());
    auto* startView = page->mapView()->viewForAnnotation(page->fromPointAnnotation());
    // The map may have no view for the start point at this moment, so the mark is looked at only
    // when there is one.
    if (startView) {
        EXPECT_EQ(startView->reuseIdentifier(), QStringLiteral("renameMark"));
        EXPECT_FALSE(startView->image().isNull());
    }
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("route-home"));

    // The drive cell hands over the stored transit result; the walk cell has none to give.
    QTest::mouseClick(toolbar, Qt::LeftButton, {}, QPoint(340, 30));
    // x = 340 falls in the right cell, whose selection range begins past 311 on a bar 375 wide,
    // and that cell opens kind 2.
    auto* planning = qobject_cast<QNMapRouteLineController*>(window.top());
    ASSERT_NE(planning, nullptr);
    EXPECT_EQ(planning->routeType(), 2);
    EXPECT_EQ(planning->fromPointAnnotation(), page->fromPointAnnotation());
    EXPECT_EQ(planning->toPointAnnotation(), page->toPointAnnotation());
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    ASSERT_EQ(window.top(), page);
    // x = 30 is the left cell. Beyond 1 km transit takes that place, so the cell opens kind 1
    // although its position is 0.
    QTest::mouseClick(toolbar, Qt::LeftButton, {}, QPoint(30, 30));
    planning = qobject_cast<QNMapRouteLineController*>(window.top());
    ASSERT_NE(planning, nullptr);
    EXPECT_EQ(planning->routeType(), 1);
}

TEST_F(RoutePagesTest, ANearDestinationIsEstimatedOnFoot)
{
    // About 500 m north of the fix.
    auto* page = new QNMapHomeController(QStringLiteral("近处"), mapKit(QGeoCoordinate(24.5015, 130.100)));
    window.push(page);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->walkingRouteResult().has_value(); }));
    EXPECT_EQ(page->menuToolbar()->label()->text(), QStringLiteral("步行"));
    // The tag holds the route kind of a cell, and the toolbar reports it when the cell is chosen.
    // For a near destination walking (0) moves to the left and transit (1) to the middle, so text
    // and tag have to change together.
    EXPECT_EQ(platform::ViewTag::tag(page->menuToolbar()->label()), 0);
    EXPECT_EQ(platform::ViewTag::tag(page->menuToolbar()->label1()), 1);
    EXPECT_EQ(page->menuToolbar()->label3()->text(), QNMapHomeController::estimateText(*page->walkingRouteResult()));
    // A walk needs no city name, so the start point is not looked up; only the transit search
    // depends on that answer.
    EXPECT_TRUE(servers.requestsTo(QStringLiteral("/mapapi/geocoder/reverse")).isEmpty());

    // Off the map: the transit search answers code 5 and the estimate is unknown.
    auto* far = new QNMapHomeController(QStringLiteral("海上"), mapKit(QGeoCoordinate(24.30, 130.10)));
    window.push(far);
    // The destination is about 22 km south of the fix, so transit is tried. The wait is on the
    // text because a failed search leaves no result to wait for.
    ASSERT_TRUE(testsupport::waitUntil([&] { return far->menuToolbar()->label3()->text() == QStringLiteral("未知"); }));
    EXPECT_FALSE(far->transitRouteResult());
}

// All three kinds are searched up front whichever one is shown, so the menu clicks below can read
// stored results at once. The later steps build on each other: the rows belong to the kind clicked
// last, and the swap starts from a page whose first round has been answered.
TEST_F(RoutePagesTest, PlanningSearchesAllThreeKindsAndASwapReversesTheEnds)
{
    QNMapRouteLineController* page = planningPage(0);
    window.push(page);
    EXPECT_EQ(page->title(), QStringLiteral("路线规划"));
    ASSERT_NE(QNHUD::HUD(page), nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return allAnswered(page); }));
    EXPECT_FALSE(QNHUD::HUD(page)->isShowing());
    EXPECT_EQ(page->headerView()->geometry(), QRect(0, 0, 375, 140));
    EXPECT_EQ(page->headerView()->toLabel()->text(), QStringLiteral("栖川书店"));
    // The table lists the routes of the shown kind only; the same check after the bus button
    // compares with the transit routes.
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), page->walkingRouteResult()->routes.size());

    // Transit: the start point's city, walking and bus steps.
    EXPECT_EQ(directions(QStringLiteral("transit")).first().query.queryItemValue(QStringLiteral("region")),
              QStringLiteral("栖川市"));
    page->headerView()->menuView()->busBtn()->click();
    EXPECT_EQ(page->routeType(), 1);
    const auto& transit = page->transitRouteResult()->routes;
    ASSERT_FALSE(transit.isEmpty());
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), transit.size());
    auto* cell = qobject_cast<QNCouMapSelCell2*>(page->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), QNCouMapSelCell2::titleFor(transit.first()));
    // A title longer than its row is cut with "…", never mid-character at the edge.
    cell->titleLabel()->setText(QStringLiteral("从起点向南出发，沿吕屿路步行141米右转进入江口北路，沿江口北路步行1619米"));
    auto* title = qobject_cast<platform::Label*>(cell->titleLabel());
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->displayedText().endsWith(QStringLiteral("…")));
    // Puts the route's own title back, since the picture saved below is meant to show the real
    // row.
    cell->titleLabel()->setText(QNCouMapSelCell2::titleFor(transit.first()));
    EXPECT_TRUE(cell->walkDisLabel()->text().startsWith(QStringLiteral("步行")));
    QNCouMapSelHeaderMenuView* menu = page->headerView()->menuView();
    // The marker slides to its place, so its final frame is awaited. That frame has fractions, and
    // toAlignedRect widens it to the whole pixels a widget's geometry can hold.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return menu->shortLineView()->geometry()
            == QNCouMapSelHeaderMenuView::markerFrame(menu->size(), 1).toAlignedRect();
    }));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("route-planning"));
    // A press tints the row's panel until it ends.
    const QPoint row = cell->mapTo(page->tableView()->viewport(), QPoint(40, 40));
    QTest::mousePress(page->tableView()->viewport(), Qt::LeftButton, {}, row);
    EXPECT_TRUE(cell->contentView()->styleSheet().contains(QStringLiteral("#ffe2e2e2")));
    // Moving 40 down ends the tap while the button is still held: the panel turns white again, and
    // the release that follows must not select the row.
    QTest::mouseMove(page->tableView()->viewport(), row + QPoint(0, 40));
    EXPECT_TRUE(cell->contentView()->styleSheet().contains(QStringLiteral("#ffffffff")));
    QTest::mouseRelease(page->tableView()->viewport(), Qt::LeftButton, {}, row + QPoint(0, 40));
    EXPECT_EQ(window.top(), page) << "a drag opens nothing";

    // Driving routes carry way points; a row opens the step page of that route.
    page->headerView()->menuView()->driveBtn()->click();
    // Taken as a copy, so the checks on the step page do not depend on what the planning page goes
    // on storing.
    const platform::RouteLine driving = page->drivingRouteResult()->routes.first();
    EXPECT_FALSE(driving.wayPoints.isEmpty());
    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    auto* steps = qobject_cast<QNMapRouteStepController*>(window.top());
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->tableView()->numberOfRowsInSection(0), driving.steps.size());
    // On screen, with the map fitted to the route once it has loaded.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        platform::MapView* map = steps->mapView();
        const QPointF start = platform::MapGeometry::mapPointForCoordinate(driving.starting.location);
        // The view's origin coincides with the window's once the push has finished sliding.
        // Without that condition the picture could show the page halfway in.
        return steps->view()->mapTo(&window.window, QPoint()) == QPoint() && map->isFinishedLoading()
            && map->visibleMapRect().contains(start);
    }));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("route-steps"));
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();

    // The swap: walking and driving from the destination to the start, the city still the start's.
    const int sent = servers.requestsTo(QStringLiteral("/mapapi/direction")).size();
    // Both counts are taken just before the click, so the differences belong to the swap alone:
    // three more direction requests and one more geocode.
    const int geocodes = servers.requestsTo(QStringLiteral("/mapapi/geocoder/reverse")).size();
    page->headerView()->exchangeBtn()->click();
    EXPECT_EQ(page->sortIndex(), 1);
    EXPECT_TRUE(QNHUD::HUD(page)->isShowing());
    // Counts requests instead of calling allAnswered, which results left from the first round
    // could satisfy at once.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return servers.requestsTo(QStringLiteral("/mapapi/direction")).size() == sent + 3; }));
    const QList<standin::HttpRequest> walks = directions(QStringLiteral("walking"));
    // The annotation is in the map's datum and the request is written in the device's, so the
    // point is converted back. It is printed with six decimals, steps of about 0.11 m, to match
    // the origin parameter as text.
    const QGeoCoordinate shop = CoordinateConverter::mapKitToDevice(page->toPointAnnotation()->coordinate());
    EXPECT_EQ(walks.last().query.queryItemValue(QStringLiteral("origin")),
              QStringLiteral("%1,%2").arg(shop.latitude(), 0, 'f', 6).arg(shop.longitude(), 0, 'f', 6));
    const QList<standin::HttpRequest> reverse = servers.requestsTo(QStringLiteral("/mapapi/geocoder/reverse"));
    // The city is looked up once more, yet for the same place as before: the swap turns the search
    // round without changing which annotation is the start point.
    ASSERT_EQ(reverse.size(), geocodes + 1);
    EXPECT_EQ(reverse.last().query.queryItemValue(QStringLiteral("location")),
              reverse.first().query.queryItemValue(QStringLiteral("location")))
        << "the geocode stays on the start point";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !QNHUD::HUD(page)->isShowing(); }));
    // The earlier driving result begins at the fix, so only an answer of the swapped search can
    // meet this condition.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return page->drivingRouteResult()->routes.first().starting.location == page->toPointAnnotation()->coordinate();
    }));
    // The swap changes sortIndex and the places of the lines, not the annotations or their texts.
    // That is why the swapped route starts at toPointAnnotation.
    EXPECT_EQ(page->headerView()->fromLabel()->text(), QStringLiteral("我的位置"));
}

TEST_F(RoutePagesTest, AnAnswerOfASupersededSearchIsDropped)
{
    auto search = std::make_shared<HoldingRouteSearch>();
    // Installed before the page is made and pushed, so that the page's first refresh already goes
    // through it.
    platform::RouteSearch::setShared(search);
    QNMapRouteLineController* page = planningPage(0);
    window.push(page);
    // All three kinds of the first refresh, then of the swapped one; the answers wait.
    ASSERT_TRUE(testsupport::waitUntil([&] { return search->held.size() == 3; }));
    // The swap comes while the first three answers are still held, so the page has two rounds
    // under way and has received nothing from either.
    page->headerView()->exchangeBtn()->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return search->held.size() == 6; }));
    const QGeoCoordinate swappedStart = page->toPointAnnotation()->coordinate();
    // Tells the rounds apart by where the route begins: the swapped one starts at the destination,
    // the first at the fix. An answer without routes counts as not newer, which also keeps first()
    // from being called on an empty list.
    const auto isNewer = [&](const HoldingRouteSearch::Held& answer) {
        return !answer.result.routes.isEmpty() && answer.result.routes.first().starting.location == swappedStart;
    };
    // The newer answers first, then the older ones.
    for (int i = int(search->held.size()) - 1; i >= 0; --i) {
        // Running from the back, a release shifts only entries that were already visited, so no
        // held answer is skipped.
        if (isNewer(search->held[i]))
            search->release(i);
    }
    // Three left of six means that exactly one round was recognised as newer and delivered.
    ASSERT_EQ(search->held.size(), 3);
    ASSERT_TRUE(page->walkingRouteResult() && page->transitRouteResult() && page->drivingRouteResult());
    EXPECT_FALSE(QNHUD::HUD(page)->isShowing());
    // Index 0 is released each time because the list closes up behind it.
    while (!search->held.isEmpty())
        search->release(0);
    // Read after the older answers have gone through: the three results must still begin at the
    // destination. Pointers are used so that the results are not copied into the list.
    for (const auto* result : {&page->walkingRouteResult(), &page->transitRouteResult(), &page->drivingRouteResult()})
        EXPECT_EQ((*result)->routes.first().starting.location, swappedStart) << "an older answer replaced a newer one";
    // A dropped answer must not leave a message on the window either.
    EXPECT_TRUE(hints().isEmpty());
}

TEST_F(RoutePagesTest, ErrorsShowTheirHintsAndAPickedStartPointSearchesAgain)
{
    // A destination off the map: every kind answers "no result".
    QNMapRouteLineController* page = planningPage(0, FixPoint, QGeoCoordinate(24.30, 130.10));
    window.push(page);
    // The destination lies about 22 km south of the fix, outside the street map. The hint is
    // awaited instead of a result, since the searches find none.
    ASSERT_TRUE(testsupport::waitUntil([&] { return hints().contains(QStringLiteral("没有找到检索结果")); }));
    EXPECT_FALSE(QNHUD::HUD(page)->isShowing());
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
    // Codes 3 and 4 only while transit is shown.
    page->showHintErrorCode(3);
    EXPECT_FALSE(hints().contains(QStringLiteral("该城市不支持公交搜索")));
    page->couMapSelHeaderViewSelectedIndex(1);
    page->showHintErrorCode(3);
    EXPECT_TRUE(hints().contains(QStringLiteral("该城市不支持公交搜索")));

    // The start line opens the picker; a tap on the map and "选择" move the start and search again.
    page->couMapSelHeaderViewLocation(page->headerView());
    auto* select = qobject_cast<QNMapSelectController*>(window.top());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->title(), QStringLiteral("我的位置"));
    EXPECT_EQ(select->pointAnnotation()->coordinate(), page->fromPointAnnotation()->coordinate());
    const QGeoCoordinate picked = mapKit(QGeoCoordinate(24.505, 130.108));
    // Two taps in a row: the second replaces the first, so a single marker remains, and it is the
    // second point that the page receives as its new start.
    select->onClickedMapBlank(select->mapView(), mapKit(QGeoCoordinate(24.50, 130.09)));
    select->onClickedMapBlank(select->mapView(), picked);
    EXPECT_EQ(select->mapView()->annotations().size(), 1);
    const int geocodes = servers.requestsTo(QStringLiteral("/mapapi/geocoder/reverse")).size();
    select->navigationItem()->rightBarButtonItem()->trigger();
    testsupport::processEvents();
    EXPECT_EQ(window.top(), page);
    EXPECT_EQ(page->fromPointAnnotation()->coordinate(), picked);
    // A new start point may lie in another city, so the search begins with another lookup. One
    // more reverse geocode than before the button therefore shows that the page started again.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return servers.requestsTo(QStringLiteral("/mapapi/geocoder/reverse")).size() == geocodes + 1; }));
}

// The registry receives two parallel lists, coordinates and titles, which are paired by index: the
// first point is the shop and takes the first title.
TEST_F(RoutePagesTest, ThePointListOpensARoutePageForACopyOfTheTappedPoint)
{
    auto* made = platform::ClassRegistry::shared().create(
        QStringLiteral("QNMapListController"),
        {QVariant::fromValue(QList<QGeoCoordinate>{mapKit(ShopPoint), mapKit(FixPoint)}),
         QStringList{QStringLiteral("栖川书店"), QStringLiteral("音乐厅")}});
    auto* list = qobject_cast<QNMapListController*>(made);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QStringLiteral("地图"));
    window.push(list);
    EXPECT_EQ(list->mapView()->annotations().size(), 2);
    const auto annotation = list->annotations().first();
    // The callback is called directly with a local view, which needs only to carry the annotation
    // whose bubble was tapped.
    platform::MapAnnotationView view(annotation, QStringLiteral("pin"));
    list->annotationViewForBubble(list->mapView(), &view);
    auto* home = qobject_cast<QNMapHomeController*>(window.top());
    ASSERT_NE(home, nullptr);
    // The pointers differ while place and title agree, so whatever the route page does with its
    // destination leaves the list's own marker alone.
    EXPECT_NE(home->toPointAnnotation(), annotation);
    EXPECT_EQ(home->toPointAnnotation()->coordinate(), annotation->coordinate());
    EXPECT_EQ(home->toPointAnnotation()->title(), QStringLiteral("栖川书店"));
    EXPECT_EQ(list->annotations().first(), annotation);
}

// Runs the same call under two conditions. First nothing handles the navigation scheme and the
// alert is offered, once cancelled and once accepted; then a recorder handles the scheme and
// receives the address. The order matters, since the second recorder stays in place to the end of
// the test.
TEST_F(RoutePagesTest, NavigationHandsOffToTheVendorApplicationOrOffersItsDownload)
{
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    ASSERT_FALSE(config.navigationAppScheme().isEmpty());
    // Collects http and https addresses, so the test can see whether the download page was asked
    // for.
    testsupport::OpenedURLRecorder opened({QStringLiteral("http"), QStringLiteral("https")});
    auto* page = new QNMapHomeController(QStringLiteral("栖川书店"), mapKit(ShopPoint));
    window.push(page);

    // No desktop application declares the scheme: the download alert.
    page->nativeNavi();
    QList<platform::AlertView*> alerts = testsupport::shownWidgets<platform::AlertView>();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->title(), QStringLiteral("温馨提示"));
    EXPECT_EQ(alerts.first()->tag(), QNMapHomeController::DownloadAlertTag);
    EXPECT_EQ(alerts.first()->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(alerts.first()->buttonTitleAtIndex(1), QStringLiteral("前往下载"));
    alerts.first()->dismissWithClickedButtonIndex(0);
    EXPECT_TRUE(opened.urls.isEmpty());
    // The alert was closed by the first answer, so it has to be raised again to try the other
    // button.
    page->nativeNavi();
    testsupport::shownWidgets<platform::AlertView>().first()->dismissWithClickedButtonIndex(1);
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl(config.navigationAppDownloadURL())});

    // A desktop application declares the scheme: the navigation address goes to it.
    testsupport::OpenedURLRecorder navigator({config.navigationAppScheme()});
    page->nativeNavi();
    EXPECT_TRUE(testsupport::shownWidgets<platform::AlertView>().isEmpty());
    ASSERT_EQ(navigator.urls.size(), 1);
    const QUrl url = navigator.urls.first();
    EXPECT_EQ(url.scheme(), config.navigationAppScheme());
    const QUrlQuery query(url);
    // The name is not ASCII and travels percent-encoded, so it is compared in fully decoded form.
    // The back parameter carries this application's own scheme, by which the navigator can return
    // to it.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded), QStringLiteral("栖川书店"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("back"), QUrl::FullyDecoded), config.appReturnScheme());
}
