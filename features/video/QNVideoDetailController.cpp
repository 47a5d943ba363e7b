/*
 * Runs a page with its own player picture at the top and the detail table below it. viewDidLoad
 * builds the picture first because the table's frame is worked out from it, then starts a
 * repeating timer. Each tick reads the player, writes position, length and play state into the
 * bars, and advances the count that hides them; a tap on the picture sets that count back to zero.
 * Changes of media go through playAddress, and playEpisode adds a pause and a busy indicator in
 * front of it. The page player is held by a QPointer, so code that runs outside viewDidLoad tests
 * it before use.
 */
#include "features/video/QNVideoDetailController.h"

#include "base/QNNetworkKindHint.h"
#include "base/QNStringTools.h"
#include "features/account/QNUserTool.h"
#include "features/radio/QNMusicManager.h"
#include "features/video/QNVideoBottomVBar.h"
#include "features/video/QNVideoDetailPlayBarBottom.h"
#include "features/video/QNVideoDetailPlayBarTop.h"
#include "features/video/QNVideoTopVBar.h"
#include "platform/ClassRegistry.h"
#include "platform/KeyboardNotifier.h"
#include "platform/Label.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationController.h"
#include "platform/Slider.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoDetailController)

QNVideoDetailController::QNVideoDetailController(QObject* parent)
    : QNVideoDetailBaseController(true, parent)
{
}

QNVideoDetailController::~QNVideoDetailController()
{
    // The timer is created in viewDidLoad, so it is still null for a page that was never shown.
    if (m_timer)
        m_timer->invalidate();
}

void QNVideoDetailController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget* page = view();
    platform::ViewColors::setBackgroundColor(page, QColor(0xee, 0xee, 0xee));
    QNMusicManager::sharedManager().stop();

    m_pagePlayer = new QNVideoPagePlayer(this, this);
    m_pagePlayer->setTapped([this] { m_countTime = 0; });
    const QRect picture = m_pagePlayer->oriRect();
    const int tableTop = picture.y() + picture.height();
    // The table takes what the picture leaves: a picture at y 20 and 211 high on a 667 high page
    // puts the table at 231 with 436 of height. The clamp keeps the height from going negative on
    // a page shorter than the picture.
    addTableView(QRect(0, tableTop, page->width(), std::max(0, page->height() - tableTop)));
    // The table is added after the picture, so it is sent to the bottom of the stack to keep
    // overlapping views above it.
    tableView()->lower();
    QNNetworkKindHint::show();
    reloadDataSource();
    if (QNUserTool::isLogin())
        isfavoriteRequest();
    // The block holds a guarded pointer rather than a bare this, so a tick that arrives after the
    // page is destroyed does nothing.
    QPointer<QNVideoDetailController> self(this);
    m_timer = platform::Timer::scheduledTimerWithBlock(
        TickMs,
        [self] {
            if (self)
                self->playTime();
        },
        true, this);
    m_pagePlayer->setIsPlay(true);
}

void QNVideoDetailController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    setNavigationBarHidden(true);
    platform::KeyboardNotifier::endEditing(platform::Window::keyWindow());
}

void QNVideoDetailController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    if (m_pagePlayer)
        m_pagePlayer->hideFullScreenBars();
}

void QNVideoDetailController::playAddress(const QString& address)
{
    platform::MoviePlayer* player = m_pagePlayer ? m_pagePlayer->player() : nullptr;
    if (!player)
        return;
    player->setContentURL(QUrl(address));
    player->play();
}

void QNVideoDetailController::playEpisode(const QString& address)
{
    platform::MoviePlayer* player = m_pagePlayer ? m_pagePlayer->player() : nullptr;
    if (!player)
        return;
    // The indicator starts and the old episode is paused before the address changes, so the
    // previous one does not play on during the switch.
    if (m_pagePlayer->loading())
        m_pagePlayer->loading()->startAnimating();
    player->pause();
    playAddress(address);
}

platform::Button* QNVideoDetailController::favouriteButton() const
{
    return m_pagePlayer && m_pagePlayer->top() ? m_pagePlayer->top()->button1() : nullptr;
}

void QNVideoDetailController::goBack()
{
    // viewWillAppear hid the navigation bar, so it is brought back for the page underneath. The
    // player is dropped before the animated pop instead of waiting for this page to be destroyed.
    setNavigationBarHidden(false);
    if (m_pagePlayer)
        m_pagePlayer->dropPlayer();
    if (platform::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

bool QNVideoDetailController::videoDetailPlayBarTop(QNVideoDetailPlayBarTop* bar)
{
    topBarAction(platform::ViewTag::tag(bar));
    return true;
}

platform::MoviePlayer* QNVideoDetailController::videoDetailCellPlayer(QNVideoDetailCell*)
{
    return m_pagePlayer ? m_pagePlayer->player() : nullptr;
}

bool QNVideoDetailController::videoDetailFullController()
{
    // Called once the full-screen page has closed; the page's own player then goes on.
    if (m_pagePlayer && m_pagePlayer->player())
        m_pagePlayer->player()->play();
    return true;
}

void QNVideoDetailController::playTime()
{
    platform::MoviePlayer* player = m_pagePlayer ? m_pagePlayer->player() : nullptr;
    // Leaving here also freezes m_countTime, so the bars do not count down towards hiding while
    // the player is not ready.
    if (!player || !player->isPreparedToPlay())
        return;
    QNVideoDetailPlayBarBottom* bottom = m_pagePlayer->bottom();
    QNVideoBottomVBar* bottomVBar = m_pagePlayer->bottomVBar();
    const double duration = player->duration();
    // The sliders take a fraction: 30 s into 120 s gives 0.25. A length still at zero gives 0
    // instead of a division by zero.
    const float f = duration > 0 ? float(player->currentPlaybackTime() / duration) : 0.0f;
    const QString length = QNStringTools::playerDurationText(duration);
    // The play state comes from the bottom bar's button, not from the player. The two bars below
    // are passed opposite flags, so check both playState methods before changing either call.
    const bool playing = bottom && bottom->button()->isSelected();
    if (bottom) {
        bottom->progressView()->setValue(f);
        bottom->label()->setText(length);
        bottom->playState(playing);
    }
    if (bottomVBar) {
        bottomVBar->slider()->setValue(f);
        bottomVBar->timeLabel()->setText(length);
        bottomVBar->playState(!playing);
    }
    // The bars shown by a tap hide at the fifth tick after it, counted while the pointer is off
    // the picture: a pointer resting on it holds them up, so a click aimed at a button the
    // user sees lands on that button, however long the aim took.
    QNVideoDetailPlayBarTop* top = m_pagePlayer->top();
    if (m_pagePlayer->isPointerOnPicture()) {
        // Holding the count at 1 while the bars show means that they hide on the fourth tick after
        // the pointer leaves.
        m_countTime = top && !top->isHidden() ? 1 : 0;
    } else if (m_countTime == 0) {
        if (top && !top->isHidden())
            m_countTime = 1;
    } else {
        const int before = m_countTime++;
        // After a tap the count is 0; the first tick makes it 1, the next three bring it to 4, and
        // the fifth finds 4 here and hides the bars. The count then goes on growing and the hiding
        // repeats harmlessly until a tap or the pointer on the picture resets it.
        if (before >= 4) {
            for (QWidget* bar : {static_cast<QWidget*>(top), static_cast<QWidget*>(bottom),
                                 static_cast<QWidget*>(bottomVBar), static_cast<QWidget*>(m_pagePlayer->topVBar())}) {
                if (bar)
                    bar->hide();
            }
        }
    }
}
