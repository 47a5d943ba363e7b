/*
 * Drives the loopback HTTP server through real connections and checks which route answers, what is
 * recorded of a request, and that a failed exchange leaves the server working. A test starts a
 * server, registers handlers, sends requests through QNetworkAccessManager and reads the replies
 * once waitFor() hands them back. Input that a proper client would not send goes through a raw
 * socket instead. The final test needs no server and checks the sample data lookup.
 */
#include "tools/standin/HttpServer.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/StandInApis.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>

using standin::HttpRequest;
using standin::HttpResponse;
using standin::HttpServer;

namespace {

// Hands back the reply it was given, so that a request can be sent and awaited in one expression.
// The caller still has to release it.
QNetworkReply* waitFor(QNetworkReply* reply, int timeoutMs = 5000)
{
    testsupport::waitUntil([reply] { return reply->isFinished(); }, timeoutMs);
    return reply;
}

} // namespace

TEST(HttpServer, RoutesCaptureAndKeepAliveRequests)
{
    HttpServer server;
    ASSERT_TRUE(server.listen());
    server.route("POST", QStringLiteral("/api/echo"), [](const HttpRequest& r) {
        return HttpResponse::json("{\"got\":\"" + r.form().queryItemValue(QStringLiteral("name")).toUtf8() + "\"}");
    });
    // The trailing star matches deeper paths too, and the handler returns the path so that the
    // test can see what was matched.
    server.route(QStringLiteral("/files/*"), [](const HttpRequest& r) { return HttpResponse::text(r.path.toUtf8()); });

    QNetworkAccessManager nam;
    QNetworkRequest post(QUrl(server.baseUrl().toString() + QStringLiteral("/api/echo?x=1&y=%E4%B8%AD")));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    post.setRawHeader("Sign", "abc");
    // In a form body "+" stands for a blank, so the handler has to see the name as two characters
    // with a space between them.
    QNetworkReply* a = waitFor(nam.post(post, "name=%E6%A0%96+%E5%B7%9D"));
    EXPECT_EQ(a->readAll(), QByteArray("{\"got\":\"栖 川\"}"));
    QNetworkReply* b =
        waitFor(nam.get(QNetworkRequest(QUrl(server.baseUrl().toString() + QStringLiteral("/files/a/b.png")))));
    EXPECT_EQ(b->readAll(), QByteArray("/files/a/b.png"));
    QNetworkReply* c = waitFor(nam.get(QNetworkRequest(QUrl(server.baseUrl().toString() + QStringLiteral("/none")))));
    EXPECT_EQ(c->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);

    // The request that got the 404 is recorded as well, which makes three.
    const QList<HttpRequest> seen = server.requests();
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen.at(0).method, QByteArray("POST"));
    // The header was sent as "Sign" and is asked for as "SIGN", so the lookup must ignore case.
    EXPECT_EQ(seen.at(0).header("SIGN"), QByteArray("abc"));
    EXPECT_EQ(seen.at(0).query.queryItemValue(QStringLiteral("y"), QUrl::FullyDecoded), QStringLiteral("中"));
    EXPECT_EQ(server.requestsTo(QStringLiteral("/files/a/b.png")).size(), 1);
    for (QNetworkReply* r : {a, b, c})
        r->deleteLater();
}

