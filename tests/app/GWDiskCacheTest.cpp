#include "app/GWDiskCache.h"
#include "app/ZRAppCache.h"
#include "base/ZRAppConfig.h"
#include "platform/Application.h"
#include "platform/NotificationCenter.h"
#include "services/platformserver/ZRCityInfo.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

ZRCityInfo city(const char* code)
{
    ZRCityInfo c;
    c.cityCode = QString::fromLatin1(code);
    return c;
}

} // namespace

TEST(GWDiskCache, SavesReadsAndClearsInOrderOnItsQueue)
{
    GWDiskCache cache(QStringLiteral("test-order"));
    EXPECT_TRUE(cache.cacheDirectory().endsWith(GWDiskCache::reverseDNSPrefix() + ".GWDiskCache.test-order"));
    EXPECT_TRUE(QFileInfo(cache.cacheDirectory()).isDir());

    // A read issued right after a write sees the written object.
    cache.saveObject(city("A"), "city", "sub/dir");
    EXPECT_EQ(cache.objectWithFileName<ZRCityInfo>("city", "sub/dir")->cityCode, "A");
    EXPECT_EQ(cache.objectWithFileName("city", "sub/dir").value<ZRCityInfo>().cityCode, "A");
    // Only the expected type is taken.
    EXPECT_FALSE(cache.objectWithFileName<QString>("city", "sub/dir").has_value());

    // A clear queued before a save does not remove what the save writes.
    cache.clearAllCache();
    cache.saveObject(city("B"), "city");
    EXPECT_EQ(cache.objectWithFileName<ZRCityInfo>("city")->cityCode, "B");
    EXPECT_FALSE(cache.objectWithFileName("city", "sub/dir").isValid());

    cache.clearCacheAtPath("nothing-here");
    cache.clearAllCache();
    cache.waitForPendingWork();
    EXPECT_FALSE(QFileInfo::exists(cache.cacheDirectory()));
}

TEST(GWDiskCache, IgnoresWhatCannotBeArchivedAndEmptyNames)
{
    GWDiskCache cache(QStringLiteral("test-ignore"));
    QObject object;
    cache.saveObject(QVariant::fromValue(&object), "object");
    cache.saveObject(city("A"), QString());
    cache.waitForPendingWork();
    EXPECT_FALSE(cache.objectWithFileName("object").isValid());
    EXPECT_TRUE(QDir(cache.cacheDirectory()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_FALSE(cache.objectWithFileName(QString()).isValid());
}

TEST(ZRAppCache, SingletonsAreStoredUnderTheirClassName)
{
    ZRAppCache cache;
    cache.saveSingletonObject(city("C"));
    cache.diskCache().waitForPendingWork();
    EXPECT_TRUE(QFileInfo(cache.diskCache().cacheDirectory() + "/ZRCityInfo").isFile());
    EXPECT_EQ(cache.singletonObjectWithClass<ZRCityInfo>()->cityCode, "C");
    cache.removeSingletonObjectInCacheWithClass<ZRCityInfo>();
    EXPECT_FALSE(cache.singletonObjectWithClass<ZRCityInfo>().has_value());

    cache.setHierarchicalKeys({"a", "b"});
    cache.saveObject(QStringLiteral("v"), "k");
    EXPECT_EQ(cache.objectForKey("k").toString(), "v");
    cache.diskCache().waitForPendingWork();
    EXPECT_TRUE(QFileInfo(cache.diskCache().cacheDirectory() + "/a/b/k").isFile());
    cache.clearAllCacheOfHierarchicalKeys();
    EXPECT_FALSE(cache.objectForKey("k").isValid());
}

TEST(ZRAppCache, FolderFromHierarchicalKeys)
{
    EXPECT_EQ(ZRAppCache::directoryPathWithHierarchicalKeys({"a", 5, "", "b"}), "a/b");
    EXPECT_EQ(ZRAppCache::directoryPathWithHierarchicalKeys({5, "a"}), "");
    EXPECT_EQ(ZRAppCache::directoryPathWithHierarchicalKeys({}), "");
    ZRAppCache cache;
    EXPECT_EQ(cache.filePathWithHierarchicalKeysForKey("k"), "k");
}

TEST(ZRAppCache, TheFirstRunOfANewVersionStartsEmpty)
{
    // The test home has no remembered version, so this run counts as a new installation.
    ASSERT_TRUE(ZRAppConfig::shareInstance().isNewVersionInstalled());
    GWDiskCache previousRun;
    previousRun.saveObject(city("old"), "ZRCityInfo");
    previousRun.waitForPendingWork();
    EXPECT_FALSE(ZRAppCache::shareInstance().singletonObjectWithClass<ZRCityInfo>().has_value());
}

namespace {

constexpr char QuitChildVariable[] = "CITYMEDIA_DISK_CACHE_QUIT_CHILD";

// Large enough that its write is still on the way when the process would end.
QByteArray largeObject()
{
    QByteArray bytes(48 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 % 251);
    return bytes;
}

} // namespace

// Run by the test below in a process of its own: the application's cache queues a save while the
// state is written at quit, and the process then ends at once, as the end of main() does when a
// player still holds its pipeline.
TEST(GWDiskCacheAtQuit, Child)
{
    if (qEnvironmentVariableIsEmpty(QuitChildVariable))
        GTEST_SKIP() << "run by GWDiskCacheAtQuit.ASaveQueuedWhenTheApplicationQuitsIsWrittenWhole";
    platform::Application::shared().launch();
    auto* cache = new GWDiskCache(QStringLiteral("test-quit")); // the application's cache lives on
    platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::WillTerminateNotification, nullptr,
        [cache](const platform::Notification&) { cache->saveObject(largeObject(), QStringLiteral("state")); });
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    std::fflush(nullptr);
    _exit(0);
}

// The quit path ended the process while the disk cache's queue still held the save made at quit:
// a save queued before the end is written whole.
TEST(GWDiskCacheAtQuit, ASaveQueuedWhenTheApplicationQuitsIsWrittenWhole)
{
    if (!qEnvironmentVariableIsEmpty(QuitChildVariable))
        GTEST_SKIP();
    GWDiskCache cache(QStringLiteral("test-quit"));
    cache.clearAllCache();
    cache.waitForPendingWork();
    const auto [code, output] = testsupport::runInChildProcess(
        QStringLiteral("GWDiskCacheAtQuit.Child"),
        {{QString::fromLatin1(QuitChildVariable), QStringLiteral("1")},
         {QString::fromLatin1(testsupport::SharedHomeVariable), QDir::homePath()}});
    ASSERT_EQ(code, 0) << qPrintable(output);
    const std::optional<QByteArray> saved = cache.objectWithFileName<QByteArray>(QStringLiteral("state"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(*saved == largeObject());
}
