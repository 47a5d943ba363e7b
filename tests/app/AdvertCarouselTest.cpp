// The module shell's advert carousel: the sample list after one second, the station's list,
// and the pages its adverts open.
#include "app/QNCustomViewController.h"
#include "app/QNMainAd_listView.h"
#include "base/GWImageService.h"
#include "base/QNNavigationController.h"
#include "base/ZRAppConfig.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Application.h"
#include "platform/CredentialStore.h"
#include "platform/ImageView.h"
#include "platform/ManualClock.h"
#include "platform/TabBarController.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "services/station/QNCommunityParameters.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNInvestigation.h"
#include "services/station/QNTravel.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/StandInImages.h"
#include "tools/standin/StationApiStandIn.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

using standin::HttpResponse;

namespace {

// A manual clock, a window whose selected tab is a navigation stack, and a loopback station.
class AdvertTest : public ::testing::Test {
protected:
    // Sets up process-wide state in an order that matters: the clock before any view, and the
    // server listening before its host and port are passed on.
    void SetUp() override
    {
        platform::Clock::setCurrent(&clock);
        nav = new QNNavigationController(new platform::ViewController);
        auto* tabs = new platform::TabBarController;
        tabs->setViewControllers({nav});
        window.setRootViewController(tabs);
        platform::Application::shared().setKeyWindow(&window);

        // The station and the credential store get the same sample keys, so that the requests are
        // signed with what the station checks.
        const standin::StationApiStandIn::Keys keys = standin::StationApiStandIn::sampleKeys();
        station = standin::StationApiStandIn::install(server, keys);
        ASSERT_TRUE(server.listen());
        platform::CredentialStore& store = platform::CredentialStore::shared();
        store.setSecret(ZRAppConfig::StationHostSecret, server.host());
        store.setSecret(ZRAppConfig::StationSignSecretSecret, keys.secret);
        store.setSecret(ZRAppConfig::StationCaptchaSecret, keys.captcha);
        // No test here logs in, so requests carry the placeholder id "－1", and this is the
        // password stored for that id.
        store.setSecret(ZRAppConfig::StationPlaceholderPasswordSecret, keys.passwords.value(QStringLiteral("－1")));
        QNHttpTool::setStationPort(server.port());
    }
    // Googletest runs this even when the listen check in SetUp has failed.
    void TearDown() override
    {
        QNHttpTool::setStationPort(0);
        // The application and the clock setting point at members of this fixture, so both are
        // cleared before those members are destroyed.
        platform::Application::shared().setKeyWindow(nullptr);
        platform::Clock::setCurrent(nullptr);
    }
    // The adverts after the sample list has come.
    std::unique_ptr<QNMainAd_listView> sampleView()
    {
        auto view = std::make_unique<QNMainAd_listView>(QRect(0, 0, 375, 211));
        // The sample list is due after exactly 1000 ms of the manual clock; the events that follow
        // let the new carousel settle before a test looks at it.
        clock.advance(1000);
        testsupport::processEvents();
        return view;
    }
    void answerAdList(const QByteArray& json)
    {
        // The handler runs after this function has returned, so it holds its own copy of the text.
        // A later call for the same path takes over from the earlier one, which the tests use to
        // change the answer between reloads.
        station->action(QNMainAd_listView::AdListModulePath,
                        [json](const standin::StationApiStandIn::Call&) { return HttpResponse::json(json); });
    }
    // Returns true once the load has ended, whether the list was accepted, refused or the
    // connection dropped; the caller must check the adverts to tell which. False means that the
    // wait ran out.
    bool reload(QNMainAd_listView& view)
    {
        // Counted before the reload starts. A spinner at rest alone proves nothing, as it may also
        // be at rest before the request goes out.
        const qsizetype before = server.requests().size();
        view.reloadDataSource();
        return testsupport::waitUntil(
            [&] { return server.requests().size() > before && !view.indicator()->isAnimating(); });
    }

