#pragma once

#include <QByteArray>
#include <QVariant>
#include <optional>

namespace platform {

// The binary frame of keyed archives: a four-byte magic, a format version, the payload's
// SHA-256 and an archive tree written with QDataStream, so a truncated or damaged archive never
// decodes into something else.
class ArchiveStream {
public:
    // The value's archive tree (see RecordMapper), written as it is walked; empty when the value
    // cannot be archived.
    static QByteArray encode(const QVariant& value, quint32 magic, quint32 version);
    // nullopt for anything but a complete, intact frame of this magic and version whose tree
    // ArchiveTreeReader takes.
    static std::optional<QVariant> decode(const QByteArray& data, quint32 magic, quint32 version);
};

} // namespace platform
