// The road camera search and the play page against the camera stand-in.
#include "app/UMSocialProvider.h"
#include "base/GWLoadingViewManager.h"
#include "base/VRTSearchTextFieldAndButtonView.h"
#include "features/cameras/VRTRoadSearchViewController.h"
#include "features/cameras/VRTRoadVideoViewCell.h"
#include "features/cameras/VRTRoadVizoPlayViewController.h"
#include "features/cameras/VRTVideoPlayerView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/PhotoLibrary.h"
#include "platform/ShareService.h"
#include "platform/ShareSheet.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "tests/features/cameras/CameraTestSupport.h"
#include "tests/support/RtspHelperServer.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

class RoadSearchTest : public ::testing::Test {
protected:
    VRTRoadSearchViewController* openSearch()
    {
        auto* page = new VRTRoadSearchViewController;
        window.push(page);
        return page;
    }
    // Types the keyword, taps the button and returns once one more answer has been counted. The
    // count is read before the tap so that a quick answer is not missed, and events are then
    // processed so that the page can show the result. The outcome of the wait is dropped, so a
    // missing answer shows up in the caller's checks.
    void search(VRTRoadSearchViewController* page, const QString& keyword)
    {
        const int before = answers.count();
        page->searchTextFieldAndButtonView()->searchField()->setText(keyword);
        page->searchTextFieldAndButtonView()->searchButton()->click();
        answers.waitFor(before + 1);
        testsupport::processEvents();
    }
    // Gives null when the table has no such cell or the cell is of another type, so check the row
    // count before using the result.
    static VRTRoadVideoViewCell* row(VRTRoadSearchViewController* page, int i)
    {
        return qobject_cast<VRTRoadVideoViewCell*>(page->tableView()->cellForRowAtIndexPath({0, i}));
    }

    cameratest::CameraStandIn cameras;
    cameratest::AnswerCounter answers;
    featuretest::NavigationWindow window;
};

// A 320 × 568 screen for the windows made while it lives.
struct SmallScreen {
    SmallScreen() { qputenv("CITYMEDIA_SCREEN_SIZE", "320x568"); }
    // Removes the variable altogether, so a value set before the test is not put back.
    ~SmallScreen() { qunsetenv("CITYMEDIA_SCREEN_SIZE"); }
};

