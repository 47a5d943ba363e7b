// The road map page against the stand-in: the refresh and the position it sends, one marker per
// report across publications with the open callout kept, selection and the way to the detail,
// the report panel behind the login gate, zoom tips, the navigation hand-off, and leaving.
#include "RoadTestSupport.h"

#include "features/account/ZRLoginViewController.h"
#include "features/traffic/ZRBroadcastLocationNavigationView.h"
#include "features/traffic/ZRBroadcastZoomInOutView.h"
#include "features/traffic/ZRRoadBroadcastMainViewController.h"
#include "features/traffic/ZRRoadConditionInfoCalloutView.h"
#include "features/traffic/ZRRoadDetailTableViewCell.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/CoordinateConverter.h"
#include "platform/NavigationGuidanceViewController.h"
#include "platform/NavigationService.h"
#include "platform/NotificationCenter.h"
#include "tests/features/FeatureStandIn.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

using roadtest::bodyOf;
using roadtest::CollectionPath;
using roadtest::NearPath;
using roadtest::shownAlert;

namespace {

// A crossing of the stand-in's streets among the sample reports (device datum).
const QGeoCoordinate RoadMapFix(24.497, 130.100);

// The detail and publish pages come with another issue; until then a plain page stands in.
void standInForRoadPage(const QString& className)
{
    // SetUp calls this before each test while the registry is shared by the whole process, so a
    // name that is already registered is left alone, whether it came from an earlier test or from
    // a real page.
    if (!platform::ClassRegistry::shared().contains(className))
        platform::ClassRegistry::shared().registerClass(className, [] { return new platform::ViewController; });
}

// Members are destroyed in reverse order, so the window and the pages in it go before the servers
// they talk to. Keep servers declared first.
class RoadMapPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        standInForRoadPage(QStringLiteral("ZRRoadConditionDetailViewController"));
        standInForRoadPage(QStringLiteral("ZRRoadBroadcastPublishViewController"));
        // The reset also drops the device fix, so it has to come before fixAt. The other way
        // round, the map would open without a position and openMap would wait in vain.
        roadtest::resetRoadState();
        roadtest::fixAt(RoadMapFix.latitude(), RoadMapFix.longitude());
    }
    // The road state lives in singletons that outlast the fixture, so it is cleared here as well
    // as in SetUp; tests that run afterwards in the same process start without this one's fix,
    // login or reports.
    void TearDown() override { roadtest::resetRoadState(); }

    ZRRoadBroadcastMainViewController* openMap()
    {
        auto* page = new ZRRoadBroadcastMainViewController;
        window.push(page);
        // This waits for the request to reach the server, not for its answer to be handled, so
        // tests that need markers wait for them separately. It is an EXPECT because gtest's ASSERT
        // macros cannot be used in a function that returns a value.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !servers.requestsTo(NearPath).isEmpty(); }));
        return page;
    }
    int nearbyCount() const
    {
        // The count comes from the shared store and not from the page, so comparing it with the
        // page's markers checks the view against the model.
        return int(ZRRoadConditionAppData::shareInstance().nearbyRoadConditionStore()->interfaceResultData().size());
    }

    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(RoadMapPageTest, TheRefreshSendsTheAgreedPositionAndNeverWritesItBack)
{
    ZRRoadBroadcastMainViewController* page = openMap();
    EXPECT_EQ(page->title(), QStringLiteral("路况爆料"));
    // The fix is in the device datum while the nearby request must carry the map's datum, so the
    // expected values are converted here. Sending the raw 24.497 and 130.100 would fail the
    // comparisons below.
    const QGeoCoordinate mapKit = platform::CoordinateConverter::deviceToMapKit(RoadMapFix);
    const QJsonObject near = bodyOf(servers.requestsTo(NearPath).first());
    // The body carries coordinates as text with the six decimals of "%f", so the expectation is
    // formatted the same way and compared as a string.
    EXPECT_EQ(near.value("latitude").toString(), QString::asprintf("%f", mapKit.latitude()));
    EXPECT_EQ(near.value("longitude").toString(), QString::asprintf("%f", mapKit.longitude()));
    EXPECT_EQ(near.value("distance").toString(), QStringLiteral("3"));
    EXPECT_EQ(near.value("default_minutes").toString(), QStringLiteral("3"));
    EXPECT_EQ(page->myLocation(), mapKit);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !servers.requestsTo(CollectionPath).isEmpty(); }));
    // The street address of the user's position, asked in the device datum.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->myAnnotation()->streetAddress.isEmpty(); }));
    EXPECT_TRUE(page->myAnnotation()->streetAddress.startsWith(QStringLiteral("澄州省栖川市")));
    // Unlike the nearby request, this one must carry the unconverted fix, latitude first: 24.497
    // and 130.100 become "24.497000,130.100000".
    EXPECT_EQ(servers.requestsTo(QStringLiteral("/mapapi/geocoder/reverse")).first().query.queryItemValue("location"),
              QStringLiteral("24.497000,130.100000"));
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    EXPECT_TRUE(state.needPlayRoadCondition());
    EXPECT_TRUE(state.voiceBroadcastEnabled());
    EXPECT_TRUE(page->mapView()->isTrafficEnabled());

    // The device fix stays as it was; a second refresh sends the same position.
    EXPECT_EQ(ZRAppData::shareInstance().currentLocation().coordinate(), RoadMapFix);
    // If the first refresh had stored its converted position in the shared state, this one would
    // convert it a second time and send different numbers.
    platform::NotificationCenter::defaultCenter().post(ZRRoadBroadcastMainViewController::RefreshNotification);
    ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(NearPath).size() == 2; }));
    const QJsonObject again = bodyOf(servers.requestsTo(NearPath).last());
    EXPECT_EQ(again.value("latitude"), near.value("latitude"));
    EXPECT_EQ(again.value("longitude"), near.value("longitude"));
    EXPECT_EQ(ZRAppData::shareInstance().currentLocation().coordinate(), RoadMapFix);
}

