// The station tool: the signed form POST on the wire, the signature against values computed
// with openssl/Python for fixed time stamps and nonces, the failures, and the "ret" envelope.
#include "services/station/QNHttpTool.h"
#include "base/ZRAppConfig.h"
#include "platform/Application.h"
#include "platform/CredentialStore.h"
#include "platform/HttpOperation.h"
#include "services/station/QNHttpHeader.h"
#include "services/station/QNNetworkEngine.h"
#include "tests/services/station/support/StationTestSupport.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QRegularExpression>

using standin::HttpRequest;
using standin::HttpResponse;
using stationtest::StationFixture;

namespace {

// Sends station requests to a local server and checks both ends: the headers and form on the wire,
// and the callback that receives the result. Outcome counts and keeps what the callbacks deliver,
// ConsoleCapture gathers the log, and settle waits for one request to finish. A table of fixed
// signature cases is used twice, first on the header object alone and then through a real POST.
// Later tests cover QNNetworkEngine, which sits on top of the tool and turns a non-zero "ret" into
// an error. Clock, nonce, time limit and stored secrets are shared settings, so tests set the ones
// they depend on.
struct Outcome {
    int successes = 0;
    int failures = 0;
    QJsonObject answer;
    platform::Error error;

    // The returned callback points back to this object, so an Outcome has to stay in place and
    // alive until its request has ended.
    QNHttpTool::Success success()
    {
        return [this](const QJsonObject& a) {
            ++successes;
            answer = a;
        };
    }
    QNHttpTool::Failure failure()
    {
        return [this](const platform::Error& e) {
            ++failures;
            error = e;
        };
    }
    // True after either callback. The separate counters then let a test see a second call or one
    // of the wrong kind.
    bool done() const { return successes + failures > 0; }
};

// Collects every console line, debug lines included, while it lives.
class ConsoleCapture {
public:
    // The collected lines are static and outlast an earlier capture, so they are cleared first.
    // Debug output is switched on so that lines normally filtered out are searched as well.
    ConsoleCapture()
    {
        lines().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        // Qt takes a plain function pointer here, so the lambda cannot capture this object; that
        // is why the lines are kept in a static list.
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { lines().append(text); });
    }
    // The previous handler must go back in, or later tests' output would keep landing in the list
    // instead of on the console.
    ~ConsoleCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    // One list serves all captures, so two of them alive at once would mix their lines, and the
    // newer one would clear those of the older.
    static QStringList& lines()
    {
        static QStringList captured;
        return captured;
    }
    bool contains(const QString& text) const { return lines().join('\n').contains(text); }

private:
    QtMessageHandler m_previous = nullptr;
};

// Waits for the first call, then a little longer so that a second call would be seen.
void settle(const Outcome& outcome)
{
    // The limit is far above the 300 ms time-out used below. A failed assertion returns from this
    // helper only; the calling test goes on and its own checks then fail.
    ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.done(); }, 10000));
    testsupport::runEventLoop(50);
}

// One signing input with the results expected for it. signedText is the escaped text before
// signing and sign the finished header value, so a failure shows whether the escaping or the
// hashing went wrong.
struct SignatureCase {
    qint64 timeStamp;
    int nonce;
    std::optional<qint64> userId; // none: nobody is logged in
    QString captcha;
    QString password;
    QString secret;
    QString signedText;
    QByteArray sign; // base64(hex(HMAC-SHA1)), from openssl, or Python's urllib.parse.quote and hmac
};

