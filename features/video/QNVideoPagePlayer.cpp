/*
 * Drives one movie player and moves its view between the page and the key window, keeping two
 * pairs of control bars in step with it. Bar actions arrive through the delegate methods and taps
 * through the recognizer on m_headView; they end in setPlaying, enterFull, cannelFull or a seek.
 * The player's own state changes come back through showPlaying, which sets m_isPlay and both play
 * buttons. m_isFul says where the picture is or is heading, and the animation callbacks and the
 * destructor rely on it. Widgets and player are held in QPointers, since the page or window may
 * destroy them first.
 */
#include "features/video/QNVideoPagePlayer.h"

#include "base/GWImageService.h"
#include "features/video/QNVideoBottomVBar.h"
#include "features/radio/QNVideoCouponView.h"
#include "features/video/QNVideoDetailPlayBarBottom.h"
#include "features/video/QNVideoDetailPlayBarTop.h"
#include "features/video/QNVideoTopVBar.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/MoviePlayer.h"
#include "platform/MoviePlayerView.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/Slider.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/ViewController.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

QNVideoPagePlayer::QNVideoPagePlayer(platform::ViewController* page, QNVideoDetailPlayBarTopDelegate* topDelegate)
    : QObject(page)
    , m_page(page)
{
    QWidget* view = page->view();
    m_player = new platform::MoviePlayer(this);
    // The picture is stacked above m_headView, so it must let mouse events through or the tap
    // recognizer on m_headView would get none.
    m_player->view()->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_player->setScalingMode(platform::MoviePlayer::ScalingMode::AspectFit);

    const int W = platform::Screen::mainScreen().width();
    // Multiplied before dividing to keep integer precision: a width of 375 gives 3375 / 16 = 210,
    // so the area spans y 20 to 230 and the bottom bar below starts at 190.
    m_oriRect = QRect(0, 20, W, W * 9 / 16);
    m_headView = new QWidget(view);
    m_headView->setGeometry(m_oriRect);
    m_headView->show();
    platform::MoviePlayerView* picture = m_player->view();
    picture->setParent(view);
    picture->setGeometry(m_oriRect);
    m_player->stop();
    picture->show();

    m_loading = new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::White, picture);
    m_loading->setGeometry(picture->rect());
    m_loading->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_loading->startAnimating();

    // Wherever the pointer goes in the application, to tell whether it rests on the picture.
    qApp->installEventFilter(this);
    auto* tap = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer*) { tapAction(); }, this);
    tap->addToView(m_headView);

    m_top = new QNVideoDetailPlayBarTop(view);
    m_top->setGeometry(0, m_headView->y(), view->width(), 40);
    m_top->setDelegate(topDelegate);
    m_top->show();
    m_bottom = new QNVideoDetailPlayBarBottom(view);
    m_bottom->setGeometry(0, m_oriRect.y() + m_oriRect.height() - 40, view->width(), 40);
    m_bottom->setDelegate(this);
    // Stays disabled until receiveNotificationLading enables it.
    m_bottom->button1()->setEnabled(false);
    m_bottom->show();

    // The observer captures this, so the destructor has to remove it.
    platform::NotificationCenter::defaultCenter().addObserver(
        platform::MoviePlayer::LoadStateDidChangeNotification, this,
        [this](const platform::Notification&) { receiveNotificationLading(); });
    // The buttons follow the player: a stream that ends or fails shows the play symbol.
    connect(m_player, &platform::MoviePlayer::playbackStateChanged, this,
            [this](platform::MoviePlayer::PlaybackState state) {
                showPlaying(state == platform::MoviePlayer::PlaybackState::Playing);
            });

    QWidget* window = platform::Window::keyWindow();
    // Everything the page itself needs is built by now; on this return both full-screen bars stay
    // null, which is why their later uses test them.
    if (!window)
        return; // nowhere to show full screen
    const int H = platform::Screen::mainScreen().height();
    // The picture is turned a quarter in full screen, so these bars are strips 40 wide running the
    // height of the screen, one on the left edge and one on the right; with W at 375 the second
    // starts at x 335.
    m_bottomVBar = new QNVideoBottomVBar(QRect(0, 0, 40, H), window);
    m_topVBar = new QNVideoTopVBar(QRect(W - 40, 0, 40, H), window);
    m_bottomVBar->setDelegate(this);
    m_topVBar->setDelegate(this);
    m_bottomVBar->hide();
    m_topVBar->hide();
}

