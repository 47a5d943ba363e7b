// The camera service engine over a loopback stand-in: the signed query it sends, every service
// method's answer mapping, the envelope and the failures.
#include "platform/HttpOperation.h"
#include "services/camera/LumoraSceneNetworkEngine.h"
#include "services/camera/VRTAction.h"
#include "services/camera/VRTArea.h"
#include "services/camera/VRTCommentSysDictionary.h"
#include "services/camera/VRTPanvizor.h"
#include "services/camera/VRTProvince.h"
#include "services/camera/VRTSceneryBanner.h"
#include "services/camera/VRTVizoComment.h"
#include "services/camera/VRTZvpstacticsVizoImage.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/CameraApiStandIn.h"
#include "tools/standin/HttpServer.h"

#include <gtest/gtest.h>

#include <QNetworkReply>

using standin::HttpRequest;
using standin::HttpResponse;

namespace {

const QString kKey = QStringLiteral("k3y");
const QString kSecret = QStringLiteral("s3cr3t");
// md5sum of "s3cr3t" "20150601083000" "k3y" "s3cr3t", upper-cased.
const QString kSign = QStringLiteral("885769724F7D569C0A79F819D96664E6");
// Built as local time, so formatting it as it stands gives 20150601083000 in any time zone. kSign
// was computed from exactly that text, so the two have to change together.
const QDateTime kNow(QDate(2015, 6, 1), QTime(8, 30, 0), Qt::LocalTime);

// Collects what a service call reports through its two handlers. Both lambdas capture this, so an
// Outcome has to stay where it is, and stay alive, until the call has finished.
struct Outcome {
    // Counted by both handlers together, so a call that reports twice, or reports success as well
    // as failure, is noticed.
    int calls = 0;
    std::optional<VRTInterfaceReturnResult> result;
    std::optional<platform::Error> error;
    LumoraSceneNetworkEngine::SuccessHandler success()
    {
        return [this](const VRTInterfaceReturnResult& r) {
            ++calls;
            result = r;
        };
    }
    LumoraSceneNetworkEngine::ErrorHandler failure()
    {
        return [this](const platform::Error& e) {
            ++calls;
            error = e;
        };
    }
    // Waits up to 10 seconds for the first report, then keeps the event loop running for another
    // 30 ms so that a wrong second report would still be counted. A failed ASSERT leaves only this
    // method and the calling test goes on, so callers check result or error themselves afterwards.
    void wait()
    {
        ASSERT_TRUE(testsupport::waitUntil([this] { return calls > 0; }, 10000));
        testsupport::runEventLoop(30);
        ASSERT_EQ(calls, 1);
    }
};

class CameraEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The port is known only once the server listens, so the engine is built with port 0 and
        // gets the real one in the next step.
        ASSERT_TRUE(server.listen());
        engine.setPortNumber(server.port());
        // Timestamp and signature both depend on the time; with a frozen clock they can be
        // compared with constants.
        engine.setClock([] { return kNow; });
    }
    void answerWith(const HttpResponse& response)
    {
        // Removing the old route first lets a loop call this once per row, with no earlier answer
        // left to be served. The handler keeps its own copy of the response, so the caller's
        // object may go away.
        server.clearRoutes();
        server.route(QStringLiteral("/vizoapi/router/rest"), [response](const HttpRequest&) { return response; });
    }
    // Reads one query value of the latest request with its percent escapes decoded. A key that was
    // not sent also gives an empty string, so an empty result alone does not prove that the key
    // was there.
    QString sent(const char* key) const
    {
        return server.lastRequest().query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }

    // Declared before the engine, so it is destroyed after it: members go in reverse order, and
    // the engine never outlives the server it talks to.
    standin::HttpServer server;
    LumoraSceneNetworkEngine engine{QStringLiteral("127.0.0.1"), 0, kSecret, kKey};
};

} // namespace

