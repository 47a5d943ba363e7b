// The binding page with its countdown, and both registration pages, against the stand-in.
#include "AccountTestSupport.h"

#include "features/account/ZRBindingViewController.h"
#include "features/account/ZRRegisterViewController.h"
#include "features/account/ZRSimpleRegisterViewController.h"
#include "platform/Button.h"
#include "platform/HttpOperation.h"
#include "platform/TextField.h"
#include "platform/Timer.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

// Drives the pages through their own fields and buttons, with real requests to loopback servers,
// and judges each step by the tips shown, the requests the server recorded and what the page hands
// to its delegate or completion handler. Time moves only when a test advances the manual clock, so
// countdowns and tips stand still while a test waits for an answer. A tip therefore stays until
// clearTips, which a test calls before it looks for the same text again. The two fixtures open a
// page and collect its results; the last test checks only where the forms are laid out.
const QString VerifyCaptchaPath = QStringLiteral("/civra-api-client-major/civra/service/user/verifyCaptcha");
const QString RegisterPath =
    QStringLiteral("/civra-api-client-other/kqpe/civra/service/user/mobileregister/encryptmobileregister");

// Appends each account handed over, so a test can check how often the page reported as well as
// what it reported.
struct BindingDelegate : ZRBandingViewControllerDelegate {
    QList<ZRThirdPartyAccountLoginUserInfo> accounts;
    void bandingSuccessOperated(const ZRThirdPartyAccountLoginUserInfo& account) override { accounts << account; }
};

class BindingTest : public AccountPageTest {
protected:
    // Sets the third-party id, the land type and the delegate before the push, because the push
    // lets the view load. The id and type come back in the binding request as relaKey and type.
    // The QPointer turns null when the page is destroyed, which the lifetime test relies on.
    QPointer<ZRBindingViewController> openBinding()
    {
        auto* page = scene<ZRBindingViewController>(QStringLiteral("Mine"), QStringLiteral("BindingViewControllerID"));
        EXPECT_NE(page, nullptr);
        page->userIdLandType(QStringLiteral("qq-2001"), QStringLiteral("1"));
        page->setDelegate(&delegate);
        window.push(page);
        return page;
    }
    BindingDelegate delegate;
};

} // namespace

// The first tick still shows 60, so tick n shows 61 - n: tick 2 shows 59 and tick 60 shows 1. Tick
// 61 enables the button again, which makes the wait one second longer than the number suggests.
TEST_F(BindingTest, CountsDownSixtySecondsOnTheClockAndGivesTheButtonBackOnTheTickAfterOne)
{
    QPointer<ZRBindingViewController> page = openBinding();
    page->telephoneTextField()->setText(QStringLiteral("13800138000"));
    page->sendVerifyCodeButtonTouched();
    // The count starts only after the server has answered the number check, so the test waits for
    // it before touching the clock.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->secondsCount() == 60; }));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("binding-counting"));
    QLabel* label = page->getVerifyCodeLabel();
    platform::Button* button = page->sendVerifyCodeButton();
    EXPECT_EQ(button->title(), QStringLiteral("重新获取验证码"));

    // Entry 0 is the text before any tick, so entry n is the text after tick n.
    QStringList shown{label->text()};
    int ticks = 0;
    // The limit of 100 ends the loop if the button never comes back; the tick count below then
    // fails the test.
    while (!button->isEnabled() && ticks < 100) {
        clock.advance(1000);
        ++ticks;
        shown << label->text();
    }
    EXPECT_EQ(ticks, 61);
    EXPECT_EQ(shown.mid(0, 3),
              (QStringList{"验证码已发送，60s后可重新获取", "验证码已发送，60s后可重新获取",
                           "验证码已发送，59s后可重新获取"}));
    EXPECT_EQ(shown.at(60), QStringLiteral("验证码已发送，1s后可重新获取"));
    EXPECT_EQ(shown.last(), QStringLiteral("为确保获取正确的验证码，请输入真实的手机号"));
    EXPECT_EQ(button->backgroundColor(), ZRBindingViewController::NormalColor);
    // The timer object is still there after the countdown; only its validity tells that it
    // stopped.
    EXPECT_FALSE(page->timer()->isValid());
}

