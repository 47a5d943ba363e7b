/*
 * Joins a player view and the detail table into one page, and answers the base controller's hooks
 * for addresses, the loaded record, the favourite button and going back. The player view is made
 * by the first call of headerView(), so a hook may come before viewDidLoad() has placed it. The
 * movie player behind it is shared, so the page empties it on loading and stops it on leaving.
 */
#include "features/video/QNVideoDetailViewController.h"

#include "base/QNNetworkKindHint.h"
#include "features/video/QNVideoPlayTool.h"
#include "platform/ClassRegistry.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoDetailViewController)

QNVideoDetailViewController::QNVideoDetailViewController(QObject* parent)
    : QNVideoDetailBaseController(false, parent)
{
}

QNVideoDetailPlayView* QNVideoDetailViewController::headerView()
{
    if (!m_headerView) {
        m_headerView = new QNVideoDetailPlayView(view());
        m_headerView->setDelegate(this);
    }
    return m_headerView;
}

void QNVideoDetailViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget* page = view();
    platform::ViewColors::setBackgroundColor(page, QColor(0xee, 0xee, 0xee));
    const int W = platform::Screen::mainScreen().width();
    QNVideoDetailPlayView* player = headerView();
    player->setGeometry(0, 20, W, int(W * 0.625));
    player->show();
    // The shared player may still hold another page's media, so it is cleared before this page
    // asks for its own data.
    player->stop();
    // QRect's bottom() is the last row inside, hence the 1. At width 320 the player is 200 tall
    // from y 20, bottom() is 219 and the table starts at 220.
    const int tableTop = player->geometry().bottom() + 1;
    addTableView(QRect(0, tableTop, W, std::max(0, page->height() - tableTop - 44)));
    reloadDataSource();
    isfavoriteRequest(); // also for nobody
    QNNetworkKindHint::show();
}

void QNVideoDetailViewController::playAddress(const QString& address)
{
    headerView()->playContentURL(address);
}

void QNVideoDetailViewController::modelLoaded()
{
    headerView()->setData(model());
}

platform::Button* QNVideoDetailViewController::favouriteButton() const
{
    // Does not create the player view just to answer, so callers must expect null before it
    // exists.
    return m_headerView ? m_headerView->barTop()->button1() : nullptr;
}

void QNVideoDetailViewController::goBack()
{
    setNavigationBarHidden(false);
    // The shared player does not belong to this page and could play on after the page is popped.
    QNVideoPlayTool::sharedInstance()->stop();
    if (platform::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

platform::MoviePlayer* QNVideoDetailViewController::videoDetailCellPlayer(QNVideoDetailCell*)
{
    return QNVideoPlayTool::sharedInstance();
}

bool QNVideoDetailViewController::videoDetailFullController()
{
    // Brings the picture back into this page's player view, above which its bars are raised again.
    headerView()->play();
    return true;
}
