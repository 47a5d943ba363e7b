// The platform request frame over loopback HTTP: validation, the field set, the answer check,
// the envelope, transport failures, and one end per request.
#include "PlatformTestSupport.h"

#include "base/ZRAppConfig.h"
#include "platform/HttpEngine.h"
#include "services/frame/GWNetworkEngine.h"
#include "services/platformserver/ZRAppInterfaceParams.h"
#include "services/platformserver/ZRAppNetworkEngine.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QLoggingCategory>
#include <QNetworkReply>

using platformtest::Outcome;
using standin::HttpRequest;
using standin::HttpResponse;

namespace {

// A record with a field named like a common field, a number and a field left empty.
class SampleParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QVariant count MEMBER count)
    Q_PROPERTY(QString note MEMBER note)
public:
    // Sent as city_code through the key map, which makes it collide with the common field of that
    // name.
    QString cityCode;
    QVariant count;
    // Left unset in these tests, to show that an empty field travels as null instead of being
    // dropped.
    QString note;
    // Steers validate(). It is not a Q_PROPERTY and so is not part of the mapped fields.
    bool valid = true;

    platform::KeyMap jsonKeyMap() const override { return {{QStringLiteral("cityCode"), QStringLiteral("city_code")}}; }
    // Writes to error only on failure, and then without a null check, so the caller must pass a
    // real object.
    bool validate(platform::Error* error) const override
    {
        if (!valid)
            *error = errorWithDescription(QStringLiteral("请输入城市"));
        return valid;
    }
};

class PlatformEngineTest : public ::testing::Test {
protected:
    // The client state is reset before anything is sent, so that one test's settings do not leak
    // into the next. The fixed clock makes the timestamp field predictable.
    void SetUp() override
    {
        platformtest::resetClientState();
        ASSERT_TRUE(server.listen());
        engine.setClock(&platformtest::fixedNow);
    }

    // An option on the path whose answer is body; its result handler returns the payload.
    GWNetworkEngine::Option option(const QString& path, Outcome& outcome,
                                   std::shared_ptr<GWInterfaceParams> params = {})
    {
        auto o = std::make_shared<GWNetworkEngineOperationOption>();
        o->path = path;
        o->params = std::move(params);
        // A null or missing payload becomes an invalid variant. Without this, JSON null would turn
        // into a variant holding a null pointer, which is not equal to the QVariant() expected in
        // the answer table.
        o->returnResultHandler = [](const QJsonValue& payload, const auto&, const QJsonObject&) {
            return payload.isNull() || payload.isUndefined() ? QVariant() : payload.toVariant();
        };
        o->completionHandler = outcome.completion();
        o->errorHandler = outcome.error();
        return o;
    }
    // Sets the reply for /api/answer, the path most tests request. The body is captured by value
    // because the handler runs after this function has returned.
    void answer(const QByteArray& body, int status = 200)
    {
        server.route(QStringLiteral("/api/answer"),
                     [body, status](const HttpRequest&) { return HttpResponse::json(body, status); });
    }

    standin::HttpServer server;
    // Starts with port 0, since the server's port is known only once it listens. Tests that need
    // the server call pointAtServer() first. Being declared after the server, the engine is
    // destroyed before it.
    ZRAppNetworkEngine engine{QStringLiteral("127.0.0.1"), 0};
    void pointAtServer() { engine.setPortNumber(server.port()); }
};

} // namespace

