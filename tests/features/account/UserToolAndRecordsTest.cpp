// The user tool, the person-centre row and the collected-news file of each user.
#include "AccountTestSupport.h"

#include "features/account/QNUserTool.h"
#include "features/account/ZRCollectNewsInfoFile.h"
#include "features/account/ZRLoginViewController.h"
#include "features/account/ZRPersonCeterTableViewCellData.h"
#include "platform/ShareService.h"
#include "platform/ShareSheet.h"

#include <QDir>
#include <QFileInfo>

// Reads the same getters twice, once logged out and once with a record set, because the source of
// the values depends on the login state. The logout at the start matters: the app data is shared
// with the other tests.
TEST(QNUserTool, LoggedOutUsersGetThePlaceholdersLoggedInUsersTheirRecord)
{
    featuretest::logOut();
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    // The placeholder id starts with the fullwidth sign U+FF0D, not the ASCII hyphen. It looks
    // like "-1" on screen but does not compare equal to it, which the next line pins down.
    EXPECT_EQ(QNUserTool::user_ID(), QString(QChar(0xFF0D)) + QStringLiteral("1"));
    EXPECT_NE(QNUserTool::user_ID(), QStringLiteral("-1"));
    EXPECT_EQ(QNUserTool::user_name(), QStringLiteral("取个名字真难"));
    EXPECT_EQ(QNUserTool::user_url(), config.userPlaceholderAvatarURL());
    EXPECT_EQ(QNUserTool::user_tel(), config.userPlaceholderMobile());
    EXPECT_EQ(QNUserTool::user_tel().size(), 11);
    EXPECT_EQ(QNUserTool::password(), config.stationPlaceholderPassword());
    EXPECT_FALSE(QNUserTool::isLogin());

    // The record and the login flag are set directly, without a login request. The name is left
    // unset on purpose, so that the check on user_name() below sees a missing field.
    ZRAppData& data = ZRAppData::shareInstance();
    ZRUserInfo user;
    user.userId = 52;
    user.mobile = QStringLiteral("13900000001");
    user.password = QStringLiteral("123456");
    data.setUserInfo(user);
    data.isLogin = true;
    EXPECT_EQ(QNUserTool::user_ID(), QStringLiteral("52"));
    EXPECT_TRUE(QNUserTool::user_name().isEmpty()) << "a missing field is empty, no placeholder";
    EXPECT_EQ(QNUserTool::user_tel(), QStringLiteral("13900000001"));
    EXPECT_EQ(QNUserTool::password(), QStringLiteral("123456"));

    // The error carries the text "x", yet the expected tip is the fixed one, so the error's own
    // message does not reach the user.
    EXPECT_EQ(QNUserTool::userDesp(QVariant::fromValue(platform::Error{"d", 1, "x"})), QStringLiteral("网络不给力!"));
    EXPECT_EQ(QNUserTool::listBottomTipByFlag(0), QNUserTool::listBottomTipByFlag(1));
    EXPECT_EQ(QNUserTool::listBottomTipByFlag(1), QStringLiteral("已显示全部内容"));
    EXPECT_EQ(QNUserTool::allCommentTitle(), QStringLiteral("全部评论"));
    // Leaves the shared app data logged out, so user 52 does not carry over into the next test.
    featuretest::logOut();
}

TEST_F(AccountPageTest, UserToolLoginPushesTheConfiguredLoginPageAndALoginPopsBack)
{
    platform::ViewController* opener = window.top();
    QNUserTool::login(opener);
    auto* login = qobject_cast<ZRLoginViewController*>(window.top());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->hidesBottomBarWhenPushed());
    // The handler is called by hand in place of a real login. nullopt keeps the page open; a user
    // record, even a default one, pops it. After the second call the page may be gone, so login is
    // not used again and the check compares against opener.
    login->completionHandler()(std::nullopt);
    EXPECT_EQ(window.top(), login) << "nil leaves the page";
    login->completionHandler()(ZRUserInfo());
    EXPECT_EQ(window.top(), opener);

    platform::ViewController stray;
    QNUserTool::login(&stray); // no navigation controller: nothing
    EXPECT_EQ(window.top(), opener);
}

TEST_F(AccountPageTest, SharingFillsEveryTargetWithTheDefaultsAndOpensTheSheet)
{
    // Title, image and address are left out here. The title stays empty, while the address is
    // filled from shareUrl().
    QNUserTool::shareBy(window.top(), QString(), QStringLiteral("正文"), QVariant(), QString(), 3, false);
    platform::ShareService& kit = platform::ShareService::shared();
    EXPECT_TRUE(kit.title().isEmpty());
    EXPECT_TRUE(kit.content(platform::ShareTarget::Qzone).url.startsWith(QNUserTool::shareUrl()));
    // Needed next to the startsWith() check above, which would hold for any address if shareUrl()
    // were empty.
    EXPECT_FALSE(QNUserTool::shareUrl().isEmpty());
    auto* sheet = window.window.findChild<platform::ShareSheet*>();
    ASSERT_NE(sheet, nullptr);
    sheet->cancelButton()->click();
}

