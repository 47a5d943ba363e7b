#pragma once

#include "tools/standin/HttpServer.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace standin {

// The stand-in's media, made by the build (tools/standin/media/make-media.sh) into a folder of
// its own and served over HTTP:
// - "/live/liveN/playlist.m3u8" (radio) and "/live/tvN/playlist.m3u8" (television): channel N
//   as a live HLS stream. Its window of WindowSegments
//   segments slides with the clock over the channel's looping segments; a segment is named by
//   its media sequence number ("/live/liveN/<sequence>.ts"), and each return to the loop's
//   first segment is marked with #EXT-X-DISCONTINUITY, since its time stamps start again.
// - "/media/<file>": the recordings, the clip and the videos on demand, answering byte ranges (a player seeks in an
//   mp3 over HTTP only when the server does).
// The object lives as long as its server.
class MediaStandIn : public QObject {
public:
    static constexpr int WindowSegments = 3;

    static MediaStandIn* install(HttpServer& server);

    // The media folder (the build's by default).
    static QString mediaDirectory();
    static void setMediaDirectory(const QString& path);

    // Milliseconds on the clock that moves the live window; by default since install().
    void setClock(std::function<qint64()> clock);

    // The live playlist of a channel ("live1") at a time of the clock; none for an unknown
    // channel.
    std::optional<QByteArray> livePlaylist(const QString& channel, qint64 ms) const;

    // A whole file, or the part a "Range: bytes=…" header asks for (206), or 416 for a range
    // outside the file.
    static HttpResponse bytes(const QByteArray& data, const QByteArray& contentType, const QByteArray& range);

private:
    struct Loop {
        QStringList files;
        QList<double> durations;
        double segmentDuration = 0; // the mean, which the window steps by
    };

    explicit MediaStandIn(HttpServer& server);
    const Loop* loop(const QString& channel) const;
    HttpResponse live(const HttpRequest& request) const;
    HttpResponse media(const HttpRequest& request) const;
    qint64 now() const;

    std::function<qint64()> m_clock;
    qint64 m_start = 0;
    mutable QHash<QString, std::optional<Loop>> m_loops;
};

} // namespace standin
