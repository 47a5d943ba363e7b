#pragma once

#include "platform/MoviePlayerBackend.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace platform {

// The movie player's backend on Qt Multimedia (its default GStreamer backend on Linux): a
// QMediaPlayer with an audio output of its own, so several players sound at once. Giving it
// the address it has, or playing after a stop, loads the address again. Its calls wait for
// the pipeline: movie players run it on worker threads (MoviePlayerWorkerBackend).
class QtMultimediaPlayerBackend : public MoviePlayerBackend {
    Q_OBJECT
public:
    explicit QtMultimediaPlayerBackend(QObject* parent = nullptr);
    // What the process needs once before its first player, on the application's thread: on a
    // machine without an audio output, sound goes to a sink that keeps the clock running
    // silently, instead of the audio servers tried (and warned about) on every play.
    // Also loads libsoup 2.4 for GStreamer's HTTP plugins before GStreamer starts, says in the
    // log which libsoup they read through, and installs the stream readers' guard
    // (MoviePlayerStreamGuard); the calling thread drives players from then on, as every
    // backend's thread does.
    static void prepareProcess();
    // Where GStreamer would bring its plugin registry up to date in this process
    // (GST_REGISTRY_FORK=no), a copy of the program does it first, so no plugin is loaded here
    // before the players' set-up. Called at the start of the application (before anything
    // starts GStreamer) and by prepareProcess().
    static void prepareRegistry();
    // Whether prepareProcess() found no audio output.
    static bool playsSilently();
    ~QtMultimediaPlayerBackend() override;

    void setSource(const QUrl& url) override;
    void play() override;
    void pause() override;
    void stop() override;
    qint64 position() const override;
    void setPosition(qint64 ms) override;
    qint64 duration() const override;
    qint64 bufferedUntil() const override;
    MediaStatus mediaStatus() const override;
    PlaybackState playbackState() const override;
    void setVideoSink(QVideoSink* sink) override;
    void setVolume(double volume) override;

private:
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
    bool m_reloadOnPlay = false;
};

} // namespace platform