TEST_F(RoadMapPageTest, OneMarkerPerReportAcrossPublicationsAndTheOpenCalloutStays)
{
    ZRRoadBroadcastMainViewController* page = openMap();
    // Both halves are needed: more than three reports make the indexed markers below exist, and
    // equal counts show that the page has caught up with the store.
    ASSERT_TRUE(testsupport::waitUntil([&] { return nearbyCount() > 3 && page->markers().size() == nearbyCount(); }));
    const int count = nearbyCount();
    platform::MapView* map = page->mapView();
    // With no callout open the map holds the report markers and nothing else; the user's own
    // position is not counted among the annotations. The later counts build on this.
    EXPECT_EQ(map->annotations().size(), count);
    const auto first = page->markers().first();
    const ZRRoadConditionBroadcastInfo* report = first->report();
    // The report keeps its coordinates as text, and they go onto the map as they are, without a
    // datum conversion.
    EXPECT_EQ(first->coordinate(), QGeoCoordinate(report->latitude.toDouble(), report->longtitude.toDouble()));

    // The map shows the user's surroundings once its first tiles are in.
    ASSERT_TRUE(testsupport::waitUntil([&] { return map->viewForAnnotation(first) != nullptr; }));
    // Selecting a marker opens the callout there with the report in its cell.
    map->selectAnnotation(first, false);
    // The callout annotation is there as soon as selectAnnotation returns, so no wait is needed.
    ASSERT_TRUE(page->calloutAnnotation());
    EXPECT_EQ(page->calloutAnnotation()->coordinate(), first->coordinate());
    auto* calloutView =
        qobject_cast<ZRRoadConditionInfoCalloutView*>(map->viewForAnnotation(page->calloutAnnotation()));
    ASSERT_TRUE(calloutView);
    EXPECT_EQ(calloutView->cell()->roadNameLabel()->text(), report->title);

    // The same answer again: still one marker per report, and the callout is still open.
    platform::NotificationCenter::defaultCenter().post(ZRRoadBroadcastMainViewController::RefreshNotification);
    ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(NearPath).size() == 2; }));
    // The wait above ends when the second request arrives, before its answer has been applied. The
    // extra 100 ms let the page rebuild its markers; without them the counts below could pass on
    // the old state.
    testsupport::runEventLoop(100);
    EXPECT_EQ(page->markers().size(), count);
    // The extra one is the open callout: with 5 reports the map holds 6 annotations. A refresh
    // that added markers again or dropped the callout would change the sum.
    EXPECT_EQ(map->annotations().size(), count + 1);
    EXPECT_TRUE(map->annotations().contains(page->calloutAnnotation()));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("road-map-page"));

    // Another marker moves the callout; there is only ever one.
    const auto second = page->markers().at(1);
    map->selectAnnotation(second, false);
    EXPECT_EQ(page->calloutAnnotation()->coordinate(), second->coordinate());
    EXPECT_EQ(map->annotations().size(), count + 1);

    // A tap on the callout opens the report's detail with its identifier.
    calloutView = qobject_cast<ZRRoadConditionInfoCalloutView*>(map->viewForAnnotation(page->calloutAnnotation()));
    ASSERT_TRUE(calloutView);
    QTest::mouseClick(calloutView->cell()->roadConditionDetailLabel(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.top() != page; }));
    // The identifier has to be that of the second report, which also shows that the moved callout
    // no longer refers to the first one.
    EXPECT_EQ(window.top()->property("roadID"), second->report()->identifier);
}