TEST_F(PlatformEngineTest, PostsTheCommonFieldsAndTheRecordAsCompactJsonOnTheTrimmedPath)
{
    pointAtServer();
    answer(R"({"result_code":0,"data":{"ok":1}})");
    auto params = std::make_shared<SampleParams>();
    params->cityCode = QStringLiteral("990100");
    params->count = 15;
    Outcome outcome;
    // The space and line feed around the path are there to be trimmed.
    const auto o = option(QStringLiteral(" api/answer\n"), outcome, params);

    EXPECT_TRUE(engine.enqueueOperationWithOption(o));
    ASSERT_TRUE(outcome.waitForEnd());

    // Trimming is written back to the caller's option, not just applied to the address.
    EXPECT_EQ(o->path, QStringLiteral("api/answer"));
    const HttpRequest sent = server.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, QStringLiteral("/api/answer"));
    EXPECT_EQ(sent.header("content-type"), "application/json; charset=utf-8");
    // Parsing the body and writing it again in compact form must give the same bytes, so it
    // contains no spare white space and its keys are in the order QJsonObject uses.
    EXPECT_EQ(sent.body, QJsonDocument::fromJson(sent.body).toJson(QJsonDocument::Compact)) << "compact JSON";
    const QJsonObject body = platformtest::bodyOf(sent);
    // 13 is the number of common fields, as the test without a record shows. The record's
    // city_code replaces the common one and adds no key.
    EXPECT_EQ(body.size(), 13 + 3) << "city_code is one key";
    EXPECT_EQ(body.value("city_code").toString(), QStringLiteral("990100")) << "the record's value wins";
    EXPECT_TRUE(body.value("org_code").isNull()) << "no city chosen";
    EXPECT_EQ(body.value("count").toInt(), 15);
    EXPECT_TRUE(body.value("note").isNull());
    // Compared as a JSON value because toString() would give an empty text for null or a missing
    // key as well.
    EXPECT_EQ(body.value("serviceType"), QJsonValue(QStringLiteral("")));
    EXPECT_EQ(body.value("mobile").toString(), QStringLiteral("unknown"));
    EXPECT_EQ(body.value("os_type").toString(), QStringLiteral("ios"));
    EXPECT_EQ(body.value("timestamp").toString(), QStringLiteral("2026-12-16 09:30:00"));

    ASSERT_EQ(outcome.results.size(), 1);
    EXPECT_EQ(outcome.errors.size(), 0);
    EXPECT_EQ(outcome.results[0].returnObject.toMap().value("ok").toInt(), 1);
    EXPECT_FALSE(outcome.results[0].isCached);
}

TEST_F(PlatformEngineTest, WithoutARecordOnlyTheCommonFieldsGo)
{
    pointAtServer();
    answer(R"({"result_code":0,"data":null})");
    Outcome outcome;
    engine.enqueueOperationWithOption(option(QStringLiteral("api/answer"), outcome));
    ASSERT_TRUE(outcome.waitForEnd());
    const QJsonObject body = platformtest::bodyOf(server.lastRequest());
    EXPECT_EQ(body.keys().size(), 13);
    EXPECT_FALSE(body.value("sign").toString().isEmpty());
    EXPECT_EQ(outcome.results.size(), 1);
}

// Validation runs inside the call: the error handler has already been called when the null
// operation is returned. Callers must therefore be ready for their handler to run before they get
// the return value.
TEST_F(PlatformEngineTest, ARecordThatFailsValidationEndsAtOnceAndSendsNothing)
{
    pointAtServer();
    auto params = std::make_shared<SampleParams>();
    params->valid = false;
    Outcome outcome;
    const QPointer<platform::HttpOperation> operation =
        engine.enqueueOperationWithOption(option(QStringLiteral("api/answer"), outcome, params));

    EXPECT_FALSE(operation);
    ASSERT_EQ(outcome.errors.size(), 1) << "before the call returns";
    EXPECT_EQ(outcome.errors[0],
              (platform::Error{QStringLiteral("InterfaceArgumentsErrorDomain"), 1, QStringLiteral("请输入城市")}));
    // Leaves time for a second end or a stray request to show up.
    testsupport::runEventLoop(100);
    EXPECT_EQ(outcome.ends(), 1);
    EXPECT_TRUE(server.requests().isEmpty());
}

