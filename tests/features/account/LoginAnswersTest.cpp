// Login answers both editions' pages read alike: an answer without a record naming a user is a
// failed login, an answer that arrives after the user left the page still logs the user in, and
// an answer to a login that is no longer the latest account action (another login, a logout)
// changes nothing, nor does any answer to a request the pages made for a user who has left.
#include "AccountTestSupport.h"

#include "features/account/ZRAddYaoQingCodeViewController.h"
#include "features/account/ZRModifyAgeViewController.h"
#include "features/account/ZRModifyNameViewController.h"
#include "features/account/ZRPellowmarchLoginViewController.h"
#include "features/account/ZRPellowmarchPersonCenterViewController.h"
#include "features/account/ZRPellowmarchPersonInfoViewController.h"
#include "features/account/ZRQuenlowenLoginViewController.h"
#include "features/account/ZRQuenlowenPersonCenterViewController.h"
#include "features/account/ZRQuenlowenPersonInfoViewController.h"
#include "features/home/ZRAppItemViewControllerConverter.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/CredentialStore.h"
#include "platform/NotificationCenter.h"
#include "platform/SocialLoginService.h"
#include "platform/TextField.h"
#include "tests/support/TakenAnswers.h"

namespace {

class LoginAnswersTest : public AccountPageTest {
protected:
    enum class Edition { City, ProductLine };

    QPointer<ZRLoginViewController> openLogin(Edition edition, const QString& mobile = QStringLiteral("13900000001"),
                                              const QString& password = QStringLiteral("123456"))
    {
        ZRLoginViewController* page = edition == Edition::City
            ? qobject_cast<ZRLoginViewController*>(ZRAppItemViewControllerConverter::loginViewController())
            : scene<ZRPellowmarchLoginViewController>(QStringLiteral("MineProductLine"),
                                                      QStringLiteral("LoginViewController"));
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        page->setCompletionHandler([this](const std::optional<ZRUserInfo>& user) {
            reported << (user ? user->mobile : QStringLiteral("nil"));
        });
        window.push(page);
        page->telephoneNumberTextField()->setText(mobile);
        page->passwordTextField()->setText(password);
        return page;
    }
    // The user leaves the page: it is popped and goes.
    void leave(QPointer<ZRLoginViewController> page)
    {
        window.navigation->popToRootViewControllerAnimated(false);
        delete page.data();
        testsupport::processEvents();
    }
    // A login on a page of its own, answered at once; the page then goes.
    void logIn(Edition edition, const QString& mobile, const QString& password)
    {
        QPointer<ZRLoginViewController> page = openLogin(edition, mobile, password);
        ASSERT_FALSE(page.isNull());
        page->loginButton()->click();
        ASSERT_TRUE(testsupport::waitUntil([&] {
            const ZRAppData& data = ZRAppData::shareInstance();
            return data.isLogin && data.userInfo && data.userInfo->mobile == mobile;
        }));
        clearTips();
        leave(page);
    }
    // The logout button of the edition's profile page.
    void logOutOnProfilePage(Edition edition)
    {
        platform::ViewController* page = edition == Edition::City
            ? static_cast<platform::ViewController*>(
                scene<ZRQuenlowenPersonInfoViewController>(QStringLiteral("Mine"), QStringLiteral("PersonInfo")))
            : scene<ZRPellowmarchPersonInfoViewController>(QStringLiteral("MineProductLine"),
                                                           QStringLiteral("PersonInfo"));
        ASSERT_NE(page, nullptr);
        window.push(page);
        if (auto* city = qobject_cast<ZRQuenlowenPersonInfoViewController*>(page))
            city->quitButtonTouched();
        else
            qobject_cast<ZRPellowmarchPersonInfoViewController*>(page)->quitButtonTouched();
        ASSERT_FALSE(ZRAppData::shareInstance().isLogin);
        const QPointer<platform::ViewController> gone(page);
        window.navigation->popToRootViewControllerAnimated(false);
        delete gone.data();
        testsupport::processEvents();
    }
    // Opens a new form page of that class, types the text into its field and taps its button.
    template <typename Page>
    std::function<void()> formSending(const QString& text)
    {
        return [this, text] {
            auto* page = new Page;
            window.push(page);
            auto* field = page->view()->template findChild<platform::TextField*>();
            auto* button = page->view()->template findChild<platform::Button*>();
            ASSERT_TRUE(field && button);
            field->setText(text);
            button->click();
        };
    }
    // A login on a login page above the pages open now, answered with the person information
    // and points it asks for; the login page then goes and the pages under it stay.
    void logInAbove(const QString& mobile, const QString& password)
    {
        const int infos = finished.count(PersonInfoPath);
        const int points = finished.count(PointsPath);
        QPointer<ZRLoginViewController> page = openLogin(Edition::City, mobile, password);
        ASSERT_FALSE(page.isNull());
        page->loginButton()->click();
        ASSERT_TRUE(testsupport::waitUntil([&] {
            const ZRAppData& data = ZRAppData::shareInstance();
            return data.isLogin && data.userInfo && data.userInfo->mobile == mobile
                && finished.count(PersonInfoPath) > infos && finished.count(PointsPath) > points;
        }));
        delete page.data();
        testsupport::processEvents();
    }
    // The logout button of the city's profile page, opened above the pages open now.
    void logOutAbove()
    {
        QPointer<ZRQuenlowenPersonInfoViewController> page =
            scene<ZRQuenlowenPersonInfoViewController>(QStringLiteral("Mine"), QStringLiteral("PersonInfo"));
        ASSERT_FALSE(page.isNull());
        window.push(page);
        page->quitButtonTouched();
        ASSERT_FALSE(ZRAppData::shareInstance().isLogin);
        delete page.data();
        testsupport::processEvents();
    }
    // Opens the gate and waits until the client has taken the answer held for each path.
    bool release(standin::AnswerGate& gate, const QStringList& paths)
    {
        QHash<QString, int> expected;
        for (const QString& path : paths)
            expected[path] = finished.count(path) + 1;
        gate.open();
        return testsupport::waitUntil([&] {
            testsupport::processEvents();
            return std::all_of(paths.begin(), paths.end(),
                               [&](const QString& path) { return finished.count(path) >= expected.value(path); });
        });
    }

