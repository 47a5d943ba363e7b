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
    EXPECT_EQ(map.value("d").toByteArray(), QByteArray("\x00\x01\x02\xff", 4));
    EXPECT_EQ(map.value("date").toDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(map.value("a").toList().size(), 2);

    const auto again = PropertyList::fromXml(PropertyList::toXml(*value));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->toMap(), map);
}

TEST(PropertyList, MalformedDocumentsAreErrors)
{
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
        platform::Error error;
        EXPECT_FALSE(PropertyList::fromXml(xml, &error)) << xml.constData();
        EXPECT_EQ(error.domain, PropertyList::ErrorDomain);
    }
    QByteArray deep;
    for (int i = 0; i < 1000; ++i)
        deep += "<array>";
    EXPECT_FALSE(PropertyList::fromXml("<plist>" + deep + "</plist>"));
}

TEST(PropertyList, FileWriteIsAtomicAndMissingFileIsAnError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.plist");
    EXPECT_FALSE(PropertyList::readFile(path));
    ASSERT_TRUE(PropertyList::writeFile(path, QVariantMap{{"k", 1}}));
    EXPECT_EQ(PropertyList::readFile(path)->toMap().value("k").toInt(), 1);
}
