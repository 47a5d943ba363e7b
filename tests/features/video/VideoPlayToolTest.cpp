// The video pages' shared movie player with the stand-in's generated videos: the slot's life,
// load state and duration, a seek that reset() carries over and clean() does not, and finish
// notices naming their player (the end of the media versus an error).
#include "features/video/QNVideoPlayTool.h"
#include "platform/MoviePlayer.h"
#include "platform/NotificationCenter.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/MediaStandIn.h"

#include <gtest/gtest.h>

using platform::MoviePlayer;

namespace {

class VideoPlayTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        standin::MediaStandIn::install(server);
    }
    void TearDown() override { QNVideoPlayTool::sharedInstance()->stop(); }
    QUrl url(const QString& path) const { return QUrl(server.baseUrl().toString() + path); }

    standin::HttpServer server;
};

// The finish notices of any player: the sender and the reason.
struct FinishNotices {
    FinishNotices()
    {
        platform::NotificationCenter::defaultCenter().addObserver(
            MoviePlayer::PlaybackDidFinishNotification, &context, [this](const platform::Notification& n) {
                seen.append({n.sender(), n.userInfo.value(MoviePlayer::PlaybackDidFinishReasonUserInfoKey).toInt()});
            });
    }
    ~FinishNotices() { platform::NotificationCenter::defaultCenter().removeObserver(&context); }
    bool has(QObject* sender, MoviePlayer::FinishReason reason) const
    {
        return seen.contains(qMakePair(sender, int(reason)));
    }
    QObject context;
    QList<QPair<QObject*, int>> seen;
};

} // namespace

TEST_F(VideoPlayTool, TheSlotIsMadeOnFirstUseAndAlwaysHoldsAPlayerAfterwards)
{
    // Nothing else of this executable uses the tool before this test.
    ASSERT_FALSE(QNVideoPlayTool::hasPlayer());
    QNVideoPlayTool::clean();
    EXPECT_FALSE(QNVideoPlayTool::hasPlayer());
    MoviePlayer* first = QNVideoPlayTool::sharedInstance();
    EXPECT_EQ(QNVideoPlayTool::sharedInstance(), first);
    EXPECT_TRUE(first->view()->testAttribute(Qt::WA_TransparentForMouseEvents));
    first->stop(); // harmless with nothing ever played

    QPointer<MoviePlayer> old(first);
    QNVideoPlayTool::clean();
    EXPECT_NE(QNVideoPlayTool::sharedInstance(), first);
    EXPECT_TRUE(QNVideoPlayTool::sharedInstance()->contentURL().isEmpty());
    EXPECT_EQ(QNVideoPlayTool::sharedInstance()->initialPlaybackTime(), 0);
    testsupport::processEvents();
    EXPECT_TRUE(old.isNull()); // a replaced player is released
}

TEST_F(VideoPlayTool, ResetKeepsThePositionAndCleanDoesNot)
{
    MoviePlayer* player = QNVideoPlayTool::sharedInstance();
    int loadNotices = 0;
    QObject context;
    platform::NotificationCenter::defaultCenter().addObserver(MoviePlayer::LoadStateDidChangeNotification, &context,
                                                              [&](const platform::Notification& n) {
                                                                  if (n.sender() == player)
                                                                      ++loadNotices;
                                                              });
    player->setContentURL(url(QStringLiteral("/media/programme.mp4")));
    player->play();
    ASSERT_TRUE(testsupport::waitUntil([&] { return player->isPreparedToPlay() && player->duration() > 0; }, 20000));
    EXPECT_GT(loadNotices, 0);
    EXPECT_NEAR(player->duration(), 30, 0.5);
    player->setCurrentPlaybackTime(12);
    ASSERT_TRUE(testsupport::waitUntil([&] { return player->currentPlaybackTime() >= 12; }, 20000));
    EXPECT_LT(player->currentPlaybackTime(), 15);

    const double reached = player->currentPlaybackTime();
    QPointer<MoviePlayer> old(player);
    MoviePlayer* next = QNVideoPlayTool::reset();
    EXPECT_EQ(QNVideoPlayTool::sharedInstance(), next);
    EXPECT_NEAR(next->initialPlaybackTime(), reached, 0.5);
    EXPECT_TRUE(next->contentURL().isEmpty()); // the caller gives the address again
    EXPECT_EQ(old->playbackState(), MoviePlayer::PlaybackState::Stopped);

    // Given the address again, the new player goes on from there.
    next->setContentURL(url(QStringLiteral("/media/programme.mp4")));
    next->play();
    EXPECT_TRUE(testsupport::waitUntil([&] { return next->currentPlaybackTime() >= reached - 1; }, 20000))
        << next->currentPlaybackTime();

    QNVideoPlayTool::clean();
    EXPECT_EQ(QNVideoPlayTool::sharedInstance()->initialPlaybackTime(), 0);
    EXPECT_TRUE(QNVideoPlayTool::sharedInstance()->contentURL().isEmpty());
}

TEST_F(VideoPlayTool, FinishNoticesNameTheirPlayerAndTellTheEndFromAnError)
{
    FinishNotices notices;
    MoviePlayer* player = QNVideoPlayTool::sharedInstance();
    player->setContentURL(url(QStringLiteral("/media/short-video-2.mp4")));
    player->play();
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return notices.has(player, MoviePlayer::FinishReason::PlaybackEnded); }, 30000));
    EXPECT_GE(player->playableDuration(), player->duration());
    EXPECT_NEAR(player->duration(), 4, 0.5);

    player->setContentURL(url(QStringLiteral("/media/none.mp4")));
    player->play();
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return notices.has(player, MoviePlayer::FinishReason::PlaybackError); }, 20000));

    // Only network stream addresses: a local file is refused and fails as a stream would.
    player->setContentURL(QUrl(QStringLiteral("file:///etc/hostname")));
    EXPECT_TRUE(player->contentURL().isEmpty());
    const int before = int(notices.seen.size());
    player->play();
    EXPECT_TRUE(testsupport::waitUntil([&] { return notices.seen.size() > before; }));
    EXPECT_EQ(notices.seen.last(),
              qMakePair(static_cast<QObject*>(player), int(MoviePlayer::FinishReason::PlaybackError)));
}
