// The scenery home against the camera stand-in: banners, the recommended sceneries and paging.
#include "base/GWImageService.h"
#include "base/GWLoadingViewManager.h"
#include "base/PRRefreshControl.h"
#include "base/PubFunction.h"
#include "base/VRTBannerScrollView.h"
#include "features/cameras/VRTSceneryTableViewCell.h"
#include "features/cameras/VRTSceneryViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/TableView.h"
#include "tests/features/cameras/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>

// Stands in for the scenery video page: keeps the camera it was opened with.
class SceneryHomeTestVideoPage : public platform::ViewController {
    Q_OBJECT
public:
    // Keeps a copy of the whole record, not just its id, so that the banner test can compare it
    // with an expected camera field by field.
    Q_INVOKABLE explicit SceneryHomeTestVideoPage(const VRTPanvizor& camera)
        : camera(camera)
    {
    }
    VRTPanvizor camera;
};

namespace {

// Banner i points to camera 1000 + i. The banner's name and the camera's name differ on purpose:
// the strip must show the first, the opened page must get the second. A count of 0 gives an empty
// array, which is still a successful answer.
QJsonArray banners(int count)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(QJsonObject{{"bannerId", i},
                                {"bannerName", QStringLiteral("景%1").arg(i)},
                                {"bannerType", "2"},
                                {"vizoId", 1000 + i},
                                {"puName", QStringLiteral("镜头%1").arg(i)},
                                {"actionId", 11},
                                {"wapLink", "http://127.0.0.1:1/elsewhere.html"},
                                {"thumUrl", QStringLiteral("http://127.0.0.1:1/banner-%1.jpg").arg(i)}});
    return list;
}

// Ids start at 101, so scenery i has id 100 + i and the tenth one is "110". The paging test reads
// its cursors from this, and answerOverlappingPages() turns an id back into an index by the same
// rule.
QJsonArray sceneries(int count)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(QJsonObject{{"actionId", QString::number(100 + i)},
                                {"actionName", QStringLiteral("景区%1").arg(i)},
                                {"hits", 10 * i},
                                {"thumUrl", QStringLiteral("http://127.0.0.1:1/action-%1.jpg").arg(i)}});
    return list;
}

// Builds the picture the strip is expected to show from the strip's current size. It must be
// called after the page is laid out, because images of different sizes never compare equal.
QImage placeholder(const VRTBannerScrollView* strip, const char* name)
{
    return PubFunction::createImageWithSize(
        strip->size(), QColor(0xF4, 0xF4, 0xF4),
        GWImageService::imageNamedInBundle(QString::fromLatin1(name), QStringLiteral("VRTMainViewImage")));
}

// The page sends two independent requests when it opens, one for banners and one for sceneries,
// and each pull sends at most one more. The helpers below wait by those numbers, so a change in
// how many requests the page sends has to be matched here.
class SceneryHomeTest : public ::testing::Test {
protected:
    VRTSceneryViewController* open()
    {
        const int before = answers.count();
        auto* page = new VRTSceneryViewController;
        window.push(page);
        // Waits for both first requests, in whichever order they come back; with only one awaited,
        // a test could read the page half filled.
        EXPECT_TRUE(answers.waitFor(before + 2));
        testsupport::processEvents();
        return page;
    }
    // Pass false for answered when the pull is expected to send nothing; waiting for an answer
    // would then fail. The events are run in both cases, so a request sent by mistake still has a
    // chance to show up in cursors().
    void pull(VRTSceneryViewController* page, bool answered = true)
    {
        const int before = answers.count();
        page->loadingMore();
        if (answered) {
            EXPECT_TRUE(answers.waitFor(before + 1));
        }
        testsupport::processEvents();
    }
    // Lists the cursor of each scenery request in the order sent. A request for the first page
    // appears as an empty string, and refused requests are listed too.
    QStringList cursors() const
    {
        QStringList sent;
        for (const standin::HttpRequest& request : cameras.calls("action/listRecommend"))
            sent << request.query.queryItemValue("actionId", QUrl::FullyDecoded);
        return sent;
    }
    // Pages of the sceneries after the cursor that also repeat the cursor's scenery.
    void answerOverlappingPages(const QJsonArray& all)
    {
        cameras.api->method("action/listRecommend", [all](const standin::CameraApiStandIn::Call& call) {
            // The regular page after the cursor comes first; the repeated scenery is put in front
            // of it below. For cursor 110 the answer is 110 followed by 111 to 120, eleven entries
            // of which ten are new.
            QJsonArray page = standin::CameraApiStandIn::pageAfter(all, "actionId", call.field("actionId"),
                                                                   call.field("pageNum").toInt());
            // The first page has no cursor to repeat. An empty page is left empty, since that is
            // how the page learns that it has reached the end; with a repeated scenery in it the
            // end would never come.
            if (!page.isEmpty() && !call.field("actionId").isEmpty())
                page.prepend(standin::CameraApiStandIn::pageAfter(all, "actionId", {}, 0)
                                 .at(call.field("actionId").toInt() - 101));
            return standin::HttpResponse::json(
                QJsonDocument(QJsonObject{{"returnCode", 1}, {"actions", page}}).toJson(QJsonDocument::Compact));
        });
    }

