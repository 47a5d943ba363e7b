/*
 * Parses serialized variants with a cursor that moves forward over a byte range it does not own.
 * Reader::value() reads a type id and null flag, then branches: numbers, texts and byte arrays are
 * parsed by hand, lists and maps of variants call value() again one level deeper, and the few
 * types with their own stream operators go through streamed(). A failure at any level comes back
 * as nullopt and ends the whole read, leaving the cursor wherever it was, so a new Reader is made
 * for each call.
 */
#include "platform/ArchiveTreeReader.h"

#include <QByteArrayList>
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QIODevice>
#include <QStringList>
#include <QUrl>
#include <QtEndian>

#include <bit>

namespace platform {

namespace {

constexpr auto kTreeStreamVersion = QDataStream::Qt_6_4;
constexpr quint32 kNullLength = 0xffffffff;
constexpr qsizetype kVariantHeader = 5; // type id and null flag

// Types outside Qt Core that archives hold; QDataStream names them.
const QMetaType& namedType(QByteArrayView name)
{
    static const QMetaType types[] = {QMetaType::fromType<QGeoPositionInfo>(), QMetaType::fromType<QGeoCoordinate>()};
    // The invalid type stands for no match. Both objects are static because references to them are
    // returned.
    static const QMetaType none;
    for (const QMetaType& type : types) {
        if (name == type.name())
            return type;
    }
    return none;
}

// Leaf types read through their own QDataStream operators: none of them nests or sizes a
// buffer from the stream.
bool isStreamedCoreLeaf(int typeId)
{
    switch (typeId) {
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QUrl: return true;
    default: return false;
    }
}

bool isStreamedLeaf(QMetaType type)
{
    // An invalid type has no name and would equal the invalid type that namedType() returns for no
    // match, so validity is tested first.
    return type.isValid() && (isStreamedCoreLeaf(type.id()) || namedType(type.name()) == type);
}

class Reader {
public:
    Reader(QByteArrayView bytes, int maxDepth)
        : m_p(bytes.data())
        , m_end(bytes.data() + bytes.size())
        , m_maxDepth(maxDepth)
    {
    }

    std::optional<QVariant> whole()
    {
        std::optional<QVariant> v = value(0);
        // Bytes after the value are refused here, whereas first() accepts them and reports how far
        // it got.
        if (!v || m_p != m_end)
            return std::nullopt;
        return v;
    }

    std::optional<QVariant> first(qsizetype* used)
    {
        const char* start = m_p;
        std::optional<QVariant> v = value(0);
        if (v && used)
            *used = m_p - start;
        return v;
    }

private:
    qsizetype left() const { return m_end - m_p; }

    template <typename T>
    bool number(T& n)
    {
        if (left() < qsizetype(sizeof(T)))
            return false;
        n = qFromBigEndian<T>(m_p);
        m_p += sizeof(T);
        return true;
    }

    // A length-prefixed run of bytes; isNull for the null marker.
    bool block(QByteArrayView& bytes, bool& isNull)
    {
        quint32 length = 0;
        if (!number(length))
            return false;
        // The marker is tested before the bounds: taken as a length it would mean 4294967295 bytes
        // and fail.
        isNull = length == kNullLength;
        if (isNull) {
            bytes = {};
            return true;
        }
        if (qsizetype(length) > left())
            return false;
        bytes = QByteArrayView(m_p, length);
        m_p += length;
        return true;
    }

    bool text(QString& s)
    {
        QByteArrayView bytes;
        bool isNull = false;
        // Text is UTF-16 with two bytes to a unit, so an odd length is damage.
        if (!block(bytes, isNull) || bytes.size() % 2 != 0)
            return false;
        if (isNull) {
            s = QString();
            return true;
        }
        s = QString(bytes.size() / 2, Qt::Uninitialized);
        qFromBigEndian<char16_t>(bytes.data(), bytes.size() / 2, s.data());
        return true;
    }

    bool byteArray(QByteArray& a)
    {
        QByteArrayView bytes;
        bool isNull = false;
        if (!block(bytes, isNull))
            return false;
        a = isNull ? QByteArray() : bytes.toByteArray();
        return true;
    }

    // A count of elements that each take at least minSize bytes.
    bool count(quint32& n, qsizetype minSize)
    {
        // Dividing the bytes left avoids an overflowing product and bounds the reserve() calls
        // that follow: with 20 bytes left and a minimum of 5, a count of 4 passes and 5 fails.
        return number(n) && qsizetype(n) <= left() / minSize;
    }

    template <typename List, typename Element>
    std::optional<QVariant> list(bool (Reader::*element)(Element&))
    {
        quint32 n = 0;
        // Even an empty or null element takes its four length bytes.
        if (!count(n, 4))
            return std::nullopt;
        List list;
        list.reserve(n);
        for (quint32 i = 0; i < n; ++i) {
            Element e;
            if (!(this->*element)(e))
                return std::nullopt;
            list.append(std::move(e));
        }
        return QVariant::fromValue(list);
    }

