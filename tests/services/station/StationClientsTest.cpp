// The travel, community and survey clients over the loopback station: the fields they post and
// the records their blocks receive, refused answers included.
#include "services/station/QNCommentTool.h"
#include "services/station/QNCommunityTool.h"
#include "services/station/QNInvestigationTool.h"
#include "services/station/QNTravelTool.h"
#include "tests/services/station/support/StationTestSupport.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

using standin::HttpRequest;
using standin::HttpResponse;
using stationtest::StationFixture;

namespace {

// Collapses the posted form into a map that can be compared in one step. Insert overwrites, so a
// key posted twice keeps only its last value; the report test therefore reads the item list
// itself, because it posts json[gps][] twice.
QMap<QString, QString> formOf(const HttpRequest& request)
{
    QMap<QString, QString> fields;
    for (const auto& [key, value] : request.form().queryItems(QUrl::FullyDecoded))
        fields.insert(key, value);
    return fields;
}

// Records what one request delivered. Both callbacks raise the same counter, so wait() can tell
// that exactly one of them ran, and only once. They capture this, so the object must stay in place
// and outlive the request. The counter is never reset, which is why each request gets a fresh
// object.
template <typename T>
struct Received {
    // Empty until the success callback runs. Where T is itself an optional, the outer level says
    // that success ran and the inner one whether a record came with it, hence checks such as
    // "detail.value && *detail.value".
    std::optional<T> value;
    std::optional<platform::Error> error;
    int calls = 0;
    std::function<void(const T&)> success()
    {
        return [this](const T& v) {
            ++calls;
            value = v;
        };
    }
    std::function<void(const platform::Error&)> failure()
    {
        return [this](const platform::Error& e) {
            ++calls;
            error = e;
        };
    }
    // A failed ASSERT here leaves only this function, not the calling test, so callers still have
    // to assert on value or error before they dereference it.
    void wait()
    {
        ASSERT_TRUE(testsupport::waitUntil([this] { return calls > 0; }));
        // Keeps the event loop turning after the first callback, so that a late second one is
        // counted and fails the check below instead of going unnoticed.
        testsupport::runEventLoop(30);
        ASSERT_EQ(calls, 1);
    }
};

// Answers every station path with this body.
void answerWith(StationFixture& station, const QByteArray& body)
{
    // Drops the routes set earlier in the same test, so that only the new body can answer.
    station.server.clearRoutes();
    // The body is captured by value because the handler runs after this function has returned.
    station.server.route(QStringLiteral("/api/*"), [body](const HttpRequest&) { return HttpResponse::json(body); });
}

} // namespace

TEST(StationTravel, GalleryPostsNoFieldsAndListsMapTheWholeAnswer)
{
    StationFixture station;
    station.installStandIn();
    Received<QNTravelResult> gallery;
    QNTravelTool::travelMainGalleryWithParameters(std::nullopt, gallery.success(), gallery.failure());
    gallery.wait();
    // Passing no parameters posts an empty body, not a form of default values.
    EXPECT_TRUE(station.server.lastRequest().body.isEmpty());
    ASSERT_TRUE(gallery.value && gallery.value->data);
    EXPECT_EQ(gallery.value->data->pic_list.size(), 3);
    EXPECT_EQ(gallery.value->data->pic_list[1].pic_title, QStringLiteral("古城夜景"));

    QNTravelParam parameters;
    parameters.count = 10;
    parameters.start = 20;
    parameters.type = 1;
    Received<QNTravelResult> list;
    QNTravelTool::travelContentListWithParameters(parameters, list.success(), list.failure());
    list.wait();
    EXPECT_EQ(station.server.lastRequest().path, "/api/travel/content_list.json");
    // The whole map is compared, so this also proves that the identifiers left unset in the
    // parameters are not posted as empty fields.
    EXPECT_EQ(formOf(station.server.lastRequest()),
              (QMap<QString, QString>{{"count", "10"}, {"start", "20"}, {"type", "1"}}));
    ASSERT_TRUE(list.value && list.value->data);
    const QList<QNTravel>& items = list.value->data->travel_list;
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].travel_id, "101");
    // "is_recommend" as a number or as a numeric text.
    EXPECT_EQ(items[1].is_recommend, 1);
    EXPECT_EQ(items[2].is_recommend, 1);
    EXPECT_EQ(list.value->data->is_end, 1);
}