    // Declared first and so destroyed last, after the window and the views in it.
    platform::ManualClock clock{0};
    platform::Window window;
    QNNavigationController* nav = nullptr;
    standin::HttpServer server;
    standin::StationApiStandIn* station = nullptr;
};

} // namespace

TEST_F(AdvertTest, ASampleListFollowsTheSpinnerAfterOneSecond)
{
    // The screen size must be set before the view is built, which takes its frame from it, and is
    // removed straight afterwards so that no later view or test sees it.
    platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("320x568"),
                                                             QStringLiteral("platform/screenSize"));
    QNMainAd_listView narrow;
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("platform/screenSize"));
    // The height is 9/16 of the width: 320 * 9 / 16 = 180.
    EXPECT_EQ(narrow.geometry(), QRect(0, 0, 320, 180));
    EXPECT_TRUE(narrow.indicator()->isAnimating());
    EXPECT_EQ(narrow.carousel(), nullptr);
    // Stopping at 999 ms and then adding 1 pins the delay to exactly one second.
    clock.advance(999);
    EXPECT_TRUE(narrow.adverts().isEmpty());
    clock.advance(1);
    EXPECT_FALSE(narrow.indicator()->isAnimating());
    ASSERT_EQ(narrow.adverts().size(), 9);
    ASSERT_TRUE(narrow.carousel());
    EXPECT_EQ(narrow.carousel()->totalPageCount(), 9);
    const QList<QNMainAd_listModel> adverts = narrow.adverts();
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(adverts[i].ad_title.toString(), QNMainAd_listView::sampleTitles()[i]);
        EXPECT_EQ(adverts[i].jump_type.toString(), QString::number(i));
        // The targets repeat after six, so adverts 6, 7 and 8 carry those of 0, 1 and 2.
        EXPECT_EQ(adverts[i].jump_string, adverts[i % 6].jump_string);
    }
    EXPECT_EQ(narrow.adverts()[0].ad_title.toString(), QStringLiteral("优惠券详情页"));

    // The cover label shows the advert on screen, not its neighbours; the picture keeps the
    // placeholder while no server answers.
    testsupport::processEvents();
    EXPECT_EQ(narrow.carousel()->titleLabel()->text(), QStringLiteral("优惠券详情页"));
    EXPECT_TRUE(narrow.carousel()->cover()->isVisibleTo(narrow.carousel()));
    // value(1) gives null when there is no second page, and the cast gives null for another widget
    // type, so the next check covers both.
    auto* page = qobject_cast<platform::ImageView*>(narrow.carousel()->contentViews().value(1));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->image(), GWImageService::imageNamed(QStringLiteral("default")));
    EXPECT_EQ(page->geometry().size(), QSize(320, 180));
}

