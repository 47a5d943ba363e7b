// The app item router: its rules in order, the login gate, the violation chain.
#include "features/home/ZRAppItemViewControllerConverter.h"
#include "base/ZRAppBaseViewController.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "tests/features/FeatureStandIn.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

namespace {

// Records what the converter hands over. The list handed gets one entry per handler call, with
// "nil" for a null page, while items grows only for pages derived from ZRAppBaseViewController.
// Their indexes therefore differ: after "nil" and a login page, that page is handed[1] but its
// item is items[0].
class ConverterTest : public ::testing::Test {
protected:
    // The login flag is a text, empty unless a test sets it, because the tests depend on its exact
    // spelling.
    static std::shared_ptr<ZRAppItem> item(const QString& menuType, const QString& name = {},
                                           const QString& needLogin = {})
    {
        auto appItem = std::make_shared<ZRAppItem>();
        appItem->name = QStringLiteral("条目");
        appItem->menuType = menuType;
        appItem->nativeAppClassName = name;
        appItem->needLogin = needLogin;
        appItem->wapAppURLString = QStringLiteral("http://127.0.0.1:1/page");
        return appItem;
    }
    // Converts with a converter that is dropped at once; records what the handler receives.
    void convert(const std::shared_ptr<ZRAppItem>& appItem)
    {
        ZRAppItemViewControllerConverter converter;
        // The handler may run after convert() has returned, as in the violation chain, when the
        // converter is already destroyed. It writes to the fixture through this, so the fixture
        // has to outlive it.
        converter.convertAppItem(appItem, [this](platform::ViewController* page) {
            handed << (page ? QString::fromLatin1(page->metaObject()->className()) : QStringLiteral("nil"));
            if (auto* itemPage = qobject_cast<ZRAppBaseViewController*>(page))
                items << itemPage->appItem();
            pages << page;
        });
    }
    // Finds a single alert, so a closed one must be gone before the next is looked up; the tests
    // process events in between for that reason.
    platform::AlertView* alert() const { return window.window.findChild<platform::AlertView*>(); }
    void logIn(const QString& mobile)
    {
        ZRUserInfo user;
        user.mobile = mobile;
        ZRAppData::shareInstance().setUserInfo(user);
        ZRAppData::shareInstance().isLogin = true;
    }
    // Handed pages belong to the receiver and are deleted here, before the window and servers are
    // destroyed. Null entries do no harm, since deleting a null pointer does nothing.
    void TearDown() override { qDeleteAll(pages); }

    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
    QStringList handed;
    QList<std::shared_ptr<ZRAppItem>> items;
    QList<platform::ViewController*> pages;
};

} // namespace