// For the travel calls a nonzero ret is not a failure: the answer arrives in the success block and
// the caller has to look at ret itself. The composing and comment operations tested further down
// turn such an answer into an error.
TEST(StationTravel, RefusedAndEmptyAnswersStillReachTheSuccessBlock)
{
    StationFixture station;
    answerWith(station, R"({"ret":3,"desp":"栏目不存在"})");
    Received<QNTravelResult> list;
    QNTravelTool::travelContentListWithParameters(QNTravelParam(), list.success(), list.failure());
    list.wait();
    ASSERT_TRUE(list.value);
    EXPECT_EQ(list.value->ret, 3);
    EXPECT_EQ(list.value->desp, QStringLiteral("栏目不存在"));
    EXPECT_FALSE(list.value->data);

    // Here data is a text where an object is expected. Success still runs, but with an empty
    // optional: the outer value is set and the inner one is not.
    answerWith(station, R"({"ret":0,"data":"none"})");
    Received<std::optional<QNTravelDetail>> detail;
    QNTravelTool::travelContentDetailWithParameters(QNTravelParam(), detail.success(), detail.failure());
    detail.wait();
    ASSERT_TRUE(detail.value);
    EXPECT_FALSE(detail.value->has_value());
}

TEST(StationTravel, DetailsPostTheirIdentifiersWithZeroCountAndStart)
{
    StationFixture station;
    station.installStandIn();
    QNTravelParam parameters;
    parameters.content_id = "101";
    parameters.type = 1;
    Received<std::optional<QNTravelDetail>> detail;
    QNTravelTool::travelContentDetailWithParameters(parameters, detail.success(), detail.failure());
    detail.wait();
    // Neither count nor start was set, yet both are posted as "0", while the unset strategy_id is
    // left out. The exact comparison would catch a change to either rule.
    EXPECT_EQ(formOf(station.server.lastRequest()),
              (QMap<QString, QString>{{"content_id", "101"}, {"count", "0"}, {"start", "0"}, {"type", "1"}}));
    ASSERT_TRUE(detail.value && *detail.value);
    EXPECT_EQ((*detail.value)->location, QStringList{"130.0680,24.5006"});
    EXPECT_EQ((*detail.value)->pic_url.size(), 3);

    QNTravelParam strategy;
    strategy.strategy_id = "9";
    Received<std::optional<QNStrategyDetail>> route;
    QNTravelTool::travelStrategyDetailWithParameters(strategy, route.success(), route.failure());
    route.wait();
    EXPECT_EQ(formOf(station.server.lastRequest()).value("strategy_id"), "9");
    ASSERT_TRUE(route.value && *route.value);
    const QList<QNSpot>& spots = (*route.value)->spots;
    ASSERT_EQ(spots.size(), 3);
    EXPECT_EQ(spots[0].spots_id, "101");
    EXPECT_EQ(spots[2].spots_name, QStringLiteral("老字号面馆"));

    // An answer that has data but no list of spots still gives a record; its list is simply empty,
    // so callers can loop over it without a further check.
    answerWith(station, R"({"ret":0,"data":{"title":"无站点"}})");
    Received<std::optional<QNStrategyDetail>> bare;
    QNTravelTool::travelStrategyDetailWithParameters(strategy, bare.success(), bare.failure());
    bare.wait();
    ASSERT_TRUE(bare.value && *bare.value);
    EXPECT_TRUE((*bare.value)->spots.isEmpty());
}

