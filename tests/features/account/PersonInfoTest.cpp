// The profile pages of both editions over the loopback stand-ins: the rows, the sex sheet, the
// portrait scaled, uploaded and saved (absolute address or path), and the logout order.
#include "base/GWDocumentService.h"
#include "base/GWImageService.h"
#include "base/GWLoadingViewManager.h"
#include "features/account/ZRCollectNewsInfoFile.h"
#include "features/account/ZRModifyNameViewController.h"
#include "features/account/ZRPellowmarchPersonInfoViewController.h"
#include "features/account/ZRQuenlowenPersonInfoViewController.h"
#include "features/account/ZRSettingListTableViewCell.h"
#include "platform/ActionSheet.h"
#include "platform/KeyedArchiver.h"
#include "platform/NotificationCenter.h"
#include "tests/features/account/AccountTestSupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace {

// Where a new sex is posted. The tests count the requests to this path to tell a choice that was
// sent from one that stopped on the page.
const QString UpdatePerInfoPath = QStringLiteral("/civra-api-client-major/civra/service/user/updatePerInfo");
// The second request of a portrait change: after the upload, the image's address goes here in the
// query as iconUrl, beside the user's id as paId.
const QString SavePortraitPath = QStringLiteral("/civra/service/personalcenter/pcupdate/update");

// Starts the tests with a logged-in user whose record fills the profile rows. Tests that need
// another value change the shared record before opening the page or choosing a row.
class PersonInfo : public AccountPageTest {
protected:
    void SetUp() override
    {
        AccountPageTest::SetUp();
        ZRUserInfo user;
        user.id = "7001";
        user.mobile = "13900000001";
        user.userName = "晨跑的人";
        user.gender = "男";
        // The empty age gives the city list a row without right-hand text.
        user.age = "";
        // A known starting address: the failed-upload test compares against it to show that the
        // record was left alone.
        user.iconUrl = "http://127.0.0.1:1/head.jpg";
        ZRAppData::shareInstance().setUserInfo(user);
        ZRAppData::shareInstance().isLogin = true;
    }
    // The edition's profile scene, over a page of its own.
    template <typename Page>
    Page* open()
    {
        // The two editions keep the same scene name in different storyboards, so the page type
        // picks the storyboard: the city page comes from Mine, the other from MineProductLine.
        const bool city = std::is_same_v<Page, ZRQuenlowenPersonInfoViewController>;
        auto* page = scene<Page>(city ? QStringLiteral("Mine") : QStringLiteral("MineProductLine"),
                                 QStringLiteral("PersonInfo"));
        // A plain page goes underneath first, so that closing the profile page, as logout does,
        // leaves something else on top to compare with.
        window.navigation->pushViewController(new platform::ViewController, false);
        window.push(page);
        return page;
    }
    // Gives one sheet found under the window, or null if there is none. A dismissed sheet has to
    // be gone before the next is looked up, so the tests let events run between two choices.
    platform::ActionSheet* sheet() const { return window.window.findChild<platform::ActionSheet*>(); }
    // The bytes the stand-in keeps at that address.
    static QImage storedImage(const QString& address)
    {
        // The manager owns the reply and both live until the function returns, so the bytes must
        // be read here. A failed fetch gives a null image of size 0x0, which then fails the
        // caller's size check.
        QNetworkAccessManager manager;
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(address)));
        testsupport::waitUntil([&] { return reply->isFinished(); });
        return QImage::fromData(reply->readAll());
    }
    // Records the application state at each notification of that name.
    struct StateAt {
        bool isLogin = false;
        bool hasUser = false;
    };
};

} // namespace

// The titles the page's list shows, in row order.
template <typename Page>
QStringList shownTitles(Page* page)
{
    // A row whose cell is of another type is left out, so a wrong cell shows up as a shorter list
    // in the comparison.
    QStringList titles;
    for (int row = 0; row < page->modifyTableView()->numberOfRowsInSection(0); ++row)
        if (auto* cell = qobject_cast<ZRSettingListTableViewCell*>(
                page->modifyTableView()->cellForRowAtIndexPath(platform::IndexPath{0, row})))
            titles << cell->title()->text();
    return titles;
}

TEST_F(PersonInfo, EachEditionsListShowsItsRowsWhenFirstOpened)
{
    // The titles are read straight after the push, with no wait in this test, so the rows have to
    // be in place by then.
    EXPECT_EQ(shownTitles(open<ZRPellowmarchPersonInfoViewController>()),
              (QStringList{"修改头像", "修改昵称", "修改密码"}));
    EXPECT_EQ(shownTitles(open<ZRQuenlowenPersonInfoViewController>()),
              (QStringList{"修改头像", "修改密码", "修改性别", "修改年龄", "邀请码"}));
}