// The parameters stand in byte order, capitals before small letters, so "TimeStamp" comes before
// "account". Other characters are escaped as UTF-8 bytes: a space becomes %20 and 中 becomes
// %E4%B8%AD. In the third case & and = inside the password stay as they are, while % becomes %25.
// The signature is the base64 of the digest's hex text and not of its raw bytes: 20 bytes give 40
// hex digits and so 56 characters.
const SignatureCase kSignatures[] = {
    {1433145600123, 12345678, std::nullopt, "2468", "135790", "0a1b2c3d4e5f60718293a4b5c6d7e8f9",
     "Api-Version=1.0&Client-OS=2&Client-Type=1&Nonce=12345678&Sign-Method=HMAC-SHA1&TimeStamp=1433145600123"
     "&account=%EF%BC%8D1&captcha=2468&password=135790",
     "NTg1YjQwNzI5YjhmODVmNGYwMjYxMmU3MzFlN2JhYmUwZWVlZDg5ZQ=="},
    {1433145600999, 99999999, 42, "0000", QStringLiteral("pa ss中"), "abcdefghij0123456789abcdefghij01",
     "Api-Version=1.0&Client-OS=2&Client-Type=1&Nonce=99999999&Sign-Method=HMAC-SHA1&TimeStamp=1433145600999"
     "&account=42&captcha=0000&password=pa%20ss%E4%B8%AD",
     "ODNhODhjZTQyYjA4MWYyNTlmZDYzN2IzOTY4NTg5Mjc4NmZhODRmMg=="},
    {1000000000000, 10000000, 7, "1357", "a%b\"c&d=e", "0123456789abcdef0123456789abcdef",
     "Api-Version=1.0&Client-OS=2&Client-Type=1&Nonce=10000000&Sign-Method=HMAC-SHA1&TimeStamp=1000000000000"
     "&account=7&captcha=1357&password=a%25b%22c&d=e",
     "ZjMwZjQwMTY3NzljNTU5N2EyOTdjNTRiMmU3Y2ViYzNjMGY0NTdkYw=="},
    // RFC 3986's reserved characters stay unescaped: the gen-delims, the sub-delims (one in the
    // captcha too), and both among characters that are escaped.
    {1433145600500, 23456789, 8, "9753", ":/?#[]@", "0123456789abcdef0123456789abcdef",
     "Api-Version=1.0&Client-OS=2&Client-Type=1&Nonce=23456789&Sign-Method=HMAC-SHA1&TimeStamp=1433145600500"
     "&account=8&captcha=9753&password=:/?#[]@",
     "ZjFhYjE0MzExYTUxYzMyNDkwY2E0NjYzMzMwNTAwMjRmNGJhNDU4Yw=="},
    {1433145600501, 34567890, 9, "[1]", "!$&'()*+,;=", "0123456789abcdef0123456789abcdef",
     "Api-Version=1.0&Client-OS=2&Client-Type=1&Nonce=34567890&Sign-Method=HMAC-SHA1&TimeStamp=1433145600501"
     "&account=9&captcha=[1]&password=!$&'()*+,;=",
     "NTAwYjZiNjRhZTk2ZWY3ZWU4Y2Q1M2FjMTk0NTE0OTViZjJkZDhiYQ=="},
    {1433145600502, 45678901, 10, "2468", "[a]{b}|c^d`e\\f<g>h~i-j_k.l", "0123456789abcdef0123456789abcdef",
     "Api-Version=1.0&Client-OS=2&Client-Type=1&Nonce=45678901&Sign-Method=HMAC-SHA1&TimeStamp=1433145600502"
     "&account=10&captcha=2468&password=[a]%7Bb%7D%7Cc%5Ed%60e%5Cf%3Cg%3Eh~i-j_k.l",
     "Y2VjNmJmMDdhYTFiM2M2MDQzZjNlYTQ5YTdiZTNjNjc5NDBiZDZiMg=="},
};

} // namespace

TEST(QNHttpHeader, SignsTheEscapedTextWithTheSecretAndAmpersand)
{
    for (const SignatureCase& c : kSignatures) {
        SCOPED_TRACE(c.signedText.toStdString());
        QNHttpHeader header;
        header.TimeStamp = c.timeStamp;
        header.Nonce = c.nonce;
        // Without a user the account is a placeholder with a full-width minus sign, escaped as
        // %EF%BC%8D1. An ASCII "-1" would be a different signed text and so a different signature.
        header.account = c.userId ? QString::number(*c.userId) : QStringLiteral("－1");
        header.captcha = c.captcha;
        header.password = c.password;
        header.secret = c.secret;
        // The signing key is the secret with an ampersand added; without it every expected
        // signature would differ.
        EXPECT_EQ(header.getSecret(), c.secret + "&");
        EXPECT_EQ(header.getURLEncodeStr(), c.signedText);
        EXPECT_EQ(header.generateSign().toLatin1(), c.sign);
    }
}

