/*
 * Builds and lays out the bar of a short-video tile: a title line, and under it the play and
 * praise counts, packed against the right edge. The second line is placed from right to left, each
 * frame starting from the one before, so a longer count pushes everything left of it further left.
 */
#include "features/video/QNVideoShortListBar.h"

#include "base/QNImageExtension.h"
#include "features/video/QNVidelShortTextView.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"

QNVideoShortListBar::QNVideoShortListBar(QWidget* parent)
    : platform::Control(parent)
    , m_label(new QLabel(this))
    , m_label1(new QLabel(this))
    , m_label2(new QLabel(this))
    , m_button(new platform::Button(this))
    , m_button1(new platform::Button(this))
    , m_line(new QWidget(this))
{
    platform::ViewColors::setBackgroundColor(this, QColor(0, 0, 0, 153));
    platform::ViewColors::setBackgroundColor(m_line, QColor(0, 0, 0, 51));
    m_label->setFont(platform::systemFont(16));
    m_label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    for (QLabel* label : {m_label1, m_label2}) {
        label->setFont(platform::systemFont(14));
        label->setStyleSheet(QStringLiteral("color: #999999; background: transparent;"));
    }
    m_button->setImage(QNImageExtension::imageWithName(QStringLiteral("list_bofangshu")));
    // The play icon is only a picture: taps go through it, while the praise button keeps receiving
    // its own.
    m_button->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_button1->setImage(QNImageExtension::imageWithName(QStringLiteral("list_zan")));
    m_button1->setImage(QNImageExtension::imageWithName(QStringLiteral("list_yizanzan")),
                        platform::ControlState::Selected);
}

void QNVideoShortListBar::layoutSubviews()
{
    const double w = width();
    const double r = 38;
    platform::ViewFrame::setFrame(m_line, QRectF(0, 0, w, 1));
    platform::ViewFrame::setFrame(m_label, QRectF(10, 9, w - 20, 24));
    const double praiseWidth = QNVidelShortTextView::fittingWidth(m_label2);
    // With a width of 320 and counts 20 and 30 wide, the praise count starts at 290, its button at
    // 265, the play count at 225 and its icon at 200.
    const QRectF praiseCount(w - 10 - praiseWidth, r, praiseWidth, 20);
    platform::ViewFrame::setFrame(m_label2, praiseCount);
    const QRectF praise(praiseCount.x() - 25, r, 20, 20);
    // While the bounce runs, the animation owns the button's frame, and setting it here would
    // disturb the movement. The other frames are still computed from the resting place.
    if (!platform::Animation::isRunning(m_button1, "praiseBounce"))
        platform::ViewFrame::setFrame(m_button1, praise);
    const double playWidth = QNVidelShortTextView::fittingWidth(m_label1);
    const QRectF playCount(praise.x() - 10 - playWidth, r, playWidth, 20);
    platform::ViewFrame::setFrame(m_label1, playCount);
    platform::ViewFrame::setFrame(m_button, QRectF(playCount.x() - 25, r, 20, 20));
}
