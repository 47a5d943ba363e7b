#pragma once

#include <QByteArrayView>
#include <QMetaType>
#include <QVariant>
#include <optional>

namespace platform {

// Reads one archive tree value in the form QDataStream (big-endian, Qt 6.4) gives a QVariant,
// without handing the stream to QVariant: only the value types archives hold are read (nil,
// Booleans, numbers, texts, byte arrays, text and byte-array lists, dates and times, addresses,
// positions, lists and maps), nesting is limited, and every count and length is checked against
// the bytes left before anything is made. Anything else reads as no value.
class ArchiveTreeReader {
public:
    static constexpr int MaxDepth = 256;

    // The value the bytes hold, whole; nullopt for damage, another type, nesting deeper than
    // maxDepth or bytes left over.
    static std::optional<QVariant> read(QByteArrayView bytes, int maxDepth = MaxDepth);
    // The value at the start of the bytes, with the number of bytes it takes in used; what
    // follows it is not looked at.
    static std::optional<QVariant> readFirst(QByteArrayView bytes, qsizetype* used, int maxDepth = MaxDepth);

    // Whether a leaf value of the type reads back (lists and maps are not leaves).
    static bool isReadableLeafType(QMetaType type);
};

} // namespace platform
