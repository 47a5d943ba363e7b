// The coupon home: the tab shown first by isMy, the menu's observable index, switching to my
// coupons without a login (login page pushed, tab switched anyway, the list empty and saying why
// until a login loads it), the notification refreshing
// both lists and a fetch flow that ends back on the all-coupons tab.
#include "features/coupons/QNCouponDetailController.h"
#include "features/coupons/QNCouponHomeController.h"
#include "features/coupons/QNCouponListController.h"
#include "features/coupons/QNCouponMenuView.h"
#include "platform/NotificationCenter.h"
#include "platform/PageViewController.h"
#include "platform/TableView.h"
#include "services/platformserver/ZRAppData.h"
#include "tests/features/community/CommunityTestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

class CouponHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        station.answer("coupon/content_list", R"({"ret": 0, "data": {"coupon_list": [{"coupon_id": "1"}]}})");
        station.answer("coupon/content_detail", R"({"ret": 1, "desp": "x"})");
    }
    QNCouponHomeController* open(bool isMy)
    {
        auto* home = new QNCouponHomeController;
        home->setIsMy(isMy);
        window.push(home);
        return home;
    }

    static QString endTip(QNCouponListController* list)
    {
        auto* label = qobject_cast<QLabel*>(list->tableView()->tableFooterView());
        return label ? label->text() : QString();
    }

    communitytest::Station station;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(CouponHome, OpensOnTheTabIsMyNamesAndTheMenuFollows)
{
    QNCouponHomeController* home = open(true);
    EXPECT_EQ(home->title(), QStringLiteral("优惠活动"));
    EXPECT_EQ(home->visibleIndex(), 1);
    EXPECT_EQ(home->menuView()->selectedIndex(), 1);
    EXPECT_EQ(home->menuView()->height(), int(375 * 0.1 + 2));
    // The menu shows below the navigation bar, the lists below the menu.
    testsupport::processEvents();
    EXPECT_EQ(home->menuView()->mapTo(home->view()->window(), QPoint()).y(), 64);
    EXPECT_EQ(home->pageViewController()->view()->geometry().top(), home->menuView()->geometry().bottom() + 1);
    ASSERT_EQ(home->pageVCArray().size(), 2);

    QSignalSpy changes(home->menuView(), &QNCouponMenuView::selectedIndexChanged);
    home->menuView()->setProperty("selectedIndex", 0);
    home->menuView()->setProperty("selectedIndex", 0);
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(CouponHome, MyCouponsWithoutLoginAsksForItAndStillSwitches)
{
    QNCouponHomeController* home = open(false);
    ASSERT_TRUE(station.waitForRequests("coupon/content_list", 1));
    QNCouponMenuView* menu = home->menuView();
    QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(menu->width() * 3 / 4, menu->height() / 2));
    testsupport::processEvents();
    EXPECT_EQ(menu->selectedIndex(), 1);
    EXPECT_EQ(home->visibleIndex(), 1);
    EXPECT_NE(window.top(), home); // the login page

    // Backed out of the login page, the list says why it is empty; nobody's coupons are not
    // asked for.
    QNCouponListController* mine = home->pageVCArray().at(1);
    window.navigation->popViewControllerAnimated(false);
    EXPECT_EQ(window.top(), home);
    ASSERT_TRUE(testsupport::waitUntil([&] { return endTip(mine) == QStringLiteral("您还没登录，请先登录"); }));
    EXPECT_TRUE(mine->dataArray().isEmpty());
    EXPECT_EQ(station.requestsTo("coupon/content_list").size(), 1);

    // A login (from its page or elsewhere) brings the user's coupons without a pull.
    communitytest::Station::logIn();
    platform::NotificationCenter::defaultCenter().post(ZRAppDataUserLoginedNotification);
    ASSERT_TRUE(station.waitForRequests("coupon/content_list", 2));
    EXPECT_EQ(station.lastForm("coupon/content_list").value("type"), QStringLiteral("1"));
    EXPECT_EQ(station.lastForm("coupon/content_list").value("user_id"), QStringLiteral("7001"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return mine->dataArray().size() == 1; }));
    EXPECT_EQ(endTip(mine), QStringLiteral("已显示全部内容"));
}

TEST_F(CouponHome, NotificationRefreshesBothListsAndFetchEndsOnAllCoupons)
{
    communitytest::Station::logIn();
    QNCouponHomeController* home = open(true);
    for (QNCouponListController* list : home->pageVCArray())
        (void)list->view(); // both lists loaded
    ASSERT_TRUE(station.waitForRequests("coupon/content_list", 2));
    ASSERT_TRUE(testsupport::waitUntil([home] {
        for (QNCouponListController* list : home->pageVCArray())
            if (list->requestState() != QNCouponListController::RequestState::Idle)
                return false;
        return true;
    }));
    const int before = station.requestsTo("coupon/content_list").size();
    platform::NotificationCenter::defaultCenter().post(QNCouponHomeController::Notification,
                                                       QStringLiteral("showCoupon"));
    EXPECT_TRUE(station.waitForRequests("coupon/content_list", before + 2));

    auto* detail = new QNCouponDetailController;
    detail->setCoupon_id("1");
    detail->setDelegate(home->pageVCArray().at(1));
    window.push(detail);
    detail->fetchCouponController(2);
    testsupport::processEvents();
    EXPECT_EQ(window.top(), home);
    EXPECT_EQ(home->visibleIndex(), 0);
    EXPECT_EQ(home->menuView()->selectedIndex(), 0);
}
