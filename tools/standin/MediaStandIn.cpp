/*
 * Serves a folder of media over HTTP, as looping live streams and as plain files. The routes set
 * up in the constructor lead to live() and media(). live() answers with either a playlist worked
 * out from the clock or a segment picked by its sequence number modulo the loop length, and both
 * use the Loop that loop() parses once for each channel and caches. File bodies leave through
 * bytes(), which applies the Range header. The media folder is one value for the whole process, so
 * it should be set before a channel is first asked for.
 */
#include "tools/standin/MediaStandIn.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace standin {

namespace {

QString& mediaDir()
{
    // Returned by reference so that setMediaDirectory() can assign to the one static string.
    static QString dir = QStringLiteral(CITYMEDIA_STANDIN_MEDIA);
    return dir;
}

qint64 mediaClockMs()
{
    // The steady clock does not jump when the system time is changed, so the live window cannot
    // slide backwards. Its epoch means nothing by itself, which is why now() subtracts m_start.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QByteArray readMediaFile(const QString& relativePath)
{
    QFile file(mediaDir() + QLatin1Char('/') + relativePath);
    // A file that cannot be opened looks the same as an empty one: loop() then finds no segments,
    // and media() answers 404.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray mediaContentType(const QString& name)
{
    if (name.endsWith(QLatin1String(".mp3")))
        return "audio/mpeg";
    if (name.endsWith(QLatin1String(".mp4")))
        return "video/mp4";
    if (name.endsWith(QLatin1String(".ts")))
        return "video/mp2t";
    return "application/octet-stream";
}

} // namespace

MediaStandIn::MediaStandIn(HttpServer& server)
    : QObject(&server)
    , m_start(mediaClockMs())
{
    // The handlers capture this, so the object must not be deleted while the server still takes
    // requests; the server is its QObject parent.
    server.route(QByteArray("GET"), QStringLiteral("/live/*"), [this](const HttpRequest& r) { return live(r); });
    server.route(QByteArray("HEAD"), QStringLiteral("/live/*"), [this](const HttpRequest& r) { return live(r); });
    server.route(QByteArray("GET"), QStringLiteral("/media/*"), [this](const HttpRequest& r) { return media(r); });
    server.route(QByteArray("HEAD"), QStringLiteral("/media/*"), [this](const HttpRequest& r) { return media(r); });
}

MediaStandIn* MediaStandIn::install(HttpServer& server)
{
    return new MediaStandIn(server);
}

QString MediaStandIn::mediaDirectory()
{
    return mediaDir();
}

void MediaStandIn::setMediaDirectory(const QString& path)
{
    // Loops already parsed stay in m_loops with the file names of the old folder, while segment
    // bytes are read from the new one.
    mediaDir() = path;
}

void MediaStandIn::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

qint64 MediaStandIn::now() const
{
    // A clock that was set is used as it is, without subtracting m_start, so its zero is the start
    // of sequence 0.
    return m_clock ? m_clock() : mediaClockMs() - m_start;
}

const MediaStandIn::Loop* MediaStandIn::loop(const QString& channel) const
{
    // A channel without a usable loop is cached too, as nullopt, so its file is read only once.
    // The returned pointer leads into the hash: use it before the next call of loop(), since an
    // insert can move the entries.
    auto it = m_loops.find(channel);
    if (it == m_loops.end()) {
        // The build's playlist of the whole loop; a short tail segment is left out.
        std::optional<Loop> made;
        const QList<QByteArray> lines = readMediaFile(QStringLiteral("live/%1/loop.m3u8").arg(channel)).split('\n');
        Loop loop;
        double total = 0;
        // Each #EXTINF line is read together with the line after it, so the last line is never
        // taken as a start.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            if (!line.startsWith("#EXTINF:"))
                continue;
            // "#EXTINF:4.000000," gives 4.0; text that is not a number gives 0 and is dropped by
            // the next check.
            const double duration = line.mid(8).split(',').first().toDouble();
            const QString file = QString::fromUtf8(lines.at(i + 1).trimmed());
            // The minimum duration also keeps the mean above zero, which livePlaylist() divides
            // by. A name with a slash is skipped because live() joins it to the channel's folder.
            if (duration >= 1.0 && !file.isEmpty() && !file.contains(QLatin1Char('/'))) {
                loop.files.append(file);
                loop.durations.append(duration);
                total += duration;
            }
        }
        if (!loop.files.isEmpty()) {
            loop.segmentDuration = total / double(loop.files.size());
            made = loop;
        }
        it = m_loops.insert(channel, made);
    }
    return it->has_value() ? &**it : nullptr;
}

std::optional<QByteArray> MediaStandIn::livePlaylist(const QString& channel, qint64 ms) const
{
    const Loop* l = loop(channel);
    if (!l)
        return std::nullopt;
    const qint64 count = l->files.size();
    // With a mean of 4 seconds, 50000 ms gives 12.5 and so sequence 12; a time below zero gives 0.
    const qint64 first = std::max<qint64>(0, qint64(std::floor(double(ms) / 1000.0 / l->segmentDuration)));
    // Discontinuity tags stand before sequences count, 2 count, …; those before the window.
    const qint64 discontinuities = first > 0 ? (first - 1) / count : 0;
    // The target duration is taken over the whole loop, not just the window, so it stays the same
    // as the window slides. A longest segment of 4.2 seconds gives 5.
    QByteArray out = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:"
        + QByteArray::number(int(std::ceil(*std::max_element(l->durations.begin(), l->durations.end()))))
        + "\n#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(first)
        + "\n#EXT-X-DISCONTINUITY-SEQUENCE:" + QByteArray::number(discontinuities) + "\n";
    for (qint64 sequence = first; sequence < first + WindowSegments; ++sequence) {
        // With 5 segments, a window starting at sequence 5 shows the tag itself and counts 4 / 5 =
        // 0 earlier ones; starting at 6 the tag has left the window and counts as 5 / 5 = 1.
        if (sequence > 0 && sequence % count == 0)
            out += "#EXT-X-DISCONTINUITY\n";
        out += "#EXTINF:" + QByteArray::number(l->durations.at(sequence % count), 'f', 6) + ",\n"
            + QByteArray::number(sequence) + ".ts\n";
    }
    return out;
}

HttpResponse MediaStandIn::live(const HttpRequest& request) const
{
    // At most twelve digits fit a qint64, and the channel can only be "live" or "tv" with a
    // number, as it becomes part of a file path.
    static const QRegularExpression path(
        QStringLiteral("^/live/((?:live|tv)[0-9]{1,3})/(playlist\\.m3u8|([0-9]{1,12})\\.ts)$"));
    const QRegularExpressionMatch match = path.match(request.path);
    if (!match.hasMatch())
        return HttpResponse::text("not found", 404);
    const QString channel = match.captured(1);
    // The third group takes part only in a segment address, so an empty one means the playlist.
    if (match.captured(3).isEmpty()) {
        const std::optional<QByteArray> playlist = livePlaylist(channel, now());
        if (!playlist)
            return HttpResponse::text("no such channel", 404);
        HttpResponse response = HttpResponse::text(*playlist);
        response.contentType = "application/vnd.apple.mpegurl";
        // The text changes with the clock, so a cached copy would hold the player at an old
        // window.
        response.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-cache")));
        return response;
    }
    const Loop* l = loop(channel);
    if (!l)
        return HttpResponse::text("no such channel", 404);
    // Sequences outside the current window are answered too: with 5 segments, 12.ts is the file at
    // index 2.
    const QString file = l->files.at(match.captured(3).toLongLong() % l->files.size());
    return bytes(readMediaFile(QStringLiteral("live/%1/%2").arg(channel, file)), mediaContentType(file),
                 request.header("Range"));
}

HttpResponse MediaStandIn::media(const HttpRequest& request) const
{
    // The name takes no slash and only the dot of its extension, so the path stays inside the
    // media folder.
    static const QRegularExpression path(QStringLiteral("^/media/([A-Za-z0-9_-]+\\.(mp3|mp4))$"));
    const QRegularExpressionMatch match = path.match(request.path);
    const QByteArray data =
        match.hasMatch() ? readMediaFile(QStringLiteral("media/") + match.captured(1)) : QByteArray();
    if (data.isEmpty())
        return HttpResponse::text("not found", 404);
    return bytes(data, mediaContentType(match.captured(1)), request.header("Range"));
}

HttpResponse MediaStandIn::bytes(const QByteArray& data, const QByteArray& contentType, const QByteArray& range)
{
    HttpResponse response;
    response.contentType = contentType;
    response.headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
    const qint64 size = data.size();
    // Eighteen digits cannot overflow a qint64. A list of several ranges does not match and gets
    // the whole file.
    static const QRegularExpression rangePattern(QStringLiteral("^bytes=([0-9]{0,18})-([0-9]{0,18})$"));
    const QRegularExpressionMatch match = rangePattern.match(QString::fromLatin1(range.trimmed()));
    if (!match.hasMatch() || (match.captured(1).isEmpty() && match.captured(2).isEmpty())) {
        response.body = data; // no range, or one this server does not take: the whole file
        return response;
    }
    qint64 first = 0;
    qint64 last = size - 1;
    if (match.captured(1).isEmpty()) {
        // Of 1000 bytes, "bytes=-200" gives 800 to 999; asking for more than the size starts at 0.
        first = std::max<qint64>(0, size - match.captured(2).toLongLong()); // the last n bytes
    } else {
        first = match.captured(1).toLongLong();
        if (!match.captured(2).isEmpty())
            last = std::min(last, match.captured(2).toLongLong());
    }
    // An empty file ends here for every accepted range, as does "bytes=-0", which puts first at
    // the size.
    if (first >= size || first > last) {
        response.status = 416;
        response.headers.append({"Content-Range", "bytes */" + QByteArray::number(size)});
        return response;
    }
    response.status = 206;
    // Both ends are inclusive, so 0-99 is 100 bytes.
    response.body = data.mid(first, last - first + 1);
    response.headers.append(
        {"Content-Range",
         "bytes " + QByteArray::number(first) + '-' + QByteArray::number(last) + '/' + QByteArray::number(size)});
    return response;
}

} // namespace standin
