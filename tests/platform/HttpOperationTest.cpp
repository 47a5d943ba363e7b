#include "platform/BoundedNetworkAccessManager.h"
#include "platform/HttpOperation.h"
#include "platform/ManualClock.h"
#include "tests/support/EndlessAnswerServer.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <algorithm>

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
    platform::BoundedNetworkAccessManager manager;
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
        QStringLiteral("网络连接不可用"));
    EXPECT_EQ(
        HttpOperation::descriptionForNetworkError(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused")),
        QStringLiteral("refused"));
}

namespace {

using testsupport::EndlessAnswerServer;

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

TEST(HttpOperation, AnswersOverTheLimitFailHoweverTheyArrive)
{
    using platform::HttpOperation;
    constexpr qint64 Limit = 1024 * 1024;
    platform::BoundedNetworkAccessManager manager;
    const QByteArray over(Limit + 1, ' ');
    EndlessAnswerServer endless;
    EndlessAnswerServer onePiece(EndlessAnswerServer::oversized("application/json", over));
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    server.route(QStringLiteral("/stated"),
                 [&over](const standin::HttpRequest&) { return standin::HttpResponse::json(over); });
    server.route(QStringLiteral("/fits"), [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(QByteArray(Limit, ' '));
    });
    const QUrl refused[] = {endless.url(), onePiece.url("/chunked"), onePiece.url("/closed"),
                            onePiece.url("/stated"), QUrl(server.baseUrl().toString() + "/stated")};
    std::vector<ExchangeOutcome> outcomes(std::size(refused));
    for (size_t i = 0; i < std::size(refused); ++i) {
        auto* operation = new HttpOperation(QNetworkRequest(refused[i]), "GET", {});
        operation->setMaximumResponseBytes(Limit);
        run(operation, outcomes[i], manager);
    }
    ExchangeOutcome fits;
    auto* operation = new HttpOperation(QNetworkRequest(QUrl(server.baseUrl().toString() + "/fits")), "GET", {});
    operation->setMaximumResponseBytes(Limit);
    run(operation, fits, manager);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return fits.ends > 0 && std::all_of(outcomes.begin(), outcomes.end(), [](auto& o) { return o.ends > 0; });
    }));
    for (size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(refused[i].toString().toStdString());
        EXPECT_EQ(outcomes[i].ends, 1);
        EXPECT_EQ(outcomes[i].error.code, int(QNetworkReply::UnknownContentError));
        EXPECT_EQ(outcomes[i].error.description, HttpOperation::TooLargeDescription);
    }
    EXPECT_EQ(fits.error.code, 0);
    EXPECT_EQ(fits.bytes, Limit);
    // The endless answer was not read on: its connection is closed.
    ASSERT_TRUE(testsupport::waitUntil([&] { return endless.closedCount() == 1; }));
}

// Five endless answers at once, as at start-up, with the window thread held while the server
// pushes: Qt's network thread takes in no more than its read-ahead of each until the window
// thread reads, so the server is held up on every connection; then each exchange fails at the
// limit. What the server could push stays within the limit, Qt's read-ahead and the kernel's
// socket buffers, and so does the growth of the process.
TEST(HttpOperation, EndlessAnswersStartedTogetherStayBoundedAndEachFails)
{
    using platform::HttpOperation;
    constexpr int Count = 5;
    constexpr qint64 Limit = HttpOperation::DefaultMaximumResponseBytes;
    constexpr qint64 ReadAhead = platform::BoundedNetworkAccessManager::ReadAheadBytes;
    EndlessAnswerServer server({}, true);
    platform::BoundedNetworkAccessManager manager;
    ExchangeOutcome outcomes[Count];
    for (int i = 0; i < Count; ++i) {
        // Start-up's mix: form and JSON posts (Qt starts those from a queued call) and gets.
        const QByteArray method = i < 3 ? "POST" : "GET";
        run(new HttpOperation(QNetworkRequest(server.url(QStringLiteral("/%1").arg(i))), method,
                              method == "POST" ? QByteArray("{\"a\":1}") : QByteArray()),
            outcomes[i], manager);
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.requestCount() == Count; }));
    const qint64 before = testsupport::residentBytes();
    testsupport::resetPeakResident();
    server.go();
    EXPECT_TRUE(server.holdUntilHeldUp(Count, qint64(1) << 30)) << server.pushed() << " bytes pushed";
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return std::all_of(std::begin(outcomes), std::end(outcomes), [](auto& o) { return o.ends > 0; }); },
        60000));
    for (const ExchangeOutcome& outcome : outcomes) {
        EXPECT_EQ(outcome.ends, 1);
        EXPECT_EQ(outcome.error.code, int(QNetworkReply::UnknownContentError));
        EXPECT_EQ(outcome.error.description, HttpOperation::TooLargeDescription);
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.closedCount() == Count; }));
    EXPECT_LE(server.mostPushedOnOneConnection(), Limit + 3 * ReadAhead + EndlessAnswerServer::kernelBufferBytes());
    EXPECT_LT(testsupport::peakResidentBytes() - before, Count * Limit + 64 * 1024 * 1024);
}

TEST(HttpOperation, EveryExchangeHasADeadlineThatGrowsWithItsUpload)
{
    using platform::HttpOperation;
    DeadlineClock time;
    standin::HttpServer server;
    const QUrl late = lateRoute(server);
    platform::BoundedNetworkAccessManager manager;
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
    platform::BoundedNetworkAccessManager manager;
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