class RoadPlayPageTest : public ::testing::Test {
protected:
    // Empties the album after each test, because the saving tests expect exactly one file in it.
    // This runs before the fixture's members are destroyed.
    void TearDown() override { QDir(platform::PhotoLibrary::albumPath()).removeRecursively(); }
    VRTRoadVizoPlayViewController* openPlay(const VRTPanvizor& camera)
    {
        auto* page = new VRTRoadVizoPlayViewController(camera);
        window.push(page);
        return page;
    }
    // The id is 2003 for every name, and the live stream tests prepare their play answer under
    // that same id. Tests check the advert's URL, not a loaded picture.
    static VRTPanvizor camera(const QString& name)
    {
        VRTPanvizor c;
        c.vizoId = 2003;
        c.puName = name;
        c.advertimgUrl = QStringLiteral("http://127.0.0.1:1/advert.jpg");
        return c;
    }
    static QImage frame()
    {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor(30, 120, 200));
        return picture;
    }
    // Reads the tips present right now without waiting, which suits a check that a text is absent.
    QStringList tips() const { return featuretest::tipTexts(&window.window); }
    // A frame on the page's player, in front as after a successful PLAY.
    static void showFrame(VRTRoadVizoPlayViewController* page)
    {
        // Both steps count: the image gives the player something to hand out, and the reported
        // success brings it to the front. A frame that is not in front is not handed out as a
        // picture.
        VRTVideoPlayerView* player = page->videoPlayView();
        player->playImageView()->setImage(frame());
        player->RTSPClient(player->rtspcleint(), true);
    }

    // Must stay above the window, since members are built in order and the size has to be set
    // before the window is made.
    SmallScreen screen;
    cameratest::CameraStandIn cameras;
    cameratest::AnswerCounter answers;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(RoadSearchTest, SendsTheKeywordAsItIsAndListsTheCameras)
{
    // The page is opened inside the lambda to catch the event it sends, so the pointer is fetched
    // again from the top of the window.
    const QStringList opened = testsupport::analyticsEventsDuring([&] { openSearch(); });
    auto* page = qobject_cast<VRTRoadSearchViewController*>(window.top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(opened, QStringList({"E_C_trafficVideo_searchClick"}));
    EXPECT_EQ(page->title(), QStringLiteral("搜索"));
    EXPECT_EQ(page->searchTextFieldAndButtonView()->geometry(), QRect(0, 64, 375, 56));
    // The table starts where the search bar ends, 64 + 56 = 120, and takes the remaining 547 of
    // the 667 points.
    EXPECT_EQ(page->tableView()->geometry(), QRect(0, 120, 375, 667 - 120));

    // An empty keyword goes out unchanged; the service decides what it matches.
    search(page, QString());
    const QUrlQuery sent = cameras.calls("vizo/list").value(0).query;
    // A missing item and an empty one both read as an empty value, so the presence of puName is
    // checked separately.
    EXPECT_TRUE(sent.hasQueryItem("puName"));
    EXPECT_EQ(sent.queryItemValue("puName"), QString());
    EXPECT_EQ(sent.queryItemValue("typeCode"), "1000");
    EXPECT_EQ(sent.queryItemValue("cityId"), "990200");
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 7);

    search(page, QStringLiteral("栖禾"));
    // Index 1 is the second request of this test, as the empty keyword was the first. Full
    // decoding turns the percent escapes back into the typed characters.
    EXPECT_EQ(cameras.calls("vizo/list").value(1).query.queryItemValue("puName", QUrl::FullyDecoded),
              QStringLiteral("栖禾"));
    ASSERT_EQ(page->tableView()->numberOfRowsInSection(0), 2);
    VRTRoadVideoViewCell* cell = row(page, 0);
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("栖禾路口"));
    EXPECT_EQ(row(page, 1)->titleLabel()->text(), QStringLiteral("栖禾路东段")) << "another camera, another name";
    EXPECT_EQ(cell->visitCoutLabel()->text(), QStringLiteral("2890人")) << "the count the road cameras page shows";
    EXPECT_TRUE(cell->distanceLabel()->text().startsWith(QStringLiteral("距离")));
    EXPECT_EQ(page->tableView()->rectForRowAtIndexPath({0, 1}).height(), 55);
    // Back at zero after two searches, so each showing of the loading view was matched by a
    // hiding.
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("road-camera-search"));

    // Collecting reaches the shared file at once, without reloading the table.
    cell->collectButton()->click();
    EXPECT_TRUE(cell->collectButton()->isSelected());
    EXPECT_EQ(VRTRoadCollectListFile::readroadCollectInfoToFile().value(0).vizoIdText(), "2003");

    // The second row is chosen on purpose: it holds camera 2005, while the first holds 2003, so a
    // page that ignored the row index would fail.
    page->didSelectRowAtIndexPath(page->tableView(), {0, 1});
    auto* play = qobject_cast<VRTRoadVizoPlayViewController*>(window.top());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->vizo().vizoIdText(), "2005");
}

TEST_F(RoadSearchTest, NoResultsEmptiesTheTableAndAFailureSaysSo)
{
    VRTRoadSearchViewController* page = openSearch();
    search(page, QStringLiteral("栖湖"));
    // One row has to be there first, otherwise the empty table checked below would prove nothing.
    ASSERT_EQ(page->tableView()->numberOfRowsInSection(0), 1);

    search(page, QStringLiteral("没有这样的路"));
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("未找到符合条件的结果")));

    cameras.refuse(QStringLiteral("vizo/list"));
    // The same keyword found a row earlier, so the refusal alone accounts for the failure tip.
    search(page, QStringLiteral("栖湖"));
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("搜索失败")));
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
}

