// The player view over the shared movie player, its full-screen page, the short-video
// full-screen page and the earlier inline header: volume drags, bar toggling, the host's
// buttons, the player replaced with its position on opening and closing full screen.
#include "features/video/QNVidelShortView.h"
#include "features/video/QNVideoBannarView.h"
#include "features/video/QNVideoDetailFullController.h"
#include "features/video/QNVideoDetailHeaderView.h"
#include "features/video/QNVideoDetailPlayBarBottom.h"
#include "features/video/QNVideoDetailPlayBarTop.h"
#include "features/video/QNVideoDetailPlayView.h"
#include "features/video/QNVideoFullViewController.h"
#include "features/video/QNVideoPlayTool.h"
#include "platform/Button.h"
#include "platform/Control.h"
#include "platform/MoviePlayer.h"
#include "platform/MoviePlayerView.h"
#include "platform/NavigationController.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/features/video/VideoTestSupport.h"
#include "tests/support/ScriptedPlayerBackend.h"
#include "tests/support/TestHelpers.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Plays touches and bar buttons into the player views by calling their methods directly, then
// checks the effect on the movie player they share. The play view and its full-screen page use the
// player from QNVideoPlayTool, the short-video page and the earlier header the one from
// QNVidelShortView. Scripted backends stand in for real playback and report length and position on
// demand. Opening or closing the full-screen page replaces the QNVideoPlayTool player, so a test
// has to fetch it again after each change.
class PlayerViews : public ::testing::Test {
protected:
    videotest::ScriptedPlayers players;
    static testsupport::ScriptedPlayerBackend* backendOf(platform::MoviePlayer* player)
    {
        // The cast is unchecked: it holds only for a player created while the scripted backends
        // are in place.
        return static_cast<testsupport::ScriptedPlayerBackend*>(player->backend());
    }
    featuretest::NavigationWindow shown;
};

// Records what the views report and answers true to each call, so a test can check the order of
// the tags and how often full screen was opened or closed.
class PlayHost : public QObject, public QNVideoDetailPlayViewDelegate, public QNVideoDetailFullControllerDelegate {
public:
    bool videoDetailPlayView(int tag) override
    {
        tags.append(tag);
        return true;
    }
    bool videoDetailPlayViewFull(QNVideoDetailPlayView*) override
    {
        ++fulls;
        return true;
    }
    bool videoDetailFullController() override
    {
        ++closed;
        return true;
    }
    QList<int> tags;
    int fulls = 0;
    int closed = 0;
};

} // namespace

TEST_F(PlayerViews, ASteepDragSetsTheVolumeAndATapAfterADragKeepsTheBars)
{
    struct Case {
        QList<QPointF> steps;
        double volume;
    };
    // Each touch starts at (100, 100) with the volume at 0.5, and a hundred points of height make
    // up the whole range. Going from y = 100 to 70 adds 0.3 and gives 0.8; going to 130 takes 0.3
    // away and gives 0.2.
    const Case cases[] = {
        {{{110, 70}}, 0.8}, // 30 up, 10 aside
        {{{120, 70}}, 0.5}, // 30 up, 20 aside: not steeper than two to one
        {{{105, 100}, {105, 80}}, 0.7}, // flat first, then steep: only the later step counts
        {{{100, 130}}, 0.2}, // 30 down
    };
    for (const Case& c : cases) {
        QNVideoDetailPlayView view;
        view.resize(375, 211);
        platform::MoviePlayer* player = QNVideoPlayTool::sharedInstance();
        // The player is shared between cases, so the volume left by the previous one has to be
        // reset.
        player->setVolume(0.5);
        view.beginTouch({100, 100});
        for (const QPointF& step : c.steps)
            view.moveTouch(step);
        EXPECT_NEAR(player->volume(), c.volume, 1e-9);
        view.endTouch(c.steps.last());
        EXPECT_FALSE(view.isSelected()); // the drag's own release does not toggle
        EXPECT_FALSE(view.barTop()->isHidden());
    }
    // A fresh view and a touch with no movement: this release counts as a tap and hides both bars.
    QNVideoDetailPlayView view;
    view.resize(375, 211);
    view.beginTouch({10, 100});
    view.endTouch({10, 100});
    EXPECT_TRUE(view.barTop()->isHidden());
    EXPECT_TRUE(view.barBottom()->isHidden());
}