TEST_F(CameraEngine, SendsSignedCommonArgumentsAndRecordFieldsInDescendingKeyOrder)
{
    standin::CameraApiStandIn::install(server, {{kKey, kSecret}});
    VRTInterfaceArgumentsPanvizorList arguments;
    arguments.cityCode = "990300";
    // A keyword with a space, non-ASCII letters and "&method=x". If the engine did not escape it,
    // the query would break at the ampersand and carry a second method argument; the key list and
    // the puName check below would both show that.
    arguments.keywords = QStringLiteral("湖 滨&method=x");
    Outcome outcome;
    EXPECT_TRUE(engine.panvizorListWithArguments(arguments, outcome.success(), outcome.failure()));
    outcome.wait();
    ASSERT_TRUE(outcome.result) << outcome.error->description.toStdString();

    const HttpRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/vizoapi/router/rest");
    // Taken from queryItems() as a list, because the order of the arguments is part of what is
    // tested and a map would sort it away.
    QStringList keys;
    for (const auto& [key, value] : request.query.queryItems())
        keys.append(key);
    // Descending order puts the longer of two names with the same beginning first, so sign_method
    // comes before sign. typeCode and countyId were never set by the caller and are sent all the
    // same, with empty values.
    EXPECT_EQ(keys,
              QStringList({"v", "typeCode", "timestamp", "sign_method", "sign", "puName", "method", "format",
                           "countyId", "cityId", "app_key"}));
    EXPECT_EQ(sent("v"), "2.0");
    EXPECT_EQ(sent("timestamp"), "20150601083000");
    EXPECT_EQ(sent("sign_method"), "md5");
    EXPECT_EQ(sent("sign"), kSign);
    EXPECT_EQ(sent("format"), "json");
    EXPECT_EQ(sent("app_key"), kKey);
    EXPECT_EQ(sent("method"), "vizo/list");
    EXPECT_EQ(sent("puName"), QStringLiteral("湖 滨&method=x"));
    EXPECT_EQ(sent("cityId"), "990300");
    EXPECT_EQ(sent("typeCode"), "");
    // The secret goes into the signature's digest and must not appear in the address itself.
    EXPECT_FALSE(request.url.toEncoded().contains(kSecret.toUtf8()));
    // The caller's own record is the one given empty texts.
    EXPECT_FALSE(arguments.typeCode.isNull());
    // Any empty string equals QString(), so this line shows that the text is empty and the
    // isNull() check above shows that it was set.
    EXPECT_EQ(arguments.typeCode, QString());

    const auto cameras = outcome.result->returnObjectAs<QList<VRTPanvizor>>();
    ASSERT_EQ(cameras.size(), 3);
    EXPECT_EQ(cameras[0].vizoId.toString(), "1001");
    EXPECT_EQ(cameras[0].puName, QStringLiteral("栖湖路口"));
    ASSERT_TRUE(cameras[0].vizoType);
    EXPECT_EQ(cameras[0].vizoType->typeName, QStringLiteral("路况"));
    EXPECT_TRUE(cameras[0].recommendFlag);
    EXPECT_FALSE(outcome.result->isCached);
}

