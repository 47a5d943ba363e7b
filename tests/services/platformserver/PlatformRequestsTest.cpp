// The news, banner, app-item, splash and weather requests against the stand-in platform API,
// which checks every signature as the server does.
#include "PlatformTestSupport.h"

#include "base/ZRAppConfig.h"
#include "platform/CredentialStore.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRHomePageAppItem.h"
#include "services/platformserver/ZRMainBanner.h"
#include "services/platformserver/ZRMainViewNetworkEngine.h"
#include "services/platformserver/ZRNewsInfo.h"
#include "services/platformserver/ZRNewsNetworkEngine.h"
#include "services/platformserver/ZRWeatherInfo.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/NewsApiStandIn.h"
#include "tools/standin/PlatformApiStandIn.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using platformtest::kServer;
using platformtest::Outcome;
using standin::HttpRequest;
using standin::HttpResponse;

namespace {

// Each test gets its own server and its own engine, so ports, routes and recorded requests do not
// carry over between tests. The client's app data and credentials are shared instances that
// outlive the fixture, so they are reset separately.
class PlatformRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Several tests write the mobile, the city, the signing keys or the splash host into
        // shared instances. Resetting on both sides of a test keeps it independent of what ran
        // before and leaves nothing for tests outside this fixture.
        platformtest::resetClientState();
        standin::PlatformApiStandIn::install(server);
        standin::NewsApiStandIn::install(server);
        // The engine is built with port 0, and the port is read only once the server listens. If
        // listening fails, this fatal assertion ends SetUp and gtest skips the test body, so no
        // request goes to port 0.
        ASSERT_TRUE(server.listen());
        engine.setPortNumber(server.port());
        // The engine writes its clock's time into the timestamp field, so a fixed clock makes that
        // part of the signed request repeatable. A test that needs moving time installs its own
        // clock afterwards.
        engine.setClock(&platformtest::fixedNow);
    }
    void TearDown() override { platformtest::resetClientState(); }

    // Builds a new object on each call, so a test may change its parameters without affecting
    // another request.
    std::shared_ptr<ZRRecommendedNewsParams> firstPage()
    {
        auto params = std::make_shared<ZRRecommendedNewsParams>();
        params->pageNumber = 1;
        params->pageSize = 15;
        return params;
    }

    standin::HttpServer server;
    ZRNewsNetworkEngine engine{QStringLiteral("127.0.0.1"), 0};
};

} // namespace

TEST_F(PlatformRequestsTest, RecommendedNewsOfALoggedOutUserIsSignedWithUnknownAndMapped)
{
    Outcome outcome;
    // The return value only says that the request was started; the result arrives through the two
    // callbacks. A request that cannot start returns false, as the splash test shows with no host.
    EXPECT_TRUE(engine.recommendedNewsWithParams(firstPage(), outcome.completion(), outcome.error()));
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.errors.size(), 0) << outcome.errors.value(0).description.toStdString();
    ASSERT_EQ(outcome.results.size(), 1);

    const HttpRequest sent = server.lastRequest();
    EXPECT_EQ(sent.path, QStringLiteral("/civra-api-client-v7/civra/service/v7/gethomepageinfo"));
    const QJsonObject body = platformtest::bodyOf(sent);
    // This checks for presence only, so a field sent as null passes as well. The values are
    // checked one by one below.
    for (const QString& name : standin::PlatformApiStandIn::commonFieldNames())
        EXPECT_TRUE(body.contains(name)) << name.toStdString();
    EXPECT_EQ(body.value("mobile").toString(), QStringLiteral("unknown"));
    // A missing key would read as Undefined, for which isNull() is false. The check therefore
    // proves that the key is sent with an explicit null when no city is set, and not left out.
    EXPECT_TRUE(body.value("org_code").isNull());
    EXPECT_TRUE(body.value("city_code").isNull());
    // Both fields carry the same device value. The next line pins it to the configured IMSI,
    // because equality alone would also hold for two missing keys.
    EXPECT_EQ(body.value("imsi"), body.value("imei"));
    EXPECT_EQ(body.value("imsi").toString(), ZRAppConfig::shareInstance().IMSI());
    EXPECT_EQ(body.value("product_id").toString(), ZRAppConfig::shareInstance().clientType());
    EXPECT_EQ(body.value("client_version").toString(), ZRAppConfig::shareInstance().updateVersionCode());
    EXPECT_EQ(body.value("page_no").toInt(), 1);
    EXPECT_EQ(body.value("page_size").toInt(), 15);
    EXPECT_TRUE(body.contains("first_visit_time") && body.value("first_visit_time").isNull());
    EXPECT_EQ(body.value("serviceType"), QJsonValue(QStringLiteral("")));

    // A news page is a list of two positions: the first visit time at 0 and the news list at 1.
    // Callers read by position, so the order is part of the contract.
    const QVariantList page = outcome.results[0].returnObject.toList();
    ASSERT_EQ(page.size(), 2);
    EXPECT_EQ(page[0].toString(), QStringLiteral("2026-12-16 09:00:00"));
    // value<T>() gives an empty list if the variant holds another type. The fatal size check that
    // follows turns that into a failure before news[0] and news[2] are indexed.
    const auto news = page[1].value<QList<ZRNewsInfo>>();
    ASSERT_EQ(news.size(), 15);
    EXPECT_EQ(news[0].id.toInt(), 1001);
    ASSERT_TRUE(news[2].newsInfoDetail);
    EXPECT_EQ(news[2].newsInfoDetail->type, 2);
    const QString pictures = QStringLiteral("http://127.0.0.1:%1/standin/images/news-0-3-").arg(server.port());
    EXPECT_EQ(news[2].newsInfoDetail->imageURLs,
              (QStringList{pictures + "0.jpg", pictures + "1.jpg", pictures + "2.jpg"}));
}

