#pragma once

#include "platform/MoviePlayerBackend.h"

#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace testsupport {

// A movie player backend that plays nothing: it records what it is told ("source <url>",
// "play", "pause", "stop", "seek <ms>") and reports what the test scripts. play, pause and
// stop change its playback state at once, as a real backend soon does.
class ScriptedPlayerBackend : public platform::MoviePlayerBackend {
    Q_OBJECT
public:
    // A pipeline that holds whoever stops it: stop() waits until the gate opens. A stop on the
    // application's thread does not wait (the test would hang) but is counted as a fault.
    class StopGate {
    public:
        void open();
        int waiting() const;
        int stopsOnApplicationThread() const;
        void pass();

    private:
        mutable std::mutex m_mutex;
        std::condition_variable m_opened;
        bool m_open = false;
        int m_waiting = 0;
        int m_onApplicationThread = 0;
    };

    using MoviePlayerBackend::MoviePlayerBackend;

    void setSource(const QUrl& url) override;
    void play() override;
    void pause() override;
    void stop() override;
    qint64 position() const override { return m_position; }
    void setPosition(qint64 ms) override;
    qint64 duration() const override { return m_duration; }
    MediaStatus mediaStatus() const override { return m_status; }
    PlaybackState playbackState() const override { return m_state; }

    // What the test scripts.
    void reportStatus(MediaStatus status);
    void reportDuration(qint64 ms);
    void reportPosition(qint64 ms);
    void reportError(const QString& description);

    QUrl source;
    QStringList calls;
    std::shared_ptr<StopGate> stopGate;

private:
    void setState(PlaybackState state);

    qint64 m_position = 0;
    qint64 m_duration = 0;
    MediaStatus m_status = MediaStatus::NoMedia;
    PlaybackState m_state = PlaybackState::Stopped;
};

} // namespace testsupport
