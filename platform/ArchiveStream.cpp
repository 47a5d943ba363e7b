#include "platform/ArchiveStream.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

namespace platform {

namespace {

constexpr auto kStreamVersion = QDataStream::Qt_6_4;

QByteArray payloadOf(const QVariant& tree)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << tree;
    return payload;
}

} // namespace

QByteArray ArchiveStream::encode(const QVariant& tree, quint32 magic, quint32 version)
{
    const QByteArray payload = payloadOf(tree);
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << magic << version << QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
    out.writeRawData(payload.constData(), int(payload.size()));
    return data;
}

std::optional<QVariant> ArchiveStream::decode(const QByteArray& data, quint32 magic, quint32 version)
{
    QDataStream in(data);
    in.setVersion(kStreamVersion);
    quint32 readMagic = 0;
    quint32 readVersion = 0;
    in >> readMagic >> readVersion;
    if (in.status() != QDataStream::Ok || readMagic != magic || readVersion != version)
        return std::nullopt;
    QByteArray digest;
    in >> digest;
    if (in.status() != QDataStream::Ok || digest.size() != 32)
        return std::nullopt;
    const qsizetype start = in.device()->pos();
    if (QCryptographicHash::hash(QByteArrayView(data).sliced(start), QCryptographicHash::Sha256) != digest)
        return std::nullopt;
    QVariant tree;
    in >> tree;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return tree;
}

} // namespace platform
