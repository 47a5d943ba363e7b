/*
 * JSON objects and archive trees are turned into typed records and back, and the tests compare
 * single fields, whole records or the console lines written on the way. Reading is forgiving: a
 * value of the wrong type becomes an empty or default one instead of failing the record.
 * Undeclared keys are reported on the console, and what has been reported is remembered for the
 * whole process. A test that expects a report therefore needs a key not yet reported for that
 * class, and a class still below its limit.
 */
#include "TestRecords.h"

#include "platform/RecordMapper.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

using platform::RecordMapper;

using testsupport::json;

TEST(RecordMapper, ReadsDeclaredKeysNestedRecordsAndTransformers)
{
    const TestOuter r = RecordMapper::fromJson<TestOuter>(json(R"({
        "the_title": "T1", "title": "ignored", "number": 7, "flag": true, "ratio": 0.5,
        "big": 9007199254740993, "when": "2016-03-05T14:07:09Z",
        "inner": {"name": "in", "count": 2},
        "maybe": {"name": "opt", "count": 3},
        "items": [{"name": "a"}, 5, {"name": "b", "count": "4"}],
        "tags": "x,,y", "unknown": {"deep": [1]} })"));
    // The property is filled from its mapped key, the_title; the JSON key that matches its own
    // name is passed over.
    EXPECT_EQ(r.title, "T1");
    EXPECT_EQ(r.number.toInt(), 7);
    EXPECT_TRUE(r.flag);
    EXPECT_DOUBLE_EQ(r.ratio, 0.5);
    EXPECT_EQ(r.when, QDateTime(QDate(2016, 3, 5), QTime(14, 7, 9), Qt::UTC));
    EXPECT_EQ(r.inner.name, "in");
    EXPECT_EQ(r.inner.count, 2);
    ASSERT_TRUE(r.maybe.has_value());
    EXPECT_EQ(r.maybe->name, "opt");
    ASSERT_EQ(r.items.size(), 2); // the non-object element is skipped
    // This was the third element in the JSON, and its count came as the text "4".
    EXPECT_EQ(r.items[1].count, 4);
    // Splitting at commas keeps the empty part, so "x,,y" gives three tags and not two.
    EXPECT_EQ(r.tags, QStringList({"x", "", "y"}));
}

