/*
 * Sits between the card and the page: the layout goes down to the card, and the card's requests
 * come back up. The row is the card's delegate and repeats each request to its own delegate, so
 * the card needs no knowledge of the page.
 */
#include "features/travel/QNTravelContentDetailCell.h"

#include "platform/TableView.h"

QNTravelContentDetailCell::QNTravelContentDetailCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    setAttribute(Qt::WA_TranslucentBackground);
    m_cellView = new QNTravelContentDetailCellView(contentView());
    m_cellView->setDelegate(this);
}

QNTravelContentDetailCell* QNTravelContentDetailCell::cellWithTableView(platform::TableView* tableView)
{
    // The cast gives null both when no row is waiting and when the waiting one is of another
    // class; either way a new row is made under the same identifier.
    auto* cell =
        qobject_cast<QNTravelContentDetailCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier));
    return cell ? cell : new QNTravelContentDetailCell(Style::Subtitle, ReuseIdentifier);
}

void QNTravelContentDetailCell::setTravelContentDetailFrame(const std::shared_ptr<QNTravelContentDetailFrame>& frame)
{
    m_frame = frame;
    m_cellView->setTravelContentDetailFrame(frame);
}

void QNTravelContentDetailCell::showContentDetailMap()
{
    // A request made while no delegate is set is dropped.
    if (delegate())
        delegate()->showContentDetailMap();
}

void QNTravelContentDetailCell::jumpDetailWithTravelId(const QString& travelId, const QString& type)
{
    if (delegate())
        delegate()->jumpDetailWithTravelId(travelId, type);
}

void QNTravelContentDetailCell::strategyPageDidFailLoad()
{
    if (delegate())
        delegate()->strategyPageDidFailLoad();
}
