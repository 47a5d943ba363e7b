/*
 * Checks two ways of turning records into bytes: KeyedArchiver's framed QDataStream archives and
 * CompactCoder's CBOR codings. The helpers build sample records, move whole files to and from
 * disk, and put together frames and stream payloads by hand. craftedPayloads() feeds both coders,
 * so the reader's limits have to hold on both paths. Two fixed base64 blobs, both matched against
 * storedSample(), pin the stored bytes: a change that still round-trips but alters them fails
 * here.
 */
#include "TestRecords.h"

#include "platform/CompactCoder.h"
#include "platform/KeyedArchiver.h"

#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDataStream>
#include <QCryptographicHash>
#include <QDir>
#include <QGeoPositionInfo>
#include <QImage>
#include <QTimeZone>
#include <QUrl>
#include <QFile>
#include <QTemporaryDir>

using platform::CompactCoder;
using platform::KeyedArchiver;

namespace {

TestOuter sample()
{
    TestOuter r;
    r.title = "标题";
    r.number = 12.5;
    r.flag = true;
    r.when = QDateTime::fromSecsSinceEpoch(1457157429);
    r.inner = TestInner{{}, "in", 1};
    r.items = {TestInner{{}, "a", 2}, TestInner{{}, "b", 3}};
    r.tags = {"t"};
    r.secret = "hunter2";
    return r;
}

// A record as written by earlier builds (no date: its stream form depends on the time zone).
TestOuter storedSample()
{
    TestOuter r;
    r.title = "标题 <&>";
    r.number = 12.5;
    r.flag = true;
    r.ratio = 0.25;
    r.big = 1234567890123LL;
    r.inner = TestInner{{}, "in", 1};
    r.maybe.reset();
    r.items = {TestInner{{}, "a", 2}, TestInner{{}, "b", 3}};
    r.tags = {"t", "u"};
    return r;
}

// What reading it gives: the absent optional keeps its default.
TestOuter storedSampleReadBack()
{
    TestOuter r = storedSample();
    r.maybe = TestInner{};
    return r;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// ASSERT_TRUE returns from the function it stands in, which is why this helper returns void; a
// failed open marks the test as failed, but the caller goes on. The file is closed when f goes out
// of scope, so the caller can read the bytes back at once.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}


// An intact archive frame around a payload written by hand.
QByteArray framed(const QByteArray& payload)
{
    // Magic and version take four bytes each, and the digest goes out as a QByteArray: a four-byte
    // length, then 32 bytes. The payload follows these 44 bytes raw, with no length of its own.
    // Since the digest is right for whatever payload is given, a refusal must come from reading
    // the payload itself.
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << KeyedArchiver::Magic << KeyedArchiver::FormatVersion
        << QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
    return data + payload;
}

QByteArray streamed(const QVariant& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixed because QDataStream otherwise uses the newest format of the Qt it is built with, and
    // the bytes compared could change with an upgrade.
    out.setVersion(QDataStream::Qt_6_4);
    out << value;
    return bytes;
}

QByteArray u32(quint32 n)
{
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << n;
    return bytes;
}

// A value's header as the stream writes it: type id and null flag.
QByteArray header(int type)
{
    // Five bytes in all, big-endian: QMetaType::Int has id 2, so its header is 00 00 00 02 00. The
    // last zero says that the value is not null.
    return u32(quint32(type)) + '\0';
}

// Payloads no archive of ours holds, each of which QDataStream would take.
struct CraftedCase {
    const char* name;
    QByteArray payload;
};

QList<CraftedCase> craftedPayloads()
{
    QByteArray deep;
    // Each level takes nine bytes, a list header and a count of one, so about 270 kB of data would
    // send a recursive reader without a depth limit 30,000 calls deep.
    for (int i = 0; i < 30000; ++i)
        deep += header(QMetaType::QVariantList) + u32(1);
    deep += header(QMetaType::Int) + u32(7);
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The counts and lengths claim far more than the payload holds: 0xfffffff0 is 4,294,967,280
    // entries, with at most nine bytes behind it. A reader that reserved memory from the count
    // before comparing it with the bytes left would ask for gigabytes. In the last entry the
    // length 5 counts the zero after Nope, as QDataStream does when it writes a C string.
    return {
        {"30,000 nested lists", deep},
        {"a picture", streamed(QVariantMap{{"p", picture}})},
        {"a picture among fields", streamed(QVariantList{1, "x", picture})},
        {"a huge list count", header(QMetaType::QVariantList) + u32(0xfffffff0) + header(QMetaType::Int) + u32(1)},
        {"a huge text list count", header(QMetaType::QStringList) + u32(0xfffffff0) + u32(0)},
        {"a huge map count", header(QMetaType::QVariantMap) + u32(0xfffffff0)},
        {"a text longer than the file", header(QMetaType::QString) + u32(0x7ffffff0) + "ab"},
        {"an unknown named type", header(QMetaType::User) + u32(5) + QByteArray("Nope", 5)},
    };
}
} // namespace

TEST(KeyedArchiver, RoundTripsRecordsWithoutExcludedProperties)
{
    QTemporaryDir dir;
    // Two folders on this path do not exist yet, so archiveRootObject() has to create them.
    const QString path = dir.filePath("sub/folder/state");
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(sample(), path));
    EXPECT_FALSE(readAll(path).contains("hunter2"));

