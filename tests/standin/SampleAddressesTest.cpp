// The sample data names only the stand-in's own servers, so that every page and picture of ./run
// loads from them, and every programme and channel has media that the stand-in serves.
#include "tests/standin/StationPost.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/AudioVodApiStandIn.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/StandInApis.h"
#include "tools/standin/StandInWebPages.h"
#include "tools/standin/StationApiStandIn.h"
#include "tools/standin/VideoVodApiStandIn.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

// Reads the sample files as plain text, so addresses inside nested JSON strings or markup are
// found too. An address written as {{server}}/live/... has no scheme and is not matched here.
TEST(SampleAddresses, EveryAbsoluteAddressNamesAStandInServer)
{
    // A match ends at white space, a quote, an angle bracket, a closing parenthesis or a
    // backslash, which is where a JSON string, an HTML attribute or a CSS url() ends.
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
            // Just the host is compared; the port and the path may be anything.
            EXPECT_EQ(url.host(), QStringLiteral("127.0.0.1")) << path.toStdString() << ": " << url.toString().toStdString();
        }
    }
    // Keeps the test from passing when the directory is empty or the pattern no longer matches.
    EXPECT_GT(seen, 100);
}

TEST(SampleAddresses, EveryServedPageIsTitledInTheApplicationsLanguage)
{
    // A page's title becomes its page's title in the application: never a file name.
    const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    const QRegularExpression chinese(QStringLiteral("\\p{Han}"));
    // The list starts with a name that has no file, so the title of the not-found page is held to
    // the same rule.
    QStringList names{QStringLiteral("no-such-page.html")};
    for (const QFileInfo& file :
         QDir(standin::StandInApis::dataDirectory() + QStringLiteral("/pages")).entryInfoList({QStringLiteral("*.html")}, QDir::Files))
        names << file.fileName();
    for (const QString& name : std::as_const(names)) {
        const QString page = QString::fromUtf8(standin::StandInWebPages::answer(name).body);
        const QString text = title.match(page).captured(1);
        // One Chinese character anywhere in the title is enough. A page without a title gives an
        // empty text and fails.
        EXPECT_TRUE(chinese.match(text).hasMatch()) << name.toStdString() << ": " << text.toStdString();
    }
    // The made-up name counts as one, so this asks for at least ten real pages.
    EXPECT_GT(names.size(), 10);
    // The partner pages' shared look is served as a style sheet.
    EXPECT_TRUE(standin::StandInWebPages::answer(QStringLiteral("partner.css")).contentType.startsWith("text/css"));
}

// Gathers page names from the text of the configuration and the sample files, then asks for each
// one directly, without a server. A name counts when it follows /standin/pages/ or stands alone in
// an href; the name pattern has no slash, so an href into another folder is not taken for a page.
TEST(SampleAddresses, EverySamplePageAddressServesAPageOfItsOwn)
{
    // Every page the configuration or the sample data links to exists: none is the not-found page.
    const QRegularExpression page(QStringLiteral(R"((?:/standin/pages/|href=")([A-Za-z0-9._-]+\.html))"));
    const QDir data(standin::StandInApis::dataDirectory());
    // The configuration lies one level above the data directory, out of the iterator's reach, and
    // is added by hand.
    QStringList paths{data.absoluteFilePath(QStringLiteral("../AppConfig.plist"))};
    QDirIterator files(data.path(), {QStringLiteral("*.json"), QStringLiteral("*.html")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        paths << files.next();
    // A set, so a page that many files link to is asked for once.
    QSet<QString> names;
    for (const QString& path : std::as_const(paths)) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        for (auto it = page.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
            names.insert(it.next().captured(1));
    }
    // These two known names show that the pattern still finds links; with an empty set the loop
    // below would check nothing.
    EXPECT_TRUE(names.contains(QStringLiteral("points.html")));
    EXPECT_TRUE(names.contains(QStringLiteral("shop-item.html")));
    for (const QString& name : std::as_const(names))
        EXPECT_EQ(standin::StandInWebPages::answer(name).status, 200) << name.toStdString();
    // The counterpart of the loop above: a 200 there means something only if a missing page does
    // not get one as well.
    EXPECT_EQ(standin::StandInWebPages::answer(QStringLiteral("no-such-page.html")).status, 404);
}

TEST(SampleAddresses, ThePlatformServersOwnAddressIsAPushMessagesPage)
{
    // The address the README's sample push message opens.
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    standin::StandInApis::installPlatform(server);
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(server.baseUrl().toString() + QLatin1Char('/'))));
    ASSERT_TRUE(testsupport::waitUntil([reply] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // Compares the start only, since the content type may go on with a character set.
    EXPECT_TRUE(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QLatin1String("text/html")));
    const QString page = QString::fromUtf8(reply->readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("<title>路况更新</title>"))) << page.toStdString();
    reply->deleteLater();
}

