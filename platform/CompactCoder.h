#pragma once

#include "platform/RecordMapper.h"

#include <QByteArray>
#include <QVariant>
#include <optional>

namespace platform {

// Encodes a record (with its class and every property under its own name) into a small data
// value, for storing records inside other files such as property lists, and decodes it back.
// The coding is CBOR after a four-byte magic and a format version.
class CompactCoder {
public:
    static constexpr quint32 Magic = 0x434d4343; // "CMCC"
    static constexpr quint32 FormatVersion = 1;

    // Empty when the value cannot be encoded.
    static QByteArray encode(const QVariant& value);
    template <typename T>
    static QByteArray encodeObject(const T& value)
    {
        return encode(QVariant::fromValue(value));
    }

    // The value as it was encoded (records as their own class); nullopt for damaged data.
    static std::optional<QVariant> decode(const QByteArray& data);
    // The decoded value when it is of type T.
    template <typename T>
    static std::optional<T> decodeObject(const QByteArray& data)
    {
        const std::optional<QVariant> tree = decodeTree(data);
        return tree ? RecordMapper::fromArchiveTree<T>(*tree, RecordMapper::Keys::PropertyNames) : std::nullopt;
    }

private:
    static std::optional<QVariant> decodeTree(const QByteArray& data);
};

} // namespace platform
