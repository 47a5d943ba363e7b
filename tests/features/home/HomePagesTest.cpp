// The home pages of both editions against the stand-in: the city home's header geometry, its
// news pages (first, further, refresh held on the clock), its location fix feeding the nearby
// marquee, its banners and splash; the product line's start-up, city change and automatic login;
// the edition's configuration.
#include "app/ZRRoadConditionAppData.h"
#include "base/GWImagesScrollView.h"
#include "base/PRRefreshControl.h"
#include "base/TextFlowView.h"
#include "base/VRTBannerScrollView.h"
#include "features/home/ZRMainViewTabBarController.h"
#include "features/home/ZRPRRefreshControlMainViewStateView.h"
#include "features/home/ZRSplashViewManager.h"
#include "features/home/mainpage/ZRPellowmarchMainViewController.h"
#include "features/home/mainpage/ZRQuenlowenMainViewController.h"
#include "features/web-news/VRTWebViewController.h"
#include "platform/AlertView.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/CollectionView.h"
#include "platform/NotificationCenter.h"
#include "platform/PositionSource.h"
#include "platform/Storyboard.h"
#include "platform/TabBarItem.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "services/platformserver/ZRNearbyRoadConditionInterfaceStore.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/TakenAnswers.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

// Tests store "320x568" under this key before opening a page, so that their exact pixel figures
// hold. TearDown takes the entry away again, because the defaults outlive a single test.
const QString screenSizeKey = QStringLiteral("platform/screenSize");

// A request's JSON body, or else its query's fields.
QJsonObject bodyOf(const standin::HttpRequest& request)
{
    // A body that is not JSON parses to a null document, whose object is empty, so the query is
    // read instead; an empty JSON object takes the same way. Fields from the query arrive as
    // strings, fields from a JSON body keep their type, which matters to checks that use toInt()
    // or toString().
    QJsonObject fields = QJsonDocument::fromJson(request.body).object();
    if (fields.isEmpty()) {
        for (const auto& [key, value] : QUrlQuery(request.url).queryItems(QUrl::FullyDecoded))
            fields.insert(key, value);
    }
    return fields;
}

// Counts the finished replies (answers and failures) whose path ends with a text.
class HomePage : public ::testing::Test {
protected:
    // Each test starts in the configured city.
    void SetUp() override
    {
        // The app data is shared by the whole process, so the city left by an earlier test would
        // still be there. AnswersForACityThatWasLeftChangeNothing also calls this by hand between
        // its cases, after each of them has changed the city.
        ZRAppData::shareInstance().currentCityInfo.cityName = ZRAppConfig::shareInstance().cityName();
        ZRAppData::shareInstance().currentCityInfo.cityCode = ZRAppConfig::shareInstance().cityCode();
    }
    void TearDown() override
    {
        // Undoes the process-wide settings a test may have made: screen size, splash, location and
        // replayed drive. Ports, clock and edition are not put back here; a test that changes one
        // of those has to restore it itself.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(screenSizeKey);
        ZRAppData::shareInstance().splashImagesInfo.reset();
        ZRAppData::shareInstance().setCurrentLocation({});
        platform::PositionSource::setNmeaLogPath({});
    }
    template <typename Page>
    Page* open()
    {
        // The page is pushed at once, so its start-up requests can leave from here. Whatever they
        // depend on, such as ports, screen size, stored user or splash, must be set before the
        // call.
        auto* page = new Page;
        window.push(page);
        return page;
    }
    QList<standin::HttpRequest> newsRequests() const
    {
        // Gives the requests in the order they came in, which the tests rely on when they take
        // first() or last(). Wait for an answer before doing so, because the list is empty until
        // the page has asked.
        return servers.requestsTo(QStringLiteral("/civra-api-client-v7/civra/service/v7/gethomepageinfo"));
    }
    // Waits until the page shows that many news items.
    static bool waitForNews(ZRHomeNewsViewController* page, qsizetype count)
    {
        // Waits for the exact count, not for at least that many, so a page that appends too much
        // fails as well. The result has to be checked by the caller.
        return testsupport::waitUntil([&] { return page->voInfoList().size() == count; });
    }

    // Members are destroyed in reverse order, so declaring the servers first keeps them up until
    // the window is gone.
    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
};

using CityHome = HomePage;
using ProductLineHome = HomePage;

} // namespace

// The expected figures hang together. At 320 points the banner is half the width, 160; the buttons
// start 11 below it at 171 and the radio widget 230.5 further down at 401.5. The coupons follow
// 128 lower at 529.5 and are 0.75 * 320 + 50 = 290 high, and 8 more points give the header's
// 827.5. The small bar's offset is the radio widget's top plus 45, 446.5. The same sums give the
// row for 375.
TEST_F(CityHome, HeaderGeometryAt320And375)
{
    const struct {
        int w;
        double banner, header, buttonsY, radioY, couponY, couponHeight, smallBar;
    } widths[] = {
        {320, 160, 827.5, 171, 401.5, 529.5, 290, 446.5},
        {375, 187.5, 896.25, 198.5, 429, 557, 331.25, 474},
    };
    for (const auto& c : widths) {
        SCOPED_TRACE(c.w);
        EXPECT_DOUBLE_EQ(ZRQuenlowenMainViewController::headerHeight(c.w), c.header);
        EXPECT_DOUBLE_EQ(ZRQuenlowenMainViewController::bannerFrame(c.w).height(), c.banner);
        EXPECT_DOUBLE_EQ(ZRQuenlowenMainViewController::buttonAreaFrame(c.w).y(), c.buttonsY);
        EXPECT_DOUBLE_EQ(ZRQuenlowenMainViewController::radioWidgetFrame(c.w).y(), c.radioY);
        EXPECT_DOUBLE_EQ(ZRQuenlowenMainViewController::couponFrame(c.w).y(), c.couponY);
        EXPECT_DOUBLE_EQ(ZRQuenlowenMainViewController::couponFrame(c.w).height(), c.couponHeight);
        EXPECT_DOUBLE_EQ(ZRQuenlowenMainViewController::couponFrame(c.w).bottom() + 8, c.header);
        EXPECT_DOUBLE_EQ(ZRQuenlowenMainViewController::smallRadioBarOffset(c.w), c.smallBar);
    }

    // The page at 320 points: the table's header, the carousel and the button columns.
    platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("320x568"), screenSizeKey);
    auto* page = open<ZRQuenlowenMainViewController>();
    platform::TableView* table = page->mainTableView();
    EXPECT_EQ(page->heightForHeaderInSection(table, 0), 827.5);
    EXPECT_EQ(page->heightForHeaderInSection(table, 1), 32.0);
    QWidget* header = page->viewForHeaderInSection(table, 0);
    EXPECT_EQ(header, page->viewForHeaderInSection(table, 0)) << "the parts are kept";
    EXPECT_EQ(page->bannersScrollView()->geometry(), QRect(0, 0, 320, 160));
    EXPECT_EQ(page->itemButtonView()->geometry(), QRect(0, 171, 320, 223));
    // The two buttons checked here fix the grid: 52 wide with margins of 14, four columns leave
    // gaps of (320 - 28 - 4 * 52) / 3 = 28. The fourth column therefore starts at 14 + 3 * 80 =
    // 254, and the next row lies 83 lower, at 99.
    EXPECT_EQ(page->itemButton(QStringLiteral("路况详情"))->geometry(), QRect(14, 16, 52, 52));
    EXPECT_EQ(page->itemButton(QStringLiteral("更多"))->geometry(), QRect(254, 99, 52, 52));
    // The road title closes the button area: 182 + 41 = 223, the height of the item button view
    // above.
    EXPECT_EQ(page->newRoadTitleLabel()->geometry(), QRect(14, 182, 292, 41));
    // The table fills the screen between 64 points at the top and 50 at the bottom, which leaves
    // it 454 high.
    EXPECT_EQ(table->geometry(), QRect(0, 64, 320, 568 - 64 - 50));
}

