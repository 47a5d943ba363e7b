/*
 * Wraps one report card in a reusable table row. cellWithTableView() supplies a recycled or new
 * row, and setMyCommunityFrame() then passes the precomputed layout on to the card, which does the
 * filling and placing.
 */
#include "features/community/QNMyCommunityCell.h"

#include "features/community/QNCommunityStyle.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

QNMyCommunityCell::QNMyCommunityCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    platform::ViewColors::setBackgroundColor(this, QNCommunityStyle::color(QStringLiteral("#eeeeee")));
    setSelectionStyle(SelectionStyle::None);
    setupCellView();
}

QNMyCommunityCell* QNMyCommunityCell::cellWithTableView(platform::TableView* tableView)
{
    // The cast gives null both for an empty reuse queue and for a cell of another class, so either
    // case falls through to a new row.
    if (auto* cell = qobject_cast<QNMyCommunityCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier)))
        return cell;
    return new QNMyCommunityCell(Style::Subtitle, ReuseIdentifier);
}

void QNMyCommunityCell::setupCellView()
{
    m_cellView = new QNMyCommunityCellView(contentView());
}

void QNMyCommunityCell::setMyCommunityFrame(std::shared_ptr<QNMyCommunityFrames> frame)
{
    // Copied here first, because the next line moves the pointer away.
    m_myCommunityFrame = frame;
    m_cellView->setMyCommunityFrame(std::move(frame));
}
