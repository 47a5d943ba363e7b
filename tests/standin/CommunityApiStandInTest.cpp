// The station's community reports and comment store on the stand-in: columns, lists, own reports,
// detail pages of a known height, the unsigned upload and the comment actions with their refusals.
#include "StationPost.h"

#include "tools/standin/CommunityApiStandIn.h"
#include "tools/standin/StationCommentStore.h"

#include <gtest/gtest.h>

#include <QHttpMultiPart>
#include <QJsonArray>

using standin::CommunityApiStandIn;
using standin::StationApiStandIn;

namespace {

class CommunityStandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        keys = StationApiStandIn::sampleKeys();
        community = CommunityApiStandIn::install(server, *StationApiStandIn::install(server, keys));
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the requests below
        // never run against a server that is not listening.
        ASSERT_TRUE(server.listen());
    }
    QJsonObject post(const QString& path, const QUrlQuery& form, const QString& account = QStringLiteral("7001"))
    {
        return standintest::stationPost(server, path, account, keys, form);
    }
    static QUrlQuery form(const QList<QPair<QString, QString>>& items)
    {
        QUrlQuery query;
        query.setQueryItems(items);
        return query;
    }
    // Takes a path that is appended to the base URL. A network or HTTP error gives an empty array,
    // which is how the tests recognise a page that is not served. deleteLater() only schedules the
    // deletion, so the reply can still be read on the next line.
    QByteArray get(const QString& path)
    {
        QNetworkAccessManager nam;
        QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(server.baseUrl().toString() + path)));
        testsupport::waitUntil([reply] { return reply->isFinished(); });
        reply->deleteLater();
        return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    }
    // Sends one "json" form part followed by the given number of "filedata" parts, without an
    // account or keys. The file parts share one file name, so they differ only by the index at the
    // end of their bodies.
    QJsonObject upload(const QByteArray& json, int photos)
    {
        auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"json\""));
        part.setBody(json);
        body->append(part);
        for (int i = 0; i < photos; ++i) {
            QHttpPart file;
            file.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"filedata\"; filename=\"1433145600.jpg\""));
            file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/jpeg"));
            // The length 9 counts the four escaped bytes and the five letters of "photo". The
            // index follows, so the second file ends in "photo1".
            file.setBody(QByteArray("\xff\xd8\xff\xe0photo", 9) + QByteArray::number(i));
            body->append(file);
        }
        QNetworkAccessManager nam;
        QNetworkReply* reply = nam.post(
            QNetworkRequest(QUrl(server.baseUrl().toString() + QStringLiteral("/api/community/send_content.json"))),
            body);
        // The multipart body has to outlive the sending; as a child of the reply it is deleted
        // together with it.
        body->setParent(reply);
        testsupport::waitUntil([reply] { return reply->isFinished(); });
        reply->deleteLater();
        return QJsonDocument::fromJson(reply->readAll()).object();
    }

    standin::HttpServer server;
    StationApiStandIn::Keys keys;
    CommunityApiStandIn* community = nullptr;
};

// A refusal without "data", or an answer without the key, gives an empty array, so callers see
// size 0.
QJsonArray listOf(const QJsonObject& answer, const char* key)
{
    return answer.value("data").toObject().value(QLatin1String(key)).toArray();
}

} // namespace

