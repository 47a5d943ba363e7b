#include "platform/RemoteCommandCenter.h"

#include "platform/Application.h"
#include "platform/Logging.h"
#include "platform/MprisPlayerAdaptor.h"
#include "platform/MprisRootAdaptor.h"

#include <QDBusMessage>

namespace platform {

RemoteCommandCenter& RemoteCommandCenter::shared()
{
    static RemoteCommandCenter* center = new RemoteCommandCenter;
    return *center;
}

RemoteCommandCenter::RemoteCommandCenter()
{
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
}

bool RemoteCommandCenter::start()
{
    return start(QDBusConnection::sessionBus());
}

bool RemoteCommandCenter::start(const QDBusConnection& connection)
{
    stop();
    if (!connection.isConnected()) {
        qCInfo(lcPlatform) << "remote control: no session bus, media keys are off";
        return false;
    }
    QDBusConnection bus = connection;
    if (!bus.registerObject(ObjectPath, this, QDBusConnection::ExportAdaptors)) {
        qCInfo(lcPlatform) << "remote control: cannot register" << ObjectPath;
        return false;
    }
    if (!bus.registerService(ServiceName)) {
        qCInfo(lcPlatform) << "remote control: the bus name" << ServiceName << "is taken";
        bus.unregisterObject(ObjectPath);
        return false;
    }
    m_connection = bus;
    return true;
}

void RemoteCommandCenter::stop()
{
    if (!m_connection)
        return;
    m_connection->unregisterService(ServiceName);
    m_connection->unregisterObject(ObjectPath);
    m_connection.reset();
}

QString RemoteCommandCenter::playbackStatusText() const
{
    switch (m_status) {
    case Playing: return QStringLiteral("Playing");
    case Paused: return QStringLiteral("Paused");
    case Stopped: break;
    }
    return QStringLiteral("Stopped");
}

void RemoteCommandCenter::setPlaybackStatus(PlaybackStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    if (!m_connection)
        return;
    QDBusMessage changed = QDBusMessage::createSignal(ObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("PropertiesChanged"));
    changed << QStringLiteral("org.mpris.MediaPlayer2.Player")
            << QVariantMap{{QStringLiteral("PlaybackStatus"), playbackStatusText()}} << QStringList();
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
