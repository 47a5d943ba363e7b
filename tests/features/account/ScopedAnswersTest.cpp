// Every request made for the logged-in user is held to the account it was sent under, and every
// request asked for the chosen city to that city: its answer, success or failure, reaches the
// caller while the account (the city) is in force; once a logout, another login or another city
// came it runs only the caller's dropped handler.
#include "services/platformserver/ZRAccountScope.h"
#include "services/platformserver/ZRAddPhotoCommentInterfaceParams.h"
#include "services/platformserver/ZRCityScope.h"
#include "services/platformserver/ZRCivraAPeriodNetworkEngine.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRCivraSecondTermNetworkEngine.h"
#include "services/platformserver/ZRMainViewNetworkEngine.h"
#include "services/platformserver/ZRNewsNetworkEngine.h"
#include "services/platformserver/ZRPersonCenterNetworkEngine.h"
#include "services/platformserver/ZRRoadConditionBroadcastNetworkEngine.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/support/TakenAnswers.h"

#include <QImage>

namespace {

using Completion = GWNetworkEngineOperationOption::CompletionHandler;
using Failure = GWNetworkEngineOperationOption::ErrorHandler;
using Dropped = ZRAccountScope::Dropped;
// Sends one request with the three handlers.
using Send = std::function<void(Completion, Failure, Dropped)>;

// Makes default-constructed parameters and lets fill edit them before they are handed over. An
// empty std::function tests false, so record<T>() without an argument gives the defaults
// untouched. T has to be named at the call because it cannot be deduced from a lambda; once named,
// it also fixes the type behind auto& in the generic lambdas below.
template <typename T>
std::shared_ptr<T> record(const std::function<void(T&)>& fill = {})
{
    auto params = std::make_shared<T>();
    if (fill)
        fill(*params);
    return params;
}

// These accessors return references to shared instances, so the engines are the same objects for
// every case and every test in the process. Anything a test configures on such an engine stays
// until it is set back.
ZRCivraFirstTermNetworkEngine& first()
{
    return ZRCivraFirstTermNetworkEngine::shareInstance();
}
ZRCivraSecondTermNetworkEngine& second()
{
    return ZRCivraSecondTermNetworkEngine::shareInstance();
}
ZRPersonCenterNetworkEngine& person()
{
    return ZRPersonCenterNetworkEngine::shareInstance();
}
ZRCivraAPeriodNetworkEngine& period()
{
    return ZRCivraAPeriodNetworkEngine::shareInstance();
}
ZRRoadConditionBroadcastNetworkEngine& road()
{
    return ZRRoadConditionBroadcastNetworkEngine::shareInstance();
}

// googletest builds a new fixture for each TEST_F, so the servers and the answer counter start
// fresh per test. The account, the city and the engines live in shared instances and do not, which
// is why heard() puts account and city into a known state itself. The tests differ in their table
// of requests and in the changes they pass; heard() does the sending and the judging.
class ScopedAnswers : public ::testing::Test {
protected:
    // What happens between sending and answering. LogOutAndIn ends in a different account from the
    // one that sent, and City leaves the account alone, so a drop can be traced to one cause.
    enum class Change { None, LogOut, LogOutAndIn, City };

    // The result of beginAccountAction() goes straight into setLoggedInBy(), and the user record
    // follows. The mobile doubles as the user name, so two accounts made here differ in both
    // fields.
    static void logIn(const QString& mobile)
    {
        ZRAppData& data = ZRAppData::shareInstance();
        data.setLoggedInBy(data.beginAccountAction());
        ZRUserInfo user;
        user.mobile = mobile;
        user.userName = mobile;
        data.setUserInfo(user);
    }
    // Makes the change directly in the shared app data. None returns early, so the same sequence
    // in heard() also serves as the control run.
    static void apply(Change change)
    {
        ZRAppData& data = ZRAppData::shareInstance();
        if (change == Change::None)
            return;
        if (change == Change::City) {
            // Name and code both change. A request sent under 栖川 then has its answer arrive while
            // 澄湾 with 990300 is in force.
            data.currentCityInfo.cityName = QStringLiteral("澄湾");
            data.currentCityInfo.cityCode = QStringLiteral("990300");
            return;
        }
        // Both account changes pass through the logout and the clearing of the record; LogOutAndIn
        // then logs in 13800138000, while the request went out as 13900000001. A check that asked
        // no more than whether somebody is logged in would let the answer through in that case, so
        // the two changes are not interchangeable.
        data.logOut();
        data.setUserInfo(std::nullopt);
        if (change == Change::LogOutAndIn)
            logIn(QStringLiteral("13800138000"));
    }