TEST_F(CommunityStandIn, ColumnsListsAndDetailPagesOfAKnownHeight)
{
    EXPECT_EQ(listOf(post("community/column_list", {}), "columns").size(), 6);
    community->setColumnCount(3);
    const QJsonArray three = listOf(post("community/column_list", {}), "columns");
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[2].toObject().value("column_name").toString(), QStringLiteral("求助"));

    struct Column {
        QString id;
        int reports;
    };
    for (const Column& column : {Column{"1", 23}, Column{"2", 7}, Column{"3", 10}, Column{"4", 0}}) {
        int total = 0;
        // Reads three pages of ten. Column 1 should add up to 10 + 10 + 3 = 23 and column 2 to 7 +
        // 0 + 0 = 7, so a page past the end has to come back empty for the totals to fit.
        for (int start = 0; start < 30; start += 10)
            total += listOf(post("community/list",
                                 form({{"column_id", column.id}, {"start", QString::number(start)}, {"count", "10"}})),
                            "news")
                         .size();
        EXPECT_EQ(total, column.reports) << column.id.toStdString();
    }
    const QJsonObject first =
        listOf(post("community/list", form({{"column_id", "1"}, {"start", "0"}, {"count", "1"}})), "news")[0]
            .toObject();
    EXPECT_EQ(first.value("comment_num").toInt(), 75);
    EXPECT_FALSE(first.value("content").toString().startsWith("http")) << "lists carry the text";

    const QJsonObject detail = post("community/detail", form({{"community_id", "5002"}})).value("data").toObject();
    const QString page = detail.value("content").toString();
    EXPECT_TRUE(page.startsWith(server.baseUrl().toString() + "/standin/community/5002.html"));
    // The detail's "content" is an absolute address, while get() puts the base URL in front
    // itself, so that part is cut off first.
    EXPECT_TRUE(get(page.mid(server.baseUrl().toString().size())).contains("height:400px"));
    const QString withPictures = QString::fromUtf8(get("/standin/community/5003.html"));
    EXPECT_TRUE(withPictures.contains("height:800px"));
    // The page shows the report's pictures and its title, marked where the title is cut.
    const QJsonArray pictures = detail.value("previews").toArray();
    // Report 5003 is expected to have three pictures on a page 800px high, against two previews
    // and 400px for report 5002.
    EXPECT_EQ(withPictures.count("<img "), 3);
    const QString page5002 = QString::fromUtf8(get(page.mid(server.baseUrl().toString().size())));
    ASSERT_EQ(pictures.size(), 2);
    for (const QJsonValue& picture : pictures)
        EXPECT_TRUE(page5002.contains(picture.toString())) << picture.toString().toStdString();
    EXPECT_TRUE(page5002.contains(QStringLiteral("<h3>今天傍晚的彩虹，挂在栖湾大桥…</h3>")));
    // %2F is an encoded slash, so the decoded path would climb out of the community folder; the
    // empty result shows that no page is served for it.
    EXPECT_TRUE(get("/standin/community/..%2Fsigning.html").isEmpty());
    EXPECT_EQ(post("community/detail", form({{"community_id", "nope"}})).value("ret").toInt(), 1);
}

TEST_F(CommunityStandIn, CommentsPageHotOnesComeFirstAndRefusalsSayWhy)
{
    standin::StationCommentStore* store = community->comments();
    // Seeds twelve comments directly in the store that the HTTP answers are read from. A query of
    // type 1 returns five of them although ten are asked for, while type 0 pages through the
    // twelve.
    store->addItem("video", "v1", 12);
    const QJsonArray hot = listOf(
        post("video/comment", form({{"video_id", "v1"}, {"type", "1"}, {"start", "0"}, {"count", "10"}})), "commList");
    ASSERT_EQ(hot.size(), 5);
    // Neighbours are compared pairwise, so equal praise counts are accepted and only a rise along
    // the list fails.
    for (int i = 1; i < hot.size(); ++i)
        EXPECT_GE(hot[i - 1].toObject().value("comment_zan_num").toInt(),
                  hot[i].toObject().value("comment_zan_num").toInt());
    // With twelve comments, the page that starts at 10 holds the last two.
    EXPECT_EQ(listOf(post("video/comment", form({{"video_id", "v1"}, {"type", "0"}, {"start", "10"}, {"count", "10"}})),
                     "commList")
                  .size(),
              2);

    // The store's first comment has to be the one that a type 0 page with start 0 and count 1
    // returns, because the status checks below read that page after praising this id.
    const QString id = store->comments("video", "v1").first().id;
    EXPECT_EQ(post("video/praise", form({{"comment_id", id}})).value("ret").toInt(), 0);
    EXPECT_EQ(post("video/praise", form({{"comment_id", id}})).value("desp").toString(),
              QStringLiteral("您已经赞过了"));
    const QJsonObject mine =
        listOf(post("video/comment", form({{"video_id", "v1"}, {"type", "0"}, {"start", "0"}, {"count", "1"}})),
               "commList")[0]
            .toObject();
    EXPECT_EQ(mine.value("status").toString(), "0") << "praised by this user";
    // Asks for the same comment as another account. The praise is remembered per account, so this
    // one still sees status "1".
    const QJsonObject other =
        listOf(post("video/comment", form({{"video_id", "v1"}, {"type", "0"}, {"start", "0"}, {"count", "1"}}),
                    QStringLiteral("－1")),
               "commList")[0]
            .toObject();
    EXPECT_EQ(other.value("status").toString(), "1");

    struct Refusal {
        QString path;
        QList<QPair<QString, QString>> fields;
        QString desp;
    };
    // Each row breaks one rule: a known comment without a reason, a reason for an unknown comment,
    // content of blanks only, an audio id that exists only as a video, and an unknown report. "v1"
    // was added under "video", so the audio row also shows that the kinds are kept apart.
    const Refusal refusals[] = {
        {"video/report", {{"comment_id", id}}, QStringLiteral("请选择举报理由")},
        {"video/report", {{"comment_id", "c0"}, {"report_reason", "x"}}, QStringLiteral("评论不存在")},
        {"video/send_comments", {{"video_id", "v1"}, {"content", "  "}}, QStringLiteral("评论内容不能为空")},
        {"audio/send_comments", {{"audio_id", "v1"}, {"content", "好"}}, QStringLiteral("内容不存在")},
        {"community/comments", {{"community_id", "nope"}}, QStringLiteral("内容不存在")},
    };
    for (const Refusal& r : refusals) {
        const QJsonObject answer = post(r.path, form(r.fields));
        EXPECT_EQ(answer.value("ret").toInt(), 1) << r.path.toStdString();
        EXPECT_EQ(answer.value("desp").toString(), r.desp);
    }
    // The attempt without a reason above must not have counted as a report, or this first complete
    // one would be refused. The repeat after it is refused.
    EXPECT_EQ(post("video/report", form({{"comment_id", id}, {"report_reason", "广告"}})).value("ret").toInt(), 0);
    EXPECT_EQ(post("video/report", form({{"comment_id", id}, {"report_reason", "广告"}})).value("desp").toString(),
              QStringLiteral("您已经举报过该评论"));

    EXPECT_EQ(post("community/send_comments",
                   form({{"community_id", "5003"}, {"content", QStringLiteral("第一条")}, {"user_name", "甲"}}))
                  .value("ret")
                  .toInt(),
              0);
    // A count of 1 after one comment was sent means that report 5003 starts with none.
    const QJsonObject detail = post("community/detail", form({{"community_id", "5003"}})).value("data").toObject();
    EXPECT_EQ(detail.value("comment_num").toInt(), 1);
}

