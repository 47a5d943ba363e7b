// The city login page against the stand-in accounts: the form's checks, the remember box, the
// steps after a login, social-network login and what reaches the archive.
#include "AccountTestSupport.h"

#include "features/account/ZRBindingViewController.h"
#include "features/account/ZRQuenlowenLoginViewController.h"
#include "features/home/ZRAppItemViewControllerConverter.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/NotificationCenter.h"
#include "platform/SocialLoginService.h"
#include "platform/TextField.h"
#include "services/station/QNUserAccount.h"

#include <QFile>

namespace {

// Opens the login page as the app does, through the converter, and plays the opener that receives
// the result. Handler calls and, where a test observes them, notifications go into one list, so
// their order can be compared.
class QuenlowenLoginTest : public AccountPageTest {
protected:
    // The QPointer turns null when the page is destroyed, which lets a test check that a popped
    // page is really gone.
    QPointer<ZRQuenlowenLoginViewController> openLogin(bool popsOnUser = true)
    {
        auto* page =
            qobject_cast<ZRQuenlowenLoginViewController*>(ZRAppItemViewControllerConverter::loginViewController());
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the null return ends the work.
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        // With popsOnUser set, the handler pops the page on each call, whether or not it was given
        // a user. Passing false keeps the page alive for checks after the login.
        page->setCompletionHandler([this, popsOnUser](const std::optional<ZRUserInfo>& user) {
            events << (user ? QStringLiteral("handler:") + user->mobile : QStringLiteral("handler:nil"));
            if (popsOnUser)
                window.navigation->popViewControllerAnimated(false);
        });
        window.push(page);
        return page;
    }
    // Types and clicks without waiting, so that a caller can look at the page between the click
    // and the server's answer.
    void logIn(ZRQuenlowenLoginViewController* page, const QString& mobile, const QString& password)
    {
        page->telephoneNumberTextField()->setText(mobile);
        page->passwordTextField()->setText(password);
        page->loginButton()->click();
    }
    // Passwords are stored apart from the user record, under a key that ends in the mobile, so
    // each number has its own.
    static QString storedPassword(const QString& mobile)
    {
        return platform::CredentialStore::shared().secret(QStringLiteral("ZRUserInfo/password/") + mobile);
    }

    QStringList events;
};

} // namespace

TEST_F(QuenlowenLoginTest, ChecksRunInOrderAndOnlyAGoodFormIsSent)
{
    QPointer<ZRQuenlowenLoginViewController> page = openLogin();
    ASSERT_FALSE(page.isNull());
    // The rows follow the order of the checks. With both fields empty the mobile is reported
    // first, and a number of 10 digits is reported before the missing password. Forms that fail on
    // the page are not sent; the last two are refused by the server.
    const struct {
        const char* mobile;
        const char* password;
        const char* tip;
        bool sent;
    } cases[] = {
        {"", "", "手机号码不能为空", false},
        {"1390000000", "", "请输入正确的电话号码", false},
        {"139000000011", "123456", "请输入正确的电话号码", false},
        {"13900000001", "", "手机密码不能为空", false},
        {"13900000001", "wrong", "用户名或密码错误", true},
        {"13700000000", "123456", "该手机号未注册", true},
    };
    // Requests add up over the cases, so the expected total does too: it stays 0 for the first
    // four, then becomes 1 and 2.
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        logIn(page, QString::fromUtf8(c.mobile), QString::fromUtf8(c.password));
        // Read before the test waits, so the label is there exactly when a request is under way.
        // By the time the tip shows it has to be gone.
        EXPECT_EQ(testsupport::labelTexts(page->view()).contains(QStringLiteral("正在登陆...")), c.sent);
        ASSERT_TRUE(waitForTip(QString::fromUtf8(c.tip)));
        EXPECT_FALSE(testsupport::labelTexts(page->view()).contains(QStringLiteral("正在登陆...")));
        sent += c.sent ? 1 : 0;
        EXPECT_EQ(servers.requestsTo(LoginPath).size(), sent);
        EXPECT_FALSE(ZRAppData::shareInstance().isLogin);
        EXPECT_TRUE(events.isEmpty());
        // The second and third case expect the same text, so a tip left standing would satisfy the
        // next wait too early.
        clearTips();
    }
}