TEST(QNHttpTool, PostCarriesTheSevenHeadersSignedForTheCurrentUser)
{
    // Created before the loop, so the lines of earlier cases are still searched in later ones.
    ConsoleCapture console;
    for (const SignatureCase& c : kSignatures) {
        SCOPED_TRACE(c.signedText.toStdString());
        StationFixture station;
        const QString account = c.userId ? QString::number(*c.userId) : QStringLiteral("－1");
        station.keys = {c.secret, c.captcha, {{account, c.password}}};
        station.installStandIn();
        platform::CredentialStore& store = platform::CredentialStore::shared();
        store.setSecret(ZRAppConfig::StationSignSecretSecret, c.secret);
        store.setSecret(ZRAppConfig::StationCaptchaSecret, c.captcha);
        // A logged-in user signs with their own password. With nobody logged in, the tool signs
        // with the stored placeholder password, which goes with the placeholder account.
        if (c.userId)
            StationFixture::logIn(*c.userId, c.password);
        else
            store.setSecret(ZRAppConfig::StationPlaceholderPasswordSecret, c.password);
        // The expected signature holds for one time stamp and one nonce, so both are fixed before
        // the request is made. The values are copied into the functions, which stay set after this
        // round.
        QNHttpTool::setClock([ts = c.timeStamp] { return ts; });
        QNHttpTool::setNonceGenerator([n = c.nonce] { return n; });

        Outcome outcome;
        QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath("travel/content_list"), {}, outcome.success(),
                                outcome.failure());
        settle(outcome);
        // The stand-in checks the signature with its own escaping.
        EXPECT_EQ(outcome.answer.value("ret").toInt(-1), 0) << outcome.answer.value("desp").toString().toStdString();
        const HttpRequest request = station.server.lastRequest();
        EXPECT_EQ(request.header("TimeStamp"), QByteArray::number(c.timeStamp));
        EXPECT_EQ(request.header("Nonce"), QByteArray::number(c.nonce));
        EXPECT_EQ(request.header("Api-Version"), "1.0");
        EXPECT_EQ(request.header("Client-Type"), "1");
        EXPECT_EQ(request.header("Client-OS"), "2");
        EXPECT_EQ(request.header("Sign-Method"), "HMAC-SHA1");
        // The same value as in the header test above, now made from the stored credentials and the
        // fixed clock and nonce, so it also proves that the tool filled the header from the right
        // sources.
        EXPECT_EQ(request.header("Sign"), c.sign);
        // Neither the password nor the secret nor the captcha travels.
        const QByteArray wire = request.body + request.url.toEncoded();
        EXPECT_FALSE(wire.contains(c.secret.toUtf8()));
        EXPECT_FALSE(request.headers.values().contains(c.password.toUtf8()));
        // Nor does the console see them.
        EXPECT_FALSE(console.contains(c.secret));
        EXPECT_FALSE(console.contains("password=" + c.password));
        EXPECT_FALSE(console.contains(QString::fromLatin1(c.sign)));
    }
}

