#include "platform/HttpOperation.h"
#include "platform/ManualClock.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>

TEST(HttpOperation, ErrorDescriptionNamesTheAddressWithoutItsQuery)
{
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    server.route(QStringLiteral("/fail"),
                 [](const standin::HttpRequest&) { return standin::HttpResponse::text("no", 500); });

    QUrl url(server.baseUrl().toString() + QStringLiteral("/fail"));
    url.setQuery(QStringLiteral("app_key=KEY123&sign=SIGN456"));
    auto* operation = new platform::HttpOperation(QNetworkRequest(url), "GET", QByteArray());
    platform::Error error;
    int ends = 0;
    operation->addCompletionHandler([&](platform::HttpOperation*) { ++ends; },
                                    [&](platform::HttpOperation*, const platform::Error& e) {
                                        ++ends;
                                        error = e;
                                    });
    QNetworkAccessManager manager;
    operation->start(&manager);
    ASSERT_TRUE(testsupport::waitUntil([&] { return ends > 0; }));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(error.description.isEmpty());
    EXPECT_FALSE(error.description.contains(QStringLiteral("KEY123")));
    EXPECT_FALSE(error.description.contains(QStringLiteral("SIGN456")));
}

TEST(HttpOperation, ALostNetworkIsDescribedAsOfflineOtherFailuresKeepQtsText)
{
    using platform::HttpOperation;
    EXPECT_EQ(HttpOperation::descriptionForNetworkError(QNetworkReply::NetworkSessionFailedError, QStringLiteral("x")),
              HttpOperation::OfflineDescription);
    EXPECT_EQ(
        HttpOperation::descriptionForNetworkError(QNetworkReply::TemporaryNetworkFailureError, QStringLiteral("x")),
        QStringLiteral("The Internet connection appears to be offline."));
    EXPECT_EQ(
        HttpOperation::descriptionForNetworkError(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused")),
        QStringLiteral("refused"));
}

namespace {

struct ExchangeOutcome {
    int ends = 0;
    int status = 0;
    qsizetype bytes = 0;
    platform::Error error;
};

// Starts the operation on its own manager; the outcome fills in when it ends.
void run(platform::HttpOperation* operation, ExchangeOutcome& outcome, QNetworkAccessManager& manager)
{
    operation->addCompletionHandler(
        [&outcome](platform::HttpOperation* done) {
            ++outcome.ends;
            outcome.status = done->HTTPStatusCode();
            outcome.bytes = done->responseData().size();
        },
        [&outcome](platform::HttpOperation*, const platform::Error& e) {
            ++outcome.ends;
            outcome.error = e;
        });
    operation->start(&manager);
}

// Answers every request with chunks of JSON for as long as the client reads, up to a limit.
class EndlessServer : public QObject {
public:
    static constexpr qint64 Limit = 64 * 1024 * 1024;
    qint64 sent = 0;
    bool closed = false;

    EndlessServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                if (socket->property("answering").toBool())
                    return;
                socket->setProperty("answering", true);
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n1\r\n[\r\n");
                more(socket);
            });
            connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
                if (socket->bytesToWrite() == 0)
                    more(socket);
            });
            connect(socket, &QTcpSocket::disconnected, this, [this] { closed = true; });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/endless").arg(m_server.serverPort())); }

private:
    void more(QTcpSocket* socket)
    {
        if (sent >= Limit) {
            socket->write("1\r\n]\r\n0\r\n\r\n");
            return;
        }
        const QByteArray chunk(64 * 1024, ' ');
        socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
        sent += chunk.size();
    }

    QTcpServer m_server;
};

// An address on the listening server that answers only after the test.
QUrl lateRoute(standin::HttpServer& server)
{
    server.listen();
    server.route(QStringLiteral("/late"), [](const standin::HttpRequest&) {
        standin::HttpResponse r = standin::HttpResponse::json("{}");
        r.delayMs = 600000;
        return r;
    });
    return QUrl(server.baseUrl().toString() + QStringLiteral("/late"));
}

struct DeadlineClock {
    platform::ManualClock clock{1000};
    DeadlineClock() { platform::Clock::setCurrent(&clock); }
    ~DeadlineClock() { platform::Clock::setCurrent(nullptr); }
};

} // namespace

