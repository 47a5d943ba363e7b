/*
 * Drives the shared analytics service through stop, start and stop, then reads its log file back
 * as one JSON object per line. Events sent while it is stopped must leave no line, and the app key
 * must not appear anywhere in the file.
 */
#include "platform/AnalyticsService.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace platform;

namespace {

// A log that can't be opened gives an empty list and leaves raw untouched. The newline that ends
// the last record yields an empty piece, which is skipped.
QList<QJsonObject> readLines(QByteArray* raw = nullptr)
{
    QFile file(AnalyticsService::logFilePath());
    QList<QJsonObject> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray all = file.readAll();
    if (raw)
        *raw = all;
    for (const QByteArray& line : all.split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.constData();
        lines.append(doc.object());
    }
    return lines;
}

} // namespace

TEST(AnalyticsService, WritesOneParseableLinePerEventAfterStartAndNeverTheKey)
{
    // Lines left by an earlier run would be counted as well.
    QFile::remove(AnalyticsService::logFilePath());
    AnalyticsService& analytics = AnalyticsService::shared();
    analytics.stop();
    analytics.event(QStringLiteral("E_C_early_dropClick"));

    const QString key = QStringLiteral("5f1b3c9e0a7d42e6b8c1d2f3");
    analytics.startWithAppKey(key, AnalyticsService::BatchAtLaunch);
    analytics.event(QStringLiteral("E_C_trafficShare_shareClick"));
    // The line break and the quotes in the title must be escaped, or this event would split into
    // two unreadable lines.
    analytics.event(QStringLiteral("E_C_trafficList_collectTrafficClick"),
                    {{QStringLiteral("title"), QStringLiteral("人民路\n\"北\"段")}});
    analytics.stop();

    QByteArray raw;
    const QList<QJsonObject> lines = readLines(&raw);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].value("name").toString(), QStringLiteral("E_C_trafficShare_shareClick"));
    EXPECT_TRUE(lines[0].value("attributes").toObject().isEmpty());
    EXPECT_EQ(lines[1].value("name").toString(), QStringLiteral("E_C_trafficList_collectTrafficClick"));
    EXPECT_EQ(lines[1].value("attributes").toObject().value("title").toString(), QStringLiteral("人民路\n\"北\"段"));
    EXPECT_TRUE(QDateTime::fromString(lines[1].value("time").toString(), Qt::ISODateWithMs).isValid());
    // Searches the raw bytes, so the key is found in whatever field it stood.
    EXPECT_FALSE(raw.contains(key.toUtf8()));
}