TEST_F(QuenlowenLoginTest, ALoginPostsThenTipsThenReportsOnceAndTheAnswersLaterCompleteTheRecord)
{
    // The person information and points answer late, after the page has gone.
    const auto late = [](const char* body) {
        // The returned handler keeps just the pointer, which stays valid because the bodies passed
        // in are string literals.
        return [body](const standin::HttpRequest&) {
            standin::HttpResponse response = standin::HttpResponse::json(body);
            response.delayMs = 300;
            return response;
        };
    };
    // The values 41, NEW01 and 999 are found in these delayed answers, so seeing them in the
    // record shows that the answers were taken in after the login had been reported.
    servers.platform.route(QByteArray("POST"), QStringLiteral("/civra-api-client-major/civra/service/user/getPerInfo"),
                           late(R"({"result_code":0,"data":{"age":"41","gender":"2","spread_code":"NEW01"}})"));
    servers.platform.route(QByteArray("POST"), QStringLiteral("/civra-api-client-other/civra/service/points/getPoints"),
                           late(R"({"result_code":0,"data":{"real_points":999}})"));
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    QObject context;
    QList<QVariant> pointsObjects;
    center.addObserver(ZRAppDataUserLoginedNotification, &context,
                       [this](const platform::Notification&) { events << QStringLiteral("logined"); });
    center.addObserver(ZRAppDataGetUserPointsNotification, &context,
                       [&](const platform::Notification& n) { pointsObjects << n.object; });

    QPointer<ZRQuenlowenLoginViewController> page = openLogin();
    logIn(page, QStringLiteral("13900000001"), QStringLiteral("123456"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !events.isEmpty() && events.last().startsWith("handler"); }));
    // Observers of the login hear of it before the opener's handler does, and the handler may
    // close the page.
    EXPECT_EQ(events, (QStringList{"logined", "handler:13900000001"}));
    EXPECT_TRUE(tips().contains(QStringLiteral("登录成功")));
    // A reference to the shared state, so the waits below see the changes that the late answers
    // make.
    const ZRAppData& data = ZRAppData::shareInstance();
    EXPECT_TRUE(data.isLogin);
    EXPECT_EQ(data.userInfo->userName, QStringLiteral("晨跑的人"));

    // Lets the popped page be destroyed. The 300 ms answers then have to complete the record
    // without it.
    testsupport::processEvents();
    ASSERT_TRUE(page.isNull()) << "the opener popped the page, which went";
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return data.userInfo->score.toInt() == 999 && data.userInfo->age == "41"; }));
    EXPECT_EQ(data.userInfo->spread_code, QStringLiteral("NEW01"));
    EXPECT_EQ(pointsObjects.size(), 1);
    EXPECT_EQ(events.size(), 2) << "notification and handler ran exactly once";
}