// Popping the page takes away the navigation controller's hold on it, but the running timer keeps
// it alive. Five seconds pass before the pop and sixty after it, 65 in all, which is past the 61
// ticks the countdown needs.
TEST_F(BindingTest, TheTimerKeepsAPageThatWasLeftAliveUntilItStops)
{
    QPointer<ZRBindingViewController> page = openBinding();
    page->telephoneTextField()->setText(QStringLiteral("13800138000"));
    page->sendVerifyCodeButtonTouched();
    // The timer may not exist until the check is answered, so the pointer is tested before its
    // validity.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->timer() && page->timer()->isValid(); }));
    clock.advance(5000);
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    ASSERT_FALSE(page.isNull()) << "held by its timer";
    clock.advance(60000);
    testsupport::processEvents();
    EXPECT_TRUE(page.isNull()) << "gone once the countdown stopped";
    clock.advance(5000); // nothing touches it any more
}

// The steps build on each other in one page: a commit without a check, two numbers the check turns
// down, a number changed after its check, a wrong code and at last the right one.
TEST_F(BindingTest, ChecksTheNumberThenBindsOnlyTheNumberWhoseCheckPassedHere)
{
    QPointer<ZRBindingViewController> page = openBinding();
    // Committing before any check sends nothing.
    page->telephoneTextField()->setText(QStringLiteral("13800138000"));
    page->verifyCodeTextField()->setText(QStringLiteral("4821"));
    page->commitButtonTouched();
    EXPECT_TRUE(tips().contains(ZRBindingViewController::CheckFirstTip));
    EXPECT_TRUE(servers.requestsTo(VerifyCaptchaPath).isEmpty());
    // The same tip is expected again further down, so this one has to go first or it would satisfy
    // that later check.
    clearTips();

    // A bound number is refused; an unregistered one opens the registration.
    page->telephoneTextField()->setText(QStringLiteral("13900000001"));
    page->sendVerifyCodeButtonTouched();
    ASSERT_TRUE(waitForTip(QStringLiteral("该号码已被绑定，请更换号码")));
    page->telephoneTextField()->setText(QStringLiteral("13700000000"));
    page->sendVerifyCodeButtonTouched();
    ASSERT_TRUE(waitForTip(QStringLiteral("该号码未注册，请先注册")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return qobject_cast<ZRRegisterViewController*>(window.top()); }));
    // The registration page was opened on top of the binding page, so it is popped to bring the
    // binding page back.
    window.navigation->popViewControllerAnimated(false);
    clearTips();

    // A usable number whose check passed, but another number in the field at commit: nothing sent.
    page->telephoneTextField()->setText(QStringLiteral("13800138000"));
    page->sendVerifyCodeButtonTouched();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->secondsCount() == 60; }));
    // The check passed for 13800138000 and its countdown runs, yet the commit compares the number
    // now in the field. A passed check does not carry over to another number.
    page->telephoneTextField()->setText(QStringLiteral("13900000001"));
    page->commitButtonTouched();
    EXPECT_TRUE(tips().contains(ZRBindingViewController::CheckFirstTip));
    // The server's list covers the whole test, so this proves that neither commit so far asked for
    // the code to be verified.
    EXPECT_TRUE(servers.requestsTo(VerifyCaptchaPath).isEmpty());

    // A wrong code leaves the page and its countdown; the right one binds and hands the account on.
    page->telephoneTextField()->setText(QStringLiteral("13800138000"));
    page->verifyCodeTextField()->setText(QStringLiteral("0000"));
    page->commitButtonTouched();
    ASSERT_TRUE(waitForTip(QStringLiteral("验证码输入有误，请重新输入")));
    // A refused code does not stop the countdown, so the user can correct the code without asking
    // for a new one.
    EXPECT_TRUE(page->timer()->isValid());
    page->verifyCodeTextField()->setText(QStringLiteral("4821"));
    page->commitButtonTouched();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !delegate.accounts.isEmpty(); }));
    EXPECT_TRUE(tips().contains(QStringLiteral("绑定成功")));
    EXPECT_EQ(delegate.accounts.size(), 1);
    EXPECT_EQ(delegate.accounts[0].username, QStringLiteral("13800138000"));
    // The test never typed this password; it is the account's own, so the delegate gets a record
    // that can be used to log in.
    EXPECT_EQ(delegate.accounts[0].password, QStringLiteral("654321"));
    EXPECT_NE(window.top(), page.data()) << "the page closed itself";
    // If nothing was sent, value(0) gives an empty request and the field checks below fail, where
    // indexing an empty list would crash.
    const standin::HttpRequest saved =
        servers.requestsTo(QStringLiteral("/civra-api-client-major/civra/service/user/thirdAccountSave")).value(0);
    const QJsonObject fields = QJsonDocument::fromJson(saved.body).object();
    EXPECT_EQ(fields.value("type").toString(), QStringLiteral("1"));
    EXPECT_EQ(fields.value("relaKey").toString(), QStringLiteral("qq-2001"));
    EXPECT_EQ(fields.value("mobile").toString(), QStringLiteral("13800138000"));
}