// The missing host is also reported before the call returns, which is why the error is checked
// without waiting. The short event loop run afterwards shows that no second end follows.
TEST_F(PlatformEngineTest, WithoutAHostTheErrorHandlerIsCalled)
{
    engine.setHostName(QString());
    Outcome outcome;
    EXPECT_FALSE(engine.enqueueOperationWithOption(option(QStringLiteral("api/answer"), outcome)));
    ASSERT_EQ(outcome.errors.size(), 1);
    EXPECT_EQ(outcome.errors[0].domain, QStringLiteral("GWNetworkEngineErrorDomain"));
    EXPECT_EQ(outcome.errors[0].code, 0);
    testsupport::runEventLoop(50);
    EXPECT_EQ(outcome.ends(), 1);
}

// What each answer gives the caller: the payload, or an error with its description.
TEST_F(PlatformEngineTest, AnswersEndInOnePayloadOrOneError)
{
    const QString notDict = QStringLiteral("接口返回的结果不是一个合法的NSDictionary");
    // Success needs a result_code of 0, as a number or as the text "0". A plain conversion to int
    // would not do: "abc" and "" would both become 0 and pass, yet they have to fail. A boolean or
    // missing code fails as well. The description is the server's result_desc, empty if there is
    // none, and a body that is not a JSON object gets the fixed text.
    const struct {
        const char* answer;
        const char* returnKey;
        bool success;
        QVariant payload;
        QString description;
    } cases[] = {
        {R"({"result_code":0,"data":[1,2]})", "", true, QVariantList{1, 2}, {}},
        {R"({"result_code":"0","data":"x"})", "", true, QStringLiteral("x"), {}},
        {R"({"result_code":0})", "", true, QVariant(), {}},
        {R"({"result_code":0,"data":1,"extra":{"a":2}})", "extra", true, QVariantMap{{"a", 2}}, {}},
        {R"({"result_code":0,"data":1})", "absent", true, QVariant(), {}},
        {R"({"result_code":"abc","data":[1],"result_desc":"拒绝"})", "", false, {}, QStringLiteral("拒绝")},
        {R"({"result_code":"","data":[1]})", "", false, {}, {}},
        {R"({"result_code":true,"data":[1]})", "", false, {}, {}},
        {R"({"result_code":1,"result_desc":"用户未登录"})", "", false, {}, QStringLiteral("用户未登录")},
        {R"({"result_desc":"无结果码","data":[1]})", "", false, {}, QStringLiteral("无结果码")},
        {R"([{"result_code":0}])", "", false, {}, notDict},
        {R"("text")", "", false, {}, notDict},
        {"<html>error</html>", "", false, {}, notDict},
        {"", "", false, {}, notDict},
    };
    pointAtServer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The path is the same in each row, so the previous answer is removed before the next one
        // is set.
        server.clearRoutes();
        answer(c.answer);
        Outcome outcome;
        const auto o = option(QStringLiteral("api/answer"), outcome);
        // With an empty key the payload is taken from "data"; "extra" selects that member instead.
        // A key that the answer lacks is still a success, with an invalid payload.
        o->returnObjectKey = QString::fromLatin1(c.returnKey);
        engine.enqueueOperationWithOption(o);
        ASSERT_TRUE(outcome.waitForEnd());
        // Checked before the branches, so a row that calls both handlers, or one of them twice,
        // fails.
        ASSERT_EQ(outcome.ends(), 1);
        if (c.success) {
            ASSERT_EQ(outcome.results.size(), 1);
            EXPECT_EQ(outcome.results[0].returnObject, c.payload);
        } else {
            ASSERT_EQ(outcome.errors.size(), 1);
            // Domain and code are the same for all refused answers, so a caller can tell them
            // apart only by the description.
            EXPECT_EQ(outcome.errors[0],
                      (platform::Error{QStringLiteral("GWNetworkEngineErrorDomain"), 0, c.description}));
        }
    }
}