TEST_F(QuenlowenLoginTest, TheRememberBoxDecidesWhetherThePasswordIsKeptAndUntickingForgetsItAtOnce)
{
    // Unticked (the stored flag is NO): the password is not kept.
    QPointer<ZRQuenlowenLoginViewController> page = openLogin();
    EXPECT_FALSE(page->checkBoxButton()->isSelected());
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("login-city"));
    logIn(page, QStringLiteral("13900000001"), QStringLiteral("123456"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return ZRAppData::shareInstance().isLogin; }));
    EXPECT_TRUE(ZRAppData::shareInstance().userInfo->password.isEmpty());
    EXPECT_TRUE(storedPassword(QStringLiteral("13900000001")).isEmpty());
    // The station still verifies this run's requests: they are signed with the login's password.
    EXPECT_EQ(QNUserAccount::password(), QStringLiteral("123456"));
    // Kept to restore the same user after the switch to another mobile. That switch must drop the
    // password used for signing, since it belongs to the first number.
    const ZRUserInfo loggedIn = *ZRAppData::shareInstance().userInfo;
    ZRUserInfo other = loggedIn;
    other.mobile = QStringLiteral("13800138000");
    ZRAppData::shareInstance().setUserInfo(other);
    EXPECT_TRUE(QNUserAccount::password().isEmpty());
    ZRAppData::shareInstance().setUserInfo(loggedIn);

    // The next page shows the mobile only; ticked, the password is kept and shown next time.
    page = openLogin();
    EXPECT_EQ(page->telephoneNumberTextField()->text(), QStringLiteral("13900000001"));
    EXPECT_TRUE(page->passwordTextField()->text().isEmpty());
    // Ticking takes effect on the shared flag at once, before a login follows.
    page->checkBoxButtonTouched();
    EXPECT_TRUE(ZRAppData::shareInstance().isRememberPassword);
    logIn(page, QStringLiteral("13900000001"), QStringLiteral("123456"));
    // Waits for the stored password and not for isLogin, which is still true from the first login
    // and would end the wait immediately.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !storedPassword(QStringLiteral("13900000001")).isEmpty(); }));
    page = openLogin();
    EXPECT_EQ(page->passwordTextField()->text(), QStringLiteral("123456"));
    EXPECT_TRUE(page->checkBoxButton()->isSelected());

    // The archive of the state never holds it.
    ASSERT_TRUE(ZRAppData::saveToDisk());
    QFile archive(ZRAppData::appDataFilePath());
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    EXPECT_FALSE(archive.readAll().contains("123456"));

    // Unticking forgets it before any login.
    page->checkBoxButtonTouched();
    EXPECT_FALSE(ZRAppData::shareInstance().isRememberPassword);
    EXPECT_TRUE(ZRAppData::shareInstance().userInfo->password.isEmpty());
    EXPECT_TRUE(storedPassword(QStringLiteral("13900000001")).isEmpty());
}

TEST_F(QuenlowenLoginTest, ABoundNetworkAccountLogsInAtOnceANewOneOpensTheBinding)
{
    // The service is shared by the whole process, so the address set here is cleared again at the
    // end of the test.
    platform::SocialLoginService::shared().setSignInAddress(
        QUrl(servers.platform.baseUrl().toString() + "/standin/social/signin"));
    // The sign-in asks through an alert that may appear after some events, hence the wait. Button
    // 1 confirms; the null check is needed because a failed EXPECT does not end the lambda.
    const auto confirmSignIn = [this] {
        platform::AlertView* alert = nullptr;
        EXPECT_TRUE(testsupport::waitUntil([&] { return (alert = window.window.findChild<platform::AlertView*>()); }));
        if (alert)
            alert->buttonAtIndex(1)->click();
    };

    // The microblog account is bound to 13900000001: its mobile and password log in, and the
    // record keeps no password.
    QPointer<ZRQuenlowenLoginViewController> page = openLogin(false);
    page->microblogButton()->click();
    confirmSignIn();
    ASSERT_TRUE(testsupport::waitUntil([&] { return ZRAppData::shareInstance().isLogin; }));
    EXPECT_EQ(ZRAppData::shareInstance().userInfo->mobile, QStringLiteral("13900000001"));
    EXPECT_TRUE(ZRAppData::shareInstance().userInfo->password.isEmpty());
    ASSERT_TRUE(page->thirdUserInfo().has_value());
    EXPECT_TRUE(page->thirdUserInfo()->password.isEmpty()) << "held for that login only";
    EXPECT_EQ(events.last(), QStringLiteral("handler:13900000001"));

    // The QQ account is new: the binding page opens for it.
    featuretest::logOut();
    page = openLogin();
    page->qqButton()->click();
    confirmSignIn();
    ASSERT_TRUE(testsupport::waitUntil([&] { return qobject_cast<ZRBindingViewController*>(window.top()); }));
    auto* binding = qobject_cast<ZRBindingViewController*>(window.top());
    EXPECT_EQ(binding->userId(), QStringLiteral("qq-2001"));
    EXPECT_EQ(binding->landType(), QStringLiteral("1"));
    // The binding page reports back to the login page that opened it, so that page has to stay
    // alive beneath it.
    EXPECT_EQ(binding->delegate(), page.data());
    EXPECT_TRUE(binding->hidesBottomBarWhenPushed());
    EXPECT_FALSE(ZRAppData::shareInstance().isLogin);
    platform::SocialLoginService::shared().setSignInAddress({});
}