TEST(RecordMapper, ToleratesWrongTypesNullsAndTextNumbers)
{
    // Pairs a JSON text with the checks for the record read from it, so one loop can run them all.
    struct Case {
        const char* json;
        std::function<void(const TestOuter&)> check;
    };
    const Case cases[] = {
        {R"({"flag": "true", "ratio": "1.25", "big": "42"})",
         [](const TestOuter& r) {
             EXPECT_TRUE(r.flag);
             EXPECT_DOUBLE_EQ(r.ratio, 1.25);
             EXPECT_EQ(r.big, 42);
         }},
        {R"({"the_title": 15, "inner": {"count": "x"}})",
         [](const TestOuter& r) {
             EXPECT_EQ(r.title, "15"); // a number where text is declared
             // Text that is not a number leaves the count at 0.
             EXPECT_EQ(r.inner.count, 0);
         }},
        {R"({"the_title": {"a": 1}, "inner": [1], "items": {"a": 1}, "flag": "maybe", "big": 1e300})",
         [](const TestOuter& r) {
             // From here each value has the wrong shape for its property: an object for text, an
             // array for a record, an object for a list, an unknown word for a flag. Each gives an
             // empty or default value.
             EXPECT_TRUE(r.title.isNull());
             EXPECT_TRUE(r.inner == TestInner{});
             EXPECT_TRUE(r.items.isEmpty());
             EXPECT_FALSE(r.flag);
             // 1e300 is far outside the range of a 64-bit integer and becomes 0, not a clipped
             // maximum.
             EXPECT_EQ(r.big, 0);
         }},
        {R"({"maybe": null, "the_title": null, "number": null})",
         [](const TestOuter& r) {
             EXPECT_FALSE(r.maybe.has_value()); // null empties a property that has a default
             EXPECT_TRUE(r.title.isNull());
             EXPECT_FALSE(r.number.isValid());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        c.check(RecordMapper::fromJson<TestOuter>(json(c.json)));
    }
}

TEST(RecordMapper, DerivedKeyMapReplacesBaseAndTransformersAreInherited)
{
    const TestDerived d = RecordMapper::fromJson<TestDerived>(
        json(R"({"heading": "H", "the_title": "no", "tags": "a,b", "extra": "e"})"));
    // The derived class reads the title from heading; the base's the_title no longer counts,
    // though its text was there too.
    EXPECT_EQ(d.title, "H");
    // Only the key map is replaced: the comma splitting declared for the base still works on tags.
    EXPECT_EQ(d.tags, QStringList({"a", "b"}));
    EXPECT_EQ(d.extra, "e");
}

TEST(RecordMapper, WritesJsonBackUnderTheSameKeys)
{
    TestOuter r;
    r.title = "T";
    r.number = 3;
    r.items = {TestInner{{}, "i", 1}};
    // This property has a value by default, so it must be emptied by hand to show how a missing
    // value is written.
    r.maybe.reset();
    const QJsonObject out = RecordMapper::toJson(r);
    EXPECT_EQ(out.value("the_title").toString(), "T");
    EXPECT_FALSE(out.contains("title"));
    EXPECT_TRUE(out.value("maybe").isNull());
    EXPECT_TRUE(out.value("secret").isNull()); // a property without a value is null
    EXPECT_EQ(out.value("items").toArray().at(0).toObject().value("name").toString(), "i");

    // The written null is what carries the empty maybe across: reading null empties the property
    // again, so both records match.
    const TestOuter back = RecordMapper::fromJson<TestOuter>(out);
    EXPECT_TRUE(back == r);
}

TEST(RecordMapper, EqualityAndHashFollowEveryProperty)
{
    TestOuter a;
    a.title = "x";
    a.items = {TestInner{{}, "i", 1}};
    TestOuter b = a; // copies are equal
    EXPECT_TRUE(a == b);
    EXPECT_EQ(RecordMapper::hash(a), RecordMapper::hash(b));
    // The change sits inside a record in a list, so comparing and hashing must go down into nested
    // records.
    b.items[0].count = 2;
    EXPECT_FALSE(a == b);
    EXPECT_NE(RecordMapper::hash(a), RecordMapper::hash(b));

    // Records of different classes never compare equal, even with equal values.
    TestDerived d;
    // Copies only the base part, so both objects hold the same TestOuter values and differ in
    // class.
    static_cast<TestOuter&>(d) = a;
    EXPECT_NE(QVariant::fromValue(a), QVariant::fromValue(d));
    // The counterpart: wrapped copies of the same class do compare equal.
    EXPECT_EQ(QVariant::fromValue(a), QVariant::fromValue(TestOuter(a)));
}

TEST(RecordMapper, KeyValueSettingReportsUndeclaredKeys)
{
    TestInner r;
    EXPECT_TRUE(RecordMapper::setValue(r, "count", QJsonValue(5)));
    EXPECT_EQ(r.count, 5);
    EXPECT_FALSE(RecordMapper::setValue(r, "nosuch", QJsonValue("v")));
}

TEST(RecordMapper, ReportsUndeclaredAnswerKeysButNotThoseItsReaderTakes)
{
    const QStringList console = testsupport::consoleDuring([] {
        const auto r = RecordMapper::fromJson<TestHandRead>(json(R"({"name": "n", "rows": [1], "stray": 1})"));
        EXPECT_EQ(r.name, "n");
        RecordMapper::fromJson<TestInner>(json(R"({"name": "i", "count": 1, "other": true})"));
    });
    const QString text = console.join(u'\n');
    EXPECT_FALSE(text.contains(u"rows"));
    EXPECT_TRUE(text.contains(u"key: stray is undefined in class TestHandRead"));
    EXPECT_TRUE(text.contains(u"key: other is undefined in class TestInner"));
}

// A server that sends new keys in every answer: each class remembers a bounded number of them
// and then says once that it stops, while other classes go on reporting theirs.
TEST(RecordMapper, UndeclaredKeyReportsAreBoundedPerClass)
{
    constexpr int Keys = 5000;
    QJsonObject answer;
    // Zero padding (7 gives fresh0007) makes the sorted key order of a QJsonObject follow the
    // numbers, so fresh0000 is reported first.
    for (int i = 0; i < Keys; ++i)
        answer.insert(QStringLiteral("fresh%1").arg(i, 4, 10, QLatin1Char('0')), i);
    answer.insert(QStringLiteral("name"), QStringLiteral("kept"));
    // Earlier tests may have left reports in the shared memory, so only the growth from here on is
    // measured.
    const qsizetype rememberedBefore = RecordMapper::rememberedReports();
    const QStringList console = testsupport::consoleDuring([&] {
        EXPECT_EQ(RecordMapper::fromJson<TestOpenEnded>(answer).name, "kept");
        RecordMapper::fromJson<TestOpenEnded>(answer);
    });
    const QStringList lines = console.filter(u"TestOpenEnded");
    // One line for each key up to the limit, then one saying that reporting stops. The second
    // reading of the same answer adds nothing.
    ASSERT_EQ(lines.size(), RecordMapper::MaxReportsPerSubject + 1) << lines.last().toStdString();
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), lines.size()); // each key once
    EXPECT_EQ(lines.first(), "key: fresh0000 is undefined in class TestOpenEnded");
    EXPECT_TRUE(lines.last().contains(u"no further ones are reported")) << lines.last().toStdString();
    EXPECT_LE(RecordMapper::rememberedReports() - rememberedBefore, RecordMapper::MaxReportsPerSubject + 1);

    // The first keys stay reported once; the class stays quiet; another class still reports.
    const QStringList later = testsupport::consoleDuring([] {
        // The first key is already remembered and the second is new but comes after the limit, so
        // neither gives a line.
        RecordMapper::fromJson<TestOpenEnded>(json(R"({"fresh0000": 1, "another": 2})"));
        RecordMapper::fromJson<TestInner>(json(R"({"afterTheBound": 1})"));
    });
    EXPECT_TRUE(later.filter(u"TestOpenEnded").isEmpty()) << later.join(u'\n').toStdString();
    EXPECT_TRUE(later.contains(u"key: afterTheBound is undefined in class TestInner"));

    // A key of any length gives a short line.
    const QString longKey(100000, u'k');
    TestInner inner;
    const QStringList longLine =
        testsupport::consoleDuring([&] { RecordMapper::setValue(inner, longKey, QJsonValue(1)); });
    ASSERT_EQ(longLine.size(), 1);
    EXPECT_LT(longLine.first().size(), 400);
}