    static inline const QString PersonInfoPath =
        QStringLiteral("/civra-api-client-major/civra/service/user/getPerInfo");
    static inline const QString PointsPath = QStringLiteral("/civra-api-client-other/civra/service/points/getPoints");
    QStringList reported;
    // Answers the client has taken, by path.
    testsupport::TakenAnswers finished;
};

} // namespace

TEST_F(LoginAnswersTest, AnAnswerWithoutARecordNamingAUserIsAFailedLogin)
{
    for (const QByteArray body :
         {QByteArray(R"({"responseCode":0,"msgInfo":"成功","msgDetailInfo":"登录成功"})"),
          QByteArray(R"({"responseCode":0,"msgInfo":"成功","msgDetailInfo":"登录成功","data":{}})"),
          QByteArray(R"({"responseCode":0,"msgInfo":"成功","data":{"userName":"","mobile":""}})")}) {
        servers.platform.route(QByteArray("GET"), LoginPath,
                               [body](const standin::HttpRequest&) { return standin::HttpResponse::json(body); });
        for (const Edition edition : {Edition::City, Edition::ProductLine}) {
            SCOPED_TRACE(body.toStdString() + (edition == Edition::City ? " city" : " product line"));
            QPointer<ZRLoginViewController> page = openLogin(edition);
            ASSERT_FALSE(page.isNull());
            page->loginButton()->click();
            ASSERT_TRUE(waitForTip(ZRLoginViewController::NoUserRecordDescription));
            EXPECT_FALSE(tips().contains(QStringLiteral("登录成功")));
            EXPECT_FALSE(ZRAppData::shareInstance().isLogin);
            EXPECT_TRUE(reported.isEmpty());
            EXPECT_FALSE(testsupport::labelTexts(page->view()).contains(QStringLiteral("正在登陆...")));
            // The page may send again.
            clearTips();
            page->loginButton()->click();
            EXPECT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(LoginPath).size() == 2; }));
            ASSERT_TRUE(waitForTip(ZRLoginViewController::NoUserRecordDescription));
            clearTips();
            window.navigation->popViewControllerAnimated(false);
            servers.platform.clearRequests();
            reported.clear();
        }
    }
}

