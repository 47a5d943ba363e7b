// The "个人" tab against the photo stand-in: the user's own photos with their review state,
// paged by 15, and the collected photos shown once, each page on its placeholder until a photo.
#include "base/ZREmptyDataShowView.h"
#include "features/photos/ZRRarUzudOvoMinePhotoTableViewCell.h"
#include "features/photos/ZRRarUzudOvoNewTableViewCell.h"
#include "features/photos/ZRRarUzudOvoPersonPhotosViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoDetailViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/NotificationCenter.h"
#include "platform/TableView.h"
#include "services/platformserver/ZRAppData.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/features/photos/PhotoTestSupport.h"
#include "tools/standin/PhotoApiStandIn.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

class PhotoPersonTest : public ::testing::Test {
protected:
    PhotoPersonTest()
        : photos(standin::PhotoApiStandIn::install(servers.platform))
    {
        ZRUserInfo user;
        user.mobile = QStringLiteral("13900000001"); // owns 14 of the sample photos
        ZRAppData::shareInstance().setUserInfo(user);
        ZRAppData::shareInstance().isLogin = true;
    }
    // The destructor's body runs before the members are destroyed, so the window and the pushed
    // page still exist at this logout.
    ~PhotoPersonTest() override { featuretest::logOut(); }

    QList<standin::HttpRequest> requests(const QString& code) const
    {
        return phototest::serviceRequests(servers, code);
    }

    featuretest::StandInServers servers;
    standin::PhotoApiStandIn* photos;
    featuretest::NavigationWindow window;
};

} // namespace

// Goes from the static text rule to the geometry, using bare cells with no server or window. The
// expected positions are built from a measured text height, so they follow the font of the
// machine.
TEST(PhotoPersonRow, ReviewStateAndLayoutOnThreeTwentyByFiveSixtyEight)
{
    const struct {
        bool isCheck, isDel, isAudit;
        const char* shown;
    } cases[] = {
        {true, true, false, ""},
        {false, true, false, "(审核不通过)"},
        {false, false, true, "(审核不通过)"},
        {false, false, false, "(审核中)"},
    };
    // The flags rank: isCheck wins, so {true, true, false} shows nothing although isDel is set.
    // Without it, isDel or isAudit alone is enough for the refused text, and with all three false
    // the photo is still waiting.
    for (const auto& c : cases) {
        ZRRarUzudOvoPhotoInfo info;
        info.isCheck = c.isCheck;
        info.isDel = c.isDel;
        info.isAudit = c.isAudit;
        EXPECT_EQ(ZRRarUzudOvoMinePhotoTableViewCell::reviewText(info), QString::fromUtf8(c.shown));
    }

    const phototest::ScreenSize screen("320x568");
    ZRRarUzudOvoPhotoInfo info;
    info.desc = QStringLiteral("一行");
    ZRRarUzudOvoMinePhotoTableViewCell cell;
    cell.configureForPhotoInfo(info);
    EXPECT_EQ(cell.tellPhoneNumLabel()->text(), QStringLiteral("我"));
    // Null is the expected answer here, so code that calls this on the row must not use the result
    // unchecked.
    EXPECT_EQ(cell.createLabelWithTextColor(Qt::red, QFont()), nullptr);
    platform::Button* made = cell.createButtonWithImage(QStringLiteral("rarUzudOvoCellPraiseButtonNormal"),
                                                        QStringLiteral("rarUzudOvoCellPraiseButtonSelected"));
    EXPECT_EQ(made->parentWidget(), cell.contentView());
    ZRRarUzudOvoNewTableViewCell feedRow;
    EXPECT_EQ(made->backgroundColor(), QColor(252, 113, 26));
    // Ties the selected picture to the feed row's praise button, so changing it for one row and
    // not the other fails here.
    EXPECT_EQ(made->image(platform::ControlState::Selected),
              feedRow.praiseButton()->image(platform::ControlState::Selected));
    // 56 and 259.4 with a line under 16 points; this font's line is measured.
    const double top = std::max(48.0, 32 + ZRRarUzudOvoNewTableViewCell::textHeight(info.desc, 320 - 76));
    // The photo starts 8 under the lower of 48 and the end of the text, which is 32 plus its
    // height. With a text height of 15 that is max(48, 47) + 8 = 56.
    EXPECT_NEAR(cell.photoImageView()->y(), top + 8, 1);
    EXPECT_EQ(cell.photoImageView()->width(), 320 - 28);
    // Widget sizes are whole pixels, so 170.4 can't be met exactly and one pixel of slack is
    // allowed.
    EXPECT_NEAR(cell.photoImageView()->height(), 170.4, 1);
    // The row height is an unrounded float, so it is held to float precision: 48 + 170.4 + 41 =
    // 259.4 for a short line.
    EXPECT_FLOAT_EQ(ZRRarUzudOvoMinePhotoTableViewCell::cellHeightWithPhotoData(info), float(top) + 170.4f + 41);
    // Four lines push the photo below the text, and the row grows by as much.
    info.desc = QStringLiteral("第一行\n第二行\n第三行\n第四行");
    cell.configureForPhotoInfo(info);
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so 1 is added to get
    // the first free row under the text.
    const int textBottom = cell.contextLabel()->geometry().bottom() + 1;
    // Guards the two checks below: if four lines still ended above the old top, no growth would be
    // tested.
    EXPECT_GT(textBottom, top);
    EXPECT_NEAR(cell.photoImageView()->y(), textBottom + 8, 1);
    EXPECT_NEAR(ZRRarUzudOvoMinePhotoTableViewCell::cellHeightWithPhotoData(info),
                top + 170.4 + 41 + (textBottom - top), 1);
}

