/*
 * Builds a list row from three labels on the cell's content view and places them again at each
 * layout, from the row's current width. The texts are left to the user of the row, through the
 * label accessors.
 */
#include "feedback/RIVorizavuCell.h"

#include "feedback/RIVorizavuCommon.h"
#include "platform/Label.h"

namespace rivorizavucell {

platform::Label* makeLabel(QWidget* parent, double size, const QColor& color)
{
    auto* label = new platform::Label(parent);
    label->setFont(RIVorizavuCommon::getFontOfSize(size));
    QPalette palette = label->palette();
    // QLabel draws its text in the WindowText colour.
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace rivorizavucell

RIVorizavuCell::RIVorizavuCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    m_titleLabel = rivorizavucell::makeLabel(contentView(), 14, Qt::black);
    m_titleLabel->setLineBreakMode(Qt::ElideMiddle);
    m_timeLabel = rivorizavucell::makeLabel(contentView(), 12, Qt::darkGray);
    m_statusLabel = rivorizavucell::makeLabel(contentView(), 12, Qt::darkGray);
    m_statusLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layoutSubviews();
}

void RIVorizavuCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // The label is null until the constructor has made it, and a layout before that has nothing to
    // place.
    if (!m_titleLabel)
        return;
    const int w = width();
    // At width 320 the title ends at 220 and the status runs from 236 to 304, 16 from the edge.
    // Rows narrower than 116 get a width of 0, not a negative one.
    m_titleLabel->setGeometry(16, 10, std::max(0, w - 116), 16);
    m_timeLabel->setGeometry(16, 33, std::max(0, w - 116), 13);
    m_statusLabel->setGeometry(w - 84, 33, 68, 13);
}