TEST_F(RoadMapPageTest, StatusButtonsHandTheirExactTitlesToThePublishPageBehindTheLogin)
{
    ZRRoadBroadcastMainViewController* page = openMap();
    // The address comes from the geocoder after the page has opened. It is awaited here because
    // the publish page must receive it at the end of this test.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->myAnnotation()->streetAddress.isEmpty(); }));
    EXPECT_FALSE(page->cameraPublishView()->isVisible());
    page->cameraButton()->click();
    EXPECT_TRUE(page->cameraPublishView()->isVisible());
    QStringList titles;
    for (platform::Button* button : page->statusButtons())
        titles << button->title();
    // The wording matters to the character: the publish page turns these titles into status codes
    // by exact match, so "道路封闭" gives "3" while "道路封锁" gives an empty code.
    EXPECT_EQ(titles, (QStringList{"顺畅", "缓慢", "交通拥堵", "道路封闭", "事故", "警察执法"}));
    // Widget geometry holds whole pixels, so the fractional 64.667 can only be met within a
    // tolerance; a left edge of 64 or 65 passes.
    EXPECT_NEAR(page->statusButtons().at(4)->geometry().left(), 64.667, 1);
    EXPECT_EQ(page->statusButtons().at(4)->geometry().top(), 65);
    // A tap on the map hides the panel.
    QTest::mouseClick(page->mapView(), Qt::LeftButton, {}, QPoint(200, 200));
    testsupport::processEvents();
    EXPECT_FALSE(page->cameraPublishView()->isVisible());

    // Logged out: the login alert; confirming, logging in and coming back reloads the collected roads.
    page->statusButtons().at(2)->click();
    platform::AlertView* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), QStringLiteral("您还没登录，请先登录"));
    // Button 1 is the confirming one; the login page is on top right after it.
    alert->dismissWithClickedButtonIndex(1);
    auto* login = qobject_cast<ZRLoginViewController*>(window.top());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->hidesBottomBarWhenPushed());
    // Opening the map may already have asked for the collected roads, so the number is taken
    // before the login and exactly one more is expected after it.
    const int collectedBefore = int(servers.requestsTo(CollectionPath).size());
    // The login state has to be set first, because the completion handler is then called by hand
    // with the user info it leaves behind. The handler also takes the login page off again.
    roadtest::logIn();
    login->completionHandler()(ZRAppData::shareInstance().userInfo);
    testsupport::processEvents();
    EXPECT_EQ(window.top(), page);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return servers.requestsTo(CollectionPath).size() == collectedBefore + 1; }));

    // Logged in: the publish page gets the button's own title and the street address.
    for (int index : {2, 3}) {
        page->statusButtons().at(index)->click();
        platform::ViewController* publish = window.top();
        // This stops the test if no page was pushed; otherwise the properties would be read from
        // the map itself.
        ASSERT_NE(publish, page);
        EXPECT_EQ(publish->property("roadCondition").toString(), page->statusButtons().at(index)->title());
        EXPECT_EQ(publish->property("locationString").toString(), page->myAnnotation()->streetAddress);
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

TEST_F(RoadMapPageTest, ZoomTipsNavigationOnlyWithBothEndsAndLeavingStopsTheReadOut)
{
    ZRRoadBroadcastMainViewController* page = openMap();
    platform::MapView* map = page->mapView();
    // The map is put at its limit first, so that one click must be refused with a tip and leave
    // the level where it is.
    map->setZoomLevel(platform::MapView::MaximumZoomLevel);
    page->zoomInOutView()->zoomInButton()->click();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("无法再放大了")));
    EXPECT_EQ(map->zoomLevel(), platform::MapView::MaximumZoomLevel);
    map->setZoomLevel(platform::MapView::MinimumZoomLevel);
    page->zoomInOutView()->zoomOutButton()->click();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("无法再缩小了")));

    // The hand-off waits for the map's first region: before it nothing is planned.
    platform::NavigationService& navigation = platform::NavigationService::shared();
    navigation.initWithKey(QStringLiteral("StandInMapKey0"));
    navigation.startAsync({}, {});
    testsupport::processEvents();
    const int before = int(servers.requestsTo(QStringLiteral("/mapapi/direction")).size());
    // Whether the map has already reported a region depends on timing, so the check for no
    // planning runs only while the centre is still unset.
    if (!page->mapCenterLocation()) {
        page->broadcastSwitchView()->navigationButton()->click();
        testsupport::runEventLoop(100);
        EXPECT_EQ(servers.requestsTo(QStringLiteral("/mapapi/direction")).size(), before);
    }
    // Setting a region gives the page its centre, the second end of the route. The point is
    // converted because the map works in its own datum, and it lies away from the fix so that the
    // two ends differ.
    map->setRegion({platform::CoordinateConverter::deviceToMapKit(QGeoCoordinate(24.511, 130.11)), {0.02, 0.02}},
                   false);
    ASSERT_TRUE(page->mapCenterLocation());
    page->broadcastSwitchView()->navigationButton()->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation.guidancePage() != nullptr; }));
    EXPECT_EQ(servers.requestsTo(QStringLiteral("/mapapi/direction")).last().query.queryItemValue("mode"),
              QStringLiteral("driving"));
    // The navigation service is shared, so its guidance page is closed before the map is popped
    // and does not stay open for later tests.
    navigation.closeGuidance();

    // Leaving the page stops the read-out and ends the wish to hear it.
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    // Checked first because the flag must be seen to change; had it been false all along, the
    // check after leaving would prove nothing.
    ASSERT_TRUE(state.needPlayRoadCondition());
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    EXPECT_FALSE(state.needPlayRoadCondition());
    EXPECT_TRUE(state.roadConditionsToBePlayed().isEmpty());
}