    const auto back = KeyedArchiver::unarchiveObjectWithFile<TestOuter>(path);
    ASSERT_TRUE(back.has_value());
    TestOuter expected = sample();
    expected.secret.clear();
    expected.secret = QString();
    EXPECT_TRUE(*back == expected);

    // Only the expected type is taken.
    EXPECT_FALSE(KeyedArchiver::unarchiveObjectWithFile<TestInner>(path).has_value());
}

TEST(KeyedArchiver, DamagedOrMissingArchivesReadAsNoObject)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a");
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(sample(), path));
    const QByteArray good = readAll(path);

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray flipped = good;
    // The changed byte lies in the payload and the length stays the same, so the digest is what
    // reliably tells. XOR with 0x40 changes the byte whatever it was.
    flipped[flipped.size() - 5] = char(flipped[flipped.size() - 5] ^ 0x40);
    QByteArray otherVersion = good;
    // Bytes 4 to 7 hold the big-endian version, and this sets the lowest one. The digest covers
    // the payload alone and still matches, so the version needs its own check.
    otherVersion[7] = 9;
    const Case cases[] = {
        {"empty", {}},
        {"truncated", good.left(good.size() / 2)},
        {"one byte short", good.chopped(1)},
        {"one byte flipped", flipped},
        {"unknown format version", otherVersion},
        {"not an archive", "<plist><dict/></plist>"},
        {"trailing garbage", good + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(path, c.bytes);
        EXPECT_FALSE(KeyedArchiver::unarchiveObjectWithFile<TestOuter>(path).has_value());
    }
    EXPECT_FALSE(KeyedArchiver::unarchiveObjectWithFile<TestOuter>(dir.filePath("missing")).has_value());
}

TEST(KeyedArchiver, CraftedArchivesReadAsNoObject)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("crafted");
    for (const CraftedCase& c : craftedPayloads()) {
        SCOPED_TRACE(c.name);
        // framed() supplies a correct digest, so these files pass the integrity check and the
        // payload reader has to refuse them, both for a bare tree and for a typed map.
        writeAll(path, framed(c.payload));
        EXPECT_FALSE(KeyedArchiver::unarchiveTreeWithFile(path).has_value());
        EXPECT_FALSE(KeyedArchiver::unarchiveObjectWithFile<QVariantMap>(path).has_value());
    }
    // Nesting up to the limit still reads.
    QByteArray nested;
    // 256 lists around one int still read. The last check wraps the same bytes in one more list,
    // 257 in all, and expects a refusal, so the limit is fixed from both sides.
    for (int i = 0; i < 256; ++i)
        nested += header(QMetaType::QVariantList) + u32(1);
    nested += header(QMetaType::Int) + u32(7);
    EXPECT_TRUE(KeyedArchiver::unarchiveTree(framed(nested)).has_value());
    EXPECT_FALSE(KeyedArchiver::unarchiveTree(framed(header(QMetaType::QVariantList) + u32(1) + nested)).has_value());
}

