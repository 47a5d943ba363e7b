/*
 * Shows the shared movie player's picture under two bars and a spinner, and drives that player
 * from layout passes, bar taps and drags. The picture is borrowed, so adoptPicture() fetches it
 * again wherever it is needed and the destructor lets it go. A record given by setData() has no
 * effect until a layout pass or addSub() reads it. A touch runs through touchBegan(), touchMoved()
 * and tapped(), with m_isDrag telling the last whether the finger moved.
 */
#include "features/video/QNVideoDetailPlayView.h"

#include "base/GWImageService.h"
#include "features/video/QNVideoDetailPlayBarBottom.h"
#include "features/video/QNVideoDetailPlayBarTop.h"
#include "features/video/QNVideoPlayTool.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/MoviePlayer.h"
#include "platform/MoviePlayerView.h"
#include "platform/NotificationCenter.h"
#include "platform/ViewTag.h"

#include <QLabel>
#include <cmath>

QNVideoDetailPlayView::QNVideoDetailPlayView(QWidget* parent)
    : platform::Control(parent)
{
    connect(this, &platform::Control::touchUpInside, this, &QNVideoDetailPlayView::tapped);
    connect(this, &platform::Control::touchDown, this, &QNVideoDetailPlayView::touchBegan);
    connect(this, &platform::Control::touchDragInside, this, &QNVideoDetailPlayView::touchMoved);
    connect(this, &platform::Control::touchDragOutside, this, &QNVideoDetailPlayView::touchMoved);

    m_barTop = new QNVideoDetailPlayBarTop(this);
    m_barTop->setDelegate(this);
    m_barBottom = new QNVideoDetailPlayBarBottom(this);
    m_barBottom->setDelegate(this);
    m_barBottom->startRefreshing();
    platform::MoviePlayerView* picture = adoptPicture();
    // Qt puts a newly added child above its siblings, so the picture has to be lowered beneath the
    // bars.
    picture->lower();

    m_loading = new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::White, this);
    m_loading->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_loading->startAnimating();
    // Any player's load state stops the spinner.
    platform::NotificationCenter::defaultCenter().addObserver(platform::MoviePlayer::LoadStateDidChangeNotification,
                                                              this, [this](const platform::Notification&) {
                                                                  if (m_loading)
                                                                      m_loading->stopAnimating();
                                                              });
    m_barTop->show();
    m_barBottom->show();
    m_loading->show();
}

QNVideoDetailPlayView::~QNVideoDetailPlayView()
{
    // The observer's block uses this view, so it must not outlive it.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The shared player keeps its picture.
    if (m_picture && m_picture->parent() == this) {
        m_picture->hide();
        // Qt deletes a widget's children along with it, so the picture is detached first. If
        // another view has taken it, its parent differs and it is left alone.
        m_picture->setParent(nullptr);
    }
}

// Safe to call repeatedly: a picture already here is just resized and shown. If the tool now
// returns a different player, the old picture is deleted, but only while it is still this view's
// child.
platform::MoviePlayerView* QNVideoDetailPlayView::adoptPicture()
{
    platform::MoviePlayerView* picture = QNVideoPlayTool::sharedInstance()->view();
    if (m_picture && m_picture != picture && m_picture->parent() == this)
        m_picture->deleteLater(); // of a player that has been replaced
    m_picture = picture;
    if (picture->parentWidget() != this)
        picture->setParent(this);
    picture->setGeometry(rect());
    // Qt hides a widget when its parent changes, so it has to be shown again.
    picture->show();
    return picture;
}

// Each raise goes to the very top, so the order from below ends as spinner, bottom bar, top bar.
void QNVideoDetailPlayView::raiseBars()
{
    if (m_loading)
        m_loading->raise();
    if (m_barBottom)
        m_barBottom->raise();
    if (m_barTop)
        m_barTop->raise();
}

void QNVideoDetailPlayView::setIsAudio(bool isAudio)
{
    m_isAudio = isAudio;
    setNeedsLayout();
}

void QNVideoDetailPlayView::setType(int type)
{
    m_type = type;
    setNeedsLayout();
}

void QNVideoDetailPlayView::layoutSubviews()
{
    // The view's own flag is handed down here, so the audio layout reaches the bar with this pass
    // and not from setIsAudio() directly.
    m_barBottom->setIsAudio(m_isAudio);
    if (m_type == 1)
        m_barTop->button1()->hide();
    m_barTop->label()->setText(QString());
    const int w = width();
    const int h = height();
    m_barTop->setGeometry(0, 0, w, 40);
    m_barBottom->setGeometry(0, h - 44, w, 44);
    adoptPicture();
    platform::MoviePlayer* player = QNVideoPlayTool::sharedInstance();
    // Position 0 is taken as nothing played yet: at 35 seconds a resize leaves the current address
    // alone, whatever the record says. Comparing the addresses avoids loading the same one again.
    if (player->currentPlaybackTime() == 0 && m_data && player->contentURL() != QUrl(m_data->vod))
        player->setContentURL(QUrl(m_data->vod));
    player->play();
    // The spinner keeps 44 points free above and below: at height 200 it is 112 tall, and below 88
    // it shrinks to 0.
    m_loading->setGeometry(0, 44, w, std::max(0, h - 88));
}