    cameratest::CameraStandIn cameras;
    cameratest::AnswerCounter answers;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(SceneryHomeTest, BannerAnswersOfNoneOneAndThree)
{
    // Each round pushes a fresh page onto the same window and pops it at the end, so the counts
    // cannot leak from one round into the next.
    for (const int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        // Set before open(), because the page asks for its banners as soon as it is pushed.
        cameras.answerCameras("bannerhomepage/getAllBanner", banners(count), "bannerhomepages");
        VRTSceneryViewController* page = open();
        VRTBannerScrollView* strip = page->bannersScrollView();
        EXPECT_EQ(page->title(), QStringLiteral("风景"));
        EXPECT_EQ(strip->geometry(), QRect(0, 64, 375, 187));
        // The list takes what the strip leaves: it starts at 64 + 187 = 251 and is 667 - 251 = 416
        // high.
        EXPECT_EQ(page->hotSceneryTableView()->geometry(), QRect(0, 64 + 187, 375, 667 - 64 - 187));
        EXPECT_EQ(page->sceneryBannerList().size(), count);
        EXPECT_EQ(strip->banners().size(), count);
        EXPECT_EQ(page->bannerLoadingViewManager()->showCount(), 0);
        EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
        // An empty answer keeps the "loading" picture. The "reload" one belongs to failures, as
        // the next test shows.
        if (count == 0) {
            EXPECT_EQ(strip->loadingPlaceholderImage(), placeholder(strip, "loading"));
            EXPECT_TRUE(strip->placeholderImageView()->isVisible());
        } else {
            EXPECT_EQ(strip->banners().constFirst()->commonInfoTitle(), QStringLiteral("景1"));
            EXPECT_EQ(strip->banners().constFirst()->commonInfoImageURLString(), "http://127.0.0.1:1/banner-1.jpg");
        }
        // Neither an answer without banners nor one with them may raise a tip.
        EXPECT_EQ(featuretest::tipTexts(&window.window), QStringList());
        if (count == 3)
            testsupport::saveWidgetPicture(&window.window, QStringLiteral("scenery-home"));
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

// Both requests are refused at first. The banners are then asked for again through the placeholder
// and the sceneries through a pull, so the two recover independently of each other.
TEST_F(SceneryHomeTest, AFailedFirstLoadShowsReloadAndThePlaceholderAsksAgain)
{
    cameras.refuse("bannerhomepage/getAllBanner");
    cameras.refuse("action/listRecommend");
    VRTSceneryViewController* page = open();
    VRTBannerScrollView* strip = page->bannersScrollView();
    EXPECT_TRUE(featuretest::tipTexts(&window.window).contains(QStringLiteral("广告栏信息加载失败")));
    EXPECT_TRUE(featuretest::tipTexts(&window.window).contains(QStringLiteral("热门景点加载失败")));
    EXPECT_EQ(strip->loadingPlaceholderImage(), placeholder(strip, "reload"));
    EXPECT_EQ(page->bannerLoadingViewManager()->showCount(), 0);
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);

    // A failed retry shows no new tip and keeps the picture.
    const int tips = int(featuretest::tipTexts(&window.window).size());
    // Taken after the first load has settled; the variable is set anew before the second tap,
    // since each wait counts from its own starting point.
    int before = answers.count();
    strip->placeholderImageViewTapped();
    // The overlay is checked before any events are run, so it has to go up within the tap itself
    // and not when the answer comes.
    EXPECT_EQ(page->bannerLoadingViewManager()->showCount(), 1);
    ASSERT_TRUE(answers.waitFor(before + 1));
    testsupport::processEvents();
    EXPECT_EQ(featuretest::tipTexts(&window.window).size(), tips);
    EXPECT_EQ(strip->loadingPlaceholderImage(), placeholder(strip, "reload"));
    EXPECT_EQ(page->bannerLoadingViewManager()->showCount(), 0);

    cameras.answerCameras("bannerhomepage/getAllBanner", banners(2), "bannerhomepages");
    before = answers.count();
    strip->placeholderImageViewTapped();
    ASSERT_TRUE(answers.waitFor(before + 1));
    testsupport::processEvents();
    // Three requests: the first load, the failed retry and the good one. A tap therefore sends
    // exactly one.
    EXPECT_EQ(cameras.calls("bannerhomepage/getAllBanner").size(), 3);
    EXPECT_EQ(strip->banners().size(), 2);

    // The empty list's pull asks for the first page again, with no cursor.
    cameras.answerCameras("action/listRecommend", sceneries(3), "actions");
    pull(page);
    // The refused first load and this pull both count, each with an empty cursor.
    EXPECT_EQ(cursors(), QStringList({"", ""}));
    EXPECT_EQ(page->actionList().size(), 3);
}

// Of 23 sceneries the page gets 10, then 10 new, then 3 new, then none. Each page after the first
// also repeats the cursor's scenery, so the page must both leave out what it already has and take
// its next cursor from the last scenery of the list.
TEST_F(SceneryHomeTest, PagesToTheEndWithoutDuplicates)
{
    answerOverlappingPages(sceneries(23));
    VRTSceneryViewController* page = open();
    const QUrlQuery first = cameras.calls("action/listRecommend").value(0).query;
    EXPECT_EQ(first.queryItemValue("typeCode"), "1001");
    EXPECT_EQ(first.queryItemValue("pageNum"), "10");
    // The key must be present even though there is no cursor yet; cursors() alone could not tell
    // an empty value from a missing key.
    EXPECT_TRUE(first.hasQueryItem("actionId"));
    ASSERT_EQ(page->hotSceneryTableView()->numberOfRowsInSection(0), 10);

    // Row 1 is the second scenery, with 10 * 2 = 20 hits.
    auto* row = qobject_cast<VRTSceneryTableViewCell*>(page->hotSceneryTableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleLabel()->text(), QStringLiteral("景区2"));
    EXPECT_EQ(row->popularityLabel()->text(), QStringLiteral("人气：20"));
    EXPECT_EQ(page->hotSceneryTableView()->rectForRowAtIndexPath({0, 1}).height(), 62);

    pull(page);
    pull(page);
    // The third page brought only three new sceneries, yet a short page is not taken as the end.
    // Only an empty one is.
    EXPECT_FALSE(page->reachedEnd());
    pull(page); // the empty page
    // Each cursor is the id of the last scenery held at that moment: 110 after ten, 120 after
    // twenty, 123 after all of them.
    EXPECT_EQ(cursors(), QStringList({"", "110", "120", "123"}));
    EXPECT_TRUE(page->reachedEnd());
    QStringList ids;
    for (const VRTAction& scenery : page->actionList())
        ids << scenery.actionId;
    // Compared before the next line, because removeDuplicates changes the list and returns how
    // many entries it took out.
    EXPECT_EQ(ids.size(), 23);
    EXPECT_EQ(ids.removeDuplicates(), 0);
    EXPECT_EQ(page->hotSceneryTableView()->numberOfRowsInSection(0), 23);

    // The end asks no more.
    pull(page, false);
    // Still the four requests from before: once the end is reached, a pull returns without asking.
    EXPECT_EQ(cursors().size(), 4);
    // A pull that sends nothing gets no answer to end it, so the page must leave the control at
    // rest by itself.
    EXPECT_FALSE(page->refreshControl()->isRefreshing());
}

TEST_F(SceneryHomeTest, ABannerOpensItsCameraWithIdAndNameOnly)
{
    const QString name = QStringLiteral("VRTSceneryVideoPlayViewController");
    // Kept so that the test's page is registered, checked and unregistered only when the name was
    // free at the start.
    const bool hadPage = platform::ClassRegistry::shared().contains(name);
    if (!hadPage)
        platform::ClassRegistry::shared().registerClass(
            name, [] { return nullptr; }, &SceneryHomeTestVideoPage::staticMetaObject);
    cameras.answerCameras("bannerhomepage/getAllBanner", banners(3), "bannerhomepages");
    VRTSceneryViewController* page = open();
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 3); // none such
    EXPECT_EQ(window.top(), page);
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 1);
    testsupport::processEvents();
    if (!hadPage) {
        auto* opened = qobject_cast<SceneryHomeTestVideoPage*>(window.top());
        ASSERT_NE(opened, nullptr);
        // Only id and name are set. The banner also carries a picture, a link and a scenery id,
        // and the comparison fails if the page hands on something the expected camera leaves at
        // its default.
        VRTPanvizor expected;
        expected.vizoId = 1002;
        expected.puName = QStringLiteral("镜头2");
        EXPECT_EQ(opened->camera, expected);
        platform::ClassRegistry::shared().unregisterClass(name);
    } else {
        // With another page under the name, all that can be told here is that something was
        // opened.
        EXPECT_NE(window.top(), page);
    }
}

#include "SceneryHomeTest.moc"
