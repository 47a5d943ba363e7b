// What a user reads in the sample data: the application's own city and region, and entries that
// read as real ones (odd and hostile values live in the tests' own fixtures).
#include "tools/standin/StandInApis.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

TEST(SampleData, HotlineEntriesReadAsRealOnes)
{
    const QJsonArray items = QJsonDocument::fromJson(standin::StandInApis::sampleData(QStringLiteral("station/hotline/list.json")))
                                 .object()
                                 .value(QLatin1String("data"))
                                 .toObject()
                                 .value(QLatin1String("tel_items"))
                                 .toArray();
    ASSERT_FALSE(items.isEmpty());
    const QRegularExpression name(QStringLiteral("^\\p{Han}+$"));
    const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    for (const QJsonValue& item : items) {
        const QString text = item[QLatin1String("num_name")].toString();
        EXPECT_TRUE(name.match(text).hasMatch()) << text.toStdString();
        EXPECT_TRUE(number.match(item[QLatin1String("tel")].toString()).hasMatch()) << text.toStdString();
    }
}

TEST(SampleData, NamesOnlyTheApplicationsOwnPlaces)
{
    // The configuration, the stand-ins' data and their pages: the city 栖川 of the region 澄州,
    // with codes of their own (no real city's area or division code).
    const QRegularExpression real(QStringLiteral("厦门|福建|南京|江苏|思明|湖里|闽|0592|\\b(350200|320100)\\b"));
    const QDir data(standin::StandInApis::dataDirectory());
    QStringList paths{data.absoluteFilePath(QStringLiteral("../AppConfig.plist"))};
    QDirIterator files(data.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        paths << files.next();
    int read = 0;
    for (const QString& path : std::as_const(paths)) {
        if (!path.endsWith(QLatin1String(".json")) && !path.endsWith(QLatin1String(".html"))
            && !path.endsWith(QLatin1String(".plist")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        ++read;
        const QRegularExpressionMatch match = real.match(text);
        EXPECT_FALSE(match.hasMatch()) << path.toStdString() << ": " << match.captured(0).toStdString();
    }
    EXPECT_GT(read, 20);
}
