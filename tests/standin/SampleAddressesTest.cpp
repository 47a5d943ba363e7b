// The sample data names only the stand-in's own servers, so that every page and picture of ./run
// loads from them.
#include "tools/standin/StandInApis.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QRegularExpression>
#include <QUrl>

TEST(SampleAddresses, EveryAbsoluteAddressNamesAStandInServer)
{
    const QRegularExpression address(QStringLiteral(R"((https?|rtsp)://[^\s"'<>)\\]+)"));
    QDirIterator files(standin::StandInApis::dataDirectory(), {QStringLiteral("*.json"), QStringLiteral("*.html")},
                       QDir::Files, QDirIterator::Subdirectories);
    int seen = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = address.globalMatch(text); it.hasNext();) {
            const QUrl url(it.next().captured(0));
            ++seen;
            EXPECT_EQ(url.host(), QStringLiteral("127.0.0.1")) << path.toStdString() << ": " << url.toString().toStdString();
        }
    }
    EXPECT_GT(seen, 100);
}