TEST_F(LoginAnswersTest, AnAnswerAfterTheUserLeftThePageStillRecordsTheLogin)
{
    for (const Edition edition : {Edition::City, Edition::ProductLine}) {
        SCOPED_TRACE(int(edition));
        featuretest::logOut();
        QObject context;
        QList<QObject*> notified;
        platform::NotificationCenter::defaultCenter().addObserver(
            ZRAppDataUserLoginedNotification, &context,
            [&notified](const platform::Notification& n) { notified << n.sender(); });
        QPointer<ZRLoginViewController> page = openLogin(edition);
        ASSERT_FALSE(page.isNull());
        // The user leaves as the server takes the login; the page is gone before the answer.
        QObject::connect(&servers.platform, &standin::HttpServer::requestReceived, &context,
                         [this, page](const standin::HttpRequest& request) {
                             if (request.path != LoginPath || !page)
                                 return;
                             window.navigation->popViewControllerAnimated(false);
                             delete page.data();
                         });
        page->loginButton()->click();
        ASSERT_TRUE(testsupport::waitUntil([] { return ZRAppData::shareInstance().isLogin; }));
        EXPECT_TRUE(page.isNull());
        const ZRAppData& data = ZRAppData::shareInstance();
        ASSERT_TRUE(data.userInfo.has_value());
        EXPECT_EQ(data.userInfo->mobile, QStringLiteral("13900000001"));
        EXPECT_EQ(data.userInfo->userName, QStringLiteral("晨跑的人"));
        EXPECT_EQ(data.userInfo->isAutoLogin, edition == Edition::ProductLine);
        EXPECT_EQ(notified, QList<QObject*>{nullptr});
        // The city edition completes the record, page or no page; the product line asks nothing.
        const int asked = edition == Edition::City ? 1 : 0;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return servers.requestsTo(PersonInfoPath).size() == asked && servers.requestsTo(PointsPath).size() == asked;
        }));
        // Only the page's own reactions are skipped: no tip and no user reported.
        EXPECT_FALSE(tips().contains(QStringLiteral("登录成功")));
        EXPECT_FALSE(reported.contains(QStringLiteral("13900000001")));
        reported.clear();
        servers.platform.clearRequests();
    }
}

TEST_F(LoginAnswersTest, ALateAnswerChangesNothingOnceAnotherLoginOrALogoutCame)
{
    const QString a = QStringLiteral("13900000001");
    const QString b = QStringLiteral("13800138000");
    const QString aKey = QStringLiteral("ZRUserInfo/password/") + a;
    for (const Edition edition : {Edition::City, Edition::ProductLine}) {
        for (const bool thenLogOut : {false, true}) {
            SCOPED_TRACE(std::string(edition == Edition::City ? "city" : "product line")
                         + (thenLogOut ? ", B logs in and out" : ", B logs in"));
            featuretest::logOut();
            platform::CredentialStore::shared().removeSecret(aKey);
            // A's login is taken by the server, its answer held; A leaves the page.
            standin::AnswerGate gate;
            servers.platform.holdAnswers(LoginPath, &gate);
            QPointer<ZRLoginViewController> page = openLogin(edition, a, QStringLiteral("123456"));
            ASSERT_FALSE(page.isNull());
            page->loginButton()->click();
            // Held once the server has taken it.
            ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(LoginPath).size() == 1; }));
            servers.platform.holdAnswers(LoginPath, nullptr);
            leave(page);

            logIn(edition, b, QStringLiteral("654321"));
            if (thenLogOut)
                logOutOnProfilePage(edition);
            ASSERT_TRUE(release(gate, {LoginPath}));

            const ZRAppData& data = ZRAppData::shareInstance();
            EXPECT_EQ(data.isLogin, !thenLogOut);
            ASSERT_TRUE(edition == Edition::City && thenLogOut ? !data.userInfo.has_value()
                                                               : data.userInfo.has_value());
            if (data.userInfo) {
                EXPECT_EQ(data.userInfo->mobile, b);
                EXPECT_EQ(data.userInfo->isAutoLogin, edition == Edition::ProductLine && !thenLogOut);
            }
            // A's password is kept nowhere.
            EXPECT_TRUE(platform::CredentialStore::shared().secret(aKey).isEmpty());
            EXPECT_FALSE(tips().contains(QStringLiteral("登录成功")));
            servers.platform.clearRequests();
            reported.clear();
        }
    }
}

