// The person-centre tabs of both editions over the loopback stand-ins: the header's states by
// notification, the points on every appearance, the rows and where they lead, the product
// line's telecom rows filling in as their answers come, and the invitation link.
#include "features/account/ZRPellowmarchPersonCenterTableViewCell.h"
#include "features/account/ZRPellowmarchPersonCenterViewController.h"
#include "features/account/ZRQuenlowenPersonCenterViewController.h"
#include "platform/AlertView.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/ShareService.h"
#include "tests/features/account/AccountTestSupport.h"
#include "tests/support/RefusingPort.h"

#include <QFontMetrics>
#include <QUrlQuery>

namespace {

// Tests look up the recorded requests by these paths. They must equal what the engines ask for, or
// the lists stay empty and the waits run out.
const QString PointsPath = QStringLiteral("/civra-api-client-other/civra/service/points/getPoints");
const QString ChargesPath = QStringLiteral("/civra-api-client-other/civra/service/charges/queryQPMCharges");
const QString BalancePath = QStringLiteral("/civra/service/pc/queryFlowAndCharge/query");
const QString SignPath = QStringLiteral("/civra/service/personalcenter/pcsign/sign");

// Both editions name their page "MinePage"; the storyboard, "Mine" for the city or
// "MineProductLine" for the product line, decides which one is made. The tests steer a page
// through shared state: they change ZRAppData first and then post the login or logout
// notification, since the page draws its header from that data when the notification arrives.
class PersonCentre : public AccountPageTest {
protected:
    template <typename Page>
    Page* openCentre(const QString& storyboard)
    {
        // A scene that is missing or of another type gives null; it is not pushed but handed back,
        // so the caller can check it.
        auto* page = scene<Page>(storyboard, QStringLiteral("MinePage"));
        if (page)
            window.push(page);
        return page;
    }
    // The stand-in's user 13900000001 (points 120, spread code "K7P2Q"), logged in.
    static void logIn()
    {
        // This changes the shared data and posts nothing. A page that is already loaded follows
        // once the test posts ZRAppDataUserLoginedNotification, while one loaded afterwards starts
        // out with the user.
        ZRUserInfo user;
        user.id = "7001";
        user.mobile = "13900000001";
        user.userName = "晨跑的人";
        user.levelName = "青铜";
        user.gradeScore = "120";
        user.high = "200";
        user.spread_code = "K7P2Q";
        ZRAppData::shareInstance().setUserInfo(user);
        ZRAppData::shareInstance().isLogin = true;
    }
    // Searches the whole widget tree below the window, so an alert counts wherever it hangs in it.
    QList<platform::AlertView*> alerts() const { return window.window.findChildren<platform::AlertView*>(); }
    // Shows the page again after another one was on top.
    void reappear()
    {
        // Covering the page with an empty controller and popping that gives it a new appearance
        // without loading it a second time.
        window.push(new platform::ViewController);
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
};

} // namespace

TEST_F(PersonCentre, TheCityHeaderFollowsTheLoginStateAndThePoints)
{
    auto* page = openCentre<ZRQuenlowenPersonCenterViewController>(QStringLiteral("Mine"));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->loginButton()->isHidden());
    EXPECT_FALSE(page->registerLabel()->isHidden());
    // 登录 and 注册 stand in white frames.
    for (platform::Button* button : {page->loginButton(), page->registerButton()}) {
        EXPECT_EQ(button->borderWidth(), 1);
        EXPECT_EQ(button->borderColor(), QColor(Qt::white));
    }
    EXPECT_TRUE(page->headProtraitImageView()->parentWidget()->isHidden());
    EXPECT_TRUE(page->scoreButton()->isHidden());
    EXPECT_EQ(page->nameLabel()->shadowOffset(), QPointF(1, 0.5));
    EXPECT_EQ(page->nameLabel()->shadowColor(), QColor(Qt::black));
    // Points are asked for on load and on every appearance (the first one too), logged in or not
    // ("unknown").
    ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(PointsPath).size() == 2; }));
    // Load and first appearance made two requests, and this reappearance makes the third. The
    // waits compare for equality, so the expected count is exact and not a lower limit.
    reappear();
    ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(PointsPath).size() == 3; }));
    EXPECT_TRUE(servers.requestsTo(PointsPath).at(0).body.contains("unknown"));
    EXPECT_TRUE(waitForTip("用户不存在"));

    // A login elsewhere: the logged-in header, then the points of the answer.
    logIn();
    // Without a score the title shows "?". Emptying it before the post makes sure that the 120
    // seen later comes from the server's answer and not from an earlier one.
    ZRAppData::shareInstance().userInfo->score = QVariant();
    platform::NotificationCenter::defaultCenter().post(ZRAppDataUserLoginedNotification);
    EXPECT_TRUE(page->loginButton()->isHidden());
    EXPECT_FALSE(page->scoreButton()->isHidden());
    EXPECT_EQ(page->nameLabel()->text(), "晨跑的人");
    EXPECT_EQ(page->scoreButton()->title(), "积分:?分");
    EXPECT_TRUE(page->scoreButton()->font().underline());
    EXPECT_EQ(page->yaoqingCodeLabel()->title(), "  我的邀请码：K7P2Q");
    // The new appearance asks for the points again. The answer goes to two places, the button's
    // title and the shared user's score, and both are checked.
    reappear();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->scoreButton()->title() == "积分:120分"; }));
    EXPECT_EQ(ZRAppData::shareInstance().userInfo->score.toInt(), 120);
    testsupport::saveWidgetPicture(page->view(), "person-centre-city");

    // Without a code the title keeps "无"; a logout notification brings the buttons back.
    ZRAppData::shareInstance().userInfo->spread_code.clear();
    // Changing the code in ZRAppData does not redraw anything by itself; posting the login
    // notification again makes the page rebuild its header from the changed user.
    platform::NotificationCenter::defaultCenter().post(ZRAppDataUserLoginedNotification);
    EXPECT_EQ(page->yaoqingCodeLabel()->title(), "  我的邀请码：无");
    platform::NotificationCenter::defaultCenter().post(ZRAppDataUserUnloginedNotification);
    EXPECT_FALSE(page->loginButton()->isHidden());
    EXPECT_TRUE(page->yaoqingCodeLabel()->isHidden());
}

