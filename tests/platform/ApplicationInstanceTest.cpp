/*
 * Starts several copies of the application's single-instance guard within one process. The first
 * copy in a data folder runs and listens on a local socket; a later one passes its arguments over
 * and ends. The running copy answers from this thread's event loop, so the tests must keep that
 * loop turning while another thread or socket waits for it. The helpers do this with waitUntil(),
 * once around a whole later start and once around raw bytes written to the socket.
 */
#include "platform/ApplicationInstance.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

using namespace platform;

namespace {

// A later start in folder: run on a thread of its own, since it waits for the copy that runs
// on this thread's loop to answer.
ApplicationInstance::Start startElsewhere(const QString& folder, const QStringList& arguments)
{
    std::optional<ApplicationInstance::Start> result;
    // The thread writes to result by reference, so it has to be finished before this function
    // returns.
    std::unique_ptr<QThread> thread(
        QThread::create([&] { result = ApplicationInstance(folder).start(arguments); }));
    thread->start();
    // Turns this thread's event loop while it waits. A plain wait() here would block the running
    // copy, which could then never answer the later start.
    EXPECT_TRUE(testsupport::waitUntil([&] { return thread->isFinished(); }, 60000));
    thread->wait();
    return result.value_or(ApplicationInstance::Start::Failed);
}

// Sends bytes to the running copy as a later start would; its answer.
QByteArray send(const QString& socketPath, const QByteArray& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    EXPECT_TRUE(socket.waitForConnected(2000));
    socket.write(bytes);
    socket.flush();
    QByteArray answer;
    // The copy closes the connection when it is done with a message, and that marks the end of the
    // answer. Bytes can arrive together with the close, hence the last readAll() below.
    testsupport::waitUntil([&] {
        answer += socket.readAll();
        return socket.state() == QLocalSocket::UnconnectedState;
    });
    return answer + socket.readAll();
}

} // namespace

TEST(ApplicationInstance, ALaterStartHandsItsArgumentsToTheCopyRunningInItsFolderAndEnds)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("data"));
    ApplicationInstance running(folder);
    ASSERT_EQ(running.start({}), ApplicationInstance::Start::Running);
    QList<QStringList> received;
    QObject::connect(&running, &ApplicationInstance::argumentsReceived,
                     [&](const QStringList& arguments) { received.append(arguments); });

    // A space, characters beyond ASCII and an empty argument: each must arrive as it was, and the
    // list must keep its length of three.
    const QStringList arguments{QStringLiteral("--feedback"), QStringLiteral("栖川 新闻"), QString()};
    EXPECT_EQ(startElsewhere(folder, arguments), ApplicationInstance::Start::HandedOver);
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], arguments);

    // Another data folder is another copy's, which runs beside this one.
    ApplicationInstance other(home.filePath(QStringLiteral("other-data")));
    EXPECT_EQ(other.start({}), ApplicationInstance::Start::Running);
    EXPECT_NE(other.socketPath(), running.socketPath());
}

// A copy killed with kill -9 leaves its lock file and its socket file behind: the next start
// takes the folder at once and listens in place of the dead socket.
TEST(ApplicationInstance, TheLockAndSocketLeftByAKilledCopyAreTakenAtOnce)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("data"));
    // Held in an optional so that reset() can end the copy in the middle of the test. Both paths
    // are read before that, while the object still exists.
    std::optional<ApplicationInstance> killed(std::in_place, folder);
    ASSERT_EQ(killed->start({}), ApplicationInstance::Start::Running);
    const QString lockPath = killed->lockPath();
    const QString socketPath = killed->socketPath();
    killed.reset();
    // The lock file is tried both empty and with content, as the next start must get past either.
    for (const QByteArray& lockContent : {QByteArray(), QByteArray("999999999\ncitymedia\nhost\n")}) {
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(lockContent);
        lock.close();
        QFile socket(socketPath);
        // An ordinary file in the socket's place, at which nothing listens. The new copy has to
        // replace it before it can be reached there.
        ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
        socket.close();

        // Ends with the round, which frees the folder for the next lock content.
        ApplicationInstance next(folder);
        ASSERT_EQ(next.start({}), ApplicationInstance::Start::Running);
        QStringList received;
        QObject::connect(&next, &ApplicationInstance::argumentsReceived,
                         [&](const QStringList& arguments) { received = arguments; });
        EXPECT_EQ(startElsewhere(folder, {QStringLiteral("--x")}), ApplicationInstance::Start::HandedOver);
        EXPECT_TRUE(testsupport::waitUntil([&] { return !received.isEmpty(); }));
    }
}

TEST(ApplicationInstance, WhatIsNotAListOfArgumentsIsRefusedAndTheCopyGoesOnServing)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("data"));
    ApplicationInstance running(folder);
    ASSERT_EQ(running.start({}), ApplicationInstance::Start::Running);
    int received = 0;
    QObject::connect(&running, &ApplicationInstance::argumentsReceived, [&](const QStringList&) { ++received; });

    const QList<std::pair<const char*, QByteArray>> bad{
        {"not JSON", "--feedback\n"},
        {"an object", "{\"a\":\"b\"}\n"},
        {"a list holding a number", "[\"--feedback\",1]\n"},
        {"longer than a message may be", QByteArray(ApplicationInstance::MaxMessageBytes + 2, '[')},
    };
    // A refused message gets no answer at all, only a closed connection, so send() returns
    // nothing.
    for (const auto& [what, bytes] : bad)
        EXPECT_EQ(send(running.socketPath(), bytes), QByteArray()) << what;
    EXPECT_EQ(received, 0);
    // The same copy still takes a proper list after all the refusals, and received goes from 0 to
    // 1.
    EXPECT_EQ(send(running.socketPath(), "[\"--feedback\"]\n"), QByteArray("ok\n"));
    EXPECT_EQ(received, 1);
}
