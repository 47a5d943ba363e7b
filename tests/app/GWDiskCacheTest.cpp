#include "app/GWDiskCache.h"
#include "app/ZRAppCache.h"
#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRCityInfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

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
