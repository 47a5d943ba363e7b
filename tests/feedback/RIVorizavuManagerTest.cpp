// The feedback manager against the in-process feedback stand-in: what each call sends, how
// answers and failures reach the delegate and error().
#include "feedback/RIVorizavuManager.h"
#include "feedback/RIVorizavuManagerDelegate.h"
#include "platform/Device.h"
#include "platform/UserDefaults.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/FeedbackApiStandIn.h"
#include "tools/standin/HttpServer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using standin::FeedbackApiStandIn;
using standin::HttpResponse;

namespace {

struct Recorder : RIVorizavuManagerDelegate {
    int calls = 0;
    // Starts at a value no case expects, so a callback that did not come cannot pass for 0
    // (accepted) or 1 (no usable answer).
    int added = -1;
    // Stays empty both before the callback and after a reported failure; calls tells the two
    // apart. An accepted answer without rows is a present but empty array.
    std::optional<QJsonArray> list;
    std::optional<QJsonObject> info;

    void feedbackDidAdded(RIVorizavuManager*, int result) override
    {
        ++calls;
        added = result;
    }
    void feedbackListDidReceived(RIVorizavuManager*, const std::optional<QJsonArray>& feedbackList) override
    {
        ++calls;
        list = feedbackList;
    }
    void feedbackInfoDidReceived(RIVorizavuManager*, const std::optional<QJsonObject>& feedbackInfo) override
    {
        ++calls;
        info = feedbackInfo;
    }
    // Returns at the first callback of any kind, or false after 10 seconds. Because calls is not
    // reset, a recorder serves one call only: a second wait() on it would return at once with the
    // old result.
    bool wait()
    {
        return testsupport::waitUntil([this] { return calls > 0; }, 10000);
    }
};

class FeedbackManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs against a server
        // that is not listening.
        ASSERT_TRUE(server.listen());
        stand = FeedbackApiStandIn::install(server);
        useBaseAddress(server.baseUrl().toString());
        // Key and timeout are set for each test because the manager is shared: one test changes
        // the key to "a&b=c d#", another cuts the timeout to 150 ms.
        manager->setAppKey(QStringLiteral("citymedia"));
        manager->setTimeoutInterval(RIVorizavuManager::DefaultTimeoutInterval);
    }
    void TearDown() override
    {
        // The stored address names a server that dies with this fixture; left behind, it would
        // reach later tests in the same process.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(RIVorizavuManager::BaseAddressKey);
    }

    // The address travels through the user defaults, not through a setter on the manager, so a
    // test can redirect it between two calls.
    static void useBaseAddress(const QString& address)
    {
        platform::UserDefaults::standardUserDefaults().setObject(address, RIVorizavuManager::BaseAddressKey);
    }
    // The pairs of the last submission, in the order sent.
    QStringList submittedKeys() const
    {
        QStringList keys;
        // Works on the raw, still encoded body, where an & inside user text is escaped and cannot
        // split a pair.
        for (const QByteArray& pair : server.lastRequest().body.split('&')) {
            // The body holds a double && before opinion_title, which splits into an empty piece
            // that is no pair.
            if (!pair.isEmpty())
                keys << QString::fromLatin1(pair.left(pair.indexOf('=')));
        }
        return keys;
    }
    // Gives decoded values, but a hash has no order; use submittedKeys() where the order matters.
    QHash<QString, QString> submitted() const { return FeedbackApiStandIn::formFields(server.lastRequest().body); }
    // Answers every call of the API with what the handler gives.
    void answerAll(const standin::HttpServer::Handler& handler)
    {
        server.route(QByteArray("POST"), QStringLiteral("/jforum/opinion_sumbit"), handler);
        server.route(QByteArray("GET"), QStringLiteral("/jforum/opinion_list"), handler);
        server.route(QByteArray("GET"), QStringLiteral("/jforum/opinion_resp"), handler);
    }
    void answerAll(const QByteArray& body, int status = 200)
    {
        // Captures by value, since the handler runs long after this call has returned and its
        // arguments are gone.
        answerAll([body, status](const standin::HttpRequest&) { return HttpResponse::json(body, status); });
    }
    // Runs one call of each kind; returns the four recorders.
    std::array<Recorder, 4> runAllCalls()
    {
        // The calls run strictly one after another, so on return error() holds the outcome of the
        // last one, getFeedbackInfo, and not of the three before it.
        std::array<Recorder, 4> r;
        manager->addFeedback(&r[0], QStringLiteral("标题"), QStringLiteral("内容"), QString());
        EXPECT_TRUE(r[0].wait());
        manager->replyFeedback(&r[1], QStringLiteral("标题"), QStringLiteral("回复"),
                               QStringLiteral("citymedia202401010000001234"));
        EXPECT_TRUE(r[1].wait());
        manager->getFeedbackList(&r[2]);
        EXPECT_TRUE(r[2].wait());
        manager->getFeedbackInfo(&r[3], QStringLiteral("citymedia202401010000001234"));
        EXPECT_TRUE(r[3].wait());
        return r;
    }

    standin::HttpServer server;
    FeedbackApiStandIn* stand = nullptr;
    RIVorizavuManager* manager = RIVorizavuManager::sharedManager();
};

} // namespace

