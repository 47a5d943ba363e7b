#include "platform/BoundedNetworkAccessManager.h"
#include "platform/HttpOperation.h"
#include "platform/ManualClock.h"
#include "tests/support/EndlessAnswerServer.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QMetaEnum>
#include <QNetworkReply>
#include <algorithm>

namespace {

// Whether the text reads as Chinese and carries no Latin letters (no host, address or Qt text).
bool isChineseOnly(const QString& text)
{
    bool chinese = false;
    for (const QChar c : text) {
        if (c.unicode() < 0x80 && c.isLetter())
            return false;
        chinese = chinese || (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff);
    }
    return chinese;
}

} // namespace

TEST(HttpOperation, FailuresAreDescribedInChineseWithoutTheAddress)
{
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    server.route(QStringLiteral("/fail"),
                 [](const standin::HttpRequest&) { return standin::HttpResponse::text("no", 500); });
    server.route(QStringLiteral("/drop"), [](const standin::HttpRequest&) {
        standin::HttpResponse dropped;
        dropped.dropConnection = true;
        return dropped;
    });
    server.route(QStringLiteral("/missing"),
                 [](const standin::HttpRequest&) { return standin::HttpResponse::text("no", 404); });
    testsupport::RefusingPort refusing;
    const struct {
        QString url;
        QNetworkReply::NetworkError code;
    } cases[] = {
        {server.baseUrl().toString() + QStringLiteral("/fail?app_key=KEY123&sign=SIGN456"),
         QNetworkReply::InternalServerError},
        {server.baseUrl().toString() + QStringLiteral("/missing"), QNetworkReply::ContentNotFoundError},
        {server.baseUrl().toString() + QStringLiteral("/drop"), QNetworkReply::RemoteHostClosedError},
        {QStringLiteral("http://127.0.0.1:%1/refused").arg(refusing.port()), QNetworkReply::ConnectionRefusedError},
    };
    platform::BoundedNetworkAccessManager manager;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        auto* operation = new platform::HttpOperation(QNetworkRequest(QUrl(c.url)), "GET", QByteArray());
        platform::Error error;
        int ends = 0;
        operation->addCompletionHandler([&](platform::HttpOperation*) { ++ends; },
                                        [&](platform::HttpOperation*, const platform::Error& e) {
                                            ++ends;
                                            error = e;
                                        });
        operation->start(&manager);
        ASSERT_TRUE(testsupport::waitUntil([&] { return ends > 0; }));
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(error.domain, platform::HttpOperation::ErrorDomain);
        EXPECT_EQ(error.code, int(c.code));
        EXPECT_TRUE(isChineseOnly(error.description)) << error.description.toStdString();
        EXPECT_EQ(error.description, platform::HttpOperation::descriptionForNetworkError(c.code));
    }
}