TEST_F(CameraEngine, EveryServiceMethodSendsItsNameAndMapsItsAnswerKey)
{
    standin::CameraApiStandIn::install(server, {{kKey, kSecret}});
    using Call = std::function<LumoraSceneNetworkEngine::Operation(Outcome&)>;
    using Check = std::function<void(const QVariant&)>;
    // The list argument is there for its type alone: decltype(list) tells the returned lambda what
    // to take out of the variant. value() gives an empty list when the variant holds an unrelated
    // type, so with an expected size above zero a wrong type fails as well.
    const auto count = [](auto list, int expected) {
        return [expected](const QVariant& v) { EXPECT_EQ(v.value<decltype(list)>().size(), expected); };
    };
    // The rows capture these records by reference, so they have to live until the loop below has
    // finished. They are filled far enough to pass their own checks, since a record that fails
    // would never reach the server.
    VRTInterfaceArgumentsPanvizorClassification classification;
    classification.cityCode = "990300";
    VRTInterfaceArgumentsSceneryVizos scenery;
    scenery.actionId = "11";
    VRTInterfaceArgumentsVizosByLatitudeLongitude near;
    near.typeCode = "1";
    near.latitude = "24.78";
    near.longitude = "129.82";
    VRTInterfaceArgumentsZvDynamicStateVizoimage images;
    images.vizoId = 1001;
    images.imgDate = "2015-06-01";
    VRTInterfaceArgumentsCommentSysDictionary dictionary;
    dictionary.commentTypeCode = "COMMENT_TYPE";
    VRTInterfaceArgumentsVizoComments comments;
    comments.vizoId = "1001";
    comments.pageNum = "10";
    VRTInterfaceArgumentsAddVizoComment add;
    add.vizoId = "1001";
    add.phoneNum = "13800000000";
    add.nickName = "a";
    add.commentContent = "b";
    VRTInterfaceArgumentsStarRankScenes rank;
    rank.typeCode = "2";
    rank.starRankType = 4;
    VRTInterfaceArgumentsSearchScenesByKeyword search;
    search.keyword = QStringLiteral("枫湖");
    // Left as it was created, like the recommend record below: both pass their checks with nothing
    // set.
    VRTInterfaceArgumentsHotCityInfoList hot;
    VRTInterfaceArgumentsPanvizorPlay play;
    play.vizoId = "1001";
    VRTInterfaceArgumentsVizoPlayCallBack report;
    report.vizoId = "1001";
    report.timestampId = "t";
    report.playLongTime = "12";
    VRTInterfaceArgumentsHotCityBannerInfo best;
    best.cityCode = "990300";
    VRTInterfaceArgumentsRecommendScenery recommend;

    // method serves twice, as the label in failure output and as the value expected in the sent
    // query.
    struct Row {
        const char* method;
        Call call;
        Check check;
    };
    LumoraSceneNetworkEngine& e = engine;
    const Row rows[] = {
        {"area/getProvinceAndCityLikeCivra",
         [&](Outcome& o) { return e.allCityAreaOnSuccess(o.success(), o.failure()); },
         [](const QVariant& v) {
             // The ASSERTs in these checks return from the lambda only. That is enough to protect
             // the element access after them, and it is why Check returns void.
             const auto provinces = v.value<QList<VRTProvince>>();
             ASSERT_EQ(provinces.size(), 1);
             ASSERT_EQ(provinces[0].citiesInfoList.size(), 1);
             EXPECT_EQ(provinces[0].citiesInfoList[0].vizoNumber, "36");
         }},
        {"action/listNormalAndVizos",
         [&](Outcome& o) { return e.panvizorClassificationWithArguments(classification, o.success(), o.failure()); },
         [](const QVariant& v) {
             const auto actions = v.value<QList<VRTAction>>();
             ASSERT_EQ(actions.size(), 2);
             EXPECT_EQ(actions[0].cityCode, "990300");
             // The camera list is optional, so its presence is settled before it is dereferenced.
             ASSERT_TRUE(actions[0].panvizorList);
             EXPECT_EQ(actions[0].panvizorList->size(), 2);
         }},
        {"action/listRecommend",
         [&](Outcome& o) { return e.recommendSceneryWithArguments(recommend, o.success(), o.failure()); },
         count(QList<VRTAction>(), 2)},
        {"action/showMult", [&](Outcome& o) { return e.sceneryVizosWithArguments(scenery, o.success(), o.failure()); },
         [](const QVariant& v) {
             // Methods that answer with a single record wrap it in an optional, so a missing
             // record can be told from one with empty fields.
             const auto action = v.value<std::optional<VRTAction>>();
             ASSERT_TRUE(action && action->panvizorList);
             EXPECT_EQ(action->actionName, QStringLiteral("枫湖景区"));
             EXPECT_EQ(action->panvizorList->size(), 3); // from the answer's top-level "vizos"
         }},
        {"bannerhomepage/getAllBanner", [&](Outcome& o) { return e.sceneryBannersOnSuccess(o.success(), o.failure()); },
         [](const QVariant& v) {
             const auto banners = v.value<QList<VRTSceneryBanner>>();
             ASSERT_EQ(banners.size(), 1);
             EXPECT_EQ(banners[0].bannerType, 1);
         }},
        {"vizo/getByLatitudeLongitude",
         [&](Outcome& o) { return e.vizosByLatitudeLongitudeWithArguments(near, o.success(), o.failure()); },
         count(QList<VRTPanvizor>(), 2)},
        {"zvpstacticsvizoimg/getZvVizoImgList",
         [&](Outcome& o) { return e.zvDynamicStateVizoimageWithArguments(images, o.success(), o.failure()); },
         [](const QVariant& v) {
             const auto snapshots = v.value<QList<VRTZvpstacticsVizoImage>>();
             ASSERT_EQ(snapshots.size(), 4);
             EXPECT_EQ(snapshots[0].tacticsVizoImageId.toInt(), 801);
             // Only the end of the address is compared, which keeps the check independent of
             // whatever host and port stand in front of it.
             EXPECT_TRUE(snapshots[0].imageUrl.endsWith("snap-801.jpg"));
         }},
        {"sysdictionary/getDictionary",
         [&](Outcome& o) { return e.commentSysDictionaryWithArguments(dictionary, o.success(), o.failure()); },
         [](const QVariant& v) {
             const auto entries = v.value<QList<VRTCommentSysDictionary>>();
             ASSERT_EQ(entries.size(), 2);
             EXPECT_EQ(entries[1].commentName, QStringLiteral("堵"));
             EXPECT_EQ(entries[1].commentTypeId.toInt(), 3);
         }},
        {"vizocomment/getComment",
         [&](Outcome& o) { return e.vizoCommentsWithArguments(comments, o.success(), o.failure()); },
         [](const QVariant& v) {
             const auto list = v.value<QList<VRTVizoComment>>();
             ASSERT_EQ(list.size(), 2);
             EXPECT_EQ(list[0].nickName, QStringLiteral("观众甲"));
             EXPECT_EQ(list[0].commentContent, QStringLiteral("画面很清楚"));
         }},
        {"vizocomment/addComment",
         [&](Outcome& o) { return e.AddVizoCommentWithArguments(add, o.success(), o.failure()); },
         [](const QVariant& v) { EXPECT_EQ(v.toString(), QStringLiteral("评论成功")); }},
        {"action/listStarRank",
         [&](Outcome& o) { return e.starRankScenesWithArguments(rank, o.success(), o.failure()); },
         count(QList<VRTAction>(), 1)},
        {"action/search",
         [&](Outcome& o) { return e.searchScenesByKeywordWithArguments(search, o.success(), o.failure()); },
         count(QList<VRTAction>(), 1)},
        {"area/hotarea", [&](Outcome& o) { return e.hotCityInfoListWithArguments(hot, o.success(), o.failure()); },
         [](const QVariant& v) {
             const auto areas = v.value<QList<VRTArea>>();
             ASSERT_EQ(areas.size(), 2);
             EXPECT_EQ(areas[0].type, 2); // numeric text
             EXPECT_EQ(areas[0].code, "990300");
             EXPECT_DOUBLE_EQ(areas[0].latitiude.toDouble(), 24.78);
         }},
        {"vizo/play", [&](Outcome& o) { return e.panvizorPlayWithArguments(play, o.success(), o.failure()); },
         [](const QVariant& v) {
             // As with the scenery call, the variant has to be asked for the optional type and not
             // for the bare record.
             const auto camera = v.value<std::optional<VRTPanvizor>>();
             ASSERT_TRUE(camera);
             EXPECT_EQ(camera->rtspAddr, "rtsp://127.0.0.1:8554/vizo/1001");
         }},
        {"vizo/playCallback",
         [&](Outcome& o) { return e.vizoPlayCallBackWithArguments(report, o.success(), o.failure()); },
         [](const QVariant& v) { EXPECT_EQ(v.toString(), QStringLiteral("已记录")); }},
        {"action/listBest",
         [&](Outcome& o) { return e.HotCityBannerInfoWithArguments(best, o.success(), o.failure()); },
         count(QList<VRTAction>(), 2)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        // A new Outcome per row starts the count at zero again; wait() insists on exactly one
        // report.
        Outcome outcome;
        // The returned operation counts as true when the request was started. The test of failed
        // checks below relies on the opposite value.
        EXPECT_TRUE(row.call(outcome));
        outcome.wait();
        ASSERT_TRUE(outcome.result) << outcome.error->description.toStdString();
        // Read after the answer has arrived, so the server's latest request is the one this row
        // made.
        EXPECT_EQ(sent("method"), row.method);
        row.check(outcome.result->returnObject);
    }
}

// Feeds hand-written answers through one list method to show which envelopes count as success, how
// a list is read, and what error comes out otherwise.
TEST_F(CameraEngine, EnvelopeAndUnreadableAnswers)
{
    struct Case {
        const char* name;
        HttpResponse response;
        // Zero and none differ here: zero means a successful answer with an empty list, none means
        // that the error handler is expected.
        std::optional<int> cameras; // none: an error
        QString description;
    };
    HttpResponse serverError = HttpResponse::json("{\"returnCode\":1}", 500);
    // A returnCode of 1, as number or text, succeeds, and so does an answer without one. 0 fails
    // in both forms and passes on msg as the description. Inside a list only objects are mapped:
    // of {vizoId 1}, "x", 2, null and {vizoId 3}, two cameras remain. A missing list, or one that
    // is not an array, gives an empty result and no error. Bodies that do not hold a JSON object
    // share one fixed message.
    const Case cases[] = {
        {"returnCode 1", HttpResponse::json(R"({"returnCode":1,"vizos":[{"vizoId":1}]})"), 1, {}},
        {"returnCode \"1\"", HttpResponse::json(R"({"returnCode":"1","vizos":[{"vizoId":1},{"vizoId":2}]})"), 2, {}},
        {"no returnCode and no list", HttpResponse::json(R"({"msg":"ok"})"), 0, {}},
        {"a list with other elements",
         HttpResponse::json(R"({"returnCode":1,"vizos":[{"vizoId":1},"x",2,null,{"vizoId":3}]})"),
         2,
         {}},
        {"the list is not an array", HttpResponse::json(R"({"returnCode":1,"vizos":{"vizoId":1}})"), 0, {}},
        {"returnCode 0", HttpResponse::json(R"({"returnCode":0,"msg":"城市不存在"})"), std::nullopt,
         QStringLiteral("城市不存在")},
        {"returnCode 0 without msg", HttpResponse::json(R"({"returnCode":"0"})"), std::nullopt, QString()},
        {"not JSON", HttpResponse::json("<html>error</html>"), std::nullopt, QStringLiteral("无法获取接口的返回结果")},
        {"empty body", HttpResponse::json(""), std::nullopt, QStringLiteral("无法获取接口的返回结果")},
        {"a JSON array", HttpResponse::json("[1,2]"), std::nullopt, QStringLiteral("无法获取接口的返回结果")},
        {"a bare JSON text", HttpResponse::json("\"ok\""), std::nullopt, QStringLiteral("无法获取接口的返回结果")},
    };
    VRTInterfaceArgumentsPanvizorList arguments;
    arguments.cityCode = "1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith(c.response);
        Outcome outcome;
        engine.panvizorListWithArguments(arguments, outcome.success(), outcome.failure());
        outcome.wait();
        if (c.cameras) {
            ASSERT_TRUE(outcome.result);
            EXPECT_EQ(outcome.result->returnObjectAs<QList<VRTPanvizor>>().size(), *c.cameras);
        } else {
            ASSERT_TRUE(outcome.error);
            // Refused and unreadable answers have the same domain and code 0, so the description
            // is the one thing that tells them apart. For a refusal without msg it is empty.
            EXPECT_EQ(outcome.error->domain, LumoraSceneNetworkEngine::ErrorDomain);
            EXPECT_EQ(outcome.error->code, 0);
            EXPECT_EQ(outcome.error->description, c.description);
        }
    }

    // The single-record rows give none when the key is missing.
    answerWith(HttpResponse::json(R"({"returnCode":1})"));
    VRTInterfaceArgumentsPanvizorPlay play;
    // Without an id the record would fail its own check and the prepared answer would never be
    // fetched.
    play.vizoId = "1";
    Outcome none;
    engine.panvizorPlayWithArguments(play, none.success(), none.failure());
    none.wait();
    ASSERT_TRUE(none.result);
    // The success handler runs although there is no camera, so callers of single-record methods
    // have to test the optional before they use it.
    EXPECT_FALSE(none.result->returnObjectAs<std::optional<VRTPanvizor>>());

    // Scenery cameras without "vizos": an action whose list is empty, not absent.
    answerWith(HttpResponse::json(R"({"returnCode":1,"action":{"actionId":"11"}})"));
    Outcome scenery;
    VRTInterfaceArgumentsSceneryVizos sceneryArguments;
    // Sent with nothing filled in: this record has no argument that its check insists on.
    engine.sceneryVizosWithArguments(sceneryArguments, scenery.success(), scenery.failure());
    scenery.wait();
    ASSERT_TRUE(scenery.result);
    const auto action = scenery.result->returnObjectAs<std::optional<VRTAction>>();
    ASSERT_TRUE(action && action->panvizorList);
    EXPECT_TRUE(action->panvizorList->isEmpty());
}