TEST_F(PhotoPersonTest, OwnPhotosReplaceTheirPlaceholderAndPageWhileNoCollectionKeepsItsOwn)
{
    auto* page = new ZRRarUzudOvoPersonPhotosViewController;
    window.push(page);
    // An array reads as false until its answer has come, while an empty list counts as an answer.
    // That lets the wait end for a user with no collected photos, and it makes the dereferences
    // below valid.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->minePhotosArray() && page->collectPhotosArray(); }));
    EXPECT_EQ(page->minePhotosArray()->size(), 14);
    EXPECT_TRUE(page->collectPhotosArray()->isEmpty());
    const auto mine = requests(QStringLiteral("2007")).first().query;
    EXPECT_EQ(mine.queryItemValue(QStringLiteral("currentPage")), QStringLiteral("1"));
    EXPECT_EQ(mine.queryItemValue(QStringLiteral("pageNumber")), QStringLiteral("15"));
    EXPECT_EQ(mine.queryItemValue(QStringLiteral("action_category")), QStringLiteral("840720"));
    EXPECT_EQ(mine.queryItemValue(QStringLiteral("order")), QStringLiteral("pubDate"));
    EXPECT_EQ(mine.queryItemValue(QStringLiteral("mobile")), QStringLiteral("13900000001"));
    const auto collected = requests(QStringLiteral("2010")).first().query;
    EXPECT_FALSE(collected.hasQueryItem(QStringLiteral("currentPage")));
    EXPECT_EQ(collected.queryItemValue(QStringLiteral("action_category")), QStringLiteral("840894"));
    EXPECT_EQ(collected.queryItemValue(QStringLiteral("activityId")), QStringLiteral("681"));

    const auto tabs = page->personPhotosView()->buttonsInfoList();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs.at(0).title(), QStringLiteral("我的随手拍"));
    EXPECT_EQ(tabs.at(0).view(), page->minePhotoTableView());
    EXPECT_EQ(tabs.at(1).title(), QStringLiteral("我的收藏"));
    // With nothing collected this tab holds the placeholder, while the first tab has already
    // switched to its table.
    EXPECT_EQ(tabs.at(1).view(), page->collectEmptyShowView());
    EXPECT_EQ(page->collectLoadingViewManager()->showCount(), 0);
    EXPECT_EQ(page->minePhotoTableView()->numberOfRowsInSection(0), 14);
    auto* row = qobject_cast<ZRRarUzudOvoMinePhotoTableViewCell*>(
        page->minePhotoTableView()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->tellPhoneNumLabel()->text(), QStringLiteral("我"));
    EXPECT_EQ(row->checkLabel()->text(),
              ZRRarUzudOvoMinePhotoTableViewCell::reviewText(page->minePhotosArray()->first()));
    testsupport::saveWidgetPicture(window.window.rootViewController()->view(), QStringLiteral("photo-person"));

    page->loadMoreTriggered();
    // 14 photos don't fill a page of 15, yet loading more still asks for page 2. The wait counts
    // requests and not rows, because that page has no further photos to add.
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests(QStringLiteral("2007")).size() == 2; }));
    EXPECT_EQ(requests(QStringLiteral("2007")).last().query.queryItemValue(QStringLiteral("currentPage")),
              QStringLiteral("2"));

    page->didSelectRowAtIndexPath(page->minePhotoTableView(), platform::IndexPath::indexPathForRow(0, 0));
    auto* detail = qobject_cast<ZRRarUzudOvoPhotoDetailViewController*>(window.top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->photoInfo()->info().guid, page->minePhotosArray()->first().guid);
}

