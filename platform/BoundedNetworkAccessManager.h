#pragma once

#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>

namespace platform {

// A QNetworkAccessManager whose replies keep Qt's read-ahead at ReadAheadBytes however the
// request starts and whatever the timing, and on which one host's trouble holds only that host's
// requests.
//
// Qt's HTTP reply hands its read buffer size to the worker on the manager's network thread only
// as a queued "size changed" call, which that worker drops when it has not started yet; the size
// is not passed on when the worker is made. Without it the worker reads an answer for as long as
// the socket has bytes (one call, on the network thread, unreachable by an abort), so an endless
// answer grows the process by gigabytes. A request with a body to upload (and every redirect)
// starts from a queued call, so a size set after post() never reached it; a GET starts at once, so
// its size arrives only if set right behind the start. Here the size is set right behind every
// start: at once, once more right behind a queued start, and again behind each redirect. Answers
// come over HTTP/1.1 (Qt's HTTP/2 reader grants the server more as soon as bytes arrive).
//
// Qt runs all HTTP of one manager on one network thread, and its reader of an answer's status
// line and header has no bound: a server that sends either without end keeps that thread for
// good. So each host (scheme, name, port) gets a lane of its own, a manager with its own thread,
// and NetworkReaderWatch ends a reader caught in such a loop. Up to MaxLanes hosts have lanes at
// once (idle lanes make room); past that, requests share this manager's own thread. A cache or
// cookie jar set on this manager is shared with its lanes; set it before the first request.
class BoundedNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    static constexpr qint64 ReadAheadBytes = 256 * 1024;
    static constexpr int MaxLanes = 16;

    explicit BoundedNetworkAccessManager(QObject* parent = nullptr);
    ~BoundedNetworkAccessManager() override;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    struct Lane {
        BoundedNetworkAccessManager* manager = nullptr;
        QList<QPointer<QNetworkReply>> replies;
    };

    // The lane of the request's host; nullptr when every lane is busy.
    Lane* laneFor(const QUrl& url);
    QNetworkReply* bounded(Operation op, const QNetworkRequest& request, QIODevice* outgoingData);

    bool m_isLane = false;
    QHash<QString, Lane> m_lanes;
};

} // namespace platform
