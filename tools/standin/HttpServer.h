#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

namespace standin {

// One request as the server received it.
struct HttpRequest {
    QByteArray method;
    QUrl url; // path and query as sent
    QString path; // decoded path
    QUrlQuery query;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    // Form fields of an application/x-www-form-urlencoded body.
    QUrlQuery form() const;
};

// Holds back the answers that name it until open(); answers given after that go at once.
class AnswerGate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void open()
    {
        m_open = true;
        emit opened();
    }
    bool isOpen() const { return m_open; }
signals:
    void opened();

private:
    bool m_open = false;
};

// What a route answers. A delay or a closed gate holds the answer back; dropConnection closes
// without one.
struct HttpResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8";
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;
    QPointer<AnswerGate> gate;
    bool dropConnection = false;

    static HttpResponse json(const QByteArray& body, int status = 200);
    static HttpResponse text(const QByteArray& body, int status = 200);
};

// A small HTTP/1.1 server on loopback with per-route handlers and request capture.
// Routes match by method (empty: any) and path; a path ending in "*" matches as a prefix. An
// exact path wins over a prefix, a longer prefix over a shorter one, and a route naming the
// method over one for any method; registering the same method and path again replaces the
// route, so a later handler overrides an earlier one.
class HttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit HttpServer(QObject* parent = nullptr);
    ~HttpServer() override;

    bool listen(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
    quint16 port() const;
    QString host() const { return QStringLiteral("127.0.0.1"); }
    QUrl baseUrl() const;

    void route(const QByteArray& method, const QString& path, Handler handler);
    void route(const QString& path, Handler handler) { route({}, path, std::move(handler)); }
    void clearRoutes();
    // Holds the answers to requests for this path that arrive from now on behind the gate, whatever
    // their route answers; a null gate ends the holding (answers already held keep waiting). A
    // path ending in "*" holds every path it begins, as a route does; an exact path wins.
    void holdAnswers(const QString& path, AnswerGate* gate);
    // Every answer waits at least this long from its request (a slow server); 0: none.
    void setAnswerDelay(int ms) { m_answerDelayMs = ms; }

    QList<HttpRequest> requests() const;
    QList<HttpRequest> requestsTo(const QString& path) const;
    HttpRequest lastRequest() const;
    void clearRequests();

signals:
    void requestReceived(const standin::HttpRequest& request);

private:
    struct Route {
        QByteArray method;
        QString path;
        Handler handler;
    };
    const Route* routeFor(const HttpRequest& request) const;
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const HttpRequest& request);
    AnswerGate* heldBy(const QString& path) const;

    QTcpServer m_server;
    QList<Route> m_routes;
    QHash<QString, QPointer<AnswerGate>> m_held;
    int m_answerDelayMs = 0;
    QList<HttpRequest> m_requests;
    mutable QMutex m_mutex;
};

} // namespace standin
