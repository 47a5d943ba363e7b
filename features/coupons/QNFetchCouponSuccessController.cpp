/*
 * Shows a fetched coupon as a table of one row and reports how the user leaves the page. The
 * cell's two buttons and the back item lead to showCoupon, continueFetch and back, which all end
 * in leave; that pops the page and then calls the delegate with a code. The model is read when the
 * table asks for the row and its height, and setting it does not reload the table, so it belongs
 * before the page is shown.
 */
#include "features/coupons/QNFetchCouponSuccessController.h"

#include "base/QNBarButtonItemExtension.h"
#include "features/coupons/QNCouponViews.h"
#include "features/coupons/QNFetchCouponController.h"
#include "features/coupons/QNFetchCouponSuccessCell.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

#include <QPointer>

QNFetchCouponSuccessController::QNFetchCouponSuccessController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QNFetchCouponController::Title);
}

// Made on first use and kept, so later calls return the same table.
platform::TableView* QNFetchCouponSuccessController::tableView()
{
    if (!m_tableView) {
        m_tableView = QNCouponViews::table(view(), this, this);
    }
    return m_tableView;
}

void QNFetchCouponSuccessController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNCouponViews::color("#eeeeee"));
    setTitle(QNFetchCouponController::Title);
    navigationItem()->setLeftBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_back_normal"), QStringLiteral("titlebar_icon_back_pressed"), this,
        [this] { back(); }));
    tableView()->show();
    // The table has only just been made, so it gets its frame here instead of waiting for the next
    // layout pass.
    viewDidLayoutSubviews();
}

void QNFetchCouponSuccessController::viewDidLayoutSubviews()
{
    QNBaseViewController::viewDidLayoutSubviews();
    // Tests the member and does not call tableView(), so a layout pass that comes early does not
    // create the table.
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

// Needs a delegate: without one it returns before the pop and the page stays.
void QNFetchCouponSuccessController::leave(int code)
{
    if (!m_delegate)
        return;
    // The pop may release this page and m_delegate with it, so the delegate is copied first; after
    // the pop only the copy and the code are used.
    const Delegate delegate = m_delegate;
    if (platform::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(false);
    delegate(code);
}

void QNFetchCouponSuccessController::back()
{
    leave(0);
}

void QNFetchCouponSuccessController::showCoupon()
{
    // Posted before leave, so it goes out ahead of the pop and of the delegate's code 1.
    platform::NotificationCenter::defaultCenter().post(HomeNotification, QStringLiteral("showCoupon"));
    leave(1);
}

void QNFetchCouponSuccessController::continueFetch()
{
    leave(2);
}

int QNFetchCouponSuccessController::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

platform::TableViewCell* QNFetchCouponSuccessController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                               const platform::IndexPath&)
{
    // The cast gives null both for an empty reuse queue and for a cell of another class; either
    // way a new cell is made.
    auto* cell = qobject_cast<QNFetchCouponSuccessCell*>(
        tableView->dequeueReusableCellWithIdentifier(QNFetchCouponSuccessCell::ReuseIdentifier));
    if (!cell)
        cell = new QNFetchCouponSuccessCell;
    // The cell keeps the handler and may outlive the page, so the handler holds a guarded pointer
    // and a late tap does nothing.
    QPointer<QNFetchCouponSuccessController> self(this);
    cell->setClickHandler([self](int tag) {
        if (!self)
            return;
        if (tag == 0)
            self->showCoupon();
        else
            self->continueFetch();
    });
    cell->setData(m_couponObtainModel);
    return cell;
}

std::optional<double> QNFetchCouponSuccessController::heightForRowAtIndexPath(platform::TableView*,
                                                                              const platform::IndexPath&)
{
    // Uses the same model as the cell, so height and content agree; with no model the height is 0.
    return QNFetchCouponSuccessCell::heightWithContent(m_couponObtainModel);
}
