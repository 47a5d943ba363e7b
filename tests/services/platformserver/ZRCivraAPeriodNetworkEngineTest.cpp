// The level-one menu, registered-car and violation requests: unsigned GETs against the
// stand-in platform server and the stand-in violation endpoint.
#include "PlatformTestSupport.h"

#include "base/ZRAppConfig.h"
#include "platform/CredentialStore.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCarWZInfo.h"
#include "services/platformserver/ZRCivraAPeriodNetworkEngine.h"
#include "services/platformserver/ZRLevelOneMenuListInfo.h"
#include "services/platformserver/ZRQueriesCarInfo.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/SecondTermApiStandIn.h"

#include <gtest/gtest.h>

using platformtest::Outcome;
using standin::HttpResponse;

namespace {

// One menuId is text and the other a number, so reading the second one back as "107" shows that a
// numeric id reaches the record as text.
const QByteArray kMenuAnswer =
    R"({"responseCode":"0","msgInfo":"ok","data":{"levelOneMenuListInfo":[{"menuId":"101","menuName":"新闻"},{"menuId":107,"menuName":"交通"}]}})";

// Two servers stand side by side so that a test can tell which one a request reached: menu and car
// requests belong to the first, violation queries to the second. A request sent to the wrong one
// shows up in the request lists.
class ZRCivraAPeriodNetworkEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests here write to the process-wide ZRAppData, so the client state is reset before the
        // test as well as after it. A city code left by one test would otherwise show up in the
        // query of the next.
        platformtest::resetClientState();
        standin::SecondTermApiStandIn::install(server);
        server.route(QByteArray("GET"), QStringLiteral("/civra/service/menu/levelonemenu/query"),
                     [](const standin::HttpRequest&) { return HttpResponse::json(kMenuAnswer); });
        standin::SecondTermApiStandIn::installViolationQueries(violationServer);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(violationServer.listen());
        // The engine member was built with port 0, so the real ports can be handed over only now
        // that both servers are listening. A failed listen() ends SetUp with a fatal failure, and
        // the test body is then not run.
        engine.setPortNumber(server.port());
        engine.setViolationQueriesEndpoint(violationServer.host(), violationServer.port());
    }
    void TearDown() override { platformtest::resetClientState(); }

    // Builds a fresh record on each call, with the plate as the one thing that varies. It leaves
    // mobile, imsi and os_type alone, so the values a test finds for them in the query were not
    // put there by the test.
    std::shared_ptr<ZRViolationQueriesInterfaceParams> car(const QString& plate)
    {
        auto params = std::make_shared<ZRViolationQueriesInterfaceParams>();
        params->item_id = QStringLiteral("107");
        params->carNo = plate;
        params->carType = QStringLiteral("02");
        params->carLastCodes = QStringLiteral("4821");
        params->keyNamesOfRele = QStringLiteral("violCarNo|violCarType|violCarLastCodes");
        params->setServiceType(QStringLiteral("1044"));
        return params;
    }

    // The servers are declared before the engine because members are destroyed in reverse order:
    // the engine goes first, while both servers still exist.
    standin::HttpServer server;
    standin::HttpServer violationServer;
    ZRCivraAPeriodNetworkEngine engine{QStringLiteral("127.0.0.1"), 0};
};

} // namespace

