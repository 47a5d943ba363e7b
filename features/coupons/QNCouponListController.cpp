/*
 * Shows one type of coupon as a paged list with pull-down refresh and pull-up loading. Both pulls
 * go through one request method, and the request state tells its answer whether to replace the
 * rows or add to them. Each request carries a generation number, so an answer overtaken by a newer
 * request is dropped. Every request that still counts finishes in one place, which redraws the
 * table, stops both indicators and returns the state to idle. Tapping a row opens the detail page
 * with this list as its delegate.
 */
#include "features/coupons/QNCouponListController.h"

#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/coupons/QNAllCouponCell.h"
#include "features/coupons/QNCouponDetailController.h"
#include "features/coupons/QNCouponViews.h"
#include "platform/AnalyticsService.h"
#include "platform/NavigationController.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

#include <QJsonArray>
#include <QLabel>

// The type goes unchanged into each request and decides which coupons the server lists. The title
// is kept because viewDidLoad() sets it again.
QNCouponListController::QNCouponListController(const QString& type, const QString& title, QObject* parent)
    : QNBaseViewController(parent)
    , m_type(type)
    , m_listTitle(title)
{
    setTitle(title);
}

QNCouponListController::~QNCouponListController() = default;

platform::TableView* QNCouponListController::tableView()
{
    if (!m_tableView) {
        m_tableView = QNCouponViews::table(view(), this, this);
        m_tableView->setContentInset({4, 0, 4, 0});
        m_tableView->setBounces(true);
    }
    return m_tableView;
}

void QNCouponListController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNCouponViews::color("#eeeeee"));
    setTitle(m_listTitle);
    tableView()->show();
    viewDidLayoutSubviews();
    QPointer<QNCouponListController> self(this);
    m_header = platform::RefreshHeader::attach(tableView(), [self] {
        if (self)
            self->pulledDown();
    });
    m_footer = platform::RefreshFooter::attach(tableView(), [self] {
        if (self)
            self->pulledUp();
    });
    // The first load takes the same path as a pull by the user. It comes last because pulledDown()
    // and finish() use the header, the footer and the table.
    m_header->beginRefreshing();
}

void QNCouponListController::viewDidLayoutSubviews()
{
    QNBaseViewController::viewDidLayoutSubviews();
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

void QNCouponListController::refreshDataSource()
{
    // Before the view has loaded there is no header, and nothing is lost: viewDidLoad() starts a
    // refresh of its own.
    if (m_header)
        m_header->beginRefreshing();
}

void QNCouponListController::pulledDown()
{
    // A second pull during a refresh sends no new request; the one in flight will bring the fresh
    // rows.
    if (m_requestState == RequestState::Refreshing) {
        m_header->endRefreshing();
        return;
    }
    m_requestState = RequestState::Refreshing; // wins over a load-more in flight, whose answer is dropped
    reloadDataSource(0);
}

void QNCouponListController::pulledUp()
{
    // Loading more waits its turn: it never displaces a refresh or another load-more, while a
    // refresh may displace a load-more.
    if (m_requestState != RequestState::Idle) {
        m_footer->endRefreshing();
        return;
    }
    // Set before the request goes out, since the answer reads it to choose between replacing and
    // appending.
    m_requestState = RequestState::LoadingMore;
    reloadDataSource(m_requests.next());
}

// Makes a new label without a parent on each call; the caller hands it straight to the table.
QLabel* QNCouponListController::tableFooterView()
{
    auto* tip = new QLabel(QNUserTool::listBottomTipByFlag(0));
    tip->setGeometry(0, 0, platform::Screen::mainScreen().width(), 40);
    tip->setFont(platform::systemFont(13));
    tip->setAlignment(Qt::AlignCenter);
    platform::ViewColors::setTextColor(tip, Qt::lightGray);
    return tip;
}

void QNCouponListController::reloadDataSource(int start)
{
    // Begins a new generation, which each of the three callbacks must present to end(). If a
    // refresh starts while a load-more is running, the older answer fails that test and touches
    // neither the rows nor the state.
    const quint64 generation = m_requests.begin(start);
    QPointer<QNCouponListController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("coupon/content_list")),
        {{QStringLiteral("type"), m_type},
         {QStringLiteral("user_id"), QNUserTool::user_ID()},
         {QStringLiteral("start"), QString::number(start)},
         {QStringLiteral("count"), QString::number(PageSize)}},
        [self, start, generation](const QJsonObject& answer) {
            if (!self || !self->m_requests.end(generation))
                return;
            // A refused answer shows the server's own text and leaves the rows and the paging
            // position alone.
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
            } else {
                const QList<QNCouponListModel> page = QNCouponListModel::listFromJson(
                    answer.value(QLatin1String("data")).toObject().value(QLatin1String("coupon_list")));
                // The old rows go only now that new ones are here, so a failed refresh leaves the
                // list readable.
                if (self->m_requestState == RequestState::Refreshing)
                    self->m_dataArray.clear();
                self->m_dataArray.append(page);
                self->m_requests.accept(start);
                // A page that is not full is taken as the last. If PageSize were 10, 7 rows would
                // end the list, while exactly 10 keep the footer; a further pull may then bring 0
                // rows and end it.
                const bool last = page.size() < PageSize;
                self->m_footer->setVisible(!last);
                // The tip is taken away again when a refresh brings back a full first page.
                self->m_tableView->setTableFooterView(last ? self->tableFooterView() : nullptr);
            }
            self->finish();
        },
        [self, generation](const platform::Error&) {
            if (!self || !self->m_requests.end(generation))
                return;
            QNHUD::showHint(QNUserTool::userDesp());
            self->finish();
        },
        [self, generation] {
            // This ending shows no hint, but it still has to run finish(), or the state would stay
            // busy and block later pulls.
            if (self && self->m_requests.end(generation))
                self->finish();
        });
}