TEST_F(PlatformRequestsTest, ALoggedInUserInACitySignsWithTheMobileAndSendsTheCity)
{
    // The mobile and the city come from the shared app data and not from the request parameters.
    // The one city code set here is expected in both org_code and city_code below.
    ZRAppData::shareInstance().userInfo->mobile = QStringLiteral("13800000001");
    ZRAppData::shareInstance().currentCityInfo.cityCode = QStringLiteral("990100");
    auto params = std::make_shared<ZRChannelNewsParams>();
    params->pageNumber = 2;
    params->channelID = 257;
    // Page two sends back the visit time that the first page returned at position 0. A first-page
    // request sends null in this field, as the test above checks.
    params->firstVisitTime = QStringLiteral("2026-12-16 09:00:00");
    Outcome outcome;
    engine.channelNewsWithParams(params, outcome.completion(), outcome.error());
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.results.size(), 1) << outcome.errors.value(0).description.toStdString();

    const QJsonObject body = platformtest::bodyOf(server.lastRequest());
    EXPECT_EQ(server.lastRequest().path, QStringLiteral("/civra-api-client-v7/civra/service/v7/getinfolist"));
    EXPECT_EQ(body.value("mobile").toString(), QStringLiteral("13800000001"));
    EXPECT_EQ(body.value("org_code").toString(), QStringLiteral("990100"));
    EXPECT_EQ(body.value("city_code").toString(), QStringLiteral("990100"));
    EXPECT_EQ(body.value("chnl_id").toInt(), 257);
    EXPECT_EQ(body.value("first_visit_time").toString(), QStringLiteral("2026-12-16 09:00:00"));
    // value(1) yields an invalid variant if the list is too short, so a wrong answer shows up as a
    // size of 0 instead of an out-of-range access.
    EXPECT_EQ(outcome.results[0].returnObject.toList().value(1).value<QList<ZRNewsInfo>>().size(), 15);
}

TEST_F(PlatformRequestsTest, TwoSecondsGiveTwoSignaturesEachMatchingItsTimestamp)
{
    QDateTime now = platformtest::fixedNow();
    // The lambda holds a reference, so assigning to now inside the loop moves the engine's clock.
    // The variable must stay alive for as long as requests are made with this clock.
    engine.setClock([&now] { return now; });
    QStringList signs;
    for (int second = 0; second < 2; ++second) {
        // The rounds run at the fixed time plus 0 and plus 1 second. The timestamp is written to
        // whole seconds, so one second is the smallest step that changes it.
        now = platformtest::fixedNow().addSecs(second);
        Outcome outcome;
        engine.recommendedNewsWithParams(firstPage(), outcome.completion(), outcome.error());
        ASSERT_TRUE(outcome.waitForEnd());
        EXPECT_EQ(outcome.results.size(), 1) << "the stand-in accepted the signature";
        const QJsonObject body = platformtest::bodyOf(server.lastRequest());
        EXPECT_EQ(body.value("timestamp").toString(), now.toString("yyyy-MM-dd HH:mm:ss"));
        signs.append(body.value("sign").toString());
    }
    // Both rounds send the same page parameters and differ only in the clock, so different
    // signatures show that the timestamp takes part in signing.
    EXPECT_NE(signs[0], signs[1]);
}

