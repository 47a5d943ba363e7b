#include "TestRecords.h"

#include "platform/CompactCoder.h"
#include "platform/KeyedArchiver.h"

#include <gtest/gtest.h>

#include <QDir>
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

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

} // namespace

TEST(KeyedArchiver, RoundTripsRecordsWithoutExcludedProperties)
{
    QTemporaryDir dir;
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
    flipped[flipped.size() - 5] = char(flipped[flipped.size() - 5] ^ 0x40);
    QByteArray otherVersion = good;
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
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!written) { // root may write anyway
        EXPECT_EQ(readAll(path), good);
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
    EXPECT_FALSE(CompactCoder::decode(data.left(10)).has_value());
    EXPECT_FALSE(CompactCoder::decode("garbage").has_value());
}