TEST(RecordMapper, ArchiveTreeKeepsClassVersionAndLeavesOutExcludedAndNil)
{
    TestOuter r;
    r.title = "T";
    r.secret = "hunter2";
    const QVariantMap tree = RecordMapper::archiveTree(QVariant::fromValue(r))->toMap();
    EXPECT_EQ(tree.value(RecordMapper::ClassKey).toString(), "TestOuter");
    EXPECT_EQ(tree.value(RecordMapper::VersionKey).toInt(), 3);
    // The archive uses a key of its own for the title, "T", which here happens to equal the value.
    EXPECT_EQ(tree.value("T").toString(), "T");
    // It was given a value above, so it is missing because it is excluded, not because it is
    // empty.
    EXPECT_FALSE(tree.contains("secret"));
    EXPECT_FALSE(tree.contains("when")); // nil values are not encoded

    // Properties missing from an archive keep their defaults, unless the class says otherwise.
    QVariantMap partial{{RecordMapper::ClassKey, "TestOuter"}, {"big", 5}};
    const auto outer = RecordMapper::fromArchiveTree<TestOuter>(partial);
    ASSERT_TRUE(outer.has_value());
    EXPECT_EQ(outer->big, 5);
    EXPECT_TRUE(outer->maybe.has_value());
    // The same data under another class name: this class does not keep the default of a property
    // the archive lacks, so maybe comes out empty.
    partial[RecordMapper::ClassKey] = "TestDerived";
    const auto derived = RecordMapper::fromArchiveTree<TestDerived>(partial);
    ASSERT_TRUE(derived.has_value());
    EXPECT_FALSE(derived->maybe.has_value());

    // A tree of another class, or not a record at all, is not taken.
    EXPECT_FALSE(RecordMapper::fromArchiveTree<TestInner>(partial).has_value());
    EXPECT_FALSE(RecordMapper::fromArchiveTree<TestInner>(QVariant(QStringLiteral("x"))).has_value());
}

TEST(RecordMapper, OnlyArchivableValuesAreArchivable)
{
    EXPECT_TRUE(RecordMapper::isArchivable(QVariant::fromValue(TestOuter{})));
    EXPECT_TRUE(RecordMapper::isArchivable(QVariantList{QVariant::fromValue(TestInner{}), 1, "x"}));
    QObject object;
    EXPECT_FALSE(RecordMapper::isArchivable(QVariant::fromValue(&object)));
    // One unsuitable element makes the whole list unarchivable.
    EXPECT_FALSE(RecordMapper::isArchivable(QVariantList{1, QVariant::fromValue(&object)}));
    EXPECT_FALSE(RecordMapper::isArchivable(QVariant()));
}

// One answer cannot fill the memory with records: a list, whether read alone or as a record's
// property, keeps its first MaxListRecords records.
TEST(RecordMapper, ListsFromOneAnswerAreBoundedInNumber)
{
    QJsonArray items;
    for (qsizetype i = 0; i < RecordMapper::MaxListRecords + 5; ++i)
        items.append(QJsonObject{{"name", QString::number(i)}, {"count", int(i)}});
    const QList<TestInner> list = RecordMapper::listFromJson<TestInner>(items);
    ASSERT_EQ(list.size(), RecordMapper::MaxListRecords);
    // Counts run from 0, so the last one kept is the limit minus 1: the surplus five are cut from
    // the end.
    EXPECT_EQ(list.last().count, RecordMapper::MaxListRecords - 1);
    const TestOuter outer = RecordMapper::fromJson<TestOuter>(QJsonObject{{"items", items}});
    ASSERT_EQ(outer.items.size(), RecordMapper::MaxListRecords);
    EXPECT_EQ(outer.items.last().name, QString::number(RecordMapper::MaxListRecords - 1));
    // Brings the input down to exactly the limit, which must pass whole.
    while (items.size() > RecordMapper::MaxListRecords)
        items.removeLast();
    EXPECT_EQ(RecordMapper::listFromJson<TestInner>(items).size(), RecordMapper::MaxListRecords);
}
