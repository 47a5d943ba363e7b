/*
 * Raw bytes written to the push service's local socket come out as decoded payloads at a delegate
 * set on the shared application, and these tests check both ends of that path. The fixture starts
 * the shared service before a test and stops it afterwards; tests that restart it themselves rely
 * on the same singleton keeping its registration state in between. Delivery and callbacks may need
 * the event loop, so the tests wait for a condition before they assert. One test plays a second
 * running copy to settle who owns the socket.
 */
#include "platform/PushService.h"
#include "platform/Application.h"
#include "platform/FileLock.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

using namespace platform;

namespace {

struct PushRecordingDelegate : ApplicationDelegate {
    QList<PushPayload> payloads;
    void didReceiveRemoteNotification(const PushPayload& payload) override { payloads.append(payload); }
};

class PushServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application::shared().setDelegate(&delegate);
        PushService::shared().startWithAppId(2200123456u, QStringLiteral("I7Q2W9E4R1TZ"));
    }
    // Some tests have already stopped the service, so a second stop() has to be accepted. The
    // delegate is a fixture member, so the application must let go of it before the fixture is
    // destroyed.
    void TearDown() override
    {
        PushService::shared().stop();
        Application::shared().setDelegate(nullptr);
    }

    // Uses one connection per call and closes it after the bytes, so that the end of the
    // connection can end a message without a newline. A failed ASSERT here leaves only this
    // helper; the calling test goes on.
    static void send(const QByteArray& bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(PushService::shared().socketPath());
        ASSERT_TRUE(socket.waitForConnected(2000)) << socket.errorString().toStdString();
        socket.write(bytes);
        socket.flush();
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(2000);
    }

    PushRecordingDelegate delegate;
};

} // namespace

TEST_F(PushServiceTest, PayloadsFromTheSocketReachTheDelegateInTheSendersKeyOrder)
{
    send(R"({"wap":"http://m.example/n/1","aps":{"alert":"X"},"app":"y"})");
    // Two newline-separated messages in one connection are two payloads; with the unterminated one
    // above that makes three.
    send("{\"aps\":{\"alert\":\"A\"}}\n{\"app\":\"cam\",\"aps\":{\"alert\":\"B\"}}\n");
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.payloads.size() == 3; }));
    // Sorted keys would read app, aps, wap, so this order can only come from the text as sent.
    EXPECT_EQ(delegate.payloads[0].keyOrder, (QStringList{"wap", "aps", "app"}));
    EXPECT_EQ(delegate.payloads[0].values.value("wap").toString(), QStringLiteral("http://m.example/n/1"));
    EXPECT_EQ(delegate.payloads[2].keyOrder, (QStringList{"app", "aps"}));
    EXPECT_EQ(delegate.payloads[2].values.value("aps").toMap().value("alert").toString(), QStringLiteral("B"));
}

TEST_F(PushServiceTest, MalformedAndOversizedPayloadsAreIgnored)
{
    const QByteArray huge = "{\"aps\":{\"alert\":\"" + QByteArray(PushService::MaxPayloadBytes + 10, 'x') + "\"}}";
    for (const QByteArray& bad : {QByteArray("not json"), QByteArray("[1,2]"), QByteArray("\"text\""),
                                  QByteArray("{\"a\":"), QByteArray("\xff\xfe{}"), huge, huge + '\n'})
        send(bad);
    // A good message goes last as a marker, to show that the service still works after the bad
    // ones.
    send(R"({"aps":{"alert":"ok"}})");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !delegate.payloads.isEmpty(); }));
    // A bad payload delivered late would turn up here as a second entry.
    testsupport::runEventLoop(50);
    ASSERT_EQ(delegate.payloads.size(), 1);
    EXPECT_EQ(delegate.payloads[0].values.value("aps").toMap().value("alert").toString(), QStringLiteral("ok"));
}