    // Sends as A with every answer held, changes the account, then lets the answers go. What the
    // handlers heard: "applied" (completion or failure) or "dropped".
    QStringList heard(const Send& send, Change change)
    {
        // The previous call leaves its change behind, for example 澄湾 as the city or 13800138000 as
        // the user, so each call first returns to account A in 栖川. The name set here must differ
        // from the one apply() writes, or the City change would change no name.
        featuretest::logOut();
        ZRAppData::shareInstance().currentCityInfo.cityName = QStringLiteral("栖川");
        logIn(QStringLiteral("13900000001"));
        QStringList events;
        // While the gate is closed the answers wait at the servers, which places the change
        // between request and answer every time. Without it a quick local answer could arrive
        // before the change, and the outcome would depend on timing.
        standin::AnswerGate gate;
        // Both servers are held because the requests in the tables do not all have to go to the
        // same one; heard() does not need to know which server a case uses.
        for (standin::HttpServer* server : {&servers.platform, &servers.violations})
            server->holdAnswers(QStringLiteral("/*"), &gate);
        // One test calls heard() many times on the same servers, so both counters are read just
        // before sending and later compared for growth. A fixed target such as "at least one
        // request" would already be met by the second call.
        const qsizetype sent = servers.platform.requests().size() + servers.violations.requests().size();
        const int taken = answers.count();
        // Completion and failure write the same word on purpose: the question is whether the
        // answer reached the caller, not whether the server liked the request. A case may
        // therefore send sparse parameters and still read "applied" when the reply counts as an
        // error.
        send([&events](const GWInterfaceReturnResult&) { events << QStringLiteral("applied"); },
             [&events](const platform::Error&) { events << QStringLiteral("applied"); },
             [&events] { events << QStringLiteral("dropped"); });
        // The request has to be at a server before the account changes; otherwise the change could
        // overtake the sending and the test would no longer be about an answer to an earlier
        // request. The sum over both servers grows whichever of them receives it.
        const bool arrived = testsupport::waitUntil(
            [&] { return servers.platform.requests().size() + servers.violations.requests().size() > sent; });
        // The gate is a local variable and the servers outlive it, so its pointer is taken back
        // here, before either return. A pointer left in place would dangle once heard() ends, and
        // the next request would meet it. The answer already waiting is let go by gate.open()
        // below.
        for (standin::HttpServer* server : {&servers.platform, &servers.violations})
            server->holdAnswers(QStringLiteral("/*"), nullptr);
        // A request that never left is reported by its own word. It equals neither "applied" nor
        // "dropped", so the comparison in the test fails and its message tells this apart from a
        // wrong handler.
        if (!arrived)
            return {QStringLiteral("not sent")};
        // The change must be complete before the gate opens; with these two lines swapped, the
        // answer could be handled under the old account and a drop would not be certain.
        apply(change);
        gate.open();
        // Both conditions are needed: the answer has been taken and a handler has run. A handler
        // that ran without an answer being taken does not end the wait, and its list would read
        // "dropped", "no answer". The tests compare the whole list, so a second handler heard by
        // then fails them too.
        if (!testsupport::waitUntil([&] { return answers.count() > taken && !events.isEmpty(); }))
            events << QStringLiteral("no answer");
        return events;
    }

    // Members are destroyed in reverse order, so the answer counter goes before the servers. Keep
    // this order when adding members.
    featuretest::StandInServers servers;
    testsupport::TakenAnswers answers;
};

} // namespace

