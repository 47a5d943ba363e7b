#include "features/account/ZRAddYaoQingCodeViewController.h"
#include "features/account/ZRForgetPasswordViewController.h"
#include "features/account/ZRModifyAgeViewController.h"
#include "features/account/ZRModifyNameViewController.h"
#include "features/account/ZRModifyPasswordViewController.h"
#include "platform/NotificationCenter.h"
#include "tests/features/account/AccountTestSupport.h"

namespace {

const QString ModifyPasswordPath =
    QStringLiteral("/civra-api-client-other/kqpe/civra/service/user/userinfomodify/encryptuserinfomodify");

class ProfilePages : public AccountPageTest {
protected:
    void SetUp() override
    {
        AccountPageTest::SetUp();
        ZRUserInfo user;
        user.mobile = "13800138000";
        user.password = "654321";
        // The blanks at both ends are deliberate: the nickname test expects the old name to be
        // sent without them.
        user.userName = " 老名字 ";
        ZRAppData::shareInstance().setUserInfo(user);
        ZRAppData::shareInstance().isLogin = true;
        // Needed by the password test that saves and reads back the state, since a password is
        // kept only while this flag is on.
        ZRAppData::shareInstance().isRememberPassword = true;
    }

    template <typename Page>
    Page* open()
    {
        auto* page = new Page;
        window.push(page);
        return page;
    }

    // Several operations share the one address and differ in their serviceType, so counting by
    // path alone would mix them.
    int sentOfServiceType(const QString& type) const
    {
        int n = 0;
        for (const standin::HttpRequest& r : servers.requestsTo("/exter.shtml"))
            n += r.query.queryItemValue("serviceType") == type;
        return n;
    }
    // Reads the first request of that type. Without one it returns an empty string, which fails a
    // comparison with the expected text.
    QString fieldOfServiceType(const QString& type, const QString& key) const
    {
        for (const standin::HttpRequest& r : servers.requestsTo("/exter.shtml")) {
            if (r.query.queryItemValue("serviceType") == type)
                return r.query.queryItemValue(key, QUrl::FullyDecoded);
        }
        return {};
    }
};

} // namespace

TEST(ProfileChecks, PasswordNicknameAndAgeRules)
{
    // One row for each refusal, then a form that passes. A null tip stands for no failure, which
    // the comparison below turns into an empty string on both sides.
    const struct {
        const char *oldPassword, *newPassword, *again, *tip;
    } passwords[] = {
        {"", "a", "a", "旧密码不能为空"},   {"o", "", "a", "新密码不能为空"},
        {"o", "a", "", "请再次输入新密码"}, {"o", "abc1", "abc2", "两次输入新密码不一样"},
        {"o", "abc1", "abc1", nullptr},
    };
    for (const auto& c : passwords) {
        const auto failure = ZRModifyPasswordViewController::validationFailure(c.oldPassword, c.newPassword, c.again);
        EXPECT_EQ(failure.value_or(QString()), QString::fromUtf8(c.tip ? c.tip : "")) << c.newPassword;
    }

    // Blanks and tabs go from the ends only: a name of blanks becomes empty, while the blank
    // inside "a b" stays.
    EXPECT_EQ(ZRModifyNameViewController::trimmedName(" \t新名字 \t"), "新名字");
    EXPECT_EQ(ZRModifyNameViewController::trimmedName("   "), "");
    EXPECT_EQ(ZRModifyNameViewController::trimmedName("a b"), "a b");

    // Reading skips leading blanks, takes a sign and stops at the first character that is no
    // digit, so "  25岁" gives 25. Text without leading digits gives 0, which the age page then
    // refuses as out of range.
    const struct {
        const char* text;
        int value;
    } ages[] = {{"25", 25}, {"  25岁", 25}, {"+7", 7}, {"-3", -3}, {"abc", 0}, {"", 0}, {"100", 100}};
    for (const auto& c : ages)
        EXPECT_EQ(ZRModifyAgeViewController::leadingInteger(c.text), c.value) << c.text;
}

TEST_F(ProfilePages, ForgottenPasswordIsAskedForTheNumberTyped)
{
    auto* page = open<ZRForgetPasswordViewController>();
    EXPECT_EQ(page->telephoneNum()->maxLength(), 11);
    page->findPassword();
    EXPECT_TRUE(waitForTip("手机号码不能为空"));
    EXPECT_EQ(sentOfServiceType("1014"), 0);

    // Five digits are enough to be sent, and they arrive unchanged; the page's field limits the
    // length to 11 but sets no minimum.
    page->telephoneNum()->setText("12345");
    page->findPassword();
    EXPECT_TRUE(waitForTip("发送密码成功"));
    EXPECT_EQ(fieldOfServiceType("1014", "mobile"), "12345");
}

