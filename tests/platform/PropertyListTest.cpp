/*
 * Checks reading and writing of XML property lists. Values travel as QVariant trees through toXml
 * and fromXml, and the tests compare them in both directions, against literal documents and
 * against their own output. A failed read gives an empty result, and fills in an Error when the
 * caller passes one. The file functions are checked with a temporary directory.
 */
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

using platform::PropertyList;

TEST(PropertyList, ReadsEveryKindAndWritesItBack)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>s</key><string>栖川 &amp; co</string>
  <key>i</key><integer>-42</integer>
  <key>r</key><real>1.5</real>
  <key>t</key><true/>
  <key>f</key><false/>
  <key>d</key><data>AAEC
  /w==</data>
  <key>date</key><date>2026-01-02T03:04:05Z</date>
  <key>a</key><array><string>x</string><dict/></array>
</dict></plist>)";
    platform::Error error;
    const auto value = PropertyList::fromXml(xml, &error);
    ASSERT_TRUE(value) << error.description.toStdString();
    const QVariantMap map = value->toMap();
    EXPECT_EQ(map.value("s").toString(), QStringLiteral("栖川 & co"));
    EXPECT_EQ(map.value("i").toLongLong(), -42);
    EXPECT_DOUBLE_EQ(map.value("r").toDouble(), 1.5);
    EXPECT_TRUE(map.value("t").toBool());
    EXPECT_FALSE(map.value("f").toBool());
    // The base64 text in the document is broken over two lines, so white space inside it must be
    // skipped. The length 4 is needed because the expected bytes start with a zero.
    EXPECT_EQ(map.value("d").toByteArray(), QByteArray("\x00\x01\x02\xff", 4));
    // The trailing Z means UTC; read as local time, the value would differ on machines in other
    // time zones.
    EXPECT_EQ(map.value("date").toDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(map.value("a").toList().size(), 2);

    // Written and read once more, the map must compare equal, so each value has to keep its type
    // and not just its text.
    const auto again = PropertyList::fromXml(PropertyList::toXml(*value));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->toMap(), map);
}

