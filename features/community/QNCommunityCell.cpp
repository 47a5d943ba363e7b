/*
 * Wraps a report card in a reusable table row. The row makes its card once, in the constructor,
 * and a data source then gets a row from cellWithTableView and fills it with setCommunityFrame,
 * which hands the layout on to the card.
 */
#include "features/community/QNCommunityCell.h"

#include "features/community/QNCommunityStyle.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

QNCommunityCell::QNCommunityCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    platform::ViewColors::setBackgroundColor(this, QNCommunityStyle::color(QStringLiteral("#eeeeee")));
    setSelectionStyle(SelectionStyle::None);
    setupTopView();
}

// Tries the table's reuse queue first. The qobject_cast also covers an empty queue, as it gives
// null for null and a new row is made. That row has no parent yet.
QNCommunityCell* QNCommunityCell::cellWithTableView(platform::TableView* tableView)
{
    if (auto* cell = qobject_cast<QNCommunityCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier)))
        return cell;
    return new QNCommunityCell(Style::Subtitle, ReuseIdentifier);
}

void QNCommunityCell::setupTopView()
{
    m_cellView = new QNCommunityCellView(contentView());
}

void QNCommunityCell::setCommunityFrame(std::shared_ptr<QNCommunityFrames> communityFrame)
{
    // The row keeps its own reference and moves the other one into the card, so both share one
    // layout object.
    m_communityFrame = communityFrame;
    m_cellView->setCommunityFrame(std::move(communityFrame));
}
