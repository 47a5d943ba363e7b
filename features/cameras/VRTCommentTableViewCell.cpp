/*
 * Builds a row as a white card with three labels at fixed places and offers a helper that masks
 * phone numbers. The labels start without text; the row's user fills them through the getters.
 */
#include "features/cameras/VRTCommentTableViewCell.h"

#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

#include <QLabel>

VRTCommentTableViewCell::VRTCommentTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    const int W = platform::Screen::mainScreen().width();
    const QColor grey(148, 148, 148);
    setShowsSeparator(false);
    platform::ViewColors::setBackgroundColor(this, QColor(238, 238, 238));
    m_card = new QWidget(contentView());
    // The width comes from the screen, not the row, and is set just once. The top gap of 9 plus 57
    // adds up to Height.
    m_card->setGeometry(14, 9, W - 28, 57);
    platform::ViewColors::setBackgroundColor(m_card, Qt::white);
    m_titleLabel = platform::Label::withFont(m_card, QRect(8, 13, 160, 16), 16, QColor(62, 62, 62));
    m_tellLabel = platform::Label::withFont(m_card, QRect(8, 37, 60, 10), 10, grey);
    m_timeLabel = platform::Label::withFont(m_card, QRect(76, 37, 150, 10), 10, grey);
}

QString VRTCommentTableViewCell::maskedPhoneNumber(const QString& phoneNum)
{
    // With 7 characters or fewer, the first 3 and last 4 would reveal the whole number: "12345"
    // gives "123**" and "12" stays "12". Longer ones go below, where "12345678901" gives
    // "123****8901".
    if (phoneNum.size() <= 7)
        return phoneNum.left(3) + QString(std::max<qsizetype>(0, phoneNum.size() - 3), QLatin1Char('*'));
    return phoneNum.left(3) + QString(phoneNum.size() - 7, QLatin1Char('*')) + phoneNum.right(4);
}