    std::optional<QVariant> streamed(QMetaType type)
    {
        // Wraps the remaining bytes without copying them. The stream starts at 0 there, so its
        // position afterwards is the number of bytes to advance.
        const QByteArray rest = QByteArray::fromRawData(m_p, left());
        QDataStream in(rest);
        in.setVersion(kTreeStreamVersion);
        QVariant v(type);
        if (!type.load(in, v.data()) || in.status() != QDataStream::Ok)
            return std::nullopt;
        m_p += in.device()->pos();
        return v;
    }

    std::optional<QVariant> value(int depth)
    {
        // The outermost value has depth 0, so with a maxDepth of 256 a value inside 256 nested
        // containers is still read and one more level fails. This bounds the recursion, and with
        // it the stack.
        if (depth > m_maxDepth)
            return std::nullopt;
        quint32 typeId = 0;
        qint8 isNull = 0;
        if (!number(typeId) || !number(isNull))
            return std::nullopt;
        // Stays invalid for types the switch parses by hand and for unknown ones; a valid type
        // here ends in streamed().
        QMetaType type;
        if (isStreamedCoreLeaf(int(typeId))) {
            type = QMetaType(int(typeId));
        } else if (typeId == QMetaType::User) {
            QByteArray name;
            if (!byteArray(name))
                return std::nullopt;
            // QDataStream writes a type's name as a C string with its closing zero: QGeoCoordinate
            // takes 15 bytes for 14 letters.
            if (name.endsWith('\0'))
                name.chop(1);
            type = namedType(name);
            if (!type.isValid())
                return std::nullopt;
        }
        switch (typeId) {
        // Nil is a value: the optional holds an empty QVariant, unlike the nullopt that stands for
        // damage.
        case QMetaType::UnknownType: return QVariant();
        case QMetaType::Nullptr: return QVariant::fromValue(nullptr);
        case QMetaType::Bool: {
            qint8 b = 0;
            return number(b) ? std::optional<QVariant>(b != 0) : std::nullopt;
        }
        case QMetaType::Int: return integer<qint32>();
        case QMetaType::UInt: return integer<quint32>();
        case QMetaType::LongLong: return integer<qlonglong>();
        case QMetaType::ULongLong: return integer<qulonglong>();
        case QMetaType::Double:
        case QMetaType::Float: { // both written in double precision
            quint64 bits = 0;
            if (!number(bits))
                return std::nullopt;
            const double d = std::bit_cast<double>(bits);
            return typeId == QMetaType::Float ? QVariant(float(d)) : QVariant(d);
        }
        case QMetaType::QString: {
            QString s;
            return text(s) ? std::optional<QVariant>(s) : std::nullopt;
        }
        case QMetaType::QByteArray: {
            QByteArray a;
            return byteArray(a) ? std::optional<QVariant>(a) : std::nullopt;
        }
        case QMetaType::QStringList: return list<QStringList, QString>(&Reader::text);
        case QMetaType::QByteArrayList: return list<QByteArrayList, QByteArray>(&Reader::byteArray);
        case QMetaType::QVariantList: {
            quint32 n = 0;
            if (!count(n, kVariantHeader))
                return std::nullopt;
            QVariantList list;
            list.reserve(n);
            for (quint32 i = 0; i < n; ++i) {
                std::optional<QVariant> element = value(depth + 1);
                if (!element)
                    return std::nullopt;
                list.append(std::move(*element));
            }
            return list;
        }
        case QMetaType::QVariantMap: {
            quint32 n = 0;
            // The smallest entry is an empty or null key (4 bytes) and a bare variant header (5
            // bytes), so 9 bytes.
            if (!count(n, 4 + kVariantHeader))
                return std::nullopt;
            QVariantMap map;
            for (quint32 i = 0; i < n; ++i) {
                QString key;
                if (!text(key))
                    return std::nullopt;
                std::optional<QVariant> element = value(depth + 1);
                if (!element)
                    return std::nullopt;
                // The end is just a hint for the insertion: keys out of order still land in their
                // places, and a repeated key keeps its last value.
                map.insert(map.cend(), key, std::move(*element)); // written in key order
            }
            return map;
        }
        default: break;
        }
        if (!type.isValid())
            return std::nullopt;
        return streamed(type);
    }

    template <typename T>
    std::optional<QVariant> integer()
    {
        T n = 0;
        if (!number(n))
            return std::nullopt;
        // The result carries T as its type, so a 64-bit number stays one even when its value would
        // fit an int.
        return QVariant::fromValue(n);
    }

    const char* m_p;
    const char* m_end;
    int m_maxDepth;
};

} // namespace

std::optional<QVariant> ArchiveTreeReader::read(QByteArrayView bytes, int maxDepth)
{
    return Reader(bytes, maxDepth).whole();
}

std::optional<QVariant> ArchiveTreeReader::readFirst(QByteArrayView bytes, qsizetype* used, int maxDepth)
{
    return Reader(bytes, maxDepth).first(used);
}

// Has to stay in step with the switch in value(): a leaf type added to just one of the two would
// be reported wrongly.
bool ArchiveTreeReader::isReadableLeafType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QStringList:
    case QMetaType::QByteArrayList: return true;
    default: return isStreamedLeaf(type);
    }
}

} // namespace platform
