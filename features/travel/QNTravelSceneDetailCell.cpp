/*
 * Hosts the detail view inside a table cell and relays its requests. The view's delegate is the
 * cell and the cell's delegate is the page, so a tap travels from view to cell to page, while
 * content travels the other way through setTravelSceneDetailFrame().
 */
#include "features/travel/QNTravelSceneDetailCell.h"

#include "platform/TableView.h"

QNTravelSceneDetailCell::QNTravelSceneDetailCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    setAttribute(Qt::WA_TranslucentBackground);
    m_cellView = new QNTravelSceneDetailCellView(contentView());
    m_cellView->setDelegate(this);
}

QNTravelSceneDetailCell* QNTravelSceneDetailCell::cellWithTableView(platform::TableView* tableView)
{
    // The cast gives null for an empty reuse queue as well as for a cell of another class; both
    // cases lead to a new cell.
    auto* cell = qobject_cast<QNTravelSceneDetailCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier));
    return cell ? cell : new QNTravelSceneDetailCell(Style::Subtitle, ReuseIdentifier);
}

void QNTravelSceneDetailCell::setTravelSceneDetailFrame(const QNTravelSceneDetailFrame& frame)
{
    m_frame = frame;
    m_cellView->setTravelSceneDetailFrame(frame);
}

void QNTravelSceneDetailCell::mapNavigation()
{
    // With no delegate set the request is dropped, here and in the two methods below.
    if (delegate())
        delegate()->mapNavigation();
}

void QNTravelSceneDetailCell::jumpCouponWithCouponid(const QString& couponId)
{
    if (delegate())
        delegate()->jumpCouponWithCouponid(couponId);
}

void QNTravelSceneDetailCell::callUpWithPhoneNo(const QString& phoneNo)
{
    if (delegate())
        delegate()->callUpWithPhoneNo(phoneNo);
}
