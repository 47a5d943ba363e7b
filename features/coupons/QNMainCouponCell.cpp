/*
 * Puts a coupon strip into a table row. The constructor makes the strip as a child of the content
 * view, and each layout pass stretches it over that view. The row's height is the strip's own
 * default height, so the two fit without the row knowing the strip's proportions.
 */
#include "features/coupons/QNMainCouponCell.h"

#include "features/coupons/QNMainCouponView.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

QNMainCouponCell::QNMainCouponCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    platform::ViewColors::setBackgroundColor(this, Qt::white);
    setSelectionStyle(SelectionStyle::None);
    // The strip requests its coupons in its constructor, so a new cell costs a request while a
    // reused one keeps what it has loaded.
    m_couponView = new QNMainCouponView(QRect(), contentView());
}

QNMainCouponCell* QNMainCouponCell::cellWithTableView(platform::TableView* tableView)
{
    if (auto* cell = qobject_cast<QNMainCouponCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier)))
        return cell;
    return new QNMainCouponCell(Style::Default, ReuseIdentifier);
}

int QNMainCouponCell::heightWithContent(const QVariant&)
{
    return QNMainCouponView::defaultHeight();
}

void QNMainCouponCell::layoutSubviews()
{
    // The base pass goes first, so that the strip is fitted to the content view's updated size.
    platform::TableViewCell::layoutSubviews();
    if (m_couponView)
        m_couponView->setGeometry(contentView()->rect());
}
