// The coupon detail cell at widths 320, 375 and 414: the row height is the sum of its measured
// texts and fixed gaps, the middle line follows the state, the all-shops row adds 40, a one-line
// address keeps a 56-point shop box, and no coupon gives no height.
#include "features/coupons/QNCouponDetailCell.h"
#include "platform/AttributedLabel.h"
#include "tests/features/community/CommunityTestSupport.h"

#include <QJsonDocument>

namespace {

// Checks the cell by itself, without a page or a station. Coupons built in memory go both to the
// static height and text functions and to a live cell, and the results are compared. The expected
// height is measured from the cell's own attributed texts, so it follows whatever fonts the
// machine has. A live cell needs its size, web view height and data before its frames are read.
QNCouponDetailModel coupon(int status, int isMore, const char* marks = nullptr)
{
    QJsonObject json{{"status", status},
                     {"title", QStringLiteral("双人下午茶套餐")},
                     {"code", "884211"},
                     {"validity", "2026-12-01 至 2027-01-31"},
                     {"add", QStringLiteral("中山路 8 号")},
                     {"is_more", isMore},
                     {"count", 3},
                     {"content", "http://127.0.0.1:1/d.html"}};
    // Without marks the key is left out altogether, which is the case the middle line shows as
    // "无".
    if (marks)
        json.insert("marks", marks);
    return QNCouponDetailModel(json);
}

} // namespace

TEST(CouponDetailCell, HeightsAtThreeWidths)
{
    EXPECT_EQ(QNCouponDetailCell::heightWithContent(std::nullopt), 0);
    for (const int width : {320, 375, 414}) {
        SCOPED_TRACE(width);
        // heightWithContent takes no width, so it depends on the screen width set here. The live
        // cell below is resized to the same value.
        communitytest::ScreenWidth screen(width);
        const QNCouponDetailModel data = coupon(0, 1);
        const auto h = [](const platform::AttributedText& text, int w) { return text.heightForWidth(w); };
        // width / 2 is an integer division: 160, 187 and 207 for the three widths. Each text has
        // to be measured at the width the cell gives it, at 320 that is 296, 280 or 272, or the
        // line breaks and the sum would differ.
        const int expected = width / 2 + h(QNCouponDetailCell::titleAttributedString(data), width - 24)
            + h(QNCouponDetailCell::middleAttributedString(data), width - 40)
            + h(QNCouponDetailCell::validityAttributedString(data), width - 40)
            + h(QNCouponDetailCell::shopMesAttributedString(), width - 24) + 24
            + h(QNCouponDetailCell::couponDetailAttributedString(), width - 24)
            + h(QNCouponDetailCell::contentAttributedString(data), width - 48) + 190;
        EXPECT_EQ(QNCouponDetailCell::heightWithContent(data), expected);
        // It is is_more 0, not 1, that brings the all-shops row and its extra height.
        EXPECT_EQ(QNCouponDetailCell::heightWithContent(coupon(0, 0)), expected + 40);

        QNCouponDetailCell cell;
        // heightWithContent leaves out the web view, so the 100 points given to it on the next
        // line are added here by hand.
        cell.resize(width, expected + 100);
        cell.setCouponWebViewHeight(100);
        cell.setData(data);
        cell.show();
        testsupport::processEvents();
        EXPECT_EQ(cell.shopMainView()->height(), 56); // a one-line address
        EXPECT_FALSE(cell.allShopLabel()->isVisibleTo(&cell));
        // The web view's 100 points plus 20.
        EXPECT_EQ(cell.contentMainView()->height(), 120);
        // The frames add up to the row height less h_c and 22 points of space below.
        EXPECT_EQ(cell.contentMainView()->geometry().bottom() + 1,
                  expected + 100 - h(QNCouponDetailCell::contentAttributedString(data), width - 48) - 22);
        if (width == 320)
            testsupport::saveWidgetPicture(&cell, QStringLiteral("coupons-detail-cell-320"));
    }
}

TEST(CouponDetailCell, MiddleLineFollowsTheState)
{
    // States 1, 2 and 4 show the code, while 0 and 3 show the points, here "无" because these
    // coupons carry no marks.
    const std::pair<int, const char*> cases[] = {
        {0, "所需积分： 无"}, {1, "验证码：    884211"}, {2, "验证码：    884211"},
        {3, "所需积分： 无"}, {4, "验证码：    884211"},
    };
    for (const auto& [status, text] : cases)
        EXPECT_EQ(QNCouponDetailCell::middleAttributedString(coupon(status, 1)).string(), QString::fromUtf8(text))
            << status;
    EXPECT_EQ(QNCouponDetailCell::middleAttributedString(coupon(3, 1, "30")).string(), QStringLiteral("所需积分： 30"));
    EXPECT_TRUE(QNCouponDetailCell::middleAttributedString(coupon(1, 1)).runs().last().font.bold());
}

TEST(CouponDetailCell, AllShopsRowAndNoDataLayout)
{
    QNCouponDetailCell cell;
    cell.resize(375, 900);
    cell.show();
    cell.setData(std::nullopt);
    // isVisibleTo asks whether the view would show together with the cell, so a hidden parent in
    // between counts too.
    EXPECT_FALSE(cell.shopMainView()->isVisibleTo(&cell));
    cell.setData(coupon(0, 0));
    EXPECT_TRUE(cell.allShopLabel()->isVisibleTo(&cell));
    EXPECT_EQ(cell.allShopLabel()->text(), QStringLiteral("查看全部 3 家店铺"));
    // The 56 points of a one-line address plus 40 for the all-shops row.
    EXPECT_EQ(cell.shopMainView()->height(), 96);
    EXPECT_EQ(cell.contentMainView()->height(), 20); // never measured
}