TEST_F(CityHome, TheActivityButtonsNewMarkLiesInsideItsRoundMask)
{
    auto* page = open<ZRQuenlowenMainViewController>();
    platform::Button* activity = page->itemButton(QStringLiteral("活动"));
    ASSERT_NE(activity, nullptr);
    const QImage mark = platform::Bundle::mainBundle().imageNamed(QStringLiteral("MainView_ActivityIcon_isNew"));
    // The picture the page sets when the station says an activity runs.
    activity->setBackgroundImage(mark);
    // The whole picture as the round button shows it: the red mark is all there.
    const QImage shown = activity->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Counts strongly red pixels: red above 200 with green below 110, so that white and yellow,
    // which are high in red too, are left out.
    const auto redPixels = [](const QImage& picture) {
        int red = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                red += picture.pixelColor(x, y).red() > 200 && picture.pixelColor(x, y).green() < 110;
        return red;
    };
    // Makes sure that the picture was found and that the thresholds match its mark. With hardly
    // any red pixels the comparison below would say nothing.
    EXPECT_GT(redPixels(mark), 50);
    // Drawn a point wider and clipped round, the mark loses its soft edge only (cut by the mask,
    // as it was in the corner, it kept under half of itself).
    EXPECT_GT(redPixels(shown), redPixels(mark.convertToFormat(QImage::Format_ARGB32)) * 3 / 4);
}

TEST_F(CityHome, FurtherPagesFollowTheCountAndSendTheVisitTime)
{
    // The next page is the number of pages begun, at 15 items each, plus one. 15 items fill one
    // page and ask for page 2; 16 have begun a second and ask for page 3. No items at all ask for
    // page 1.
    const struct {
        qsizetype items;
        int page;
    } pages[] = {{0, 1}, {14, 2}, {15, 2}, {16, 3}, {30, 3}, {31, 4}};
    for (const auto& p : pages)
        EXPECT_EQ(ZRQuenlowenMainViewController::loadMorePageNumber(p.items), p.page) << p.items;

    // The stand-in holds 38 recommended items: 15, 30, 38, then an empty page appends nothing.
    auto* page = open<ZRQuenlowenMainViewController>();
    ASSERT_TRUE(waitForNews(page, 15));
    // isNull() is true for a JSON null but false for an absent field, so the first request has to
    // send the field, with null in it. The later requests below carry the time that the first
    // answer brought.
    EXPECT_TRUE(bodyOf(newsRequests().first()).value(QStringLiteral("first_visit_time")).isNull());
    const QString visit = page->firstVisitTime();
    EXPECT_FALSE(visit.isEmpty());
    // Created after the first page has come in, so that the first answer is not taken for one of
    // those awaited below.
    testsupport::TakenAnswers answers(QStringLiteral("gethomepageinfo"));
    // Page 3 brings the last 8 of the 38 items. Those 38 have begun three pages, so the next
    // request asks for page 4, whose empty answer must leave the list as it is and still end the
    // loading control.
    for (const auto& [page_no, shown] : {std::pair{2, 30}, std::pair{3, 38}, std::pair{4, 38}}) {
        ASSERT_TRUE(answers.waitForNext([&] { page->loadMoreTriggered(); }));
        const QJsonObject body = bodyOf(newsRequests().last());
        // toInt() gives 0 for a string, so this check also requires the page number to be sent as
        // a JSON number. The same goes for the page size.
        EXPECT_EQ(body.value(QStringLiteral("page_no")).toInt(), page_no);
        EXPECT_EQ(body.value(QStringLiteral("page_size")).toInt(), 15);
        EXPECT_EQ(body.value(QStringLiteral("first_visit_time")).toString(), visit);
        EXPECT_EQ(page->voInfoList().size(), shown);
        EXPECT_FALSE(page->loadMoreRefreshControl()->isRefreshing());
    }
    // Section 1 holds the news rows; section 0 carries the tall header with the banner and
    // buttons.
    EXPECT_EQ(page->mainTableView()->numberOfRowsInSection(1), 38);
}