// The optional fields keep "not given" and "given but empty" apart, so callers must test
// has_value() before reading the text.
TEST(ZRPersonCeterTableViewCellData, AbsentFieldsStayAbsentAndDifferFromEmptyOnes)
{
    const ZRPersonCeterTableViewCellData titled(QStringLiteral("设置"));
    EXPECT_EQ(titled.commonInfoTitle(), QStringLiteral("设置"));
    EXPECT_FALSE(titled.commonInfoSubTitle().has_value());
    EXPECT_FALSE(titled.commonInfoImageName().has_value());
    EXPECT_FALSE(titled.commonInfoImageURLString().has_value());
    EXPECT_FALSE(titled.isNeedLogined());
    EXPECT_EQ(ZRPersonCeterTableViewCellData(QStringLiteral("设置"), std::nullopt), titled);

    // Even a null QString counts as given: the subtitle has a value, and that value is empty.
    const ZRPersonCeterTableViewCellData empty(QStringLiteral("昵称"), QString());
    ASSERT_TRUE(empty.commonInfoSubTitle().has_value());
    EXPECT_TRUE(empty.commonInfoSubTitle()->isEmpty());

    const auto row = ZRPersonCeterTableViewCellData::initWithImageNameTitleClassSegueIsNeedLogined(
        QStringLiteral("PersonCenter_IndividualIconTipoff"), QStringLiteral("我的爆料"),
        QStringLiteral("QNMyCommunityController"), std::nullopt, true);
    EXPECT_EQ(row.commonInfoImageName(), QStringLiteral("PersonCenter_IndividualIconTipoff"));
    EXPECT_EQ(row.viewControllerClass(), QStringLiteral("QNMyCommunityController"));
    EXPECT_FALSE(row.segue().has_value());
    EXPECT_TRUE(row.isNeedLogined());
    EXPECT_EQ(ZRPersonCeterTableViewCellData::initWithTitleImageURLString(QStringLiteral("头像"),
                                                                          QStringLiteral("http://x/a.png"))
                  .commonInfoImageURLString(),
              QStringLiteral("http://x/a.png"));
    EXPECT_EQ(ZRPersonCeterTableViewCellData::initWithImageNameTitleSubTitle(QStringLiteral("i"), QStringLiteral("t"),
                                                                             QStringLiteral("s"))
                  .commonInfoSubTitle(),
              QStringLiteral("s"));
}

TEST(ZRCollectNewsInfoFile, EachMobileKeepsItsOwnListAndOnlyElevenDigitsNameAFile)
{
    ZRAppData& data = ZRAppData::shareInstance();
    // Swaps the whole user record. The file path follows the mobile in it, so this alone switches
    // whose list is read or written.
    const auto become = [&](const QString& mobile) {
        ZRUserInfo user;
        user.mobile = mobile;
        data.setUserInfo(user);
    };
    const auto news = [](int id) {
        ZRNewsInfo n;
        n.id = id;
        return n;
    };

    // A collects two items and leaves; B has no file and sees none; A finds them again.
    become(QStringLiteral("13900000011"));
    // The write takes its items from this shared list, whereas the read returns what it finds, so
    // the round trip runs through the file.
    data.userCollectNewsList = {news(1), news(2)};
    ASSERT_TRUE(ZRCollectNewsInfoFile::writeNewsCollectInfoToFile());
    EXPECT_TRUE(ZRCollectNewsInfoFile::accessCollectNewsInfoFilePath().endsWith(
        "/NewsCollectList/newsCollectListInfo_13900000011"));
    become(QStringLiteral("13900000022"));
    EXPECT_TRUE(ZRCollectNewsInfoFile::readNewsCollectInfoToFile().isEmpty());
    become(QStringLiteral("13900000011"));
    const QList<ZRNewsInfo> back = ZRCollectNewsInfoFile::readNewsCollectInfoToFile();
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[1].id.toInt(), 2);

    // A mobile that is not exactly 11 ASCII digits names no file: nothing read or written.
    const QString folder = QFileInfo(ZRCollectNewsInfoFile::accessCollectNewsInfoFilePath()).absolutePath();
    const QStringList before = QDir(folder + "/..").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Each value defeats a simpler check. "1390000001/" has the right length of 11 but only ten
    // digits, "139000000111" is one digit too long, and the fullwidth digits pass QChar::isDigit()
    // without being ASCII. The first would climb out of the folder as part of a path.
    for (const char* hostile : {"../../evil", "1390000001/", "139000000111", "１３９００００００１１", ""}) {
        SCOPED_TRACE(hostile);
        become(QString::fromUtf8(hostile));
        EXPECT_TRUE(ZRCollectNewsInfoFile::accessCollectNewsInfoFilePath().isEmpty());
        EXPECT_TRUE(ZRCollectNewsInfoFile::readNewsCollectInfoToFile().isEmpty());
        EXPECT_FALSE(ZRCollectNewsInfoFile::writeNewsCollectInfoToFile());
    }
    EXPECT_EQ(QDir(folder + "/..").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    featuretest::logOut();
}