TEST(StationCommunity, ListsComeFromTheirKeysAndSkipWhatIsNotAnObject)
{
    StationFixture station;
    station.installStandIn();
    Received<std::optional<QList<QNColumn>>> columns;
    QNCommunityTool::columnsSuccess(columns.success(), columns.failure());
    columns.wait();
    ASSERT_TRUE(columns.value && *columns.value);
    EXPECT_EQ((*columns.value)->size(), 6);

    QNCommunityParameters parameters;
    parameters.column_id = "1";
    parameters.count = 10;
    parameters.start = 0;
    Received<std::optional<QList<QNCommunity>>> reports;
    QNCommunityTool::communitysWithParameters(parameters, reports.success(), reports.failure());
    reports.wait();
    EXPECT_EQ(formOf(station.server.lastRequest()),
              (QMap<QString, QString>{{"column_id", "1"}, {"count", "10"}, {"start", "0"}}));
    ASSERT_TRUE(reports.value && *reports.value);
    ASSERT_EQ((*reports.value)->size(), 10);
    EXPECT_EQ((*reports.value)->at(0).comment_num.toInt(), 75);

    // The stand-in knows the user only through the signature and "user_id".
    StationFixture::logIn(7001, QStringLiteral("密码 1"));
    // Both sides need the same password for the same user: logIn supplies the client, and this
    // entry supplies the station. With only one of them set, the two would not agree on the
    // signature.
    station.keys.passwords.insert("7001", QStringLiteral("密码 1"));
    station.server.clearRoutes();
    station.installStandIn();
    QNCommunityParameters mine;
    mine.user_id = "7001";
    mine.count = 10;
    Received<std::optional<QList<QNCommunity>>> my;
    QNCommunityTool::myCommunitysWithParameters(mine, my.success(), my.failure());
    my.wait();
    EXPECT_EQ(formOf(station.server.lastRequest()).value("user_id"), "7001");
    ASSERT_TRUE(my.value && *my.value);
    ASSERT_EQ((*my.value)->size(), 7);
    EXPECT_EQ((*my.value)->at(1).audit_status, QStringLiteral("审核中"));

    struct Case {
        const char* body;
        // No count means that the list itself must be absent, which is a different result from a
        // list of size zero.
        std::optional<int> count;
    };
    // The first three bodies hold no usable array: the key is missing, it holds a text, or data is
    // missing altogether. Each gives no list. The last holds five elements, of which the text, the
    // number and the null are skipped, leaving 2.
    const Case cases[] = {
        {R"({"ret":0,"data":{}})", std::nullopt},
        {R"({"ret":0,"data":{"news":"x"}})", std::nullopt},
        {R"({"ret":0})", std::nullopt},
        {R"({"ret":0,"data":{"news":[{"title":"a"},"b",3,null,{"title":"c"}]}})", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        answerWith(station, c.body);
        Received<std::optional<QList<QNCommunity>>> got;
        QNCommunityTool::communitysWithParameters(parameters, got.success(), got.failure());
        got.wait();
        ASSERT_TRUE(got.value);
        EXPECT_EQ(got.value->has_value(), c.count.has_value());
        // The EXPECT above does not stop the test on a mismatch, so the list is checked again
        // before it is dereferenced.
        if (c.count && *got.value) {
            EXPECT_EQ((*got.value)->size(), *c.count);
        }
    }
}

TEST(StationCommunity, DetailMapsData)
{
    StationFixture station;
    station.installStandIn();
    QNCommunityParameters parameters;
    parameters.community_id = "5001";
    Received<std::optional<QNCommunity>> detail;
    QNCommunityTool::communityDetailWithParameters(parameters, detail.success(), detail.failure());
    detail.wait();
    // Unlike the travel detail, this request posts its identifier alone, without a zero count and
    // start.
    EXPECT_EQ(formOf(station.server.lastRequest()), (QMap<QString, QString>{{"community_id", "5001"}}));
    ASSERT_TRUE(detail.value && *detail.value);
    EXPECT_TRUE((*detail.value)->content.startsWith("http://"));
}

TEST(StationCommunity, ReportSendPostsNestedJsonAndFiledataAndReportsARefusal)
{
    StationFixture station;
    answerWith(station, R"({"ret":0})");
    QNCommunityParameters report;
    report.user_id = "42";
    report.user_name = QStringLiteral("邻居");
    report.column_id = "2";
    // The ampersand and the equals sign would split this text into further fields if the client
    // did not escape it.
    report.content = "a&b=c";
    report.gps = {"120.1", "30.2"};
    // The length is given explicitly and the first byte, 0x89, is not valid UTF-8 on its own, so
    // the image stands for real binary data.
    report.images = {QByteArray("\x89PNG", 4)};
    Received<int> sent;
    QNCommunityTool::composeCommunityWithParameters(report, sent.success(), sent.failure());
    sent.wait();
    ASSERT_TRUE(sent.value);
    EXPECT_EQ(*sent.value, 0);
    const HttpRequest request = station.server.lastRequest();
    EXPECT_EQ(request.path, "/api/community/send_content.json");
    const auto items = request.form().queryItems(QUrl::FullyDecoded);
    // The image is looked up in the raw body because a lone 0x89 byte would not survive decoding
    // into a QString. In the escaped key, %5B%5D is the pair of square brackets.
    EXPECT_TRUE(request.body.contains("filedata%5B%5D=%89PNG")) << request.body.toStdString();
    const QList<QPair<QString, QString>> expected = {
        {"json[column_id]", "2"}, {"json[content]", "a&b=c"}, {"json[gps][]", "120.1"},
        {"json[gps][]", "30.2"},  {"json[user_id]", "42"},    {"json[user_name]", QStringLiteral("邻居")},
    };
    // Six text fields plus one image make seven items. The loop below ignores order, and this size
    // check is what rules out extra fields.
    EXPECT_EQ(items.size(), expected.size() + 1);
    for (const auto& pair : expected)
        EXPECT_TRUE(items.contains(pair)) << pair.first.toStdString();

    answerWith(station, R"({"ret":2,"desp":"内容含有敏感词"})");
    Received<int> refused;
    QNCommunityTool::composeCommunityWithParameters(report, refused.success(), refused.failure());
    refused.wait();
    // A refusal must reach the failure block alone, with the station's desp as the description to
    // show.
    EXPECT_FALSE(refused.value);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->description, QStringLiteral("内容含有敏感词"));
}