TEST_F(CityHome, ANewsAnswerWithoutTimeOrListKeepsTheTimeAndShowsAnEmptyPage)
{
    auto* page = open<ZRQuenlowenMainViewController>();
    ASSERT_TRUE(waitForNews(page, 15));
    const QString visit = page->firstVisitTime();
    // One default item is enough, as the cases below look at how many rows are shown and not at
    // what is in them.
    const QVariant list = QVariant::fromValue(QList<ZRNewsInfo>{ZRNewsInfo()});
    // The answer is read by position, the visit time first and the list second. The rows run in
    // order on one page and build on each other: the third has an empty time and so must keep "t1"
    // from the second. Reordering them changes the expected times.
    const struct {
        const char* what;
        QVariant returnObject;
        qsizetype shown;
        QString time;
    } answers[] = {
        {"nothing", QVariant(), 0, visit},
        {"time only", QVariantList{QStringLiteral("t1")}, 0, QStringLiteral("t1")},
        {"list without time", QVariantList{QString(), list}, 1, QStringLiteral("t1")},
        {"time and a list of another kind", QVariantList{QStringLiteral("t2"), QStringLiteral("x")}, 0,
         QStringLiteral("t2")},
        {"time and list", QVariantList{QStringLiteral("t3"), list}, 1, QStringLiteral("t3")},
    };
    for (const auto& a : answers) {
        // The false makes the answer replace the list instead of adding to it. The first case
        // shows this, since the 15 items already loaded give way to none.
        page->applyNewsAnswer(ZRHomeNewsViewController::newsAnswerFromResult(a.returnObject), false);
        EXPECT_EQ(page->voInfoList().size(), a.shown) << a.what;
        EXPECT_EQ(page->firstVisitTime(), a.time) << a.what;
        EXPECT_EQ(page->mainTableView()->numberOfRowsInSection(1), a.shown) << a.what;
    }
}

TEST_F(CityHome, RefreshIsHeldThreeSecondsOnTheClockAndAlwaysEnds)
{
    auto* page = open<ZRQuenlowenMainViewController>();
    ASSERT_TRUE(waitForNews(page, 15));
    // A second page is loaded so that the outcomes can be told apart: 30 items mean that the old
    // list was kept, 15 that page 1 replaced it.
    page->loadMoreTriggered();
    ASSERT_TRUE(waitForNews(page, 30));

    // The manual clock goes in after the two pages have loaded. From here on the hold moves just
    // when the test advances the clock, so both sides of its end can be checked to the
    // millisecond.
    platform::ManualClock clock(0);
    platform::Clock::setCurrent(&clock);
    PRRefreshControl* control = page->pullDownRefreshControl();
    testsupport::TakenAnswers answers(QStringLiteral("gethomepageinfo"));
    // A failure first keeps the two pages; an answer then replaces them with page 1.
    for (const auto& [failing, shown] : {std::pair{true, 30}, std::pair{false, 15}}) {
        SCOPED_TRACE(failing ? "failing" : "answering");
        testsupport::RefusingPort refusing;
        ZRNewsNetworkEngine::shareInstance().setPortNumber(failing ? refusing.port() : servers.platform.port());
        // The list as the finger left it, pulled past the header.
        platform::TableView* list = page->mainTableView();
        // Negative offsets lie above the top of the list, and the further 20 points put it beyond
        // the full height of the pull-down header.
        list->setContentOffset(QPointF(0, -ZRHomeNewsViewController::PullDownHeight - 20));
        control->beginRefreshing();
        // The answer is already in when this returns, yet the checks below still find the old
        // list. That shows that the hold delays the change and not the network.
        ASSERT_TRUE(answers.waitForNext([&] { page->refreshControlTriggered(); }));
        // Without a position the nearby strip says so instead of asking.
        EXPECT_TRUE(featuretest::tipTexts(&window.window).contains(ZRQuenlowenMainViewController::NoLocationTip));
        EXPECT_EQ(page->voInfoList().size(), 30) << "the list waits for the hold";
        // Stops one millisecond short of the hold, where nothing may have changed yet. The single
        // millisecond that follows must bring the new list in.
        clock.advance(ZRQuenlowenMainViewController::RefreshHoldMs - 1);
        EXPECT_TRUE(control->isRefreshing()) << "the weather header stays open";
        EXPECT_EQ(page->voInfoList().size(), 30);
        clock.advance(1);
        EXPECT_EQ(page->voInfoList().size(), shown);
        // The control may end its refresh a little after the list has changed, so the clock is
        // given another half second before it is checked.
        clock.advance(500);
        EXPECT_FALSE(control->isRefreshing());
        // The header closes with the refresh: the list settles back at its top.
        EXPECT_TRUE(testsupport::waitUntil([&] { return list->contentOffset().y() == 0; }))
            << list->contentOffset().y();
    }
    // The port and the clock are process-wide. The clock in use is a local of this test, so it has
    // to be taken out before the local is destroyed.
    ZRNewsNetworkEngine::shareInstance().setPortNumber(servers.platform.port());
    platform::Clock::setCurrent(nullptr);
}