TEST_F(ScopedAnswers, AnAnswerCountsOnlyUnderTheAccountItWasSentUnder)
{
    // The same number heard() logs in as A, so parameters that carry a mobile name the account in
    // force at sending. Change both together.
    const QString mobile = QStringLiteral("13900000001");
    // QImage leaves its pixels uninitialised until fill(), so the colour is there to give the
    // upload defined content.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Builds a Send for one station module. The module name is captured by value because the
    // returned lambda outlives this call. The station tool reports success with a JSON object
    // instead of the engines' result type, so a small adapter drops the object and calls done with
    // an empty result; heard() does not look at it.
    const auto station = [this](const QString& module) -> Send {
        return [this, module](Completion done, Failure fail, Dropped dropped) {
            QNHttpTool::postWithUrl(
                servers.platform.baseUrl().toString() + QStringLiteral("/api/") + module + QStringLiteral(".json"),
                {{QStringLiteral("user_id"), QStringLiteral("7")}}, [done](const QJsonObject&) { done({}); }, fail,
                dropped);
        };
    };
    // Each row pairs a name for the failure output with a lambda that sends one request. The
    // lambdas capture by reference, which holds because the table is used up inside this test
    // body. The parameters are built inside the lambda, so each of the three runs of a row sends
    // its own fresh record.
    const struct {
        const char* name;
        Send send;
    } cases[] = {
        {"password change",
         [&](auto d, auto f, auto x) {
             second().modifyPasswordWithParams(record<ZRModifyPasswordInterfaceParams>([&](auto& p) {
                                                   p.mobile = mobile;
                                                   p.theOldPassword = QStringLiteral("123456");
                                                   p.theNewPassword = QStringLiteral("abcdef");
                                                   p.operType = QStringLiteral("changepw");
                                               }),
                                               d, f, x);
         }},
        {"age or gender",
         [&](auto d, auto f, auto x) {
             second().updatePersonInfoWithParams(record<ZRUpdatePersonInfoInterfaceParams>([&](auto& p) {
                                                     p.mobile = mobile;
                                                     p.age = QStringLiteral("77");
                                                 }),
                                                 d, f, x);
         }},
        {"points",
         [&](auto d, auto f, auto x) {
             second().getPointsWithParams(record<ZRGetPointsInterfaceParams>([&](auto& p) {
                                              p.mobile = mobile;
                                              p.userId = QStringLiteral("0");
                                          }),
                                          d, f, x);
         }},
        {"person information",
         [&](auto d, auto f, auto x) {
             second().getPerInfoWithParams(record<ZRGetPersonInfoInterfaceParams>([&](auto& p) { p.mobile = mobile; }),
                                           d, f, x);
         }},
        {"invitation code",
         [&](auto d, auto f, auto x) {
             second().updateInvitationcodeWithParams(record<ZRItationcodeParams>([&](auto& p) {
                                                         p.mobile = mobile;
                                                         p.invitation_code = QStringLiteral("AAAAA");
                                                     }),
                                                     d, f, x);
         }},
        {"nickname",
         [&](auto d, auto f, auto x) {
             first().modifyNameParamWithParams(record<ZRModifyNameInterfaceParams>([&](auto& p) {
                                                   p.mobile = mobile;
                                                   p.theNewUserName = QStringLiteral("甲的新名字");
                                               }),
                                               d, f, x);
         }},
        {"portrait upload",
         [&](auto d, auto f, auto x) {
             first().uploadImageWithParams(record<ZRUploadImageInterfaceParams>([&](auto& p) { p.image = picture; }), d,
                                           f, x);
         }},
        {"portrait address",
         [&](auto d, auto f, auto x) {
             first().updateHeadProtraitWithParams(record<ZRUpdateHeadProtraitInterfaceParams>([&](auto& p) {
                                                      p.paId = QStringLiteral("7");
                                                      p.iconUrl = QStringLiteral("http://127.0.0.1/portrait.jpg");
                                                  }),
                                                  d, f, x);
         }},
        {"pictures of a report",
         [&](auto d, auto f, auto x) {
             first().uploadMultiImageWithParams(record<ZRUploadMultiImagesInterfaceParams>([&](auto& p) {
                                                    // The length is passed explicitly, so exactly these
                                                    // four bytes form the single picture in the list,
                                                    // without relying on a terminating zero.
                                                    p.imagesData = {QByteArray("\xff\xd8\xff\xd9", 4)};
                                                }),
                                                d, f, x);
         }},
        {"daily sign-in",
         [&](auto d, auto f, auto x) {
             first().userSighWithParams(record<ZRUserSignInterfaceParams>([&](auto& p) { p.mobile = mobile; }), d, f,
                                        x);
         }},
        {"payment balance",
         [&](auto d, auto f, auto x) {
             // This case and the next use the same parameter type, with the number in accNbr
             // instead of mobile, but call different methods; each method needs its own row
             // because each has to pass the dropped handler on.
             first().QueryQPMChargesParamWithParams(
                 record<ZRQueryQPMChargesInterfaceParams>([&](auto& p) { p.accNbr = mobile; }), d, f, x);
         }},
        {"phone bill",
         [&](auto d, auto f, auto x) {
             first().BalanceQuiryParamWithParams(
                 record<ZRQueryQPMChargesInterfaceParams>([&](auto& p) { p.accNbr = mobile; }), d, f, x);
         }},
        {"my photos",
         [&](auto d, auto f, auto x) {
             // Default parameters are enough here. The request must reach a server, or heard()
             // returns "not sent", but it need not be accepted.
             first().minePhotoListWithParams(record<ZRMinePhotoInterfaceParams>(), d, f, x);
         }},
        {"collected photos",
         [&](auto d, auto f, auto x) {
             first().photoCollectListWithParams(
                 record<ZRPhotoCollectListInterfaceParams>([&](auto& p) { p.mobile = mobile; }), d, f, x);
         }},
        {"photo comment",
         [&](auto d, auto f, auto x) {
             first().addPhotoCommentWithParams(record<ZRAddPhotoCommentInterfaceParams>([&](auto& p) {
                                                   p.mobile = mobile;
                                                   p.guid = QStringLiteral("p1");
                                                   p.content = QStringLiteral("好看");
                                               }),
                                               d, f, x);
         }},
        {"deleting my photo comment",
         [&](auto d, auto f, auto x) {
             first().deleteMyPhotoCommentWithParams(
                 record<ZRDeleteMyPhotoCommentInterfaceParams>([&](auto& p) { p.commentId = QStringLiteral("1"); }), d,
                 f, x);
         }},
        {"photo praise",
         [&](auto d, auto f, auto x) {
             first().photoPraiseWithParams(record<ZRPhotoPraiseInterfaceParams>(), d, f, x);
         }},
        {"photo praise taken back",
         [&](auto d, auto f, auto x) {
             first().cancelPhotoPraiseWithParams(record<ZRCancelPhotoPraiseInterfaceParams>(), d, f, x);
         }},
        {"photo collected",
         [&](auto d, auto f, auto x) {
             first().addPhotoCollectPraiseWithParams(record<ZRAddPhotoCollectInterfaceParams>(), d, f, x);
         }},
        {"photo collection taken back",
         [&](auto d, auto f, auto x) {
             first().cancelPhotoCollectPraiseWithParams(record<ZRCancelPhotoCollectInterfaceParams>(), d, f, x);
         }},
        {"photo publish",
         [&](auto d, auto f, auto x) {
             first().photoPublishWithParams(record<ZRPhotoPublishInterfaceParams>([&](auto& p) { p.mobile = mobile; }),
                                            d, f, x);
         }},
        {"my suggestions",
         [&](auto d, auto f, auto x) {
             first().suggestListWithParams(record<ZRSuggestListInterfaceParams>(), d, f, x);
         }},
        {"mobile data",
         [&](auto d, auto f, auto x) { person().flowQueryWithParams(record<ZRFlowQueryInterfaceParams>(), d, f, x); }},
        {"telecom points",
         [&](auto d, auto f, auto x) {
             // Shares its parameter type with the mobile data case above; only the method differs.
             person().skelboJiFenWithParams(record<ZRFlowQueryInterfaceParams>(), d, f, x);
         }},
        {"network account binding",
         [&](auto d, auto f, auto x) {
             person().thirdAccountSaveWithParams(record<ZRThirdAccountSaveInterfaceParams>([&](auto& p) {
                                                     p.landType = QStringLiteral("2");
                                                     p.relaKey = QStringLiteral("wb-1001");
                                                     p.mobile = mobile;
                                                 }),
                                                 d, f, x);
         }},
        {"registered cars",
         [&](auto d, auto f, auto x) {
             period().wzCarInterfaceParamsWithParams(record<ZRWZCarInterfaceParams>([&](auto& p) {
                                                         p.item_id = QStringLiteral("9901");
                                                         p.mobile = mobile;
                                                     }),
                                                     d, f, x);
         }},
        {"car deleted",
         [&](auto d, auto f, auto x) {
             period().deleteWZCarInterfaceParamsWithParams(
                 record<ZRDeleteWZCarInterfaceParams>([&](auto& p) { p.keyGroupId = QStringLiteral("1"); }), d, f, x);
         }},
        {"violations of a car",
         [&](auto d, auto f, auto x) {
             period().violationQueriesInterfaceParamsWithParams(record<ZRViolationQueriesInterfaceParams>([&](auto& p) {
                                                                    p.item_id = QStringLiteral("9901");
                                                                    p.carNo = QStringLiteral("栖A12345");
                                                                }),
                                                                d, f, x);
         }},
        {"collected roads",
         [&](auto d, auto f, auto x) {
             road().userCollecionRoadConditionBroadcastDetailWithParams(
                 record<ZRUserCollectionInterfaceParams>([&](auto& p) {
                     // The position is given as text, longitude before latitude, unlike the
                     // numeric ids in the road comment and praise cases below.
                     p.userID = QStringLiteral("7");
                     p.longitude = QStringLiteral("120.15");
                     p.latitude = QStringLiteral("30.28");
                 }),
                 d, f, x);
         }},
        {"road collected",
         [&](auto d, auto f, auto x) {
             road().addUserCollecionWithParams(record<ZRModifyUserCollectionInterfaceParams>([&](auto& p) {
                                                   p.userID = QStringLiteral("7");
                                                   p.roadIDs = QStringLiteral("1");
                                               }),
                                               d, f, x);
         }},
        {"road collection taken back",
         [&](auto d, auto f, auto x) {
             // Adding and removing take the same parameter type, so the method called is what
             // decides between them.
             road().removeUserCollecionWithParams(record<ZRModifyUserCollectionInterfaceParams>([&](auto& p) {
                                                      p.userID = QStringLiteral("7");
                                                      p.roadIDs = QStringLiteral("1");
                                                  }),
                                                  d, f, x);
         }},
        {"road comment",
         [&](auto d, auto f, auto x) {
             road().publishCommentRoadConditionWithParams(
                 record<ZRRoadConditionPublishCommentInterfaceParams>([&](auto& p) {
                     p.info_id = 1;
                     p.content = QStringLiteral("畅通");
                     p.user_id = QStringLiteral("7");
                     p.mobile = mobile;
                 }),
                 d, f, x);
         }},
        {"road praise",
         [&](auto d, auto f, auto x) {
             road().praiseRoadConditionWithParams(record<ZRRoadConditionPraiseInterfaceParams>([&](auto& p) {
                                                      p.id = 1;
                                                      p.type = 1;
                                                  }),
                                                  d, f, x);
         }},
        {"road report",
         [&](auto d, auto f, auto x) {
             road().reportRoadConditionWithParams(record<ZRRoadConditionReportInterfaceParams>([&](auto& p) {
                                                      p.userID = QStringLiteral("7");
                                                      p.title = QStringLiteral("澄湾路");
                                                      p.status = QStringLiteral("1");
                                                  }),
                                                  d, f, x);
         }},
        {"station favourites", station(QStringLiteral("audio/edit_favorites"))},
        {"station engine",
         [this](Completion done, Failure fail, Dropped dropped) {
             // The second way to the station server, through QNNetworkEngine instead of
             // QNHttpTool. It takes the same arguments, and user_id is among them here as well, so
             // the same three outcomes are expected.
             QNNetworkEngine::shareInstance().networkEngineWithUrl(
                 servers.platform.baseUrl().toString() + QStringLiteral("/api/video/like.json"),
                 {{QStringLiteral("user_id"), QStringLiteral("7")}}, [done](const QJsonObject&) { done({}); }, fail,
                 dropped);
         }},
    };
    // All rows share the same expectations, so a failure message would not say which request
    // broke; SCOPED_TRACE adds the name. EXPECT keeps going after a failure, and the remaining
    // rows still run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The control run: with nothing changed, the answer has to arrive. Without it, a method
        // that dropped everything would pass the next two lines.
        EXPECT_EQ(heard(c.send, Change::None), QStringList{QStringLiteral("applied")});
        EXPECT_EQ(heard(c.send, Change::LogOut), QStringList{QStringLiteral("dropped")});
        EXPECT_EQ(heard(c.send, Change::LogOutAndIn), QStringList{QStringLiteral("dropped")});
    }
}

