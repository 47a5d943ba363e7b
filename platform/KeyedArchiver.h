#pragma once

#include "platform/RecordMapper.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace platform {

// Keyed archives of records and plain values (see RecordMapper's archive trees) in a versioned
// binary format with a digest. Files are written atomically: the old file stays until the new
// one is complete. A missing, truncated or corrupt archive reads as no object (reported once).
class KeyedArchiver {
public:
    static constexpr quint32 Magic = 0x434d4b41; // "CMKA"
    static constexpr quint32 FormatVersion = 1;
    static inline const QString ReportSubject = QStringLiteral("archives"); // of the problems it reports

    // Empty when the value cannot be archived.
    static QByteArray archivedData(const QVariant& root);
    // False when the value cannot be archived or the file cannot be written.
    static bool archiveRootObject(const QVariant& root, const QString& path);

    // The archive tree, or nullopt for anything that is not an intact archive.
    static std::optional<QVariant> unarchiveTree(const QByteArray& data);
    static std::optional<QVariant> unarchiveTreeWithFile(const QString& path);

    // The archived value when it is of type T; nullopt otherwise.
    template <typename T>
    static std::optional<T> unarchiveObjectWithData(const QByteArray& data)
    {
        const std::optional<QVariant> tree = unarchiveTree(data);
        return tree ? RecordMapper::fromArchiveTree<T>(*tree) : std::nullopt;
    }
    template <typename T>
    static std::optional<T> unarchiveObjectWithFile(const QString& path)
    {
        const std::optional<QVariant> tree = unarchiveTreeWithFile(path);
        if (!tree)
            return std::nullopt;
        std::optional<T> value = RecordMapper::fromArchiveTree<T>(*tree);
        if (!value)
            RecordMapper::reportOnce(ReportSubject, QStringLiteral("archive %1 does not hold the expected %2")
                                         .arg(path, QString::fromLatin1(QMetaType::fromType<T>().name())));
        return value;
    }
    template <typename T>
    static bool archiveRootObject(const T& value, const QString& path)
    {
        return archiveRootObject(QVariant::fromValue(value), path);
    }
};

} // namespace platform