namespace {

class RegistrationTest : public AccountPageTest {
protected:
    // The handler writes a record as mobile/userName/password and a missing one as "nil", so one
    // list shows the order, the number and the content of the reports.
    QPointer<ZRRegisterViewController> openRegistration()
    {
        auto* page =
            scene<ZRRegisterViewController>(QStringLiteral("Mine"), QStringLiteral("registerViewControllerID"));
        EXPECT_NE(page, nullptr);
        page->setCompletionHandler([this](const std::optional<ZRUserInfo>& user) {
            reported << (user ? user->mobile + "/" + user->userName + "/" + user->password : QStringLiteral("nil"));
        });
        window.push(page);
        return page;
    }
    // Fills the fields in the order telephone, code, name, password, repeated password, invitation
    // code. A list that is too short gives empty texts, so five values leave the invitation code
    // empty and also wipe what an earlier call put there.
    void fill(ZRRegisterViewController* page, const QStringList& values)
    {
        platform::TextField* fields[] = {
            page->telephoneNumberTextField(), page->verifyCodeTextField(),         page->nameTextField(),
            page->passwordTextField(),        page->inputPasswordAgainTextField(), page->yaoqingCodeTextField()};
        for (int i = 0; i < 6; ++i)
            fields[i]->setText(values.value(i));
    }
    QStringList reported;
};

} // namespace