TEST_F(CityHome, EachAppearanceTakesOneFixThatFeedsTheMapAndTheMarquee)
{
    // The device replays the sample drive.
    platform::PositionSource::setNmeaLogPath(QStringLiteral(CITYMEDIA_SOURCE_RESOURCES "/location/standin-drive.nmea"));
    int mapRefreshes = 0;
    // Stands only for the registration, so that removeObserver at the end can find it. The
    // callback holds a reference to the local counter and must not stay registered once the test
    // has returned.
    QObject observer;
    platform::NotificationCenter::defaultCenter().addObserver(ZRQuenlowenMainViewController::RefreshRoadMapNotification,
                                                              &observer,
                                                              [&](const platform::Notification&) { ++mapRefreshes; });
    auto* page = open<ZRQuenlowenMainViewController>();
    // Building the header has to come before the fix arrives, as the marquee takes its text from
    // the store it observes.
    page->viewForHeaderInSection(page->mainTableView(), 0); // the marquee observes the nearby store
    EXPECT_EQ(page->locationManager()->distanceFilter(), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return mapRefreshes == 1; }));
    EXPECT_FALSE(page->locationManager()->isUpdating()) << "one fix, then it stops";
    // The fix must reach the shared app data unchanged, because other code reads the position
    // there and not from the page's own location manager.
    EXPECT_EQ(ZRAppData::shareInstance().currentLocation().coordinate(),
              page->locationManager()->location().coordinate());

    const QString nearbyPath = QStringLiteral("/civra-api-client-other/civra/service/lbs/road/getNearRoadList");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !servers.requestsTo(nearbyPath).isEmpty(); }));
    const QJsonObject sent = bodyOf(servers.requestsTo(nearbyPath).last());
    // The nearby request is compared with the map coordinate kept by the app data, not with the
    // raw fix checked above. Both sides are printed with "%f", that is with six decimals.
    const QGeoCoordinate map = ZRAppData::shareInstance().currentMapCoordinate();
    EXPECT_EQ(sent.value(QStringLiteral("latitude")).toString(), QString::asprintf("%f", map.latitude()));
    // toString() gives an empty string for a JSON number, so these checks also require the figures
    // to be sent as text.
    EXPECT_EQ(sent.value(QStringLiteral("distance")).toString(), QStringLiteral("3"));
    EXPECT_EQ(sent.value(QStringLiteral("default_minutes")).toString(), QStringLiteral("3"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->newRoadTitleLabel()->text().isEmpty(); }));
    // The expected text is made by the page's own formatter from the stored result, so this checks
    // that the answer reaches the label. The wording itself is checked in
    // MarqueeTextAndSmallRadioBarRule.
    EXPECT_EQ(page->newRoadTitleLabel()->text(),
              ZRQuenlowenMainViewController::stringOfAllNearbyRoadConditon(
                  ZRRoadConditionAppData::shareInstance().nearbyRoadConditionStore()->interfaceResultData()));

    // Back on screen after a pushed page: one more fix, one more nearby request.
    const qsizetype asked = servers.requestsTo(nearbyPath).size();
    // An empty page covers the home page and popping it brings the home page back, which counts as
    // a new appearance without the page being created again.
    window.push(new platform::ViewController);
    window.navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return mapRefreshes == 2; }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(nearbyPath).size() == asked + 1; }));
    EXPECT_FALSE(page->locationManager()->isUpdating());
    platform::NotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST_F(CityHome, MarqueeTextAndSmallRadioBarRule)
{
    // The interval is in minutes: 59 stays "59分钟以前", while 1440 is 24 * 60 and becomes "1天以前". The
    // second entry has neither title nor detail and must leave no stray separator for them, just
    // its time and the four spaces that end an entry.
    ZRNearbyRoadConditionBroadcastInfo a;
    a.title = QStringLiteral("栖湖路");
    a.detail = QStringLiteral("缓慢");
    a.intervalTime = 59;
    ZRNearbyRoadConditionBroadcastInfo b;
    b.intervalTime = 1440;
    EXPECT_EQ(
        ZRQuenlowenMainViewController::stringOfAllNearbyRoadConditon({QVariant::fromValue(a), QVariant::fromValue(b)}),
        QStringLiteral("栖湖路 缓慢 59分钟以前    1天以前    "));

    // At this width the small bar's offset is 446.5, which the scroll positions below are chosen
    // around.
    platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("320x568"), screenSizeKey);
    auto* page = open<ZRQuenlowenMainViewController>();
    QWidget* bar = page->musicSmallWidgetView();
    if (!bar)
        GTEST_SKIP() << "the radio widgets are not linked here";
    EXPECT_TRUE(bar->isHidden());
    // Makes the content taller than the screen, so that the offsets used below lie within the
    // scrolling range even though no news has been awaited.
    page->mainTableView()->setContentSize(QSizeF(320, 3000));
    // The limit itself counts as passed: at 446.0 the bar is still hidden, at 446.5 it shows.
    // Going back to 0 proves that it is hidden again and does not stay once shown.
    for (const auto& [offset, shown] : {std::pair{446.0, false}, std::pair{446.5, true}, std::pair{0.0, false}}) {
        page->mainTableView()->setContentOffset(QPointF(0, offset));
        // The delegate method is called directly, so the rule is applied to this offset before the
        // bar is checked.
        page->scrollViewDidScroll(page->mainTableView());
        EXPECT_EQ(bar->isVisible(), shown) << offset;
    }
}

TEST_F(CityHome, FirstBannerGroupAndTheReloadPlaceholderRetries)
{
    testsupport::RefusingPort refusing;
    // The port must be changed before the page is opened, otherwise its first banner request would
    // succeed and the reload picture would not appear.
    ZRNewsNetworkEngine::shareInstance().setPortNumber(refusing.port());
    auto* page = open<ZRQuenlowenMainViewController>();
    // The expected picture is drawn for the view's present size, because images compare equal only
    // when their size and pixels match.
    const QImage reload =
        ZRHomeNewsViewController::bannerPlaceholder(page->bannersScrollView()->size(), QStringLiteral("reload"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->bannersScrollView()->loadingPlaceholderImage() == reload; }));
    EXPECT_TRUE(page->bannersAdvsList().isEmpty());

    // The server is made reachable first and the placeholder tapped afterwards. The tap has to
    // send a new request by itself, as nothing else asks for the banners again here.
    ZRNewsNetworkEngine::shareInstance().setPortNumber(servers.platform.port());
    page->placeholderSelectedInBannerScrollView(page->bannersScrollView());
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->bannersAdvsList().size() == 2; }));
    EXPECT_EQ(page->bannersAdvsList().first().title, QStringLiteral("城市文化节"));
    EXPECT_EQ(page->bannersScrollView()->banners().size(), 2);
    const QJsonObject sent =
        bodyOf(servers.requestsTo(QStringLiteral("/civra-api-client-other/civra/service/adv/getBannerAdv")).last());
    // No fix has been taken in this test, so the request must carry the word "unknown" in place of
    // a latitude.
    EXPECT_EQ(sent.value(QStringLiteral("latitude")).toString(), QStringLiteral("unknown"));

    // A banner without an address, or outside the list, opens nothing.
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 1);
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 5);
    EXPECT_EQ(window.top(), page);
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 0);
    EXPECT_NE(window.top(), page);
}

TEST_F(CityHome, ShowsThePreviousRunsSplashAndStoresTheNextOne)
{
    platform::ManualClock clock(0);
    platform::Clock::setCurrent(&clock);
    // The driver is built on the manual clock, so a single advance moves the splash's timing and
    // its animations together.
    testsupport::ManualAnimationDriver animations(clock);
    ZRSplashImagesInfo previous;
    previous.imagesURL = {QStringLiteral("http://127.0.0.1:1/a.jpg"), QStringLiteral("http://127.0.0.1:1/b.jpg")};
    previous.playTime = QStringLiteral("1");
    // Stored before the page is opened, because the page shows what it finds here at its start.
    // This run's answer then overwrites the entry with three pictures, and the two counts of 2 and
    // 3 keep old and new apart.
    ZRAppData::shareInstance().splashImagesInfo = previous;

    auto* page = open<ZRQuenlowenMainViewController>();
    GWImagesScrollView* splash = page->splashViewManager()->splashView();
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->banners().size(), 2);
    ASSERT_TRUE(testsupport::waitUntil([] {
        return ZRAppData::shareInstance().splashImagesInfo
            && ZRAppData::shareInstance().splashImagesInfo->imagesURL.size() == 3;
    })) << "this run's answer is kept for the next";
    EXPECT_EQ(page->splashViewManager()->splashView()->banners().size(), 2) << "and not shown now";

    // The play time is seconds per picture, so two pictures take 2000 ms. The fade adds 300, and
    // the last 50 are a margin to get past its end.
    animations.advance(2000 + 300 + 50); // two pictures of 1 s, then the fade
    // Views released with deleteLater() go when their deferred delete event is delivered. Sending
    // those events now lets the next check see the splash view really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(page->splashViewManager()->splashView());
    platform::Clock::setCurrent(nullptr);
}

