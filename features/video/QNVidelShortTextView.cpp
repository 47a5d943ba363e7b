/*
 * Fills and places the caption strip of a short-video tile. Texts are copied from the shared
 * record at every layout pass, so code that changes the record has to ask for a layout to show it.
 * The counts and icons are placed from the right edge inwards, as their widths depend on the text.
 * A press on the praise button animates it, changes the record and then tells the delegate.
 */
#include "features/video/QNVidelShortTextView.h"

#include "base/QNImageExtension.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "services/station/QNJsonText.h"

#include <QFontMetricsF>
#include <QPointer>

#include <cmath>

QNVidelShortTextView::QNVidelShortTextView(QWidget* parent)
    : platform::Control(parent)
    , m_line(new QWidget(this))
    , m_titleLabel(new QLabel(this))
    , m_timeLabel(new QLabel(this))
    , m_playCountLabel(new QLabel(this))
    , m_praiseCountLabel(new QLabel(this))
    , m_playCountButton(new platform::Button(this))
    , m_praiseButton(new platform::Button(this))
{
    platform::ViewColors::setBackgroundColor(this, QColor(0, 0, 0, 153));
    platform::ViewColors::setBackgroundColor(m_line, QColor(0xee, 0xee, 0xee, 51));
    m_titleLabel->setFont(platform::systemFont(17, true));
    m_titleLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    for (QLabel* label : {m_timeLabel, m_playCountLabel, m_praiseCountLabel}) {
        label->setFont(platform::systemFont(14));
        label->setStyleSheet(QStringLiteral("color: #999999; background: transparent;"));
    }
    m_playCountButton->setImage(QNImageExtension::imageWithName(QStringLiteral("list_bofangshu")));
    // The play count icon is only a picture; presses on it pass through.
    m_playCountButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_praiseButton->setImage(QNImageExtension::imageWithName(QStringLiteral("list_zan")));
    m_praiseButton->setImage(QNImageExtension::imageWithName(QStringLiteral("list_yizanzan")),
                             platform::ControlState::Selected);
    connect(m_praiseButton, &QAbstractButton::clicked, this, [this] { praiseAction(m_praiseButton); });
}

void QNVidelShortTextView::setData(std::shared_ptr<QNVidelShortModel> data)
{
    m_data = std::move(data);
    setNeedsLayout();
}

double QNVidelShortTextView::fittingWidth(const QLabel* label)
{
    // Rounded up to a whole point so that the last character is not cut off.
    return std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text()));
}

void QNVidelShortTextView::bounce(QWidget* button)
{
    if (!button)
        return;
    // The resting frame is taken once, and every step scales from it, so rounding does not add up.
    const QRectF start = platform::ViewFrame::frame(button);
    QPointer<QWidget> guard(button);
    platform::Animation::animateKeyed(button, "praiseBounce", 0.5, [guard, start](double t) {
        if (!guard)
            return;
        // Rises from 1 to 2 at half time and falls back: t = 0.25 and t = 0.75 both give 1.5.
        const double scale = 1 + (t < 0.5 ? 2 * t : 2 * (1 - t));
        QRectF grown(0, 0, start.width() * scale, start.height() * scale);
        grown.moveCenter(start.center());
        // The last step restores the exact starting frame.
        platform::ViewFrame::setFrame(guard, t >= 1 ? start : grown);
    });
}

// The record is raised before the delegate is told, so the delegate already sees the new count:
// "12" has become "13". Without a record the button still bounces and the delegate is still
// called.
void QNVidelShortTextView::praiseAction(platform::Button* sender)
{
    bounce(sender);
    if (sender)
        sender->setSelected(true);
    if (m_data)
        m_data->praise_count = QString::number(QNJsonText(m_data->praise_count).integerValue() + 1);
    setNeedsLayout();
    if (QNVidelShortTextViewDelegate* d = delegate())
        d->videlShortTextViewPraise(this);
}

void QNVidelShortTextView::layoutSubviews()
{
    // Without a record the labels keep their earlier texts.
    if (m_data) {
        m_titleLabel->setText(m_data->short_name);
        m_timeLabel->setText(m_data->short_time);
        m_playCountLabel->setText(m_data->play_count);
        m_praiseCountLabel->setText(m_data->praise_count);
    }
    const double w = width();
    const QRectF line(0, 0, w, 0.5);
    platform::ViewFrame::setFrame(m_line, QRectF(0, 0, w, 1));
    // QRectF::bottom() is y plus height, so the title runs from 5.5 to 29.5 and the lower row from
    // 34.5 to 54.5.
    const QRectF title(12, line.bottom() + 5, w - 24, 24);
    platform::ViewFrame::setFrame(m_titleLabel, title);
    const QRectF time(12, title.bottom() + 5, w - 12 - 158, 20);
    platform::ViewFrame::setFrame(m_timeLabel, time);
    const double y = time.y();
    const double praiseWidth = fittingWidth(m_praiseCountLabel);
    // Each item hangs on the one to its right. In a strip 320 wide with a praise count of 24 and a
    // play count of 30, the praise count starts at 286, its button at 261, the play count at 221
    // and its icon at 196.
    const QRectF praiseCount(w - 10 - praiseWidth, y, praiseWidth, 20);
    platform::ViewFrame::setFrame(m_praiseCountLabel, praiseCount);
    const QRectF praise(praiseCount.x() - 5 - 20, y, 20, 20);
    // During the bounce the animation sets this frame. praiseAction asks for a layout just after
    // starting it, and placing the button here would undo the growth.
    if (!platform::Animation::isRunning(m_praiseButton, "praiseBounce"))
        platform::ViewFrame::setFrame(m_praiseButton, praise);
    const double playWidth = fittingWidth(m_playCountLabel);
    const QRectF playCount(praise.x() - 10 - playWidth, y, playWidth, 20);
    platform::ViewFrame::setFrame(m_playCountLabel, playCount);
    platform::ViewFrame::setFrame(m_playCountButton, QRectF(playCount.x() - 25, y, 20, 20));
}
