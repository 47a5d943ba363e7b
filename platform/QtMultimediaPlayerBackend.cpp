#include "platform/QtMultimediaPlayerBackend.h"

#include "platform/Logging.h"
#include "platform/MoviePlayerStreamGuard.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMediaTimeRange>
#include <QVideoSink>

#include <gst/gst.h>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

extern char** environ;

namespace platform {

namespace {

std::atomic<bool> noAudioOutput{false};

// Set in the environment of a copy of the program that only brings GStreamer's registry up
// to date (see prepareRegistry()).
constexpr char RegistryUpdateVariable[] = "CITYMEDIA_GSTREAMER_REGISTRY_UPDATE";

// Such a copy does its work before main() and ends.
[[gnu::constructor]] void updateRegistryWhenStartedForIt()
{
    if (!std::getenv(RegistryUpdateVariable))
        return;
    gst_init(nullptr, nullptr);
    _exit(0);
}

bool isLoaded(const char* library)
{
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// GStreamer's HTTP plugins (the HTTP source, the adaptive streaming demuxers) each take, when
// they are loaded, the libsoup already in the process (libsoup 3 when both are), else libsoup
// 3. With libsoup 3.2 a body stream closed on the source's session thread while its pipeline
// goes crashes now and then (a stopped or replaced stream); libsoup 2.4 does not. Loaded
// before GStreamer is initialised, it is the one they find, as long as no plugin linking
// libsoup 3 (the WebRTC plugin, through libnice) is loaded ahead of them: see prepareRegistry().
void preferLibsoup2()
{
    if (isLoaded("libsoup-3.0.so.0"))
        return;
    if (!dlopen("libsoup-2.4.so.1", RTLD_NOW | RTLD_LOCAL))
        qCInfo(lcPlatform) << "libsoup 2.4 not found";
}

// Which libsoup GStreamer's HTTP plugins read through.
const char* httpLibrary()
{
    if (isLoaded("libsoup-3.0.so.0"))
        return "libsoup 3";
    return isLoaded("libsoup-2.4.so.1") ? "libsoup 2.4" : "libsoup 3 (libsoup 2.4 is missing)";
}

MoviePlayerBackend::MediaStatus qtBackendStatusOf(QMediaPlayer::MediaStatus status)
{
    using S = MoviePlayerBackend::MediaStatus;
    switch (status) {
    case QMediaPlayer::NoMedia: return S::NoMedia;
    case QMediaPlayer::LoadingMedia: return S::Loading;
    case QMediaPlayer::LoadedMedia: return S::Loaded;
    case QMediaPlayer::BufferingMedia: return S::Buffering;
    case QMediaPlayer::StalledMedia: return S::Stalled;
    case QMediaPlayer::BufferedMedia: return S::Buffered;
    case QMediaPlayer::EndOfMedia: return S::EndOfMedia;
    case QMediaPlayer::InvalidMedia: return S::Invalid;
    }
    return S::NoMedia;
}

MoviePlayerBackend::PlaybackState qtBackendStateOf(QMediaPlayer::PlaybackState state)
{
    using S = MoviePlayerBackend::PlaybackState;
    switch (state) {
    case QMediaPlayer::PlayingState: return S::Playing;
    case QMediaPlayer::PausedState: return S::Paused;
    case QMediaPlayer::StoppedState: break;
    }
    return S::Stopped;
}

} // namespace

QtMultimediaPlayerBackend::QtMultimediaPlayerBackend(QObject* parent)
    : MoviePlayerBackend(parent)
    , m_player(std::make_unique<QMediaPlayer>())
    , m_output(std::make_unique<QAudioOutput>())
{
    MoviePlayerStreamGuard::drivePlayersFromThisThread();
    m_player->setAudioOutput(m_output.get());
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) { emit mediaStatusChanged(qtBackendStatusOf(status)); });
    connect(m_player.get(), &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) { emit playbackStateChanged(qtBackendStateOf(state)); });
    connect(m_player.get(), &QMediaPlayer::durationChanged, this, &MoviePlayerBackend::durationChanged);
    connect(m_player.get(), &QMediaPlayer::positionChanged, this, &MoviePlayerBackend::positionChanged);
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
        if (error != QMediaPlayer::NoError)
            emit errorOccurred(text);
    });
}