TEST_F(PlatformEngineTest, AResultHandlerThatReportsAFailureEndsTheRequestThere)
{
    pointAtServer();
    answer(R"({"result_code":0,"data":[]})");
    Outcome outcome;
    const auto o = option(QStringLiteral("api/answer"), outcome);
    // Reports two errors and then returns a value. Just the first error may reach the caller: the
    // second is dropped, and the returned value must not trigger the completion handler.
    o->returnResultHandler = [](const QJsonValue&, const GWNetworkEngineOperationOption::ErrorHandler& error,
                                const QJsonObject&) {
        error(GWNetworkEngine::errorWithDescription(QStringLiteral("详情为空")));
        error(GWNetworkEngine::errorWithDescription(QStringLiteral("again")));
        return QVariant();
    };
    engine.enqueueOperationWithOption(o);
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.ends(), 1);
    ASSERT_EQ(outcome.errors.size(), 1);
    EXPECT_EQ(outcome.errors[0].description, QStringLiteral("详情为空"));
}

// Runs through a refused port, a timeout, a cancelled operation, a 500 answer and a dropped
// connection. Each has its own Outcome, so a late call for one case is not counted for another.
TEST_F(PlatformEngineTest, TransportFailuresReachTheErrorHandlerOnce)
{
    Outcome refused;
    testsupport::RefusingPort closed;
    engine.setPortNumber(closed.port());
    engine.enqueueOperationWithOption(option(QStringLiteral("api/answer"), refused));
    ASSERT_TRUE(refused.waitForEnd());
    ASSERT_EQ(refused.errors.size(), 1);
    EXPECT_EQ(refused.errors[0].domain, platform::HttpOperation::ErrorDomain);
    EXPECT_EQ(refused.errors[0].code, int(QNetworkReply::ConnectionRefusedError));
    EXPECT_EQ(refused.ends(), 1);

    pointAtServer();
    server.route(QStringLiteral("/slow"), [](const HttpRequest&) {
        HttpResponse r = HttpResponse::json(R"({"result_code":0})");
        // Far above the 200 ms timeout set below and also above the 2000 ms wait, so the request
        // can end in time only through the timeout.
        r.delayMs = 3000;
        return r;
    });
    engine.setTimeoutInterval(200);
    Outcome timedOut;
    engine.enqueueOperationWithOption(option(QStringLiteral("slow"), timedOut));
    ASSERT_TRUE(timedOut.waitForEnd(2000));
    ASSERT_EQ(timedOut.errors.size(), 1);
    EXPECT_EQ(timedOut.errors[0].domain, platform::HttpOperation::ErrorDomain);
    EXPECT_EQ(timedOut.ends(), 1);

    // Raised again so that the cancellation, not the timeout, ends the next request.
    engine.setTimeoutInterval(60000);
    Outcome cancelled;
    // Held through a QPointer, which becomes null if the operation is deleted, so the assertion
    // below comes before cancel().
    const QPointer<platform::HttpOperation> operation =
        engine.enqueueOperationWithOption(option(QStringLiteral("slow"), cancelled));
    ASSERT_TRUE(operation);
    operation->cancel();
    ASSERT_TRUE(cancelled.waitForEnd(2000));
    ASSERT_EQ(cancelled.errors.size(), 1);
    // A cancelled request is not silent: its error handler is called with Qt's cancel code.
    EXPECT_EQ(cancelled.errors[0].code, int(QNetworkReply::OperationCanceledError));

    server.route(QStringLiteral("/broken"), [](const HttpRequest&) { return HttpResponse::text("oops", 500); });
    Outcome serverError;
    engine.enqueueOperationWithOption(option(QStringLiteral("broken"), serverError));
    ASSERT_TRUE(serverError.waitForEnd());
    ASSERT_EQ(serverError.errors.size(), 1);
    EXPECT_EQ(serverError.errors[0].domain, platform::HttpOperation::ErrorDomain);

    server.route(QStringLiteral("/drop"), [](const HttpRequest&) {
        HttpResponse r;
        r.dropConnection = true;
        return r;
    });
    Outcome dropped;
    engine.enqueueOperationWithOption(option(QStringLiteral("drop"), dropped));
    ASSERT_TRUE(dropped.waitForEnd());
    EXPECT_EQ(dropped.errors.size(), 1);
    EXPECT_EQ(dropped.ends(), 1);
}

