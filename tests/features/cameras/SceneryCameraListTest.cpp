// The cameras of one scenery against the camera stand-in.
#include "base/VRTBannerScrollView.h"
#include "features/cameras/VRTBannerCollectionViewCell.h"
#include "features/cameras/VRTSceneryActionVizosViewController.h"
#include "features/cameras/VRTSceneryTableViewCell.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/TableView.h"
#include "tests/features/cameras/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>

// Stands in for the scenery video page: keeps the camera it was opened with.
class SceneryCameraListTestVideoPage : public platform::ViewController {
    Q_OBJECT
public:
    // Q_INVOKABLE puts this constructor into the meta-object that SetUp hands to the registry. The
    // factory registered beside it returns null, so building a page from a camera has to go
    // through this constructor; without the macro the class would be registered but could not be
    // made with its argument.
    Q_INVOKABLE explicit SceneryCameraListTestVideoPage(const VRTPanvizor& camera)
        : camera(camera)
    {
    }
    VRTPanvizor camera;
};

namespace {

class SceneryCameraListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Remembers whether the name was free. If a page is already registered under it, that one
        // is left in place, and the checks that need the test's own page are skipped.
        ownVideoPage = !platform::ClassRegistry::shared().contains(VideoPage);
        if (ownVideoPage)
            platform::ClassRegistry::shared().registerClass(
                VideoPage, [] { return nullptr; }, &SceneryCameraListTestVideoPage::staticMetaObject);
    }
    void TearDown() override
    {
        // Removes only what SetUp added, so that a registration made elsewhere survives for the
        // tests that follow.
        if (ownVideoPage)
            platform::ClassRegistry::shared().unregisterClass(VideoPage);
    }
    // Returns with the page on top and its first answer handled, whether that answer was a success
    // or a refusal. The wait is checked with EXPECT because gtest's ASSERT macros return without a
    // value and so cannot stand in a function that returns a pointer.
    VRTSceneryActionVizosViewController* open(const QString& actionId)
    {
        VRTAction scenery;
        scenery.actionId = actionId;
        scenery.actionName = QStringLiteral("枫湖景区");
        // Read before the push, since the push is what leads to the request; the wait then needs
        // exactly one answer more than there were.
        const int before = answers.count();
        auto* page = new VRTSceneryActionVizosViewController(scenery);
        window.push(page);
        EXPECT_TRUE(answers.waitFor(before + 1));
        testsupport::processEvents();
        return page;
    }
    // The scenery of the answer holds these cameras.
    void answerScenery(const QJsonArray& list)
    {
        // Replaces the handler for this method, so a test may call it again to change the answer
        // midway. The list is captured by value because the handler runs long after this function
        // has returned.
        cameras.api->method("action/showMult", [list](const standin::CameraApiStandIn::Call& call) {
            const QJsonObject answer{
                {"returnCode", 1}, {"action", QJsonObject{{"actionId", call.field("actionId")}}}, {"vizos", list}};
            return standin::HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
        });
    }
    // The view count is twice the id, which ties a row's popularity text to its camera: camera 3
    // must show 6.
    static QJsonObject camera(int id, bool recommended)
    {
        return QJsonObject{{"vizoId", id},
                           {"puName", QStringLiteral("镜头%1").arg(id)},
                           {"visittimes", id * 2},
                           {"recommendFlag", recommended}};
    }

    const QString VideoPage = QStringLiteral("VRTSceneryVideoPlayViewController");
    bool ownVideoPage = false;
    cameratest::CameraStandIn cameras;
    cameratest::AnswerCounter answers;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(SceneryCameraListTest, TheStripHoldsTheRecommendedCamerasInListOrder)
{
    // Recommended and plain cameras are mixed so that positions in the strip and in the list
    // differ: ids 2, 4 and 5 are strip pages 0, 1 and 2 but list rows 1, 3 and 4.
    answerScenery({camera(1, false), camera(2, true), camera(3, false), camera(4, true), camera(5, true)});
    VRTSceneryActionVizosViewController* page = open("11");
    const QUrlQuery sent = cameras.calls("action/showMult").value(0).query;
    EXPECT_EQ(sent.queryItemValue("actionId"), "11");
    // queryItemValue also gives an empty string for a key that is missing, so this check is needed
    // to prove that cityId is sent, with an empty value.
    EXPECT_TRUE(sent.hasQueryItem("cityId"));
    EXPECT_EQ(sent.queryItemValue("cityId"), QString());
    EXPECT_EQ(page->title(), QStringLiteral("枫湖景区"));

    QStringList strip;
    for (const VRTPanvizor& c : page->bannerVizoList())
        strip << c.vizoIdText();
    EXPECT_EQ(strip, QStringList({"2", "4", "5"}));
    EXPECT_EQ(page->bannersScrollView()->banners().size(), 3);
    // The table keeps all five cameras; the recommended ones are shown in the strip as well, not
    // moved there.
    ASSERT_EQ(page->vizosTableView()->numberOfRowsInSection(0), 5);
    // Row 2 is camera 3, which is not recommended, so its texts can only come from the full list.
    auto* row = qobject_cast<VRTSceneryTableViewCell*>(page->vizosTableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleLabel()->text(), QStringLiteral("镜头3"));
    EXPECT_EQ(row->popularityLabel()->text(), QStringLiteral("人气：6"));
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("scenery-camera-list"));

    // Banner page 1 is the second recommended camera, not the list's second camera.
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 3);
    // Three banners have the indexes 0 to 2, so index 3 is one past the end and must leave the
    // page on top.
    EXPECT_EQ(window.top(), page);
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 1);
    testsupport::processEvents();
    // With another page registered under the name, the cast below would give null, so the opened
    // camera is checked only for the test's own page.
    if (ownVideoPage) {
        auto* opened = qobject_cast<SceneryCameraListTestVideoPage*>(window.top());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->camera.vizoIdText(), "4");
    }
}