// Here the request itself fails, so the error comes from the HTTP layer and keeps that layer's
// domain; the engine does not replace it with its own.
TEST_F(CameraEngine, TransportFailuresPassTheHttpError)
{
    VRTInterfaceArgumentsPanvizorList arguments;
    arguments.cityCode = "1";
    HttpResponse slow = HttpResponse::json(R"({"returnCode":1})");
    slow.delayMs = 2000;
    HttpResponse dropped;
    dropped.dropConnection = true;
    // The first answer has a body that would count as success, so the row shows that status 500
    // wins over the body.
    const std::pair<const char*, HttpResponse> cases[] = {
        {"error status", HttpResponse::json(R"({"returnCode":1})", 500)},
        {"time-out", slow},
        {"connection dropped", dropped},
    };
    // The limit of 300 ms lies well below the slow answer's 2000 ms, so that row has to time out,
    // and far below the 10 seconds that wait() allows.
    engine.setTimeoutInterval(300);
    for (const auto& [name, response] : cases) {
        SCOPED_TRACE(name);
        answerWith(response);
        Outcome outcome;
        engine.panvizorListWithArguments(arguments, outcome.success(), outcome.failure());
        outcome.wait();
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->domain, platform::HttpOperation::ErrorDomain);
    }

    testsupport::RefusingPort closed;
    // The port may be changed on an engine already in use; the next request goes to the new one.
    engine.setPortNumber(closed.port());
    Outcome refused;
    engine.panvizorListWithArguments(arguments, refused.success(), refused.failure());
    refused.wait();
    ASSERT_TRUE(refused.error);
    // The code is Qt's own network error value, passed on unchanged, so callers can compare it
    // with the QNetworkReply constants.
    EXPECT_EQ(refused.error->code, int(QNetworkReply::ConnectionRefusedError));
}