void QtMultimediaPlayerBackend::prepareRegistry()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // GStreamer brings its registry up to date in its scanner helper's process, unless told
        // not to: then gst_init() loads every new or changed plugin into this process, in the
        // order of the folder's entries, libsoup 3 with the WebRTC plugin among them, and the
        // HTTP plugins loaded after it take libsoup 3. A copy of this program does it instead.
        const char* fork = std::getenv("GST_REGISTRY_FORK");
        if (gst_is_initialized() || !fork || std::strcmp(fork, "no") != 0)
            return;
        std::vector<std::string> variables;
        for (char** variable = environ; variable && *variable; ++variable)
            variables.emplace_back(*variable);
        variables.push_back(std::string(RegistryUpdateVariable) + "=1");
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        char name[] = "gstreamer-registry-update";
        char* arguments[] = {name, nullptr};
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments, environment.data()) != 0) {
            qCWarning(lcPlatform) << "GStreamer's registry is brought up to date in this process";
            return;
        }
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            qCWarning(lcPlatform) << "bringing GStreamer's registry up to date failed in its own process";
    });
}

void QtMultimediaPlayerBackend::prepareProcess()
{
    static std::once_flag once;
    std::call_once(once, [] {
        prepareRegistry();
        const bool soup3Before = isLoaded("libsoup-3.0.so.0");
        preferLibsoup2();
        // Qt Multimedia's GStreamer integration (and its device monitors) starts on this thread,
        // not on the first player's worker, whose thread ends with it.
        { QVideoSink startsIntegration; }
        if (soup3Before)
            qCWarning(lcPlatform) << "libsoup 3 was in the process before the players' set-up";
        qCInfo(lcPlatform) << "HTTP streams are read through" << httpLibrary();
        MoviePlayerStreamGuard::install();
        if (!QMediaDevices::audioOutputs().isEmpty())
            return;
        // Qt Multimedia initialises GStreamer again with its first player (which does nothing).
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        // The automatic audio sink takes the best ranked sink that opens; ranked above the audio
        // servers' sinks, the fake audio sink (which keeps time) is taken at once.
        GstPluginFeature* sink = gst_registry_lookup_feature(gst_registry_get(), "fakeaudiosink");
        if (!sink)
            return;
        gst_plugin_feature_set_rank(sink, GST_RANK_PRIMARY + 100);
        gst_object_unref(sink);
        noAudioOutput = true;
        qCInfo(lcPlatform) << "no audio output: media play silently";
    });
}

bool QtMultimediaPlayerBackend::playsSilently()
{
    return noAudioOutput;
}

QtMultimediaPlayerBackend::~QtMultimediaPlayerBackend()
{
    // Signals of the media player's teardown reach no one.
    m_player->disconnect(this);
}

void QtMultimediaPlayerBackend::setSource(const QUrl& url)
{
    // The same address again loads again (Qt would keep what it has).
    if (!url.isEmpty() && url == m_player->source())
        m_player->setSource(QUrl());
    m_player->setSource(url);
    m_reloadOnPlay = false;
}

void QtMultimediaPlayerBackend::play()
{
    // After a stop the address loads again and plays from its start: a stopped GStreamer
    // pipeline may end at once when played again (stopped while it still loaded) and keeps a
    // live stream's position.
    if (m_reloadOnPlay)
        setSource(m_player->source());
    m_player->play();
}

void QtMultimediaPlayerBackend::pause()
{
    m_player->pause();
}

void QtMultimediaPlayerBackend::stop()
{
    m_player->stop();
    m_reloadOnPlay = !m_player->source().isEmpty();
}

qint64 QtMultimediaPlayerBackend::position() const
{
    return m_player->position();
}

void QtMultimediaPlayerBackend::setPosition(qint64 ms)
{
    m_player->setPosition(ms);
}

qint64 QtMultimediaPlayerBackend::duration() const
{
    return m_player->duration();
}

qint64 QtMultimediaPlayerBackend::bufferedUntil() const
{
    return m_player->bufferedTimeRange().latestTime();
}

MoviePlayerBackend::MediaStatus QtMultimediaPlayerBackend::mediaStatus() const
{
    return qtBackendStatusOf(m_player->mediaStatus());
}

MoviePlayerBackend::PlaybackState QtMultimediaPlayerBackend::playbackState() const
{
    return qtBackendStateOf(m_player->playbackState());
}

void QtMultimediaPlayerBackend::setVideoSink(QVideoSink* sink)
{
    m_player->setVideoSink(sink);
}

void QtMultimediaPlayerBackend::setVolume(double volume)
{
    m_output->setVolume(float(volume));
}

} // namespace platform
