/*
 * Publishes the application as a media player on D-Bus and turns playback changes into
 * PropertiesChanged signals. Now-playing information and playback status are cached in members
 * whether or not the bus is in use; signals go out only between a successful start() and stop().
 * In the other direction, send() wraps a command as an event for the application, and forward()
 * re-emits an event as a Qt signal for its listeners.
 */
#include "platform/RemoteCommandCenter.h"

#include "platform/Application.h"
#include "platform/Logging.h"
#include "platform/MprisPlayerAdaptor.h"
#include "platform/MprisRootAdaptor.h"
#include "platform/NowPlayingInfoCenter.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace platform {

RemoteCommandCenter& RemoteCommandCenter::shared()
{
    // Created on first use and never deleted, so the reference stays valid until the process ends.
    static RemoteCommandCenter* center = new RemoteCommandCenter;
    return *center;
}

RemoteCommandCenter::RemoteCommandCenter()
{
    // The adaptors take this object as parent, and the ExportAdaptors flag in start() is what puts
    // them on the bus.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    NowPlayingInfoCenter& info = NowPlayingInfoCenter::defaultCenter();
    connect(&info, &NowPlayingInfoCenter::nowPlayingInfoChanged, this, &RemoteCommandCenter::nowPlayingInfoChanged);
    // Picks up information that was set before the connection was made.
    nowPlayingInfoChanged(info.nowPlayingInfo());
}

void RemoteCommandCenter::nowPlayingInfoChanged(const QVariantMap& info)
{
    const QString title = info.value(NowPlayingInfoCenter::TitleKey).toString();
    const double length = info.value(NowPlayingInfoCenter::PlaybackDurationKey).toDouble();
    if (title == m_title && length == m_length)
        return; // only the elapsed time moved, which MPRIS readers ask for
    // The track number follows the title alone. If title A arrives without a length and then with
    // 180 seconds, Metadata is sent twice with the same id; title B then raises the number by one.
    if (title != m_title)
        ++m_track;
    m_title = title;
    m_length = length;
    sendPropertiesChanged({{QStringLiteral("Metadata"), metadata()}});
}

QVariantMap RemoteCommandCenter::metadata() const
{
    // The track id is wrapped as a D-Bus object path, since MPRIS does not define it as a plain
    // string.
    QVariantMap metadata{{QStringLiteral("mpris:trackid"),
                          QVariant::fromValue(QDBusObjectPath(
                              QStringLiteral("/org/mpris/MediaPlayer2/citymedia/track/%1").arg(m_track)))}};
    if (!m_title.isEmpty())
        metadata.insert(QStringLiteral("xesam:title"), m_title);
    // Seconds become whole microseconds, 3.5 giving 3500000; an unknown length is left out rather
    // than sent as zero.
    if (m_length > 0)
        metadata.insert(QStringLiteral("mpris:length"), qint64(m_length * 1e6));
    return metadata;
}

qint64 RemoteCommandCenter::position() const
{
    return qint64(NowPlayingInfoCenter::defaultCenter().elapsedPlaybackTime() * 1e6);
}

bool RemoteCommandCenter::start()
{
    return start(QDBusConnection::sessionBus());
}

bool RemoteCommandCenter::start(const QDBusConnection& connection)
{
    // Gives up an earlier registration first, so starting again does not leave the old name or
    // object behind.
    stop();
    if (!connection.isConnected()) {
        qCInfo(lcPlatform) << "remote control: no session bus, media keys are off";
        return false;
    }
    QDBusConnection bus = connection;
    // The object is registered before the name, so a client that sees the name appear can already
    // reach the player.
    if (!bus.registerObject(ObjectPath, this, QDBusConnection::ExportAdaptors)) {
        qCInfo(lcPlatform) << "remote control: cannot register" << ObjectPath;
        return false;
    }
    // Several players of one application each take a name of their own, as MPRIS lays down.
    const QString instanceName = ServiceName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
    for (const QString& name : {ServiceName, instanceName}) {
        if (bus.registerService(name)) {
            m_connection = bus;
            m_serviceName = name;
            return true;
        }
    }
    qCInfo(lcPlatform) << "remote control: the bus names" << ServiceName << "and" << instanceName << "are taken";
    // Without a name the start has failed, so the object registered above is withdrawn too.
    bus.unregisterObject(ObjectPath);
    return false;
}

void RemoteCommandCenter::stop()
{
    if (!m_connection)
        return;
    // Both calls need the connection and the stored name, so these are cleared last.
    m_connection->unregisterService(m_serviceName);
    m_connection->unregisterObject(ObjectPath);
    m_connection.reset();
    m_serviceName.clear();
}

QString RemoteCommandCenter::playbackStatusText() const
{
    switch (m_status) {
    case Playing: return QStringLiteral("Playing");
    case Paused: return QStringLiteral("Paused");
    // Leaves the switch, so Stopped and any value outside the enum share the final return.
    case Stopped: break;
    }
    return QStringLiteral("Stopped");
}

void RemoteCommandCenter::setPlaybackStatus(PlaybackStatus status)
{
    // Repeating the current status sends no signal.
    if (status == m_status)
        return;
    m_status = status;
    sendPropertiesChanged({{QStringLiteral("PlaybackStatus"), playbackStatusText()}});
}

void RemoteCommandCenter::sendPropertiesChanged(const QVariantMap& properties)
{
    // Nothing is queued while stopped; the values stay in the members, where the getters read
    // them.
    if (!m_connection)
        return;
    QDBusMessage changed = QDBusMessage::createSignal(ObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("PropertiesChanged"));
    // The arguments are, in this order, the interface, the changed properties with their new
    // values, and the names of properties invalidated without a value, here none.
    changed << QStringLiteral("org.mpris.MediaPlayer2.Player") << properties << QStringList();
    m_connection->send(changed);
}

void RemoteCommandCenter::send(RemoteControlEvent::Subtype subtype)
{
    RemoteControlEvent event;
    event.type = RemoteControlEvent::RemoteControl;
    event.subtype = subtype;
    Application::shared().sendRemoteControlEvent(event);
}

void RemoteCommandCenter::forward(const RemoteControlEvent& event)
{
    emit remoteControlEventForwarded(event);
}

} // namespace platform
