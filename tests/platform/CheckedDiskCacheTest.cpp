// The disk cache that looks at an entry's file before Qt's reader does: entries Qt writes read
// back, crafted or damaged ones are set aside and read as not cached.
#include "platform/CheckedDiskCache.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>
#include <memory>

using platform::CheckedDiskCache;

namespace {

QByteArray bigEndian(quint32 n)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(n, bytes.data());
    return bytes;
}

// A QVariant as QDataStream writes it: lists nested depth deep around an invalid value.
QByteArray nestedList(int depth)
{
    const QByteArray level = bigEndian(QMetaType::QVariantList) + QByteArray(1, '\0') + bigEndian(1);
    return level.repeated(depth) + bigEndian(QMetaType::UnknownType) + QByteArray(1, '\0');
}

// The attribute value the entries are written with, as it stands in the file.
constexpr quint32 Marker = 0x5a5a5a5a;
const QByteArray MarkerBytes = bigEndian(QMetaType::Int) + QByteArray(1, '\0') + bigEndian(Marker);

// With the marker as its only attribute, so the counts stand at known places; as Qt's network
// layer writes them, also the reason phrase.
QNetworkCacheMetaData metaDataFor(const QUrl& url, bool withReason = false)
{
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    meta.setLastModified(QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC));
    meta.setExpirationDate(QDateTime(QDate(2027, 1, 1), QTime(8, 0), Qt::UTC));
    QNetworkCacheMetaData::AttributesMap attributes{{QNetworkRequest::HttpStatusCodeAttribute, int(Marker)}};
    if (withReason)
        attributes.insert(QNetworkRequest::HttpReasonPhraseAttribute, QStringLiteral("OK"));
    meta.setAttributes(attributes);
    meta.setRawHeaders({{"Content-Type", "image/png"}, {"ETag", "\"e1\""}});
    return meta;
}

void insert(QNetworkDiskCache& cache, const QUrl& url, const QByteArray& content, bool withReason = false)
{
    QIODevice* device = cache.prepare(metaDataFor(url, withReason));
    ASSERT_NE(device, nullptr);
    device->write(content);
    cache.insert(device);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(CheckedDiskCache, EntriesQtWritesAreFoundWhereQtKeepsThemAndReadBack)
{
    QTemporaryDir dir;
    CheckedDiskCache cache;
    cache.setCacheDirectory(dir.path());
    const QList<QUrl> urls{
        QUrl(QStringLiteral("http://127.0.0.1:8080/standin/images/a.png")),
        QUrl(QStringLiteral("https://user:secret@example.invalid/p?q=1&r=%E4%B8%AD#part")),
        QUrl(QStringLiteral("http://example.invalid/路况/图.jpg")),
    };
    for (const QUrl& url : urls) {
        insert(cache, url, "content of " + url.toEncoded(), true);
        const QString file = cache.entryFileName(url);
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        EXPECT_TRUE(CheckedDiskCache::isReadableEntry(file)) << file.toStdString();
    }
    for (const QUrl& url : urls) {
        const QNetworkCacheMetaData meta = cache.metaData(url);
        EXPECT_TRUE(meta.isValid());
        EXPECT_EQ(meta.attributes(), metaDataFor(url, true).attributes());
        EXPECT_EQ(meta.rawHeaders(), metaDataFor(url).rawHeaders());
        std::unique_ptr<QIODevice> data(cache.data(url));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->readAll(), "content of " + url.toEncoded());
    }
}

// Each damage would have Qt's reader overflow its stack or allocate from a count in the file.
TEST(CheckedDiskCache, AnEntryQtCouldNotReadSafelyIsSetAsideAndAskedAgain)
{
    const QUrl url(QStringLiteral("http://127.0.0.1:8080/standin/images/crafted.png"));
    const struct {
        const char* name;
        std::function<QByteArray(QByteArray, qsizetype)> damage; // entry bytes, marker position
    } cases[] = {
        {"an attribute nested 200,000 deep",
         [](QByteArray b, qsizetype at) { return b.replace(at, MarkerBytes.size(), nestedList(200000)); }},
        {"an attribute list of 2^31 elements",
         [](QByteArray b, qsizetype at) {
             return b.replace(at, MarkerBytes.size(), bigEndian(QMetaType::QVariantList) + '\0' + bigEndian(0x7fffffff));
         }},
        {"2^32 - 16 attributes", [](QByteArray b, qsizetype at) { return b.replace(at - 8, 4, bigEndian(0xfffffff0)); }},
        {"2^32 - 16 raw headers",
         [](QByteArray b, qsizetype at) { return b.replace(at + MarkerBytes.size(), 4, bigEndian(0xfffffff0)); }},
        {"a truncated entry", [](QByteArray b, qsizetype at) { return b.left(at + 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        CheckedDiskCache cache;
        cache.setCacheDirectory(dir.path());
        insert(cache, url, "the picture");
        const QString file = cache.entryFileName(url);
        const QByteArray written = readAll(file);
        const qsizetype marker = written.indexOf(MarkerBytes);
        ASSERT_GT(marker, 0);
        const QByteArray damaged = c.damage(written, marker);
        ASSERT_TRUE(writeAll(file, damaged));
        EXPECT_FALSE(CheckedDiskCache::isReadableEntry(file));

        CheckedDiskCache fresh; // as at the next start: nothing of the entry in memory
        fresh.setCacheDirectory(dir.path());
        const QStringList console = testsupport::consoleDuring([&] {
            EXPECT_FALSE(fresh.metaData(url).isValid());
            EXPECT_EQ(std::unique_ptr<QIODevice>(fresh.data(url)), nullptr);
        });
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(readAll(file + QStringLiteral(".unreadable")), damaged) << "set aside, not deleted";
        EXPECT_EQ(console.filter(file).size(), 1) << console.join(u'\n').toStdString();

        insert(fresh, url, "asked again");
        std::unique_ptr<QIODevice> data(fresh.data(url));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->readAll(), "asked again");
    }
}