TEST(QNHttpTool, PostsFormFieldsToTheStationAddressAndTheStandInAcceptsTheSignature)
{
    StationFixture station;
    station.installStandIn();
    // The module path is given without prefix or ending; the tool adds "/api/" in front and
    // ".json" behind. The port is the one the local server listens on.
    EXPECT_EQ(QNHttpTool::urlWithModulePath("travel/content_list"),
              QStringLiteral("http://127.0.0.1:%1/api/travel/content_list.json").arg(station.server.port()));

    Outcome outcome;
    // The name holds a space, an ampersand and an equals sign. Left unescaped, its end would
    // arrive as a field of its own, "type" with the value 9.
    const QVariantMap fields{{"count", "10"}, {"start", "0"}, {"user_name", QStringLiteral("张 三&type=9")}};
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath("travel/content_list"), fields, outcome.success(),
                            outcome.failure());
    settle(outcome);
    ASSERT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(outcome.answer.value("ret").toInt(), 0) << "the stand-in refused the signature";
    EXPECT_TRUE(outcome.answer.value("data").toObject().contains("travel_list"));

    const HttpRequest request = station.server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/travel/content_list.json");
    EXPECT_TRUE(request.header("Content-Type").startsWith("application/x-www-form-urlencoded; charset=utf-8"));
    const QUrlQuery form = request.form();
    // Three fields sent, three received: a split name would make it four. The value is read fully
    // decoded because QUrlQuery otherwise may leave reserved characters in their escaped form.
    EXPECT_EQ(form.queryItems(QUrl::FullyDecoded).size(), 3);
    EXPECT_EQ(form.queryItemValue("user_name", QUrl::FullyDecoded), QStringLiteral("张 三&type=9"));
    EXPECT_EQ(form.queryItemValue("count"), "10");
    EXPECT_FALSE(form.hasQueryItem("type"));
}

TEST(QNHttpTool, StandInRefusesAWrongSignatureWithRetAndDesp)
{
    StationFixture station;
    station.installStandIn();
    ZRAppConfig::shareInstance(); // read the configuration first, so its secret does not replace this one
    platform::CredentialStore::shared().setSecret(ZRAppConfig::StationSignSecretSecret,
                                                  "ffffffffffffffffffffffffffffffff");
    Outcome outcome;
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath("travel/main_gallery"), {}, outcome.success(),
                            outcome.failure());
    settle(outcome);
    // The tool hands a refused answer to the success block; the caller reads "ret" and "desp".
    ASSERT_EQ(outcome.successes, 1);
    // The refusal arrived as a normal JSON answer, so for the tool it is a success. Callers that
    // look only at which block ran would miss it.
    EXPECT_NE(outcome.answer.value("ret").toInt(), 0);
    EXPECT_FALSE(outcome.answer.value("desp").toString().isEmpty());
}

TEST(QNHttpTool, TimeStampIs13DigitsAndNoncesAre8DigitsWithoutALeadingZero)
{
    // Earlier tests may have fixed the clock and the nonce, and those settings outlive them.
    // Passing empty functions brings back the built-in ones; with a fixed nonce the set below
    // would hold a single value.
    QNHttpTool::setClock({});
    QNHttpTool::setNonceGenerator({});
    EXPECT_TRUE(QRegularExpression("^\\d{13}$").match(QNHttpTool::getTimeStamp()).hasMatch());
    QSet<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int nonce = QNHttpTool::getNonce();
        ASSERT_GE(nonce, 10000000);
        ASSERT_LE(nonce, 99999999);
        seen.insert(nonce);
    }
    // Among 90 million possible values, a thousand draws hardly ever repeat. The check still
    // allows up to nine repeats, so chance does not make it fail.
    EXPECT_GT(seen.size(), 990);
}