TEST_F(PersonCentre, LoadingWithAUserShowsTheLoggedInHeaderAndTellsEveryObserver)
{
    // The user must be there before the page loads, because this test is about a load that finds
    // one.
    logIn();
    int posted = 0;
    QObject context;
    // Registered before the page loads, since the notification is posted during the load; an
    // observer added later would count 0.
    platform::NotificationCenter::defaultCenter().addObserver(ZRAppDataUserLoginedNotification, &context,
                                                              [&](const platform::Notification&) { ++posted; });
    auto board = platform::Storyboard::storyboardWithName(QStringLiteral("Mine"));
    // Made by hand instead of through openCentre, which would push the page and mix the effects of
    // an appearance with those of the load.
    auto* page = qobject_cast<ZRQuenlowenPersonCenterViewController*>(
        board->instantiateViewControllerWithIdentifier("MinePage"));
    ASSERT_TRUE(page);
    page->view(); // loads, before any appearance
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(page->loginButton()->isHidden());
    EXPECT_EQ(page->nameLabel()->text(), "晨跑的人");
    // The page was never pushed, so no navigation owns it and the test deletes it.
    delete page;
}

TEST_F(PersonCentre, CityRowsNeedALoginExceptTheMessageCentre)
{
    auto* page = openCentre<ZRQuenlowenPersonCenterViewController>(QStringLiteral("Mine"));
    ASSERT_EQ(page->personInfoListTableView()->numberOfSections(), 2);
    EXPECT_EQ(page->personInfoListTableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(page->personInfoListTableView()->numberOfRowsInSection(1), 5);
    for (const auto& section : page->cellDataArray()) {
        // Comparing the two has_value results with != is an exclusive or: a row leads on by a
        // segue or by a controller class, and a row with both or with neither fails.
        for (const auto& row : section)
            EXPECT_TRUE(row.segue().has_value() != row.viewControllerClass().has_value()) << row.title().toStdString();
    }
    // Nobody is logged in during this loop, so the rows that need a user end at the login page;
    // {0, 1}, the message centre, opens its own page all the same.
    const struct {
        int section, row;
        const char* opens;
    } rows[] = {{0, 0, "ZRQuenlowenLoginViewController"},
                {0, 1, "ZRMessageCenterViewController"},
                {1, 0, "ZRQuenlowenLoginViewController"},
                {1, 4, "ZRQuenlowenLoginViewController"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.opens);
        // Calls the delegate method directly, so the result does not depend on the layout or on
        // mouse events.
        page->didSelectRowAtIndexPath(page->personInfoListTableView(), {row.section, row.row});
        testsupport::processEvents();
        ASSERT_NE(window.top(), page);
        EXPECT_STREQ(window.top()->metaObject()->className(), row.opens);
        EXPECT_TRUE(window.top()->hidesBottomBarWhenPushed());
        // The cast sorts out the login rows. For the message centre it gives null and the handler
        // check is skipped.
        if (auto* login = qobject_cast<ZRLoginViewController*>(window.top())) {
            login->completionHandler()(std::nullopt); // no user: the login page stays
            EXPECT_EQ(window.top(), login);
        }
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }

    // Logged in, the coupons row makes its page through the registry; the profile its scene.
    logIn();
    page->didSelectRowAtIndexPath(page->personInfoListTableView(), {0, 0});
    testsupport::processEvents();
    EXPECT_STREQ(window.top()->metaObject()->className(), "ZRQuenlowenPersonInfoViewController");
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    // This row finds its controller by class name. When the registry knows no such class there is
    // nothing to push, and the selection must leave the page on top instead of failing.
    page->didSelectRowAtIndexPath(page->personInfoListTableView(), {1, 0});
    EXPECT_EQ(window.top(), page); // "QNMyCouponController" is not linked into this test
}

TEST_F(PersonCentre, ThePointsRecordOpensOnlyFromAWebAddressOfTheRemoteParameters)
{
    auto* page = openCentre<ZRQuenlowenPersonCenterViewController>(QStringLiteral("Mine"));
    ZRRelevantParamInfo& params = ZRAppData::shareInstance().relevantParamInfo;
    // Covers an empty address, a script and a local file. The address comes from the remote
    // parameters, so it has to be checked on every touch and not once on load.
    for (const char* address : {"", "javascript:alert(1)", "file:///etc/passwd"}) {
        params.pointsDetailURL = QString::fromLatin1(address);
        page->scoreButtonTouched();
        EXPECT_EQ(window.top(), page) << address;
    }
    logIn();
    // The address ends in "mobile=" because the user's number is appended to it as it stands,
    // giving "mobile=13900000001".
    params.pointsDetailURL = QStringLiteral("http://127.0.0.1:1/points.html?mobile=");
    page->scoreButtonTouched();
    ASSERT_NE(window.top(), page);
    EXPECT_EQ(window.top()->title(), "用户积分记录");
    EXPECT_EQ(window.top()->property("webPageURLString").toString(),
              "http://127.0.0.1:1/points.html?mobile=13900000001");

    // The link is a static function of the code alone, so it needs no user: the server comes from
    // the configuration and the code ends the query.
    EXPECT_EQ(ZRQuenlowenPersonCenterViewController::invitationLink("K7P2Q"),
              ZRAppConfig::shareInstance().invitationPageServer() + "/index/node_829.shtml?&code=K7P2Q");
}

// These functions turn an answer into a row's text without a page or a server, so a plain TEST
// will do.
TEST(PellowmarchTelecomTexts, AnswersBecomeTheRowsTexts)
{
    using Page = ZRPellowmarchPersonCenterViewController;
    // The arrearage decides which text is shown. From 1 yuan on the debt replaces the balance,
    // while 0.5 and 0.99 still give the balance. A missing value counts as 0, numbers may come as
    // text, and amounts have two decimals, so "7.456" becomes 7.46.
    const struct {
        QVariant balance, arrearage;
        const char* text;
    } bills[] = {{48.2, 0.5, "余额:48.20元"},
                 {48.2, 12.3, "当前欠费:12.30元"},
                 {QVariant(), 1, "当前欠费:1.00元"},
                 {QVariant(), QVariant(), "余额:0.00元"},
                 {"7.456", "0.99", "余额:7.46元"}};
    for (const auto& bill : bills) {
        ZRBalanceQuiryInfo info;
        info.balance = bill.balance;
        info.arrearage = bill.arrearage;
        EXPECT_EQ(Page::balanceChargesText(info), QString::fromUtf8(bill.text));
    }
    // The charge follows the same rule as the balance: no value reads as 0.00, and a number given
    // as text is converted.
    EXPECT_EQ(Page::qpmChargesText(QVariant()), "澜舟付余额:0.00元");
    EXPECT_EQ(Page::qpmChargesText(QStringLiteral("36.5")), "澜舟付余额:36.50元");

    // Builds one package of the answer. The amounts are passed as text so that fractions and
    // unreadable values can be tried as well.
    const auto package = [](const char* kind, const char* total, const char* leave) {
        ZRflowQueryInfo info;
        info.itemCode = QString::fromUtf8(kind);
        info.total = QString::fromUtf8(total);
        info.leave = QString::fromUtf8(leave);
        return info;
    };
    EXPECT_EQ(Page::flowBalanceText({}), "总计：0MB，剩余：0MB");
    EXPECT_EQ(Page::flowBalanceText({package("国际漫游流量MB", "500", "400")}), "总计：0MB，剩余：0MB");
    // The amounts are added up before the fraction goes: 100.7 + 50.6 = 151.3 gives 151, and 10.9
    // + 0.4 = 11.3 gives 11. Cutting each amount first would give 150 and 10. The package "其他" is
    // left out, as is the roaming one above; otherwise the total would be 160.
    EXPECT_EQ(Page::flowBalanceText({package("国内手机上网流量MB", "100.7", "10.9"),
                                     package("省内闲时流量包", "50.6", "0.4"), package("其他", "9", "9")}),
              "总计：151MB，剩余：11MB");
    // Text that is no number, and empty text, count as 0 and do not spoil the sum.
    EXPECT_EQ(Page::flowBalanceText({package("省内手机上网流量MB", "abc", "")}), "总计：0MB，剩余：0MB");

    ZRSkelboJiFenInfo points;
    EXPECT_EQ(Page::skelboJiFenText(points), "0分");
    points.cur_val_pnt = "1860";
    EXPECT_EQ(Page::skelboJiFenText(points), "1860分");
}

TEST_F(PersonCentre, TheProductLineRowsFillInFromTheTelecomAnswers)
{
    auto* page = openCentre<ZRPellowmarchPersonCenterViewController>(QStringLiteral("MineProductLine"));
    ASSERT_TRUE(page);
    // Stops the test if rows are missing, as the checks below index into this array.
    ASSERT_EQ(page->cellDataArray().size(), 9);
    EXPECT_EQ(page->qpmCharges(), "登录后查询您的澜舟付");
    EXPECT_EQ(page->skelboJiFen(), "登录后查询澜舟积分");
    EXPECT_EQ(page->cellDataArray().at(2).subTitle(), "登录后查询话费");

    logIn();
    // The post starts the telecom queries; until it comes, the rows keep the logged-out texts
    // checked above.
    platform::NotificationCenter::defaultCenter().post(ZRAppDataUserLoginedNotification);
    // The rank needs no answer. It is put together at once from levelName, gradeScore and high of
    // the user, here 青铜, 120 and 200.
    EXPECT_EQ(page->rankLabel()->text(), "等级:青铜(120/200)");
    // The four answers may come in any order, so this waits until no placeholder is left. A failed
    // query would end the wait too, which is why the exact texts are compared afterwards.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return page->qpmCharges() != "登录后查询您的澜舟付" && page->balanceCharges() != "登录后查询话费"
            && page->flowBalance() != "登录后查询流量" && page->skelboJiFen() != "登录后查询澜舟积分";
    }));
    EXPECT_EQ(page->qpmCharges(), "澜舟付余额:36.50元");
    EXPECT_EQ(page->balanceCharges(), "余额:48.20元");
    EXPECT_EQ(page->flowBalance(), "总计：1524MB，剩余：1092MB");
    EXPECT_EQ(page->skelboJiFen(), "1860分");
    // The table's row must show the same text as the property, so an answer has to reach the row
    // data as well.
    EXPECT_EQ(page->cellDataArray().at(3).subTitle(), "总计：1524MB，剩余：1092MB");
    // Both account queries name the line by its number alone; the sign-in carries the user.
    for (const QString& path : {ChargesPath, BalancePath})
        EXPECT_EQ(servers.requestsTo(path).value(0).url.query(), "accNbr=13900000001") << path.toStdString();
    // The sign-in has no row of its own and the wait above does not cover it, so it gets its own
    // wait before at(0) is used.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !servers.requestsTo(SignPath).isEmpty(); }));
    const QUrlQuery sign = servers.requestsTo(SignPath).at(0).query;
    EXPECT_EQ(sign.queryItemValue("mobile"), "13900000001");
    EXPECT_EQ(sign.queryItemValue("paId"), "7001");
    EXPECT_EQ(sign.queryItemValue("cityCode"), "990200");
    auto* cell = qobject_cast<ZRPellowmarchPersonCenterTableViewCell*>(
        page->personInfoListTableView()->cellForRowAtIndexPath({0, 0}));
    // The cell is used below, so a missing cell or one of another class ends the test here.
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->subTitleLabel()->isHidden()); // an empty subtitle takes no line
    EXPECT_EQ(cell->subTitleHeightConstraint(), 0);
    testsupport::saveWidgetPicture(page->view(), "person-centre-product-line");

    // A logout puts the placeholders back, written with 陆.
    platform::NotificationCenter::defaultCenter().post(ZRAppDataUserUnloginedNotification);
    EXPECT_EQ(page->qpmCharges(), "登陆后查询您的澜舟付");
    EXPECT_EQ(page->balanceCharges(), "登陆后查询话费");
    EXPECT_EQ(page->flowBalance(), "登陆后查询流量");
    EXPECT_EQ(page->skelboJiFen(), "登陆后查询澜舟积分");
    EXPECT_FALSE(page->loginButton()->isHidden());
}