TEST_F(LoginAnswersTest, PersonInformationAndPointsOfAUserWhoLeftAreDropped)
{
    // A logs in; A's person information and points are held until A has logged out and B in.
    standin::AnswerGate gate;
    servers.platform.holdAnswers(PersonInfoPath, &gate);
    servers.platform.holdAnswers(PointsPath, &gate);
    logIn(Edition::City, QStringLiteral("13900000001"), QStringLiteral("123456"));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return servers.requestsTo(PersonInfoPath).size() == 1 && servers.requestsTo(PointsPath).size() == 1; }));
    servers.platform.holdAnswers(PersonInfoPath, nullptr);
    servers.platform.holdAnswers(PointsPath, nullptr);

    logOutOnProfilePage(Edition::City);
    QObject context;
    int bCompleted = 0;
    platform::NotificationCenter::defaultCenter().addObserver(ZRAppDataGetUserSpreadCodeNotification, &context,
                                                              [&](const platform::Notification&) { ++bCompleted; });
    logIn(Edition::City, QStringLiteral("13800138000"), QStringLiteral("654321"));
    // B's own answers are taken (A's are still held), so what the release adds is A's.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return bCompleted == 1 && finished.count(PersonInfoPath) == 1 && finished.count(PointsPath) == 1; }));
    ASSERT_TRUE(release(gate, {PersonInfoPath, PointsPath}));

    const ZRAppData& data = ZRAppData::shareInstance();
    ASSERT_TRUE(data.isLogin && data.userInfo.has_value());
    EXPECT_EQ(data.userInfo->mobile, QStringLiteral("13800138000"));
    EXPECT_EQ(data.userInfo->spread_code, QStringLiteral("M9X4T"));
    EXPECT_EQ(data.userInfo->invitation_code, QStringLiteral("A7K2Q"));
    EXPECT_EQ(data.userInfo->age, QStringLiteral("32"));
    EXPECT_EQ(data.userInfo->score.toInt(), 260);
    EXPECT_EQ(bCompleted, 1);
}

namespace {

// A request a page sends for the user A, whose answer the stand-in holds until A has logged out
// (and, in most rows, B logged in); B's record and what the page shows for B stay as they were.
struct HeldAnswerCase {
    const char* name;
    QStringList paths; // the answers held
    bool bLogsIn;
    // Sends the request as A; the page it opens stays while the account changes.
    std::function<void()> send;
    // What B (or nobody) shows once A's answers were taken.
    std::function<void()> check;
};

} // namespace

