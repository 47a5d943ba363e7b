// The product-line login page: the box ticked on every load, the password kept for the
// automatic login, nil once when left without a login, and the simple registration's segue.
#include "AccountTestSupport.h"

#include "features/account/ZRCollectNewsInfoFile.h"
#include "features/account/ZRPellowmarchLoginViewController.h"
#include "features/account/ZRSimpleRegisterViewController.h"
#include "platform/Application.h"
#include "platform/NotificationCenter.h"

namespace {

// Each test pushes the storyboard's login page through openLogin, drives its fields and buttons,
// and compares the list reported with what the completion handler should have been told. The
// handler adds one entry per call, the user's mobile or "nil", so a surplus call shows up as an
// extra entry. A login ends some time after the click, so tests wait for reported to fill before
// they look at the shared ZRAppData.
class PellowmarchLoginTest : public AccountPageTest {
protected:
    // With popsOnUser the handler itself takes the page off the stack after a login; with false
    // the page stays and the test pops it when it wants to. The QPointer becomes null once the
    // page is deleted, which a test can check.
    QPointer<ZRPellowmarchLoginViewController> openLogin(bool popsOnUser = true)
    {
        auto* page = scene<ZRPellowmarchLoginViewController>(QStringLiteral("MineProductLine"),
                                                             QStringLiteral("LoginViewController"));
        EXPECT_NE(page, nullptr);
        // The lambda holds this, so the fixture's reported and window must still exist whenever
        // the page calls it.
        page->setCompletionHandler([this, popsOnUser](const std::optional<ZRUserInfo>& user) {
            reported << (user ? user->mobile : QStringLiteral("nil"));
            if (user && popsOnUser)
                window.navigation->popViewControllerAnimated(false);
        });
        window.push(page);
        return page;
    }
    QStringList reported;
};

} // namespace

TEST_F(PellowmarchLoginTest, KeepsThePasswordForTheAutomaticLoginAndTicksTheBoxOnEveryLoad)
{
    // The collected news of this mobile's file become the application's list.
    ZRAppData& data = ZRAppData::shareInstance();
    ZRUserInfo earlier;
    earlier.mobile = QStringLiteral("13900000001");
    // The test types no number: the login is expected to use this stored user's mobile. It has to
    // be set before the news file is written, as the file goes by the mobile.
    data.setUserInfo(earlier);
    ZRNewsInfo news;
    news.id = 5;
    data.userCollectNewsList = {news};
    ASSERT_TRUE(ZRCollectNewsInfoFile::writeNewsCollectInfoToFile());
    // With the list in memory emptied, the entry with id 5 found after the login must have come
    // from the file.
    data.userCollectNewsList.clear();

    // The page stays after the login: it writes the list while it exists.
    QPointer<ZRPellowmarchLoginViewController> page = openLogin(false);
    EXPECT_TRUE(page->checkBoxButton()->isSelected()) << "ticked although the stored flag is NO";
    // The login below runs with the box unticked. isRememberPassword stays false, yet the password
    // is expected in the user info and the credential store.
    page->checkBoxButtonTouched();
    EXPECT_FALSE(page->checkBoxButton()->isSelected());
    page->passwordTextField()->setText(QStringLiteral("123456"));
    page->loginButton()->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !reported.isEmpty(); }));
    EXPECT_EQ(reported, QStringList{"13900000001"});
    EXPECT_TRUE(data.isLogin);
    EXPECT_TRUE(data.userInfo->isAutoLogin);
    EXPECT_EQ(data.userInfo->password, QStringLiteral("123456"));
    EXPECT_FALSE(data.isRememberPassword);
    EXPECT_EQ(platform::CredentialStore::shared().secret(QStringLiteral("ZRUserInfo/password/13900000001")),
              QStringLiteral("123456"));
    // An empty list ends the test here, before the index 0 below would go out of range.
    ASSERT_EQ(data.userCollectNewsList.size(), 1);
    EXPECT_EQ(data.userCollectNewsList[0].id.toInt(), 5);
    EXPECT_TRUE(tips().contains(QStringLiteral("登录成功")));

    // Entering the background writes the list back to the file.
    testsupport::processEvents();
    data.userCollectNewsList.append(ZRNewsInfo());
    data.userCollectNewsList.last().id = 6;
    platform::NotificationCenter::defaultCenter().post(platform::Application::DidEnterBackgroundNotification);
    // Emptied before the read, so the two entries, ids 5 and 6, are those of the file and not of
    // memory.
    data.userCollectNewsList.clear();
    EXPECT_EQ(ZRCollectNewsInfoFile::readNewsCollectInfoToFile().size(), 2);

    // Next load: the box is ticked again, the password stays out of the field (flag NO).
    window.navigation->popViewControllerAnimated(false);
    page = openLogin();
    EXPECT_TRUE(page->checkBoxButton()->isSelected());
    EXPECT_EQ(page->telephoneNumberTextField()->text(), QStringLiteral("13900000001"));
    EXPECT_TRUE(page->passwordTextField()->text().isEmpty());
    EXPECT_FALSE(data.isRememberPassword);
    // The remembered number looks typed, the empty password's placeholder does not.
    EXPECT_LE(testsupport::darkestGrey(page->telephoneNumberTextField()), 60);
    // The gap between 60 and 100 keeps the two looks apart: a lower grey is darker, so typed text
    // must reach 60 or less and a placeholder must stay at 100 or more.
    EXPECT_GE(testsupport::darkestGrey(page->passwordTextField()), 100);
}

TEST_F(PellowmarchLoginTest, LeavingWithoutALoginReportsNilOnceAfterALoginNothingMore)
{
    QPointer<ZRPellowmarchLoginViewController> page = openLogin();
    window.navigation->popViewControllerAnimated(false);
    // Lets whatever the pop has queued, such as the page's deletion, run before the checks.
    testsupport::processEvents();
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(reported, QStringList{"nil"});

    reported.clear();
    // The page must outlive the login here, because the pop below is the moment when a surplus
    // "nil" would be reported.
    page = openLogin(false);
    page->telephoneNumberTextField()->setText(QStringLiteral("13800138000"));
    page->passwordTextField()->setText(QStringLiteral("654321"));
    page->loginButton()->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !reported.isEmpty(); }));
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    EXPECT_EQ(reported, QStringList{"13800138000"});
}

TEST_F(PellowmarchLoginTest, TheSimpleRegistrationReturnsWithTheNewMobileInTheField)
{
    QPointer<ZRPellowmarchLoginViewController> page = openLogin();
    // A marker: the return may change the number field, but the "4821" typed on the registration
    // page must not end up here.
    page->passwordTextField()->setText(QStringLiteral("unchanged"));
    page->registerButton()->click();
    auto* registration = qobject_cast<ZRSimpleRegisterViewController*>(window.top());
    ASSERT_NE(registration, nullptr);
    registration->tellPhoneNumTextFiled()->setText(QStringLiteral("13700000000"));
    registration->initializationPasswordTextFiled()->setText(QStringLiteral("4821"));
    registration->registButtonAction();
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.top() == page.data(); }));
    EXPECT_EQ(page->telephoneNumberTextField()->text(), QStringLiteral("13700000000"));
    EXPECT_EQ(page->passwordTextField()->text(), QStringLiteral("unchanged"));
    // A registration is not a login, and the login page never left the stack, so neither a mobile
    // nor "nil" is due.
    EXPECT_TRUE(reported.isEmpty());
}
