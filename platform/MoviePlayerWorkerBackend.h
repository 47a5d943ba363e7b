#pragma once

#include "platform/MoviePlayerBackend.h"
#include "platform/MoviePlayerWorker.h"

#include <QPointer>
#include <QUrl>

#include <functional>

class QVideoSink;

namespace platform {

// A movie player backend that plays through backends on worker threads (MoviePlayerWorker), so
// that its caller's thread never waits for a media pipeline. Each address plays in a backend of
// its own: a new address, a stop and the end of this backend retire the current one, which
// stops and releases on its thread while this backend goes on at once (the address loads again
// in a new one on the next play). Commands return at once; what the caller reads (status, state,
// position, duration) is what the worker last reported, set ahead by the commands the way a
// player answers them (play: playing, a new address: loading, a seek: the new position).
// Reports of retired backends, and playback states older than the last play or pause, are
// dropped. Video frames go to the sink given.
class MoviePlayerWorkerBackend : public MoviePlayerBackend {
    Q_OBJECT
public:
    using BackendFactory = MoviePlayerWorker::BackendFactory;

    // factory makes a backend on a worker's thread; prepare runs on this thread before every
    // new worker (for what the process needs once before the first). With a spare kind, a play
    // takes the spare worker of that kind when one is ready and has the next one made once it
    // has started, failed or been left (one for the process, shared by every backend of the kind).
    explicit MoviePlayerWorkerBackend(BackendFactory factory, std::function<void()> prepare = {},
                                      QString spareKind = {}, QObject* parent = nullptr);
    ~MoviePlayerWorkerBackend() override;

    void setSource(const QUrl& url) override;
    void play() override;
    void pause() override;
    void stop() override;
    qint64 position() const override { return m_position; }
    void setPosition(qint64 ms) override;
    qint64 duration() const override { return m_duration; }
    qint64 bufferedUntil() const override { return m_bufferedUntil; }
    MediaStatus mediaStatus() const override { return m_status; }
    PlaybackState playbackState() const override { return m_state; }
    void setVolume(double volume) override;
    void setVideoSink(QVideoSink* sink) override;

    // The current worker's id; 0 while none plays.
    quint64 workerId() const { return m_worker; }

private:
    bool startWorker();
    void attach(MoviePlayerWorker* worker);
    void makeSpareWhenDue();
    void retireWorker();
    void send(MoviePlayerWorker::Command command, bool setsState = false);
    void setStatus(MediaStatus status);
    void setState(PlaybackState state);
    void setDuration(qint64 ms);
    void setPositionReported(qint64 ms);

    BackendFactory m_factory;
    std::function<void()> m_prepare;
    QString m_spareKind;
    bool m_spareDue = false;
    quint64 m_worker = 0;
    quint64 m_commands = 0;
    quint64 m_stateCommand = 0;
    QUrl m_source;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    qint64 m_bufferedUntil = 0;
    MediaStatus m_status = MediaStatus::NoMedia;
    PlaybackState m_state = PlaybackState::Stopped;
    double m_volume = 1;
    QPointer<QVideoSink> m_sink;
};

} // namespace platform
