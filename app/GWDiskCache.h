#pragma once

#include "platform/KeyedArchiver.h"
#include "platform/SerialQueue.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// Keyed archives of objects in a named folder of the caches folder
// (<caches>/<prefix>.GWDiskCache.<namespace>). All file work runs in order on the cache's own
// serial queue: writes and removals return at once, reads wait for their turn. What is queued
// when the application terminates is written before the process ends.
class GWDiskCache {
public:
    // The reverse-DNS prefix of the folder and queue names (a build setting).
    static QString reverseDNSPrefix();

    GWDiskCache()
        : GWDiskCache(QStringLiteral("default"))
    {
    }
    explicit GWDiskCache(const QString& nameSpace);
    ~GWDiskCache();

    // Stores the object unless it cannot be archived or the file name is empty.
    void saveObject(const QVariant& object, const QString& fileName, const QString& directory = {});
    template <typename T>
    void saveObject(const T& object, const QString& fileName, const QString& directory = {})
    {
        saveObject(QVariant::fromValue(object), fileName, directory);
    }

    // The stored object (records as their own class), or an invalid value.
    QVariant objectWithFileName(const QString& fileName, const QString& directory = {});
    // The stored object when it is a T.
    template <typename T>
    std::optional<T> objectWithFileName(const QString& fileName, const QString& directory = {})
    {
        const std::optional<QVariant> tree = readTree(fileName, directory);
        return tree ? platform::RecordMapper::fromArchiveTree<T>(*tree) : std::nullopt;
    }

    // Removes a sub-folder (or, with an empty directory, the whole cache folder).
    void clearCacheAtPath(const QString& directory);
    void clearAllCache() { clearCacheAtPath({}); }

    QString cacheDirectory() const { return m_cacheDirectory; }
    QString filePathWithFileName(const QString& fileName, const QString& directory = {}) const;

    // Waits until everything queued so far has run.
    void waitForPendingWork();

private:
    platform::SerialQueue& ioQueue();
    std::optional<QVariant> readTree(const QString& fileName, const QString& directory);

    QString m_cacheDirectory;
    std::unique_ptr<platform::SerialQueue> m_ioQueue;
};