TEST_F(CityHome, FeatureButtonsOpenTheirPagesAndTheActivityAsksForALogin)
{
    auto* page = open<ZRQuenlowenMainViewController>();
    page->viewForHeaderInSection(page->mainTableView(), 0);
    // "活动" has to stay the last row: its alert is left open and examined after the loop.
    const struct {
        const char* button;
        const char* pageClass; // nullptr: nothing is pushed (a later feature's page or an alert)
        const char* event;
    } buttons[] = {
        {"路况详情", "ZRRoadBroadcastMainViewController", "E_C_home_homeTrafficClick"},
        {"违章查询", "VRTWebViewController", "E_C_home_homeViolationQueryClick"},
        {"旅游资讯", nullptr, nullptr},
        {"活动", nullptr, nullptr},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        QStringList console;
        // The two recorders are nested around a single click, so the event and the console text
        // come from the same action. Clicking once for each of them would open the page twice.
        const QStringList events = testsupport::analyticsEventsDuring([&] {
            console = testsupport::consoleDuring([&] { page->itemButton(QString::fromUtf8(b.button))->click(); });
        });
        testsupport::processEvents();
        if (b.event) {
            EXPECT_TRUE(events.contains(QLatin1String(b.event)));
        }
        if (!b.pageClass) {
            EXPECT_EQ(window.top(), page);
            // The button of the unbuilt feature must not fail unnoticed: the console has to name
            // the page class that could not be opened.
            if (QString::fromUtf8(b.button) == QStringLiteral("旅游资讯")) { // its feature is not built yet
                EXPECT_TRUE(console.join(QLatin1Char('\n')).contains(QLatin1String("QNTravelHomeViewController")));
            }
            continue;
        }
        ASSERT_NE(window.top(), page);
        EXPECT_STREQ(window.top()->metaObject()->className(), b.pageClass);
        EXPECT_TRUE(window.top()->hidesBottomBarWhenPushed());
        if (QString::fromUtf8(b.button) == QStringLiteral("违章查询")) {
            EXPECT_EQ(window.top()->property("webPageURLString").toString(),
                      ZRAppConfig::shareInstance().violationQueryPageURL());
        }
        // Returns to the home page before the next row, since each row expects to start with it on
        // top.
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
    // Logged out, "活动" asks first; "取消" leaves the page as it was.
    const auto alerts = testsupport::shownWidgets<platform::AlertView>();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->title(), QStringLiteral("温馨提示"));
    EXPECT_EQ(alerts.first()->message(), QStringLiteral("您还没登录，请先登录"));
}

TEST_F(CityHome, IsTheHomeTabAndItsMoreButtonSelectsDiscovery)
{
    auto* tabs = new ZRMainViewTabBarController;
    // The tab controller gets a window of its own, because the fixture's window is built around a
    // navigation controller and has no tabs.
    platform::Window shown;
    shown.setRootViewController(tabs);
    shown.makeKeyAndVisible();
    testsupport::processEvents();
    auto* home = qobject_cast<platform::NavigationController*>(tabs->homeViewController());
    ASSERT_TRUE(home);
    auto* page = qobject_cast<ZRQuenlowenMainViewController*>(home->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->tabBarItem()->title(), QStringLiteral("首页")) << "the page's title is the navigation bar's";
    page->view();
    page->viewForHeaderInSection(page->mainTableView(), 0);
    page->itemButton(QStringLiteral("更多"))->click();
    EXPECT_EQ(tabs->selectedIndex(), 1);
    // The fixture's window becomes the key window again before the tabs are deleted, so the window
    // losing its root is no longer the active one.
    window.window.makeKeyAndVisible();
    delete tabs;
}

TEST_F(CityHome, PictureOfThePage)
{
    auto* page = open<ZRQuenlowenMainViewController>();
    ASSERT_TRUE(waitForNews(page, 15));
    // The result is not checked on purpose of the picture alone: waiting gives the banners time to
    // appear in it, but their absence does not fail this test.
    testsupport::waitUntil([&] { return page->bannersAdvsList().size() == 2; });
    testsupport::processEvents();
    EXPECT_FALSE(testsupport::saveWidgetPicture(&window.window, QStringLiteral("city-home")).isEmpty());
}

TEST_F(ProductLineHome, StartsWithTheDefaultCityOneNewsPageBannersAndTheGrid)
{
    platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("320x568"), screenSizeKey);
    // Empties the city that SetUp has just chosen, so that the page itself has to fall back to the
    // configured one.
    ZRAppData::shareInstance().currentCityInfo = ZRCityInfo();
    auto* page = open<ZRPellowmarchMainViewController>();
    EXPECT_EQ(ZRAppData::shareInstance().currentCityInfo.cityName, ZRAppConfig::shareInstance().cityName());
    EXPECT_EQ(page->selectCityButton()->title(), ZRAppConfig::shareInstance().cityName());
    ASSERT_TRUE(waitForNews(page, 38));
    // With a page size of 100 all 38 items come in one answer, while the city home needs three
    // pages for the same list.
    EXPECT_EQ(bodyOf(newsRequests().first()).value(QStringLiteral("page_size")).toInt(), 100);

    ASSERT_TRUE(testsupport::waitUntil([&] { return page->collectionView() && page->bannersAdvsList().size() == 2; }));
    // The grid lies right below the 160 point banner. Eight cells of 80 by 80 fill the width of
    // 320 in two rows, 160 high, so the header comes to 160 + 160 = 320.
    EXPECT_EQ(page->collectionView()->geometry(), QRect(0, 160, 320, 160));
    EXPECT_EQ(page->heightForHeaderInSection(page->mainTableView(), 0), 320.0);
    EXPECT_EQ(page->appItems().size(), 8);
    EXPECT_EQ(page->sizeForItemAtIndexPath(page->collectionView(), nullptr, {0, 0}), QSizeF(80, 80));
    for (const standin::HttpRequest& request : servers.platform.requests()) {
        const QJsonObject body = bodyOf(request);
        // Requests that have no city field, or send null in it, are passed over; any other must
        // name the configured city. That catches one sent before the default city was set.
        if (body.contains(QStringLiteral("city_code")) && !body.value(QStringLiteral("city_code")).isNull()) {
            EXPECT_EQ(body.value(QStringLiteral("city_code")).toString(), ZRAppConfig::shareInstance().cityCode())
                << request.path.toStdString();
        }
    }
    EXPECT_FALSE(testsupport::saveWidgetPicture(&window.window, QStringLiteral("product-line-home")).isEmpty());
}