TEST_F(ZRCivraAPeriodNetworkEngineTest, MenuCarriesTheFixedClientFieldsAndGivesTheMenus)
{
    // The city is set in the shared state and not in the record, so the "cityCode" of 990200
    // expected below must have been read from there when the request was built.
    ZRAppData::shareInstance().currentCityInfo.cityCode = QStringLiteral("990200");
    auto params = std::make_shared<ZRCivraFirstLevelMainMenuInterfaceParams>();
    params->switchSystemType = QStringLiteral("1");
    params->menuVer = QStringLiteral("0");
    Outcome outcome;
    engine.civraFirstLevelMainMenuWithParams(params, outcome.completion(), outcome.error());
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.results.size(), 1);
    // value() gives an empty list when the variant holds another type, so the size check catches a
    // wrong result type as well as a wrong count, and it guards the indexing that follows.
    const auto menus = outcome.results[0].returnObject.value<QList<ZRLevelOneMenuListInfo>>();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[1].menuName, QStringLiteral("交通"));
    EXPECT_EQ(menus[1].menuId, QStringLiteral("107"));

    const standin::HttpRequest sent = server.lastRequest();
    EXPECT_EQ(sent.method, QByteArray("GET"));
    // The keys are expected exactly as spelled here, "client_verion" included; a check further
    // down requires that "client_version" is absent. The values "1" and "0" of switchSystemType
    // and menuVer come from the record, while serviceType was never set and is still expected as
    // an empty value.
    const QList<std::pair<const char*, QString>> expected = {
        {"clientVerType", "civra_ver"},
        {"clientVerNum", "30"},
        {"product_version", "6"},
        {"province", "35"},
        {"cityCode", "990200"},
        {"client_type", "civra_ver"},
        {"client_verion", "30"},
        {"channel_num", "appstore"},
        {"productType", ""},
        {"osType", "2"},
        {"baseLine", "400"},
        {"switchSystemType", "1"},
        {"menuVer", "0"},
        {"serviceType", ""},
    };
    for (const auto& [key, value] : expected) {
        // queryItemValue() returns an empty string for a missing key too, so without this check
        // the empty "productType" and "serviceType" would pass even if they were not sent.
        EXPECT_TRUE(sent.query.hasQueryItem(QLatin1String(key))) << key;
        EXPECT_EQ(sent.query.queryItemValue(QLatin1String(key)), value) << key;
    }
    EXPECT_FALSE(sent.query.hasQueryItem(QStringLiteral("client_version")));
    EXPECT_FALSE(sent.query.hasQueryItem(QStringLiteral("sign")));

    // The server goes on listening at the same port, so the engine needs no new setup; just the
    // answer changes. This one has a numeric responseCode and a "data" object without the menu
    // list.
    server.clearRoutes();
    server.route(QStringLiteral("/civra/service/menu/levelonemenu/query"), [](const standin::HttpRequest&) {
        return HttpResponse::json(R"({"responseCode":0,"data":{"city_code":"990200"}})");
    });
    Outcome noList;
    engine.civraFirstLevelMainMenuWithParams(params, noList.completion(), noList.error());
    ASSERT_TRUE(noList.waitForEnd());
    ASSERT_EQ(noList.results.size(), 1);
    // A success without the list still reaches the completion handler, but with an invalid
    // variant. Callers must therefore tell "no list" apart from a list of no menus.
    EXPECT_FALSE(noList.results[0].returnObject.isValid());
}