TEST_F(FeedbackManager, NewOpinionSendsItsSevenPairsAndUserTextArrivesUnchanged)
{
    // Mixes the characters form encoding reserves. The literal %20 must come back as three
    // characters and the + as a plus; sent unescaped, both would decode to a space and the & would
    // start a new pair.
    const QString content = QStringLiteral("a&b=c+d%20 e%  交通广播&&很好\n第二行");
    Recorder r;
    manager->addFeedback(&r, QStringLiteral("标题 & 说明"), content, QStringLiteral("me+1@example.com"));
    ASSERT_TRUE(r.wait());
    EXPECT_EQ(r.added, 0);
    EXPECT_TRUE(manager->error().isNull());

    const standin::HttpRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, QStringLiteral("/jforum/opinion_sumbit"));
    EXPECT_EQ(request.header("content-type"), "application/x-www-form-urlencoded");
    // The length counts bytes of the encoded body, so it must be taken after encoding and not from
    // the characters typed.
    EXPECT_EQ(request.header("content-length").toInt(), request.body.size());
    EXPECT_TRUE(request.body.contains("&&opinion_title="));
    // The seven keys are compared as a list because their order on the wire is part of what is
    // checked.
    EXPECT_EQ(submittedKeys(),
              (QStringList{"req_serial", "opinion_title", "opinion_content", "submit_time", "client_type", "ext_filed",
                           "user_name"}));
    const QHash<QString, QString> fields = submitted();
    EXPECT_EQ(fields.value("opinion_title"), QStringLiteral("标题 & 说明"));
    EXPECT_EQ(fields.value("opinion_content"), content);
    EXPECT_EQ(fields.value("client_type"), QStringLiteral("citymedia"));
    // The contact is wrapped as "contact:" plus the text plus ";", and the wrapper stays even when
    // the contact is empty.
    EXPECT_EQ(fields.value("ext_filed"), QStringLiteral("contact:me+1@example.com;"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(fields.value("submit_time"))
                    .hasMatch());

    const QString user = fields.value("user_name");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(user).hasMatch()) << user.toStdString();
    // Opinions belong to the device rather than to a logged-in user; the same identifier is the
    // user_name of the list query.
    EXPECT_EQ(user, platform::Device::currentDevice().uniqueDeviceIdentifier());

    const QString serial = fields.value("req_serial");
    // A serial is the app key, 14 digits of time and a four-digit number, as in citymedia
    // 20240101000000 1234 written without the spaces.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^citymedia\\d{14}(\\d{4})$")).match(serial);
    ASSERT_TRUE(match.hasMatch()) << serial.toStdString();
    EXPECT_GE(match.captured(1).toInt(), 1000);
    EXPECT_LE(match.captured(1).toInt(), 9998);
    ASSERT_NE(stand->opinion(serial), nullptr);
    EXPECT_EQ(stand->opinion(serial)->messages.value(0).content, content);
    EXPECT_EQ(stand->opinionsOf(user, QStringLiteral("citymedia")), QStringList{serial});
}