// The counterpart of the station favourites case: the same postWithUrl call with a dropped
// handler, but an empty parameter map and so no user_id. Sent as 13900000001 and answered while
// 13800138000 is logged in, it must still read "applied", since such content belongs to no
// account.
TEST_F(ScopedAnswers, AStationRequestNamingNoUserIsNotHeldToTheAccount)
{
    const QStringList events = heard(
        [this](Completion done, Failure fail, Dropped dropped) {
            QNHttpTool::postWithUrl(
                servers.platform.baseUrl().toString() + QStringLiteral("/api/audio/live_recom.json"), {},
                [done](const QJsonObject&) { done({}); }, fail, dropped);
        },
        Change::LogOutAndIn);
    EXPECT_EQ(events, QStringList{QStringLiteral("applied")});
}

TEST_F(ScopedAnswers, AnAnswerForTheChosenCityCountsOnlyWhileItIsChosen)
{
    ZRNewsNetworkEngine& news = ZRNewsNetworkEngine::shareInstance();
    news.setSplashEndpoint(servers.platform.host(), servers.platform.port());
    const struct {
        const char* name;
        Send send;
    } cases[] = {
        {"recommended news",
         [&](auto d, auto f, auto x) {
             news.recommendedNewsWithParams(record<ZRRecommendedNewsParams>([](auto& p) {
                                                p.pageSize = 100;
                                                p.pageNumber = 1;
                                            }),
                                            d, f, x);
         }},
        {"channel news",
         [&](auto d, auto f, auto x) { news.channelNewsWithParams(record<ZRChannelNewsParams>(), d, f, x); }},
        {"city edition banners",
         [&](auto d, auto f, auto x) { news.mainBannersWithParams(record<ZRMainBannersParams>(), d, f, x); }},
        {"home app items",
         [&](auto d, auto f, auto x) {
             news.homePageAppItemsWithParams(record<ZRHomePageAppItemInterfaceParams>(), d, f, x);
         }},
        {"splash of the news engine",
         [&](auto d, auto f, auto x) { news.SplashInfoWithParams(record<ZRSpashParams>(), d, f, x); }},
        {"product line banners",
         [&](auto d, auto f, auto x) {
             first().mainMessageParamWithParams(
                 record<ZRMainMessageInterfaceParams>([](auto& p) { p.setServiceType(QStringLiteral("1007")); }), d, f,
                 x);
         }},
        {"splash images",
         [&](auto d, auto f, auto x) {
             first().splashImagesWithParams(
                 record<ZRSplashImagesInterfaceParams>([](auto& p) { p.serviceType = QStringLiteral("1070"); }), d, f,
                 x);
         }},
        {"discovery items",
         [&](auto d, auto f, auto x) {
             first().mainPageAppItemsWithParams(record<ZRMainPageAppItemsIterfaceParams>(), d, f, x);
         }},
        {"city menus",
         [&](auto d, auto f, auto x) {
             // Equivalent to record() without a fill function. The method has the same name as the
             // one in the discovery case but belongs to the other engine.
             second().mainPageAppItemsWithParams(std::make_shared<ZRAppInterfaceParams>(), d, f, x);
         }},
        {"weather",
         [&](auto d, auto f, auto x) {
             // The city named in the request is the one heard() puts in force, so request and
             // chosen city agree at the moment of sending.
             ZRMainViewNetworkEngine::shareInstance().weatherInfoWithParams(
                 record<ZRWeatherInfoParams>([](auto& p) { p.cityName = QStringLiteral("栖川"); }), d, f, x);
         }},
    };
    // Three runs per row again, but with the city as the change that matters. heard() sets the
    // city name back before each run, so the City run does not spill into the one after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(heard(c.send, Change::None), QStringList{QStringLiteral("applied")});
        // Account A stays logged in throughout this run, so a drop here can come from the city
        // alone.
        EXPECT_EQ(heard(c.send, Change::City), QStringList{QStringLiteral("dropped")});
        // The account does not matter to them.
        EXPECT_EQ(heard(c.send, Change::LogOutAndIn), QStringList{QStringLiteral("applied")});
    }
    // The engine is shared and outlives this fixture, while the server behind the address does
    // not, so the address must not stay set for later tests. The EXPECT checks above do not leave
    // the function, so this line is reached even when they fail; an ASSERT in this body could skip
    // it.
    news.setSplashEndpoint({}, 0);
}
