// Login answers both editions' pages read alike: an answer without a user record is a failed
// login, and an answer that arrives after the user left the page still logs the user in.
#include "AccountTestSupport.h"

#include "features/account/ZRPellowmarchLoginViewController.h"
#include "features/account/ZRQuenlowenLoginViewController.h"
#include "features/home/ZRAppItemViewControllerConverter.h"
#include "platform/NotificationCenter.h"

namespace {

class LoginAnswersTest : public AccountPageTest {
protected:
    enum class Edition { City, ProductLine };

    QPointer<ZRLoginViewController> openLogin(Edition edition)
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
        page->telephoneNumberTextField()->setText(QStringLiteral("13900000001"));
        page->passwordTextField()->setText(QStringLiteral("123456"));
        return page;
    }

    QStringList reported;
};

} // namespace

TEST_F(LoginAnswersTest, AnAnswerWithoutAUserRecordIsAFailedLogin)
{
    servers.platform.route(QByteArray("GET"), LoginPath, [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(R"({"responseCode":0,"msgInfo":"成功","msgDetailInfo":"登录成功"})");
    });
    for (const Edition edition : {Edition::City, Edition::ProductLine}) {
        SCOPED_TRACE(int(edition));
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
        // Only the page's own reactions are skipped: no tip and no user reported.
        EXPECT_FALSE(tips().contains(QStringLiteral("登录成功")));
        EXPECT_FALSE(reported.contains(QStringLiteral("13900000001")));
        reported.clear();
    }
}