// The tail is random % 8999 + 1000, so it has four digits without padding: 8998 gives 9998, 8999
// wraps to 1000 and 9000 gives 1001. The largest quint32 leaves the remainder 5566 and gives 6566,
// which shows the arithmetic stays unsigned.
TEST(FeedbackSerial, KeyTimeAndFourDigitsFrom1000To9998)
{
    // Single-digit parts show the zero padding: 3:04:05 on 2 January becomes 20240102030405.
    const QDateTime time(QDate(2024, 1, 2), QTime(3, 4, 5));
    const struct {
        quint32 random;
        QString tail;
    } cases[] = {{0, "1000"},
                 {8998, "9998"},
                 {8999, "1000"},
                 {9000, "1001"},
                 {0xffffffffu, QString::number(0xffffffffu % 8999 + 1000)}};
    for (const auto& c : cases)
        EXPECT_EQ(RIVorizavuManager::serialNumber(QStringLiteral("key"), time, c.random),
                  QStringLiteral("key20240102030405") + c.tail);
}

TEST_F(FeedbackManager, EmptyTitleTakesTheFirstTenCharactersOfTheContent)
{
    const struct {
        QString title;
        QString content;
        QString sent;
    } cases[] = {
        {QString(), QStringLiteral("一二三四五六七八九十十一十二十三"), QStringLiteral("一二三四五六七八九十")},
        {QString(), QStringLiteral("四个字的"), QStringLiteral("四个字的")},
        {QStringLiteral("自己的标题"), QStringLiteral("一二三四五六七八九十十一"), QStringLiteral("自己的标题")},
    };
    for (const auto& c : cases) {
        // A fresh recorder per case, because a used one would end the wait before the new answer
        // is in.
        Recorder r;
        manager->addFeedback(&r, c.title, c.content, QString());
        ASSERT_TRUE(r.wait());
        // Content of four characters is used whole, 16 are cut to ten, and a title that was given
        // is sent as it is even when the content is longer.
        EXPECT_EQ(submitted().value("opinion_title"), c.sent);
        EXPECT_EQ(submitted().value("ext_filed"), QStringLiteral("contact:;"));
    }
}

TEST_F(FeedbackManager, ReplyKeepsItsSerialAndTitleAndSendsAnEmptyContact)
{
    const QString serial = QStringLiteral("citymedia202403011015264821"); // a sample opinion
    Recorder r;
    // The text ends in a lone percent sign, which has to be escaped to arrive as typed.
    manager->replyFeedback(&r, QStringLiteral("直播频道偶尔卡顿"), QStringLiteral("还是会卡 100%"), serial);
    ASSERT_TRUE(r.wait());
    EXPECT_EQ(r.added, 0);
    const QHash<QString, QString> fields = submitted();
    EXPECT_EQ(fields.value("req_serial"), serial);
    EXPECT_EQ(fields.value("opinion_title"), QStringLiteral("直播频道偶尔卡顿"));
    EXPECT_EQ(fields.value("ext_filed"), QStringLiteral("contact:;"));
    ASSERT_NE(stand->opinion(serial), nullptr);
    EXPECT_EQ(stand->opinion(serial)->messages.last().content, QStringLiteral("还是会卡 100%"));
    EXPECT_FALSE(stand->opinion(serial)->messages.last().fromService);
}

