// The inline short-video tile: the drag over the share and praise panels (thresholds, clamp,
// icon growth, snap back, a cancelled touch), praise in and out of login, the tap states and
// one shared player and play button across tiles, and a tile playing the stand-in's real clip.
#include "features/video/QNVidelShortView.h"
#include "features/video/QNVideoShortListBar.h"
#include "platform/Button.h"
#include "platform/MoviePlayer.h"
#include "platform/MoviePlayerView.h"
#include "platform/ViewFrame.h"
#include "services/platformserver/ZRAppData.h"
#include "services/station/QNVidelShortModel.h"
#include "tests/features/video/VideoTestSupport.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/MediaStandIn.h"

#include <gtest/gtest.h>

namespace {

// Counts the tile's calls to its delegate. Each method returns its freshly raised counter as a
// bool, so it reports true on every call, and a test can read how often a release really got
// through.
struct Recorder : QNVidelShortViewDelegate {
    int praises = 0;
    int shares = 0;
    bool videlShortViewPraise(QNVidelShortView*) override { return ++praises; }
    bool videlShortViewShare(QNVidelShortView*) override { return ++shares; }
};

// Gives each test a visible 361 by 203 host at a screen width of 375. Tiles come from makeTile,
// gestures go through drag or the touch calls directly, and results are read from the tile's
// frame, its record and the recorder. Login state and the shared player are static, so SetUp and
// TearDown put them back.
class ShortTile : public ::testing::Test {
protected:
    ShortTile()
        : screen(375)
    {
    }
    void SetUp() override
    {
        ZRAppData::shareInstance().isLogin = false;
        host.resize(361, 203);
        host.show();
    }
    void TearDown() override
    {
        ZRAppData::shareInstance().isLogin = false;
        // The shared player outlives a single tile, so it would carry over into the next test.
        // TearDown runs before the fixture's members are destroyed, so after a tap the player is
        // dropped while the tile holding its view still exists.
        QNVidelShortView::reset();
    }

    // Builds a tile that fills its own clip widget, so a frame x of 0 is the resting place. Qt
    // parenting hands the clip and the tile to host. The default address is only compared or
    // ignored; the test that needs real playback passes the address of a running server instead.
    QNVidelShortView* makeTile(const QString& playUrl = QStringLiteral("http://127.0.0.1:9/media/short-video-1.mp4"))
    {
        auto* clip = new QWidget(&host);
        platform::ViewFrame::setFrame(clip, QRectF(0, 0, 361, 203));
        clip->show();
        auto* tile = new QNVidelShortView(clip);
        auto record = std::make_shared<QNVidelShortModel>();
        record->short_name = QStringLiteral("滨江夜景");
        // A string, as the model holds it; the praise tests count up from this 87.
        record->praise_count = QStringLiteral("87");
        record->play_url = playUrl;
        tile->setData(record);
        tile->setIsHomepage(true);
        tile->setDelegate(&recorder);
        platform::ViewFrame::setFrame(tile, QRectF(0, 0, 361, 203));
        tile->show();
        tile->layoutIfNeeded();
        return tile;
    }

    // A drag from (150, 100) by dx, ended by a release (or a cancel).
    static void drag(QNVidelShortView* tile, double dx, bool cancel = false)
    {
        tile->beginTouch(QPointF(150, 100));
        // The point stays in the tile's coordinates, which move with it.
        tile->moveTouch(QPointF(150 + dx, 100));
        // A cancel skips the release step, so whatever the move did to the tile stays. The release
        // point (150, 100) lies inside the 361 by 203 tile, which makes it a release inside.
        if (cancel)
            tile->cancelTracking();
        else
            tile->endTouch(QPointF(150, 100));
    }

    static double x(QNVidelShortView* tile) { return platform::ViewFrame::frame(tile).x(); }

    videotest::ScreenWidth screen;
    QWidget host;
    Recorder recorder;
};

} // namespace

