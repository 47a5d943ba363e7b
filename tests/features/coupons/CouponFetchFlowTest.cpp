// The fetch flow on a real stack over the station on loopback: "coupon/obtain" with the user's
// fields under "正在领取...", the success page with its fixed message, each way out leaving both
// pages and handing its code to the detail page; a refusal keeps the fetch page; the points query.
#include "features/coupons/QNCouponDetailController.h"
#include "features/coupons/QNFetchCouponCell.h"
#include "features/coupons/QNFetchCouponController.h"
#include "features/coupons/QNFetchCouponSuccessCell.h"
#include "features/coupons/QNFetchCouponSuccessController.h"
#include "platform/AttributedLabel.h"
#include "platform/Button.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/TableView.h"
#include "tests/features/community/CommunityTestSupport.h"

namespace {

// Begins each test with a logged-in user and a loaded detail page that stays under the fetch and
// success pages. fetchToSuccess() taps through both steps, and the tests then read the form that
// was sent, the cell's texts and the page on top. What happens on leaving the success page is
// decided by the detail page, so it is checked there, as a reload or a pop. Answers and login have
// to be in place before the detail page is pushed.
const char* const Detail = R"({"ret": 0, "data": {"coupon_id": "21", "status": 0, "title": "下午茶", "marks": "30",
  "tel": "5550000", "is_more": 1}})";

class CouponFetchFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        station.answer("coupon/content_detail", Detail);
        station.answer(
            "coupon/obtain",
            R"({"ret": 0, "desp": "领取成功", "data": {"name": "下午茶", "code": "884211", "validity": "2027-01-31"}})");
        communitytest::Station::logIn();
        detail = new QNCouponDetailController;
        detail->setCoupon_id("21");
        window.push(detail);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the detail page without checking it again.
        ASSERT_TRUE(testsupport::waitUntil([this] { return detail->couponModel().has_value(); }));
    }

    // Taps "我要领取" and "领取优惠券"; the success page once it is on top.
    QNFetchCouponSuccessController* fetchToSuccess()
    {
        detail->bottomButton()->click();
        testsupport::processEvents();
        auto* fetch = qobject_cast<QNFetchCouponController*>(window.top());
        // Fatal assertions work only in functions returning void, so this one records the failure
        // and returns null, and the callers assert on the result.
        EXPECT_NE(fetch, nullptr);
        if (!fetch)
            return nullptr;
        auto* cell = qobject_cast<QNFetchCouponCell*>(fetch->tableView()->cellForRowAtIndexPath({0, 0}));
        EXPECT_NE(cell, nullptr);
        // This is the logged-in user's number, not the coupon's "5550000", and the same number is
        // expected later in the obtain form.
        EXPECT_EQ(cell->telLabel()->text(), QStringLiteral("电话号码： 13900000001"));
        cell->button()->click();
        EXPECT_TRUE(testsupport::waitUntil(
            [this] { return qobject_cast<QNFetchCouponSuccessController*>(window.top()) != nullptr; }));
        return qobject_cast<QNFetchCouponSuccessController*>(window.top());
    }

    communitytest::Station station;
    featuretest::NavigationWindow window;
    QNCouponDetailController* detail = nullptr;
};

} // namespace

TEST_F(CouponFetchFlow, ObtainShowsTheSuccessPageAndEachWayOutReachesTheDetail)
{
    QNFetchCouponSuccessController* success = fetchToSuccess();
    ASSERT_NE(success, nullptr);
    const communitytest::Form form = station.lastForm("coupon/obtain");
    EXPECT_EQ(form.value("type"), QStringLiteral("0"));
    EXPECT_EQ(form.value("user_id"), QStringLiteral("7001"));
    EXPECT_EQ(form.value("coupon_id"), QStringLiteral("21"));
    EXPECT_EQ(form.value("tel"), QStringLiteral("13900000001"));
    auto* cell = qobject_cast<QNFetchCouponSuccessCell*>(success->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    // The message is the page's own: the answer's "领取成功" does not appear here.
    EXPECT_EQ(cell->despLabel()->text(), QStringLiteral("您已经成功领取此优惠券！"));
    EXPECT_EQ(cell->codeLabel()->text(), QStringLiteral("884211"));
    EXPECT_EQ(*success->heightForRowAtIndexPath(success->tableView(), {0, 0}),
              QNFetchCouponSuccessCell::heightWithContent(success->couponObtainModel()));

    // "查看优惠券": the coupon home hears it, both pages go, the detail reloads.
    QStringList heard;
    // The handler writes to a local list, while its context, the window, outlives this test body.
    // It is therefore removed by hand below, before the list goes away.
    const int observer = platform::NotificationCenter::defaultCenter().addObserver(
        QNFetchCouponSuccessController::HomeNotification, &window.window,
        [&heard](const platform::Notification& note) { heard << note.object.toString(); });
    // Counted just before the tap, so that one more request can only come from leaving the success
    // page.
    const int loads = station.requestsTo("coupon/content_detail").size();
    cell->showCouponButton()->click();
    testsupport::processEvents();
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
    // Comparing the whole list also proves that the notification was posted exactly once.
    EXPECT_EQ(heard, QStringList{"showCoupon"});
    EXPECT_EQ(window.top(), detail);
    EXPECT_TRUE(station.waitForRequests("coupon/content_detail", loads + 1));

    // Back: the detail pops too (no listening opener).
    success = fetchToSuccess();
    ASSERT_NE(success, nullptr);
    // This time the detail page leaves as well, so only the root is left and the fixture's detail
    // pointer must not be used after this.
    success->back();
    testsupport::processEvents();
    EXPECT_EQ(window.navigation->viewControllers().size(), 1);
}

TEST_F(CouponFetchFlow, RefusalKeepsTheFetchPageWithoutTheHud)
{
    // Replaces the successful answer from SetUp and so has to come before the request is sent.
    station.answer("coupon/obtain", R"({"ret": 1, "desp": "抢光了"})");
    detail->bottomButton()->click();
    testsupport::processEvents();
    auto* fetch = qobject_cast<QNFetchCouponController*>(window.top());
    ASSERT_NE(fetch, nullptr);
    // Calls the page's handler directly instead of clicking the cell's button.
    fetch->fetchCouponCell();
    EXPECT_TRUE(station.waitForRequests("coupon/obtain", 1));
    // A request that reached the station has not yet been answered on the page, so the hint needs
    // a wait of its own.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        for (const platform::ProgressHUD* hud : window.window.findChildren<platform::ProgressHUD*>())
            if (hud->labelText() == QStringLiteral("抢光了"))
                return true;
        return false;
    }));
    EXPECT_EQ(window.top(), fetch);

    // The coupon costs 30 points and the user has 12, which leads to the hint that they are not
    // enough.
    station.answer("score/query", R"({"ret": 0, "data": {"score": 12}})");
    fetch->scoreQuery();
    EXPECT_TRUE(station.waitForRequests("score/query", 1));
    // The value is "ios" whatever system the test runs on.
    EXPECT_EQ(station.lastForm("score/query").value("os_type"), QStringLiteral("ios"));
    EXPECT_TRUE(testsupport::waitUntil([&] {
        for (const platform::ProgressHUD* hud : window.window.findChildren<platform::ProgressHUD*>())
            if (hud->labelText() == QStringLiteral("亲，您的积分不够领取了"))
                return true;
        return false;
    }));
}