// QDataStream is the reference: it reads the same payload as unarchiveTree(), and the two results
// are compared by type, by value and by their bytes when streamed again. A value type newly
// allowed in archives needs an entry in this table.
TEST(KeyedArchiver, EveryValueTypeArchivesHoldReadsBackAsTheStreamHasIt)
{
    QGeoPositionInfo position(QGeoCoordinate(31.2, 121.5, 8), QDateTime::fromSecsSinceEpoch(1457157429, Qt::UTC));
    position.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 12.5);
    const QVariant values[] = {
        QVariant(),
        QVariant::fromValue(nullptr),
        true,
        -7,
        4000000000U,
        qlonglong(-1234567890123LL),
        qulonglong(18000000000000000000ULL),
        2.5,
        1.5f,
        QString(),
        QString(""),
        QStringLiteral("标题"),
        QByteArray(),
        QByteArray("\0\x01", 2),
        QStringList{"a", QString(), ""},
        QVariant::fromValue(QByteArrayList{"x", QByteArray()}),
        QDate(2016, 3, 5),
        QDateTime::fromSecsSinceEpoch(1457157429, Qt::UTC),
        QDateTime::fromSecsSinceEpoch(1457157429, Qt::OffsetFromUTC, 28800),
        QDateTime::fromSecsSinceEpoch(1457157429, QTimeZone("Asia/Shanghai")),
        QDateTime::fromSecsSinceEpoch(1457157429),
        QDateTime(),
        QUrl("http://example.org/a?b=c"),
        QVariant::fromValue(position),
        QVariantMap{{"z", 1}, {"a", QVariantList{QVariant(), QVariantMap{{"k", "v"}}, QVariantList{}}}},
    };
    for (const QVariant& value : values) {
        SCOPED_TRACE(value.typeName() ? value.typeName() : "nil");
        const QByteArray archived = KeyedArchiver::archivedData(QVariantList{value});
        ASSERT_FALSE(archived.isEmpty());
        // Skips the 44 bytes in front of the payload: magic, version, digest length and digest.
        QDataStream in(archived.sliced(4 + 4 + 4 + 32));
        in.setVersion(QDataStream::Qt_6_4);
        QVariant expected;
        in >> expected;
        const std::optional<QVariant> back = KeyedArchiver::unarchiveTree(archived);
        ASSERT_TRUE(back.has_value());
        ASSERT_EQ(back->toList().size(), 1);
        const QVariant& read = back->toList().constFirst();
        // QVariant compares numbers of different types by value, so an int 1 equals a double 1.0;
        // the type has to be checked separately.
        EXPECT_EQ(read.metaType(), expected.toList().constFirst().metaType());
        EXPECT_EQ(read, expected.toList().constFirst());
        // Equality misses differences that the stream keeps. A null and an empty QString compare
        // equal, yet their streamed lengths are 0xffffffff and 0.
        EXPECT_EQ(streamed(*back), streamed(expected));
    }
    // What could not be read back is not written.
    EXPECT_TRUE(KeyedArchiver::archivedData(QVariantMap{{"p", QImage(1, 1, QImage::Format_RGB32)}}).isEmpty());
}

TEST(KeyedArchiver, AFailedWriteLeavesTheGoodFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a");
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(sample(), path));
    const QByteArray good = readAll(path);

    QObject object;
    EXPECT_FALSE(KeyedArchiver::archiveRootObject(QVariant::fromValue(&object), path));
    EXPECT_EQ(readAll(path), good);

    // A folder that cannot be written: the commit fails, nothing is replaced.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TestOuter other = sample();
    other.title = "other";
    const bool written = KeyedArchiver::archiveRootObject(other, path);
    // Write permission is given back before the test ends, because QTemporaryDir cannot remove the
    // folder's contents without it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!written) { // root may write anyway
        EXPECT_EQ(readAll(path), good);
    }
}

