/*
 * Media-player calls made over D-Bus arrive as remote-control events, and playback status and
 * now-playing information travel the other way as published properties. The bus tests start a
 * private daemon and open separately named connections for the service and its client, so both
 * ends share one process and one event loop. An event goes to a page on screen that handles such
 * events, or else to the application's delegate. The command center, the now-playing center and
 * the application are shared objects, so the tests stop or clear what they set before they end.
 */
#include "platform/RemoteCommandCenter.h"
#include "platform/Application.h"
#include "platform/NavigationController.h"
#include "platform/NowPlayingInfoCenter.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>

using namespace platform;

namespace {

// Takes the events that no page on screen has claimed, in the order they arrive.
struct RemoteRecordingDelegate : ApplicationDelegate {
    QList<RemoteControlEvent> events;
    void remoteControlReceivedWithEvent(const RemoteControlEvent& event) override { events.append(event); }
};

// Calls a method over the bus without blocking the loop that serves it.
QDBusMessage call(const QDBusConnection& bus, const QString& interface, const QString& method,
                  const QVariantList& arguments = {}, const QString& service = RemoteCommandCenter::ServiceName)
{
    // The result of the wait is not passed on, so callers judge success by the type of the reply.
    QDBusMessage message = QDBusMessage::createMethodCall(service, RemoteCommandCenter::ObjectPath, interface, method);
    message.setArguments(arguments);
    QDBusPendingCall pending = bus.asyncCall(message);
    testsupport::waitUntil([&] { return pending.isFinished(); });
    return pending.reply();
}

// The Properties interface wraps the value in a D-Bus variant, which is unwrapped here. A failed
// call carries no such variant and gives an invalid QVariant, which equals none of the expected
// values.
QVariant property(const QDBusConnection& bus, const QString& interface, const QString& name)
{
    const QDBusMessage reply =
        call(bus, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

// Counts the player's PropertiesChanged signals that carry Metadata.
class PropertiesWatcher : public QObject {
    Q_OBJECT
public:
    int metadataChanges = 0;
public slots:
    // The parameters must match both the SLOT() text used to connect and the signal's arguments:
    // interface, changed values, names of invalidated properties. Only changed values are looked
    // at, so a signal about the playback status alone is not counted.
    void changed(const QString&, const QVariantMap& properties, const QStringList&)
    {
        if (properties.contains(QStringLiteral("Metadata")))
            ++metadataChanges;
    }
};

} // namespace

TEST(RemoteCommandCenter, WithoutASessionBusStartIsQuietlyRefused)
{
    // Called without a connection, start() depends on the session bus, so this test needs an
    // environment that has none.
    EXPECT_FALSE(RemoteCommandCenter::shared().start());
    EXPECT_FALSE(RemoteCommandCenter::shared().isStarted());
}

TEST(RemoteCommandCenter, MediaPlayerCallsOverTheBusBecomeRemoteControlEvents)
{
    if (!testsupport::PrivateBus::isInstalled())
        GTEST_SKIP() << "dbus-daemon is not installed";
    testsupport::PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    // Qt hands back the existing connection when a name is used twice, so each side needs a name
    // of its own to be a separate peer on the bus.
    QDBusConnection serviceSide = QDBusConnection::connectToBus(bus.address, QStringLiteral("mpris-service"));
    QDBusConnection client = QDBusConnection::connectToBus(bus.address, QStringLiteral("mpris-client"));
    ASSERT_TRUE(client.isConnected());

    RemoteRecordingDelegate delegate;
    Application::shared().setDelegate(&delegate);
    RemoteCommandCenter& center = RemoteCommandCenter::shared();
    ASSERT_TRUE(center.start(serviceSide));

    const QString player = QStringLiteral("org.mpris.MediaPlayer2.Player");
    struct Case {
        const char* method;
        int subtype;
    };
    // PlayPause is expected to give Play because the status is still Stopped while these calls are
    // made.
    const QList<Case> cases{{"Play", RemoteControlEvent::Play},      {"Pause", RemoteControlEvent::Pause},
                            {"Stop", RemoteControlEvent::Stop},      {"PlayPause", RemoteControlEvent::Play},
                            {"Next", RemoteControlEvent::NextTrack}, {"Previous", RemoteControlEvent::PreviousTrack}};
    for (const Case& c : cases) {
        const QDBusMessage reply = call(client, player, QString::fromLatin1(c.method));
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << c.method << reply.errorMessage().toStdString();
    }
    // One event per call, no more and no fewer; the loop below relies on it when it indexes both
    // lists together.
    ASSERT_EQ(delegate.events.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(delegate.events[i].type, RemoteControlEvent::RemoteControl);
        EXPECT_EQ(delegate.events[i].subtype, cases[i].subtype) << cases[i].method;
    }

    EXPECT_EQ(property(client, player, QStringLiteral("CanGoNext")), QVariant(true));
    EXPECT_EQ(property(client, player, QStringLiteral("CanControl")), QVariant(true));
    // Still Stopped although Play was called: a call only produces an event, and the status
    // changes when setPlaybackStatus() is told so.
    EXPECT_EQ(property(client, player, QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Stopped")));
    center.setPlaybackStatus(RemoteCommandCenter::Playing);
    EXPECT_EQ(property(client, player, QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")));
    EXPECT_EQ(property(client, QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Identity")),
              QVariant(QStringLiteral("citymedia")));
    // The media key's PlayPause pauses what plays and plays what is paused (or stopped, above).
    call(client, player, QStringLiteral("PlayPause"));
    // The PlayPause just sent met the status Playing; the next one meets Paused, so the two must
    // give opposite events.
    center.setPlaybackStatus(RemoteCommandCenter::Paused);
    call(client, player, QStringLiteral("PlayPause"));
    ASSERT_EQ(delegate.events.size(), cases.size() + 2);
    // The six table cases fill indexes 0 to 5, so the two toggles are events 6 and 7.
    EXPECT_EQ(delegate.events[cases.size()].subtype, RemoteControlEvent::Pause);
    EXPECT_EQ(delegate.events[cases.size() + 1].subtype, RemoteControlEvent::Play);

    center.stop();
    // The center outlives this test, so its status is put back to Stopped for the tests that
    // expect to begin there.
    center.setPlaybackStatus(RemoteCommandCenter::Stopped);
    // After stop() nobody answers to the player's name, so the caller gets an error reply and no
    // event is produced.
    EXPECT_EQ(call(client, player, QStringLiteral("Play")).type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(delegate.events.size(), cases.size() + 2);
    // The delegate is a local variable, so the application must let go of it before the test
    // returns.
    Application::shared().setDelegate(nullptr);
    // Qt keeps named connections until they are removed; left in place, these would stay tied to a
    // daemon that ends with the test.
    QDBusConnection::disconnectFromBus(QStringLiteral("mpris-service"));
    QDBusConnection::disconnectFromBus(QStringLiteral("mpris-client"));
}

TEST(RemoteCommandCenter, NowPlayingInformationIsPublishedAsMetadataAndPosition)
{
    if (!testsupport::PrivateBus::isInstalled())
        GTEST_SKIP() << "dbus-daemon is not installed";
    testsupport::PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    QDBusConnection serviceSide = QDBusConnection::connectToBus(bus.address, QStringLiteral("now-playing-service"));
    QDBusConnection client = QDBusConnection::connectToBus(bus.address, QStringLiteral("now-playing-client"));
    RemoteCommandCenter& center = RemoteCommandCenter::shared();
    ASSERT_TRUE(center.start(serviceSide));

    // Changes of the metadata are signalled; the client counts them.
    PropertiesWatcher watcher;
    // The empty service name accepts the signal from any sender on this private bus.
    client.connect(QString(), RemoteCommandCenter::ObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                   QStringLiteral("PropertiesChanged"), &watcher, SLOT(changed(QString, QVariantMap, QStringList)));
    // The match rule goes to the daemon unanswered, so a signal the service sends meanwhile may
    // pass before it; a call answered after it makes sure the daemon has it.
    const QDBusMessage ruleInPlace = client.call(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    // A blocking call is possible here because the daemon answers it; the service in this same
    // thread could not while the thread waits.
    ASSERT_EQ(ruleInPlace.type(), QDBusMessage::ReplyMessage) << ruleInPlace.errorMessage().toStdString();

    const QString player = QStringLiteral("org.mpris.MediaPlayer2.Player");
    // A nested map arrives still in its D-Bus encoding, as a QDBusArgument, and has to be cast
    // before its entries can be read.
    auto metadata = [&] {
        return qdbus_cast<QVariantMap>(property(client, player, QStringLiteral("Metadata")).value<QDBusArgument>());
    };
    NowPlayingInfoCenter& info = NowPlayingInfoCenter::defaultCenter();
    QVariantMap now = info.nowPlayingInfo();
    now.insert(NowPlayingInfoCenter::TitleKey, QStringLiteral("name-0"));
    now.insert(NowPlayingInfoCenter::PlaybackDurationKey, 600.0);
    now.insert(NowPlayingInfoCenter::ElapsedPlaybackTimeKey, 12.5);
    now.insert(QStringLiteral("other"), 1);
    info.setNowPlayingInfo(now);

    QVariantMap shown = metadata();
    EXPECT_EQ(shown.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("name-0"));
    // Lengths and positions are given in seconds and published in microseconds: 600.0 becomes
    // 600000000, and 12.5 below becomes 12500000.
    EXPECT_EQ(shown.value(QStringLiteral("mpris:length")).toLongLong(), 600000000);
    // Kept for comparison: the ID must survive a change of the elapsed time and differ after a
    // change of title.
    const QString track = shown.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
    EXPECT_TRUE(track.startsWith(QStringLiteral("/org/mpris/MediaPlayer2/citymedia/track/"))) << track.toStdString();
    EXPECT_EQ(property(client, player, QStringLiteral("Position")).toLongLong(), 12500000);

    // The elapsed time moves the position only; a new title is a new track.
    now.insert(NowPlayingInfoCenter::ElapsedPlaybackTimeKey, 13.5);
    info.setNowPlayingInfo(now);
    EXPECT_EQ(property(client, player, QStringLiteral("Position")).toLongLong(), 13500000);
    EXPECT_EQ(metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(), track);
    now.insert(NowPlayingInfoCenter::TitleKey, QStringLiteral("name-1"));
    info.setNowPlayingInfo(now);
    shown = metadata();
    EXPECT_EQ(shown.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("name-1"));
    EXPECT_NE(shown.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(), track);
    // Two signals are due, one for the first information and one for the new title; the update of
    // the elapsed time adds none. They come through the daemon, so the loop has to run until they
    // are in.
    EXPECT_TRUE(testsupport::waitUntil([&] { return watcher.metadataChanges == 2; }, 5000)) << watcher.metadataChanges;

    center.stop();
    // The now-playing center is shared as well, so the title and times are cleared for whatever
    // runs next in this process.
    info.setNowPlayingInfo({});
    QDBusConnection::disconnectFromBus(QStringLiteral("now-playing-service"));
    QDBusConnection::disconnectFromBus(QStringLiteral("now-playing-client"));
}

// A copy started while another holds the player's name takes a name of its own (it used to get
// no media keys at all); stopping gives it back.
TEST(RemoteCommandCenter, WhileAnotherCopyHoldsThePlayerNameThisOneTakesItsInstanceName)
{
    if (!testsupport::PrivateBus::isInstalled())
        GTEST_SKIP() << "dbus-daemon is not installed";
    testsupport::PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    QDBusConnection otherCopy = QDBusConnection::connectToBus(bus.address, QStringLiteral("mpris-other-copy"));
    QDBusConnection serviceSide = QDBusConnection::connectToBus(bus.address, QStringLiteral("mpris-this-copy"));
    QDBusConnection client = QDBusConnection::connectToBus(bus.address, QStringLiteral("mpris-desktop"));
    // The name must be taken before the center starts, or the center would get it and have no need
    // of another.
    ASSERT_TRUE(otherCopy.registerService(RemoteCommandCenter::ServiceName));

    RemoteRecordingDelegate delegate;
    Application::shared().setDelegate(&delegate);
    RemoteCommandCenter& center = RemoteCommandCenter::shared();
    ASSERT_TRUE(center.start(serviceSide));
    // The process ID sets copies apart: with ID 4242 the name would end in .instance4242.
    const QString own =
        RemoteCommandCenter::ServiceName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
    EXPECT_EQ(center.serviceName(), own);
    // The call is addressed to the instance name; the helper's default would go to the other copy.
    const QDBusMessage reply =
        call(client, QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Next"), {}, own);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    ASSERT_EQ(delegate.events.size(), 1);
    EXPECT_EQ(delegate.events[0].subtype, RemoteControlEvent::NextTrack);

    center.stop();
    EXPECT_TRUE(center.serviceName().isEmpty());
    // Asks the daemon itself, so the name is known to be free on the bus and not just forgotten by
    // the center.
    EXPECT_FALSE(client.interface()->isServiceRegistered(own).value());
    Application::shared().setDelegate(nullptr);
    for (const char* name : {"mpris-other-copy", "mpris-this-copy", "mpris-desktop"})
        QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
}

#include "RemoteCommandCenterTest.moc"

namespace {

// A page that acts on remote-control events itself.
class RemoteHandlingPage : public ViewController {
public:
    // The flag decides whether a page is offered events. One built with false has the same
    // override but is passed over, so both kinds can come from one class.
    explicit RemoteHandlingPage(bool handles) { setHandlesRemoteControlEvents(handles); }
    void remoteControlReceivedWithEvent(const RemoteControlEvent& event) override { events.append(event); }
    QList<RemoteControlEvent> events;
};

} // namespace

TEST(RemoteCommandCenter, APageOnScreenThatHandlesEventsTakesThemBeforeTheDelegateUntilItGoes)
{
    RemoteRecordingDelegate delegate;
    Application::shared().setDelegate(&delegate);
    Window window;
    auto* navigation = new NavigationController(new RemoteHandlingPage(false));
    window.setRootViewController(navigation);
    // The page has to be on screen to be found, so the window is made key and visible before the
    // first event is sent.
    window.makeKeyAndVisible();
    RemoteCommandCenter& center = RemoteCommandCenter::shared();

    // send() passes an event on directly, so no bus is needed and the center is not started here.
    center.send(RemoteControlEvent::Play);
    EXPECT_EQ(delegate.events.size(), 1) << "a page that does not handle them lets them through";

    auto* page = new RemoteHandlingPage(true);
    // Becomes null when the page is destroyed, so the end of the test can check that without
    // touching a dead object.
    QPointer<RemoteHandlingPage> guard(page);
    navigation->pushViewController(page, false);
    center.send(RemoteControlEvent::Pause);
    ASSERT_EQ(page->events.size(), 1);
    EXPECT_EQ(page->events.first().subtype, RemoteControlEvent::Pause);
    // Still 1: an event the page takes does not reach the delegate as well.
    EXPECT_EQ(delegate.events.size(), 1);

    // Covered by another page, then back on top.
    navigation->pushViewController(new RemoteHandlingPage(false), false);
    // Only the top page counts. The covered page gets nothing although it handles events, and the
    // delegate's count goes from 1 to 2.
    center.send(RemoteControlEvent::NextTrack);
    EXPECT_EQ(page->events.size(), 1);
    EXPECT_EQ(delegate.events.size(), 2);
    navigation->popViewControllerAnimated(false);
    center.send(RemoteControlEvent::Play);
    EXPECT_EQ(page->events.size(), 2);

    // This second pop removes the handling page itself, leaving the root page, which handles no
    // events.
    navigation->popViewControllerAnimated(false);
    // The popped page may be deleted only when the event loop runs, so the loop gets a turn before
    // the guard is checked.
    testsupport::processEvents();
    EXPECT_TRUE(guard.isNull()) << "the popped page is gone";
    center.send(RemoteControlEvent::Play);
    EXPECT_EQ(delegate.events.size(), 3);
    EXPECT_EQ(ViewController::remoteControlResponder(), nullptr);
    // The window and the delegate are local, so the application must hold neither of them when the
    // test returns.
    window.setRootViewController(nullptr);
    Application::shared().setKeyWindow(nullptr);
    Application::shared().setDelegate(nullptr);
}