TEST_F(PlatformRequestsTest, TheServerRefusesASignatureMadeWithTheWrongKey)
{
    // Only the first key changes. The DES key is read back from the store and passed in unchanged,
    // so the refusal can be put down to the MD5 key alone.
    platformtest::setSigningKeys(QStringLiteral("another-md5-key"),
                                 platform::CredentialStore::shared().secret(ZRAppConfig::DESKeySecret));
    Outcome outcome;
    engine.recommendedNewsWithParams(firstPage(), outcome.completion(), outcome.error());
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.errors.size(), 1);
    EXPECT_EQ(outcome.errors[0],
              (platform::Error{QStringLiteral("GWNetworkEngineErrorDomain"), 0, QStringLiteral("签名校验失败")}));
    // Counting the ends also catches a completion call made in addition to the error, which the
    // size of the error list would not show.
    EXPECT_EQ(outcome.ends(), 1);
}

TEST_F(PlatformRequestsTest, BannersSignTheirGroupsAndMapAbsolutePictures)
{
    auto params = std::make_shared<ZRMainBannersParams>();
    params->groups = {QStringLiteral("-1"), QStringLiteral("7")};
    params->cityCode = QStringLiteral("990100");
    params->longitude = params->latitude = QStringLiteral("unknown");
    // The groups are joined with a dollar sign in the order given, so -1 and 7 become -1$7. The
    // same order must appear in the groups array of the body, since the server checks the
    // signature against what was sent.
    EXPECT_EQ(params->businessStringForInterfaceSign(), QStringLiteral("-1$7"));
    Outcome outcome;
    engine.mainBannersWithParams(params, outcome.completion(), outcome.error());
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.results.size(), 1) << outcome.errors.value(0).description.toStdString();

    const QJsonObject body = platformtest::bodyOf(server.lastRequest());
    EXPECT_EQ(body.value("groups").toArray(), (QJsonArray{"-1", "7"}));
    // No city is set in the app data here, so the common city_code would be null. The value sent
    // comes from the banner parameters, which take precedence over the common field.
    EXPECT_EQ(body.value("city_code").toString(), QStringLiteral("990100"));
    const auto banners = outcome.results[0].returnObject.value<QList<ZRMainBanner>>();
    ASSERT_EQ(banners.size(), 1);
    EXPECT_EQ(banners[0].group, QStringLiteral("-1"));
    ASSERT_EQ(banners[0].banner_advs.size(), 2);
    EXPECT_EQ(banners[0].banner_advs[0].commonInfoImageURLString(), kServer + "/upload/adv/1.jpg");
    EXPECT_EQ(banners[0].banner_advs[1].ios_pic, QStringLiteral("http://127.0.0.1:18080/upload/adv/2.jpg"));
    EXPECT_EQ(banners[0].banner_advs[1].commonInfoTitle(), QString(""));
}

