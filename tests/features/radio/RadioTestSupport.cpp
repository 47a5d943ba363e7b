#include "tests/features/radio/RadioTestSupport.h"

#include "platform/MoviePlayer.h"
#include "platform/ProgressHUD.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tools/standin/AudioApiStandIn.h"
#include "tools/standin/MediaStandIn.h"

namespace radiotest {

QNMusicModel channelItem(const QString& id, const QString& name, const QString& live)
{
    QNMusicModel m;
    m.channel_id = id;
    m.channel_name = name;
    m.live = live;
    return m;
}

void ScriptedRadio::SetUp()
{
    m_screen = qgetenv("CITYMEDIA_SCREEN_SIZE");
    auto made = std::make_unique<testsupport::ScriptedPlayerBackend>();
    // The raw pointer has to be read before the move, since made is null afterwards; the player
    // owns the backend from then on.
    backend = made.get();
    manager.moviePlayer().setBackend(std::move(made));
    manager.reset();
    manager.stop();
    manager.audio_id.clear();
    // Drops whatever reset and stop left in the log, so a test starts counting from nothing.
    backend->calls.clear();
}

void ScriptedRadio::TearDown()
{
    manager.reset();
    manager.stop();
    manager.moviePlayer().setBackend(platform::MoviePlayer::makeMediaBackend());
    // A null array means the variable was unset before the test, so it is removed again rather
    // than set to an empty value.
    if (m_screen.isNull())
        qunsetenv("CITYMEDIA_SCREEN_SIZE");
    else
        qputenv("CITYMEDIA_SCREEN_SIZE", m_screen);
}

void ScriptedRadio::setScreenWidth(int width)
{
    qputenv("CITYMEDIA_SCREEN_SIZE", QByteArray::number(width) + "x667");
}

void ScriptedRadio::loadChannels()
{
    manager.musicArray = {channelItem("101", "栖川新闻广播", "http://127.0.0.1:9/live/live1/playlist.m3u8"),
                          channelItem("102", "栖川交通广播", "http://127.0.0.1:9/live/live2/playlist.m3u8"),
                          channelItem("103", "栖川音乐广播", "http://127.0.0.1:9/live/live3/playlist.m3u8")};
    manager.musicArrayTemp = manager.musicArray;
    manager.currentPage = 0;
    manager.currentMusic = manager.musicArray.first();
}

void ScriptedRadio::loaded()
{
    backend->reportStatus(platform::MoviePlayerBackend::MediaStatus::Loaded);
    backend->reportStatus(platform::MoviePlayerBackend::MediaStatus::Buffered);
}

void RadioStation::SetUp()
{
    ScriptedRadio::SetUp();
    api = standin::StationApiStandIn::install(station.server, station.keys);
    standin::AudioApiStandIn::install(station.server, *api);
    standin::MediaStandIn::install(station.server);
}

void RadioStation::TearDown()
{
    ScriptedRadio::TearDown();
}

QList<standin::HttpRequest> RadioStation::requestsTo(const QString& modulePath) const
{
    return station.server.requestsTo(QStringLiteral("/api/") + modulePath + QStringLiteral(".json"));
}

QStringList RadioStation::hintTexts(platform::Window* window)
{
    QStringList texts;
    for (auto* hud : window->findChildren<platform::ProgressHUD*>()) {
        if (hud->isShowing() && hud->mode() == platform::ProgressHUD::Mode::Text)
            texts << hud->labelText();
    }
    return texts;
}

} // namespace radiotest
