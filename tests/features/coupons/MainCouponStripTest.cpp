// The home page's coupon strip over the station on loopback: one coupon fills only the wide
// picture, four show the first three; taps open the detail and the coupon home on the selected
// tab's stack; the frames follow the host's height; a refusal leaves the strip empty.
#include "features/coupons/QNCouponHomeController.h"
#include "features/coupons/QNMainCouponCell.h"
#include "features/coupons/QNMainCouponView.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/ImageView.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "tests/features/community/CommunityTestSupport.h"

#include <QLabel>

namespace {

// The ids and the picture names count up together, so picture i must show c1 followed by i + 1:
// picture 0 is c11.png and picture 2 is c13.png. The fourth entry has no picture to fill but still
// counts in coupons().
const char* const FourCoupons = R"({"ret": 0, "desp": "", "data": {"coupon_list": [
  {"coupon_id": "11", "coupon_pic_url": "http://127.0.0.1:1/c11.png"},
  {"coupon_id": "12", "coupon_pic_url": "http://127.0.0.1:1/c12.png"},
  {"coupon_id": "13", "coupon_pic_url": "http://127.0.0.1:1/c13.png"},
  {"coupon_id": "14", "coupon_pic_url": "http://127.0.0.1:1/c14.png"}]}})";

class MainCouponStrip : public ::testing::Test {
protected:
    // A strip made now, once its answer has arrived.
    std::unique_ptr<QNMainCouponView> loadedStrip(const QRect& frame = QRect())
    {
        // Counted before the strip is made, because making it sends the request. Tests that make
        // several strips share one station, so the wait is for one more than before: for a second
        // strip, before is 1 and the wait is for 2.
        const int before = station.requestsTo("main/coupon").size();
        auto strip = std::make_unique<QNMainCouponView>(frame);
        EXPECT_TRUE(station.waitForRequests("main/coupon", before + 1));
        // A request at the station does not yet mean a handled answer. The indicator stopping
        // does, and it also stops after a refusal, so the refusal test can use the same wait.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !strip->activityIndicator()->isAnimating(); }));
        return strip;
    }