TEST(KeyedArchiver, ArchivesOfEarlierBuildsReadBackAndAreWrittenAlike)
{
    // Fixed bytes, to be kept as they are. If they were made anew from the present code they would
    // agree with it whatever it wrote, and the check on files already stored would be lost.
    const QByteArray stored = QByteArray::fromBase64(
        "Q01LQQAAAAEAAAAgIoFUSj+4DnakoRYUTSRnl/TmQC0DBHnxySGKMKTPTZUAAAAIAAAAAAoAAAAMACQAYwBsAGEAcwBzAAAA"
        "CgAAAAASAFQAZQBzAHQATwB1AHQAZQByAAAAEAAkAHYAZQByAHMAaQBvAG4AAAACAAAAAAMAAAACAFQAAAAKAAAAAAxoB5iY"
        "ACAAPAAmAD4AAAAGAGIAaQBnAAAABAAAAAEfcfsEywAAAAgAZgBsAGEAZwAAAAEAAQAAAAoAaQBuAG4AZQByAAAACAAAAAAE"
        "AAAADAAkAGMAbABhAHMAcwAAAAoAAAAAEgBUAGUAcwB0AEkAbgBuAGUAcgAAABAAJAB2AGUAcgBzAGkAbwBuAAAAAgAAAAAB"
        "AAAACgBjAG8AdQBuAHQAAAACAAAAAAEAAAAIAG4AYQBtAGUAAAAKAAAAAAQAaQBuAAAACgBpAHQAZQBtAHMAAAAJAAAAAAIA"
        "AAAIAAAAAAQAAAAMACQAYwBsAGEAcwBzAAAACgAAAAASAFQAZQBzAHQASQBuAG4AZQByAAAAEAAkAHYAZQByAHMAaQBvAG4A"
        "AAACAAAAAAEAAAAKAGMAbwB1AG4AdAAAAAIAAAAAAgAAAAgAbgBhAG0AZQAAAAoAAAAAAgBhAAAACAAAAAAEAAAADAAkAGMA"
        "bABhAHMAcwAAAAoAAAAAEgBUAGUAcwB0AEkAbgBuAGUAcgAAABAAJAB2AGUAcgBzAGkAbwBuAAAAAgAAAAABAAAACgBjAG8A"
        "dQBuAHQAAAACAAAAAAMAAAAIAG4AYQBtAGUAAAAKAAAAAAIAYgAAAAwAbgB1AG0AYgBlAHIAAAAGAEApAAAAAAAAAAAACgBy"
        "AGEAdABpAG8AAAAGAD/QAAAAAAAAAAAACAB0AGEAZwBzAAAACwAAAAACAAAAAgB0AAAAAgB1");
    const auto back = KeyedArchiver::unarchiveObjectWithData<TestOuter>(stored);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == storedSampleReadBack());
    EXPECT_EQ(KeyedArchiver::archivedData(QVariant::fromValue(storedSample())), stored);
}

TEST(KeyedArchiver, WritesTheStreamFormOfTheArchiveTree)
{
    TestOuter withDate = sample();
    withDate.maybe.reset();
    withDate.number =
        QVariantMap{{"z", 1}, {"a", QVariantList{QVariant(), QString(), "", QVariant::fromValue(TestInner{})}}};
    const QVariant values[] = {
        QVariant::fromValue(sample()),
        QVariant::fromValue(withDate),
        QVariant::fromValue(QList<TestInner>{TestInner{{}, "x", 1}, TestInner{}}),
        QVariantMap{{"b", QByteArray()}, {"a", QDateTime::fromSecsSinceEpoch(0)}, {"c", QStringList{"s"}}, {"d", 2.5}},
        QVariant(QStringLiteral("plain")),
    };
    for (const QVariant& value : values) {
        SCOPED_TRACE(value.typeName());
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << platform::RecordMapper::archiveTree(value).value();
        const QByteArray archived = KeyedArchiver::archivedData(value);
        // Size and ending together prove that the payload follows the 44 header bytes directly,
        // with nothing between them and nothing after it.
        EXPECT_EQ(archived.size(), 4 + 4 + 4 + 32 + payload.size());
        EXPECT_TRUE(archived.endsWith(payload));
    }
}

TEST(KeyedArchiver, PlainValuesAndMixedListsRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("m");
    const QVariantMap root{{"list", QVariant::fromValue(QList<TestInner>{TestInner{{}, "x", 1}})},
                           {"mixed", QVariantList{1, "two", QVariant::fromValue(TestInner{{}, "y", 2})}}};
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(root, path));
    const auto back = KeyedArchiver::unarchiveObjectWithFile<QVariantMap>(path);
    ASSERT_TRUE(back.has_value());
    const auto list = platform::RecordMapper::fromArchiveTree<QList<TestInner>>(
        platform::RecordMapper::archiveTree(back->value("list")).value());
    // Records inside untyped containers come back as their own class.
    const QVariantList mixed = back->value("mixed").toList();
    ASSERT_EQ(mixed.size(), 3);
    EXPECT_EQ(mixed[1].toString(), "two");
    EXPECT_EQ(mixed[2].value<TestInner>().name, "y");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1);
    EXPECT_EQ(list->at(0).name, "x");
}