// Rows are addressed by position here: 0 portrait, 1 password, 2 sex, 3 age, 4 invitation code. A
// change in the row order has to be followed in these indexes.
TEST_F(PersonInfo, CityRowsSheetsAndTheSexChange)
{
    auto* page = open<ZRQuenlowenPersonInfoViewController>();
    const auto rows = page->cellDataArray();
    // Stops the test on a wrong count, because the at() calls below need five rows.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(0).imageURLString(), "http://127.0.0.1:1/head.jpg");
    EXPECT_EQ(rows.at(2).subTitle(), "男");
    EXPECT_FALSE(rows.at(3).subTitle().has_value()); // an empty age: no right-hand text
    EXPECT_FALSE(rows.at(4).subTitle().has_value());
    testsupport::saveWidgetPicture(page->view(), "person-info-city");

    // The sex sheet: cancel changes nothing, the sex the user has sends nothing.
    page->didSelectRowAtIndexPath(page->modifyTableView(), {0, 2});
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->buttonTitleAtIndex(0), "男");
    // The two sexes hold indexes 0 and 1, so the cancel button comes last at 2.
    EXPECT_EQ(sheet()->cancelButtonIndex(), 2);
    sheet()->dismissWithClickedButtonIndex(2);
    testsupport::processEvents();
    page->didSelectRowAtIndexPath(page->modifyTableView(), {0, 2});
    sheet()->dismissWithClickedButtonIndex(0);
    testsupport::processEvents();
    EXPECT_TRUE(tips().isEmpty());
    EXPECT_TRUE(servers.requestsTo(UpdatePerInfoPath).isEmpty());

    // Another sex is sent with the mobile and stored when the server agrees.
    page->didSelectRowAtIndexPath(page->modifyTableView(), {0, 2});
    // Index 1 is 女 while the record holds 男, so this choice is a real change and goes to the
    // server.
    sheet()->dismissWithClickedButtonIndex(1);
    ASSERT_TRUE(waitForTip("修改性别成功"));
    // Exactly one request in total also confirms that the cancelled and the unchanged choice
    // before it sent none.
    ASSERT_EQ(servers.requestsTo(UpdatePerInfoPath).size(), 1);
    EXPECT_TRUE(servers.requestsTo(UpdatePerInfoPath).at(0).body.contains("13900000001"));
    EXPECT_EQ(ZRAppData::shareInstance().userInfo->gender, "女");
    EXPECT_EQ(page->cellDataArray().at(2).subTitle(), "女");

    // A refused change keeps the record while the page keeps the choice.
    servers.platform.route(QByteArray("POST"), UpdatePerInfoPath, [](const standin::HttpRequest&) {
        // A result_code other than the 0 of a success marks the refusal, and the result_desc is
        // the text the page shows as its tip.
        return standin::HttpResponse::json(R"({"result_code":1,"result_desc":"修改失败"})");
    });
    page->didSelectRowAtIndexPath(page->modifyTableView(), {0, 2});
    // The record holds 女 from the change above, so index 0 is a change again and reaches the
    // refusing route.
    sheet()->dismissWithClickedButtonIndex(0);
    ASSERT_TRUE(waitForTip("修改失败"));
    EXPECT_EQ(ZRAppData::shareInstance().userInfo->gender, "女");
    EXPECT_EQ(page->sexString(), "男");

    // The invitation code row opens its page only while no code was entered.
    ZRAppData::shareInstance().userInfo->invitation_code = "ABC12";
    page->didSelectRowAtIndexPath(page->modifyTableView(), {0, 4});
    EXPECT_EQ(window.top(), page);
    ZRAppData::shareInstance().userInfo->invitation_code.clear();
    page->didSelectRowAtIndexPath(page->modifyTableView(), {0, 4});
    testsupport::processEvents();
    // The page is recognised by its class name, which spares this test the header of that page.
    EXPECT_STREQ(window.top()->metaObject()->className(), "ZRAddYaoQingCodeViewController");
}

