// The coupon lists over the station on loopback: a full page then an empty one, a refused or
// failed refresh that keeps the rows, a pull during a load-more that wins, the fields sent; the rows'
// ribbons, badges and heights. A picture of the my-coupons list.
#include "features/coupons/QNAllCouponCell.h"
#include "features/coupons/QNAllCouponController.h"
#include "features/coupons/QNCouponDetailController.h"
#include "features/coupons/QNMyCouponCell.h"
#include "features/coupons/QNMyCouponController.h"
#include "platform/ImageView.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/TableView.h"
#include "tests/features/community/CommunityTestSupport.h"

#include <QJsonArray>
#include <QLabel>

namespace {

// Loads real list pages from numbered coupons, so that ids and offsets tell which request filled
// the rows. page() counts up from first and lets category, status and code cycle with the number:
// coupon 4 has category 0, status 4 and code 884214, and a count of 0 gives an accepted but empty
// page. The tests pull the list up or down, wait until the request has arrived and the list is
// idle, and only then read rows, offset and footer. The last test also feeds single coupons to a
// cell without a list.
QByteArray page(int first, int count)
{
    QJsonArray list;
    for (int i = first; i < first + count; ++i)
        list.append(QJsonObject{{"coupon_id", QString::number(i)},
                                {"title", QStringLiteral("优惠 %1").arg(i)},
                                {"category", i % 2},
                                {"status", QJsonValue(i % 6)},
                                {"status_desp", QStringLiteral("即将到期")},
                                {"code", "88421" + QString::number(i % 10)},
                                {"validity", "2027-01-31"}});
    return QJsonDocument(QJsonObject{{"ret", 0}, {"data", QJsonObject{{"coupon_list", list}}}})
        .toJson(QJsonDocument::Compact);
}

class CouponLists : public ::testing::Test {
protected:
    // The class chosen decides the "type" that is sent: "0" for all coupons, "1" for the user's
    // own.
    template <typename List>
    List* open()
    {
        auto* list = new List;
        window.push(list);
        return list;
    }
    // A pull changes the state during the call, so waiting for Idle right after one waits for its
    // answer. After opening a list the tests wait for the request first, since a list that has not
    // started yet could pass as idle.
    bool idle(QNCouponListController* list)
    {
        return testsupport::waitUntil(
            [list] { return list->requestState() == QNCouponListController::RequestState::Idle; });
    }

    communitytest::Station station;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(CouponLists, FullPageThenEmptyPageEndsWithTheTip)
{
    station.answer("coupon/content_list", page(0, 10));
    QNAllCouponController* list = open<QNAllCouponController>();
    ASSERT_TRUE(station.waitForRequests("coupon/content_list", 1));
    ASSERT_TRUE(idle(list));
    const communitytest::Form form = station.lastForm("coupon/content_list");
    EXPECT_EQ(form.value("type"), QStringLiteral("0"));
    EXPECT_EQ(form.value("user_id"), QStringLiteral("－1"));
    EXPECT_EQ(form.value("start"), QStringLiteral("0"));
    EXPECT_EQ(form.value("count"), QStringLiteral("10"));
    EXPECT_EQ(list->dataArray().size(), 10);
    // Ten rows for a count of ten may mean there are more, so no closing tip is shown yet.
    EXPECT_EQ(list->tableView()->tableFooterView(), nullptr);

    station.answer("coupon/content_list", page(10, 0));
    list->pulledUp();
    ASSERT_TRUE(station.waitForRequests("coupon/content_list", 2));
    ASSERT_TRUE(idle(list));
    EXPECT_EQ(station.lastForm("coupon/content_list").value("start"), QStringLiteral("10"));
    EXPECT_EQ(list->dataArray().size(), 10);
    auto* tip = qobject_cast<QLabel*>(list->tableView()->tableFooterView());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), QStringLiteral("已显示全部内容"));
    // The empty page was still an accepted answer, so the offset stays at the 10 that was asked
    // for instead of falling back to 0.
    EXPECT_EQ(list->start(), 10);
}

