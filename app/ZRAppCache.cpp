/*
 * Stores objects on disk in folders named by a chain of hierarchical keys. Saving, reading and
 * removing all turn m_hierarchicalKeys into a path at the time of the call, so an object is found
 * again only while the keys give the same path. The empty path stands for the whole cache when
 * clearing.
 */
#include "app/ZRAppCache.h"

#include "base/ZRAppConfig.h"

ZRAppCache& ZRAppCache::shareInstance()
{
    static ZRAppCache* cache = [] {
        auto* c = new ZRAppCache;
        // Queued before any read or write of this run, so they see an empty cache.
        if (ZRAppConfig::shareInstance().isNewVersionInstalled())
            c->clearAllCache();
        return c;
    }();
    return *cache;
}

GWDiskCache& ZRAppCache::diskCache()
{
    if (!m_diskCache)
        m_diskCache = std::make_unique<GWDiskCache>();
    return *m_diskCache;
}

void ZRAppCache::saveObject(const QVariant& object, const QString& key)
{
    // An invalid value or empty key is dropped silently.
    if (!object.isValid() || key.isEmpty())
        return;
    diskCache().saveObject(object, key, directoryPathFromSelfHierarchicalKeys());
}

QVariant ZRAppCache::objectForKey(const QString& key)
{
    return diskCache().objectWithFileName(key, directoryPathFromSelfHierarchicalKeys());
}

void ZRAppCache::removeObjectInCacheForKey(const QString& key)
{
    diskCache().clearCacheAtPath(filePathWithHierarchicalKeysForKey(key));
}

void ZRAppCache::clearCacheAtHierarchicalKeys(const QVariantList& keys)
{
    if (!keys.isEmpty())
        diskCache().clearCacheAtPath(directoryPathWithHierarchicalKeys(keys));
}

void ZRAppCache::clearAllCacheOfHierarchicalKeys()
{
    // Only the first key counts, so keys "news" and "list" clear the whole "news" folder.
    diskCache().clearCacheAtPath(directoryPathWithHierarchicalKeys(m_hierarchicalKeys.mid(0, 1)));
}

void ZRAppCache::clearAllCache()
{
    diskCache().clearCacheAtPath({});
}

QString ZRAppCache::directoryPathFromSelfHierarchicalKeys() const
{
    return directoryPathWithHierarchicalKeys(m_hierarchicalKeys);
}

QString ZRAppCache::directoryPathWithHierarchicalKeys(const QVariantList& keys)
{
    QString path;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QVariant& key = keys.at(i);
        // Keys that are not text or are empty are skipped, except the first, which makes the path
        // empty: "news", 7, "list" gives "news/list".
        const bool usable = key.metaType().id() == QMetaType::QString && !key.toString().isEmpty();
        if (!usable) {
            if (i == 0)
                return {};
            continue;
        }
        path = path.isEmpty() ? key.toString() : path + QLatin1Char('/') + key.toString();
    }
    return path;
}

QString ZRAppCache::filePathWithHierarchicalKeysForKey(const QString& key) const
{
    const QString folder = directoryPathFromSelfHierarchicalKeys();
    // Without a folder the key alone is the path.
    return folder.isEmpty() ? key : folder + QLatin1Char('/') + key;
}