// The sample list numbers its jump types 0 to 8 in order, so a tapped index here is also the jump
// type.
TEST_F(AdvertTest, TapsOpenThePageOfTheirJumpType)
{
    const std::unique_ptr<QNMainAd_listView> view = sampleView();
    const QList<QNMainAd_listModel> adverts = view->adverts();
    // Starts from the root each time, so a stack of two means that the tap pushed exactly one
    // page; null means that it pushed none. The next call takes the page off the stack, so each
    // page is checked before another is opened.
    const auto opened = [&](int index) -> platform::ViewController* {
        nav->popToRootViewControllerAnimated(false);
        view->tapAction(index);
        return nav->viewControllers().size() == 2 ? nav->topViewController() : nullptr;
    };
    const auto idOf = [&](int index) { return adverts[index].jump_string.toString(); };

    platform::ViewController* coupon = opened(0);
    ASSERT_TRUE(coupon);
    EXPECT_EQ(coupon->property("standsInFor").toString(), QStringLiteral("QNCouponDetailController"));
    EXPECT_EQ(coupon->property("coupon_id").toString(), idOf(0));

    platform::ViewController* vote = opened(1);
    ASSERT_TRUE(vote);
    EXPECT_EQ(vote->property("standsInFor").toString(), QStringLiteral("QNVotePageViewController"));
    // The record travels inside a QVariant; had the property held another type, value() would give
    // a default record and the id check would fail.
    const auto investigation = vote->property("upInvestigation").value<QNInvestigation>();
    EXPECT_EQ(investigation.investigation_id, idOf(1));
    EXPECT_EQ(investigation.title, QStringLiteral("民意调查详情页"));
    EXPECT_EQ(vote->property("investigation_id").toString(), idOf(1));

    platform::ViewController* community = opened(2);
    ASSERT_TRUE(community);
    EXPECT_EQ(community->property("showShareTitle").toString(), QStringLiteral("爆料社区列表页"));
    EXPECT_EQ(community->property("parameter").value<QNCommunityParameters>().community_id, idOf(2));
    // An invalid QVariant also reads as empty text, so this holds for a property that is unset or
    // absent.
    EXPECT_TRUE(community->property("communityIden").toString().isEmpty());
    EXPECT_STREQ(community->metaObject()->className(), "QNCommunityDetailPageViewController");

    platform::ViewController* travel = opened(3);
    ASSERT_TRUE(travel);
    EXPECT_EQ(travel->title(), QStringLiteral("旅游详情"));
    const QVariantMap sceneFrame = travel->property("sceneFrame").toMap();
    EXPECT_EQ(sceneFrame.value(QStringLiteral("type")).toInt(), 1);
    EXPECT_EQ(sceneFrame.value(QStringLiteral("travel")).value<QNTravel>().travel_id, idOf(3));

    platform::ViewController* video = opened(4);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->property("video_id").toString(), idOf(4));

    for (int index : {5, 6, 7, 8})
        EXPECT_EQ(opened(index), nullptr) << "jump type " << index << " opens nothing";

    // The sample adverts hold the jump type as text; this one holds the number 2 and must open the
    // same kind of page.
    QNMainAd_listModel numeric(QVariantMap{{"jump_type", 2}, {"jump_string", "c1"}});
    // No navigation stack takes this page, so the test owns it and deletes it.
    std::unique_ptr<platform::ViewController> page(QNMainAd_listView::pageForAdvert(numeric));
    ASSERT_TRUE(page);
    EXPECT_STREQ(page->metaObject()->className(), "QNCommunityDetailPageViewController");
    EXPECT_EQ(page->property("parameter").value<QNCommunityParameters>().community_id, QStringLiteral("c1"));
    // A missing type, a text that is no number and a list must open nothing. Plain
    // QVariant::toInt() gives 0 for "x", and 0 is the coupon type, so a careless conversion would
    // open a coupon page.
    for (const QVariant& type : {QVariant(), QVariant(QStringLiteral("x")), QVariant(QVariantList{1})})
        EXPECT_EQ(QNMainAd_listView::pageForAdvert(QNMainAd_listModel(QVariantMap{{"jump_type", type}})), nullptr);
}

