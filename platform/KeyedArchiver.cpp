/*
 * Writes values to archive files and reads them back, with ArchiveStream doing the encoding and
 * decoding. Failures come back as false or nullopt, and the file functions also report them,
 * except that a file that does not exist gives nullopt without a report.
 */
#include "platform/KeyedArchiver.h"

#include "platform/ArchiveStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

QByteArray KeyedArchiver::archivedData(const QVariant& root)
{
    return ArchiveStream::encode(root, Magic, FormatVersion);
}

bool KeyedArchiver::archiveRootObject(const QVariant& root, const QString& path)
{
    const QByteArray data = archivedData(root);
    // Checked before the disk is touched, so a value that cannot be archived leaves an existing
    // file as it was.
    if (data.isEmpty()) {
        RecordMapper::reportOnce(
            ReportSubject, QStringLiteral("cannot archive a value of type %1").arg(QString::fromLatin1(root.typeName())));
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // QSaveFile replaces the target only in commit(), which is not reached after a failed open or
    // a short write.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        RecordMapper::reportOnce(ReportSubject, QStringLiteral("cannot write archive %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

std::optional<QVariant> KeyedArchiver::unarchiveTree(const QByteArray& data)
{
    return ArchiveStream::decode(data, Magic, FormatVersion);
}

std::optional<QVariant> KeyedArchiver::unarchiveTreeWithFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        RecordMapper::reportOnce(ReportSubject, QStringLiteral("cannot read archive %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    const std::optional<QVariant> tree = unarchiveTree(file.readAll());
    if (!tree)
        RecordMapper::reportOnce(ReportSubject, QStringLiteral("archive %1 is damaged; read as empty").arg(path));
    return tree;
}

} // namespace platform