// Covers the failures found before anything is sent. The method returns a false operation, and its
// error handler has already run by then, so callers must be ready for a callback from inside the
// call.
TEST_F(CameraEngine, FailedChecksCallTheErrorHandlerAtOnceAndSendNothing)
{
    // With the route in place, a request sent by mistake would be answered and would appear in
    // requests().
    server.route(QStringLiteral("/vizoapi/router/rest"), [](const HttpRequest&) { return HttpResponse::json("{}"); });
    struct Case {
        const char* name;
        QString secret;
        QString key;
        QString keyword;
        QString domain;
        QString description;
    };
    // The first row lacks both values and expects the message about the secret, so the secret is
    // checked before the key. The last row has both and fails in the record's own check, whose
    // error keeps the domain of the argument records.
    const Case cases[] = {
        {"no secret and no key", "", "", "x", LumoraSceneNetworkEngine::ErrorDomain,
         QStringLiteral("未设置应用的app screte, 请联系管理员")},
        {"no key", kSecret, "", "x", LumoraSceneNetworkEngine::ErrorDomain,
         QStringLiteral("未设置应用的app key, 请联系管理员")},
        {"no keyword", kSecret, kKey, "", VRTInterfaceArgumentsBase::ErrorDomain,
         QStringLiteral("keyword 参数不能为空")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are set anew in every row, so nothing carries over from the row before.
        engine.setAppSecret(c.secret);
        engine.setAppKey(c.key);
        VRTInterfaceArgumentsSearchScenesByKeyword search;
        search.keyword = c.keyword;
        Outcome outcome;
        EXPECT_FALSE(engine.searchScenesByKeywordWithArguments(search, outcome.success(), outcome.failure()));
        ASSERT_EQ(outcome.calls, 1); // before the method returned
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->domain, c.domain);
        EXPECT_EQ(outcome.error->description, c.description);
    }
    // A request that had been queued would need the event loop to go out; 100 ms of it gives such
    // a request time to reach the server before the list is checked.
    testsupport::runEventLoop(100);
    EXPECT_TRUE(server.requests().isEmpty());

    // Without a host nothing can be sent either; the error speaks the others' language.
    LumoraSceneNetworkEngine hostless(QString(), LumoraSceneNetworkEngine::ServicePort, kSecret, kKey);
    VRTInterfaceArgumentsPanvizorPlay play;
    play.vizoId = "1001";
    Outcome outcome;
    EXPECT_FALSE(hostless.panvizorPlayWithArguments(play, outcome.success(), outcome.failure()));
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.error->domain, LumoraSceneNetworkEngine::ErrorDomain);
    EXPECT_EQ(outcome.error->description, QStringLiteral("服务器地址未配置"));
    // Its record was checked and completed all the same: the caller's own.
    EXPECT_EQ(play.apiversion, QVariant(0));
    // Non-null although no request was possible, so validate() runs, and fills the record, before
    // the host is looked at.
    EXPECT_FALSE(play.userId.isNull());
}

TEST_F(CameraEngine, SignatureIsUpperCaseMd5OfSecretTimestampKeySecret)
{
    // md5sum values for the stand-in's sample key and for the test key.
    LumoraSceneNetworkEngine sample(QStringLiteral("127.0.0.1"), 61510, "standin-camera-secret", "standin-camera-key");
    // A second pair of secret and key at the same time has to give a different digest, so the
    // signature cannot pass by ignoring either engine's credentials.
    EXPECT_EQ(sample.signWithTimestampString(kNow), "E24C602206E8659577331FFC0CCF140F");
    EXPECT_EQ(engine.signWithTimestampString(kNow), kSign);
    EXPECT_EQ(LumoraSceneNetworkEngine::formatDate(kNow), "20150601083000");
    const QJsonObject common = engine.commonArgument();
    // QJsonObject returns its keys in ascending order, so this shows which common arguments exist
    // and says nothing about the descending order in which they are sent.
    EXPECT_EQ(common.keys(), QStringList({"app_key", "format", "sign", "sign_method", "timestamp", "v"}));
}