TEST_F(AdvertTest, TheStationListReplacesTheAdvertsOnlyWhenItIsAccepted)
{
    const std::unique_ptr<QNMainAd_listView> view = sampleView();
    // A QPointer turns null when its object is destroyed, which lets the test see the old carousel
    // go.
    QPointer<CycleScrollView> sampleCarousel(view->carousel());

    // The sample answer of the stand-in: five adverts.
    ASSERT_TRUE(reload(*view));
    EXPECT_EQ(server.lastRequest().method, QByteArray("POST"));
    EXPECT_EQ(server.lastRequest().path, QStringLiteral("/api/main/ad_list.json"));
    ASSERT_EQ(view->adverts().size(), 5);
    EXPECT_EQ(view->adverts()[0].ad_title.toString(), QStringLiteral("青屿岛轮渡八折优惠券"));
    EXPECT_NE(view->carousel(), sampleCarousel.data());
    // A deferred deletion takes effect only when events run, so the null check comes after this.
    testsupport::processEvents();
    EXPECT_TRUE(sampleCarousel.isNull()) << "the old carousel goes with its timer";

    // The refused answer carries an empty list on purpose: had it been accepted, the count would
    // drop from 5 to 0.
    answerAdList(R"({"ret":1,"desp":"no","data":{"ad_list":[]}})");
    ASSERT_TRUE(reload(*view));
    EXPECT_EQ(view->adverts().size(), 5);

    answerAdList(R"({"ret":0,"data":{"ad_list":[{"ad_id":7,"ad_title":"t","jump_type":2,"jump_string":"c7"}]}})");
    ASSERT_TRUE(reload(*view));
    ASSERT_EQ(view->adverts().size(), 1);
    EXPECT_EQ(view->adverts()[0].ad_id, QVariant(7.0)) << "kept as the answer held it";
    EXPECT_EQ(view->adverts()[0].jumpType(), 2);

    // A "ret" given as the text "0" is accepted like the number 0. An accepted empty list does
    // clear the adverts, unlike the refused one above, and leaves a carousel with no pages rather
    // than none at all.
    answerAdList(R"({"ret":"0","data":{"ad_list":[]}})");
    ASSERT_TRUE(reload(*view));
    EXPECT_TRUE(view->adverts().isEmpty());
    EXPECT_EQ(view->carousel()->totalPageCount(), 0);
    EXPECT_TRUE(view->carousel()->contentViews().isEmpty());

    station->action(QNMainAd_listView::AdListModulePath, [](const standin::StationApiStandIn::Call&) {
        HttpResponse dropped;
        dropped.dropConnection = true;
        return dropped;
    });
    // The same pointer afterwards shows that a failed load does not even rebuild the carousel.
    QPointer<CycleScrollView> kept(view->carousel());
    ASSERT_TRUE(reload(*view));
    EXPECT_EQ(view->carousel(), kept.data());
}

TEST_F(AdvertTest, ShowcasePictureWithStationAdverts)
{
    // Pictures come from a server of their own, so their downloads do not add to the request count
    // that reload() watches.
    standin::HttpServer pictures;
    standin::StandInImages::install(pictures);
    ASSERT_TRUE(pictures.listen());
    QJsonArray list;
    const QStringList titles = {QStringLiteral("青屿岛轮渡八折优惠券"), QStringLiteral("城市交通满意度调查")};
    for (int i = 0; i < titles.size(); ++i) {
        list.append(QJsonObject{
            {"ad_id", QString::number(i)},
            {"ad_pic_url", pictures.baseUrl().toString() + QStringLiteral("/standin/images/showcase-%1.jpg").arg(i)},
            {"ad_title", titles[i]},
            {"jump_type", QString::number(i)},
            {"jump_string", QStringLiteral("id%1").arg(i)}});
    }
    // Set before the page exists, so that a list request from it gets these two adverts. The clock
    // is not advanced in this test, so the sample list does not come.
    answerAdList(QJsonDocument(QJsonObject{{"ret", 0}, {"data", QJsonObject{{"ad_list", list}}}}).toJson());

    auto* showcase = new QNCustomViewController;
    showcase->setTitle(QStringLiteral("组件"));
    nav->pushViewController(showcase, false);
    window.show();
    ASSERT_TRUE(reload(*showcase->adListView()));
    // The picture arrives some time after the list. The page is looked up afresh on each try, as
    // the carousel may have changed its views, and a missing page just means waiting on.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        testsupport::processEvents();
        auto* page = qobject_cast<platform::ImageView*>(showcase->adListView()->carousel()->contentViews().value(1));
        return page && page->image() != GWImageService::imageNamed(QStringLiteral("default"));
    }));
    EXPECT_EQ(showcase->adListView()->carousel()->titleLabel()->text(), titles[0]);
    // Taken while the window is still shown and after the first picture has replaced the
    // placeholder.
    testsupport::saveWidgetPicture(&window, QStringLiteral("module-shell-showcase"));
    window.hide();
}