// The local checks run in a fixed order and the first failure decides the tip. The row with an
// empty password and "p" repeated also has a mismatch, but must name the empty password.
TEST_F(RegistrationTest, ChecksThenMapsRefusalsToThreeFixedTexts)
{
    QPointer<ZRRegisterViewController> page = openRegistration();
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("registration"));
    const struct {
        QStringList values;
        const char* tip;
    } cases[] = {
        {{"", "4821", "n", "p", "p"}, "请输入手机号码"},
        {{"1370000000", "4821", "n", "p", "p"}, "请输入正确的电话号码"},
        {{"13700000000", "", "n", "p", "p"}, "请输入验证码"},
        {{"13700000000", "4821", "n", "", "p"}, "请输入密码"},
        {{"13700000000", "4821", "n", "p", ""}, "请再次输入密码"},
        {{"13700000000", "4821", "n", "abc123", "abc124"}, "两次输入密码不一致"},
    };
    for (const auto& c : cases) {
        fill(page, c.values);
        page->confirmButtonTouched();
        EXPECT_TRUE(tips().contains(QString::fromUtf8(c.tip))) << c.tip;
        clearTips();
    }
    // Each row above was stopped in the page, before any request.
    EXPECT_TRUE(servers.requestsTo(RegisterPath).isEmpty());

    // The stand-in refuses a wrong code as "验证码错误" and a taken number with another text.
    fill(page, {"13700000000", "0000", "新人", "abc123", "abc123"});
    page->confirmButtonTouched();
    ASSERT_TRUE(waitForTip(QStringLiteral("验证码错误")));
    fill(page, {"13900000001", "4821", "新人", "abc123", "abc123"});
    page->confirmButtonTouched();
    ASSERT_TRUE(waitForTip(QStringLiteral("注册失败")));
    // The offline text is given straight to the mapping, so the servers need not be taken down.
    EXPECT_EQ(ZRRegisterViewController::tipForRegistrationFailure(platform::HttpOperation::OfflineDescription),
              QStringLiteral("网络连接出错，请检查网络"));
    // A refusal leaves the page open and is no result, so the handler has not been called, not
    // even with nil.
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(RegistrationTest, ARegistrationReportsTheTypedRecordOnceAndLeavingWithoutOneReportsNil)
{
    QPointer<ZRRegisterViewController> page = openRegistration();
    page->telephoneNumberTextField()->setText(QStringLiteral("13700000000"));
    page->getVerifyCode();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->secondsCount() == 60; }));
    EXPECT_FALSE(page->getVerifyCodeButton()->isEnabled());
    EXPECT_EQ(page->getVerifyCodeButton()->backgroundColor(), ZRRegisterViewController::SentColor);

    fill(page, {"13700000000", "4821", "新人", "abc123", "abc123", "K7P2Q"});
    page->confirmButtonTouched();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !reported.isEmpty(); }));
    // The comparison is with the whole list, so a nil added when the page closed itself would fail
    // here.
    EXPECT_EQ(reported, QStringList{"13700000000/新人/abc123"});
    EXPECT_TRUE(tips().contains(QStringLiteral("注册成功")));
    EXPECT_NE(window.top(), page.data()) << "the page closed itself";
    EXPECT_FALSE(ZRAppData::shareInstance().isLogin) << "registering logs nobody in";
    EXPECT_EQ(reported.size(), 1);

    // The new account logs in.
    auto params = std::make_shared<ZRLoginInterfaceParams>();
    params->mobile = QStringLiteral("13700000000");
    params->password = QStringLiteral("abc123");
    std::optional<ZRUserInfo> user;
    // The failure handler is left empty: a refused login leaves user unset and shows up as the
    // wait running out. The callback writes to a local variable, so the test must not go on before
    // the answer came.
    ZRCivraFirstTermNetworkEngine::shareInstance().loginWithParams(
        params, [&](const GWInterfaceReturnResult& r) { user = r.returnObject.value<ZRUserInfo>(); }, {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return user.has_value(); }));
    // The login sent only mobile and password, so the name proves that the server stored the
    // registered record.
    EXPECT_EQ(user->userName, QStringLiteral("新人"));

    // Left by the back button: nil, once.
    reported.clear();
    page = openRegistration();
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    EXPECT_EQ(reported, QStringList{"nil"});
}

// The same ten-digit number gets a different tip from each button, and tips are listed oldest
// first, so the order of the two calls matters. The initial password serves as both code and
// password: the reported record has 4821 as its password and the mobile as its user name.
TEST_F(RegistrationTest, TheSimpleRegistrationNamesTheMobileRuleOfEachButtonAndReportsWithoutClosing)
{
    auto* page = scene<ZRSimpleRegisterViewController>(QStringLiteral("MineProductLine"),
                                                       QStringLiteral("SimpleRegisterViewController"));
    ASSERT_NE(page, nullptr);
    QList<ZRUserInfo> users;
    page->setCompletionHandler([&](const std::optional<ZRUserInfo>& user) {
        // A nil report is passed over, so users holds only real records.
        if (user)
            users << *user;
    });
    window.push(page);
    page->tellPhoneNumTextFiled()->setText(QStringLiteral("1370000000"));
    page->initializationPasswordAction();
    page->registButtonAction();
    EXPECT_EQ(tips(), (QStringList{"请输入正确的手机号码", "请输入正确的电话号码"}));
    clearTips();

    page->tellPhoneNumTextFiled()->setText(QStringLiteral("13700000000"));
    page->registButtonAction();
    EXPECT_EQ(tips(), QStringList{"请输入初始密码"});
    page->initializationPasswordAction();
    ASSERT_TRUE(waitForTip(QStringLiteral("初始密码发送成功，初始密码有效时间为五分钟")));
    page->initializationPasswordTextFiled()->setText(QStringLiteral("0000"));
    page->registButtonAction();
    ASSERT_TRUE(waitForTip(QStringLiteral("初始密码错误"))) << "the server's own text";
    page->initializationPasswordTextFiled()->setText(QStringLiteral("4821"));
    page->registButtonAction();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !users.isEmpty(); }));
    EXPECT_EQ(users[0].mobile, QStringLiteral("13700000000"));
    EXPECT_EQ(users[0].userName, QStringLiteral("13700000000"));
    EXPECT_EQ(users[0].password, QStringLiteral("4821"));
    EXPECT_EQ(window.top(), page) << "the page does not close itself";
    EXPECT_EQ(ZRSimpleRegisterViewController::tipForFailure(platform::HttpOperation::OfflineDescription),
              QStringLiteral("网络连接出错，请检查网络"));
}