TEST(SampleAddresses, ThePointsRecordNamesThePointsOfTheAccountItsAddressGives)
{
    // The person centre shows an account's points; the record it opens shows the same figure.
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    standin::StandInApis::installPlatform(server);
    QNetworkAccessManager network;
    // The angle brackets make the figure the whole text of an element, so 1200 or 1120 would not
    // pass for 120. An account that is not known must show 0 points.
    const struct {
        const char* mobile;
        const char* points;
    } cases[] = {{"13900000001", ">120<"}, {"13800138000", ">260<"}, {"unknown", ">0<"}};
    for (const auto& c : cases) {
        QNetworkReply* reply = network.get(QNetworkRequest(
            QUrl(server.baseUrl().toString() + QStringLiteral("/standin/pages/points.html?mobile=") + c.mobile)));
        ASSERT_TRUE(testsupport::waitUntil([reply] { return reply->isFinished(); }));
        const QByteArray page = reply->readAll();
        EXPECT_TRUE(page.contains(c.points)) << c.mobile << ": " << page.toStdString();
        // Braces left in the page would mean that a placeholder was not filled in.
        EXPECT_FALSE(page.contains("{{")) << c.mobile;
        reply->deleteLater();
    }
}

namespace {

// Whether the address gives media the players can open: a recording or clip, or a playlist whose
// every segment the server gives.
void expectServedMedia(QNetworkAccessManager& network, const QUrl& address, int depth = 0)
{
    QNetworkReply* reply = network.get(QNetworkRequest(address));
    // A failed ASSERT leaves only this function, not the test that called it, so the caller goes
    // on to its next address.
    ASSERT_TRUE(testsupport::waitUntil([reply] { return reply->isFinished(); })) << address.toString().toStdString();
    reply->deleteLater();
    const QByteArray body = reply->readAll();
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200)
        << address.toString().toStdString();
    EXPECT_FALSE(body.isEmpty()) << address.toString().toStdString();
    // Anything that is not a playlist has to be audio or video itself, and this is where the
    // recursion ends.
    if (type != QLatin1String("application/vnd.apple.mpegurl")) {
        EXPECT_TRUE(type.startsWith(QLatin1String("audio/")) || type.startsWith(QLatin1String("video/")))
            << address.toString().toStdString() << ": " << type.toStdString();
        return;
    }
    // The address under test has depth 0 and its segments depth 1. A playlist met at depth 1 stops
    // here, so one that names itself cannot recurse without end.
    ASSERT_EQ(depth, 0) << "a playlist names a playlist: " << address.toString().toStdString();
    int segments = 0;
    for (const QByteArray& line : body.split('\n')) {
        // Lines that start with # are tags or comments; what remains are segment addresses.
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        ++segments;
        // Segment names are relative to the playlist: 0.ts in /live/live2/playlist.m3u8 becomes
        // /live/live2/0.ts.
        expectServedMedia(network, address.resolved(QUrl(QString::fromUtf8(line.trimmed()))), depth + 1);
    }
    EXPECT_GT(segments, 0) << address.toString().toStdString();
}

} // namespace

TEST(SampleAddresses, EveryProgrammeAndChannelHasMediaTheStandInServes)
{
    standin::HttpServer server;
    standin::StationApiStandIn* station = standin::StandInApis::installStation(server);
    ASSERT_TRUE(server.listen());
    const QString base = server.baseUrl().toString();
    QSet<QString> addresses;

    // The live channels and short videos of the sample answers.
    const QRegularExpression media(QStringLiteral(R"(\{\{server\}\}(/(?:live|media)/[^\s"']+))"));
    QDirIterator files(standin::StandInApis::dataDirectory(), {QStringLiteral("*.json")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Captures the path behind the {{server}} placeholder and puts this server's base in
        // front, as the files are read from disk with the placeholder still in them.
        for (auto it = media.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
            addresses.insert(base + it.next().captured(1));
    }
    EXPECT_GE(addresses.size(), 10);

    // Every programme on demand, video and audio, has something to play.
    const standin::VideoVodApiStandIn* videos = nullptr;
    for (const QObject* child : server.children())
        videos = videos ? videos : dynamic_cast<const standin::VideoVodApiStandIn*>(child);
    ASSERT_TRUE(videos);
    for (const standin::VideoVodApiStandIn::Programme& programme : videos->programmes()) {
        // A programme with episodes is judged by those; its own media counts only when it has
        // none.
        const QStringList paths = programme.episodes.isEmpty() ? QStringList{programme.media} : programme.episodes;
        for (const QString& path : paths) {
            EXPECT_FALSE(path.isEmpty()) << programme.name.toStdString() << " has nothing to play";
            addresses.insert(base + path);
        }
    }
    const auto keys = standin::StationApiStandIn::sampleKeys();
    for (int id = standin::AudioVodApiStandIn::FirstProgrammeId;
         id < standin::AudioVodApiStandIn::FirstProgrammeId + standin::AudioVodApiStandIn::ProgrammeCount; ++id) {
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("audio_id"), QString::number(id));
        const QJsonObject detail =
            standintest::stationPost(server, QStringLiteral("audio/vod_detail"), QStringLiteral("7001"), keys, form)
                .value(QLatin1String("data"))
                .toObject();
        // Unlike the video paths above, these are inserted as the answer gives them, without the
        // base. A missing "vod" adds an empty string, which the prefix check below then rejects.
        addresses.insert(detail.value(QLatin1String("vod")).toString());
        for (const QJsonValue& episode : detail.value(QLatin1String("audios")).toArray())
            addresses.insert(episode.toObject().value(QLatin1String("vod")).toString());
    }
    Q_UNUSED(station);

    QNetworkAccessManager network;
    for (const QString& address : std::as_const(addresses)) {
        // A failure inside the helper may name only a segment; the trace adds the address it was
        // reached from.
        SCOPED_TRACE(address.toStdString());
        // Stops the test before it requests an address that does not belong to this server.
        ASSERT_TRUE(address.startsWith(base));
        expectServedMedia(network, QUrl(address));
    }
}