TEST_F(ProductLineHome, NewsRowsOpenTheirAddressesTitledByTheirChannel)
{
    auto* page = open<ZRPellowmarchMainViewController>();
    ASSERT_TRUE(waitForNews(page, 38));
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    const struct {
        const char* type;
        QString address;
    } rows[] = {
        {"news",
         QStringLiteral("http://%1:%2/civra-api-client-web/v7/infoConfCall/toInfoConfDetailWap?id=77")
             .arg(config.serverURL())
             .arg(config.serverPort())},
        {"adv",
         QStringLiteral("http://%1:%2/civra-api-client-web/v7/infoConfCall/toInfoConfDetailWap?id=77")
             .arg(config.serverURL())
             .arg(config.serverPort())},
        {"wap", QStringLiteral("http://127.0.0.1:1/wap.html")},
        {"video", VRTWebViewController::blankPageURLString()}, // no address: the web page's blank page
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        ZRNewsInfo item;
        item.type = QString::fromLatin1(r.type);
        item.id = 77;
        // The address is set for all four types, so the rows also show that "news", "adv" and
        // "video" ignore it and that "wap" alone uses it.
        item.wap_url = QStringLiteral("http://127.0.0.1:1/wap.html");
        item.chnl_name = QStringLiteral("推荐");
        ZRHomeNewsViewController::NewsAnswer answer;
        answer.list = {item};
        page->applyNewsAnswer(answer, false);
        // The index path is section 1, row 0, the first news row. The answer applied above
        // replaced the list, so the item under test is the one standing there.
        page->didSelectRowAtIndexPath(page->mainTableView(), {1, 0});
        testsupport::processEvents();
        ASSERT_NE(window.top(), page);
        EXPECT_EQ(window.top()->property("webPageURLString").toString(), r.address);
        EXPECT_EQ(window.top()->title(), QStringLiteral("推荐"));
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

TEST_F(ProductLineHome, AFailingServerShowsTheReloadPlaceholderWhoseTapRetries)
{
    testsupport::RefusingPort refusing;
    // The page talks to two engines, each with its own port. Both are turned away here and both
    // must be put back further down, as they are shared by the whole process.
    ZRCivraFirstTermNetworkEngine::shareInstance().setPortNumber(refusing.port());
    ZRNewsNetworkEngine::shareInstance().setPortNumber(refusing.port());
    auto* page = open<ZRPellowmarchMainViewController>();
    const QImage reload =
        ZRHomeNewsViewController::bannerPlaceholder(page->bannersScrollView()->size(), QStringLiteral("reload"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->bannersScrollView()->loadingPlaceholderImage() == reload; }));
    EXPECT_TRUE(page->voInfoList().isEmpty());
    EXPECT_FALSE(page->collectionView()) << "no items, no grid";
    // Without the grid the header shrinks to the banner alone, so no empty band is left where the
    // items would be.
    EXPECT_EQ(page->heightForHeaderInSection(page->mainTableView(), 0), double(page->bannersScrollView()->height()));
    EXPECT_TRUE(featuretest::tipTexts(&window.window).isEmpty()) << "failures show nothing else";

    // Pulling down with the server away closes the header and keeps the list.
    testsupport::TakenAnswers answers(QStringLiteral("gethomepageinfo"));
    page->pullDownRefreshControl()->beginRefreshing();
    // A refused connection counts as an answer here too, so this returns once the failure has come
    // in.
    ASSERT_TRUE(answers.waitForNext([&] { page->refreshControlTriggered(); }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !page->pullDownRefreshControl()->isRefreshing(); }));
    EXPECT_TRUE(page->voInfoList().isEmpty());

    ZRCivraFirstTermNetworkEngine::shareInstance().setPortNumber(servers.platform.port());
    ZRNewsNetworkEngine::shareInstance().setPortNumber(servers.platform.port());
    page->placeholderSelectedInBannerScrollView(page->bannersScrollView());
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->bannersAdvsList().size() == 2; }));
    EXPECT_EQ(page->bannersScrollView()->banners().size(), 2);
    // The list holds two banners, so 2 is the first index past its end.
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 2);
    EXPECT_EQ(window.top(), page) << "an index outside the list opens nothing";
}