TEST_F(ZRCivraAPeriodNetworkEngineTest, CarRequestsSendOnlyTheRecord)
{
    auto cars = std::make_shared<ZRWZCarInterfaceParams>();
    cars->item_id = QStringLiteral("107");
    cars->mobile = QStringLiteral("unknown");
    Outcome listed;
    engine.wzCarInterfaceParamsWithParams(cars, listed.completion(), listed.error());
    ASSERT_TRUE(listed.waitForEnd());
    const standin::HttpRequest sent = server.lastRequest();
    EXPECT_EQ(sent.path, QStringLiteral("/civra/service/personalcenter/pcrelevance/queryKeyGroupListInPbt"));
    QStringList keys;
    for (const auto& item : sent.query.queryItems())
        keys.append(item.first);
    // Sorting makes the comparison independent of the order of sending. The whole list is
    // compared, so an extra or repeated key fails too, such as one of the client fields that the
    // menu request carries.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"item_id", "mobile", "serviceType"}));
    ASSERT_EQ(listed.results.size(), 1);
    const auto list = listed.results[0].returnObject.value<QList<ZRQueriesCarInfo>>();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].carNO, QStringLiteral("澄D12345"));
    EXPECT_EQ(list[0].violCarLastCodes, QStringLiteral("4821"));
    EXPECT_EQ(list[0].keyGroupId, QStringLiteral("9001"));

    auto removal = std::make_shared<ZRDeleteWZCarInterfaceParams>();
    removal->keyGroupId = QStringLiteral("9001");
    Outcome deleted;
    engine.deleteWZCarInterfaceParamsWithParams(removal, deleted.completion(), deleted.error());
    ASSERT_TRUE(deleted.waitForEnd());
    EXPECT_EQ(server.lastRequest().query.queryItemValue(QStringLiteral("keyGroupId")), QStringLiteral("9001"));
    ASSERT_EQ(deleted.results.size(), 1);
    // A removal hands back a plain text, where the car query above hands back a list of records.
    EXPECT_EQ(deleted.results[0].returnObject.toString(), QStringLiteral("删除成功"));
}

TEST_F(ZRCivraAPeriodNetworkEngineTest, ViolationQueryGoesToItsEndpointWithTheFixedIdentity)
{
    Outcome outcome;
    engine.violationQueriesInterfaceParamsWithParams(car(QStringLiteral("澄D12345")), outcome.completion(),
                                                     outcome.error());
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.results.size(), 1);
    const auto violations = outcome.results[0].returnObject.value<QList<ZRCarWZInfo>>();
    ASSERT_EQ(violations.size(), 2);
    EXPECT_EQ(violations[0].illegalAddr, QStringLiteral("栖湖南路与书院路口"));
    EXPECT_EQ(violations[0].amount.toInt(), 100);

    // The platform server must have seen nothing at all, which proves that the query went to the
    // separately configured endpoint.
    EXPECT_TRUE(server.requests().isEmpty());
    const standin::HttpRequest sent = violationServer.lastRequest();
    EXPECT_EQ(sent.path, QStringLiteral("/car_illegal/mobile/illegal/queryInfo.jhtml"));
    EXPECT_EQ(sent.query.queryItemValue(QStringLiteral("mobile")), QStringLiteral("unknown"));
    EXPECT_EQ(sent.query.queryItemValue(QStringLiteral("imsi")), ZRAppConfig::shareInstance().violationQueriesIMSI());
    // The length check keeps the comparison above from passing on nothing: an empty configured
    // value would equal the empty string returned for a missing "imsi".
    EXPECT_EQ(sent.query.queryItemValue(QStringLiteral("imsi")).size(), 15);
    EXPECT_EQ(sent.query.queryItemValue(QStringLiteral("os_type")), QStringLiteral("2"));
    EXPECT_EQ(sent.query.queryItemValue(QStringLiteral("serviceType")), QStringLiteral("1044"));
    // Full decoding makes the comparison independent of whether the bars travel percent-encoded.
    EXPECT_EQ(sent.query.queryItemValue(QStringLiteral("keyNamesOfRele"), QUrl::FullyDecoded),
              QStringLiteral("violCarNo|violCarType|violCarLastCodes"));

    // A plate holding query syntax stays one value.
    Outcome unknown;
    // Sent unescaped, this plate would split into carNo=X, status=0 and a second carNo, and the
    // lookup below would return just "X".
    engine.violationQueriesInterfaceParamsWithParams(car(QStringLiteral("X&status=0&carNo=澄D12345")),
                                                     unknown.completion(), unknown.error());
    ASSERT_TRUE(unknown.waitForEnd());
    EXPECT_EQ(violationServer.lastRequest().query.queryItemValue(QStringLiteral("carNo"), QUrl::FullyDecoded),
              QStringLiteral("X&status=0&carNo=澄D12345"));
    ASSERT_EQ(unknown.errors.size(), 1);
    EXPECT_EQ(unknown.errors[0].description, QStringLiteral("NO"));
    EXPECT_EQ(unknown.ends(), 1);
}

