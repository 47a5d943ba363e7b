/*
 * Builds the bottom bar and keeps the button's selection, m_isPlay and the pictures in step. Taps
 * and slider moves go out through the delegate, while progress comes in the other way: a repeating
 * timer reads the shared movie player and writes the slider and the label. The pictures follow the
 * selection only when showPlayPictures() runs, so a change of selection needs that call after it.
 * Places are worked out in the layout pass, from the right edge inwards.
 */
#include "features/video/QNVideoDetailPlayBarBottom.h"

#include "base/QNImageExtension.h"
#include "base/QNStringTools.h"
#include "features/video/QNVideoPlayTool.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/MoviePlayer.h"
#include "platform/Slider.h"
#include "platform/TextAttributes.h"
#include "platform/Timer.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"

QNVideoDetailPlayBarBottom::QNVideoDetailPlayBarBottom(QWidget* parent)
    : platform::View(parent)
    , m_button(new platform::Button(this))
    , m_progressView(new platform::Slider(this))
    , m_label(new platform::Label(this))
    , m_button1(new platform::Button(this))
{
    platform::ViewColors::setBackgroundColor(this, QColor(3, 3, 3, 153));
    platform::ViewTag::setTag(m_button, 0);
    // Selected before the pictures are set, because showPlayPictures() reads the selection to
    // choose them.
    m_button->setSelected(true);
    showPlayPictures();
    connect(m_button, &QAbstractButton::clicked, this, [this] { clicked(0); });
    m_progressView->setMinimumTrackTintColor(QColor(0xf9, 0x70, 0x70));
    m_progressView->setMaximumTrackTintColor(QColor(128, 128, 128));
    m_progressView->setThumbImage(QNImageExtension::imageWithName(QStringLiteral("icon_playpot")));
    connect(m_progressView, &platform::Slider::valueChanged, this, [this](float value) {
        if (QNVideoDetailPlayBarBottomDelegate* d = delegate())
            d->videoDetailPlayBarBottomSlider(value);
    });
    m_label->setFont(platform::systemFont(18));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color: #f97070; background: transparent;"));
    m_label->setText(QStringLiteral("00:00"));
    platform::ViewTag::setTag(m_button1, 1);
    m_button1->setImage(QNImageExtension::imageWithName(QStringLiteral("icon_quanping")));
    connect(m_button1, &QAbstractButton::clicked, this, [this] { clicked(1); });
}

QNVideoDetailPlayBarBottom::~QNVideoDetailPlayBarBottom()
{
    // The timer's block uses this bar, and timer() hands out shared ownership, so dropping the
    // pointer alone might leave it running.
    if (m_timer)
        m_timer->invalidate();
}

void QNVideoDetailPlayBarBottom::setIsAudio(bool isAudio)
{
    m_isAudio = isAudio;
    setNeedsLayout();
}

void QNVideoDetailPlayBarBottom::showPlayPictures()
{
    const bool playing = m_button->isSelected();
    const QString name = playing ? QStringLiteral("icon_zanting") : QStringLiteral("icon_bofang");
    // Normal and selected get the same picture, since the choice has already been made from the
    // selection above.
    for (platform::ControlState state : {platform::ControlState::Normal, platform::ControlState::Selected}) {
        m_button->setImage(QNImageExtension::imageWithName(name), state);
    }
    m_button->setImage(QNImageExtension::imageWithName(name + QStringLiteral("_press")),
                       platform::ControlState::Highlighted);
}

// Moves the bar alone: neither the delegate nor the player is told, so a host can use it to follow
// a state that changed elsewhere.
void QNVideoDetailPlayBarBottom::playState(bool playing)
{
    m_button->setSelected(playing);
    m_isPlay = m_button->isSelected();
    showPlayPictures();
}

void QNVideoDetailPlayBarBottom::clicked(int tag)
{
    QNVideoDetailPlayBarBottomDelegate* d = delegate();
    if (!d)
        return;
    // The delegate receives just the bar, so the tag must be on it before the call to tell the
    // buttons apart.
    platform::ViewTag::setTag(this, tag);
    if (tag != 0) {
        d->videoDetailPlayBarBottom(this);
        return;
    }
    // Flipped before the call, so that the delegate reads the new state; a delegate that does
    // not answer leaves the bar as it was.
    const bool wasSelected = m_button->isSelected();
    // Kept apart from the selection because the two can differ: on a new bar the button is
    // selected and m_isPlay is false, and a refused first tap has to restore exactly that.
    const bool wasPlay = m_isPlay;
    m_button->setSelected(!wasSelected);
    m_isPlay = m_button->isSelected();
    showPlayPictures();
    if (!d->videoDetailPlayBarBottom(this)) {
        m_button->setSelected(wasSelected);
        m_isPlay = wasPlay;
        showPlayPictures();
    }
}

void QNVideoDetailPlayBarBottom::playTime()
{
    platform::MoviePlayer* player = QNVideoPlayTool::sharedInstance();
    const double duration = player->duration();
    // A duration of 0, as before the media is known, would divide by zero, so the slider rests at
    // 0. At 30 seconds of 120 it stands at 0.25.
    m_progressView->setValue(duration > 0 ? float(player->currentPlaybackTime() / duration) : 0.0f);
    m_label->setText(QNStringTools::playerDurationText(duration));
    // Catches up with a selection set directly on the button, as the player view does when it
    // starts an address.
    showPlayPictures();
}

void QNVideoDetailPlayBarBottom::startRefreshing()
{
    // Without this a second call would leave two timers refreshing the same bar.
    if (m_timer)
        m_timer->invalidate();
    m_timer = platform::Timer::scheduledTimerWithBlock(
        1000, [this] { playTime(); }, true, this);
}

// At 320 by 44 the full-screen button starts at x 281, the label at 281 - 13 - 80 = 188, and the
// slider runs from 52 for 188 - 12 - 52 = 124 points. In the audio layout the label starts at 235
// and the slider is 235 - 5 - 52 = 178 long.
void QNVideoDetailPlayBarBottom::layoutSubviews()
{
    const double w = width();
    const double h = height();
    const double y = (h - 24) / 2;
    m_button->setGeometry(QRectF(15, y, 24, 24).toRect());
    double labelX = 0;
    double gap = 12;
    if (m_isAudio) {
        // Gone for good: clearing isAudio later does not bring it back.
        delete m_button1;
        // Cleared because the next audio pass deletes it again, which does nothing on null, and
        // because button1() hands it out.
        m_button1 = nullptr;
        labelX = w - 5 - 80;
        gap = 5;
    } else if (m_button1) {
        m_button1->setGeometry(QRectF(w - 15 - 24, y, 24, 24).toRect());
        labelX = m_button1->x() - 13 - 80;
    } else {
        labelX = w - 5 - 80;
        gap = 5;
    }
    m_label->setGeometry(QRectF(labelX, y, 80, 24).toRect());
    const double left = 15 + 24 + 13;
    // On a very narrow bar the label would start left of the slider's end, so the length stops at
    // 0 instead of going negative.
    m_progressFrame = QRectF(left, h / 2 - 1, std::max(0.0, labelX - gap - left), 2);
    const double thumb = m_progressView->thumbRect().height();
    m_progressView->setGeometry(
        QRectF(left, m_progressFrame.center().y() - thumb / 2, m_progressFrame.width(), thumb).toRect());
}