QNVideoPagePlayer::~QNVideoPagePlayer()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_player)
        m_player->stop();
    // What the page put on the window goes with it.
    delete m_topVBar.data();
    delete m_bottomVBar.data();
    delete m_couponView.data();
    // In full screen the tap area and the picture sit on the window, so destroying the page's view
    // would not take them along.
    if (m_isFul) {
        delete m_headView.data();
        if (m_player)
            delete m_player->view();
    }
}

void QNVideoPagePlayer::hideFullScreenBars()
{
    if (m_topVBar)
        m_topVBar->hide();
    if (m_bottomVBar)
        m_bottomVBar->hide();
}

void QNVideoPagePlayer::dropPlayer()
{
    if (!m_player)
        return;
    m_player->stop();
    m_player->deleteLater();
    // Cleared at once, because deleteLater leaves the object alive until the event loop runs and
    // other methods take a non-null m_player as usable.
    m_player = nullptr;
}

void QNVideoPagePlayer::showPlaying(bool playing)
{
    m_isPlay = playing;
    if (m_bottom)
        m_bottom->playState(playing);
    // The two bars read the flag in opposite senses: while playing, the portrait bar gets true and
    // this one false.
    if (m_bottomVBar)
        m_bottomVBar->playState(!playing);
}

void QNVideoPagePlayer::resumePlaying()
{
    setPlaying(true);
}

// The buttons change immediately, without waiting for the player; a later playbackStateChanged
// passes through showPlaying again and has the last word.
void QNVideoPagePlayer::setPlaying(bool play)
{
    if (m_player) {
        if (play)
            m_player->play();
        else
            m_player->pause();
    }
    // Also without a stream yet: the choice shows, and the stream's answer plays regardless.
    showPlaying(play);
}

bool QNVideoPagePlayer::isPointerOnPicture() const
{
    if (!m_headView || !m_headView->isVisible())
        return false;
    // Both sides are in global coordinates. The test uses the last position seen, so a pointer
    // resting on the picture still counts without new events.
    return QRectF(m_headView->mapToGlobal(QPointF(0, 0)), QSizeF(m_headView->size())).contains(m_pointer);
}

bool QNVideoPagePlayer::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: m_pointer = static_cast<QMouseEvent*>(event)->globalPosition(); break;
    default: break;
    }
    // The event is only observed, never consumed; returning true here would block input for the
    // whole application.
    return QObject::eventFilter(watched, event);
}

void QNVideoPagePlayer::receiveNotificationLading()
{
    // Whichever player changed: the spinner stops and full screen may begin.
    if (m_loading)
        m_loading->stopAnimating();
    if (m_bottom && m_bottom->button1())
        m_bottom->button1()->setEnabled(true);
}

void QNVideoPagePlayer::tapAction()
{
    if (m_tapped)
        m_tapped();
    if (m_top)
        m_top->setHidden(!m_top->isHidden());
    if (m_bottom)
        m_bottom->setHidden(!m_bottom->isHidden());
    if (m_isFul) {
        // The full-screen bars copy the portrait bars' new hidden state instead of flipping their
        // own, so the pairs cannot drift apart.
        if (m_topVBar && m_top)
            m_topVBar->setHidden(m_top->isHidden());
        if (m_bottomVBar && m_bottom)
            m_bottomVBar->setHidden(m_bottom->isHidden());
    }
    // A paused player resumes; one that has ended or failed waits for its play button.
    if (!m_isPlay && m_player && m_player->playbackState() == platform::MoviePlayer::PlaybackState::Paused)
        resumePlaying();
}