TEST_F(CommunityStandIn, AnUnsignedUploadBecomesTheUsersNewestReportUnderReview)
{
    // The upload has no account of its own, so the user is named inside the JSON. The raw string
    // needs the "json" delimiter because the gps text contains a closing bracket followed by a
    // quote, which would end a plain raw string early. That gps text must not cause a refusal.
    const QByteArray json =
        R"json({"user_id":"7001","user_name":"晨跑的人","column_id":"2","gps":"(null),(null)","content":"雨后彩虹挂在桥上"})json";
    const QJsonObject accepted = upload(json, 2);
    EXPECT_EQ(accepted.value("ret").toInt(), 0);
    ASSERT_EQ(community->uploads().size(), 1);
    EXPECT_EQ(community->uploads().first().files.size(), 2);
    // The json part is sent first and has no content type, yet the first entry here is image/jpeg,
    // so the list starts with the files.
    EXPECT_EQ(community->uploads().first().contentTypes.first(), "image/jpeg");
    // post() uses account 7001 by default, the same user as in the JSON, so the new report is
    // looked for at the head of that user's list.
    const QJsonObject newest =
        listOf(post("community/my", form({{"start", "0"}, {"count", "10"}})), "my_news")[0].toObject();
    EXPECT_EQ(newest.value("audit_status").toString(), QStringLiteral("审核中"));
    EXPECT_EQ(newest.value("category").toString(), QStringLiteral("随手拍"));
    const QJsonArray previews = newest.value("previews").toArray();
    ASSERT_EQ(previews.size(), 2);
    // The second preview has to serve the bytes of the second file, which shows that the order of
    // the files is kept.
    EXPECT_TRUE(get(previews[1].toString().mid(server.baseUrl().toString().size())).endsWith("photo1"));
    // One upload was accepted, so eight reports mean that the user had seven before it; a page of
    // ten holds them together.
    EXPECT_EQ(listOf(post("community/my", form({{"start", "0"}, {"count", "10"}})), "my_news").size(), 8);

    struct Bad {
        QByteArray json;
        QString desp;
    };
    // The rows fail at different points: a body that does not parse, a column that does not exist,
    // and a content of one character. They are sent without photos, as the text alone decides.
    for (const Bad& bad :
         {Bad{"not json", QStringLiteral("参数错误")},
          Bad{R"({"user_id":"7001","column_id":"99","content":"雨后彩虹挂在桥上"})", QStringLiteral("栏目不存在")},
          Bad{R"({"user_id":"7001","column_id":"2","content":"短"})", QStringLiteral("爆料内容太短")}}) {
        const QJsonObject refused = upload(bad.json, 0);
        EXPECT_EQ(refused.value("ret").toInt(), 1);
        EXPECT_EQ(refused.value("desp").toString(), bad.desp);
    }
    // The first body opens a part but lacks the closing "--x--"; the second has a closing line,
    // but its content type is not multipart and names no boundary. Both must yield no result.
    EXPECT_FALSE(CommunityApiStandIn::multipartParts("multipart/form-data; boundary=x", "--x\r\nno end"));
    EXPECT_FALSE(CommunityApiStandIn::multipartParts("text/plain", "--x--"));
}