TEST(QNHttpTool, EveryFailureReachesTheFailureBlockOnce)
{
    struct Case {
        const char* name;
        HttpResponse response;
    };
    // The body is a good answer; only the content type is changed, so the failure can come from
    // nothing else.
    HttpResponse html = HttpResponse::json("{\"ret\":0}");
    html.contentType = "text/html";
    HttpResponse slow = HttpResponse::json("{\"ret\":0}");
    slow.delayMs = 2000;
    HttpResponse dropped;
    dropped.dropConnection = true;
    // The cases fail at different stages: the status (500 even with "ret" 0 in the body), the
    // content type, the parsing, and the connection. An array and a bare string are valid JSON but
    // fail too, since the success block takes an object.
    const Case cases[] = {
        {"refused status", HttpResponse::json("{\"ret\":0}", 500)},
        {"not found", HttpResponse::text("no", 404)},
        {"JSON served as text/html", html},
        {"not JSON", HttpResponse::json("<html>busy</html>")},
        {"empty body", HttpResponse::json("")},
        {"a JSON array", HttpResponse::json("[{\"ret\":0}]")},
        {"a bare JSON value", HttpResponse::json("\"ok\"")},
        {"time-out", slow},
        {"connection dropped", dropped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StationFixture station;
        // Short against the slow answer's 2000 ms, so that case ends by time-out; the other
        // answers are sent without a delay.
        QNHttpTool::setTimeoutInterval(300);
        // The wildcard catches whatever path is asked for, and the handler holds its own copy of
        // the response.
        station.server.route(QStringLiteral("/api/*"), [r = c.response](const HttpRequest&) { return r; });
        Outcome outcome;
        QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath("travel/main_gallery"), {}, outcome.success(),
                                outcome.failure());
        settle(outcome);
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_FALSE(outcome.error.domain.isEmpty());
        // Pages show it: Chinese, naming no address.
        EXPECT_FALSE(outcome.error.description.isEmpty());
        // A single Latin letter is enough to fail. That catches a host or path in the text as well
        // as an untranslated English error message.
        EXPECT_FALSE(outcome.error.description.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << outcome.error.description.toStdString();
    }
}

TEST(QNHttpTool, AnAnswerOverTheSizeLimitFailsAsTooLarge)
{
    StationFixture station;
    // The filler alone is as long as the limit, and the JSON around it adds 19 bytes. The whole is
    // still valid with "ret" 0, so only its size can make it fail.
    const QByteArray huge = "{\"ret\":0,\"data\":\"" + QByteArray(platform::HttpOperation::DefaultMaximumResponseBytes, 'x') + "\"}";
    station.server.route(QStringLiteral("/api/*"), [huge](const HttpRequest&) { return HttpResponse::json(huge); });
    Outcome outcome;
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath("travel/main_gallery"), {}, outcome.success(),
                            outcome.failure());
    settle(outcome);
    EXPECT_EQ(outcome.successes, 0);
    ASSERT_EQ(outcome.failures, 1);
    // The code is a reply error of Qt's and does not name the size; the description compared below
    // is what identifies this failure.
    EXPECT_EQ(outcome.error.code, int(QNetworkReply::UnknownContentError));
    EXPECT_EQ(outcome.error.description, platform::HttpOperation::TooLargeDescription);
}

TEST(QNHttpTool, ConnectionRefusedIsATransportFailure)
{
    StationFixture station;
    testsupport::RefusingPort closed;
    // Set after the fixture, which points the tool at its own server, and before the address is
    // built, since urlWithModulePath puts the current port into it.
    QNHttpTool::setStationPort(closed.port());
    Outcome outcome;
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath("travel/main_gallery"), {}, outcome.success(),
                            outcome.failure());
    settle(outcome);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.error.domain, platform::HttpOperation::ErrorDomain);
    EXPECT_EQ(outcome.error.code, int(QNetworkReply::ConnectionRefusedError));
}

TEST(QNNetworkEngine, RetZeroOrAbsentCompletesAnythingElseIsAServerError)
{
    struct Case {
        const char* body;
        bool accepted;
    };
    // A missing "ret", 0 and "0" are accepted. "abc", null and true are errors although a plain
    // toInt() would turn each of them into 0, so the check has to look at the kind of value too. A
    // null is not treated like a missing key.
    const Case cases[] = {
        {R"({"data":{}})", true},   {R"({"ret":0,"data":{}})", true},
        {R"({"ret":"0"})", true},   {R"({"ret":1,"desp":"参数错误"})", false},
        {R"({"ret":"1"})", false},  {R"({"ret":"abc"})", false},
        {R"({"ret":null})", false}, {R"({"ret":true})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        StationFixture station;
        station.server.route(QStringLiteral("/api/*"),
                             [body = QByteArray(c.body)](const HttpRequest&) { return HttpResponse::json(body); });
        // Completions are counted so that a repeated call is noticed, not just the first one.
        int completions = 0;
        QJsonObject answer;
        std::optional<platform::Error> error;
        QNNetworkEngine::shareInstance().networkEngineWithUrl(
            QNHttpTool::urlWithModulePath("audio/live_recom"), {},
            [&](const QJsonObject& a) {
                ++completions;
                answer = a;
            },
            [&](const platform::Error& e) { error = e; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return completions > 0 || error; }));
        // A little more time after the first callback, so that a second one or a late error would
        // still be seen.
        testsupport::runEventLoop(30);
        if (c.accepted) {
            EXPECT_EQ(completions, 1);
            EXPECT_FALSE(error);
            // The caller gets the whole answer, envelope included, and has to take "data" out
            // itself.
            EXPECT_EQ(answer, QJsonDocument::fromJson(c.body).object());
        } else {
            EXPECT_EQ(completions, 0);
            ASSERT_TRUE(error);
            // A refusal gets the engine's own domain, code 0 and one general text. The station's
            // "desp", such as the one in the fourth case, does not become the description.
            EXPECT_EQ(error->domain, "GWNetworkEngineErrorDomain");
            EXPECT_EQ(error->code, 0);
            EXPECT_EQ(error->description, QStringLiteral("服务器系统错误"));
        }
    }
}

