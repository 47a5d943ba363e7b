#pragma once

#include "platform/RemoteControlEvent.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>
#include <optional>

namespace platform {

// Media keys of the desktop: the application is an MPRIS player on the session bus
// (org.mpris.MediaPlayer2.citymedia at /org/mpris/MediaPlayer2; a copy started while another
// holds that name takes org.mpris.MediaPlayer2.citymedia.instance<pid>), and each call of the
// player's methods reaches the application as a remote-control event on the main thread. What
// the player shows follows the audio player's status and the now-playing information: the
// title and length as Metadata (with a track id that changes with the title) and the elapsed
// time as Position.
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
    // The bus name taken by start(); empty when not started.
    QString serviceName() const { return m_serviceName; }

    // What the player shows to the desktop; the audio player keeps it current.
    void setPlaybackStatus(PlaybackStatus status);
    PlaybackStatus playbackStatus() const { return m_status; }
    QString playbackStatusText() const;

    // MPRIS Metadata (mpris:trackid, xesam:title, mpris:length in microseconds; the track id
    // alone while nothing has a title) and Position (microseconds).
    QVariantMap metadata() const;
    qint64 position() const;

    // Hands one event to the application.
    void send(RemoteControlEvent::Subtype subtype);

    // Passes on a remote-control event that reached the application to whoever acts on such
    // events: they connect to remoteControlEventForwarded (the audio player does when it is made).
    void forward(const RemoteControlEvent& event);

signals:
    void remoteControlEventForwarded(const platform::RemoteControlEvent& event);

private:
    RemoteCommandCenter();
    void nowPlayingInfoChanged(const QVariantMap& info);
    void sendPropertiesChanged(const QVariantMap& properties);

    std::optional<QDBusConnection> m_connection;
    QString m_serviceName;
    PlaybackStatus m_status = Stopped;
    QString m_title;
    double m_length = 0;
    quint64 m_track = 0;
};

} // namespace platform