TEST_F(PersonCentre, EachFailedTelecomQueryReportsItselfAndTheRowsWaitEmptyUntilAnswered)
{
    // Both engines are shared instances. They must point to the refusing port before the page
    // loads, as the load already sends queries.
    testsupport::RefusingPort refusing;
    ZRCivraFirstTermNetworkEngine::shareInstance().setPortNumber(refusing.port());
    ZRPersonCenterNetworkEngine::shareInstance().setPortNumber(refusing.port());
    // With a user present before the load, the rows start without any text instead of with the
    // "log in first" placeholders.
    logIn();
    auto board = platform::Storyboard::storyboardWithName(QStringLiteral("MineProductLine"));
    auto* page = qobject_cast<ZRPellowmarchPersonCenterViewController*>(
        board->instantiateViewControllerWithIdentifier("MinePage"));
    ASSERT_TRUE(page);
    page->view();
    // Loaded with a user: the telecom rows have no text yet, their line stays (21 points).
    EXPECT_FALSE(page->cellDataArray().at(4).subTitle().has_value());
    window.push(page);
    auto* cell = qobject_cast<ZRPellowmarchPersonCenterTableViewCell*>(
        page->personInfoListTableView()->cellForRowAtIndexPath({0, 2}));
    // The failure may already have arrived, or the table may have no cell for this row, so the
    // empty line is checked only while it can be seen. A subtitle without a value keeps its 21
    // points so the row does not jump when the text comes; an empty string, as in row 0, takes 0.
    if (cell && !page->balanceCharges()) {
        EXPECT_FALSE(cell->subTitleLabel()->isHidden());
        EXPECT_EQ(cell->subTitleHeightConstraint(), 21);
    }
    // These test whether a text is there, not what it says: a failure counts as an answer and must
    // fill the row, or the user would wait for good.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->skelboJiFen() && page->qpmCharges(); }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->balanceCharges() && page->flowBalance(); }));
    EXPECT_EQ(page->qpmCharges(), "澜舟付查询失败");
    EXPECT_EQ(page->balanceCharges(), "话费查询失败");
    EXPECT_EQ(page->flowBalance(), "流量查询失败");
    EXPECT_EQ(page->skelboJiFen(), "澜舟积分查询失败");
    // The tip for the points is "澜舟积分失败", shorter than the row's "澜舟积分查询失败"; the other three tips
    // equal their row texts.
    for (const char* tip : {"澜舟付查询失败", "话费查询失败", "流量查询失败", "澜舟积分失败"})
        EXPECT_TRUE(waitForTip(QString::fromUtf8(tip))) << tip;
    // The remote parameters failed too: the built-in invitation text and download address.
    EXPECT_TRUE(ZRAppData::shareInstance().relevantParamInfo.softShareSms.startsWith("曾经有多少机会"));
    EXPECT_EQ(ZRAppData::shareInstance().relevantParamInfo.menuShareURL,
              ZRAppConfig::shareInstance().defaultDownloadURL());
}

