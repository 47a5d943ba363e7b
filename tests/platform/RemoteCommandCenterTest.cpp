#include "platform/Application.h"
#include "platform/RemoteCommandCenter.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>

using namespace platform;

namespace {

struct RemoteRecordingDelegate : ApplicationDelegate {
    QList<RemoteControlEvent> events;
    void remoteControlReceivedWithEvent(const RemoteControlEvent& event) override { events.append(event); }
};

// Calls a method over the bus without blocking the loop that serves it.
QDBusMessage call(const QDBusConnection& bus, const QString& interface, const QString& method,
                  const QVariantList& arguments = {})
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(RemoteCommandCenter::ServiceName, RemoteCommandCenter::ObjectPath, interface, method);
    message.setArguments(arguments);
    QDBusPendingCall pending = bus.asyncCall(message);
    testsupport::waitUntil([&] { return pending.isFinished(); });
    return pending.reply();
}

QVariant property(const QDBusConnection& bus, const QString& interface, const QString& name)
{
    const QDBusMessage reply =
        call(bus, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

} // namespace

TEST(RemoteCommandCenter, WithoutASessionBusStartIsQuietlyRefused)
{
    EXPECT_FALSE(RemoteCommandCenter::shared().start());
    EXPECT_FALSE(RemoteCommandCenter::shared().isStarted());
}

TEST(RemoteCommandCenter, MediaPlayerCallsOverTheBusBecomeRemoteControlEvents)
{
    if (!testsupport::PrivateBus::isInstalled())
        GTEST_SKIP() << "dbus-daemon is not installed";
    testsupport::PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    QDBusConnection serviceSide = QDBusConnection::connectToBus(bus.address, QStringLiteral("mpris-service"));
    QDBusConnection client = QDBusConnection::connectToBus(bus.address, QStringLiteral("mpris-client"));
    ASSERT_TRUE(client.isConnected());

    RemoteRecordingDelegate delegate;
    Application::shared().setDelegate(&delegate);
    RemoteCommandCenter& center = RemoteCommandCenter::shared();
    ASSERT_TRUE(center.start(serviceSide));

    const QString player = QStringLiteral("org.mpris.MediaPlayer2.Player");
    struct Case { const char* method; int subtype; };
    const QList<Case> cases{{"Play", RemoteControlEvent::Play},           {"Pause", RemoteControlEvent::Pause},
                            {"Stop", RemoteControlEvent::Stop},           {"PlayPause", RemoteControlEvent::TogglePlayPause},
                            {"Next", RemoteControlEvent::NextTrack},      {"Previous", RemoteControlEvent::PreviousTrack}};
    for (const Case& c : cases) {
        const QDBusMessage reply = call(client, player, QString::fromLatin1(c.method));
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << c.method << reply.errorMessage().toStdString();
    }
    ASSERT_EQ(delegate.events.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(delegate.events[i].type, RemoteControlEvent::RemoteControl);
        EXPECT_EQ(delegate.events[i].subtype, cases[i].subtype) << cases[i].method;
    }

    EXPECT_EQ(property(client, player, QStringLiteral("CanGoNext")), QVariant(true));
    EXPECT_EQ(property(client, player, QStringLiteral("CanControl")), QVariant(true));
    EXPECT_EQ(property(client, player, QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Stopped")));
    center.setPlaybackStatus(RemoteCommandCenter::Playing);
    EXPECT_EQ(property(client, player, QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")));
    EXPECT_EQ(property(client, QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Identity")),
              QVariant(QStringLiteral("citymedia")));

    center.stop();
    center.setPlaybackStatus(RemoteCommandCenter::Stopped);
    EXPECT_EQ(call(client, player, QStringLiteral("Play")).type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(delegate.events.size(), cases.size());
    Application::shared().setDelegate(nullptr);
    QDBusConnection::disconnectFromBus(QStringLiteral("mpris-service"));
    QDBusConnection::disconnectFromBus(QStringLiteral("mpris-client"));
}