// Uses real clicks and key presses, since setting texts directly would never give a field the
// focus. One click on the button must both end the editing and register.
TEST_F(RegistrationTest, TheFirstClickOnRegisterWhileAFieldIsEditedRegisters)
{
    QPointer<ZRRegisterViewController> page = openRegistration();
    platform::TextField* fields[] = {
        page->telephoneNumberTextField(), page->verifyCodeTextField(),         page->nameTextField(),
        page->passwordTextField(),        page->inputPasswordAgainTextField(), page->yaoqingCodeTextField()};
    // The name is in plain letters so that it can be sent as key presses. The empty last text
    // types nothing but still leaves the focus in the invitation field.
    const QString typed[] = {"13700000001", "4821", "xinren", "abc123", "abc123", ""};
    for (int i = 0; i < 6; ++i) {
        testsupport::clickInWindow(fields[i]);
        QTest::keyClicks(QApplication::focusWidget(), typed[i]);
    }
    ASSERT_TRUE(page->yaoqingCodeTextField()->hasFocus());
    platform::Button* confirm = page->confirmButtonTextField();
    const int windowHeight = window.window.height();
    // The button's centre must lie in the lowest 216 points of the window; in one 568 high, that
    // means below 352. Otherwise the click would not test the covered position.
    ASSERT_GT(confirm->mapTo(&window.window, confirm->rect().center()).y(), windowHeight - 216)
        << "the button lies where a phone's keyboard would be";

    testsupport::clickInWindow(confirm);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !reported.isEmpty(); }));
    EXPECT_EQ(reported, QStringList{"13700000001/xinren/abc123"});
    // Exactly one request: the click neither got lost nor registered twice.
    EXPECT_EQ(servers.requestsTo(RegisterPath).size(), 1);
}

// The forms sit on a scroll view that keeps its content clear of the bars: the first field stands
// 20 points under the navigation bar, with no empty band between.
TEST_F(RegistrationTest, EveryAccountFormStartsJustUnderTheBar)
{
    struct Form {
        const char* storyboard;
        const char* identifier;
    };
    for (const Form& form : {Form{"Mine", "registerViewControllerID"}, Form{"Mine", "LoginViewController"},
                             Form{"Mine", "BindingViewControllerID"}, Form{"MineProductLine", "LoginViewController"},
                             Form{"MineProductLine", "SimpleRegisterViewController"}}) {
        SCOPED_TRACE(std::string(form.storyboard) + "/" + form.identifier);
        // The forms have different classes, so each is fetched as the common base class, which is
        // all the measuring needs.
        auto* page = scene<platform::ViewController>(QString::fromLatin1(form.storyboard),
                                                     QString::fromLatin1(form.identifier));
        ASSERT_NE(page, nullptr);
        window.push(page);
        testsupport::processEvents();
        // Starts at the window's bottom edge, so a form without a visible text field keeps that
        // value and fails the comparison.
        int top = window.window.height();
        for (platform::TextField* field : page->view()->findChildren<platform::TextField*>())
            if (field->isVisible())
                top = std::min(top, field->mapTo(&window.window, QPoint()).y());
        // Both sides are measured from the window's top: with a guide length of 64, the highest
        // field must start at 84. A larger value means an empty band, a smaller one a field too
        // close to the bar or under it.
        EXPECT_EQ(top, page->topLayoutGuideLength() + 20);
        // Each form is popped before the next, so that all are measured on the same navigation
        // stack.
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
}