// Needs the table, header and footer from viewDidLoad(). Both indicators are stopped because
// either pull may have started the request, and the state turns idle last, so until then
// pulledUp() turns a pull away.
void QNCouponListController::finish()
{
    m_tableView->reloadData();
    m_header->endRefreshing();
    m_footer->endRefreshing();
    m_requestState = RequestState::Idle;
}

// Passes the detail page's report on to whoever set the callback; without one, nothing happens.
void QNCouponListController::couponDetailController(QNCouponDetailController* controller)
{
    if (m_delegate)
        m_delegate(controller);
}

int QNCouponListController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_dataArray.size());
}

platform::TableViewCell* QNCouponListController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                       const platform::IndexPath& indexPath)
{
    platform::TableViewCell* cell = dequeueCell(tableView);
    // Only a cell of this type is filled. value() gives a default model for a row outside the
    // array, where at() would not allow it.
    if (auto* coupon = qobject_cast<QNAllCouponCell*>(cell))
        coupon->setData(m_dataArray.value(indexPath.row));
    return cell;
}

std::optional<double> QNCouponListController::heightForRowAtIndexPath(platform::TableView*,
                                                                      const platform::IndexPath& indexPath)
{
    // Uses the same model lookup as the cell, so the height and the content of a row belong
    // together.
    return QNAllCouponCell::heightWithContent(m_dataArray.value(indexPath.row));
}

void QNCouponListController::didHighlightRowAtIndexPath(platform::TableView* tableView,
                                                        const platform::IndexPath& indexPath)
{
    // The table may have no cell for the row, for example when it is off screen; there is nothing
    // to colour then.
    if (platform::TableViewCell* cell = tableView->cellForRowAtIndexPath(indexPath))
        platform::ViewColors::setBackgroundColor(cell->contentView(), QNCouponViews::color("#e2e2e2"));
}

void QNCouponListController::didUnhighlightRowAtIndexPath(platform::TableView* tableView,
                                                          const platform::IndexPath& indexPath)
{
    if (platform::TableViewCell* cell = tableView->cellForRowAtIndexPath(indexPath))
        platform::ViewColors::setBackgroundColor(cell->contentView(), Qt::white);
}

void QNCouponListController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                     const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The rows may have been replaced since the table was drawn, so the index is checked before
    // at() is used.
    if (indexPath.row < 0 || indexPath.row >= m_dataArray.size())
        return;
    // A reference into the array, good only while the array is unchanged; its last use comes
    // before the push.
    const QNCouponListModel& coupon = m_dataArray.at(indexPath.row);
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_couponItemClick"),
                                               {{QStringLiteral("A_coupon_pageName_couponName"), coupon.title()}});
    auto* detail = new QNCouponDetailController;
    detail->setCoupon_id(coupon.coupon_id());
    // As the delegate, this list hears when the fetch flow ends, and the detail page then leaves
    // the navigation to it.
    detail->setDelegate(this);
    // Without a navigation controller nobody would take the new page over, so it is deleted again.
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(detail, true);
    else
        delete detail;
}