TEST_F(ProductLineHome, ACityChoiceAnnouncesWeatherThenCityAndReloadsForIt)
{
    auto* page = open<ZRPellowmarchMainViewController>();
    // The width below must be that of a settled page, so the test waits until the first city's
    // items have built the grid.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->collectionView() != nullptr; }));
    const int before = page->selectCityButton()->width();
    QStringList heard;
    QObject observer;
    // Both names share one list, which is how the order of the two announcements can be compared.
    // The name is captured by value, because the loop's reference does not last until the callback
    // runs.
    for (const QString& name : {ZRWeathInfoUpdateNotification, ZRCityChangeNotification})
        platform::NotificationCenter::defaultCenter().addObserver(
            name, &observer, [&heard, name](const platform::Notification&) { heard << name; });
    // Marks where the first city's requests end. Only what comes after it is searched for the new
    // city's.
    const qsizetype sent = servers.platform.requests().size();
    ZRCityInfo city;
    city.cityName = QStringLiteral("澜城新区");
    city.cityCode = QStringLiteral("990500");
    page->selectCity(city);
    // Checked without waiting: both announcements must have been made by the time selectCity
    // returns.
    EXPECT_EQ(heard, QStringList({ZRWeathInfoUpdateNotification, ZRCityChangeNotification}));
    EXPECT_EQ(ZRAppData::shareInstance().currentCityInfo.cityCode, city.cityCode);
    EXPECT_EQ(page->selectCityButton()->title(), city.cityName);
    EXPECT_GT(page->selectCityButton()->width(), before);
    // QRect::right() is x + width - 1, so the 1 gives the real edge and the 4 is the gap to the
    // arrow. A button at x 10 and 50 wide has right() 59 and its edge at 60, which puts the arrow
    // at 64.
    EXPECT_EQ(page->selectCityButton()->geometry().right() + 1 + 4, page->rightArrowImage()->x());

    // News, items and banners are asked again, for the new city.
    QStringList asked;
    const bool reloaded = testsupport::waitUntil([&] {
        // The list is built anew at each poll from the requests received so far; without clearing
        // it the same requests would be added again and again.
        asked.clear();
        for (const standin::HttpRequest& request : servers.platform.requests().mid(sent)) {
            const QJsonObject body = bodyOf(request);
            if (body.value(QStringLiteral("city_code")).toString() == city.cityCode)
                asked << (body.value(QStringLiteral("serviceType")).toString() == QLatin1String("1007")
                              ? QStringLiteral("banners")
                              : request.path.section(QLatin1Char('/'), -1));
        }
        return asked.contains(QStringLiteral("gethomepageinfo")) && asked.contains(QStringLiteral("getsubsservice"))
            && asked.contains(QStringLiteral("banners"));
    });
    EXPECT_TRUE(reloaded) << asked.join(QLatin1Char(' ')).toStdString();
    platform::NotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST_F(ProductLineHome, AutomaticLoginWithTheStoredPasswordFailsSilently)
{
    const struct {
        bool autoLogin;
        const char* password;
        bool loggedIn;
    } users[] = {{false, "123456", false}, {true, "123456", true}, {true, "wrong-pw", false}};
    for (const auto& u : users) {
        SCOPED_TRACE(u.password + std::string(u.autoLogin ? " auto" : " manual"));
        // Each row has to start logged out, or the login of the second row would make the refused
        // one after it look successful.
        featuretest::logOut();
        ZRUserInfo user;
        user.mobile = QStringLiteral("13900000001");
        user.password = QString::fromLatin1(u.password);
        user.isAutoLogin = u.autoLogin;
        ZRAppData::shareInstance().setUserInfo(user);
        int logins = 0;
        QObject observer;
        platform::NotificationCenter::defaultCenter().addObserver(ZRAppDataUserLoginedNotification, &observer,
                                                                  [&](const platform::Notification&) { ++logins; });
        testsupport::TakenAnswers answers(QStringLiteral("encryptlogin"));
        ZRPellowmarchMainViewController* page = nullptr;
        const QStringList console = testsupport::consoleDuring([&] {
            // Opening the page is what starts the automatic login, so the opening is passed as the
            // action whose answer is awaited. Without automatic login there is no answer to wait
            // for, and the page is simply opened.
            if (u.autoLogin)
                ASSERT_TRUE(answers.waitForNext([&] { page = open<ZRPellowmarchMainViewController>(); }));
            else
                page = open<ZRPellowmarchMainViewController>();
        });
        // An ASSERT inside the lambda leaves only the lambda, not the test, so the page is checked
        // here once more.
        ASSERT_TRUE(page);
        EXPECT_EQ(answers.count(), 0 + (u.autoLogin ? 1 : 0));
        EXPECT_EQ(ZRAppData::shareInstance().isLogin, u.loggedIn);
        EXPECT_EQ(logins, u.loggedIn ? 1 : 0);
        if (u.loggedIn) {
            // The login must leave the stored password and the automatic login flag as they were,
            // since the next start logs in with them.
            EXPECT_EQ(ZRAppData::shareInstance().userInfo->password, QStringLiteral("123456"));
            EXPECT_TRUE(ZRAppData::shareInstance().userInfo->isAutoLogin);
        }
        EXPECT_TRUE(featuretest::tipTexts(&window.window).isEmpty()) << "a refusal stays silent";
        // Covers successful and refused logins alike, as the console was recorded during the
        // opening in each row.
        for (const QString& line : console)
            EXPECT_FALSE(line.contains(QLatin1String(u.password)))
                << "the password is never written: " << line.toStdString();
        window.navigation->popToRootViewControllerAnimated(false);
        platform::NotificationCenter::defaultCenter().removeObserver(&observer);
    }
}

TEST(Editions, TheMainStoryboardChoosesTheEditionsKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AppConfig.plist"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The edition's block overrides the keys it contains and leaves the rest to the top level.
    // MainProductLine has its own cityCode and Modules but no cityName, so it yields 990100
    // together with the common "栖川". "Main" and the empty edition have no block and get the top
    // level throughout.
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>cityCode</key><string>990200</string>
  <key>cityName</key><string>栖川</string>
  <key>Modules</key><dict><key>mainViewStoryBoard</key><string>Home</string>
    <key>discoveryStoryBoard</key><string>Discovery</string><key>mineStoryBoard</key><string>Mine</string></dict>
  <key>Editions</key><dict><key>MainProductLine</key><dict>
    <key>cityCode</key><string>990100</string><key>regionName</key><string>澄州</string>
    <key>Modules</key><dict><key>mainViewStoryBoard</key><string>HomeProductLine</string>
      <key>discoveryStoryBoard</key><string>DiscoveryProductLine</string>
      <key>mineStoryBoard</key><string>MineProductLine</string></dict>
  </dict></dict>
</dict></plist>)");
    // Closing flushes the text to disk, so the configuration reads the whole file.
    file.close();
    // Remembered before the path is replaced, because the second half of the test needs the
    // shipped file again.
    const QString shipped = ZRAppConfig::configFilePath();
    ZRAppConfig::setConfigFilePath(path);
    const struct {
        const char* edition;
        const char* cityCode;
        const char* cityName;
        const char* home;
        const char* discovery;
        const char* mine;
    } editions[] = {
        {"MainProductLine", "990100", "栖川", "HomeProductLine", "DiscoveryProductLine", "MineProductLine"},
        {"Main", "990200", "栖川", "Home", "Discovery", "Mine"},
        {"", "990200", "栖川", "Home", "Discovery", "Mine"},
    };
    for (const auto& e : editions) {
        // The edition is set before the shared instance is asked for, and the reference is fetched
        // anew in each round, so the values read belong to this edition.
        ZRAppConfig::setEdition(QString::fromLatin1(e.edition));
        const ZRAppConfig& config = ZRAppConfig::shareInstance();
        EXPECT_EQ(config.cityCode(), QLatin1String(e.cityCode)) << e.edition;
        EXPECT_EQ(config.cityName(), QString::fromUtf8(e.cityName)) << e.edition;
        EXPECT_EQ(config.modules().mainStoryBoard(), QLatin1String(e.home)) << e.edition;
        EXPECT_EQ(config.modules().discoveryStoryBoard(), QLatin1String(e.discovery)) << e.edition;
        EXPECT_EQ(config.modules().mineStoryBoard(), QLatin1String(e.mine)) << e.edition;
    }

    // The shipped configuration and storyboards: each edition's home tab is its home page.
    ZRAppConfig::setConfigFilePath(shipped);
    for (const auto& [edition, homeClass] : {std::pair{"MainProductLine", "ZRPellowmarchMainViewController"},
                                             std::pair{"Main", "ZRQuenlowenMainViewController"}}) {
        ZRAppConfig::setEdition(QString::fromLatin1(edition));
        const ZRAppConfigModules& modules = ZRAppConfig::shareInstance().modules();
        auto board = platform::Storyboard::storyboardWithName(modules.mainStoryBoard());
        ASSERT_TRUE(board) << edition;
        // The controller is not pushed anywhere, so the pointer owns it and deletes it at the end
        // of the round.
        std::unique_ptr<platform::ViewController> home(
            board->instantiateViewControllerWithIdentifier(modules.mainStoryBoardInitialViewControllerID()));
        ASSERT_TRUE(home) << edition;
        EXPECT_STREQ(home->metaObject()->className(), homeClass);
        if (QLatin1String(edition) == QLatin1String("MainProductLine")) {
            EXPECT_EQ(modules.discoveryStoryBoard(), QStringLiteral("DiscoveryProductLine"));
            EXPECT_EQ(modules.mineStoryBoard(), QStringLiteral("MineProductLine"));
            EXPECT_EQ(ZRAppConfig::shareInstance().regionName(), QStringLiteral("澄州"));
        }
    }
    // The edition is process-wide, so the empty one is put back for the tests that follow.
    ZRAppConfig::setEdition(QString());
}

