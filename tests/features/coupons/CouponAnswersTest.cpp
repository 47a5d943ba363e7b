// "ret" read as the station engine reads it on every coupon page that reads it (the detail, the
// fetch, the lists and the shop list): a number 0, a text "0" and no "ret" at all are accepted,
// anything else is refused with its "desp".
#include "features/coupons/QNAllCouponController.h"
#include "features/coupons/QNCouponDetailController.h"
#include "features/coupons/QNCouponShopListController.h"
#include "features/coupons/QNFetchCouponCell.h"
#include "features/coupons/QNFetchCouponController.h"
#include "features/coupons/QNFetchCouponSuccessController.h"
#include "platform/Button.h"
#include "platform/ProgressHUD.h"
#include "platform/TableView.h"
#include "tests/features/community/CommunityTestSupport.h"
#include "tests/features/coupons/CouponMapTestSupport.h"

namespace {

// Runs the real coupon pages against a station whose answers differ only in how "ret" is written,
// one pass per row of the table. The row index ties the parts together: answer() puts it into the
// refusal text and hintShown() looks for that same number, so the text belongs to the current row.
// Each answer is set before its page is pushed, because opening the page leads to the request.
// Every wait ends on either the data or the hint, and the expectation after it decides which of
// the two was due.
struct Ret {
    const char* field; // the "ret" member as written in the answer, or nothing
    bool accepted;
};

// Each field ends with its own comma and space because answer() pastes it directly before "desp".
// The empty row therefore still gives valid JSON, just without a "ret".
const QList<Ret> Rets = {{R"("ret": 0, )", true}, {R"("ret": "0", )", true}, {"", true}, {R"("ret": "1", )", false}};

class CouponAnswers : public ::testing::Test {
protected:

    // The answer with this "ret", a "desp" naming the case, and the data.
    static QByteArray answer(int index, const char* data)
    {
        // Row 3 becomes {"ret": "1", "desp": "拒绝 3", "data": ...}. The data goes in last, so a
        // percent sign inside it would not be taken for a place marker.
        return QStringLiteral("{%1\"desp\": \"拒绝 %2\", \"data\": %3}")
            .arg(QLatin1String(Rets.at(index).field))
            .arg(index)
            .arg(QLatin1String(data))
            .toUtf8();
    }
    bool hintShown(int index) const
    {
        return coupontest::hints(&window.window).contains(QStringLiteral("拒绝 %1").arg(index));
    }

    // Members are destroyed in reverse order, so the window goes first while the station it talks
    // to still exists.
    coupontest::StandInDrive drive;
    communitytest::Station station;
    featuretest::NavigationWindow window;
};

// Status 0 keeps the bottom button usable, which the fetch test needs to get past the detail page.
const char* const AnsweredDetail = R"({"coupon_id": "21", "status": 0, "title": "下午茶", "marks": "30"})";

} // namespace

TEST_F(CouponAnswers, DetailAndListsReadRetAsTheStationEngine)
{
    for (int i = 0; i < Rets.size(); ++i) {
        SCOPED_TRACE(Rets.at(i).field);
        const bool accepted = Rets.at(i).accepted;

        station.answer("coupon/content_detail", answer(i, AnsweredDetail));
        auto* detail = new QNCouponDetailController;
        detail->setCoupon_id(QStringLiteral("21"));
        window.push(detail);
        // Waiting for the model alone would run a refused row into the timeout, so the hint ends
        // the wait as well.
        ASSERT_TRUE(testsupport::waitUntil([&] { return detail->couponModel().has_value() || hintShown(i); }));
        EXPECT_EQ(detail->couponModel().has_value(), accepted);

        station.answer("coupon/content_list", answer(i, R"({"coupon_list": [{"coupon_id": "5"}]})"));
        auto* list = new QNAllCouponController;
        window.push(list);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !list->dataArray().isEmpty() || hintShown(i); }));
        EXPECT_EQ(list->dataArray().size(), accepted ? 1 : 0);

        station.answer("coupon/merchant_list", answer(i, R"({"merchants": [{"name": "中山路店"}]})"));
        auto* shops = new QNCouponShopListController;
        shops->setCoupon_id(QStringLiteral("21"));
        window.push(shops);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !shops->shopArray().isEmpty() || hintShown(i); }));
        EXPECT_EQ(shops->shopArray().size(), accepted ? 1 : 0);

        // Takes all three pages off the stack, so the next row starts from the root again.
        window.navigation->popToRootViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

TEST_F(CouponAnswers, FetchReadsRetAsTheStationEngine)
{
    communitytest::Station::logIn();
    // The detail answer is fixed and accepted for the whole loop, so only the "coupon/obtain"
    // answer varies. The last "}" closes the object opened in the first literal.
    station.answer("coupon/content_detail", QByteArray(R"({"ret": 0, "data": )") + AnsweredDetail + "}");
    for (int i = 0; i < Rets.size(); ++i) {
        SCOPED_TRACE(Rets.at(i).field);
        station.answer("coupon/obtain", answer(i, R"({"name": "下午茶", "code": "884211"})"));
        auto* detail = new QNCouponDetailController;
        detail->setCoupon_id(QStringLiteral("21"));
        window.push(detail);
        ASSERT_TRUE(testsupport::waitUntil([&] { return detail->couponModel().has_value(); }));
        detail->bottomButton()->click();
        testsupport::processEvents();
        // The cast gives null if the tap opened some other page, and the assertion then stops the
        // test before the pointer is used.
        auto* fetch = qobject_cast<QNFetchCouponController*>(window.top());
        ASSERT_NE(fetch, nullptr);
        auto* cell = qobject_cast<QNFetchCouponCell*>(fetch->tableView()->cellForRowAtIndexPath({0, 0}));
        ASSERT_NE(cell, nullptr);
        cell->button()->click();
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return qobject_cast<QNFetchCouponSuccessController*>(window.top()) != nullptr || hintShown(i); }));
        // For row 3 the wait ended on the hint "拒绝 3", so the success page must not be on top.
        EXPECT_EQ(qobject_cast<QNFetchCouponSuccessController*>(window.top()) != nullptr, Rets.at(i).accepted);
        window.navigation->popToRootViewControllerAnimated(false);
        testsupport::processEvents();
    }
}