TEST_F(LoginAnswersTest, AnswersForAUserWhoLeftChangeNothing)
{
    const QString a = QStringLiteral("13900000001");
    const QString b = QStringLiteral("13800138000");
    static const QString UpdatePersonInfoPath =
        QStringLiteral("/civra-api-client-major/civra/service/user/updatePerInfo");
    static const QString InvitationPath =
        QStringLiteral("/civra-api-client-major/civra/service/user/updateinvitationcode");
    static const QString ServiceTypePath = QStringLiteral("/exter.shtml");
    static const QString ChargesPath = QStringLiteral("/civra-api-client-other/civra/service/charges/queryQPMCharges");
    static const QString BalancePath = QStringLiteral("/civra/service/pc/queryFlowAndCharge/query");
    const auto user = [] { return ZRAppData::shareInstance().userInfo.value_or(ZRUserInfo()); };
    const QList<HeldAnswerCase> cases{
        {"age",
         {UpdatePersonInfoPath},
         true,
         formSending<ZRModifyAgeViewController>(QStringLiteral("77")),
         [&] {
             EXPECT_EQ(user().age, QStringLiteral("32"));
             EXPECT_FALSE(tips().contains(QStringLiteral("修改年龄成功")));
         }},
        {"nickname",
         {ServiceTypePath},
         true,
         formSending<ZRModifyNameViewController>(QStringLiteral("甲的新名字")),
         [&] {
             EXPECT_EQ(user().userName, QStringLiteral("江畔听风"));
             EXPECT_FALSE(tips().contains(QStringLiteral("昵称修改成功")));
         }},
        {"invitation code",
         {InvitationPath},
         true,
         formSending<ZRAddYaoQingCodeViewController>(QStringLiteral("AAAAA")),
         [&] {
             EXPECT_EQ(user().invitation_code, QStringLiteral("A7K2Q"));
             // No person information is asked for after a dropped code.
             EXPECT_EQ(servers.requestsTo(PersonInfoPath).size(), 1); // B's login's own
         }},
        {"person information after the invitation code",
         {PersonInfoPath},
         true,
         formSending<ZRAddYaoQingCodeViewController>(QStringLiteral("AAAAA")),
         [&] {
             EXPECT_EQ(user().invitation_code, QStringLiteral("A7K2Q"));
             EXPECT_EQ(user().spread_code, QStringLiteral("M9X4T"));
             EXPECT_EQ(user().age, QStringLiteral("32"));
         }},
        {"city person centre's points",
         {PointsPath},
         true,
         [&] {
             auto* page =
                 scene<ZRQuenlowenPersonCenterViewController>(QStringLiteral("Mine"), QStringLiteral("MinePage"));
             ASSERT_NE(page, nullptr);
             window.push(page);
         },
         [&] {
             EXPECT_EQ(user().score.toInt(), 260);
             auto* page = qobject_cast<ZRQuenlowenPersonCenterViewController*>(window.top());
             ASSERT_NE(page, nullptr);
             EXPECT_EQ(page->scoreButton()->title(), QStringLiteral("积分:260分"));
         }},
        {"product-line balances after a logout",
         {ChargesPath, BalancePath},
         false,
         [&] {
             auto* page = scene<ZRPellowmarchPersonCenterViewController>(QStringLiteral("MineProductLine"),
                                                                         QStringLiteral("MinePage"));
             ASSERT_NE(page, nullptr);
             window.push(page);
         },
         [&] {
             auto* page = qobject_cast<ZRPellowmarchPersonCenterViewController*>(window.top());
             ASSERT_NE(page, nullptr);
             EXPECT_EQ(page->balanceCharges(), QStringLiteral("登陆后查询话费"));
             EXPECT_EQ(page->qpmCharges(), QStringLiteral("登陆后查询您的澜舟付"));
         }},
    };
    for (const HeldAnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        featuretest::logOut();
        logInAbove(a, QStringLiteral("123456"));
        servers.platform.clearRequests();
        standin::AnswerGate gate;
        for (const QString& path : c.paths)
            servers.platform.holdAnswers(path, &gate);
        c.send();
        QPointer<platform::ViewController> sender(window.top());
        ASSERT_TRUE(testsupport::waitUntil([&] { return !servers.requestsTo(c.paths.first()).isEmpty(); }));
        for (const QString& path : c.paths)
            servers.platform.holdAnswers(path, nullptr);
        // The page that sent stays open under the pages of the account change.
        logOutAbove();
        if (c.bLogsIn)
            logInAbove(b, QStringLiteral("654321"));
        clearTips();
        ASSERT_TRUE(release(gate, c.paths));
        // A late answer closes no page either.
        EXPECT_FALSE(sender.isNull());
        const ZRAppData& data = ZRAppData::shareInstance();
        EXPECT_EQ(data.isLogin, c.bLogsIn);
        if (c.bLogsIn)
            EXPECT_EQ(data.userInfo.value_or(ZRUserInfo()).mobile, b);
        c.check();
        window.navigation->popToRootViewControllerAnimated(false);
        delete sender.data();
        testsupport::processEvents();
        clearTips();
    }
}

TEST_F(LoginAnswersTest, ANetworkAccountAnswerAfterAnotherLoginSendsNoLogin)
{
    static const QString FirstUsePath = QStringLiteral("/") + ZRPersonCenterNetworkEngine::IsFirstUseThirdPartyLandPath;
    platform::SocialLoginService::shared().setSignInAddress(
        QUrl(servers.platform.baseUrl().toString() + "/standin/social/signin"));
    // The microblog account is bound to 13900000001; its first-use answer is held while B logs in.
    standin::AnswerGate gate;
    servers.platform.holdAnswers(FirstUsePath, &gate);
    QPointer<ZRLoginViewController> page = openLogin(Edition::City);
    auto* city = qobject_cast<ZRQuenlowenLoginViewController*>(page.data());
    ASSERT_NE(city, nullptr);
    city->microblogButton()->click();
    platform::AlertView* alert = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (alert = window.window.findChild<platform::AlertView*>()); }));
    alert->buttonAtIndex(1)->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !servers.requestsTo(FirstUsePath).isEmpty(); }));
    servers.platform.holdAnswers(FirstUsePath, nullptr);

    logInAbove(QStringLiteral("13800138000"), QStringLiteral("654321"));
    const qsizetype logins = servers.requestsTo(LoginPath).size();
    ASSERT_TRUE(release(gate, {FirstUsePath}));

    // The answer is dropped: no account kept, no login of the network account sent.
    EXPECT_FALSE(city->thirdUserInfo().has_value());
    testsupport::processEvents();
    EXPECT_EQ(servers.requestsTo(LoginPath).size(), logins);
    const ZRAppData& data = ZRAppData::shareInstance();
    EXPECT_TRUE(data.isLogin);
    EXPECT_EQ(data.userInfo.value_or(ZRUserInfo()).mobile, QStringLiteral("13800138000"));
    platform::SocialLoginService::shared().setSignInAddress({});
}
