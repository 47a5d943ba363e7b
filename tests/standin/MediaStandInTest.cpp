// The stand-in's media: the live window that slides with the clock over a channel's loop, and
// files served whole or by byte range.
#include "tools/standin/MediaStandIn.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

using standin::MediaStandIn;

namespace {

// One finished answer, copied out of its reply. The status is 0 when no HTTP answer came, and
// contentRange is empty when the header is absent.
struct FetchedMedia {
    int status = 0;
    QByteArray body;
    QByteArray contentRange;
};

// Sends one blocking GET, with a Range header only if a range is given. The manager lives just for
// this call, so everything the caller needs is copied into the result before it goes.
FetchedMedia fetchMedia(const QUrl& url, const QByteArray& range = {})
{
    QNetworkAccessManager nam;
    QNetworkRequest request(url);
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    QNetworkReply* reply = nam.get(request);
    testsupport::waitUntil([reply] { return reply->isFinished(); });
    // The deletion waits for the event loop, so the reply can still be read in the return below.
    reply->deleteLater();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
            reply->rawHeader("Content-Range")};
}

// The media sequence, the discontinuity sequence and the segments (with a "D" before each
// that follows a discontinuity tag) of a playlist.
QString playlistShape(const QByteArray& playlist)
{
    QStringList out;
    for (const QByteArray& line : playlist.split('\n')) {
        // Keeps only the number after the colon. The numbers and segments appear in the playlist's
        // own order, so an expected "4 0 4.ts 5.ts D 6.ts" also fixes the media sequence line
        // before the discontinuity one.
        if (line.startsWith("#EXT-X-MEDIA-SEQUENCE:") || line.startsWith("#EXT-X-DISCONTINUITY-SEQUENCE:"))
            out << QString::fromLatin1(line.mid(line.indexOf(':') + 1));
        else if (line == "#EXT-X-DISCONTINUITY")
            out << QStringLiteral("D");
        else if (line.endsWith(".ts"))
            out << QString::fromLatin1(line);
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

TEST(MediaStandIn, TheLiveWindowSlidesWithTheClockAndMarksEachWrap)
{
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    MediaStandIn* media = MediaStandIn::install(server);
    // Six segments of just under 2 s loop; the window holds three.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 0 0.ts 1.ts 2.ts"},       {4000, "2 0 2.ts 3.ts 4.ts"},  {8000, "4 0 4.ts 5.ts D 6.ts"},
        {12000, "6 0 D 6.ts 7.ts 8.ts"}, {14000, "7 1 7.ts 8.ts 9.ts"}, {24000, "12 1 D 12.ts 13.ts 14.ts"},
    };
    // At 8000 ms four segments have gone by, so the window is 4, 5, 6, and 6 starts the loop again
    // behind a tag. At 12000 ms that tagged segment is the first in the window and the
    // discontinuity sequence is still 0. It becomes 1 at 14000 ms, once the tag has slid out. At
    // 24000 ms the next wrap, 12, heads the window and is not counted yet.
    for (const auto& [ms, expected] : cases) {
        const std::optional<QByteArray> playlist = media->livePlaylist(QStringLiteral("live1"), ms);
        ASSERT_TRUE(playlist);
        EXPECT_EQ(playlistShape(*playlist), QString::fromLatin1(expected)) << ms;
        // An end tag would tell the player that the stream is complete, and it would stop
        // reloading the playlist.
        EXPECT_FALSE(playlist->contains("#EXT-X-ENDLIST"));
    }
    EXPECT_FALSE(media->livePlaylist(QStringLiteral("live99"), 0));

    qint64 now = 8000;
    // The clock reads now by reference, so the requests below are answered as of 8000 ms and must
    // give the same window as the third case above.
    media->setClock([&now] { return now; });
    const QString base = server.baseUrl().toString();
    const FetchedMedia playlist = fetchMedia(QUrl(base + QStringLiteral("/live/live2/playlist.m3u8")));
    EXPECT_EQ(playlist.status, 200);
    EXPECT_EQ(playlistShape(playlist.body), QStringLiteral("4 0 4.ts 5.ts D 6.ts"));
    // Sequence 6 is the loop's first segment again.
    EXPECT_EQ(fetchMedia(QUrl(base + QStringLiteral("/live/live2/6.ts"))).body,
              fetchMedia(QUrl(base + QStringLiteral("/live/live2/0.ts"))).body);
    // Guards the comparison above, which two empty bodies would also satisfy.
    EXPECT_FALSE(fetchMedia(QUrl(base + QStringLiteral("/live/live2/0.ts"))).body.isEmpty());
    // An unknown channel, a segment name that is no number, a negative sequence and a 13-digit one
    // must each be refused.
    for (const char* path :
         {"/live/live9/playlist.m3u8", "/live/live2/x.ts", "/live/live2/-1.ts", "/live/live2/1234567890123.ts"})
        EXPECT_EQ(fetchMedia(QUrl(base + QLatin1String(path))).status, 404) << path;
}

TEST(MediaStandIn, FilesAnswerByteRanges)
{
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    MediaStandIn::install(server);
    const QUrl url(server.baseUrl().toString() + QStringLiteral("/media/short-1.mp3"));
    const FetchedMedia whole = fetchMedia(url);
    ASSERT_EQ(whole.status, 200);
    const qint64 size = whole.body.size();
    // The fixed ranges below rely on this size: with 1000 bytes or fewer, "bytes=1000-" would
    // start past the end and be a 416 instead of a 206.
    ASSERT_GT(size, 1000);

    struct Case {
        QByteArray range;
        int status;
        qint64 first;
        qint64 length;
    };
    // Range ends are inclusive, so 100-199 is 100 bytes, and "-10" means the last ten. An end past
    // the file is cut to its size, but a start equal to the size is already one past the last byte
    // and gives 416. The list that begins with the backward range 5-1 and the unit "items" are
    // ignored, and the whole file comes back with 200.
    const Case cases[] = {
        {"bytes=100-199", 206, 100, 100},
        {"bytes=1000-", 206, 1000, size - 1000},
        {"bytes=-10", 206, size - 10, 10},
        {"bytes=0-999999999", 206, 0, size},
        {"bytes=" + QByteArray::number(size) + "-", 416, 0, 0},
        {"bytes=5-1,7-9", 200, 0, size},
        {"items=0-1", 200, 0, size},
    };
    for (const Case& c : cases) {
        const FetchedMedia part = fetchMedia(url, c.range);
        EXPECT_EQ(part.status, c.status) << c.range.constData();
        // A refused range has no part to compare; its header gives just the file's size, after an
        // asterisk.
        if (c.status == 416) {
            EXPECT_EQ(part.contentRange, "bytes */" + QByteArray::number(size));
            continue;
        }
        // The 200 cases carry first 0 and length size, so this same comparison checks them against
        // the whole file.
        EXPECT_EQ(part.body, whole.body.mid(c.first, c.length)) << c.range.constData();
        if (c.status == 206) {
            // The header names the last byte, not the one after it: for 100-199 that is 100 + 100
            // - 1 = 199.
            EXPECT_EQ(part.contentRange,
                      "bytes " + QByteArray::number(c.first) + '-' + QByteArray::number(c.first + c.length - 1) + '/'
                          + QByteArray::number(size));
        }
    }
    EXPECT_EQ(fetchMedia(QUrl(server.baseUrl().toString() + QStringLiteral("/media/missing.mp3"))).status, 404);
}