TEST_F(ProfilePages, AChangedPasswordReplacesTheKeptOne)
{
    auto* page = open<ZRModifyPasswordViewController>();
    page->theOldPasswordTextField()->setText("654321");
    page->theNewPasswordTextField()->setText("abc123");
    page->confirmNewPasswordTextField()->setText("abc124");
    page->confirm();
    EXPECT_TRUE(waitForTip("两次输入新密码不一样"));
    EXPECT_TRUE(servers.requestsTo(ModifyPasswordPath).isEmpty());

    // The other two fields still hold their text after the refusal, so correcting this one
    // completes the form.
    page->confirmNewPasswordTextField()->setText("abc123");
    page->confirm();
    ASSERT_TRUE(waitForTip("密码修改成功"));
    EXPECT_EQ(servers.requestsTo(ModifyPasswordPath).size(), 1);
    EXPECT_NE(window.top(), page);
    EXPECT_EQ(ZRAppData::shareInstance().userInfo->password, "abc123");
    // Goes through the disk as well, because the new password has to replace the old one in the
    // stored state and not just in memory.
    ASSERT_TRUE(ZRAppData::saveToDisk());
    const auto stored = ZRAppData::readFromDisk();
    ASSERT_TRUE(stored && stored->userInfo);
    EXPECT_EQ(stored->userInfo->password, "abc123");
}

TEST_F(ProfilePages, AFailedPasswordChangeKeepsThePageAndThePassword)
{
    servers.platform.route(QByteArray("POST"), ModifyPasswordPath, [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(R"({"result_code":1,"result_desc":"旧密码错误"})");
    });
    auto* page = open<ZRModifyPasswordViewController>();
    // Any text passes the check on the page; whether the old password is right is decided by the
    // server's answer.
    page->theOldPasswordTextField()->setText("x");
    page->theNewPasswordTextField()->setText("abc123");
    page->confirmNewPasswordTextField()->setText("abc123");
    page->confirm();
    ASSERT_TRUE(waitForTip("旧密码错误"));
    EXPECT_EQ(window.top(), page);
    EXPECT_EQ(ZRAppData::shareInstance().userInfo->password, "654321");
}

TEST_F(ProfilePages, ANicknameIsSentAndStoredWithoutBlanksAtItsEnds)
{
    auto* page = open<ZRModifyNameViewController>();
    EXPECT_EQ(page->title(), "修改昵称");
    int posted = 0;
    QObject context;
    platform::NotificationCenter::defaultCenter().addObserver(ZRAppDataModifyNameNotification, &context,
                                                              [&](const platform::Notification&) { ++posted; });
    // Stays empty until the handler runs, which tells a handler that was not called from one that
    // got an empty record.
    std::optional<ZRUserInfo> handed;
    page->setCompletionHandler([&](const ZRUserInfo& user) { handed = user; });

    page->theNewNameTextField()->setText("   ");
    page->confirm();
    EXPECT_TRUE(waitForTip("昵称不能为空"));
    EXPECT_EQ(sentOfServiceType("1036"), 0);

    page->theNewNameTextField()->setText("  新名字 ");
    page->confirm();
    ASSERT_TRUE(waitForTip("昵称修改成功"));
    EXPECT_EQ(fieldOfServiceType("1036", "new_username"), "新名字");
    EXPECT_EQ(fieldOfServiceType("1036", "old_username"), "老名字");
    EXPECT_EQ(ZRAppData::shareInstance().userInfo->userName, "新名字");
    EXPECT_EQ(posted, 1);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->userName, "新名字");
    // After a success the page stays open: closing it is left to the completion handler, and this
    // one merely records the user.
    EXPECT_EQ(window.top(), page);
}

TEST_F(ProfilePages, AnAgeFromOneToNinetyNineIsStoredAsTyped)
{
    auto* page = open<ZRModifyAgeViewController>();
    page->confirm();
    EXPECT_TRUE(waitForTip("年龄不能为空"));
    // 0 and 100 lie just outside the range, and "abc" reads as 0. The tips are cleared in each
    // turn because the three refusals share one text.
    for (const char* refused : {"0", "100", "abc"}) {
        clearTips();
        page->theNewAge()->setText(refused);
        page->confirm();
        EXPECT_TRUE(waitForTip("请输入年龄，1到99")) << refused;
    }
    EXPECT_TRUE(servers.requestsTo("/civra-api-client-major/civra/service/user/updatePerInfo").isEmpty());
    // The check reads 25 from this text, but the record receives the text as typed, with its last
    // character.
    page->theNewAge()->setText("25岁");
    page->confirm();
    ASSERT_TRUE(waitForTip("修改年龄成功"));
    EXPECT_EQ(ZRAppData::shareInstance().userInfo->age, "25岁");
    EXPECT_NE(window.top(), page);
}

TEST_F(ProfilePages, AnInvitationCodeReloadsThePersonInformationThenCloses)
{
    auto* page = open<ZRAddYaoQingCodeViewController>();
    page->CodeSurebtnClickTo();
    EXPECT_TRUE(waitForTip("请输入邀请码"));
    int spread = 0;
    QObject context;
    platform::NotificationCenter::defaultCenter().addObserver(ZRAppDataGetUserSpreadCodeNotification, &context,
                                                              [&](const platform::Notification&) { ++spread; });
    page->codeTextField()->setText("A7K2Q");
    page->CodeSurebtnClickTo();
    // This notification marks the end of the reload that follows the accepted code. The spread
    // code and the age checked below come from that reload, as the fixture sets neither.
    ASSERT_TRUE(testsupport::waitUntil([&] { return spread == 1; }));
    EXPECT_EQ(ZRAppData::shareInstance().userInfo->invitation_code, "A7K2Q");
    EXPECT_EQ(ZRAppData::shareInstance().userInfo->spread_code, "M9X4T");
    EXPECT_EQ(ZRAppData::shareInstance().userInfo->age, "32");
    // The page closes after the notification, so the events still waiting have to run before the
    // top page is compared.
    testsupport::processEvents();
    EXPECT_NE(window.top(), page);
}