TEST_F(RoadMapPageTest, WithoutAFixNothingIsAskedAndTheSharedNearbyReportsStay)
{
    // SetUp has already given a fix; a second reset takes it away before the page is created.
    roadtest::resetRoadState(); // no device fix
    ZRNearbyRoadConditionInterfaceStore* nearby = ZRRoadConditionAppData::shareInstance().nearbyRoadConditionStore();
    // Two known reports go into the shared store, so a page that cleared or refilled it without a
    // position would change the count of 2.
    nearby->dataStoreAppendData({roadtest::report<ZRNearbyRoadConditionBroadcastInfo>(1),
                                 roadtest::report<ZRNearbyRoadConditionBroadcastInfo>(2)});
    auto* page = new ZRRoadBroadcastMainViewController;
    window.push(page);
    // openMap cannot be used here, as it waits for a nearby request that must not come. The
    // request for the collected roads serves as the sign that the page has started its loading.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !servers.requestsTo(CollectionPath).isEmpty(); }));
    platform::NotificationCenter::defaultCenter().post(ZRRoadBroadcastMainViewController::RefreshNotification);
    // A request that must stay away has no event to wait for, so the page gets 100 ms in which a
    // wrong one could show up.
    testsupport::runEventLoop(100);
    EXPECT_TRUE(servers.requestsTo(NearPath).isEmpty());
    EXPECT_EQ(nearbyCount(), 2);

    // The fix arrives: the next refresh asks around it.
    roadtest::fixAt(RoadMapFix.latitude(), RoadMapFix.longitude());
    platform::NotificationCenter::defaultCenter().post(ZRRoadBroadcastMainViewController::RefreshNotification);
    ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(NearPath).size() == 1; }));
    // "0.000000" is what a zero latitude looks like after formatting, the sign of a request sent
    // without a real position.
    EXPECT_NE(bodyOf(servers.requestsTo(NearPath).first()).value("latitude").toString(), QStringLiteral("0.000000"));
}

