#include "platform/FileLock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;

// Whatever a holder that was killed left in the file, the lock is free at once; a live holder
// (here another lock on the same file) keeps it until it lets go.
TEST(FileLock, IsFreeWhateverALeftFileHoldsAndTakenOnlyOnceAtATime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QList<std::pair<const char*, QByteArray>> leftOver{
        {"nothing (killed between making the file and writing it)", QByteArray()},
        {"the id of a process that has ended", QByteArray("999999999\ncitymedia\nhost\n")},
        {"the id of this very process", QByteArray::number(qint64(getpid())) + "\ncitymedia\n"},
        {"bytes that mean nothing", QByteArray("\x01\xff garbage")},
    };
    for (const auto& [what, bytes] : leftOver) {
        SCOPED_TRACE(what);
        const QString path = dir.filePath(QStringLiteral("store.lock"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        FileLock first(path);
        EXPECT_TRUE(first.tryLock());
        FileLock second(path);
        EXPECT_FALSE(second.tryLock());
        EXPECT_FALSE(second.tryLock(20));
        first.unlock();
        EXPECT_TRUE(second.tryLock());
        EXPECT_TRUE(QFile::exists(path));
    }
    // A folder that cannot hold the file gives no lock.
    FileLock nowhere(dir.filePath(QStringLiteral("missing/folder/store.lock")));
    EXPECT_FALSE(nowhere.tryLock());
    EXPECT_FALSE(nowhere.isLocked());
}
