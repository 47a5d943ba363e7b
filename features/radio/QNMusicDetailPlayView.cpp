/*
 * Stacks a picture, a spinner and two bars, and links them to the shared player. A tap on the
 * picture goes straight to QNMusicManager, while a tap in the top bar arrives through
 * musicDetailPlayTop() and is handed on with its tag unchanged. The spinner starts in the
 * constructor and is stopped by a notification, not by this view's own actions.
 */
#include "features/radio/QNMusicDetailPlayView.h"

#include "features/radio/QNMusicDetailPlayBottom.h"
#include "features/radio/QNMusicDetailPlayTop.h"
#include "features/radio/QNMusicDetailPlayViewDelegate.h"
#include "features/radio/QNMusicManager.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/ImageView.h"
#include "platform/MoviePlayer.h"
#include "platform/NotificationCenter.h"
#include "platform/TapGestureRecognizer.h"

QNMusicDetailPlayView::QNMusicDetailPlayView(QWidget* parent)
    : platform::View(parent)
    , m_backgroundView(new platform::ImageView(this))
    , m_loading(new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::White, this))
    , m_topView(new QNMusicDetailPlayTop(this))
    , m_bottomView(new QNMusicDetailPlayBottom(this))
{
    m_backgroundView->setContentMode(platform::ImageView::ContentMode::AspectFit);
    auto* tap = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer*) { tapAction(); }, this);
    tap->addToView(m_backgroundView);
    m_loading->setHidesWhenStopped(true);
    m_loading->startAnimating();
    m_topView->setDelegate(this);
    // Any movie player's load state stops the spinner.
    platform::NotificationCenter::defaultCenter().addObserver(
        platform::MoviePlayer::LoadStateDidChangeNotification, this,
        [this](const platform::Notification&) { m_loading->stopAnimating(); });
}

void QNMusicDetailPlayView::tapAction()
{
    // The choice rests on the manager's isPlay flag, which play() and pause() update, so no play
    // state is kept here and several views can share the player.
    QNMusicManager& manager = QNMusicManager::sharedManager();
    if (manager.isPlay)
        manager.pause();
    else
        manager.play();
}

void QNMusicDetailPlayView::musicDetailPlayTop(int tag)
{
    if (QNMusicDetailPlayViewDelegate* delegate = m_delegate.get())
        delegate->musicDetailPlayView(tag);
}

void QNMusicDetailPlayView::layoutSubviews()
{
    const int w = width();
    const int h = height();
    m_backgroundView->setGeometry(rect());
    m_loading->setGeometry(rect());
    m_topView->setGeometry(0, 0, w, 44);
    // Tied to the bottom edge: a height of 200 puts the bar from 156 to 200.
    m_bottomView->setGeometry(0, h - 44, w, 44);
}
