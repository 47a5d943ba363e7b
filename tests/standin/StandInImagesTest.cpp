/*
 * Fetches pictures over HTTP and compares them with the bytes StandInImages::picture gives for the
 * same name, both under /standin/images/ and under the /upload/ paths. Those tests start a server,
 * install the platform on it and read the replies through a QNetworkAccessManager. The sample file
 * test needs no server: it swaps the static data directory, calls picture directly and puts the
 * old directory back.
 */
#include "tools/standin/StandInImages.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/StandInApis.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

using standin::StandInImages;

TEST(StandInImages, DrawsAStablePictureFromTheNameWithAnEntityTagAnd304)
{
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    standin::StandInApis::installPlatform(server);
    QNetworkAccessManager network;
    // The reply is returned alive because deleteLater waits for the event loop. Take what is
    // needed from it before the next get, whose wait can run that loop; the body and the tag below
    // are copied out first.
    auto get = [&](const QString& name, const QByteArray& ifNoneMatch = {}) {
        QNetworkRequest request(QUrl(server.baseUrl().toString() + QStringLiteral("/standin/images/") + name));
        if (!ifNoneMatch.isEmpty())
            request.setRawHeader("If-None-Match", ifNoneMatch);
        QNetworkReply* reply = network.get(request);
        EXPECT_TRUE(testsupport::waitUntil([reply] { return reply->isFinished(); }));
        reply->deleteLater();
        return reply;
    };

    QNetworkReply* jpeg = get(QStringLiteral("vizo-1001.jpg"));
    const QByteArray bytes = jpeg->readAll();
    EXPECT_EQ(jpeg->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(jpeg->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("image/jpeg"));
    // Bytes that do not decode give a null image of width 0, so a broken picture fails here too.
    EXPECT_EQ(QImage::fromData(bytes).width(), 320);
    EXPECT_EQ(bytes, StandInImages::picture(QStringLiteral("vizo-1001.jpg")));
    const QByteArray tag = jpeg->rawHeader("ETag");
    EXPECT_EQ(tag, StandInImages::entityTag(bytes));
    EXPECT_NE(tag, StandInImages::entityTag(StandInImages::picture(QStringLiteral("vizo-1002.jpg"))));
    EXPECT_TRUE(StandInImages::picture(QStringLiteral("type-1.png")).startsWith("\x89PNG"));

    QNetworkReply* notModified = get(QStringLiteral("vizo-1001.jpg"), tag);
    EXPECT_EQ(notModified->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 304);
    EXPECT_TRUE(notModified->readAll().isEmpty());
    EXPECT_EQ(
        get(QStringLiteral("vizo-1001.jpg"), "\"other\"")->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
        200);

    // %2F stays encoded in the URL, so the slash reaches the server inside one path segment; the
    // empty name asks for the folder itself.
    for (const QString& refused :
         {QStringLiteral("..%2Fsigning.json"), QStringLiteral("a%2Fb.png"), QStringLiteral(".hidden"), QString()}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_EQ(get(refused)->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    }
}

TEST(StandInImages, ServesTheSampleFileWhenThereIsOne)
{
    QTemporaryDir data;
    QDir(data.path()).mkpath(QStringLiteral("images"));
    QFile file(data.path() + QStringLiteral("/images/avatar-1.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("sample bytes");
    file.close();
    // The checks between here and the restore are EXPECT, not ASSERT, so a failing one still
    // reaches it.
    const QString before = standin::StandInApis::dataDirectory();
    standin::StandInApis::setDataDirectory(data.path());
    EXPECT_EQ(StandInImages::picture(QStringLiteral("avatar-1.jpg")), QByteArray("sample bytes"));
    // The folder holds no avatar-2.jpg, so picture makes a JPEG instead, known by its leading FF
    // D8.
    EXPECT_TRUE(StandInImages::picture(QStringLiteral("avatar-2.jpg")).startsWith("\xFF\xD8"));
    standin::StandInApis::setDataDirectory(before);
}

TEST(StandInImages, ServesThePicturesTheSamplesNameByServerPath)
{
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    standin::StandInApis::installPlatform(server);
    QNetworkAccessManager network;
    // The folder and the file name are joined by a dash: /upload/menu/31.png is the picture
    // menu-31.png.
    const struct {
        const char* path;
        const char* picture;
    } pictures[] = {
        {"/upload/menu/31.png", "menu-31.png"},
        {"/upload/adv/1.jpg", "adv-1.jpg"},
        {"/upload/splash/spring_1.jpg", "splash-spring_1.jpg"},
        {"/upload/subject/41.jpg", "subject-41.jpg"},
        {"/upload/vash/ad.jpg", "vash-ad.jpg"},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.path);
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(server.baseUrl().toString() + QLatin1String(p.path))));
        ASSERT_TRUE(testsupport::waitUntil([reply] { return reply->isFinished(); }));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        EXPECT_EQ(reply->readAll(), StandInImages::picture(QString::fromLatin1(p.picture)));
        reply->deleteLater();
    }
}