TEST_F(ShortTile, DragMovesClampsAndGrowsTheIcons)
{
    QNVidelShortView* tile = makeTile();
    struct Case {
        double dx;
        double x;
        double praiseScale;
        double shareScale;
    };
    // The scales fit 1 + (|dx| - 30) / 80, held between 1 and 1.5: 40 gives 1.125, 50 gives 1.25,
    // and 90 would give 1.75 but stops at 1.5. The position follows the finger up to 135 either
    // way, so 200 ends at 135. Only the icon on the side being uncovered grows.
    const Case cases[] = {
        {20, 20, 1, 1},   {50, 50, 1.25, 1},    {90, 90, 1.5, 1},   {200, 135, 1.5, 1},
        {-30, -30, 1, 1}, {-40, -40, 1, 1.125}, {-90, -90, 1, 1.5}, {-400, -135, 1, 1.5},
    };
    for (const Case& c : cases) {
        tile->beginTouch(QPointF(150, 100));
        tile->moveTouch(QPointF(150 + c.dx, 100));
        EXPECT_DOUBLE_EQ(x(tile), c.x) << c.dx;
        EXPECT_DOUBLE_EQ(tile->praiseIconScale(), c.praiseScale) << c.dx;
        EXPECT_DOUBLE_EQ(tile->shareIconScale(), c.shareScale) << c.dx;
        EXPECT_EQ(tile->isDrag(), 1);
        // Ending by cancel keeps the delegate out of it, even at 200 or -400. The tile stays
        // displaced, so its frame is put back by hand or the next case would start from the wrong
        // place.
        tile->cancelTracking();
        platform::ViewFrame::setFrame(tile, QRectF(0, 0, 361, 203));
    }
    EXPECT_EQ(recorder.praises + recorder.shares, 0);
}

TEST_F(ShortTile, ReleaseSharesOrPraisesAtNinetyAndSnapsBack)
{
    // Praise reaches the delegate only with a login, so without this line the praise totals would
    // stay at 0.
    ZRAppData::shareInstance().isLogin = true;
    QNVidelShortView* tile = makeTile();
    struct Case {
        double dx;
        int shares;
        int praises;
        const char* count;
    };
    // The totals run on from case to case, because one tile and one recorder serve them all. The
    // threshold includes 90 itself: 89 does nothing either way, -90 shares and 90 praises. Only
    // praise touches the count, which goes from 87 to 88 and then 89.
    const Case cases[] = {{-89, 0, 0, "87"}, {-90, 1, 0, "87"}, {-300, 2, 0, "87"},
                          {89, 2, 0, "87"},  {90, 2, 1, "88"},  {300, 2, 2, "89"}};
    for (const Case& c : cases) {
        drag(tile, c.dx);
        EXPECT_EQ(x(tile), 0) << c.dx; // back at once
        EXPECT_EQ(recorder.shares, c.shares) << c.dx;
        EXPECT_EQ(recorder.praises, c.praises) << c.dx;
        EXPECT_EQ(tile->data()->praise_count, c.count) << c.dx;
        // A release inside ends a drag, not a tap.
        EXPECT_EQ(tile->playState(), 0);
        EXPECT_EQ(tile->isDrag(), 0);
    }
}

// SetUp leaves the login off, so a praise drag raises the record's own count without calling the
// delegate.
TEST_F(ShortTile, LoggedOutPraiseRaisesTheCountOnlyAndACancelLeavesTheTileDisplaced)
{
    QNVidelShortView* tile = makeTile();
    drag(tile, 100);
    EXPECT_EQ(tile->data()->praise_count, "88");
    EXPECT_EQ(recorder.praises, 0);

    drag(tile, 100, true);
    EXPECT_EQ(x(tile), 100);
    EXPECT_EQ(tile->data()->praise_count, "88");
    // No move happens here, yet the tile still stands at 100 from the cancelled drag. That is past
    // 90, so the release praises once more, 88 to 89, and brings the tile home.
    tile->beginTouch(QPointF(10, 10));
    tile->endTouch(QPointF(10, 10)); // the later release acts on where the tile stands
    EXPECT_EQ(x(tile), 0);
    EXPECT_EQ(tile->data()->praise_count, "89");
}