TEST_F(PlatformRequestsTest, AppItemsAreReadUnderTheHomePageKeys)
{
    Outcome outcome;
    engine.homePageAppItemsWithParams(std::make_shared<ZRHomePageAppItemInterfaceParams>(), outcome.completion(),
                                      outcome.error());
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.results.size(), 1) << outcome.errors.value(0).description.toStdString();
    // An exact count also fails on a stray extra field, which checks for single keys would let
    // through.
    EXPECT_EQ(platformtest::bodyOf(server.lastRequest()).size(), 14) << "common fields and serviceType";
    const auto items = outcome.results[0].returnObject.value<QList<ZRHomePageAppItem>>();
    ASSERT_EQ(items.size(), 8);
    EXPECT_EQ(items[3].nativeAppClassName, QStringLiteral("panvizor_travel"));
    EXPECT_EQ(items[0].identifier.toInt(), 31);
    EXPECT_EQ(items[0].name, QStringLiteral("违章查询"));
    EXPECT_EQ(items[0].nativeAppClassName, QStringLiteral("Violation"));
    EXPECT_EQ(items[0].needLogin, QStringLiteral("true"));
    EXPECT_EQ(items[0].iconURLString, kServer + "/upload/menu/31.png");
    // Arguments are optional: the first item has none and its pointer stays unset, while the
    // second carries category 3 and subject 12. Code that uses an item must test the pointer
    // first, as the next line does.
    EXPECT_FALSE(items[0].raruzudOvoArguments) << "an empty text gives no arguments";
    ASSERT_TRUE(items[1].raruzudOvoArguments);
    EXPECT_EQ(items[1].raruzudOvoArguments->actionCategory, QStringLiteral("3"));
    EXPECT_EQ(items[1].raruzudOvoArguments->activitySubject, QStringLiteral("12"));
    EXPECT_EQ(items[2].wapAppURLString, QStringLiteral("http://127.0.0.1:18080/standin/pages/notice.html"));
}

// The normal and the demo request take the same parameters and must unwrap the answer alike: data
// is an array, and its first element is returned as a single ZRNewsInfo, not as the two-position
// list of the news pages.
TEST_F(PlatformRequestsTest, TheNewsItemIsTheFirstElementOfDataInBothForms)
{
    auto params = std::make_shared<ZRDetailNewsInfoParams>();
    params->infoID = 1021;
    Outcome outcome;
    engine.newsInfoDetailWithParams(params, outcome.completion(), outcome.error());
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.results.size(), 1) << outcome.errors.value(0).description.toStdString();
    EXPECT_EQ(platformtest::bodyOf(server.lastRequest()).value("info_id").toInt(), 1021);
    EXPECT_EQ(outcome.results[0].returnObject.value<ZRNewsInfo>().id.toInt(), 1021);

    Outcome demo;
    engine.newsInfoDetailDemoWithParams(params, demo.completion(), demo.error());
    ASSERT_TRUE(demo.waitForEnd());
    ASSERT_EQ(demo.results.size(), 1) << demo.errors.value(0).description.toStdString();
    EXPECT_EQ(server.lastRequest().path, QStringLiteral("/civra-api-client-v7/civra/service/v7/getinfodetail"));
    EXPECT_EQ(demo.results[0].returnObject.value<ZRNewsInfo>().id.toInt(), 1021);
}

