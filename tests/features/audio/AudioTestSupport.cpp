/*
 * Gives each audio test a loopback station whose requests can be read back, and a shared player in
 * a known state. SetUp installs all routes on one server, swaps in a scripted backend and clears
 * the player. TearDown clears it again, restores the media backend and logs out, because the
 * shared manager outlives the fixture.
 */
#include "tests/features/audio/AudioTestSupport.h"

#include "platform/MoviePlayer.h"
#include "platform/ProgressHUD.h"
#include "platform/Window.h"
#include "tests/support/ScriptedPlayerBackend.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/MediaStandIn.h"

namespace audiotest {

AudioStation::AudioStation()
    : screen(375)
{
}

void AudioStation::SetUp()
{
    station.keys.passwords.insert(QStringLiteral("7"), QStringLiteral("secret"));
    api = standin::StationApiStandIn::install(station.server, station.keys);
    vod = standin::AudioVodApiStandIn::install(station.server, *api);
    standin::MediaStandIn::install(station.server);
    auto scripted = std::make_unique<testsupport::ScriptedPlayerBackend>();
    // The player takes ownership below; this plain pointer stays usable until another backend is
    // set.
    backend = scripted.get();
    manager.moviePlayer().setBackend(std::move(scripted));
    manager.reset();
    manager.stop();
    manager.flag = 0;
    manager.audio_id.clear();
}

void AudioStation::TearDown()
{
    manager.reset();
    manager.stop();
    manager.flag = 0;
    manager.audio_id.clear();
    manager.moviePlayer().setBackend(platform::MoviePlayer::makeMediaBackend());
    stationtest::StationFixture::logOut();
    testsupport::processEvents();
}

void AudioStation::logIn()
{
    stationtest::StationFixture::logIn(7, QStringLiteral("secret"));
}

// Replacing the backend gives up the scripted one, so the pointer to it is cleared as well.
void AudioStation::realPlayer()
{
    manager.moviePlayer().setBackend(platform::MoviePlayer::makeMediaBackend());
    backend = nullptr;
}

QList<standin::HttpRequest> AudioStation::requestsTo(const QString& modulePath) const
{
    return station.server.requestsTo(QStringLiteral("/api/") + modulePath + QStringLiteral(".json"));
}

// A request without the field adds an empty string, so the list is as long as the number of
// requests.
QStringList AudioStation::sent(const QString& modulePath, const QString& field) const
{
    QStringList values;
    for (const standin::HttpRequest& request : requestsTo(modulePath))
        values << request.form().queryItemValue(field, QUrl::FullyDecoded);
    return values;
}

QStringList AudioStation::hints() const
{
    QStringList texts;
    for (auto* hud : shown.window.findChildren<platform::ProgressHUD*>()) {
        if (hud->isShowing() && hud->mode() == platform::ProgressHUD::Mode::Text)
            texts << hud->labelText();
    }
    return texts;
}

QString AudioStation::media(const QString& file) const
{
    return station.server.baseUrl().toString() + QStringLiteral("/media/") + file;
}

} // namespace audiotest
