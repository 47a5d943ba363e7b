/*
 * Fills a table row with a wrapping text above a smaller grey time; both labels are made once and
 * placed anew at each layout pass.
 */
#include "features/home/ZRFeedBackTableViewCell.h"

#include "platform/ViewColors.h"

ZRFeedBackTableViewCell::ZRFeedBackTableViewCell(const QString& reuseIdentifier)
    : platform::TableViewCell(Style::Default, reuseIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    m_feedBackLabel = new QLabel(contentView());
    m_feedBackLabel->setWordWrap(true);
    QFont font;
    font.setPixelSize(15);
    m_feedBackLabel->setFont(font);
    m_timeLabel = new QLabel(contentView());
    font.setPixelSize(12);
    m_timeLabel->setFont(font);
    platform::ViewColors::setTextColor(m_timeLabel, Qt::gray);
}

void ZRFeedBackTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const int width = contentView()->width();
    // The text ends at 6 + 34 = 40 and the time at 42 + 16 = 58, within the Height of 64.
    m_feedBackLabel->setGeometry(15, 6, width - 30, 34);
    m_timeLabel->setGeometry(15, 42, width - 30, 16);
}