TEST_F(RoadPlayPageTest, FramesOfASmallScreen)
{
    VRTRoadVizoPlayViewController* page = openPlay(camera(QStringLiteral("栖禾路口")));
    EXPECT_EQ(page->title(), QStringLiteral("栖禾路口"));
    EXPECT_EQ(page->videoPlayView()->geometry(), QRect(0, 64, 320, 240));
    // Down the page, the player ends at 64 + 240 = 304, a gap of 8 gives 312, the advert ends at
    // 312 + 197 = 509, and another 8 gives the buttons' 517. Across, 14 + 142 + 8 = 164 for the
    // second button, which ends at 306 and leaves 14 on the right.
    EXPECT_EQ(page->roadVizoPlayImageView()->geometry(), QRect(0, 312, 320, 197));
    EXPECT_EQ(page->screenshotButton()->geometry(), QRect(14, 517, 142, 39));
    EXPECT_EQ(page->shareButton()->geometry(), QRect(164, 517, 142, 39));
    EXPECT_EQ(page->screenshotButton()->title(), QStringLiteral("截屏"));
    EXPECT_EQ(page->shareButton()->title(), QStringLiteral("分享"));
    EXPECT_EQ(page->roadVizoPlayImageView()->imageURL(), QUrl("http://127.0.0.1:1/advert.jpg"));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("road-camera-play"));
}

TEST_F(RoadPlayPageTest, PlaysWhileShownAndStopsWhenCovered)
{
    VRTRoadVizoPlayViewController* page = openPlay(camera(QStringLiteral("栖禾路口")));
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_EQ(cameras.calls("vizo/play").value(0).query.queryItemValue("vizoId"), "2003");
    EXPECT_EQ(page->videoPlayView()->playingURLString(), "rtsp://127.0.0.1:8554/vizo/2003");

    window.push(new platform::ViewController);
    // The covered page is still alive under the new one, so its player can be read, and an empty
    // URL means that it has stopped.
    EXPECT_TRUE(page->videoPlayView()->playingURLString().isEmpty());
    window.navigation->popViewControllerAnimated(false);
    // The counter holds a running total, so 2 means the first answer plus one for the return to
    // the page.
    ASSERT_TRUE(answers.waitFor(2)) << "asked again on showing again";
    EXPECT_EQ(page->videoPlayView()->playingURLString(), "rtsp://127.0.0.1:8554/vizo/2003");
}

TEST_F(RoadPlayPageTest, SnapshotsNeedAPictureAndGoToTheAlbum)
{
    VRTRoadVizoPlayViewController* page = openPlay(camera(QStringLiteral("栖禾路口")));
    page->screenshotButton()->click();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("无法从播放的视频中获取图片。")));
    // Passes when the album folder is absent and also when it exists but is empty.
    EXPECT_FALSE(QDir(platform::PhotoLibrary::albumPath()).exists()
                 && !QDir(platform::PhotoLibrary::albumPath()).isEmpty());
    page->shareButton()->click();
    EXPECT_EQ(window.window.findChildren<platform::ShareSheet*>().size(), 0) << "nothing is shared without a picture";

    // A frame in the picture: it is saved.
    showFrame(page);
    page->screenshotButton()->click();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("从视频中获取的截图已保存到相册。")));
    const QStringList saved = QDir(platform::PhotoLibrary::albumPath()).entryList(QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(QImage(platform::PhotoLibrary::albumPath() + QLatin1Char('/') + saved[0]).size(), QSize(320, 240));

    // An album that cannot be written.
    page->imageDidFinishSaveingWithError(true);
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("从视频中获取的截图无法保存到相册。")));
}

TEST_F(RoadPlayPageTest, ShowsTheLiveStreamAndSavesItsPicture)
{
    testsupport::RtspHelperServer streams({"--mount", "vizo/2003=h264+pcma:green", "--key-interval", "10"});
    ASSERT_GT(streams.port(), 0) << "the RTSP helper did not start (tools/install-deps.sh installs it)";
    cameras.answerPlays({{"2003", {streams.url("vizo/2003"), 0}}});
    VRTRoadVizoPlayViewController* page = openPlay(camera(QStringLiteral("栖禾路口")));
    VRTVideoPlayerView* player = page->videoPlayView();
    // Waits for both conditions, since the picture must be in front and also readable before the
    // screenshot button can save it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return player->isPictureInFront() && !player->imageFromVideo().isNull(); },
                                       30000));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("road-camera-play-live"));

    page->screenshotButton()->click();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("从视频中获取的截图已保存到相册。")));
    const QStringList saved = QDir(platform::PhotoLibrary::albumPath()).entryList(QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    const QImage picture(platform::PhotoLibrary::albumPath() + QLatin1Char('/') + saved[0]);
    EXPECT_FALSE(picture.isNull());
    // The file is read back from disk and the middle pixel tested against a threshold, as video
    // coding need not keep the exact green.
    EXPECT_GT(picture.pixelColor(picture.rect().center()).green(), 150) << "the decoded frame, not the placeholder";

    // Leaving the page clears the picture.
    window.push(new platform::ViewController);
    EXPECT_TRUE(player->imageFromVideo().isNull());
}