TEST(CompactCoder, CodingsOfEarlierBuildsDecodeAndAreEncodedAlike)
{
    const QByteArray stored = QByteArray::fromBase64(
        "Q01DQwAAAAGqZiRjbGFzc2lUZXN0T3V0ZXJoJHZlcnNpb24DY2JpZxsAAAEfcfsEy2RmbGFn9WVpbm5lcqRmJGNsYXNzaVRl"
        "c3RJbm5lcmgkdmVyc2lvbgFlY291bnQBZG5hbWViaW5laXRlbXOCpGYkY2xhc3NpVGVzdElubmVyaCR2ZXJzaW9uAWVjb3Vu"
        "dAJkbmFtZWFhpGYkY2xhc3NpVGVzdElubmVyaCR2ZXJzaW9uAWVjb3VudANkbmFtZWFiZm51bWJlcvtAKQAAAAAAAGVyYXRp"
        "b/s/0AAAAAAAAGR0YWdz2kNNAAFVAAAACwAAAAACAAAAAgB0AAAAAgB1ZXRpdGxlauagh+mimCA8Jj4=");
    const auto back = CompactCoder::decodeObject<TestOuter>(stored);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == storedSampleReadBack());
    EXPECT_EQ(CompactCoder::encodeObject(storedSample()), stored);
}

TEST(CompactCoder, DamagedOrForeignCodingsDecodeAsNothing)
{
    // Eight bytes that stand before the CBOR. The plain value at the end of this test decodes
    // behind the same header, which shows that the cases fail on their CBOR and not on the header.
    const QByteArray header = QByteArray::fromHex("434d434300000001");
    QByteArray deep;
    for (int i = 0; i < 1000; ++i)
        deep += char(0x81); // an array of one element, nested a thousand times
    deep += char(0x01);
    struct Case {
        const char* name;
        QByteArray cbor;
    };
    const Case cases[] = {
        {"trailing bytes", QCborValue(1).toCbor() + "x"},
        {"a key that is not text", QCborValue(QCborMap{{1, "a"}}).toCbor()},
        {"a foreign tag", QCborValue(QCborTag(1234), 5).toCbor()},
        {"undefined", QCborValue(QCborValue::Undefined).toCbor()},
        {"a truncated map", QCborValue(QCborMap{{"k", "value"}}).toCbor().chopped(2)},
        {"nested too deeply", deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(CompactCoder::decode(header + c.cbor).has_value());
    }
    const auto plain =
        CompactCoder::decode(header + QCborValue(QCborMap{{"a", QCborArray{1, -2, 0x1p40, "", true}}}).toCbor());
    ASSERT_TRUE(plain.has_value());
    const QVariantList list = plain->toMap().value("a").toList();
    ASSERT_EQ(list.size(), 5);
    // CBOR integers carry no C++ width, so the decoder has to choose one; a small number is
    // expected as int and not as qlonglong.
    EXPECT_EQ(list[0].typeId(), QMetaType::Int);
    EXPECT_EQ(list[1].toInt(), -2);
    EXPECT_EQ(list[2].toLongLong(), 1LL << 40);
    // Empty text comes back as a null QString, so code that tells null from empty must not count
    // on this coding to keep the difference.
    EXPECT_TRUE(list[3].toString().isNull());
    EXPECT_TRUE(list[4].toBool());
}

TEST(CompactCoder, CraftedValuesInsideACodingDecodeAsNothing)
{
    const QByteArray header = QByteArray::fromHex("434d434300000001");
    for (const CraftedCase& c : craftedPayloads()) {
        SCOPED_TRACE(c.name);
        // The stream bytes go in without the archive's frame and digest, as a tagged byte string
        // inside a well-formed map, so the limits on reading them have to hold on this path too.
        const QCborValue tagged(QCborTag(0x434d0001), c.payload);
        EXPECT_FALSE(CompactCoder::decode(header + QCborValue(QCborMap{{"v", tagged}}).toCbor()).has_value());
    }
}

TEST(CompactCoder, RoundTripsRecordsAsTheirClass)
{
    const QByteArray data = CompactCoder::encodeObject(sample());
    ASSERT_FALSE(data.isEmpty());
    const std::optional<QVariant> any = CompactCoder::decode(data);
    ASSERT_TRUE(any.has_value());
    EXPECT_EQ(any->metaType(), QMetaType::fromType<TestOuter>());
    EXPECT_EQ(any->value<TestOuter>().items.size(), 2);
    EXPECT_EQ(CompactCoder::decodeObject<TestOuter>(data)->title, "标题");
    EXPECT_FALSE(CompactCoder::decodeObject<TestInner>(data).has_value());
    // Ten bytes are the eight-byte header and two bytes of CBOR, while the text in the next check
    // is seven bytes, shorter than the header itself.
    EXPECT_FALSE(CompactCoder::decode(data.left(10)).has_value());
    EXPECT_FALSE(CompactCoder::decode("garbage").has_value());
}