// The record may hold a code or the name itself. A stored "1" shows as 女, and picking 女 on the
// sheet has to count as no change although the two texts differ. Comparing the choice with the raw
// stored value would send a needless request.
TEST_F(PersonInfo, ACodedSexShowsAsTheSheetNamesItAndChoosingItSendsNothing)
{
    const struct {
        const char* stored;
        const char* shown;
        int sheetIndex;
    } cases[] = {{"0", "男", 0}, {"1", "女", 1}, {"女", "女", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Set before the page opens, so that the page builds its row and its sexString from this
        // value.
        ZRAppData::shareInstance().userInfo->gender = c.stored;
        auto* page = open<ZRQuenlowenPersonInfoViewController>();
        EXPECT_EQ(page->cellDataArray().at(2).subTitle(), c.shown);
        EXPECT_EQ(page->sexString(), c.shown);
        page->didSelectRowAtIndexPath(page->modifyTableView(), {0, 2});
        ASSERT_TRUE(sheet());
        sheet()->dismissWithClickedButtonIndex(c.sheetIndex);
        testsupport::processEvents();
        EXPECT_TRUE(servers.requestsTo(UpdatePerInfoPath).isEmpty());
        // Clears the stack down to its root, so that the next case finds its own page and sheet
        // and not those of this one.
        window.navigation->popToRootViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

TEST_F(PersonInfo, APortraitIsScaledUploadedAndSavedAsEachEditionSendsIt)
{
    // The side is the width that a wide picture is scaled down to, and it differs between the
    // editions.
    const struct {
        bool city;
        int side;
    } editions[] = {{true, 150}, {false, 200}};
    for (const auto& edition : editions) {
        SCOPED_TRACE(edition.side);
        // Drops the requests of the previous edition, since the first save request found below
        // must belong to this one.
        servers.platform.clearRequests();
        // The cast gives both branches the common base type; two pointers to different derived
        // classes have no type in common for the conditional.
        ZRPersonInfoViewController* page = edition.city
            ? static_cast<ZRPersonInfoViewController*>(open<ZRQuenlowenPersonInfoViewController>())
            : open<ZRPellowmarchPersonInfoViewController>();
        int posted = 0;
        QObject context;
        platform::NotificationCenter::defaultCenter().addObserver(ZRAppDataModifyHeadProtraitNotification, &context,
                                                                  [&](const platform::Notification&) { ++posted; });
        QImage picked(600, 300, QImage::Format_RGB32);
        picked.fill(Qt::red);
        page->uploadHeadProtrait(picked);
        // Read before the test waits for anything, so the loading view has to be up when
        // uploadHeadProtrait returns. It must be down again once the success tip has appeared.
        EXPECT_EQ(page->loadingViewManager()->showCount(), 1);
        ASSERT_TRUE(waitForTip("头像上传成功"));
        EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
        EXPECT_EQ(posted, 1);

        const QString address = ZRAppData::shareInstance().userInfo->iconUrl;
        EXPECT_TRUE(address.startsWith("http://")) << address.toStdString();
        EXPECT_EQ(page->cellDataArray().at(0).imageURLString(), address);
        // The address names the configured image server; the stand-in here keeps the file.
        const QImage stored = storedImage(servers.platform.baseUrl().toString() + QUrl(address).path());
        // The proportions are kept: 600x300 becomes 150x75 for the city page and 200x100 for the
        // product line.
        EXPECT_EQ(stored.size(), QSize(edition.side, edition.side / 2));
        // value(0) yields an empty request if nothing was saved, so a missing save fails the
        // comparisons below instead of reading past the list.
        const QUrlQuery saved = servers.requestsTo(SavePortraitPath).value(0).query;
        EXPECT_EQ(saved.queryItemValue("paId"), "7001");
        // The address is decoded fully, because its colon and slashes may be percent-encoded in
        // the query. The city page saves the whole address, the product line the path alone.
        EXPECT_EQ(saved.queryItemValue("iconUrl", QUrl::FullyDecoded),
                  edition.city ? address : GWImageService::pathFromAbsoluteURLString(address));
        // Both editions show the same success tip, so the old one must go or the next wait would
        // end on it at once.
        clearTips();
    }
}

TEST_F(PersonInfo, FailedUploadsEndTheLoadingViewWithEachEditionsTip)
{
    // The upload itself is refused here, before there is an address to save. The city page answers
    // with its own fixed text, the product line with the desc from the server.
    servers.platform.route(QByteArray("POST"), QStringLiteral("/uploadFile.action"), [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(R"({"status":"1","desc":"文件过大"})");
    });
    auto* city = open<ZRQuenlowenPersonInfoViewController>();
    city->uploadHeadProtrait(QImage(40, 40, QImage::Format_RGB32));
    ASSERT_TRUE(waitForTip("上传图片失败"));
    EXPECT_EQ(city->loadingViewManager()->showCount(), 0);
    EXPECT_EQ(ZRAppData::shareInstance().userInfo->iconUrl, "http://127.0.0.1:1/head.jpg");
    clearTips();
    auto* productLine = open<ZRPellowmarchPersonInfoViewController>();
    productLine->uploadHeadProtrait(QImage(40, 40, QImage::Format_RGB32));
    ASSERT_TRUE(waitForTip("文件过大"));
    EXPECT_EQ(productLine->loadingViewManager()->showCount(), 0);
}

// Checks an order that observers depend on: the notification goes out while the user is still
// logged in and the news file is unwritten. Afterwards the file exists and isLogin is false. The
// city page then drops the user, while the product line keeps the record with automatic login off.
TEST_F(PersonInfo, LogoutTellsTheCentresFirstThenWritesTheNewsAndEndsTheUser)
{
    ZRNewsInfo news;
    news.chnl_name = QStringLiteral("收藏的新闻");
    ZRAppData::shareInstance().userCollectNewsList = {news};
    // The file name ends in the user's mobile, so the path built here must use the number in the
    // record.
    const QString file =
        GWDocumentService::shareInstance().getNewsCollectListDir() + "/newsCollectListInfo_13900000001";
    // Removes a file left from an earlier run; otherwise its existence would prove nothing about
    // this logout.
    QFile::remove(file);

    for (const bool city : {true, false}) {
        SCOPED_TRACE(city);
        ZRAppData::shareInstance().isLogin = true;
        // The city turn runs first and ends the user, so the product-line turn needs a new record.
        // It has the same mobile, because the file name depends on it.
        if (!ZRAppData::shareInstance().userInfo) {
            ZRUserInfo user;
            user.mobile = "13900000001";
            ZRAppData::shareInstance().setUserInfo(user);
        }
        // Switched on beforehand, so that finding it off after the product-line logout shows that
        // the logout changed it.
        ZRAppData::shareInstance().userInfo->isAutoLogin = true;
        ZRPersonInfoViewController* page = city
            ? static_cast<ZRPersonInfoViewController*>(open<ZRQuenlowenPersonInfoViewController>())
            : open<ZRPellowmarchPersonInfoViewController>();
        StateAt atNotification;
        // Starts at the opposite of the expected value, as isLogin in StateAt does, so the test
        // fails if the notification does not arrive.
        bool fileAtNotification = true;
        QObject context;
        platform::NotificationCenter::defaultCenter().addObserver(
            ZRAppDataUserUnloginedNotification, &context, [&](const platform::Notification&) {
                atNotification = {ZRAppData::shareInstance().isLogin, ZRAppData::shareInstance().userInfo.has_value()};
                fileAtNotification = QFile::exists(file);
            });
        page->quitButton()->click();
        testsupport::processEvents();
        EXPECT_TRUE(atNotification.isLogin); // the centres hear first
        EXPECT_FALSE(fileAtNotification);
        EXPECT_FALSE(ZRAppData::shareInstance().isLogin);
        EXPECT_NE(window.top(), page);
        ASSERT_TRUE(QFile::exists(file));
        const auto tree = platform::KeyedArchiver::unarchiveTreeWithFile(file);
        ASSERT_TRUE(tree);
        // The archive's top level is keyed by the same name as the file, mobile included.
        EXPECT_TRUE(tree->toMap().contains("newsCollectListInfo_13900000001"));
        if (city) {
            EXPECT_FALSE(ZRAppData::shareInstance().userInfo.has_value());
        } else {
            ASSERT_TRUE(ZRAppData::shareInstance().userInfo.has_value());
            EXPECT_FALSE(ZRAppData::shareInstance().userInfo->isAutoLogin);
        }
        QFile::remove(file);
    }
}

TEST_F(PersonInfo, TheProductLineNicknamePageReportsBackThroughItsCompletion)
{
    // In this edition the rows are 0 portrait, 1 nickname and 2 password, so the same index opens
    // another page than in the city list.
    auto* page = open<ZRPellowmarchPersonInfoViewController>();
    ASSERT_EQ(page->cellDataArray().size(), 3);
    EXPECT_EQ(page->cellDataArray().at(1).subTitle(), "晨跑的人");
    page->didSelectRowAtIndexPath(page->modifyTableView(), {0, 2});
    testsupport::processEvents();
    EXPECT_STREQ(window.top()->metaObject()->className(), "ZRModifyPasswordViewController");
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    EXPECT_EQ(page->cellDataArray().at(1).subTitle(), "晨跑的人");

    page->didSelectRowAtIndexPath(page->modifyTableView(), {0, 1});
    testsupport::processEvents();
    auto* namePage = qobject_cast<ZRModifyNameViewController*>(window.top());
    ASSERT_TRUE(namePage);
    ZRAppData::shareInstance().userInfo->userName = "新名字";
    // The test plays the part of the name page after a successful change: the record is updated
    // first, then the handler is called with it. The handler that the profile page installed has
    // to close the name page and refresh the row.
    namePage->completionHandler()(*ZRAppData::shareInstance().userInfo);
    testsupport::processEvents();
    EXPECT_EQ(window.top(), page);
    EXPECT_EQ(page->cellDataArray().at(1).subTitle(), "新名字");
}