TEST_F(ZRCivraAPeriodNetworkEngineTest, EveryAnswerEndsTheRequestOnce)
{
    // The description is compared only for cases that do not succeed.
    struct Case {
        const char* name;
        QByteArray answer;
        bool succeeds;
        QString description;
    };
    // Success needs a "status" of zero, as a number or as the text "0". The text "ok" and a
    // missing status both end as errors, even with a CarWZInfo list present, and MSG becomes the
    // description. Without MSG the description is empty; comparing with QString() does not tell
    // null from empty.
    const QList<Case> cases = {
        {"zero", R"({"status":0,"CarWZInfo":[]})", true, {}},
        {"zero text", R"({"status":"0"})", true, {}},
        {"refused", R"({"status":"1","MSG":"x"})", false, QStringLiteral("x")},
        {"text code", R"({"status":"ok","MSG":"y"})", false, QStringLiteral("y")},
        {"no code", R"({"MSG":"z","CarWZInfo":[]})", false, QStringLiteral("z")},
        {"platform envelope", R"({"result_code":0})", false, QString()},
        // No answer-object test: an envelope without fields.
        {"array", "[]", false, QString()},
        {"not JSON", "<html>", false, QString()},
    };
    for (const Case& c : cases) {
        // The route of the previous case has the same path, so it is cleared before the next
        // answer is installed.
        violationServer.clearRoutes();
        const QByteArray answer = c.answer;
        violationServer.route(QStringLiteral("/car_illegal/mobile/illegal/queryInfo.jhtml"),
                              [answer](const standin::HttpRequest&) { return HttpResponse::json(answer); });
        Outcome outcome;
        engine.violationQueriesInterfaceParamsWithParams(car(QStringLiteral("澄D12345")), outcome.completion(),
                                                         outcome.error());
        ASSERT_TRUE(outcome.waitForEnd()) << c.name;
        // The total of handler calls is checked beside the separate counts, so an answer that
        // reached both handlers, or one of them twice, would fail.
        EXPECT_EQ(outcome.ends(), 1) << c.name;
        EXPECT_EQ(outcome.results.size(), c.succeeds ? 1 : 0) << c.name;
        if (!c.succeeds) {
            ASSERT_EQ(outcome.errors.size(), 1) << c.name;
            EXPECT_EQ(outcome.errors[0].description, c.description) << c.name;
        }
    }

    server.clearRoutes();
    // The platform server refuses with other keys than the violation endpoint: responseCode and
    // msgInfo in place of status and MSG. The engine has to take the description from the envelope
    // that fits the request.
    server.route(
        QStringLiteral("/civra/service/personalcenter/pcrelevance/disableKeyGroup"),
        [](const standin::HttpRequest&) { return HttpResponse::json(R"({"responseCode":"2","msgInfo":"无此车辆"})"); });
    Outcome refused;
    engine.deleteWZCarInterfaceParamsWithParams(std::make_shared<ZRDeleteWZCarInterfaceParams>(), refused.completion(),
                                                refused.error());
    ASSERT_TRUE(refused.waitForEnd());
    ASSERT_EQ(refused.errors.size(), 1);
    EXPECT_EQ(refused.errors[0].description, QStringLiteral("无此车辆"));

    engine.setViolationQueriesEndpoint(QString(), ZRCivraAPeriodNetworkEngine::ViolationQueriesPort);
    Outcome unsent;
    // With an empty host nothing is sent and the call returns a false value. The error is counted
    // without waiting, so the handler must have run before the call returned.
    EXPECT_FALSE(engine.violationQueriesInterfaceParamsWithParams(car(QStringLiteral("澄D12345")), unsent.completion(),
                                                                  unsent.error()));
    EXPECT_EQ(unsent.errors.size(), 1);
}