TEST_F(ProductLineHome, AnswersForACityThatWasLeftChangeNothing)
{
    // The first city's answer of one kind is held while another city is chosen, whose own answer
    // of that kind fails; released, the old city's answer must not fill the page.
    const struct {
        const char* name;
        QString path;
        std::function<bool(ZRPellowmarchMainViewController*)> filled;
    } cases[] = {
        {"banners", QStringLiteral("/exter.shtml"),
         [](ZRPellowmarchMainViewController* page) { return !page->bannersAdvsList().isEmpty(); }},
        {"news", QStringLiteral("/") + ZRNewsNetworkEngine::RecommendedNewsPath,
         [](ZRPellowmarchMainViewController* page) { return !page->voInfoList().isEmpty(); }},
        {"app items", QStringLiteral("/") + ZRNewsNetworkEngine::HomePageAppItemsPath,
         [](ZRPellowmarchMainViewController* page) { return !page->appItems().isEmpty(); }},
        {"weather header", QStringLiteral("/") + ZRMainViewNetworkEngine::WeatherPath,
         [](ZRPellowmarchMainViewController* page) {
             const auto* weather = page->view()->findChild<ZRPRRefreshControlMainViewStateView*>();
             // A missing header view counts as filled and fails the check. Otherwise the weather
             // case would pass without having looked at any label.
             return !weather || !weather->tempLabel()->text().isEmpty();
         }},
    };
    // Lives across all the cases and keeps counting, which is why each case notes its own starting
    // count in before.
    testsupport::TakenAnswers taken;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int before = taken.count(c.path);
        standin::AnswerGate gate;
        servers.platform.holdAnswers(c.path, &gate);
        auto* page = open<ZRPellowmarchMainViewController>();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !servers.requestsTo(c.path).isEmpty(); }));
        // Ends the holding for new requests while those already caught stay behind the gate. The
        // new city's request can thus be answered ahead of the old city's.
        servers.platform.holdAnswers(c.path, nullptr);
        const qsizetype held = servers.requestsTo(c.path).size();
        // The four kinds do not have to use the same method, so the failing answer is installed
        // for both. It leaves the page nothing of the new city to show, and anything that does
        // appear must come from the old one.
        for (const QByteArray method : {QByteArray("GET"), QByteArray("POST")})
            servers.platform.route(method, c.path, [](const standin::HttpRequest&) {
                return standin::HttpResponse::json(R"({"result_code":"1","result_desc":"暂无数据"})", 500);
            });

        ZRCityInfo city;
        city.cityName = QStringLiteral("澄湾");
        city.cityCode = QStringLiteral("990300");
        page->selectCity(city);
        // The new city's answers are in while the old city's are still held; then those come.
        const auto answered = [&](qsizetype stillHeld) {
            // Compares the answers of this case with the requests that should have had one. With
            // one request held and one sent for the new city, 1 answer equals 2 - 1; after the
            // gate opens, 2 equals 2 - 0.
            return taken.count(c.path) - before == servers.requestsTo(c.path).size() - stillHeld;
        };
        // The first condition is needed: before the new city has asked at all, 0 answers already
        // equal 1 request less 1 held, and the wait would end too early.
        ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(c.path).size() > held && answered(held); }));
        gate.open();
        ASSERT_TRUE(testsupport::waitUntil([&] { return answered(0); }));
        testsupport::processEvents();
        EXPECT_FALSE(c.filled(page));
        if (page->pullDownRefreshControl())
            EXPECT_FALSE(page->pullDownRefreshControl()->isRefreshing());

        window.navigation->popToRootViewControllerAnimated(false);
        // The page goes before the routes do, so it cannot send anything while the server is being
        // reset. Clearing the routes removes the failing ones, the usual answers are installed
        // again, and the emptied request list lets the next case count from zero.
        delete page;
        servers.platform.clearRoutes();
        standin::StandInApis::installPlatform(servers.platform);
        servers.platform.clearRequests();
    }
}
