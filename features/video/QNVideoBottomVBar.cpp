/*
 * Builds and lays out a strip of controls whose pictures and text are turned a quarter turn, so
 * that they read upright when the phone is held sideways. Each control ends in clicked(), which
 * stores the control's number and then calls the delegate, so the delegate learns what happened by
 * reading flag() during that call. Layout is a single chain down the strip, with each control
 * placed from the bottom of the one before it.
 */
#include "features/video/QNVideoBottomVBar.h"

#include "base/QNImageExtension.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Slider.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"

namespace {

QImage turnedVideoBarImage(const QString& name)
{
    return QNImageExtension::imageRotatedByDegrees(QNImageExtension::imageWithName(name), 90);
}

} // namespace

QNVideoBottomVBar::QNVideoBottomVBar(const QRect& frame, QWidget* parent)
    : platform::View(parent)
    , m_playBtn(new platform::Button(this))
    , m_slider(new platform::Slider(this))
    , m_timeLabel(new platform::Label(this))
    , m_fullBtn(new platform::Button(this))
{
    platform::ViewColors::setBackgroundColor(this, QColor(3, 3, 3, 153));
    platform::ViewTag::setTag(m_playBtn, 0);
    playState(false);
    connect(m_playBtn, &QAbstractButton::clicked, this, [this] { clicked(0); });
    m_slider->setOrientation(Qt::Vertical);
    m_slider->setMinimumTrackTintColor(QColor(0xf9, 0x70, 0x70));
    m_slider->setMaximumTrackTintColor(QColor(128, 128, 128));
    m_slider->setThumbImage(turnedVideoBarImage(QStringLiteral("icon_playpot")));
    connect(m_slider, &platform::Slider::valueChanged, this, [this] { clicked(2); });
    m_timeLabel->setFont(platform::systemFont(18));
    m_timeLabel->setAdjustsFontSizeToFitWidth(true);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    m_timeLabel->setQuarterTurns(1);
    m_timeLabel->setStyleSheet(QStringLiteral("color: #f97070; background: transparent;"));
    m_timeLabel->setText(QStringLiteral("00:00"));
    platform::ViewTag::setTag(m_fullBtn, 1);
    m_fullBtn->setImage(turnedVideoBarImage(QStringLiteral("icon_quanping")));
    connect(m_fullBtn, &QAbstractButton::clicked, this, [this] { clicked(1); });
    setGeometry(frame);
}

void QNVideoBottomVBar::playState(bool paused)
{
    const QString name = paused ? QStringLiteral("icon_bofang") : QStringLiteral("icon_zanting");
    m_playBtn->setImage(turnedVideoBarImage(name));
    // The pressed picture's name is the normal name plus "_press". Both are swapped together,
    // otherwise a held button would show the picture of the other state.
    m_playBtn->setImage(turnedVideoBarImage(name + QStringLiteral("_press")), platform::ControlState::Highlighted);
}

void QNVideoBottomVBar::clicked(int flag)
{
    QNVideoBottomVBarDelegate* d = delegate();
    if (!d)
        return;
    // Stored before the call, because the delegate receives only the bar. Without a delegate the
    // previous flag stays.
    m_flag = flag;
    d->videoBottomVBar(this);
}

void QNVideoBottomVBar::layoutSubviews()
{
    const double w = width();
    const double h = height();
    const QRectF play((w - 24) / 2, 20, 24, 24);
    m_playBtn->setGeometry(play.toRect());
    // For a height of 667 the play button spans 20 to 44, the slider starts at 59 and is 667 - 54
    // - 150 = 463 long, so it ends at 522; the label then takes 527 to 607. The max keeps a short
    // bar from giving a negative length.
    m_sliderFrame = QRectF((w - 2) / 2, play.bottom() + 15, 2, std::max(0.0, h - (play.bottom() + 10) - 150));
    // Centred on the bar's centre x as its parent sees it, less one (the bar stands at x 0).
    m_sliderFrame.moveCenter(QPointF(QRectF(geometry()).center().x() - 1, m_sliderFrame.center().y()));
    const double thumb = m_slider->thumbRect().width();
    m_slider->setGeometry(
        QRectF(m_sliderFrame.center().x() - thumb / 2, m_sliderFrame.y(), thumb, m_sliderFrame.height()).toRect());
    const QRectF time(5, m_sliderFrame.bottom() + 5, w - 10, 80);
    m_timeLabel->setGeometry(time.toRect());
    m_fullBtn->setGeometry(QRectF((w - 24) / 2, time.bottom() + 5, 24, 24).toRect());
}