TEST_F(RoadPlayPageTest, AFailedStreamLeavesNoPictureToSaveOrShare)
{
    // Held by pointer so that the test can end the server midway while the page goes on playing.
    auto streams = std::make_unique<testsupport::RtspHelperServer>(
        QStringList{"--mount", "vizo/2003=h264+pcma:green", "--key-interval", "10"});
    ASSERT_GT(streams->port(), 0) << "the RTSP helper did not start (tools/install-deps.sh installs it)";
    cameras.answerPlays({{"2003", {streams->url("vizo/2003"), 0}}});
    VRTRoadVizoPlayViewController* page = openPlay(camera(QStringLiteral("栖禾路口")));
    VRTVideoPlayerView* player = page->videoPlayView();
    ASSERT_TRUE(testsupport::waitUntil([&] { return player->isPictureInFront() && !player->imageFromVideo().isNull(); },
                                       30000));

    // The server goes away: the placeholder comes to the front, the hidden last frame is no picture.
    streams.reset();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !player->isPictureInFront(); }, 30000));
    EXPECT_TRUE(player->imageFromVideo().isNull());
    page->screenshotButton()->click();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("无法从播放的视频中获取图片。")));
    // The failure tip has already been waited for, so the tap has been handled and a success tip
    // would be visible by now.
    EXPECT_FALSE(tips().contains(QStringLiteral("从视频中获取的截图已保存到相册。")));
    EXPECT_TRUE(QDir(platform::PhotoLibrary::albumPath()).entryList(QDir::Files).isEmpty());
    page->shareButton()->click();
    EXPECT_EQ(window.window.findChildren<platform::ShareSheet*>().size(), 0);
}

TEST_F(RoadPlayPageTest, ShareTextsNameTheCameraAndTheStore)
{
    // The address is joined straight onto the end of the sentence, with no space between.
    EXPECT_EQ(VRTRoadVizoPlayViewController::shareText(QStringLiteral("栖禾路口"), QStringLiteral("http://s/app")),
              QStringLiteral("我正通过@无线栖川 观看栖川的街路视频“栖禾路口”,想要观看，手指猛戳http://s/app"));
    EXPECT_EQ(VRTRoadVizoPlayViewController::shareTitle(QStringLiteral("栖禾路口")), QStringLiteral("栖禾路口"));

    // A camera without a name: the sentence is the title, and the quotation marks hold nothing.
    VRTRoadVizoPlayViewController* page = openPlay(camera(QString()));
    // Sharing needs a picture too; without this frame the tap would open no sheet.
    showFrame(page);
    page->shareButton()->click();
    UMSocialProvider& provider = UMSocialProvider::shareInstance();
    // The title stops before the address, while the share text below is the same sentence with the
    // address added.
    EXPECT_EQ(platform::ShareService::shared().title(),
              QStringLiteral("我正通过@无线栖川 观看栖川的街路视频“”,想要观看，手指猛戳"));
    EXPECT_EQ(
        provider.shareText(),
        QStringLiteral("我正通过@无线栖川 观看栖川的街路视频“”,想要观看，手指猛戳http://127.0.0.1:18080/download/app"));
    // Equal pixels show that the shared image is the frame from the player and not the advert or
    // the placeholder.
    EXPECT_EQ(provider.shareImage(), frame());
    EXPECT_EQ(provider.ViewController(), page);
    auto* sheet = window.window.findChild<platform::ShareSheet*>();
    ASSERT_NE(sheet, nullptr);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("road-camera-share"));
    sheet->cancelButton()->click();
    // The provider is a shared instance that outlives this test, so it must let go of the page
    // before the window is destroyed.
    provider.setViewController(nullptr);
}
