// The coupon detail page over the station on loopback: the detail by state with its fetch
// button, the description measured in a real web view into the row height, the hints of an
// empty id, a refusal and an invalid position, up 1 restoring the opener's hidden bar, the
// fetch results per opener on a real stack, and the reload notification. A picture of the page.
#include "features/coupons/QNCouponDetailCell.h"
#include "features/coupons/QNCouponDetailController.h"
#include "features/coupons/QNCouponDetailControllerDelegate.h"
#include "features/coupons/QNCouponHomeController.h"
#include "platform/Button.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/TableView.h"
#include "tests/features/community/CommunityTestSupport.h"

namespace {

// Drives the page on a real navigation stack, with one loopback server giving both the station's
// answers and the description. A test sets the answer, opens the page and waits for its model,
// since the answer arrives through the event loop. It then calls the page's own entry points, such
// as a fetch result code or the reload notification, and reads the effect from the stack, the
// hints and the requests counted by the station. The delegate set on the page decides where a
// fetch result goes.
QByteArray detailAnswer(const QString& location, int status, int isMore, const QString& content)
{
    QJsonObject data{{"coupon_id", "21"},
                     {"status", status},
                     {"title", QStringLiteral("双人下午茶套餐")},
                     {"tel", "5550000"},
                     {"add", QStringLiteral("望潮区中山路 8 号")},
                     {"code", "884211"},
                     {"validity", "2026-12-01 至 2027-01-31"},
                     {"is_more", isMore},
                     {"count", 3},
                     {"content", content}};
    // A null string leaves the key out, while an empty but non-null one would be sent as "".
    if (!location.isNull())
        data.insert("location", location);
    return QJsonDocument(QJsonObject{{"ret", 0}, {"desp", ""}, {"data", data}}).toJson(QJsonDocument::Compact);
}

class CouponDetailPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With no margin and one block of 480 pixels, the page's height does not depend on the
        // width or the fonts, so the test can expect exactly 480.
        station.server.route(QStringLiteral("/desc.html"), [](const standin::HttpRequest&) {
            standin::HttpResponse page = standin::HttpResponse::text(
                "<html><body style='margin:0'><div style='height:480px'>优惠详情</div></body></html>");
            // Replaces the type set by text(), so the web view lays the body out as HTML instead
            // of showing its source.
            page.contentType = "text/html; charset=utf-8";
            return page;
        });
    }
    QString descriptionURL() const { return station.server.baseUrl().toString() + QStringLiteral("/desc.html"); }

    QNCouponDetailController* open(const QString& couponId, int up = 0)
    {
        // The id and up are set before the push, because the push is what gets the page loaded and
        // its request sent. The test never deletes the page, so the pointer should not be used
        // once the page has been popped.
        auto* page = new QNCouponDetailController;
        page->setCoupon_id(couponId);
        page->setUp(up);
        window.push(page);
        return page;
    }
    bool waitForModel(QNCouponDetailController* page)
    {
        // A refused answer never gives a model, so tests of refusals wait for the hint instead.
        return testsupport::waitUntil([page] { return page->couponModel().has_value(); });
    }

    communitytest::Station station;
    featuretest::NavigationWindow window;
};

// Waits until a hint with the text is over the window.
bool waitForHint(const QWidget* window, const QString& text)
{
    // Several hints can hang under the window at once, so all of them are searched, and the text
    // has to match in full.
    return testsupport::waitUntil([&] {
        for (const platform::ProgressHUD* hud : window->findChildren<platform::ProgressHUD*>())
            if (hud->labelText() == text)
                return true;
        return false;
    });
}

// An opener that is a page and also implements the delegate interface. setDelegate takes a plain
// ViewController as well, so implementing the interface is what makes an opener a listening one.
class ListOpener : public platform::ViewController, public QNCouponDetailControllerDelegate {
public:
    void couponDetailController(QNCouponDetailController* controller) override { heard = controller; }
    QNCouponDetailController* heard = nullptr;
};

} // namespace

TEST_F(CouponDetailPage, ShowsTheCouponMeasuresTheDescriptionAndSetsTheRowHeight)
{
    station.answer("coupon/content_detail", detailAnswer("130.09,24.48", 0, 0, descriptionURL()));
    QNCouponDetailController* page = open("21");
    ASSERT_TRUE(waitForModel(page));
    EXPECT_EQ(station.lastForm("coupon/content_detail").value("coupon_id"), QStringLiteral("21"));
    // Nobody is logged in here. The minus is the full-width character, so an ordinary "-1" would
    // not match.
    EXPECT_EQ(station.lastForm("coupon/content_detail").value("user_id"), QStringLiteral("－1"));
    EXPECT_EQ(page->bottomButton()->text(), QStringLiteral("我要领取"));
    EXPECT_TRUE(page->bottomButton()->isEnabled());

    // The height comes later than the model, after a real web view has loaded the description,
    // hence the separate long limit.
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->couponWebViewHeight() > 0; }, 20000));
    EXPECT_EQ(page->couponWebViewHeight(), 480);
    const double row = *page->heightForRowAtIndexPath(page->tableView(), {0, 0});
    // The cell's own sum does not contain the web view, so the page has to add the measured 480.
    EXPECT_EQ(row, QNCouponDetailCell::heightWithContent(page->couponModel()) + 480);
    auto* cell = qobject_cast<QNCouponDetailCell*>(page->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->contentMainView()->height(), 500);
    EXPECT_TRUE(cell->allShopLabel()->isVisibleTo(cell));
    EXPECT_EQ(cell->allShopLabel()->text(), QStringLiteral("查看全部 3 家店铺"));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("coupons-detail"));
}