TEST_F(SceneryCameraListTest, ARetryAfterAFailureRebuildsTheStripWithoutDuplicates)
{
    cameras.refuse("action/showMult");
    VRTSceneryActionVizosViewController* page = open("11");
    EXPECT_TRUE(featuretest::tipTexts(&window.window).contains(QStringLiteral("加载失败")));
    // The overlay has to come off after a refusal too, not just after a good answer.
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);

    answerScenery({camera(1, true), camera(2, true)});
    // The two rounds enter the retry by different ways: first through the strip's own tap handler,
    // then by calling the page's delegate method directly.
    for (int retry = 0; retry < 2; ++retry) {
        const int before = answers.count();
        if (retry == 0)
            page->bannersScrollView()->placeholderImageViewTapped();
        else
            page->placeholderSelectedInBannerScrollView(page->bannersScrollView());
        ASSERT_TRUE(answers.waitFor(before + 1));
        testsupport::processEvents();
        // Both rounds get the same two cameras. If the page appended instead of rebuilding, the
        // second round would leave four.
        EXPECT_EQ(page->bannerVizoList().size(), 2);
        EXPECT_EQ(page->vizosList().size(), 2);
    }

    // An answer without cameras takes the overlay off and empties the list.
    answerScenery({});
    // The list still holds two cameras here, so the zero rows below show that an empty answer
    // clears old content.
    const int before = answers.count();
    page->placeholderSelectedInBannerScrollView(page->bannersScrollView());
    ASSERT_TRUE(answers.waitFor(before + 1));
    testsupport::processEvents();
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
    EXPECT_EQ(page->vizosTableView()->numberOfRowsInSection(0), 0);
}

TEST_F(SceneryCameraListTest, TheStandInAnswersTheSceneryOfTheId)
{
    VRTSceneryActionVizosViewController* page = open("12");
    ASSERT_EQ(page->vizosList().size(), 1);
    EXPECT_EQ(page->vizosList().constFirst().vizoIdText(), "1003");
}

#include "SceneryCameraListTest.moc"

TEST(SceneryBannerTile, ShowsTheRecordsPictureAndTitleOnTheBottomStrip)
{
    VRTBannerCollectionViewCell tile;
    tile.resize(160, 100);
    VRTPanvizor camera;
    camera.puName = QStringLiteral("栖湖路口");
    camera.thumUrl = QStringLiteral("http://127.0.0.1:1/vizo-1001-thumb.jpg");
    tile.bindData(camera);
    EXPECT_EQ(tile.title()->text(), QStringLiteral("栖湖路口"));
    EXPECT_EQ(tile.imageView()->imageURL(), QUrl(camera.thumUrl));
    EXPECT_EQ(tile.imageView()->geometry(), QRect(0, 0, 160, 100));
    // The strip is inset by 2 on both sides and sits on the bottom edge: width 160 - 4 = 156, top
    // 100 - 18 = 82.
    EXPECT_EQ(tile.titleBackgroundView()->geometry(), QRect(2, 82, 156, 18));
    EXPECT_EQ(tile.title()->geometry(), QRect(2, 0, 156, 18));
    tile.show(); // a hidden widget hears of its new size only when shown
    tile.resize(200, 120);
    // The strip follows the new size: top 120 - 18 = 102, width 200 - 4 = 196, while its height
    // stays 18.
    EXPECT_EQ(tile.titleBackgroundView()->geometry(), QRect(2, 102, 196, 18));
}
