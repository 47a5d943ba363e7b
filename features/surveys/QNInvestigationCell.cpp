/*
 * Hosts one survey card in a table row: the frame handed in goes on to the card view, and mouse
 * presses and releases switch the card's colour before the base cell handles them.
 */
#include "features/surveys/QNInvestigationCell.h"

#include "platform/TableView.h"

QNInvestigationCell::QNInvestigationCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QNInvestigationCell { background: #eeeeee; }"));
    m_cellView = new QNInvestigationCellView(contentView());
}

QNInvestigationCell* QNInvestigationCell::cellWithTableView(platform::TableView* tableView)
{
    // The cast gives null when nothing was dequeued or the cell has another type, so a new cell is
    // made. A reused one keeps its old frame until setInvestigationFrame runs.
    auto* cell = qobject_cast<QNInvestigationCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier));
    return cell ? cell : new QNInvestigationCell(Style::Subtitle, ReuseIdentifier);
}

void QNInvestigationCell::setInvestigationFrame(const QNInvestigationtFrames& frame)
{
    m_frame = frame;
    m_cellView->setInvestigationFrame(frame);
}

void QNInvestigationCell::mousePressEvent(QMouseEvent* event)
{
    m_cellView->setPressed(true);
    platform::TableViewCell::mousePressEvent(event);
}

void QNInvestigationCell::mouseReleaseEvent(QMouseEvent* event)
{
    m_cellView->setPressed(false);
    platform::TableViewCell::mouseReleaseEvent(event);
}