TEST_F(RoadMapPageTest, TheCalloutStaysInsideTheMapAndClearOfTheCentreAddress)
{
    for (int width : {375, 320}) {
        // The width must be in force before the window and page are built, and it lasts until both
        // are gone, since they are destroyed first at the end of the round.
        testsupport::ScreenWidth screen(width);
        featuretest::NavigationWindow narrow;
        auto* page = new ZRRoadBroadcastMainViewController;
        narrow.push(page);
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->markers().size() > 3 && page->hasLocationNameLabel(); }));
        platform::MapView* map = page->mapView();
        QLabel* address = page->locationNameLabel();
        ASSERT_TRUE(address->isVisible());
        // A marker at the left edge of the map, then one under the centre's address.
        const auto marker = page->markers().first();
        // The label's geometry is in the page view's coordinates while the marker is placed in the
        // map's, so the point is translated. mapFrom needs the page view to be an ancestor of the
        // map.
        const QPointF addressOnMap = map->mapFrom(page->view(), address->geometry().center());
        // Both spots provoke a conflict. At x = 12 a callout 347 wide and centred on the marker
        // would start near -161, and 70 points below the address it could cover the label.
        for (const QPointF& at : {QPointF(12, map->height() / 2.0), addressOnMap + QPointF(0, 70)}) {
            const QPointF middle(map->width() / 2.0, map->height() / 2.0);
            // This moves the map so that the marker lands on the wanted point. With the middle at
            // x = 187.5, a target of 12 and the marker at 100, the new centre is the point now at
            // 275.5, which shifts the marker by 88 to 12.
            map->setCenterCoordinate(
                map->convertPointToCoordinate(middle - at + map->convertCoordinateToPoint(marker->coordinate())),
                false);
            testsupport::processEvents();
            // An earlier selection may have hidden the address, so it is shown again; otherwise
            // the overlap check could pass without testing anything.
            address->show();
            map->selectAnnotation(marker, false);
            testsupport::processEvents();
            auto* callout = map->viewForAnnotation(page->calloutAnnotation());
            ASSERT_TRUE(callout);
            EXPECT_EQ(callout->width(), width - 28);
            EXPECT_GE(callout->x(), 0) << width;
            // QRect::right() is the last pixel inside, x + width - 1, so the limit is the map's
            // width less one.
            EXPECT_LE(callout->geometry().right(), map->width() - 1) << width;
            const QRect onPage(callout->mapTo(page->view(), QPoint(0, 0)), callout->size());
            // Either outcome is accepted: the address gives way and is hidden, or it stays visible
            // and the callout does not touch it.
            EXPECT_FALSE(address->isVisible() && onPage.intersects(address->geometry())) << width;
            testsupport::saveWidgetPicture(&narrow.window,
                                           QStringLiteral("road-map-callout-%1-at-%2").arg(width).arg(int(at.x())));
            // The same marker is selected again at the next spot, so it is deselected here to make
            // that a new selection.
            map->deselectAnnotation(marker, false);
        }
    }
}