// Answers of the wrong shape: the caller still gets its two positions, or none, never a crash.
TEST_F(PlatformRequestsTest, MalformedNewsAnswersGiveEmptyPositions)
{
    standin::HttpServer plain;
    ASSERT_TRUE(plain.listen());
    engine.setPortNumber(plain.port());
    // In the first row the bare number 7 is skipped and the two objects remain, so the count is 2.
    // In the fifth, the visit time 5 is still accepted as text, but data is a string and not an
    // array, so there is no list. In the last, unusable field values do not cost the item its
    // place, so the count is 1.
    const struct {
        const char* answer;
        bool hasVisitTime;
        // An empty data array gives a valid but empty list, while missing or wrongly typed data
        // gives an invalid variant. A caller can thus tell no news from no list.
        bool hasList;
        int count;
    } cases[] = {
        {R"({"result_code":0,"first_visit_time":"t1","data":[{"id":1},7,{"id":2}]})", true, true, 2},
        {R"({"result_code":0,"data":[]})", false, true, 0},
        {R"({"result_code":0,"first_visit_time":"t1"})", true, false, 0},
        {R"({"result_code":0,"first_visit_time":"t1","data":{"id":1}})", true, false, 0},
        {R"({"result_code":0,"first_visit_time":5,"data":"[]"})", true, false, 0},
        {R"({"result_code":0,"data":[{"id":"x","infoTemplateVO":"bad","is_top":[1]}]})", false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Dropping the previous row's route leaves the new catch-all as the only one that can
        // answer.
        plain.clearRoutes();
        // The handler stays registered until the next clearRoutes(), which comes after this
        // variable has gone out of scope, so the lambda captures its own copy.
        const QByteArray answer = c.answer;
        plain.route(QStringLiteral("/*"), [answer](const HttpRequest&) { return HttpResponse::json(answer); });
        Outcome outcome;
        engine.recommendedNewsWithParams(firstPage(), outcome.completion(), outcome.error());
        ASSERT_TRUE(outcome.waitForEnd());
        ASSERT_EQ(outcome.results.size(), 1);
        const QVariantList page = outcome.results[0].returnObject.toList();
        ASSERT_EQ(page.size(), 2);
        EXPECT_EQ(!page[0].toString().isNull(), c.hasVisitTime);
        EXPECT_EQ(page[1].isValid(), c.hasList);
        // An invalid variant converts to an empty list, so rows without a list can expect a count
        // of 0 with the same line.
        EXPECT_EQ(page[1].value<QList<ZRNewsInfo>>().size(), c.count);
    }

    plain.clearRoutes();
    plain.route(QStringLiteral("/*"),
                [](const HttpRequest&) { return HttpResponse::json(R"({"result_code":0,"data":[]})"); });
    Outcome detail;
    engine.newsInfoDetailWithParams(std::make_shared<ZRDetailNewsInfoParams>(), detail.completion(), detail.error());
    ASSERT_TRUE(detail.waitForEnd());
    ASSERT_EQ(detail.results.size(), 1);
    // With an empty data array there is no first element to return. The request still counts as a
    // success, so callers must check the result before reading a news item from it.
    EXPECT_FALSE(detail.results[0].returnObject.isValid());
}

// The news-item demo and the splash information have no answer-object test: an answer that is
// not a JSON object reads as an envelope without fields, an error without description. The
// frame's own road names the object test.
TEST_F(PlatformRequestsTest, AnswersThatAreNoObjectsEndAsTheirRoadSays)
{
    standin::HttpServer plain;
    ASSERT_TRUE(plain.listen());
    engine.setPortNumber(plain.port());
    // The splash request has an endpoint of its own, so setting the port alone would not lead it
    // to this server.
    engine.setSplashEndpoint(plain.host(), plain.port());
    const auto params = std::make_shared<ZRDetailNewsInfoParams>();
    using Request = std::function<void(Outcome&)>;
    // Pairs the expected error description with the request that should produce it. The requests
    // take the Outcome as an argument so that each run can start with a fresh one.
    const std::pair<QString, Request> roads[] = {
        {QString(), [&](Outcome& o) { engine.newsInfoDetailDemoWithParams(params, o.completion(), o.error()); }},
        {QString(),
         [&](Outcome& o) {
             engine.SplashInfoWithParams(std::make_shared<ZRSpashParams>(), o.completion(), o.error());
         }},
        {GWNetworkEngine::NotADictionaryDescription,
         [&](Outcome& o) { engine.newsInfoDetailWithParams(params, o.completion(), o.error()); }},
    };
    // A JSON array, a text that is not JSON and a bare JSON string. The array holds an object with
    // result_code 0, which means success at the top level, yet it must not be taken for one here.
    for (const QByteArray& answer :
         {QByteArray("[{\"result_code\":0}]"), QByteArray("<html>busy</html>"), QByteArray("\"0\"")}) {
        plain.clearRoutes();
        plain.route(QStringLiteral("/*"), [answer](const HttpRequest&) { return HttpResponse::json(answer); });
        for (const auto& [description, request] : roads) {
            SCOPED_TRACE(answer.toStdString() + " " + description.toStdString());
            Outcome outcome;
            request(outcome);
            ASSERT_TRUE(outcome.waitForEnd());
            ASSERT_EQ(outcome.ends(), 1);
            ASSERT_EQ(outcome.errors.size(), 1);
            EXPECT_EQ(outcome.errors[0], (platform::Error{GWNetworkEngine::ErrorDomain, 0, description}));
        }
    }
}

TEST_F(PlatformRequestsTest, SplashInformationIsASignedGetOfTheSplashHost)
{
    platform::CredentialStore::shared().setSecret(ZRAppConfig::SplashHostSecret, QStringLiteral("splash.example"));
    // With no endpoint set explicitly, the address is built from the stored host, port 50081 and a
    // fixed path. This has to be checked before setSplashEndpoint() below points the engine at the
    // local server.
    EXPECT_EQ(engine.splashURLString(), QStringLiteral("http://splash.example:50081/exter.shtml"));

    // Using a separate server proves where the request goes: the fixture's server would not record
    // it.
    standin::HttpServer splash;
    standin::PlatformApiStandIn::installSplash(splash);
    ASSERT_TRUE(splash.listen());
    engine.setSplashEndpoint(splash.host(), splash.port());
    auto params = std::make_shared<ZRSpashParams>();
    params->cityCode = QStringLiteral("990100");
    params->osType = QStringLiteral("ios");
    params->screenResolution = QStringLiteral("750*1334");
    Outcome outcome;
    EXPECT_TRUE(engine.SplashInfoWithParams(params, outcome.completion(), outcome.error()));
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.results.size(), 1) << outcome.errors.value(0).description.toStdString();
    EXPECT_FALSE(outcome.results[0].returnObject.isValid()) << "success reports nothing";
    EXPECT_EQ(outcome.ends(), 1);

    const HttpRequest sent = splash.lastRequest();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.path, QStringLiteral("/exter.shtml"));
    QStringList keys;
    for (const auto& item : sent.query.queryItems())
        keys.append(item.first);
    // The query must list its keys in descending order, so the keys as sent are compared with a
    // sorted copy. For example, sign comes before serviceType, and that before screenResolution.
    QStringList descending = keys;
    std::sort(descending.begin(), descending.end(), std::greater<QString>());
    EXPECT_EQ(keys, descending);
    EXPECT_TRUE(keys.contains("screenResolution") && keys.contains("sign") && keys.contains("serviceType"));
    EXPECT_FALSE(keys.contains("org_code")) << "null fields are left out of a query";
    EXPECT_EQ(sent.query.queryItemValue("city_code"), QStringLiteral("990100")) << "the record's value";
    // The encoded form is needed because reading the value through the query would undo one level
    // of escaping. A percent sign is itself written as %25, so an escape such as %3D in the sign
    // travels as %253D.
    const QByteArray raw = sent.url.toEncoded();
    EXPECT_TRUE(raw.contains("sign=") && raw.contains("%25")) << "the escaped sign is escaped once more in the query";

    // The splash answer uses responseCode and msgDetailInfo instead of result_code. Here the code
    // is the text 2, a refusal, and the message must reach the caller as the error description.
    splash.clearRoutes();
    splash.route(QStringLiteral("/*"), [](const HttpRequest&) {
        return HttpResponse::json(R"({"responseCode":"2","msgDetailInfo":"城市未开通"})");
    });
    Outcome refused;
    engine.SplashInfoWithParams(params, refused.completion(), refused.error());
    ASSERT_TRUE(refused.waitForEnd());
    EXPECT_EQ(refused.errors.value(0).description, QStringLiteral("城市未开通"));
    EXPECT_EQ(refused.ends(), 1);

    engine.setSplashEndpoint(QString(), 0);
    Outcome noHost;
    // With no host the call returns false and the error is already recorded when it returns, so
    // there is no wait before the checks.
    EXPECT_FALSE(engine.SplashInfoWithParams(params, noHost.completion(), noHost.error()));
    ASSERT_EQ(noHost.errors.size(), 1);
    EXPECT_EQ(noHost.errors[0].domain, QStringLiteral("GWNetworkEngineErrorDomain"));
}

