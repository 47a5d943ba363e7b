/*
 * Shows the shared player's picture with a cover image and a control bar stacked over it. Touches,
 * the bar's play button and the end of playback all go through setType, which just stores the
 * state and asks for a layout. The work happens in layoutSubviews: it claims the picture, starts
 * or pauses the player and reorders the layers, so a state change takes effect with the next
 * layout pass.
 */
#include "features/video/QNVideoDetailHeaderView.h"

#include "base/GWImageService.h"
#include "features/video/QNVidelShortView.h"
#include "features/video/QNVideoDetailHeaderBar.h"
#include "platform/ImageView.h"
#include "platform/MoviePlayer.h"
#include "platform/MoviePlayerView.h"
#include "platform/NotificationCenter.h"
#include "platform/Timer.h"

#include <QLabel>
#include <QProgressBar>

QNVideoDetailHeaderView::QNVideoDetailHeaderView(QWidget* parent)
    : platform::Control(parent)
{
    m_imageView = new platform::ImageView(this);
    m_bar = new QNVideoDetailHeaderBar(this);
    m_bar->setDelegate(this);
    QPointer<QNVideoDetailHeaderView> self(this);
    m_timer = platform::Timer::scheduledTimerWithBlock(
        1000,
        [self] {
            if (self)
                self->tick();
        },
        true);
    // The timer starts out paused; layoutSubviews resumes it on entering Playing.
    m_timer->pauseTimer();
    // Idle and Paused both lead to Playing, so the first touch starts playback.
    connect(this, &platform::Control::touchUpInside, this, [this] { setType(m_type == Playing ? Paused : Playing); });
    platform::NotificationCenter::defaultCenter().addObserver(platform::MoviePlayer::PlaybackDidFinishNotification,
                                                              this,
                                                              [this](const platform::Notification&) { setType(Idle); });
}

QNVideoDetailHeaderView::~QNVideoDetailHeaderView()
{
    // The handler holds a bare this, so it must be unregistered before the view goes.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    m_timer->invalidate();
    if (QNVidelShortView::hasSharedMoviePlayController()) {
        platform::MoviePlayerView* picture = QNVidelShortView::sharedMoviePlayController()->view();
        // Qt deletes child widgets with their parent, which would take the shared player's picture
        // along. It is detached first, unless another view has already claimed it.
        if (picture->parent() == this) {
            picture->hide();
            picture->setParent(nullptr);
        }
    }
}

void QNVideoDetailHeaderView::setData(std::shared_ptr<QNVideoDetailModel> data)
{
    m_data = std::move(data);
    setNeedsLayout();
}

void QNVideoDetailHeaderView::setType(int type)
{
    m_type = type;
    setNeedsLayout();
}

QString QNVideoDetailHeaderView::lengthText() const
{
    // The length is cut to whole seconds, so 125.9 becomes 125 and anything under one second
    // counts as unknown. The record's own text then stands in, or an empty string without a
    // record.
    const qint64 seconds = QNVidelShortView::hasSharedMoviePlayController()
        ? qint64(QNVidelShortView::sharedMoviePlayController()->duration())
        : 0;
    if (seconds == 0)
        return m_data ? m_data->video_time : QString();
    return QNVideoDetailModel::timeText(seconds);
}

void QNVideoDetailHeaderView::tick()
{
    platform::MoviePlayer* player = QNVidelShortView::sharedMoviePlayController();
    const double duration = player->duration();
    m_bar->progressView()->setValue(duration > 0 ? int(player->currentPlaybackTime() / duration * 100) : 0);
}

void QNVideoDetailHeaderView::layoutSubviews()
{
    platform::MoviePlayer* player = QNVidelShortView::sharedMoviePlayController();
    platform::MoviePlayerView* picture = player->view();
    // The picture may still sit in another view that used the shared player. Changing a widget's
    // parent hides it in Qt, hence the show() that follows.
    if (picture->parentWidget() != this)
        picture->setParent(this);
    picture->show();
    switch (m_type) {
    case Idle:
        player->setScalingMode(platform::MoviePlayer::ScalingMode::AspectFill);
        // Layout can run many times in one state; comparing addresses avoids loading the same
        // media again.
        if (m_data && player->contentURL() != QUrl(m_data->vod))
            player->setContentURL(QUrl(m_data->vod));
        picture->raise();
        // Raised last, the cover hides the picture and the bar stays on top of both.
        m_imageView->raise();
        m_bar->raise();
        break;
    case Playing:
        // Raising the picture alone covers both the cover image and the bar, so a touch on the
        // view is the way to pause.
        picture->raise();
        player->play();
        m_timer->resumeTimer();
        break;
    case Paused:
        // The cover stays beneath, so the paused frame remains visible under the bar.
        picture->raise();
        m_bar->raise();
        player->pause();
        m_timer->pauseTimer();
        break;
    default: break;
    }
    // The address test keeps repeated layouts from requesting the same image again.
    if (m_data && m_imageView->imageURL() != QUrl(m_data->pic)) {
        m_imageView->setImageWithURL(QUrl(m_data->pic), GWImageService::imageNamed(QStringLiteral("default")),
                                     platform::ImageLoader::RefreshCached);
    }
    m_bar->label()->setText(lengthText());
    picture->setGeometry(rect());
    m_imageView->setGeometry(rect());
    // The bar keeps a 40 high strip at the bottom: in a view 200 high it starts at 160.
    m_bar->setGeometry(0, height() - 40, width(), 40);
}

bool QNVideoDetailHeaderView::videoDetailHeaderBarPlay()
{
    // No toggle is needed here, because the bar is covered while playing.
    setType(Playing);
    return true;
}

bool QNVideoDetailHeaderView::videoDetailHeaderBarFull()
{
    if (QNVideoDetailHeaderViewDelegate* vc = VC())
        vc->videoDetailHeaderViewFull();
    return true;
}
