/*
 * Turns a value into a checked binary frame and back. encode() has RecordMapper walk the value and
 * report it piece by piece to TreeStreamWriter, which builds the payload; the digest of that
 * payload goes into the header in front of it. decode() goes the other way, checking magic,
 * version and digest in turn before ArchiveTreeReader sees the payload. Both directions have to
 * use the same stream version, or the bytes would no longer line up.
 */
#include "platform/ArchiveStream.h"

#include "platform/ArchiveTreeReader.h"
#include "platform/ByteWriter.h"
#include "platform/RecordMapper.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <bit>

#include <openssl/evp.h>

namespace platform {

namespace {

constexpr auto kStreamVersion = QDataStream::Qt_6_4;

// SHA-256 through libcrypto, which uses the processor's SHA instructions where it has them.
QByteArray archiveDigest(QByteArrayView bytes)
{
    QByteArray digest(32, Qt::Uninitialized);
    unsigned int size = 0;
    // A failed computation gives an empty array, which never equals a stored digest, since
    // decode() takes only stored digests of 32 bytes.
    if (!EVP_Digest(bytes.data(), size_t(bytes.size()), reinterpret_cast<unsigned char*>(digest.data()), &size,
                    EVP_sha256(), nullptr)
        || size != 32)
        return {};
    return digest;
}

// Writes an archive tree as it is walked, byte for byte as QDataStream (big-endian) writes the
// tree's QVariant: each value is a QVariant header (type id, null flag) and its data; a map or
// list is followed by its size and its entries. Common leaf types are written here, the rest
// through QDataStream.
class TreeStreamWriter final : public RecordMapper::TreeVisitor {
public:
    void beginMap(qsizetype size) override
    {
        header(QMetaType::QVariantMap, false);
        number(quint32(size));
    }
    void key(const QString& key) override { text(key); }
    void beginList(qsizetype size) override
    {
        header(QMetaType::QVariantList, false);
        number(quint32(size));
    }
    void value(const QVariant& leaf) override
    {
        const int type = leaf.typeId();
        switch (type) {
        case QMetaType::UnknownType: header(type, leaf.isNull()); return;
        case QMetaType::QString:
            header(type, leaf.isNull());
            text(*static_cast<const QString*>(leaf.constData()));
            return;
        case QMetaType::Int:
            header(type, leaf.isNull());
            number(*static_cast<const qint32*>(leaf.constData()));
            return;
        case QMetaType::LongLong:
            header(type, leaf.isNull());
            number(*static_cast<const qint64*>(leaf.constData()));
            return;
        case QMetaType::Bool:
            header(type, leaf.isNull());
            number(qint8(*static_cast<const bool*>(leaf.constData())));
            return;
        case QMetaType::Double:
            header(type, leaf.isNull());
            number(std::bit_cast<quint64>(*static_cast<const double*>(leaf.constData())));
            return;
        default: break;
        }
        // Streaming the QVariant writes its header too, so header() is not called for these types.
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << leaf;
        m_out.write(bytes);
    }

    QByteArray take() { return m_out.take(); }

private:
    template <typename T>
    void number(T n)
    {
        qToBigEndian(n, m_out.grow(qsizetype(sizeof(T))));
    }
    void header(int type, bool isNull)
    {
        number(quint32(type));
        number(qint8(isNull ? 1 : 0));
    }
    void text(const QString& s)
    {
        // A null string has a marker in place of its length, which keeps it apart from an empty
        // one of length 0. The length counts bytes, not characters: "ab" is written as 00 00 00 04
        // 00 61 00 62.
        if (s.isNull()) {
            number(quint32(0xffffffff));
            return;
        }
        number(quint32(s.size() * 2));
        qToBigEndian<char16_t>(s.utf16(), s.size(), m_out.grow(s.size() * 2));
    }

    ByteWriter m_out;
};

} // namespace

QByteArray ArchiveStream::encode(const QVariant& value, quint32 magic, quint32 version)
{
    TreeStreamWriter writer;
    if (!RecordMapper::walkArchiveTree(value, writer))
        return {};
    const QByteArray payload = writer.take();
    QByteArray data;
    QDataStream frame(&data, QIODevice::WriteOnly);
    frame.setVersion(kStreamVersion);
    // Four bytes each for magic and version, then the digest as a byte array with its own
    // four-byte length: the payload starts at byte 44 (4 + 4 + 4 + 32). It carries no length of
    // its own and runs to the end of the data.
    frame << magic << version << archiveDigest(payload);
    return data + payload;
}

std::optional<QVariant> ArchiveStream::decode(const QByteArray& data, quint32 magic, quint32 version)
{
    QDataStream in(data);
    in.setVersion(kStreamVersion);
    quint32 readMagic = 0;
    quint32 readVersion = 0;
    in >> readMagic >> readVersion;
    // A number that cannot be read comes out as 0, so the values alone would not reliably show a
    // truncated header.
    if (in.status() != QDataStream::Ok || readMagic != magic || readVersion != version)
        return std::nullopt;
    QByteArray digest;
    in >> digest;
    if (in.status() != QDataStream::Ok || digest.size() != 32)
        return std::nullopt;
    const qsizetype start = in.device()->pos();
    if (archiveDigest(QByteArrayView(data).sliced(start)) != digest)
        return std::nullopt;
    return ArchiveTreeReader::read(QByteArrayView(data).sliced(start));
}

} // namespace platform