    communitytest::Station station;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(MainCouponStrip, OneCouponFillsOnlyTheWidePictureAndOtherTapsDoNothing)
{
    station.answer("main/coupon", R"({"ret": 0, "data": {"coupon_list": [{"coupon_id": "11"}]}})");
    auto strip = loadedStrip();
    EXPECT_TRUE(station.lastForm("main/coupon").value("user_id").isEmpty());
    ASSERT_EQ(strip->coupons().size(), 1);
    EXPECT_TRUE(strip->titleLabel()->isVisibleTo(strip.get()));
    EXPECT_TRUE(strip->pictureView(1)->imageURL().isEmpty());
    EXPECT_TRUE(strip->pictureView(2)->imageURL().isEmpty());
    // Pictures 1 and 2 have no coupon behind them here, so tapping them must leave the stack with
    // its root page alone.
    strip->tapAction(1);
    strip->tapAction(2);
    EXPECT_EQ(window.navigation->viewControllers().size(), 1);

    strip->tapAction(0);
    ASSERT_EQ(window.navigation->viewControllers().size(), 2);
    platform::ViewController* detail = window.top();
    EXPECT_EQ(detail->property("coupon_id").toString(), QStringLiteral("11"));
    EXPECT_EQ(detail->property("up").toInt(), 1001);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
}

TEST_F(MainCouponStrip, FourCouponsShowTheFirstThreeInFramesOfTheHostHeight)
{
    station.answer("main/coupon", FourCoupons);
    for (const int width : {320, 375, 414}) {
        SCOPED_TRACE(width);
        // Set before the strip is made, because a strip given an empty frame takes its size from
        // the screen. It lasts for one pass of the loop.
        communitytest::ScreenWidth screen(width);
        auto strip = loadedStrip();
        // Whole-number division: 320 gives 240 + 59 = 299, 375 gives 281 + 59 = 340, and 414 gives
        // 310 + 59 = 369.
        EXPECT_EQ(strip->height(), width * 3 / 4 + 59);
        EXPECT_EQ(QNMainCouponCell::heightWithContent(), width * 3 / 4 + 59);
        ASSERT_EQ(strip->coupons().size(), 4);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(strip->pictureView(i)->imageURL(),
                      QUrl(QStringLiteral("http://127.0.0.1:1/c1%1.png").arg(i + 1)));
        // b = (H − 59) ÷ 3, about W ÷ 4 at the strip's own height.
        const double b = (strip->height() - 59) / 3.0;
        // The tolerance covers the fraction lost in that division: at 375, b is 281 / 3 = 93.67
        // against 93.75.
        EXPECT_NEAR(b, width / 4.0, 0.5);
        EXPECT_EQ(strip->pictureView(0)->geometry(), QRectF(10, 44, width - 20, 2 * b).toRect());
        // At 320, b is 80: the wide picture ends at 44 + 160 = 204, so the small ones start at
        // 214. They are 145 wide at x 10 and 165, which leaves 10 points between them and 10 at
        // the right edge.
        EXPECT_EQ(strip->pictureView(1)->geometry(), QRectF(10, 44 + 2 * b + 10, width / 2.0 - 15, b).toRect());
        EXPECT_EQ(strip->pictureView(2)->geometry(),
                  QRectF(width / 2.0 + 5, 44 + 2 * b + 10, width / 2.0 - 15, b).toRect());
        if (width == 375)
            testsupport::saveWidgetPicture(strip.get(), QStringLiteral("coupons-main-strip"));
    }
    // The home page's height W × 3 / 4 + 50 makes the small pictures W / 4 − 3 high.
    auto hosted = loadedStrip(QRect(0, 0, 320, 320 * 3 / 4 + 50));
    // The host's height is 290, so b = (290 − 59) / 3 = 77, the same as 80 − 3. The strip must
    // work from the frame it is given and not from heightWithContent().
    EXPECT_EQ(hosted->pictureView(1)->height(), 320 / 4 - 3);
    EXPECT_EQ(hosted->pictureView(0)->height(), 2 * (320 / 4 - 3));
}

TEST_F(MainCouponStrip, HeadingOpensTheCouponHomeOnTheSelectedTab)
{
    station.answer("main/coupon", FourCoupons);
    auto* first = new platform::NavigationController(new platform::ViewController);
    auto* second = new platform::NavigationController(new platform::ViewController);
    auto* tabs = new platform::TabBarController;
    tabs->setViewControllers({first, second});
    tabs->setSelectedIndex(1);
    window.window.setRootViewController(tabs);
    testsupport::processEvents();
    auto strip = loadedStrip();
    strip->moreAction();
    // The root page plus the coupon home. The first tab's count staying at 1 shows that the push
    // followed the selected tab.
    ASSERT_EQ(second->viewControllers().size(), 2);
    EXPECT_EQ(first->viewControllers().size(), 1);
    EXPECT_NE(qobject_cast<QNCouponHomeController*>(second->topViewController()), nullptr);
}

TEST_F(MainCouponStrip, RefusalOrFailureLeavesTheStripEmptyWithoutLabels)
{
    station.answer("main/coupon", R"({"ret": 1, "desp": "无数据"})");
    auto strip = loadedStrip();
    EXPECT_TRUE(strip->coupons().isEmpty());
    EXPECT_FALSE(strip->titleLabel()->isVisibleTo(strip.get()));
    EXPECT_FALSE(strip->moreLabel()->isVisibleTo(strip.get()));
    EXPECT_TRUE(featuretest::tipTexts(&window.window).isEmpty());
}

TEST_F(MainCouponStrip, CellCarriesTheStripAcrossItsContent)
{
    station.answer("main/coupon", FourCoupons);
    platform::TableView table;
    QNMainCouponCell* cell = QNMainCouponCell::cellWithTableView(&table);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("QNVideoLiveListCell"));
    cell->resize(375, QNMainCouponCell::heightWithContent());
    cell->show();
    testsupport::processEvents();
    EXPECT_EQ(cell->couponView()->size(), QSize(375, QNMainCouponCell::heightWithContent()));
    delete cell;
}
