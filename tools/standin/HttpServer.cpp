/*
 * Turns bytes from TCP sockets into requests and writes back what the matching handler returns.
 * onReadyRead collects the bytes per socket, cuts off each complete request, logs it, emits
 * requestReceived and passes it to answer. There the best route is chosen and its handler run at
 * once, while the writing may wait for a gate or a timer. The mutex covers the request log only;
 * routes, held paths and the delay are used without it.
 */
#include "tools/standin/HttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <tuple>

namespace standin {

namespace {

constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
constexpr qsizetype kMaxBodyBytes = 64 * 1024 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

QUrlQuery HttpRequest::form() const
{
    QByteArray plusFixed = body;
    // QUrlQuery does not read '+' as a space, so it is rewritten first: "a+b" becomes "a%20b",
    // while a real plus arrives as "%2B" and is untouched.
    plusFixed.replace('+', "%20");
    return QUrlQuery(QString::fromUtf8(plusFixed));
}

HttpResponse HttpResponse::json(const QByteArray& body, int status)
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    return r;
}

HttpResponse HttpResponse::text(const QByteArray& body, int status)
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    r.contentType = "text/plain; charset=utf-8";
    return r;
}

HttpServer::HttpServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpServer::onNewConnection);
}

HttpServer::~HttpServer() = default;

bool HttpServer::listen(quint16 port, const QHostAddress& address)
{
    return m_server.listen(address, port);
}

quint16 HttpServer::port() const
{
    // After listen with port 0 this is the port the system chose, so read it, or baseUrl, only
    // once listening has succeeded.
    return m_server.serverPort();
}

QUrl HttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

void HttpServer::route(const QByteArray& method, const QString& path, Handler handler)
{
    // Upper case here matches the upper-cased method of a parsed request; an empty method stays
    // empty and means any.
    Route route{method.toUpper(), path, std::move(handler)};
    // Keeping one route per method and path also means that two routes matching a request cannot
    // have equal rank in routeFor.
    for (Route& existing : m_routes) {
        if (existing.method == route.method && existing.path == route.path) {
            existing = std::move(route);
            return;
        }
    }
    m_routes.append(std::move(route));
}

const HttpServer::Route* HttpServer::routeFor(const HttpRequest& request) const
{
    // An exact path above any prefix, then the longer path, then a named method.
    const Route* best = nullptr;
    std::tuple<bool, qsizetype, bool> bestRank;
    for (const Route& r : m_routes) {
        if (!r.method.isEmpty() && r.method != request.method)
            continue;
        const bool prefix = r.path.endsWith(QLatin1Char('*'));
        if (prefix ? !request.path.startsWith(r.path.chopped(1)) : request.path != r.path)
            continue;
        const std::tuple<bool, qsizetype, bool> rank{!prefix, r.path.size(), !r.method.isEmpty()};
        if (!best || rank > bestRank) {
            best = &r;
            bestRank = rank;
        }
    }
    return best;
}

void HttpServer::clearRoutes()
{
    m_routes.clear();
}

QList<HttpRequest> HttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QList<HttpRequest> HttpServer::requestsTo(const QString& path) const
{
    QList<HttpRequest> out;
    // Works on the copy from requests(), which takes the lock itself; locking here as well would
    // deadlock, as QMutex is not recursive.
    for (const HttpRequest& r : requests()) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

HttpRequest HttpServer::lastRequest() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.isEmpty() ? HttpRequest{} : m_requests.constLast();
}

void HttpServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