TEST(HttpOperation, AnswersOverTheLimitFailAndAreNotReadToTheirEnd)
{
    using platform::HttpOperation;
    QNetworkAccessManager manager;

    EndlessServer endless;
    ExchangeOutcome chunked;
    auto* operation = new HttpOperation(QNetworkRequest(endless.url()), "GET", QByteArray());
    operation->setMaximumResponseBytes(1024 * 1024);
    run(operation, chunked, manager);
    ASSERT_TRUE(testsupport::waitUntil([&] { return chunked.ends > 0; }, 30000));
    EXPECT_EQ(chunked.error.code, int(QNetworkReply::UnknownContentError));
    EXPECT_EQ(chunked.error.description, HttpOperation::TooLargeDescription);
    ASSERT_TRUE(testsupport::waitUntil([&] { return endless.closed; }));
    EXPECT_LT(endless.sent, EndlessServer::Limit);

    // The default limit, on an answer that states its length.
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    server.route(QStringLiteral("/big"), [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(QByteArray(HttpOperation::DefaultMaximumResponseBytes + 1, ' '));
    });
    server.route(QStringLiteral("/fits"), [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(QByteArray(HttpOperation::DefaultMaximumResponseBytes, ' '));
    });
    ExchangeOutcome big;
    run(new HttpOperation(QNetworkRequest(QUrl(server.baseUrl().toString() + "/big")), "GET", {}), big, manager);
    ExchangeOutcome fits;
    run(new HttpOperation(QNetworkRequest(QUrl(server.baseUrl().toString() + "/fits")), "GET", {}), fits, manager);
    ASSERT_TRUE(testsupport::waitUntil([&] { return big.ends > 0 && fits.ends > 0; }, 30000));
    EXPECT_EQ(big.error.code, int(QNetworkReply::UnknownContentError));
    EXPECT_EQ(fits.error.code, 0);
    EXPECT_EQ(fits.bytes, HttpOperation::DefaultMaximumResponseBytes);
}

TEST(HttpOperation, EveryExchangeHasADeadlineThatGrowsWithItsUpload)
{
    using platform::HttpOperation;
    DeadlineClock time;
    standin::HttpServer server;
    const QUrl late = lateRoute(server);
    QNetworkAccessManager manager;
    ExchangeOutcome get;
    run(new HttpOperation(QNetworkRequest(late), "GET", {}), get, manager);
    ExchangeOutcome upload; // 160 KB: ten seconds more
    run(new HttpOperation(QNetworkRequest(late), "POST", QByteArray(10 * HttpOperation::UploadBytesPerSecond, 'x')),
        upload, manager);
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.requests().size() == 2; }));

    time.clock.advance(HttpOperation::DefaultDeadlineMs - 1);
    testsupport::processEvents();
    EXPECT_EQ(get.ends, 0);
    time.clock.advance(1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return get.ends > 0; }));
    EXPECT_EQ(get.error.code, int(QNetworkReply::TimeoutError));
    EXPECT_EQ(get.error.description, HttpOperation::TimedOutDescription);
    EXPECT_EQ(upload.ends, 0);
    time.clock.advance(10000);
    ASSERT_TRUE(testsupport::waitUntil([&] { return upload.ends > 0; }));
    EXPECT_EQ(upload.error.code, int(QNetworkReply::TimeoutError));
    EXPECT_EQ(get.ends, 1);
}

TEST(HttpOperation, SilenceEndsAnExchangeAsATimeOutAndCancelStaysACancel)
{
    using platform::HttpOperation;
    standin::HttpServer server;
    QNetworkRequest request(lateRoute(server));
    request.setTransferTimeout(50);
    QNetworkAccessManager manager;
    ExchangeOutcome silent;
    run(new HttpOperation(request, "GET", {}), silent, manager);
    ExchangeOutcome cancelled;
    auto* operation = new HttpOperation(QNetworkRequest(request.url()), "GET", {});
    run(operation, cancelled, manager);
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.requests().size() == 2; }));
    operation->cancel();
    ASSERT_TRUE(testsupport::waitUntil([&] { return silent.ends > 0 && cancelled.ends > 0; }));
    EXPECT_EQ(silent.error.code, int(QNetworkReply::TimeoutError));
    EXPECT_EQ(silent.error.description, HttpOperation::TimedOutDescription);
    EXPECT_EQ(cancelled.error.code, int(QNetworkReply::OperationCanceledError));
}
