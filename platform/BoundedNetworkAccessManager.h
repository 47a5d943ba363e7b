#pragma once

#include <QNetworkAccessManager>

namespace platform {

// A QNetworkAccessManager whose replies keep Qt's read-ahead at ReadAheadBytes however the
// request starts and whatever the timing.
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
class BoundedNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    static constexpr qint64 ReadAheadBytes = 256 * 1024;

    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;
};

} // namespace platform