TEST_F(PlayerViews, ALiveHostNeverShowsTheFavouriteAndAnAudioHostHasNoFullScreen)
{
    PlayHost host;
    QNVideoDetailPlayView view;
    view.setDelegate(&host);
    view.setType(1);
    view.setIsAudio(true);
    view.resize(375, 211);
    view.layoutIfNeeded();
    // Gives the favourite button a picture, so that it stays hidden because of the live type and
    // not for lack of an image.
    view.barTop()->button1()->setImage(QImage(4, 4, QImage::Format_ARGB32));
    // layoutIfNeeded does its work only on a view marked for layout, so the view is marked again
    // after each change.
    view.setNeedsLayout();
    view.layoutIfNeeded();
    view.barBottom()->layoutIfNeeded();
    EXPECT_TRUE(view.barTop()->button1()->isHidden());
    EXPECT_EQ(view.barBottom()->button1(), nullptr);
    view.barTop()->clicked(2);
    EXPECT_EQ(host.tags, QList<int>{2});
    // Each layout fills in the record's address at position 0 and plays.
    auto data = std::make_shared<QNVideoDetailModel>();
    data->vod = QStringLiteral("http://127.0.0.1:9/media/programme.mp4");
    view.setData(data);
    view.setNeedsLayout();
    view.layoutIfNeeded();
    platform::MoviePlayer* player = QNVideoPlayTool::sharedInstance();
    EXPECT_EQ(player->contentURL(), QUrl(data->vod));
    EXPECT_EQ(player->playbackState(), platform::MoviePlayer::PlaybackState::Playing);
    EXPECT_EQ(player->view()->parentWidget(), &view);
}

TEST_F(PlayerViews, FullScreenGoesOnFromThePositionAndClosingHandsThePictureBack)
{
    PlayHost host;
    auto* page = new platform::ViewController;
    shown.navigation->pushViewController(page, false);
    auto data = std::make_shared<QNVideoDetailModel>();
    data->vod = QStringLiteral("http://127.0.0.1:9/media/programme.mp4");
    auto* view = new QNVideoDetailPlayView(page->view());
    view->setData(data);
    view->setDelegate(&host);
    view->resize(375, 211);
    view->playContentURL(data->vod);
    platform::MoviePlayer* inline_ = QNVideoPlayTool::sharedInstance();
    // The backend reports in milliseconds while the player counts in seconds: position 12000
    // becomes an initial playback time of 12.
    backendOf(inline_)->reportDuration(30000);
    backendOf(inline_)->reportPosition(12000);

    QNVideoDetailFullController* full = QNVideoDetailFullController::presentFrom(page, &host, data);
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->presentedViewController() != nullptr; }));
    platform::MoviePlayer* fullPlayer = QNVideoPlayTool::sharedInstance();
    // Opening full screen put a new player in place. From here on the old pointer serves only for
    // this comparison.
    EXPECT_NE(fullPlayer, inline_);
    EXPECT_EQ(fullPlayer->initialPlaybackTime(), 12);
    full->playView()->layoutIfNeeded();
    EXPECT_EQ(fullPlayer->contentURL(), QUrl(data->vod));
    EXPECT_EQ(fullPlayer->view()->parentWidget(), full->playView());

    full->playView()->barTop()->clicked(1); // favourite and share do nothing here
    full->playView()->barTop()->clicked(2);
    EXPECT_EQ(host.closed, 0);
    full->playView()->barTop()->clicked(0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return host.closed == 1; }));
    // Closing replaces the player once more, so the inline view cannot simply go on with the one
    // it had.
    EXPECT_NE(QNVideoPlayTool::sharedInstance(), fullPlayer);
    // play() brings the new player's picture into the inline view, hence the parent is checked
    // only after it.
    view->play();
    EXPECT_EQ(QNVideoPlayTool::sharedInstance()->view()->parentWidget(), view);
}