TEST_F(FeedbackManager, ListAndConversationQueriesAreEncoded)
{
    Recorder plain;
    manager->getFeedbackList(&plain);
    ASSERT_TRUE(plain.wait());
    const QString user = platform::Device::currentDevice().uniqueDeviceIdentifier();
    EXPECT_EQ(server.lastRequest().method, "GET");
    EXPECT_EQ(server.lastRequest().url.query(QUrl::FullyEncoded),
              QStringLiteral("user_name=%1&project_id=citymedia").arg(user));
    ASSERT_TRUE(plain.list);
    ASSERT_EQ(plain.list->size(), 1); // the sample opinion
    // The list answer spells this key req_serail, while submissions and the conversation query use
    // req_serial; the two must not be unified on one side only.
    EXPECT_EQ(plain.list->at(0).toObject().value("req_serail").toString(),
              QStringLiteral("citymedia202403011015264821"));

    // Unescaped, the & in this key would begin another parameter and the # would end the query as
    // a fragment.
    manager->setAppKey(QStringLiteral("a&b=c d#"));
    Recorder odd;
    manager->getFeedbackList(&odd);
    ASSERT_TRUE(odd.wait());
    EXPECT_EQ(server.lastRequest().url.query(QUrl::FullyEncoded),
              QStringLiteral("user_name=%1&project_id=a%26b%3Dc%20d%23").arg(user));
    EXPECT_EQ(server.lastRequest().query.queryItemValue("project_id", QUrl::FullyDecoded), QStringLiteral("a&b=c d#"));

    Recorder info;
    // An id that looks like a second pair must stay the value of req_serial.
    manager->getFeedbackInfo(&info, QStringLiteral("x&user_name=y"));
    ASSERT_TRUE(info.wait());
    EXPECT_EQ(server.lastRequest().path, QStringLiteral("/jforum/opinion_resp"));
    EXPECT_EQ(server.lastRequest().url.query(QUrl::FullyEncoded), QStringLiteral("req_serial=x%26user_name%3Dy"));
}

TEST_F(FeedbackManager, ConversationGivesTheWholeAnswer)
{
    Recorder r;
    manager->getFeedbackInfo(&r, QStringLiteral("citymedia202403011015264821"));
    ASSERT_TRUE(r.wait());
    ASSERT_TRUE(r.info);
    // The delegate gets the whole answer object, not just its messages, so resp_code can still be
    // read below.
    const QJsonArray datas = r.info->value("datas").toArray();
    ASSERT_EQ(datas.size(), 4);
    // The presence of prod_manager marks a message from the service; the first message is the
    // user's own.
    EXPECT_FALSE(datas[0].toObject().contains("prod_manager"));
    EXPECT_TRUE(datas[3].toObject().contains("prod_manager"));
    EXPECT_EQ(r.info->value("resp_code").toInt(), 0);
}

TEST_F(FeedbackManager, NoUsableAnswerIsMinus10001OnlyForANewOpinion)
{
    // Has to outlive the loop, as the refused-connection case needs its port to keep refusing.
    testsupport::RefusingPort closed;
    const QString refusedAddress = QStringLiteral("http://127.0.0.1:%1").arg(closed.port());

    const struct {
        const char* name;
        std::function<void()> arrange;
    } failures[] = {
        {"refused connection", [&] { useBaseAddress(refusedAddress); }},
        {"time-out",
         [this] {
             // The timeout of 150 ms expires well before the 3000 ms answer, and both lie within
             // the recorder's 10 seconds.
             manager->setTimeoutInterval(150);
             answerAll([](const standin::HttpRequest&) {
                 HttpResponse late = HttpResponse::json("{\"resp_code\":0}");
                 late.delayMs = 3000;
                 return late;
             });
         }},
        {"not JSON", [this] { answerAll("<html>502 Bad Gateway</html>"); }},
        {"JSON that is no object", [this] { answerAll("[0]"); }},
        {"code that is no number", [this] { answerAll("{\"resp_code\":\"ok\"}"); }},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        failure.arrange();
        // Read after arrange(), which may have changed the address; the manager uses the address
        // as the error's domain.
        const QString domain = RIVorizavuManager::baseAddress();
        Recorder add;
        manager->addFeedback(&add, QString(), QStringLiteral("内容"), QString());
        ASSERT_TRUE(add.wait());
        // The delegate gets a plain 1 for both kinds of submission; the difference between -10001
        // and -10000 shows only in error().
        EXPECT_EQ(add.added, 1);
        EXPECT_EQ(manager->error(), (platform::Error{domain, -10001, RIVorizavuManager::ConnectionFailedText}));

        Recorder reply;
        manager->replyFeedback(&reply, QStringLiteral("标题"), QStringLiteral("回复"), QStringLiteral("s"));
        ASSERT_TRUE(reply.wait());
        EXPECT_EQ(reply.added, 1);
        EXPECT_EQ(manager->error(), (platform::Error{domain, -10000, RIVorizavuManager::ConnectionFailedText}));

        Recorder list;
        manager->getFeedbackList(&list);
        ASSERT_TRUE(list.wait());
        EXPECT_FALSE(list.list);
        EXPECT_EQ(manager->error().code, -10000);

        Recorder info;
        manager->getFeedbackInfo(&info, QStringLiteral("s"));
        ASSERT_TRUE(info.wait());
        EXPECT_FALSE(info.info);
        EXPECT_EQ(manager->error().code, -10000);
        // Each wait has already proved at least one callback, so a sum of four means exactly one
        // per call.
        EXPECT_EQ(add.calls + reply.calls + list.calls + info.calls, 4);
        // Undoes the address and timeout so the next failure has a single cause; the routes need
        // no undoing because the next arrange() replaces them.
        useBaseAddress(server.baseUrl().toString());
        manager->setTimeoutInterval(RIVorizavuManager::DefaultTimeoutInterval);
    }
}