TEST(StationComments, ListsMapCommListAndEveryOtherRequestEndsOnceWithDespOnRefusal)
{
    StationFixture station;
    answerWith(station, R"({"ret":1,"data":{"commList":[{"comment_id":"c1","status":0,"comment_zan_num":"4"},"x"]}})");
    QNCommunityParameters parameters;
    parameters.community_id = "5002";
    parameters.type = 1;
    Received<QList<QNComment>> list;
    QNCommentTool::commentDetailWithParameters(parameters, list.success(), list.failure());
    list.wait();
    ASSERT_TRUE(list.value);
    ASSERT_EQ(list.value->size(), 1) << "the list whatever its ret; non-objects skipped";
    EXPECT_TRUE(list.value->first().isPraised()) << "the number 0 reads as the text 0";
    EXPECT_EQ(list.value->first().comment_zan_num.toString(), "4");
    // With no data at all the comment list is empty, not absent: this call delivers a plain QList,
    // so callers need no check for a missing one.
    answerWith(station, R"({"ret":0})");
    Received<QList<QNComment>> none;
    QNCommentTool::commentDetailWithParameters(parameters, none.success(), none.failure());
    none.wait();
    ASSERT_TRUE(none.value);
    EXPECT_TRUE(none.value->isEmpty());

    using Operation = void (*)(const QNCommunityParameters&, QNCommentTool::Result, QNCommentTool::Failure);
    const struct {
        Operation operation;
        const char* path;
    } operations[] = {{&QNCommentTool::sendComment, "/api/community/send_comments.json"},
                      {&QNCommentTool::praiseComment, "/api/community/praise.json"},
                      {&QNCommentTool::reportComment, "/api/community/report.json"}};
    for (const auto& op : operations) {
        SCOPED_TRACE(op.path);
        answerWith(station, R"({"ret":0,"desp":"成功"})");
        Received<int> accepted;
        op.operation(parameters, accepted.success(), accepted.failure());
        accepted.wait();
        // Comparing the optional with 0 also fails when it is empty, so this covers both that
        // success ran and that it passed on the ret.
        EXPECT_EQ(accepted.value, 0);
        EXPECT_EQ(station.server.lastRequest().path, op.path);

        // The ret comes as the text "2" here, and must still count as a refusal.
        answerWith(station, R"({"ret":"2","desp":"您已经举报过该评论"})");
        Received<int> refused;
        op.operation(parameters, refused.success(), refused.failure());
        refused.wait();
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->domain, QStringLiteral("系统错误"));
        EXPECT_EQ(refused.error->description, QStringLiteral("您已经举报过该评论"));

        station.server.clearRoutes();
        // A server error also ends in the failure block, but under another domain than a refusal.
        // That difference lets callers tell an answer from the station apart from a request that
        // got none.
        station.server.route(QStringLiteral("/api/*"), [](const HttpRequest&) { return HttpResponse::text("x", 500); });
        Received<int> lost;
        op.operation(parameters, lost.success(), lost.failure());
        lost.wait();
        ASSERT_TRUE(lost.error);
        EXPECT_NE(lost.error->domain, QStringLiteral("系统错误"));
    }
}

TEST(StationInvestigation, ListPostsPagingAndMapsVoteList)
{
    StationFixture station;
    station.installStandIn();
    QNInvestigationParameters parameters;
    parameters.count = 10;
    Received<std::optional<QList<QNInvestigation>>> list;
    QNInvestigationTool::investigationsWithParameters(parameters, list.success(), list.failure());
    list.wait();
    // Only count was set; start goes out as "0", so the first page needs no explicit start.
    EXPECT_EQ(formOf(station.server.lastRequest()), (QMap<QString, QString>{{"count", "10"}, {"start", "0"}}));
    ASSERT_TRUE(list.value && *list.value);
    ASSERT_EQ((*list.value)->size(), 2);
    // The status is compared as text, while the vote count below is converted to a number by the
    // reader.
    EXPECT_EQ((*list.value)->at(1).status, "0");
    EXPECT_EQ((*list.value)->at(0).vote_num.toInt(), 128);

    // A transport failure goes to the failure block.
    station.server.clearRoutes();
    station.server.route(QStringLiteral("/api/*"), [](const HttpRequest&) { return HttpResponse::text("down", 503); });
    Received<std::optional<QList<QNInvestigation>>> failed;
    QNInvestigationTool::investigationsWithParameters(parameters, failed.success(), failed.failure());
    failed.wait();
    EXPECT_TRUE(failed.error);
}