TEST_F(PushServiceTest, RegistrationIdIsMadeOnceAndTheUnregisteredStateHoldsBackReregistration)
{
    PushService& push = PushService::shared();
    int successes = 0;
    QList<Error> failures;
    auto ok = [&] { ++successes; };
    auto failed = [&](const Error& e) { failures.append(e); };

    push.registerDevice(QByteArray(32, '\x01'), ok, failed);
    ASSERT_TRUE(testsupport::waitUntil([&] { return successes == 1; }));
    const QString id = push.registrationId();
    EXPECT_FALSE(id.isEmpty());
    push.registerDevice(QByteArray(32, '\x02'), ok, failed);
    ASSERT_TRUE(testsupport::waitUntil([&] { return successes == 2; }));
    EXPECT_EQ(push.registrationId(), id);

    push.registerDevice(QByteArray(), ok, failed);
    ASSERT_TRUE(testsupport::waitUntil([&] { return failures.size() == 1; }));
    EXPECT_EQ(failures[0].domain, PushService::ErrorDomain);

    // Set after start, the callback still runs once for this start.
    int reregistered = 0;
    push.setReregisterCallback([&] { ++reregistered; });
    EXPECT_EQ(reregistered, 1);
    // The one run for this start is used up, so a new callback is stored without being run.
    push.setReregisterCallback([&] { ++reregistered; });
    EXPECT_EQ(reregistered, 1);

    push.unregisterDevice();
    EXPECT_TRUE(push.isUnregistered());
    EXPECT_TRUE(push.registrationId().isEmpty());
    // The unregistered state outlasts a restart, so the callback set afterwards is not run and the
    // count stays 1.
    push.stop();
    push.startWithAppId(2200123456u, QStringLiteral("I7Q2W9E4R1TZ"));
    push.setReregisterCallback([&] { ++reregistered; });
    EXPECT_EQ(reregistered, 1);

    push.registerDevice(QByteArray(32, '\x03'), ok, failed);
    ASSERT_TRUE(testsupport::waitUntil([&] { return successes == 3; }));
    EXPECT_FALSE(push.isUnregistered());
    // Registering has cleared that state, so the next start runs the callback again and 1 becomes
    // 2.
    push.stop();
    push.startWithAppId(2200123456u, QStringLiteral("I7Q2W9E4R1TZ"));
    push.setReregisterCallback([&] { ++reregistered; });
    EXPECT_EQ(reregistered, 2);

    // With the service stopped, registering ends in the failure callback: the second failure,
    // after the empty token's.
    push.stop();
    push.registerDevice(QByteArray(32, '\x04'), ok, failed);
    ASSERT_TRUE(testsupport::waitUntil([&] { return failures.size() == 2; }));
    EXPECT_EQ(successes, 3);
}

TEST_F(PushServiceTest, LaunchHandlingAndLocalNotifications)
{
    PushService& push = PushService::shared();
    QStringList calls;
    push.handleLaunching(
        {{PushService::LaunchOptionsRemoteNotificationKey, QVariantMap{{"aps", QVariantMap{}}}}},
        [&] { calls << "ok"; }, [&](const Error&) { calls << "failed"; });
    push.stop();
    push.handleLaunching(
        {}, [&] { calls << "ok"; }, [&](const Error&) { calls << "failed"; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (QStringList{"ok", "failed"}));

    const QVariantMap clock{{"alertBody", "闹钟"}, {"userInfo", QVariantMap{{"clockID", "myid"}}}};
    const QVariantMap other{{"alertBody", "x"}, {"userInfo", QVariantMap{{"clockID", "other"}}}};
    EXPECT_TRUE(push.handleLocalNotification(clock, "clockID", "myid"));
    // The value under clockID is not the one asked for, so the notification is refused and stays
    // out of the list checked next.
    EXPECT_FALSE(push.handleLocalNotification(other, "clockID", "myid"));
    EXPECT_EQ(push.localNotifications(), QList<QVariantMap>{clock});
    push.deleteLocalNotification(clock);
    EXPECT_TRUE(push.localNotifications().isEmpty());
}

// A copy started while another runs leaves that copy's socket alone (it used to remove it and
// take the messages meant for the other); a socket left by a copy that has ended is replaced.
TEST_F(PushServiceTest, TheSocketBelongsToTheCopyThatHoldsItsLock)
{
    PushService& push = PushService::shared();
    push.stop();
    const QString path = push.socketPath();
    {
        // Another running copy: it holds the lock and listens.
        FileLock otherCopy(path + QStringLiteral(".lock"));
        ASSERT_TRUE(otherCopy.tryLock());
        QLocalServer other;
        QLocalServer::removeServer(path);
        ASSERT_TRUE(other.listen(path));
        push.startWithAppId(2200123456u, QStringLiteral("I7Q2W9E4R1TZ"));
        EXPECT_FALSE(push.isListening());
        // send() connects to the service's own path, which is also the other server's, so the
        // message has to arrive there.
        send(R"({"aps":{"alert":"for the other copy"}})");
        EXPECT_TRUE(testsupport::waitUntil([&] { return other.hasPendingConnections(); }));
        push.stop();
    }
    // The other copy went without closing its socket: the file stays, and is taken over.
    QFile leftOver(path);
    // A plain file plays the dead socket: the path is occupied, but nobody holds the lock any
    // more.
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();
    push.startWithAppId(2200123456u, QStringLiteral("I7Q2W9E4R1TZ"));
    ASSERT_TRUE(push.isListening());
    send(R"({"aps":{"alert":"mine"}})");
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.payloads.size() == 1; }));
    EXPECT_EQ(delegate.payloads[0].alertText(), QStringLiteral("mine"));
}
