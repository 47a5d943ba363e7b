#pragma once

#include "platform/RemoteControlEvent.h"

#include <QDBusConnection>
#include <QObject>
#include <optional>

namespace platform {

// Media keys of the desktop: the application is an MPRIS player on the session bus
// (org.mpris.MediaPlayer2.citymedia at /org/mpris/MediaPlayer2), and each call of the
// player's methods reaches the application as a remote-control event on the main thread.
class RemoteCommandCenter : public QObject {
    Q_OBJECT
public:
    enum PlaybackStatus { Stopped, Playing, Paused };

    static inline const QString ServiceName = QStringLiteral("org.mpris.MediaPlayer2.citymedia");
    static inline const QString ObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

    static RemoteCommandCenter& shared();

    // Registers on the session bus; false (with one console line) when there is none.
    bool start();
    bool start(const QDBusConnection& connection);
    void stop();
    bool isStarted() const { return m_connection.has_value(); }

    // What the player shows to the desktop; the audio player keeps it current.
    void setPlaybackStatus(PlaybackStatus status);
    PlaybackStatus playbackStatus() const { return m_status; }
    QString playbackStatusText() const;

    // Hands one event to the application.
    void send(RemoteControlEvent::Subtype subtype);

    // Passes on a remote-control event that reached the application to whoever acts on such
    // events: they connect to remoteControlEventForwarded (the audio player does when it is made).
    void forward(const RemoteControlEvent& event);

signals:
    void remoteControlEventForwarded(const platform::RemoteControlEvent& event);

private:
    RemoteCommandCenter();

    std::optional<QDBusConnection> m_connection;
    PlaybackStatus m_status = Stopped;
};

} // namespace platform