// Takes one page through logged out, logged in and logged out again, so it must react to both
// notifications and not just to the state it was made in.
TEST_F(PhotoPersonTest, WithoutALoginItAsksNothingAndSaysSoAndALoginOrLogoutLoadsAgain)
{
    // The fixture has already logged in, so this has to come before the page is made.
    featuretest::logOut();
    auto* page = new ZRRarUzudOvoPersonPhotosViewController;
    window.push(page);
    testsupport::processEvents();
    EXPECT_EQ(page->minePhotoEmptyShowView()->texts(), QStringList{QStringLiteral("您还没登录，请先登录")});
    EXPECT_EQ(page->collectEmptyShowView()->texts(), QStringList{QStringLiteral("您还没登录，请先登录")});
    // Refreshing and loading more are separate ways to a request, so both are tried. Events run
    // afterwards to give a request started by mistake the chance to reach the server.
    page->refreshControlTriggered();
    page->loadMoreTriggered();
    testsupport::processEvents();
    EXPECT_TRUE(requests(QStringLiteral("2007")).isEmpty());
    EXPECT_TRUE(requests(QStringLiteral("2010")).isEmpty());

    ZRUserInfo user;
    user.mobile = QStringLiteral("13900000001");
    ZRAppData::shareInstance().setUserInfo(user);
    // User and flag are set ahead of the post, because the page answers the notification by
    // loading with the stored mobile.
    ZRAppData::shareInstance().isLogin = true;
    platform::NotificationCenter::defaultCenter().post(ZRAppDataUserLoginedNotification);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->minePhotosArray() && page->collectPhotosArray(); }));
    EXPECT_EQ(page->minePhotoTableView()->numberOfRowsInSection(0), 14);
    EXPECT_EQ(requests(QStringLiteral("2007")).first().query.queryItemValue(QStringLiteral("mobile")),
              QStringLiteral("13900000001"));
    EXPECT_EQ(page->collectEmptyShowView()->texts(), QStringList{QStringLiteral("暂时没有相关收藏")});

    // After a logout the user's photos are gone and the placeholders ask for a login again.
    featuretest::logOut();
    platform::NotificationCenter::defaultCenter().post(ZRAppDataUserUnloginedNotification);
    // No wait stands between the post and these checks, so the rows must be dropped inside the
    // post call itself.
    EXPECT_EQ(page->minePhotoTableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(page->collectEmptyShowView()->texts(), QStringList{QStringLiteral("您还没登录，请先登录")});
}