TEST_F(PlatformEngineTest, TheBaseEngineSendsAGetWithQueryPairsInDescendingKeyOrderEscaped)
{
    GWNetworkEngine base(QStringLiteral("127.0.0.1"), server.port());
    server.route(QStringLiteral("/q"), [](const HttpRequest&) { return HttpResponse::json("{}"); });
    // Sends one GET and returns the address as the server saw it. The local outcome is captured by
    // reference, which is sound because the lambda waits for the end before returning.
    auto send = [&](const QString& path, const QJsonObject& fields) {
        platform::HttpOperation* op = base.operationWithPath(path, fields, "GET");
        Outcome outcome;
        base.queueOperation(op, outcome.error(), [&outcome](const QJsonObject&, platform::HttpOperation*) {
            // An empty result is enough here: it only marks the request as ended for waitForEnd().
            outcome.results.append(GWInterfaceReturnResult());
        });
        EXPECT_TRUE(outcome.waitForEnd());
        return server.lastRequest().url.toEncoded();
    };
    const QByteArray sent = send(QStringLiteral("q"),
                                 {
                                     {"a", "x y&z=1+2"},
                                     {"c", 5},
                                     {"b", QStringLiteral("城市?#/")},
                                     {"n", QJsonValue::Null},
                                     {"d", 2.5},
                                 });
    // The order is d, c, b, a, whatever the order of insertion, and the null field n is left out.
    // In the value of a, the space becomes %20, '&' becomes %26, '=' becomes %3D and '+' becomes
    // %2B, so "x y&z=1+2" stays one value.
    EXPECT_EQ(sent, QByteArray("/q?d=2.5&c=5&b=%E5%9F%8E%E5%B8%82%3F%23%2F&a=x%20y%26z%3D1%2B2"));
    // A path that already has a query is continued with '&'.
    EXPECT_EQ(send(QStringLiteral("q?fixed=1"), {{"k", "v"}}), QByteArray("/q?fixed=1&k=v"));
    // Without fields no lone '?' is added.
    EXPECT_EQ(send(QStringLiteral("q"), {}), QByteArray("/q"));
}

// Port 0 means that no port is written, while 80 is written out although it is the default for
// HTTP. A leading slash is not doubled, a path of just "/" vanishes, and an empty host gives an
// empty address, not a malformed one.
TEST(HttpEngineAddress, HostPortAndPathJoinAsTheServersExpect)
{
    EXPECT_EQ(platform::HttpEngine::urlString("h.example", 8080, "a/b"), QStringLiteral("http://h.example:8080/a/b"));
    EXPECT_EQ(platform::HttpEngine::urlString("h.example", 0, "a/b"), QStringLiteral("http://h.example/a/b"));
    EXPECT_EQ(platform::HttpEngine::urlString("h.example", 80, "/a"), QStringLiteral("http://h.example:80/a"));
    EXPECT_EQ(platform::HttpEngine::urlString("h.example", 80, "/"), QStringLiteral("http://h.example:80"));
    EXPECT_EQ(platform::HttpEngine::urlString("", 80, "a"), QString());
}