TEST_F(ConverterTest, ALoginGateAsksFirstAndHandsNilOrTheLoginPageNeverTheItem)
{
    const auto web = item(QStringLiteral("wap"), {}, QStringLiteral("true"));
    convert(web);
    platform::AlertView* asked = alert();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->title(), QStringLiteral("登录提示"));
    EXPECT_EQ(asked->message(), QStringLiteral("访问该功能需要登录，是否登录？"));
    EXPECT_EQ(asked->buttonTitleAtIndex(0), QStringLiteral("否"));
    EXPECT_EQ(asked->buttonTitleAtIndex(1), QStringLiteral("是"));
    // Nothing may be handed over while the question is still open.
    EXPECT_TRUE(handed.isEmpty());
    // "否" ends the conversion with a null page, so the caller still gets its one call.
    asked->buttonAtIndex(0)->click();
    EXPECT_EQ(handed, QStringList{"nil"});
    testsupport::processEvents();

    convert(web);
    // "是" hands over the login page, which must carry the requested item.
    alert()->buttonAtIndex(1)->click();
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed[1], QStringLiteral("ZRQuenlowenLoginViewController"));
    EXPECT_EQ(items.value(0), web) << "the login page carries the item";

    // Logged in, the same item opens at once; "TRUE" or "1" is no login flag.
    testsupport::processEvents();
    logIn(QStringLiteral("13900000001"));
    convert(web);
    convert(item(QStringLiteral("wap"), {}, QStringLiteral("TRUE")));
    EXPECT_EQ(alert(), nullptr);
    // Skips the "nil" and the login page from the two conversions above.
    EXPECT_EQ(handed.mid(2), (QStringList{"VRTWebViewController", "VRTWebViewController"}));
    // Logged out again, because a login would hide whether "1" triggers the question.
    featuretest::logOut();
    convert(item(QStringLiteral("wap"), {}, QStringLiteral("1")));
    // One "nil", one login page, two pages opened while logged in and this last one make five.
    EXPECT_EQ(handed.size(), 5);
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(ConverterTest, OnlyExactKindsAndKnownNamesOpenAnything)
{
    // Covers kinds in the wrong case, an unknown name, a known name in the wrong case, an empty
    // name and an empty kind. None may fall back to a default page.
    for (const auto& [type, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"WAP", ""},
             {"Native_App", "Violation"},
             {"native_app", "Scenery"},
             {"native_app", "violation"},
             {"native_app", ""},
             {"", "Violation"},
             // Named, but their storyboards name classes of later features: nothing opens yet.
             {"native_app", "panvizor_travel"},
             {"native_app", "NewPhoto"}}) {
        convert(item(QLatin1String(type), QLatin1String(name)));
    }
    // An absence cannot be waited for, so a late handler call or request gets 200 ms to appear.
    testsupport::runEventLoop(200);
    EXPECT_TRUE(handed.isEmpty());
    // Not even a menu request may go out, so a "Violation" item of the wrong kind does not start
    // the chain.
    EXPECT_TRUE(servers.platform.requests().isEmpty());
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(ConverterTest, TheViolationChainOpensTheCarsOrTheFormForTheFirstTrafficMenu)
{
    const QString carsPath = QStringLiteral("/civra/service/personalcenter/pcrelevance/queryKeyGroupListInPbt");
    // A user with two registered cars: the cars page, the list in the state.
    logIn(QStringLiteral("13900000001"));
    convert(item(QStringLiteral("native_app"), QStringLiteral("Violation")));
    // The page comes after two requests: the menu query supplies the traffic menu's id, and the
    // car query sends that id as item_id. The id also stays in wzItemID, here "12".
    ASSERT_TRUE(testsupport::waitUntil([&] { return !handed.isEmpty(); }));
    EXPECT_EQ(handed, QStringList{"ZRQueriesCarViewController"});
    // A reference to the shared state, so the checks further down see the changes made by the
    // second conversion.
    const ZRAppData& data = ZRAppData::shareInstance();
    EXPECT_EQ(data.queriesCarList.size(), 2);
    EXPECT_EQ(data.wzItemID, QStringLiteral("12"));
    EXPECT_EQ(servers.requestsTo(carsPath).value(0).query.queryItemValue("item_id"), QStringLiteral("12"));

    // Two menus named "交通": the first alone counts, one car request, one page. A user without a
    // mobile is "unknown", has no cars and gets the form; the list is cleared at the start.
    servers.platform.route(
        QByteArray("GET"), QStringLiteral("/civra/service/menu/levelonemenu/query"), [](const standin::HttpRequest&) {
            return standin::HttpResponse::json(R"({"responseCode":"0","msgInfo":"ok","data":{"levelOneMenuListInfo":[
            {"menuId":"101","menuName":"新闻"},{"menuId":"107","menuName":"交通"},{"menuId":"207","menuName":"交通"}]}})");
        });
    featuretest::logOut();
    // Two copies of the first car and a default entry make three leftovers, so the clearing
    // checked below cannot pass on a list that was already empty.
    ZRAppData::shareInstance().queriesCarList = data.queriesCarList.mid(0, 1) + data.queriesCarList.mid(0, 1);
    ZRAppData::shareInstance().queriesCarList.append(ZRQueriesCarInfo());
    // Lets the counts below cover the second conversion alone.
    servers.platform.clearRequests();
    convert(item(QStringLiteral("native_app"), QStringLiteral("Violation")));
    // Read straight after convert(), before any events are processed, so the clearing must happen
    // at once and not with the answer.
    EXPECT_TRUE(data.queriesCarList.isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return handed.size() == 2; }));
    // Leaves 100 ms for a second page or car request that the later "交通" menu might wrongly cause.
    testsupport::runEventLoop(100);
    EXPECT_EQ(handed.last(), QStringLiteral("ZRViolationQueriesViewController"));
    EXPECT_EQ(handed.size(), 2);
    const QList<standin::HttpRequest> carRequests = servers.requestsTo(carsPath);
    ASSERT_EQ(carRequests.size(), 1);
    // Of the ids 101, 107 and 207, the first whose name is "交通" is 107.
    EXPECT_EQ(carRequests[0].query.queryItemValue("item_id"), QStringLiteral("107"));
    EXPECT_EQ(carRequests[0].query.queryItemValue("mobile"), QStringLiteral("unknown"));
    EXPECT_EQ(data.wzItemID, QStringLiteral("107"));
    EXPECT_TRUE(data.queriesCarList.isEmpty());
}

TEST(ZRAppItemViewControllerConverter, EachLoginPageIsANewOne)
{
    // The caller owns each returned page. Both are kept alive together, so their addresses can be
    // compared without one reusing the other's memory.
    std::unique_ptr<platform::ViewController> first(ZRAppItemViewControllerConverter::loginViewController());
    std::unique_ptr<platform::ViewController> second(ZRAppItemViewControllerConverter::loginViewController());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // The page is identified by the configured storyboard id, so the test follows the
    // configuration and not a fixed class name.
    EXPECT_EQ(first->storyboardIdentifier(),
              ZRAppConfig::shareInstance().modules().mineStoryBoardLoginViewControllerID());
}
