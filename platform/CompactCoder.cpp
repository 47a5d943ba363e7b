#include "platform/CompactCoder.h"

#include <QCborArray>
#include <QCborMap>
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

QCborValue toCbor(const QVariant& tree)
{
    switch (tree.metaType().id()) {
    case QMetaType::UnknownType:
        return QCborValue(QCborValue::Null);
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
    case QMetaType::QString:
        return tree.toString();
    case QMetaType::Bool:
        return tree.toBool();
    case QMetaType::Int: case QMetaType::LongLong:
        return tree.toLongLong();
    case QMetaType::Double:
        return tree.toDouble();
    case QMetaType::QByteArray:
        return tree.toByteArray();
    default:
        break;
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << tree;
    return QCborValue(kStreamedTag, bytes);
}

std::optional<QVariant> fromCbor(const QCborValue& value)
{
    switch (value.type()) {
    case QCborValue::Null:
        return QVariant();
    case QCborValue::Map: {
        QVariantMap map;
        const QCborMap source = value.toMap();
        for (auto it = source.begin(); it != source.end(); ++it) {
            std::optional<QVariant> v = fromCbor(it.value());
            if (!v || !it.key().isString())
                return std::nullopt;
            map.insert(it.key().toString(), *v);
        }
        return map;
    }
    case QCborValue::Array: {
        QVariantList list;
        for (const QCborValue& element : value.toArray()) {
            std::optional<QVariant> v = fromCbor(element);
            if (!v)
                return std::nullopt;
            list.append(*v);
        }
        return list;
    }
    case QCborValue::String:
        return value.toString();
    case QCborValue::True: case QCborValue::False:
        return value.toBool();
    case QCborValue::Integer: {
        const qint64 i = value.toInteger();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()
                   ? QVariant(int(i)) : QVariant(qlonglong(i));
    }
    case QCborValue::Double:
        return value.toDouble();
    case QCborValue::ByteArray:
        return value.toByteArray();
    case QCborValue::Tag: {
        if (value.tag() != kStreamedTag || !value.taggedValue().isByteArray())
            return std::nullopt;
        QDataStream in(value.taggedValue().toByteArray());
        in.setVersion(QDataStream::Qt_6_4);
        QVariant v;
        in >> v;
        if (in.status() != QDataStream::Ok || !in.atEnd())
            return std::nullopt;
        return v;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

QByteArray CompactCoder::encode(const QVariant& value)
{
    const std::optional<QVariant> tree = RecordMapper::archiveTree(value, RecordMapper::Keys::PropertyNames);
    if (!tree)
        return {};
    QByteArray data(8, Qt::Uninitialized);
    qToBigEndian(Magic, data.data());
    qToBigEndian(FormatVersion, data.data() + 4);
    return data + toCbor(*tree).toCbor();
}

std::optional<QVariant> CompactCoder::decodeTree(const QByteArray& data)
{
    if (data.size() < 8 || qFromBigEndian<quint32>(data.constData()) != Magic
        || qFromBigEndian<quint32>(data.constData() + 4) != FormatVersion)
        return std::nullopt;
    QCborParserError error;
    const QByteArray body = data.sliced(8);
    const QCborValue value = QCborValue::fromCbor(body, &error);
    if (error.error != QCborError::NoError || error.offset != body.size())
        return std::nullopt;
    return fromCbor(value);
}

std::optional<QVariant> CompactCoder::decode(const QByteArray& data)
{
    const std::optional<QVariant> tree = decodeTree(data);
    if (!tree)
        return std::nullopt;
    return RecordMapper::fromArchiveTree(*tree, QMetaType::fromType<QVariant>(),
                                         RecordMapper::Keys::PropertyNames);
}

} // namespace platform