TEST(QNNetworkEngine, TransportErrorsPassUnchanged)
{
    StationFixture station;
    station.server.route(QStringLiteral("/api/*"), [](const HttpRequest&) { return HttpResponse::text("gone", 404); });
    std::optional<platform::Error> error;
    // The success block must not run at all for a 404; FAIL() marks the test as failed if it does.
    QNNetworkEngine::shareInstance().networkEngineWithUrl(
        QNHttpTool::urlWithModulePath("audio/live_recom"), {}, [](const QJsonObject&) { FAIL(); },
        [&](const platform::Error& e) { error = e; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return error.has_value(); }));
    // The domain is still that of the HTTP layer, which lets callers tell a failed transfer from a
    // refusal by the station.
    EXPECT_EQ(error->domain, platform::HttpOperation::ErrorDomain);
    EXPECT_EQ(error->code, int(QNetworkReply::ContentNotFoundError));
    // An empty description stays empty; no general text is put in its place.
    EXPECT_EQ(QNNetworkEngine::errorWithDescription("").description, QString());
}

TEST(QNNetworkEngine, TheActivityIndicatorShowsUntilTheLastRequestEnds)
{
    StationFixture station;
    // One request succeeds and the other gets a 404, so both ways of ending have to be counted for
    // the indicator to go off.
    station.server.route(QStringLiteral("/api/travel/main_gallery.json"),
                         [](const HttpRequest&) { return HttpResponse::json(R"({"ret":0})"); });
    station.server.route(QStringLiteral("/api/*"), [](const HttpRequest&) { return HttpResponse::text("gone", 404); });
    platform::Application& app = platform::Application::shared();
    // The application object is shared, so a request still counted from elsewhere would make the
    // checks below meaningless.
    ASSERT_FALSE(app.isNetworkActivityIndicatorVisible());

    // Inside each block: still on while the other request runs, off at the last.
    QList<bool> onAtEnd;
    // Called from the success and the failure blocks alike, so the result does not depend on which
    // of the two answers comes first.
    const auto record = [&] { onAtEnd.append(app.isNetworkActivityIndicatorVisible()); };
    QNNetworkEngine& engine = QNNetworkEngine::shareInstance();
    engine.networkEngineWithUrl(
        QNHttpTool::urlWithModulePath("travel/main_gallery"), {}, [&](const QJsonObject&) { record(); },
        [&](const platform::Error&) { record(); });
    engine.networkEngineWithUrl(
        QNHttpTool::urlWithModulePath("audio/live_recom"), {}, [&](const QJsonObject&) { record(); },
        [&](const platform::Error&) { record(); });
    // Checked before any event is handled: the indicator is on as soon as the requests are
    // started, not when the first data moves.
    EXPECT_TRUE(app.isNetworkActivityIndicatorVisible());
    ASSERT_TRUE(testsupport::waitUntil([&] { return onAtEnd.size() == 2; }));
    // The first block to run still sees the other request under way. The last one already sees the
    // indicator off, so a request has to be taken off the count before its block is called.
    EXPECT_EQ(onAtEnd, (QList<bool>{true, false}));
    EXPECT_FALSE(app.isNetworkActivityIndicatorVisible());
}
