/*
 * Keeps archived objects as files under one folder per namespace, with a serial queue ordering all
 * reads, writes and removals. Paths are worked out on the caller's side, and the queued tasks then
 * work on copies of them. Because reads go through the same queue, they see every save or removal
 * queued before them.
 */
#include "app/GWDiskCache.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

#ifndef CITYMEDIA_REVERSE_DNS_PREFIX
// Used when the build defines no prefix. The prefix is part of the folder name, so changing it
// leaves existing cache files behind.
#define CITYMEDIA_REVERSE_DNS_PREFIX "org.citymedia"
#endif

QString GWDiskCache::reverseDNSPrefix()
{
    return QStringLiteral(CITYMEDIA_REVERSE_DNS_PREFIX);
}

GWDiskCache::GWDiskCache(const QString& nameSpace)
    : m_cacheDirectory(platform::Paths::cachesDirectory() + QLatin1Char('/') + reverseDNSPrefix()
                       + QStringLiteral(".GWDiskCache.") + nameSpace)
{
    QDir().mkpath(m_cacheDirectory);
}

GWDiskCache::~GWDiskCache() = default; // the queue finishes what is queued

platform::SerialQueue& GWDiskCache::ioQueue()
{
    if (!m_ioQueue)
        m_ioQueue = std::make_unique<platform::SerialQueue>(reverseDNSPrefix() + QStringLiteral(".GWDiskCache"),
                                                            platform::SerialQueue::AtExit::Finish);
    return *m_ioQueue;
}

// File "a" in directory "b" gives <cache>/b/a. With both empty the result is the cache folder
// itself, which clearing the whole cache relies on.
QString GWDiskCache::filePathWithFileName(const QString& fileName, const QString& directory) const
{
    QString path = m_cacheDirectory;
    if (!directory.isEmpty())
        path += QLatin1Char('/') + directory;
    if (!fileName.isEmpty())
        path += QLatin1Char('/') + fileName;
    return path;
}

void GWDiskCache::saveObject(const QVariant& object, const QString& fileName, const QString& directory)
{
    if (fileName.isEmpty() || !platform::RecordMapper::isArchivable(object))
        return;
    const QString folder = filePathWithFileName({}, directory);
    const QString path = filePathWithFileName(fileName, directory);
    ioQueue().async([object, folder, path] {
        // The folder is made again inside the task, since a removal queued earlier may have
        // deleted it.
        QDir().mkpath(folder);
        platform::KeyedArchiver::archiveRootObject(object, path);
    });
}

std::optional<QVariant> GWDiskCache::readTree(const QString& fileName, const QString& directory)
{
    if (fileName.isEmpty())
        return std::nullopt;
    const QString path = filePathWithFileName(fileName, directory);
    std::optional<QVariant> tree;
    // sync() blocks until the task has run, which is why capturing locals by reference works here.
    ioQueue().sync([&] {
        if (QFileInfo(path).isFile())
            tree = platform::KeyedArchiver::unarchiveTreeWithFile(path);
    });
    return tree;
}

QVariant GWDiskCache::objectWithFileName(const QString& fileName, const QString& directory)
{
    const std::optional<QVariant> tree = readTree(fileName, directory);
    if (!tree)
        return {};
    return platform::RecordMapper::fromArchiveTree(*tree, QMetaType::fromType<QVariant>()).value_or(QVariant());
}

void GWDiskCache::clearCacheAtPath(const QString& directory)
{
    const QString path = filePathWithFileName({}, directory);
    ioQueue().async([path] {
        const QFileInfo info(path);
        if (info.isDir())
            QDir(path).removeRecursively();
        else if (info.exists())
            QFile::remove(path);
    });
}

void GWDiskCache::waitForPendingWork()
{
    // An empty task on a serial queue runs only after everything queued before it.
    ioQueue().sync([] {});
}