TEST_F(PlatformEngineTest, AnswersComeFromTheResponseCacheOnlyWhenItIsSwitchedOn)
{
    GWNetworkEngine base(QStringLiteral("127.0.0.1"), server.port());
    server.route(QStringLiteral("/cached"), [](const HttpRequest&) {
        HttpResponse r = HttpResponse::json(R"({"v":1})");
        // Lets the answer be stored and reused for ten minutes, far longer than the test runs.
        r.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=600")));
        // Gives the cache a current time from which to work out the answer's age. The C locale is
        // needed because HTTP dates use English day and month names.
        r.headers.append(qMakePair(
            QByteArray("Date"),
            QLocale::c().toString(QDateTime::currentDateTimeUtc(), "ddd, dd MMM yyyy hh:mm:ss 'GMT'").toLatin1()));
        return r;
    });
    // Makes one request and tells whether its answer came from the cache. The flag is read inside
    // the handler, while the operation is at hand.
    auto cachedFlag = [&](GWNetworkEngine& e) {
        bool cached = false;
        Outcome outcome;
        e.queueOperation(e.operationWithPath(QStringLiteral("cached"), {}, "GET"), outcome.error(),
                         [&](const QJsonObject&, platform::HttpOperation* op) {
                             cached = op->isCachedResponse();
                             outcome.results.append(GWInterfaceReturnResult());
                         });
        EXPECT_TRUE(outcome.waitForEnd());
        return cached;
    };
    // Asked twice before the cache is switched on, to show that a repeated request alone does not
    // cause caching.
    EXPECT_FALSE(cachedFlag(base));
    EXPECT_FALSE(cachedFlag(base));
    base.useCache();
    EXPECT_FALSE(cachedFlag(base)) << "the first answer fills the cache";
    EXPECT_TRUE(cachedFlag(base));
    // Four calls were made but three reached the server, so the last answer really was served
    // locally.
    EXPECT_EQ(server.requestsTo(QStringLiteral("/cached")).size(), 3);
}

// Masking replaces the value and keeps the key, so a log still shows which fields were sent. Other
// fields, such as mobile and city_code, pass through unchanged.
TEST(GWNetworkEngineLogging, TheFieldSetIsLoggedWithEverySecretMasked)
{
    const QJsonObject fields{
        {"sign", "c2lnbg%3D"}, {"password", "p"},         {"new_password", "p2"},  {"old_password", "p1"},
        {"sms", "1234"},       {"validate_code", "5678"}, {"captcha", "9"},        {"token", "t"},
        {"access_token", "a"}, {"mobile", "13800000001"}, {"city_code", "990100"},
    };
    const QJsonObject logged = GWNetworkEngine::loggableFieldSet(fields);
    for (const char* secret : {"sign", "password", "new_password", "old_password", "sms", "validate_code", "captcha",
                               "token", "access_token"})
        EXPECT_EQ(logged.value(secret).toString(), QStringLiteral("***")) << secret;
    EXPECT_EQ(logged.value("mobile"), fields.value("mobile"));
    EXPECT_EQ(logged.value("city_code"), fields.value("city_code"));
}

namespace {
// Qt takes a plain function as message handler, which cannot capture a local list, so the list is
// reached through this pointer. While it is null, messages are discarded.
QStringList* capturedLines = nullptr;
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (capturedLines)
        capturedLines->append(message);
}
} // namespace

TEST_F(PlatformEngineTest, TheConsoleNeverSeesTheSignatureOrTheKeys)
{
    pointAtServer();
    answer(R"({"result_code":0,"data":[]})");
    QStringList lines;
    capturedLines = &lines;
    // Switches on all citymedia categories; a category that is off would write nothing, and the
    // absence checks below would then prove nothing.
    QLoggingCategory::setFilterRules(QStringLiteral("citymedia.*=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    Outcome outcome;
    engine.enqueueOperationWithOption(option(QStringLiteral("api/answer"), outcome));
    // Kept in a variable and asserted only after the clean-up. An ASSERT here would leave the test
    // at once, with the handler still installed and capturedLines pointing to a list that no
    // longer exists.
    const bool ended = outcome.waitForEnd();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    capturedLines = nullptr;
    ASSERT_TRUE(ended);

    const QJsonObject body = platformtest::bodyOf(server.lastRequest());
    const QString all = lines.join('\n');
    // Proves that the field set was captured at all, without which the three checks below would
    // pass on an empty log.
    EXPECT_TRUE(all.contains(QStringLiteral("fields:"))) << "the field set is logged";
    // Compared with the signature that was really sent, read from the server's copy of the
    // request.
    EXPECT_FALSE(all.contains(body.value("sign").toString()));
    EXPECT_FALSE(all.contains(ZRAppConfig::shareInstance().MD5Key()));
    EXPECT_FALSE(all.contains(ZRAppConfig::shareInstance().DESKey()));
}

#include "PlatformEngineTest.moc"
