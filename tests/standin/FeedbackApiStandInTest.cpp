// The feedback stand-in: a submission starts an opinion or extends its conversation, and a
// request without one of its fields is refused.
#include "tools/standin/FeedbackApiStandIn.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using standin::FeedbackApiStandIn;

namespace {

// Sends a GET unless "post" is set, and the body is used only for a POST. The HTTP status is not
// looked at, and an answer that is not a JSON object becomes an empty object, so callers have to
// check a field to notice a failure.
QJsonObject fetch(standin::HttpServer& server, const QString& pathAndQuery, const QByteArray& body = {},
                  bool post = false)
{
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(server.baseUrl().toString() + pathAndQuery));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    QNetworkReply* reply = post ? nam.post(request, body) : nam.get(request);
    testsupport::waitUntil([reply] { return reply->isFinished(); });
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object();
}

// Builds a form body whose fields are separated by "&&", so the parser has to cope with the empty
// item between two fields. The serial and content are percent-encoded, which lets "a&b=c+d%"
// arrive as one value. The user name is inserted as it is and must not contain characters that are
// special in a form.
QByteArray submission(const QString& serial, const QString& content, const QString& user = QStringLiteral("u1"))
{
    return "req_serial=" + QUrl::toPercentEncoding(serial)
        + "&&opinion_title=%E6%A0%87%E9%A2%98&&opinion_content=" + QUrl::toPercentEncoding(content)
        + "&&submit_time=2024-05-06%2007%3A08%3A09&&client_type=p&&ext_filed=contact%3A%3B"
        + "&&user_name=" + user.toLatin1();
}

} // namespace

TEST(FeedbackApiStandIn, OpinionsAreKeptPerUserAndProjectAndRepliesExtendThem)
{
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    FeedbackApiStandIn* stand = FeedbackApiStandIn::install(server);

    // Success is code 0, which toInt() would also return for a missing code; the default of -1
    // makes an empty answer fail.
    EXPECT_EQ(fetch(server, "/jforum/opinion_sumbit", submission("p1", "a&b=c+d%"), true).value("resp_code").toInt(-1),
              0);
    // The same serial sent by another user adds a second message to the conversation. The opinion
    // stays with u1, who started it, so the list of u2 remains empty.
    EXPECT_EQ(
        fetch(server, "/jforum/opinion_sumbit", submission("p1", "回复", "u2"), true).value("resp_code").toInt(-1), 0);
    ASSERT_NE(stand->opinion("p1"), nullptr);
    EXPECT_EQ(stand->opinion("p1")->title, QStringLiteral("标题"));
    // The submitted "2024-05-06 07:08:09" is kept as digits only: 20240506070809.
    EXPECT_EQ(stand->opinion("p1")->submitTime, QStringLiteral("20240506070809"));
    EXPECT_EQ(stand->opinion("p1")->messages.size(), 2);
    EXPECT_EQ(stand->opinion("p1")->messages.first().content, QStringLiteral("a&b=c+d%"));
    EXPECT_EQ(stand->opinionsOf("u1", "p"), QStringList{"p1"});
    EXPECT_TRUE(stand->opinionsOf("u2", "p").isEmpty());

    const QJsonArray list = fetch(server, "/jforum/opinion_list?user_name=u1&project_id=p").value("datas").toArray();
    ASSERT_EQ(list.size(), 1);
    // The answer spells this key differently from the "req_serial" of the requests, and a reader
    // of the list depends on that spelling.
    EXPECT_EQ(list[0].toObject().value("req_serail").toString(), QStringLiteral("p1"));
    EXPECT_EQ(list[0].toObject().value("datas_num").toString(), QStringLiteral("0"));
    EXPECT_TRUE(fetch(server, "/jforum/opinion_list?user_name=u2&project_id=p").value("datas").toArray().isEmpty());

    const QJsonArray messages = fetch(server, "/jforum/opinion_resp?req_serial=p1").value("datas").toArray();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].toObject().value("opinion_content").toString(), QStringLiteral("回复"));
    EXPECT_FALSE(messages[1].toObject().contains("prod_manager"));
}

TEST(FeedbackApiStandIn, MissingFieldsAreRefused)
{
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    FeedbackApiStandIn::install(server);
    QByteArray withoutUser = submission("p1", "x");
    // The user name is the last field, so cutting at its separator removes that field and leaves
    // the others whole.
    withoutUser.truncate(withoutUser.indexOf("&&user_name"));
    // Two submissions, one without a user and one with an empty serial; a list without its
    // project; and two conversations, one without a serial and one with a serial that was never
    // submitted.
    const struct {
        QString path;
        QByteArray body;
        bool post;
    } requests[] = {
        {"/jforum/opinion_sumbit", withoutUser, true},          {"/jforum/opinion_sumbit", submission("", "x"), true},
        {"/jforum/opinion_list?user_name=u1", {}, false},       {"/jforum/opinion_resp", {}, false},
        {"/jforum/opinion_resp?req_serial=unknown", {}, false},
    };
    for (const auto& r : requests) {
        // The checks are shared by the rows, so the trace names the path of the one that failed.
        SCOPED_TRACE(r.path.toStdString());
        const QJsonObject answer = fetch(server, r.path, r.body, r.post);
        EXPECT_EQ(answer.value("resp_code").toInt(), FeedbackApiStandIn::RefusedCode);
        EXPECT_FALSE(answer.value("resp_desc").toString().isEmpty());
    }
}