TEST(HttpOperation, EveryNetworkErrorHasAChineseDescription)
{
    using platform::HttpOperation;
    const QMetaEnum errors = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    for (int i = 0; i < errors.keyCount(); ++i) {
        if (errors.value(i) == QNetworkReply::NoError)
            continue;
        SCOPED_TRACE(errors.key(i));
        EXPECT_TRUE(isChineseOnly(HttpOperation::descriptionForNetworkError(errors.value(i))));
    }
    EXPECT_EQ(HttpOperation::descriptionForNetworkError(QNetworkReply::NetworkSessionFailedError),
              HttpOperation::OfflineDescription);
    EXPECT_EQ(HttpOperation::descriptionForNetworkError(QNetworkReply::TemporaryNetworkFailureError),
              QStringLiteral("网络连接不可用"));
    EXPECT_EQ(HttpOperation::descriptionForNetworkError(QNetworkReply::TimeoutError), HttpOperation::TimedOutDescription);
    EXPECT_EQ(HttpOperation::descriptionForNetworkError(12345), HttpOperation::FailedDescription);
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

// Qt reads an answer's status line and header one byte at a time, for as long as the socket has
// bytes, on the manager's network thread, where no abort reaches it. A server that sends either
// without end holds only its own host: another host's answer comes meanwhile, and the hostile
// exchange fails well before its deadline, its reader ended, with the process's memory bounded.
TEST(HttpOperation, ALineWithoutEndHoldsOnlyItsHostAndFailsBeforeItsDeadline)
{
    using platform::HttpOperation;
    const QByteArray line(64 * 1024, 'a');
    QByteArray lines;
    while (lines.size() < 64 * 1024)
        lines += "X-Filler: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n";
    const struct {
        const char* name;
        QByteArray head;
        QByteArray filler;
        QByteArray method;
    } cases[] = {
        {"a header line without end", "HTTP/1.1 200 OK\r\nX-Filler: ", line, "GET"},
        {"header lines without end", "HTTP/1.1 200 OK\r\n", lines, "POST"},
        {"a status line without end", "HTTP/1.1 200 ", line, "POST"},
    };
    standin::HttpServer healthy;
    ASSERT_TRUE(healthy.listen());
    healthy.route(QStringLiteral("/ok"), [](const standin::HttpRequest&) { return standin::HttpResponse::json("{}"); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeadlineClock time;
        EndlessAnswerServer hostile([&c](const QByteArray&) {
            EndlessAnswerServer::Answer answer;
            answer.head = c.head;
            answer.filler = c.filler;
            return answer;
        });
        platform::BoundedNetworkAccessManager manager;
        ExchangeOutcome stuck;
        run(new HttpOperation(QNetworkRequest(hostile.url(QStringLiteral("/h"))), c.method,
                              c.method == "POST" ? QByteArray("{}") : QByteArray()),
            stuck, manager);
        // Qt's reader is in the line once its first bytes are there.
        ASSERT_TRUE(testsupport::waitUntil([&] { return hostile.pushed() > 256 * 1024; }));
        const qint64 before = testsupport::residentBytes();
        testsupport::resetPeakResident();

        ExchangeOutcome other;
        run(new HttpOperation(QNetworkRequest(QUrl(healthy.baseUrl().toString() + QStringLiteral("/ok"))), "GET", {}),
            other, manager);
        ASSERT_TRUE(testsupport::waitUntil([&] { return other.ends > 0; }));
        EXPECT_EQ(other.error.code, 0);

        // The clock stands still: the exchange fails without its deadline.
        ASSERT_TRUE(testsupport::waitUntil([&] { return stuck.ends > 0; }, 60000));
        EXPECT_EQ(stuck.ends, 1);
        EXPECT_EQ(stuck.error.code, int(QNetworkReply::RemoteHostClosedError));
        EXPECT_LT(testsupport::peakResidentBytes() - before, 64 * 1024 * 1024);
    }
}

namespace {

// A zlib ("deflate") stream of 1 + matches × 258 zeros in fixed codes, about 13 bits per match.
QByteArray packedZeros(qint64 matches)
{
    QByteArray out("\x78\x01", 2);
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](quint32 value, int n) { // least significant bit first
        bits |= value << count;
        count += n;
        for (; count >= 8; count -= 8, bits >>= 8)
            out.append(char(bits & 0xff));
    };
    const auto code = [&](quint32 value, int n) { // a code goes most significant bit first
        quint32 reversed = 0;
        for (int i = 0; i < n; ++i)
            reversed |= ((value >> i) & 1) << (n - 1 - i);
        put(reversed, n);
    };
    put(1, 1); // the last block
    put(1, 2); // of fixed codes
    code(0x30, 8); // a zero
    for (qint64 i = 0; i < matches; ++i) {
        code(0xc5, 8); // length 258
        code(0, 5); // at distance 1
    }
    code(0, 7); // end of block
    if (count > 0)
        put(0, 8 - count);
    const quint32 adler = (quint32((1 + matches * 258) % 65521) << 16) | 1;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char(adler >> shift));
    return out;
}

} // namespace

// Qt reports an answer that unpacks past its bound as an error and then goes on reading it; the
// exchange ends at that error, long before its deadline, and Qt is asked for no second end.
TEST(HttpOperation, AnAnswerThatUnpacksWithoutBoundEndsAtQtsError)
{
    using platform::HttpOperation;
    DeadlineClock time; // the deadline never comes
    // 160 MB of zeros in 1 MB: more than Qt takes in before it finds the answer unpacks too far.
    const QByteArray packed = packedZeros(650000);
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    server.route(QStringLiteral("/packed"), [&packed](const standin::HttpRequest&) {
        standin::HttpResponse response = standin::HttpResponse::json(packed);
        response.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("deflate")));
        return response;
    });
    platform::BoundedNetworkAccessManager manager;
    ExchangeOutcome outcome;
    const QStringList console = testsupport::consoleDuring([&] {
        run(new HttpOperation(QNetworkRequest(QUrl(server.baseUrl().toString() + QStringLiteral("/packed"))), "GET", {}),
            outcome, manager);
        ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.ends > 0; }));
        testsupport::processEvents();
    });
    EXPECT_EQ(outcome.ends, 1);
    EXPECT_EQ(outcome.error.code, int(QNetworkReply::UnknownContentError));
    EXPECT_FALSE(console.join(u'\n').contains(QStringLiteral("only be called once"))) << console.join(u'\n').toStdString();
}