TEST_F(FeedbackManager, AnswersAreReadByTheirCodeAloneNotTheHttpStatus)
{
    // A numeric string counts as a number, an absent code counts as 0, and 1e12 is clamped to the
    // largest int instead of overflowing. Code 3 comes without resp_desc, so the manager builds a
    // text containing the code. Status 500 with code 0 is still accepted.
    const struct {
        QByteArray body;
        int status;
        int result;
        QString description; // empty: accepted
    } answers[] = {
        {"{\"resp_code\":7,\"resp_desc\":\"项目不存在\"}", 200, 7, QStringLiteral("项目不存在")},
        {"{\"resp_code\":\"12\",\"resp_desc\":\"用户被停用\"}", 200, 12, QStringLiteral("用户被停用")},
        {"{\"resp_code\":3}", 200, 3, QStringLiteral("服务器拒绝了请求（错误码 3）")},
        {"{\"resp_code\":\"0\"}", 200, 0, QString()},
        {"{\"resp_desc\":\"ok\"}", 200, 0, QString()},
        {"{\"resp_code\":0}", 500, 0, QString()},
        {"{\"resp_code\":1e12,\"resp_desc\":\"太大\"}", 200, std::numeric_limits<int>::max(), QStringLiteral("太大")},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.body.toStdString());
        answerAll(a.body, a.status);
        const std::array<Recorder, 4> r = runAllCalls();
        EXPECT_EQ(r[0].added, a.result);
        EXPECT_EQ(r[1].added, a.result);
        EXPECT_EQ(bool(r[2].list), a.description.isEmpty());
        EXPECT_EQ(bool(r[3].info), a.description.isEmpty());
        if (a.description.isEmpty()) {
            // Reflects the last of the four calls only, the conversation query.
            EXPECT_TRUE(manager->error().isNull());
            EXPECT_TRUE(r[2].list->isEmpty()); // accepted without "datas"
        } else {
            EXPECT_EQ(manager->error(), (platform::Error{RIVorizavuManager::baseAddress(), -10000, a.description}));
        }
    }
}

TEST_F(FeedbackManager, ErrorIsClearedByALaterSuccess)
{
    server.route(QByteArray("GET"), QStringLiteral("/jforum/opinion_list"), [](const standin::HttpRequest&) {
        return HttpResponse::json("{\"resp_code\":5,\"resp_desc\":\"暂停服务\"}");
    });
    Recorder failed;
    manager->getFeedbackList(&failed);
    ASSERT_TRUE(failed.wait());
    EXPECT_EQ(manager->error().description, QStringLiteral("暂停服务"));

    Recorder added;
    manager->addFeedback(&added, QStringLiteral("标题"), QStringLiteral("内容"), QString());
    ASSERT_TRUE(added.wait());
    EXPECT_EQ(added.added, 0);
    EXPECT_TRUE(manager->error().isNull());
}
