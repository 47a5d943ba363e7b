/*
 * Converts values to a compact binary form and back. Encoding has RecordMapper turn the value into
 * a tree of plain variants, writes that as CBOR and puts an eight-byte header in front. Decoding
 * checks the header, reads the tree recursively from the stream and gives it to RecordMapper to
 * rebuild the value. toCbor() and readCompactTree() mirror each other, so a type given its own
 * form in one needs it in the other. A failure at any depth gives up the whole value.
 */
#include "platform/CompactCoder.h"

#include "platform/ArchiveTreeReader.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>
#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QtEndian>

#include <limits>

namespace platform {

namespace {

// Values CBOR has no form for travel as their QDataStream bytes under this tag.
constexpr auto kStreamedTag = QCborTag(0x434d0001);

// Matches the exact stored type, so a QStringList, for instance, is not taken for a list but goes
// through QDataStream at the end.
QCborValue toCbor(const QVariant& tree)
{
    switch (tree.metaType().id()) {
    case QMetaType::UnknownType: return QCborValue(QCborValue::Null);
    case QMetaType::QVariantMap: {
        QCborMap map;
        const QVariantMap source = tree.toMap();
        for (auto it = source.begin(); it != source.end(); ++it)
            map.insert(it.key(), toCbor(it.value()));
        return map;
    }
    case QMetaType::QVariantList: {
        QCborArray array;
        for (const QVariant& element : tree.toList())
            array.append(toCbor(element));
        return array;
    }
    case QMetaType::QString: return tree.toString();
    case QMetaType::Bool: return tree.toBool();
    // Both widths are written alike and the reader picks the type by value, so a qlonglong 5 comes
    // back as an int.
    case QMetaType::Int:
    case QMetaType::LongLong: return tree.toLongLong();
    case QMetaType::Double: return tree.toDouble();
    case QMetaType::QByteArray: return tree.toByteArray();
    default: break;
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pinned so that the bytes do not change with the Qt version in use.
    out.setVersion(QDataStream::Qt_6_4);
    out << tree;
    return QCborValue(kStreamedTag, bytes);
}

// CBOR may split a string into chunks, so reading goes on until EndOfString; any other ending is
// an error. The reader then already stands on the next element, which is why callers do not call
// next().
template <typename Chunk, typename Text>
bool readChunks(QCborStreamReader& reader, Chunk (QCborStreamReader::*read)(), Text& text)
{
    auto chunk = (reader.*read)();
    while (chunk.status == QCborStreamReader::Ok) {
        text += chunk.data;
        chunk = (reader.*read)();
    }
    return chunk.status == QCborStreamReader::EndOfString;
}

constexpr int kMaxCompactDepth = ArchiveTreeReader::MaxDepth;

// The tree of one coded value, read straight from the stream: maps with text keys, arrays,
// texts, integers (int when they fit), doubles, Booleans, null (nil), byte strings, and values
// of other types as QDataStream bytes under our tag. Anything else is damage.
std::optional<QVariant> readCompactTree(QCborStreamReader& reader, int depth)
{
    // Bounds the recursion, so deeply nested data fails instead of exhausting the stack. The root
    // has depth 0.
    if (depth > kMaxCompactDepth)
        return std::nullopt;
    switch (reader.type()) {
    case QCborStreamReader::UnsignedInteger: {
        const quint64 u = reader.toUnsignedInteger();
        reader.next();
        // Values from 2^63 up do not fit a qint64 and become doubles, which may round them.
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return QVariant(double(u));
        const qint64 i = qint64(u);
        // 2147483647 is returned as an int, 2147483648 as a qlonglong.
        return i <= std::numeric_limits<int>::max() ? QVariant(int(i)) : QVariant(qlonglong(i));
    }
    case QCborStreamReader::NegativeInteger: {
        const quint64 magnitude = quint64(reader.toNegativeInteger()); // 0 stands for 2^64
        reader.next();
        // A magnitude of exactly 2^63 still fits, being the smallest qint64; larger ones become
        // doubles.
        if (magnitude == 0 || magnitude > quint64(std::numeric_limits<qint64>::max()) + 1)
            return QVariant(magnitude == 0 ? -0x1p64 : -double(magnitude));
        // Negated while unsigned, where wrapping is defined: 5 becomes 2^64 - 5, which converts to
        // -5. Negating after the cast would overflow for 2^63.
        const qint64 i = qint64(0 - magnitude);
        return i >= std::numeric_limits<int>::min() ? QVariant(int(i)) : QVariant(qlonglong(i));
    }
    case QCborStreamReader::Float16: {
        const double d = double(reader.toFloat16());
        reader.next();
        return d;
    }
    case QCborStreamReader::Float: {
        const double d = double(reader.toFloat());
        reader.next();
        return d;
    }
    case QCborStreamReader::Double: {
        const double d = reader.toDouble();
        reader.next();
        return d;
    }
    case QCborStreamReader::SimpleType: {
        // An empty optional means damage, while one holding an invalid QVariant is a real null.
        // Undefined and other simple types leave it empty and are refused.
        std::optional<QVariant> v;
        if (reader.isNull())
            v = QVariant();
        else if (reader.isTrue() || reader.isFalse())
            v = QVariant(reader.isTrue());
        reader.next();
        return v;
    }
    case QCborStreamReader::String: { // an empty text or byte string reads as a null one
        QString text;
        if (!readChunks(reader, &QCborStreamReader::readString, text))
            return std::nullopt;
        return text.isEmpty() ? QString() : text;
    }
    case QCborStreamReader::ByteArray: {
        QByteArray bytes;
        if (!readChunks(reader, &QCborStreamReader::readByteArray, bytes))
            return std::nullopt;
        return bytes.isEmpty() ? QByteArray() : bytes;
    }
    case QCborStreamReader::Array: {
        QVariantList list;
        if (!reader.enterContainer())
            return std::nullopt;
        while (reader.lastError() == QCborError::NoError && reader.hasNext()) {
            std::optional<QVariant> v = readCompactTree(reader, depth + 1);
            if (!v)
                return std::nullopt;
            list.append(*v);
        }
        // The loop also ends on a stream error, so this is tested again before a partly read list
        // could pass for a complete one.
        if (reader.lastError() != QCborError::NoError || !reader.leaveContainer())
            return std::nullopt;
        return list;
    }
    case QCborStreamReader::Map: {
        QVariantMap map;
        if (!reader.enterContainer())
            return std::nullopt;
        while (reader.lastError() == QCborError::NoError && reader.hasNext()) {
            QString key;
            // Keys must be text, because QVariantMap has QString keys.
            if (reader.type() != QCborStreamReader::String || !readChunks(reader, &QCborStreamReader::readString, key))
                return std::nullopt;
            std::optional<QVariant> v = readCompactTree(reader, depth + 1);
            if (!v)
                return std::nullopt;
            // If a key occurs twice, the later value replaces the earlier one.
            map.insert(key, *v);
        }
        if (reader.lastError() != QCborError::NoError || !reader.leaveContainer())
            return std::nullopt;
        return map;
    }
    case QCborStreamReader::Tag: {
        const QCborTag tag = reader.toTag();
        reader.next();
        // Only our own tag directly before a byte string is accepted.
        if (tag != kStreamedTag || reader.type() != QCborStreamReader::ByteArray)
            return std::nullopt;
        QByteArray bytes;
        if (!readChunks(reader, &QCborStreamReader::readByteArray, bytes))
            return std::nullopt;
        // Passes on just the levels not yet used, so nesting inside the streamed bytes counts
        // towards the same limit.
        return ArchiveTreeReader::read(bytes, kMaxCompactDepth - depth);
    }
    default: return std::nullopt;
    }
}

} // namespace

QByteArray CompactCoder::encode(const QVariant& value)
{
    // decode() and decodeObject() must use the same key choice, or the properties would not be
    // found again.
    const std::optional<QVariant> tree = RecordMapper::archiveTree(value, RecordMapper::Keys::PropertyNames);
    // An empty result cannot be mistaken for data, as a successful one has at least the eight
    // header bytes.
    if (!tree)
        return {};
    // Big-endian on every platform: the magic gives the bytes 43 4d 43 43, the version 00 00 00
    // 01.
    QByteArray data(8, Qt::Uninitialized);
    qToBigEndian(Magic, data.data());
    qToBigEndian(FormatVersion, data.data() + 4);
    return data + toCbor(*tree).toCbor();
}

std::optional<QVariant> CompactCoder::decodeTree(const QByteArray& data)
{
    // The size is tested first, since the two reads after it need eight bytes.
    if (data.size() < 8 || qFromBigEndian<quint32>(data.constData()) != Magic
        || qFromBigEndian<quint32>(data.constData() + 4) != FormatVersion)
        return std::nullopt;
    QCborStreamReader reader(data.constData() + 8, data.size() - 8);
    std::optional<QVariant> tree = readCompactTree(reader, 0);
    // The reader must have used up the data exactly; bytes left over after the tree make it
    // invalid.
    if (!tree || reader.lastError() != QCborError::NoError || reader.currentOffset() != data.size() - 8)
        return std::nullopt;
    return tree;
}

std::optional<QVariant> CompactCoder::decode(const QByteArray& data)
{
    const std::optional<QVariant> tree = decodeTree(data);
    if (!tree)
        return std::nullopt;
    return RecordMapper::fromArchiveTree(*tree, QMetaType::fromType<QVariant>(), RecordMapper::Keys::PropertyNames);
}

} // namespace platform