void HttpServer::onNewConnection()
{
    // One newConnection signal may stand for several waiting sockets, so the queue is drained.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void HttpServer::onReadyRead(QTcpSocket* socket)
{
    // A request may arrive in pieces; the unread rest is kept on the socket as a property between
    // calls.
    QByteArray buffer = socket->property("standinBuffer").toByteArray() + socket->readAll();
    // One read may also hold several requests, so parsing goes on until the buffer has no complete
    // one.
    for (;;) {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            if (buffer.size() > kMaxHeaderBytes)
                socket->disconnectFromHost();
            break;
        }
        HttpRequest request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() < 2) {
            socket->disconnectFromHost();
            return;
        }
        request.method = requestLine.at(0).toUpper();
        request.url = QUrl::fromEncoded(requestLine.at(1));
        request.path = request.url.path();
        request.query = QUrlQuery(request.url);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            // Lines without a name before the colon are skipped, and a repeated header keeps its
            // last value.
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        bool ok = true;
        // A missing length counts as 0, so a GET is complete at its blank line; the limit is
        // checked before the body is awaited.
        const qsizetype length = request.headers.value("content-length", "0").toLongLong(&ok);
        if (!ok || length < 0 || length > kMaxBodyBytes) {
            socket->disconnectFromHost();
            return;
        }
        // With headerEnd 100 and length 20 the request needs 124 bytes; until then the buffer is
        // kept and the headers are parsed again on the next read.
        if (buffer.size() < headerEnd + 4 + length)
            break;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        {
            // The lock ends before the signal, so a directly connected slot can call requests()
            // without deadlock.
            QMutexLocker lock(&m_mutex);
            m_requests.append(request);
        }
        emit requestReceived(request);
        answer(socket, request);
    }
    socket->setProperty("standinBuffer", buffer);
}

void HttpServer::holdAnswers(const QString& path, AnswerGate* gate)
{
    if (gate)
        m_held.insert(path, gate);
    else
        m_held.remove(path);
}

AnswerGate* HttpServer::heldBy(const QString& path) const
{
    // A gate that was destroyed reads as null here, and the search goes on to the prefixes.
    if (AnswerGate* exact = m_held.value(path))
        return exact;
    QString longest;
    for (auto it = m_held.cbegin(); it != m_held.cend(); ++it) {
        const QString& key = it.key();
        if (key.endsWith(QLatin1Char('*')) && key.size() > longest.size() && path.startsWith(key.chopped(1)))
            longest = key;
    }
    return longest.isEmpty() ? nullptr : m_held.value(longest).data();
}

void HttpServer::answer(QTcpSocket* socket, const HttpRequest& request)
{
    // A copy of the handler: it may register routes while it runs.
    const Route* route = routeFor(request);
    const Handler handler = route ? route->handler : Handler();
    HttpResponse response = handler ? handler(request) : HttpResponse::text("not found", 404);
    // A gate set by the handler takes precedence over one from holdAnswers.
    if (!response.gate)
        response.gate = heldBy(request.path);
    // The longer delay counts, not the sum: 50 and 200 wait 200 ms.
    response.delayMs = std::max(response.delayMs, m_answerDelayMs);
    QPointer<QTcpSocket> guard(socket);
    const bool head = request.method == "HEAD";
    // Captures by value because it may run after this function has returned, when the socket may
    // already be deleted.
    auto send = [guard, response, head] {
        if (!guard)
            return;
        if (response.dropConnection) {
            guard->abort();
            return;
        }
        QByteArray out =
            "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
        if (!response.contentType.isEmpty())
            out += "Content-Type: " + response.contentType + "\r\n";
        // A HEAD answer gives the length of the body it leaves out.
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        for (const auto& h : response.headers)
            out += h.first + ": " + h.second + "\r\n";
        out += "\r\n";
        if (!head)
            out += response.body;
        guard->write(out);
    };
    // A closed gate replaces the delay: the answer goes out as soon as it opens, and once only,
    // even if open() is called again. With an open gate the delay still applies.
    if (response.gate && !response.gate->isOpen())
        connect(response.gate, &AnswerGate::opened, this, send, Qt::SingleShotConnection);
    else if (response.delayMs > 0)
        QTimer::singleShot(response.delayMs, this, send);
    else
        send();
}

} // namespace standin