TEST_F(CouponDetailPage, StatesGreyTheButtonAndHintsCoverEmptyIdsRefusalsAndPositions)
{
    // Has to stay first in this test: the check that nothing was sent looks at all requests since
    // the test began.
    open(QString());
    EXPECT_TRUE(waitForHint(&window.window, QStringLiteral("无优惠券ID")));
    EXPECT_TRUE(station.requestsTo("coupon/content_detail").isEmpty());

    station.answer("coupon/content_detail", R"({"ret": 1, "desp": "优惠券不存在"})");
    open("99");
    EXPECT_TRUE(waitForHint(&window.window, QStringLiteral("优惠券不存在")));

    struct Case {
        QString location;
        QString hint;
    };
    // The hint shows the second number first, so "200,100" reads (100.00,200.00). A missing
    // position and one that is not numeric both end as zeros, and zeros are refused too.
    const Case cases[] = {
        {"200,100", QStringLiteral("亲，店铺经纬度不合法(100.00,200.00)")},
        {QString(), QStringLiteral("亲，店铺经纬度不合法(0.00,0.00)")},
        {"abc,def", QStringLiteral("亲，店铺经纬度不合法(0.00,0.00)")},
    };
    for (const Case& c : cases) {
        station.answer("coupon/content_detail", detailAnswer(c.location, 1, 1, QString()));
        QNCouponDetailController* page = open("21");
        ASSERT_TRUE(waitForModel(page));
        EXPECT_EQ(page->bottomButton()->text(), QStringLiteral("已领取"));
        EXPECT_FALSE(page->bottomButton()->isEnabled());
        // An unchanged depth after the call shows that an invalid position opens no further page.
        const int depth = window.navigation->viewControllers().size();
        page->couponDetailCellDaohang(nullptr);
        EXPECT_TRUE(waitForHint(&window.window, c.hint));
        EXPECT_EQ(window.navigation->viewControllers().size(), depth);
    }
}

TEST_F(CouponDetailPage, UpOneHidesTheOpenersBarAgainOnLeaving)
{
    station.answer("coupon/content_detail", detailAnswer("130.09,24.48", 0, 1, QString()));
    for (const int up : {1, 1001}) {
        // The bar is shown again before each pass, so a hidden bar afterwards can only come from
        // the page just left. The value 1001 must leave it alone.
        window.navigation->setNavigationBarHidden(false);
        open("21", up);
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
        EXPECT_EQ(window.navigation->isNavigationBarHidden(), up == 1) << up;
    }
}

TEST_F(CouponDetailPage, FetchResultsFollowTheOpener)
{
    station.answer("coupon/content_detail", detailAnswer("130.09,24.48", 0, 1, QString()));
    // 1 reloads and stays.
    QNCouponDetailController* page = open("21");
    ASSERT_TRUE(waitForModel(page));
    page->fetchCouponController(1);
    // Opening the page was the first request, so a total of two proves the reload.
    EXPECT_TRUE(station.waitForRequests("coupon/content_detail", 2));
    EXPECT_EQ(window.top(), page);
    // 0 without a listening opener pops.
    page->fetchCouponController(0);
    testsupport::processEvents();
    EXPECT_EQ(window.navigation->viewControllers().size(), 1);

    // A listening opener (the lists) hears it instead.
    auto* list = new ListOpener;
    window.push(list);
    page = open("21");
    // Set after the push, which works because the delegate matters only when a result comes in.
    page->setDelegate(list);
    page->fetchCouponController(2);
    // Checked without running the event loop, so the opener must be told during the call itself.
    EXPECT_EQ(list->heard, page);
    EXPECT_EQ(window.top(), page);

    // 2 from an opener that does not listen: back to it, with a coupon home on its stack.
    auto* travel = new platform::ViewController;
    window.push(travel);
    page = open("21");
    page->setDelegate(travel);
    page->fetchCouponController(2);
    testsupport::processEvents();
    EXPECT_NE(qobject_cast<QNCouponHomeController*>(window.top()), nullptr);
    // Before the call the stack is root, list, detail, travel, detail. The upper detail page is
    // replaced by the coupon home, which leaves travel as the last but one.
    EXPECT_EQ(window.navigation->viewControllers().at(window.navigation->viewControllers().size() - 2), travel);
}

TEST_F(CouponDetailPage, ReloadNotificationPopsToThePageAndReloads)
{
    station.answer("coupon/content_detail", detailAnswer("130.09,24.48", 0, 1, QString()));
    QNCouponDetailController* page = open("21");
    ASSERT_TRUE(waitForModel(page));
    // Any page on top will do; it is there so that the pop back to the detail page can be seen.
    window.push(new platform::ViewController);
    platform::NotificationCenter::defaultCenter().post(QNCouponDetailController::ReloadNotification);
    testsupport::processEvents();
    EXPECT_EQ(window.top(), page);
    EXPECT_TRUE(station.waitForRequests("coupon/content_detail", 2));
}