TEST_F(PersonCentre, ProductLineRowsOpenPartnerPagesTheViolationQueryOrNothing)
{
    auto* page = openCentre<ZRPellowmarchPersonCenterViewController>(QStringLiteral("MineProductLine"));
    // The rows are counted within section 0. They are tried without a user, so these pages must
    // not ask for a login.
    const struct {
        int row;
        const char* title;
        const char* path;
    } pages[] = {{1, "我的沐采", "/member/person.jhtml"},
                 {2, "话费查询", "/zt/v/newpay/"},
                 {3, "流量查询", "/dorvane/pages/liuliang/"},
                 {6, "水电煤查缴", "/civra-api-client-web/waterEleGas/wap/dispacher/toIndividualBilling"},
                 {8, "预约挂号查询", "/dorvane/pages/sousuo/"}};
    for (const auto& web : pages) {
        SCOPED_TRACE(web.title);
        page->didSelectRowAtIndexPath(page->personInfoListTableView(), {0, web.row});
        ASSERT_NE(window.top(), page);
        EXPECT_EQ(window.top()->title(), QString::fromUtf8(web.title));
        // The end of the address is enough here; the host in front of it is left open.
        EXPECT_TRUE(window.top()->property("webPageURLString").toString().endsWith(QString::fromUtf8(web.path)));
        EXPECT_TRUE(window.top()->hidesBottomBarWhenPushed());
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
    // These two rows do nothing at all when selected: no page opens, and the check after the loop
    // shows that no alert came either.
    for (int row : {4, 5}) {
        page->didSelectRowAtIndexPath(page->personInfoListTableView(), {0, row});
        EXPECT_EQ(window.top(), page);
    }
    EXPECT_TRUE(alerts().isEmpty());

    // The violation query: logged out, the question, whose "确定" opens the login page.
    page->didSelectRowAtIndexPath(page->personInfoListTableView(), {0, 7});
    // Exactly one alert may be up, and at(0) below relies on it being there.
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().at(0)->message(), "您还没登录，请先登录");
    // Button 1 is "确定". Selecting the row does not open the login page by itself; this answer
    // does.
    alerts().at(0)->dismissWithClickedButtonIndex(1);
    testsupport::processEvents();
    EXPECT_STREQ(window.top()->metaObject()->className(), "ZRPellowmarchLoginViewController");
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    // Row 0 opens the login page or, with a user, the profile.
    page->didSelectRowAtIndexPath(page->personInfoListTableView(), {0, 0});
    EXPECT_STREQ(window.top()->metaObject()->className(), "ZRPellowmarchLoginViewController");
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    // No notification is posted here, so the row has to look at the login state when it is
    // selected and not at one kept from before.
    logIn();
    page->didSelectRowAtIndexPath(page->personInfoListTableView(), {0, 0});
    EXPECT_STREQ(window.top()->metaObject()->className(), "ZRPellowmarchPersonInfoViewController");
}