TEST(HttpServer, DelayedAndDroppedAnswersAndBadRequestsDoNotStopIt)
{
    HttpServer server;
    ASSERT_TRUE(server.listen());
    server.route(QStringLiteral("/slow"), [](const HttpRequest&) {
        HttpResponse r = HttpResponse::json("{}");
        r.delayMs = 300;
        return r;
    });
    server.route(QStringLiteral("/drop"), [](const HttpRequest&) {
        HttpResponse r;
        r.dropConnection = true;
        return r;
    });
    server.route(QStringLiteral("/ok"), [](const HttpRequest&) { return HttpResponse::json("{\"ok\":1}"); });

    QNetworkAccessManager nam;
    QNetworkRequest slow(QUrl(server.baseUrl().toString() + QStringLiteral("/slow")));
    // The client gives up after 100 ms while the answer is held back for 300, so the delayed
    // answer comes due when nobody is waiting for it. Qt reports such a timeout as a cancelled
    // operation.
    slow.setTransferTimeout(100);
    QNetworkReply* timedOut = waitFor(nam.get(slow));
    EXPECT_EQ(timedOut->error(), QNetworkReply::OperationCanceledError);
    QNetworkReply* dropped =
        waitFor(nam.get(QNetworkRequest(QUrl(server.baseUrl().toString() + QStringLiteral("/drop")))));
    EXPECT_NE(dropped->error(), QNetworkReply::NoError);

    // A malformed request line and a hostile length only close that connection.
    QTcpSocket raw;
    raw.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(raw.waitForConnected(2000));
    // Both requests go out in one write: first a line without a path or version, then a POST with
    // a negative length.
    raw.write("GARBAGE\r\n\r\nPOST /ok HTTP/1.1\r\nContent-Length: -5\r\n\r\n");
    testsupport::waitUntil([&] { return raw.state() == QAbstractSocket::UnconnectedState; }, 2000);

    // The proof that the server survived is this ordinary answer after the timeout, the drop and
    // the malformed input.
    QNetworkReply* ok = waitFor(nam.get(QNetworkRequest(QUrl(server.baseUrl().toString() + QStringLiteral("/ok")))));
    EXPECT_EQ(ok->readAll(), QByteArray("{\"ok\":1}"));
    for (QNetworkReply* r : {timedOut, dropped, ok})
        r->deleteLater();
}

TEST(HttpServer, TheMostSpecificRouteAnswersAndALaterOneReplacesItsTwin)
{
    HttpServer server;
    ASSERT_TRUE(server.listen());
    // The handler keeps only the pointer to the text. That holds for string literals, which live
    // as long as the program, but not for a temporary buffer.
    const auto answer = [](const char* text) {
        return [text](const HttpRequest&) { return HttpResponse::text(text); };
    };
    // The broadest route is registered first, so a server that took the first match would answer
    // "root prefix" to everything below.
    server.route(QStringLiteral("/*"), answer("root prefix"));
    server.route(QStringLiteral("/api/*"), answer("api prefix"));
    server.route(QStringLiteral("/api/a.json"), answer("exact, any method"));
    server.route("POST", QStringLiteral("/api/a.json"), answer("exact POST"));
    server.route("POST", QStringLiteral("/api/b.json"), answer("first b"));
    server.route("POST", QStringLiteral("/api/b.json"), answer("second b"));

    QNetworkAccessManager nam;
    // sendCustomRequest() takes the method as a value, so one helper can ask for the same path
    // with GET and with POST.
    const auto ask = [&](const QByteArray& method, const QString& path) {
        QNetworkReply* reply = waitFor(
            nam.sendCustomRequest(QNetworkRequest(QUrl(server.baseUrl().toString() + path)), method, QByteArray()));
        reply->deleteLater();
        return reply->readAll();
    };
    EXPECT_EQ(ask("POST", "/api/a.json"), "exact POST");
    EXPECT_EQ(ask("GET", "/api/a.json"), "exact, any method");
    EXPECT_EQ(ask("GET", "/api/c.json"), "api prefix");
    EXPECT_EQ(ask("GET", "/other"), "root prefix");
    EXPECT_EQ(ask("POST", "/api/b.json"), "second b");
}

TEST(StandInApis, SampleDataStaysInsideItsFolder)
{
    // A name that climbs out of the folder gives the same empty result as a file that does not
    // exist, so callers cannot tell the two apart.
    EXPECT_TRUE(standin::StandInApis::sampleData(QStringLiteral("../AppConfig.plist")).isEmpty());
    EXPECT_TRUE(standin::StandInApis::sampleData(QStringLiteral("missing.json")).isEmpty());
}