void QNVideoDetailPlayView::playContentURL(const QString& url)
{
    // Selected so that the next tap flips it off and pauses. The picture follows at the bar's next
    // refresh.
    m_barBottom->button()->setSelected(true);
    platform::MoviePlayer* player = QNVideoPlayTool::sharedInstance();
    platform::MoviePlayerView* picture = adoptPicture();
    player->setContentURL(QUrl(url));
    player->play();
    // Adopting may have put the picture on top, which would cover the bars.
    picture->lower();
}

void QNVideoDetailPlayView::play()
{
    platform::MoviePlayerView* picture = adoptPicture();
    // The picture goes up first and the bars after it, or it would hide them.
    picture->raise();
    raiseBars();
    // Playback resumes through this layout pass; nothing here starts the player directly.
    setNeedsLayout();
}

void QNVideoDetailPlayView::stop()
{
    platform::MoviePlayer* player = QNVideoPlayTool::sharedInstance();
    // The address is dropped as well, unlike in stopMusic(), which just stops the player.
    player->setContentURL(QUrl());
    player->stop();
}

void QNVideoDetailPlayView::playMusic()
{
    QNVideoPlayTool::sharedInstance()->play();
}

void QNVideoDetailPlayView::pauseMusic()
{
    QNVideoPlayTool::sharedInstance()->pause();
}

void QNVideoDetailPlayView::stopMusic()
{
    QNVideoPlayTool::sharedInstance()->stop();
}

void QNVideoDetailPlayView::playState(bool playing)
{
    m_barBottom->playState(playing);
}

// The cover is a child of the picture, not of this view, so it moves, rises and sinks with the
// picture, even into another view. Without a record it is added with no image set.
void QNVideoDetailPlayView::addSub()
{
    // A second cover goes over the first, which stays.
    auto* cover = new platform::ImageView(adoptPicture());
    cover->setObjectName(QStringLiteral("coverPicture"));
    cover->setGeometry(rect());
    cover->setContentMode(platform::ImageView::ContentMode::AspectFill);
    if (m_data) {
        cover->setImageWithURL(QUrl(m_data->pic), GWImageService::imageNamed(QStringLiteral("default")),
                               platform::ImageLoader::RefreshCached);
    }
    cover->show();
    m_IV = cover;
}

void QNVideoDetailPlayView::delSub()
{
    if (m_IV) {
        // Hidden at once, because deleteLater() waits for the event loop.
        m_IV->hide();
        m_IV->deleteLater();
        m_IV = nullptr;
    }
}

void QNVideoDetailPlayView::tapped()
{
    // A drag that ends inside the view also arrives here; it uses up the flag and leaves the bars
    // as they are.
    if (m_isDrag) {
        m_isDrag = false;
        return;
    }
    m_selected = !m_selected;
    m_barTop->setHidden(m_selected);
    m_barBottom->setHidden(m_selected);
}

void QNVideoDetailPlayView::touchBegan(const QPointF& point)
{
    m_startPoint = point;
    m_currentPoint = point;
}

void QNVideoDetailPlayView::touchMoved(const QPointF& point)
{
    m_isDrag = true;
    if (const double change = volumeChange(m_startPoint, m_currentPoint, point)) {
        platform::MoviePlayer* player = QNVideoPlayTool::sharedInstance();
        player->setVolume(player->volume() + change);
    }
    // Moved on after the step is measured, so that each stretch of the drag counts once.
    m_currentPoint = point;
}

// From start (100, 300) and current (100, 280) to point (105, 270), 30 down the y axis exceeds 2 ×
// 5, so the change is (280 - 270) / 100 = 0.1. At point (130, 270), 30 does not exceed 60 and the
// result is 0.
double QNVideoDetailPlayView::volumeChange(const QPointF& start, const QPointF& current, const QPointF& point)
{
    if (std::abs(point.y() - start.y()) > 2 * std::abs(point.x() - start.x()))
        return (current.y() - point.y()) / 100;
    return 0;
}

bool QNVideoDetailPlayView::videoDetailPlayBarTop(QNVideoDetailPlayBarTop* bar)
{
    // The tag is passed on unread, and the tap counts as answered even without a host.
    if (QNVideoDetailPlayViewDelegate* d = delegate())
        d->videoDetailPlayView(platform::ViewTag::tag(bar));
    return true;
}

bool QNVideoDetailPlayView::videoDetailPlayBarBottom(QNVideoDetailPlayBarBottom* bar)
{
    if (platform::ViewTag::tag(bar) == 0) {
        // The bar has flipped isPlay() before calling, so this is the state wanted now. Returning
        // true makes the bar keep it.
        if (bar->isPlay())
            QNVideoPlayTool::sharedInstance()->play();
        else
            QNVideoPlayTool::sharedInstance()->pause();
        return true;
    }
    if (QNVideoDetailPlayViewDelegate* d = delegate())
        d->videoDetailPlayViewFull(this);
    return true;
}