TEST_F(ShortTile, TapsPlayPauseAndMoveTheOnePlayerAcrossTiles)
{
    QNVidelShortView* first = makeTile(QStringLiteral("http://127.0.0.1:9/media/short-video-1.mp4"));
    QNVidelShortView* second = makeTile(QStringLiteral("http://127.0.0.1:9/media/short-video-2.mp4"));
    // Fetched before the first tap so that the later checks can compare against the same player.
    platform::MoviePlayer* player = QNVidelShortView::sharedMoviePlayController();

    first->clicked();
    first->layoutIfNeeded();
    EXPECT_EQ(first->playState(), 1);
    EXPECT_EQ(player->view()->parentWidget(), first);
    EXPECT_EQ(QNVidelShortView::sharedPlayButton()->parentWidget(), first);
    EXPECT_FALSE(QNVidelShortView::sharedPlayButton()->isSelected());
    EXPECT_EQ(player->contentURL().path(), "/media/short-video-1.mp4");

    // A second tap on the tile that holds the player pauses it: the state goes from 1 to 2 and the
    // button turns selected. The button's own playAction then leads back to 1.
    first->clicked();
    first->layoutIfNeeded();
    EXPECT_EQ(first->playState(), 2);
    EXPECT_TRUE(QNVidelShortView::sharedPlayButton()->isSelected());
    first->playAction();
    EXPECT_EQ(first->playState(), 1);

    second->clicked();
    second->layoutIfNeeded();
    EXPECT_EQ(QNVidelShortView::sharedMoviePlayController(), player); // one player for every tile
    EXPECT_EQ(player->view()->parentWidget(), second);
    EXPECT_EQ(QNVidelShortView::sharedPlayButton()->parentWidget(), second);
    EXPECT_EQ(player->contentURL().path(), "/media/short-video-2.mp4");
    EXPECT_EQ(first->playState(), 1); // keeps its state without the player
    first->clicked(); // a tile that lost the player starts again
    EXPECT_EQ(player->view()->parentWidget(), first);

    // A drag released outside leaves isDrag set: the next tap only clears it.
    second->beginTouch(QPointF(150, 100));
    // A purely vertical move gives no sideways shift but still counts as a drag. At y 400 the
    // finger is below the 203 high tile, so the release falls outside and the flag is not cleared.
    second->moveTouch(QPointF(150, 400));
    second->endTouch(QPointF(150, 400));
    EXPECT_EQ(second->isDrag(), 1);
    second->clicked();
    EXPECT_EQ(second->isDrag(), 0);
    // The view still sits in the first tile, which shows that the swallowed tap did not start the
    // second one.
    EXPECT_EQ(player->view()->parentWidget(), first);

    QNVidelShortView::reset();
    EXPECT_FALSE(QNVidelShortView::hasSharedMoviePlayController());
    QNVidelShortView::reset(); // nothing without a player
    // Asking for the player after a reset makes a new one, so a reset is not final.
    EXPECT_NE(QNVidelShortView::sharedMoviePlayController(), nullptr);
}

TEST_F(ShortTile, ATappedTilePlaysTheRealClipWithMovingPictures)
{
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    standin::MediaStandIn::install(server);
    QNVidelShortView* tile = makeTile(server.baseUrl().toString() + QStringLiteral("/media/short-video-1.mp4"));
    platform::MoviePlayer* player = QNVidelShortView::sharedMoviePlayController();
    // Attached before the tap so that the first pictures are not missed.
    videotest::ShownFrames pictures(player);
    tile->clicked();
    tile->layoutIfNeeded();
    // An assertion, because the next wait measures progress from the time read just after it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return player->currentPlaybackTime() > 0; }, 30000));
    const double first = player->currentPlaybackTime();
    EXPECT_TRUE(testsupport::waitUntil([&] { return player->currentPlaybackTime() > first + 0.5; }, 30000));
    // The playback time could advance without a picture being drawn, so at least two shown frames
    // are asked for as well.
    EXPECT_TRUE(testsupport::waitUntil([&] { return pictures.frames.size() >= 2; }, 30000));
    EXPECT_EQ(player->view()->parentWidget(), tile);
}