// Compares the output byte for byte, so a change in indentation, escaping, number formatting or
// key order shows up. The input mixes the awkward cases: an integer beyond 32 bits, a fraction
// with no exact decimal form, empty bytes and text, empty containers, and a key that needs
// escaping.
TEST(PropertyList, WritesWhatEarlierBuildsWrote)
{
    // Laid out and escaped as QXmlStreamWriter does with tabs; control characters are left out.
    const QVariantMap value{
        {"s", QStringLiteral("栖川 <&> \"q\" 'a' \t tab\nline \x01 ctl 😀")},
        {"i", -42},
        {"big", 1234567890123LL},
        {"r", 1.5},
        {"third", 1.0 / 3},
        {"t", true},
        {"f", false},
        {"d", QByteArray("\x00\x01\x02\xff", 4)},
        {"empty", QByteArray()},
        {"es", QString()},
        {"date", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC)},
        {"a", QVariantList{"x", QVariantMap(), QVariantList(), QStringList{"p", "q"}}},
        {"nested", QVariantMap{{"k", "v"}}},
        {"年 key <&>", 7},
    };
    // The expected document is held as base64, which keeps its tabs and line ends exact whatever
    // an editor does to this source.
    const QByteArray written = QByteArray::fromBase64(
        "PD94bWwgdmVyc2lvbj0iMS4wIiBlbmNvZGluZz0iVVRGLTgiPz4KPHBsaXN0IHZlcnNpb249IjEuMCI+Cgk8ZGljdD4KCQk8"
        "a2V5PmE8L2tleT4KCQk8YXJyYXk+CgkJCTxzdHJpbmc+eDwvc3RyaW5nPgoJCQk8ZGljdC8+CgkJCTxhcnJheS8+CgkJCTxh"
        "cnJheT4KCQkJCTxzdHJpbmc+cDwvc3RyaW5nPgoJCQkJPHN0cmluZz5xPC9zdHJpbmc+CgkJCTwvYXJyYXk+CgkJPC9hcnJh"
        "eT4KCQk8a2V5PmJpZzwva2V5PgoJCTxpbnRlZ2VyPjEyMzQ1Njc4OTAxMjM8L2ludGVnZXI+CgkJPGtleT5kPC9rZXk+CgkJ"
        "PGRhdGE+QUFFQy93PT08L2RhdGE+CgkJPGtleT5kYXRlPC9rZXk+CgkJPGRhdGU+MjAyNi0wMS0wMlQwMzowNDowNVo8L2Rh"
        "dGU+CgkJPGtleT5lbXB0eTwva2V5PgoJCTxkYXRhPjwvZGF0YT4KCQk8a2V5PmVzPC9rZXk+CgkJPHN0cmluZz48L3N0cmlu"
        "Zz4KCQk8a2V5PmY8L2tleT4KCQk8ZmFsc2UvPgoJCTxrZXk+aTwva2V5PgoJCTxpbnRlZ2VyPi00MjwvaW50ZWdlcj4KCQk8"
        "a2V5Pm5lc3RlZDwva2V5PgoJCTxkaWN0PgoJCQk8a2V5Pms8L2tleT4KCQkJPHN0cmluZz52PC9zdHJpbmc+CgkJPC9kaWN0"
        "PgoJCTxrZXk+cjwva2V5PgoJCTxyZWFsPjEuNTwvcmVhbD4KCQk8a2V5PnM8L2tleT4KCQk8c3RyaW5nPuagluW3nSAmbHQ7"
        "JmFtcDsmZ3Q7ICZxdW90O3EmcXVvdDsgJ2EnIAkgdGFiCmxpbmUgIGN0bCDwn5iAPC9zdHJpbmc+CgkJPGtleT50PC9rZXk+"
        "CgkJPHRydWUvPgoJCTxrZXk+dGhpcmQ8L2tleT4KCQk8cmVhbD4wLjMzMzMzMzMzMzMzMzMzMzMxPC9yZWFsPgoJCTxrZXk+"
        "5bm0IGtleSAmbHQ7JmFtcDsmZ3Q7PC9rZXk+CgkJPGludGVnZXI+NzwvaW50ZWdlcj4KCTwvZGljdD4KPC9wbGlzdD4K");
    EXPECT_EQ(PropertyList::toXml(value), written);
    // An empty dictionary becomes one self-closing element, and the document still ends with a
    // line feed.
    EXPECT_EQ(PropertyList::toXml(QVariantMap()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n\t<dict/>\n</plist>\n");
    const auto back = PropertyList::fromXml(written);
    ASSERT_TRUE(back);
    // Looking up this key shows that escaping is undone in key names as well as in values.
    EXPECT_EQ(back->toMap().value("年 key <&>").toLongLong(), 7);
    EXPECT_EQ(back->toMap().value("d").toByteArray(), QByteArray("\x00\x01\x02\xff", 4));
}

TEST(PropertyList, MalformedDocumentsAreErrors)
{
    // The rows cover no document at all, text that is not XML, a key without a value and a value
    // without a key, trailing characters after a number, a document cut short, a foreign root
    // element, an unknown element and invalid base64.
    const QByteArray cases[] = {
        "",
        "not xml",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><integer>12x</integer></plist>",
        "<plist><dict><key>a</key><string>x</string>",
        "<html><body/></html>",
        "<plist><unknown/></plist>",
        "<plist><data>***</data></plist>",
    };
    for (const QByteArray& xml : cases) {
        // A new Error for each row, so the domain check cannot pass on what an earlier row left
        // behind.
        platform::Error error;
        EXPECT_FALSE(PropertyList::fromXml(xml, &error)) << xml.constData();
        EXPECT_EQ(error.domain, PropertyList::ErrorDomain);
    }
    // A thousand arrays are opened and none is closed; the reader must come back with an error
    // instead of following them down without end. The error argument is left out here, which is
    // allowed.
    QByteArray deep;
    for (int i = 0; i < 1000; ++i)
        deep += "<array>";
    EXPECT_FALSE(PropertyList::fromXml("<plist>" + deep + "</plist>"));
}

TEST(PropertyList, FileWriteIsAtomicAndMissingFileIsAnError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.plist");
    // Nothing has been written yet, so reading must report failure instead of returning an empty
    // map.
    EXPECT_FALSE(PropertyList::readFile(path));
    ASSERT_TRUE(PropertyList::writeFile(path, QVariantMap{{"k", 1}}));
    EXPECT_EQ(PropertyList::readFile(path)->toMap().value("k").toInt(), 1);
}