TEST_F(PlayerViews, TheShortVideoFullScreenPageKeepsTheVolumeOnADiagonalAndClosesOnATap)
{
    auto* page = new platform::ViewController;
    shown.navigation->pushViewController(page, false);
    auto* full = new QNVideoFullViewController;
    page->presentViewController(full, false);
    // The page may get its player only once it has been presented, so the test waits before using
    // the pointer.
    ASSERT_TRUE(testsupport::waitUntil([full] { return full->moviePlayerController() != nullptr; }));
    platform::MoviePlayer* player = full->moviePlayerController();
    EXPECT_EQ(player, QNVidelShortView::sharedMoviePlayController());
    EXPECT_EQ(player->view()->parentWidget(), full->view());
    player->setVolume(0.5);
    full->touchArea()->beginTouch({100, 300});
    // 50 up against 30 aside is not steep enough for a volume drag, yet it is still a movement, so
    // its release must not close the page either.
    full->touchArea()->moveTouch({130, 250}); // 50 up, 30 aside
    full->touchArea()->endTouch({130, 250});
    EXPECT_DOUBLE_EQ(player->volume(), 0.5);
    EXPECT_EQ(page->presentedViewController(), full);
    full->touchArea()->beginTouch({100, 300});
    full->touchArea()->endTouch({100, 300});
    EXPECT_TRUE(testsupport::waitUntil([page] { return page->presentedViewController() == nullptr; }));
}

TEST_F(PlayerViews, TheEarlierHeaderShowsTheRecordsLengthUntilThePlayerKnowsItsOwn)
{
    auto data = std::make_shared<QNVideoDetailModel>();
    data->video_time = QStringLiteral("00:30:00");
    data->vod = QStringLiteral("http://127.0.0.1:9/media/programme.mp4");
    QNVideoDetailHeaderView header;
    header.resize(375, 211);
    header.setData(data);
    header.layoutIfNeeded();
    // The player has not reported a length yet, so the label falls back on the record's own text.
    EXPECT_EQ(header.bar()->label()->text(), QStringLiteral("00:30:00"));
    platform::MoviePlayer* player = QNVidelShortView::sharedMoviePlayController();
    EXPECT_EQ(player->contentURL(), QUrl(data->vod));
    // 3725000 ms are 3725 s: one hour (3600), two minutes (120) and 5 seconds, shown as
    // "01:02:05".
    backendOf(player)->reportDuration(3725000);
    header.beginTouch({10, 10});
    header.endTouch({10, 10});
    // The label is refreshed during layout, so the new length can be read only after this.
    header.layoutIfNeeded();
    EXPECT_EQ(header.type(), QNVideoDetailHeaderView::Playing);
    EXPECT_EQ(header.bar()->label()->text(), QStringLiteral("01:02:05"));
}

TEST_F(PlayerViews, TheBannersTitleTapFallsBackToThePictureAndTheDotsTakeNone)
{
    QNVideoBannarView banner(QRect(0, 0, 375, 200));
    QList<QNVideoViewsModel> items;
    for (const char* title : {"栖川夜色", "海湾日出"}) {
        QNVideoViewsModel item;
        item.view_titel = QString::fromUtf8(title);
        items.append(item);
    }
    QList<int> pictures;
    banner.setTapActionBlock([&](int index) { pictures.append(index); });
    banner.setDataArray(items);
    banner.show();
    testsupport::processEvents();
    EXPECT_EQ(banner.titleLabel()->text(), "栖川夜色");
    // Taps are given in the banner's coordinates, so the label's rectangle is mapped into them
    // first.
    const QRect title(banner.titleLabel()->mapTo(&banner, QPoint(0, 0)), banner.titleLabel()->size());
    banner.contentViewTapAction(QPointF(title.center()));
    banner.contentViewTapAction(QPointF(370, banner.height() - 5)); // the dots' end of the strip
    banner.contentViewTapAction(QPointF(100, 50)); // the picture
    // Three taps give two entries: the title and the picture each report item 0, while the tap at
    // the dots reports nothing.
    EXPECT_EQ(pictures, (QList<int>{0, 0}));
    // Stops the banner's timer before the locals its tap block refers to go out of scope.
    banner.endTimer();
}