TEST_F(CouponLists, RefusedOrFailedRefreshKeepsTheRowsAndAPullDuringLoadMoreWins)
{
    station.answer("coupon/content_list", page(0, 10));
    communitytest::Station::logIn(); // the user's own list asks for nothing without a user
    QNMyCouponController* list = open<QNMyCouponController>();
    ASSERT_TRUE(station.waitForRequests("coupon/content_list", 1));
    ASSERT_TRUE(idle(list));
    EXPECT_EQ(station.lastForm("coupon/content_list").value("type"), QStringLiteral("1"));

    station.answer("coupon/content_list", R"({"ret": 1, "desp": "系统繁忙"})");
    list->pulledDown();
    ASSERT_TRUE(station.waitForRequests("coupon/content_list", 2));
    ASSERT_TRUE(idle(list));
    // Rows are replaced only by an accepted answer, so the refused refresh leaves all ten in
    // place.
    EXPECT_EQ(list->dataArray().size(), 10);

    // Takes over the path from the station and drops the connection, which gives a network failure
    // in place of a refusal. The request is still counted, hence the 3 below.
    station.server.route(QStringLiteral("/api/coupon/content_list.json"), [](const standin::HttpRequest&) {
        standin::HttpResponse response;
        response.dropConnection = true;
        return response;
    });
    list->pulledDown();
    ASSERT_TRUE(station.waitForRequests("coupon/content_list", 3));
    ASSERT_TRUE(idle(list));
    EXPECT_EQ(list->dataArray().size(), 10);
    EXPECT_EQ(list->start(), 0);

    // A refused load-more leaves the offset where it was.
    station.server.clearRoutes();
    // Clearing the routes removed the station's own as well, so it is installed anew. Its answers
    // have to be set after this line.
    station.station = standin::StationApiStandIn::install(station.server, station.keys);
    station.answer("coupon/content_list", R"({"ret": 1, "desp": "系统繁忙"})");
    testsupport::processEvents();
    // Later counts are relative to this number, so they do not depend on how many requests came
    // before.
    const int sent = station.requestsTo("coupon/content_list").size();
    list->pulledUp();
    ASSERT_TRUE(idle(list));
    EXPECT_EQ(station.requestsTo("coupon/content_list").size(), sent + 1);
    // Still 0 and not 10, so the next load-more would ask for the same page again.
    EXPECT_EQ(list->start(), 0);

    // A pull-down during a load-more is sent and wins: the load-more's answer is dropped.
    station.station->action(QStringLiteral("coupon/content_list"), [](const standin::StationApiStandIn::Call& call) {
        // The answer depends on the offset: the refresh asks from 0 and gets 100 to 102, the
        // load-more asks from 10 and gets 10 to 19. The ids then show whose answer was used.
        return standin::HttpResponse::json(call.field(QStringLiteral("start")) == QLatin1String("0") ? page(100, 3)
                                                                                                   : page(10, 10));
    });
    // No event loop runs between the two pulls, so the load-more is still unanswered when the
    // refresh starts.
    list->pulledUp();
    list->pulledDown();
    EXPECT_EQ(list->requestState(), QNCouponListController::RequestState::Refreshing);
    // The refused load-more above was the first after sent, and these two pulls make three. The
    // overtaken load-more really was sent.
    ASSERT_TRUE(station.waitForRequests("coupon/content_list", sent + 3));
    ASSERT_TRUE(idle(list));
    QStringList ids;
    for (const QNCouponListModel& coupon : list->dataArray())
        ids << coupon.coupon_id();
    // Had the late answer been used too, coupons 10 to 19 would show up here or the offset would
    // have moved.
    EXPECT_EQ(ids, (QStringList{"100", "101", "102"}));
    EXPECT_EQ(list->start(), 0);
}

TEST_F(CouponLists, RowsShowRibbonsBadgesAndOpenTheDetail)
{
    communitytest::ScreenWidth screen(320);
    // A coupon with no fields still counts as a coupon and gets the full height; only a missing
    // one gives 0.
    EXPECT_EQ(QNAllCouponCell::heightWithContent(QNCouponListModel()), 200);
    EXPECT_EQ(QNAllCouponCell::heightWithContent(std::nullopt), 0);

    QNMyCouponCell cell;
    cell.resize(320, 200);
    cell.show();
    // One cell is reused for all cases. The final 0 follows a visible badge, to prove that the
    // badge is hidden again. The text for status 5 is the answer's "status_desp", while those for
    // 2 and 4 are not in the answer.
    const std::pair<int, QString> badges[] = {
        {0, QString()}, {1, QString()}, {2, "已兑换"}, {3, QString()}, {4, "已过期"}, {5, "即将到期"}, {0, QString()},
    };
    for (const auto& [status, text] : badges) {
        // The status is passed as the coupon's number, and i % 6 gives it back unchanged for 0 to
        // 5.
        cell.setData(
            QNCouponListModel::listFromJson(
                QJsonDocument::fromJson(page(status, 1)).object().value("data").toObject().value("coupon_list"))
                .value(0));
        EXPECT_EQ(cell.statusLabel()->isVisibleTo(&cell), !text.isEmpty()) << status;
        if (!text.isEmpty()) {
            EXPECT_EQ(cell.statusLabel()->text(), text);
        }
        // The ribbon follows the category, which page() sets to the number modulo 2. Status 5
        // therefore means category 1 and "#18c3ca".
        EXPECT_EQ(cell.ribbonColor(), QColor(status % 2 ? "#18c3ca" : "#f7ac5d"));
    }
    // The last case was coupon 0, so its code ends in 0. This label shows the code here, not the
    // date.
    EXPECT_EQ(cell.validityLabel()->text(), QStringLiteral("验证码： 884210"));

    // Six coupons cover each status from 0 to 5 once, so the picture shows every kind of badge.
    station.answer("coupon/content_list", page(0, 6));
    station.answer("coupon/content_detail", R"({"ret": 1, "desp": "x"})");
    communitytest::Station::logIn();
    QNMyCouponController* list = open<QNMyCouponController>();
    ASSERT_TRUE(station.waitForRequests("coupon/content_list", 1));
    ASSERT_TRUE(idle(list));
    testsupport::processEvents();
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("coupons-my-list"));
    // Rows count from 0, as do the ids of this page, so row 2 is coupon "2". The detail's refused
    // answer does not matter, since only the id handed over is checked.
    list->didSelectRowAtIndexPath(list->tableView(), {0, 2});
    testsupport::processEvents();
    auto* detail = qobject_cast<QNCouponDetailController*>(window.top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->coupon_id(), QStringLiteral("2"));
}