namespace {

// Weather requests are unsigned, so this fixture needs no fixed clock and no reset of the client
// state. SetUp does not pass the port on: each test must set it on the engine before it calls
// ask().
class WeatherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::PlatformApiStandIn::install(server);
        ASSERT_TRUE(server.listen());
    }
    // Runs one request to its end and returns what was recorded. It uses EXPECT because gtest's
    // fatal assertions only compile in functions that return void, so callers check the sizes
    // themselves before indexing.
    Outcome ask(const QString& city)
    {
        auto params = std::make_shared<ZRWeatherInfoParams>();
        params->cityName = city;
        Outcome outcome;
        engine.weatherInfoWithParams(params, outcome.completion(), outcome.error());
        EXPECT_TRUE(outcome.waitForEnd());
        EXPECT_EQ(outcome.ends(), 1);
        return outcome;
    }
    standin::HttpServer server;
    ZRMainViewNetworkEngine engine{QStringLiteral("127.0.0.1"), 0};
};

} // namespace

TEST_F(WeatherTest, AnUnsignedGetWithTheCityNameGivesTheWeather)
{
    engine.setPortNumber(server.port());
    const Outcome outcome = ask(QStringLiteral("栖川"));
    ASSERT_EQ(outcome.results.size(), 1);
    // Comparing the whole address shows that nothing else is sent, neither a signature nor common
    // fields. The city name is percent-encoded as UTF-8: the first character becomes E6 A0 96 and
    // the second E5 B7 9D.
    EXPECT_EQ(
        server.lastRequest().url.toEncoded(),
        QByteArray("/civra-infosource-qwv/service/civra/qwv/weather.jhtml?serviceType=&cityName=%E6%A0%96%E5%B7%9D"));
    const auto weather = outcome.results[0].returnObject.value<ZRWeatherInfo>();
    EXPECT_EQ(weather.low, -3);
    EXPECT_EQ(weather.hight, 5);
    EXPECT_EQ(weather.condition, QStringLiteral("晴"));
    EXPECT_EQ(weather.smallIcon, QStringLiteral("http://127.0.0.1:18080/standin/images/weather-qing.png"));
    EXPECT_EQ(weather.dayOfWeek, QStringLiteral("星期三"));
}

