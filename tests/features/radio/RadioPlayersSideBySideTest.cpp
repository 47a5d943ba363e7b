// The radio's players sound side by side on the stand-in's live streams: starting the sound
// tool and the dial with its own player stops neither the shared player nor each other.
#include "features/radio/QNAudioPlayWidget.h"
#include "features/radio/QNAudioTools.h"
#include "platform/MoviePlayer.h"
#include "tests/features/radio/RadioTestSupport.h"
#include "tests/support/TestHelpers.h"

class PlayersSideBySide : public radiotest::RadioStation {
protected:
    void SetUp() override
    {
        RadioStation::SetUp();
        manager.moviePlayer().setBackend(platform::MoviePlayer::makeMediaBackend());
        QNAudioPlayWidget::sharedPlayer().setBackend(platform::MoviePlayer::makeMediaBackend());
        if (platform::MoviePlayer* player = QNAudioTools::sharedAudioTools().player())
            player->setBackend(platform::MoviePlayer::makeMediaBackend());
    }
    void TearDown() override
    {
        QNAudioTools::sharedAudioTools().stop();
        RadioStation::TearDown();
    }
    QString live(int channel) const
    {
        return station.server.baseUrl().toString() + QStringLiteral("/live/live%1/playlist.m3u8").arg(channel);
    }
};

TEST_F(PlayersSideBySide, TheSharedPlayerTheSoundToolAndTheDialsPlayerProgressAtOnce)
{
    QNMusicModel channel = radiotest::channelItem(QStringLiteral("105"), QStringLiteral("栖川文艺广播"), live(5));
    manager.musicArray = {channel};
    manager.currentPage = 0;
    manager.currentMusic = channel;
    manager.playUrl();

    QNAudioTools& tools = QNAudioTools::sharedAudioTools();
    tools.playWithUrl2(live(2));

    QNAudioPlayWidget dial;
    ASSERT_TRUE(testsupport::waitUntil([&] { return !dial.dataArrray().isEmpty(); }));
    dial.play(); // the channel under the pointer: the first, live1

    platform::MoviePlayer& dialPlayer = QNAudioPlayWidget::sharedPlayer();
    auto positions = [&] {
        return QList<double>{manager.currentPlaybackTime(), tools.player()->currentPlaybackTime(),
                             dialPlayer.currentPlaybackTime()};
    };
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            const QList<double> now = positions();
            return std::all_of(now.begin(), now.end(), [](double p) { return p > 1.0; });
        },
        30000))
        << "shared " << positions()[0] << ", sound tool " << positions()[1] << ", dial " << positions()[2];
    EXPECT_TRUE(manager.isPlay);
    EXPECT_EQ(manager.contentURL().toString(), live(5));
    EXPECT_EQ(tools.player()->contentURL().toString(), live(2));
    EXPECT_EQ(dialPlayer.contentURL().toString(), live(1));
    for (platform::MoviePlayer* player : {&manager.moviePlayer(), tools.player(), &dialPlayer})
        EXPECT_EQ(player->playbackState(), platform::MoviePlayer::PlaybackState::Playing);
}
