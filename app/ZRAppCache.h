#pragma once

#include "app/GWDiskCache.h"

#include <QVariantList>
#include <memory>

// The application's cache over the disk cache "default": feature states store themselves in
// it under their class name. Emptied whole in the first run of a newly installed version.
class ZRAppCache {
public:
    static ZRAppCache& shareInstance();
    ZRAppCache() = default;

    GWDiskCache& diskCache();

    // Sub-folder path for everything saved and read (elements that are not non-empty texts are
    // skipped); empty by default.
    QVariantList hierarchicalKeys() const { return m_hierarchicalKeys; }
    void setHierarchicalKeys(const QVariantList& keys) { m_hierarchicalKeys = keys; }

    template <typename T>
    void saveSingletonObject(const T& object)
    {
        saveObject(QVariant::fromValue(object), classNameWithClass<T>());
    }
    template <typename T>
    std::optional<T> singletonObjectWithClass()
    {
        return diskCache().objectWithFileName<T>(classNameWithClass<T>(), directoryPathFromSelfHierarchicalKeys());
    }
    template <typename T>
    void removeSingletonObjectInCacheWithClass()
    {
        removeObjectInCacheForKey(classNameWithClass<T>());
    }

    void saveObject(const QVariant& object, const QString& key);
    QVariant objectForKey(const QString& key);
    void removeObjectInCacheForKey(const QString& key);
    void clearCacheAtHierarchicalKeys(const QVariantList& keys);
    void clearAllCacheOfHierarchicalKeys();
    void clearAllCache();

    QString directoryPathFromSelfHierarchicalKeys() const;
    static QString directoryPathWithHierarchicalKeys(const QVariantList& keys);
    QString filePathWithHierarchicalKeysForKey(const QString& key) const;

    template <typename T>
    static QString classNameWithClass()
    {
        return QString::fromUtf8(QMetaType::fromType<T>().name());
    }

private:
    std::unique_ptr<GWDiskCache> m_diskCache;
    QVariantList m_hierarchicalKeys;
};