TEST_F(WeatherTest, EnvelopeOutcomes)
{
    engine.setPortNumber(server.port());
    // A missing city name ends as an ordinary error with a message, and ask() checks that it ends
    // only once.
    EXPECT_EQ(ask(QString()).errors.value(0),
              (platform::Error{QStringLiteral("GWNetworkEngineErrorDomain"), 0, QStringLiteral("城市名称不能为空")}));

    // A success code without data is still a success, but its result is an invalid variant, so
    // callers must test it before reading the weather.
    server.clearRoutes();
    server.route(QStringLiteral("/*"), [](const HttpRequest&) { return HttpResponse::json(R"({"responseCode":0})"); });
    const Outcome noData = ask(QStringLiteral("栖川"));
    ASSERT_EQ(noData.results.size(), 1);
    EXPECT_FALSE(noData.results[0].returnObject.isValid());

    // A code that is not a number must not be read as 0, which would mean success, even though
    // data is present.
    server.clearRoutes();
    server.route(QStringLiteral("/*"),
                 [](const HttpRequest&) { return HttpResponse::json(R"({"responseCode":"x","data":{}})"); });
    EXPECT_EQ(ask(QStringLiteral("栖川")).errors.size(), 1);

    server.clearRoutes();
    server.route(QStringLiteral("/*"), [](const HttpRequest&) { return HttpResponse::text("busy"); });
    const Outcome busy = ask(QStringLiteral("栖川")); // no answer-object test: an envelope without fields
    ASSERT_EQ(busy.errors.size(), 1);
    EXPECT_EQ(busy.errors[0], (platform::Error{QStringLiteral("GWNetworkEngineErrorDomain"), 0, QString()}));

    // Even a request that has no host to go to must report through the error callback, because
    // ask() expects exactly one end.
    engine.setHostName(QString());
    EXPECT_EQ(ask(QStringLiteral("栖川")).errors.value(0).domain, QStringLiteral("GWNetworkEngineErrorDomain"));
}

// No request is sent here; the test only compares settings. The fixtures change ports and hosts on
// engines of their own, so the shared ones keep their configured values. A test that altered a
// shared engine would make this one depend on the order of execution.
TEST(ZRMainViewNetworkEngine, SharedEngineUsesTheWeatherSettings)
{
    EXPECT_EQ(ZRMainViewNetworkEngine::shareInstance().hostName(), ZRAppConfig::shareInstance().weatherHost());
    EXPECT_EQ(ZRMainViewNetworkEngine::shareInstance().portNumber(), ZRAppConfig::shareInstance().weatherPort());
    // The news engine takes its host and port from the general server settings, not from the
    // weather ones, so the two shared engines can point to different servers.
    EXPECT_EQ(ZRNewsNetworkEngine::shareInstance().hostName(), ZRAppConfig::shareInstance().serverURL());
    EXPECT_EQ(ZRNewsNetworkEngine::shareInstance().portNumber(), ZRAppConfig::shareInstance().serverPort());
}