bool QNVideoPagePlayer::videoDetailPlayBarBottom(QNVideoDetailPlayBarBottom* bar)
{
    // Tag 0 is play or pause; any other tag switches full screen, in the direction m_isFul gives.
    if (platform::ViewTag::tag(bar) == 0) {
        setPlaying(!m_isPlay);
        return true;
    }
    if (m_isFul)
        cannelFull();
    else
        enterFull();
    return true;
}

bool QNVideoPagePlayer::videoDetailPlayBarBottomSlider(float value)
{
    // The value is used as a fraction of the duration: 0.25 of a 1200 second programme seeks to
    // 300.
    if (m_player)
        m_player->setCurrentPlaybackTime(double(value) * m_player->duration());
    return true;
}

bool QNVideoPagePlayer::videoTopVBar(QNVideoTopVBar*)
{
    hideFullScreenBars();
    cannelFull();
    return true;
}

bool QNVideoPagePlayer::videoBottomVBar(QNVideoBottomVBar* bar)
{
    // Flag 0 turns playback round, 1 leaves full screen and 2 seeks by the slider's fraction;
    // other flags are ignored but still answered with true.
    switch (bar->flag()) {
    case 0: setPlaying(!m_isPlay); break;
    case 1:
        hideFullScreenBars();
        cannelFull();
        break;
    case 2:
        if (m_player)
            m_player->setCurrentPlaybackTime(double(bar->slider()->value()) * m_player->duration());
        break;
    default: break;
    }
    return true;
}

void QNVideoPagePlayer::enterFull()
{
    QWidget* window = platform::Window::keyWindow();
    if (!m_player || !window)
        return;
    // Set before the animation starts, so that a cannelFull during the turn is noticed by the
    // callback, which then leaves the full-screen bars alone. The callback also checks self,
    // because this object may be gone by the time the turn ends.
    m_isFul = true;
    // Full screen starts playback even if the player was paused.
    resumePlaying();
    QPointer<QNVideoPagePlayer> self(this);
    m_player->view()->turnOntoWindow(window, FullScreenSeconds, {m_headView}, [self, window](bool) {
        if (!self || !self->m_isFul)
            return;
        for (QWidget* bar : {static_cast<QWidget*>(self->m_bottomVBar), static_cast<QWidget*>(self->m_topVBar)}) {
            if (!bar)
                continue;
            // Brought up after the picture has landed on the window, which would otherwise cover
            // bars placed there earlier.
            bar->setParent(window);
            bar->show();
            bar->raise();
        }
    });
}

void QNVideoPagePlayer::cannelFull()
{
    // Without the page there is no view for the picture to return to.
    if (!m_player || !m_page)
        return;
    m_isFul = false;
    QPointer<QNVideoPagePlayer> self(this);
    m_player->view()->turnBackInto(m_page->view(), m_oriRect, FullScreenSeconds, {m_headView}, [self](bool) {
        if (!self || self->m_isFul)
            return;
        // The returning picture is put back on top of its siblings, so the portrait bars have to
        // be raised above it again.
        for (QWidget* bar : {static_cast<QWidget*>(self->m_top), static_cast<QWidget*>(self->m_bottom)}) {
            if (bar)
                bar->raise();
        }
    });
}

QNVideoCouponView* QNVideoPagePlayer::showCouponTip(const QPointF& windowPoint, const QString& picture,
                                                    const QString& name, const QString& validity,
                                                    std::function<void()> tapped)
{
    // Deleting a null pointer is harmless, so the first tip needs no check.
    delete m_couponView.data();
    m_couponView = QNVideoCouponView::showInKeyWindow(windowPoint, picture, name, validity);
    if (m_couponView) {
        // With this as the connection's context, the callback cannot run once this object is
        // destroyed.
        connect(m_couponView, &platform::Control::touchUpInside, this, [tapped = std::move(tapped)] {
            if (tapped)
                tapped();
        });
    }
    return m_couponView;
}