TEST_F(PersonCentre, TheCityHeaderConstantsFollowTheScreensPixelSize)
{
    // The sign of scoreOffset matters: it is added to half the screen for the score and subtracted
    // for the invitation code. With a width of 375 the half is 187, so scorewidth is 157 and
    // yaoqingWidth 217, and together they give twice the half.
    const struct {
        const char *size, *scale;
        int pertopjuli, scoreOffset, top;
    } screens[] = {{"375x667", "2", 80, -30, 10}, {"414x736", "3", 100, -30, 20}, {"320x568", "2", 60, -30, 10}};
    logIn();
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.size);
        // Both variables are set before the page is made, because it chooses its constants when it
        // loads. For the same reason each screen gets a new page.
        qputenv("CITYMEDIA_SCREEN_SIZE", screen.size);
        qputenv("CITYMEDIA_SCREEN_SCALE", screen.scale);
        auto board = platform::Storyboard::storyboardWithName(QStringLiteral("Mine"));
        // The page is never pushed, so the test owns it; it is gone before the next screen is set.
        std::unique_ptr<ZRQuenlowenPersonCenterViewController> page(
            qobject_cast<ZRQuenlowenPersonCenterViewController*>(
                board->instantiateViewControllerWithIdentifier("MinePage")));
        ASSERT_TRUE(page);
        page->view();
        // An integer division, so an odd width loses its half point: 375 gives 187.
        const int half = platform::Screen::mainScreen().width() / 2;
        EXPECT_EQ(page->pertopjuli(), screen.pertopjuli);
        EXPECT_EQ(page->scorewidth(), half + screen.scoreOffset);
        EXPECT_EQ(page->yaoqingWidth(), half - screen.scoreOffset);
        EXPECT_EQ(page->scoreTop(), screen.top);
        EXPECT_EQ(page->yaoqingTop(), screen.top);
        // The whole invitation code shows, whatever the screen.
        const platform::Button* code = page->yaoqingCodeLabel();
        EXPECT_EQ(code->title(), "  我的邀请码：K7P2Q");
        // Measures the title in the button's own font. The lower limit of 12 pixels in the next
        // check keeps the text from fitting merely by shrinking until nobody can read it.
        EXPECT_LE(QFontMetrics(code->font()).horizontalAdvance(code->title()), code->width());
        EXPECT_GE(code->font().pixelSize(), 12);
    }
    // The environment belongs to the whole process, so tests that run later would otherwise get
    // the last screen of this loop.
    qunsetenv("CITYMEDIA_SCREEN_SIZE");
    qunsetenv("CITYMEDIA_SCREEN_SCALE");
}

TEST_F(PersonCentre, TheInvitationShareCarriesTheUsersCode)
{
    // The code in the shared texts is the user's, so the user has to be set before the button is
    // clicked.
    logIn();
    auto* page = openCentre<ZRQuenlowenPersonCenterViewController>(QStringLiteral("Mine"));
    page->perShareBtnLabel()->click();
    platform::ShareService& kit = platform::ShareService::shared();
    // The click leaves one content per target in the shared service, and the test reads these back
    // instead of watching a share window.
    const platform::ShareContent chat = kit.content(platform::ShareTarget::MessengerChat);
    EXPECT_EQ(chat.title, "快来下载无线栖川吧");
    EXPECT_EQ(chat.text, "注册时填写我的邀请码K7P2Q，你会得更多积分哦");
    // Compares the beginning only, so something may follow the link in the shared address.
    EXPECT_TRUE(chat.url.startsWith(ZRQuenlowenPersonCenterViewController::invitationLink("K7P2Q")));
    // The timeline has its own title, which carries the code itself, whereas the chat's title does
    // not and leaves the code to the text.
    EXPECT_EQ(kit.content(platform::ShareTarget::MessengerTimeline).title, "下载无线栖川，邀请码K7P2Q");
}
