#include "platform/CheckedDiskCache.h"

#include "platform/ArchiveTreeReader.h"
#include "platform/UnreadableFile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace platform {

namespace {

// The entry file as Qt's disk cache writes it: a header, the metadata (address, expiry and
// modification times, whether to keep it, attributes, raw headers), whether the content is
// compressed, the content.
constexpr qint32 kEntryMagic = 0xe8;
constexpr qint32 kEntryVersion = 8;
constexpr quint32 kNullLength = 0xffffffff;
// Qt compresses only contents of a few megabytes; a larger size announced for the
// uncompressed content would be allocated before anything is checked.
constexpr quint32 kMaxUncompressedSize = 8 * 1024 * 1024;
// How much of an entry is looked at when the file cannot be mapped; metadata is far smaller.
constexpr qint64 kMaxReadWithoutMapping = 1024 * 1024;

class EntryReader {
public:
    explicit EntryReader(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    // Empty when the entry is readable; else what is wrong with it.
    QString problem()
    {
        qint32 magic = 0;
        qint32 version = 0;
        qint32 streamVersion = 0;
        if (!number(magic) || magic != kEntryMagic)
            return QStringLiteral("not a cache entry");
        if (!number(version) || version != kEntryVersion || !number(streamVersion)
            || streamVersion < QDataStream::Qt_6_0 || streamVersion > QDataStream::Qt_DefaultCompiledVersion)
            return QStringLiteral("an entry of another version");
        if (!block() || !dateTime(streamVersion) || !dateTime(streamVersion))
            return QStringLiteral("damaged address or times");
        qint8 saveToDisk = 0;
        quint32 attributes = 0;
        if (!number(saveToDisk) || !number(attributes) || attributes > quint32(left() / 9))
            return QStringLiteral("damaged attributes");
        for (quint32 i = 0; i < attributes; ++i) {
            qint32 attribute = 0;
            qsizetype used = 0;
            if (!number(attribute)
                || !ArchiveTreeReader::readFirst(m_bytes.sliced(m_at), &used, CheckedDiskCache::MaxAttributeDepth))
                return QStringLiteral("an attribute that is not a plain value");
            m_at += used;
        }
        quint32 headers = 0;
        if (!number(headers) || headers > quint32(left() / 8))
            return QStringLiteral("damaged headers");
        for (quint32 i = 0; i < headers; ++i) {
            if (!block() || !block())
                return QStringLiteral("damaged headers");
        }
        qint8 compressed = 0;
        if (!number(compressed))
            return QStringLiteral("truncated");
        if (compressed) {
            quint32 length = 0;
            quint32 uncompressed = 0;
            if (!number(length) || length == kNullLength || qsizetype(length) > left() || length < 4
                || !number(uncompressed) || uncompressed > kMaxUncompressedSize)
                return QStringLiteral("damaged compressed content");
        }
        return {};
    }

private:
    qsizetype left() const { return m_bytes.size() - m_at; }

    template <typename T>
    bool number(T& n)
    {
        if (left() < qsizetype(sizeof(T)))
            return false;
        n = qFromBigEndian<T>(m_bytes.data() + m_at);
        m_at += sizeof(T);
        return true;
    }

    bool block()
    {
        quint32 length = 0;
        if (!number(length))
            return false;
        if (length == kNullLength)
            return true;
        if (qsizetype(length) > left())
            return false;
        m_at += length;
        return true;
    }

    // A date and time neither nests nor sizes anything from the stream: Qt reads it.
    bool dateTime(int streamVersion)
    {
        const QByteArray rest = QByteArray::fromRawData(m_bytes.data() + m_at, left());
        QDataStream in(rest);
        in.setVersion(streamVersion);
        QDateTime time;
        in >> time;
        if (in.status() != QDataStream::Ok)
            return false;
        m_at += in.device()->pos();
        return true;
    }

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

} // namespace

CheckedDiskCache::CheckedDiskCache(QObject* parent)
    : QNetworkDiskCache(parent)
{
}

QNetworkCacheMetaData CheckedDiskCache::metaData(const QUrl& url)
{
    return checkEntry(url) ? QNetworkDiskCache::metaData(url) : QNetworkCacheMetaData();
}

QIODevice* CheckedDiskCache::data(const QUrl& url)
{
    return checkEntry(url) ? QNetworkDiskCache::data(url) : nullptr;
}

QString CheckedDiskCache::entryFileName(const QUrl& url) const
{
    // As Qt names it: eight base-36 digits of the address's SHA-1 (without password and
    // fragment) in a folder named by the last digit, under the folder of its entry version.
    if (!url.isValid() || cacheDirectory().isEmpty())
        return {};
    QUrl clean = url;
    clean.setPassword(QString());
    clean.setFragment(QString());
    const QByteArray hash = QCryptographicHash::hash(clean.toEncoded(), QCryptographicHash::Sha1);
    const QByteArray id = QByteArray::number(qFromUnaligned<qlonglong>(hash.constData()), 36).left(8);
    const uint folder = uint(id.back()) % 16;
    return QDir(cacheDirectory())
        .filePath(QStringLiteral("data%1/%2/%3.d")
                      .arg(kEntryVersion)
                      .arg(QString::number(folder, 16), QString::fromLatin1(id)));
}

bool CheckedDiskCache::isReadableEntry(QByteArrayView bytes, QString* problem)
{
    const QString found = EntryReader(bytes).problem();
    if (problem)
        *problem = found;
    return found.isEmpty();
}

bool CheckedDiskCache::isReadableEntry(const QString& fileName, QString* problem)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (problem)
            *problem = file.errorString();
        return false;
    }
    if (uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr) {
        const bool readable = isReadableEntry(QByteArrayView(mapped, file.size()), problem);
        file.unmap(mapped);
        return readable;
    }
    return isReadableEntry(QByteArrayView(file.read(kMaxReadWithoutMapping)), problem);
}

bool CheckedDiskCache::checkEntry(const QUrl& url)
{
    const QString fileName = entryFileName(url);
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return true;
    QString problem;
    if (isReadableEntry(fileName, &problem))
        return true;
    UnreadableFile::setAside(fileName, problem);
    return false;
}

} // namespace platform
