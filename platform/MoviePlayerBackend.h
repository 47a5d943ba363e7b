#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QVideoSink;

namespace platform {

// What plays a MoviePlayer's media: one backend per player (Qt Multimedia in the application,
// a scripted one in tests). Times are milliseconds. The backend reports through its signals;
// the player keeps the phone's semantics on top (prepared state, load states, notices).
class MoviePlayerBackend : public QObject {
    Q_OBJECT
public:
    enum class MediaStatus { NoMedia, Loading, Loaded, Buffering, Stalled, Buffered, EndOfMedia, Invalid };
    enum class PlaybackState { Stopped, Playing, Paused };

    explicit MoviePlayerBackend(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    virtual void setSource(const QUrl& url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

    virtual qint64 position() const = 0;
    virtual void setPosition(qint64 ms) = 0;
    // 0 while unknown and for live streams.
    virtual qint64 duration() const = 0;
    // The end of what is loaded and can play without waiting, when the backend knows it.
    virtual qint64 bufferedUntil() const { return 0; }
    virtual MediaStatus mediaStatus() const = 0;
    virtual PlaybackState playbackState() const = 0;

    // The loudness of the player's own sound, 0..1.
    virtual void setVolume(double volume) { Q_UNUSED(volume); }

    // Where video frames go (nullptr: nowhere).
    virtual void setVideoSink(QVideoSink* sink) { Q_UNUSED(sink); }

signals:
    void mediaStatusChanged(platform::MoviePlayerBackend::MediaStatus status);
    void playbackStateChanged(platform::MoviePlayerBackend::PlaybackState state);
    void durationChanged(qint64 ms);
    void positionChanged(qint64 ms);
    void errorOccurred(const QString& description);
};

} // namespace platform
