/*
 * Joins the detail page and the comments page of one programme in a pager and keeps the favourite
 * mark the same in the bar and on the detail page. viewDidLoad copies the id and the titles into
 * both pages, so the setters have to run before the view loads. A tap on the favourite button
 * changes m_favourite here and posts a notification for the detail page; a change made there
 * arrives through receiveNotification. The base class provides the pager and the comment bar.
 */
#include "features/audio/QNAudioPageView2Controller.h"

#include "features/account/QNUserTool.h"
#include "features/audio/QNAudioFavoriteRequests.h"
#include "features/audio/QNMusicDetailController.h"
#include "features/community/QNAllCommentController.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "services/station/QNJsonText.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAudioPageView2Controller)

QNAudioPageView2Controller::QNAudioPageView2Controller(QObject* parent)
    : QNCommentPagerController(parent)
{
}

// Gives -1 when there is no pager or no shown page, and also when the shown page is not in
// dataArrayVCS, since indexOf then returns -1.
int QNAudioPageView2Controller::currentIndex() const
{
    if (!pageViewController())
        return -1;
    const QList<platform::ViewController*> shown = pageViewController()->viewControllers();
    return shown.isEmpty() ? -1 : int(dataArrayVCS().indexOf(shown.first()));
}

void QNAudioPageView2Controller::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    view()->setAttribute(Qt::WA_StyledBackground);
    view()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    auto* detail = new QNMusicDetailController;
    detail->setAudio_id(m_audio_id);
    detail->setGroup_desp(m_group_desp);
    auto* all = new QNAllCommentController;
    all->setAudio_id(m_audio_id);
    all->setDetailTitle(m_audio_name);
    all->setDetailSubTitle(m_group_desp);
    setUpPages(detail, all, QStringLiteral("audio/send_comments"), QStringLiteral("audio_id"), m_audio_id,
               m_commentCount);

    loadCommentWithVideo_id();
    showPage(false);
    isfavorite();
    // This class listens under its own name and posts under the detail page's, so its own posts do
    // not come back to it.
    platform::NotificationCenter::defaultCenter().addObserver(
        FavouriteNotification, this, [this](const platform::Notification& n) { receiveNotification(n); });
}

void QNAudioPageView2Controller::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // Shows the current page once more: index 0 passes false for the detail page, index 1 passes
    // true for the comments.
    if (currentIndex() >= 0)
        showPage(currentIndex() != 0);
}

void QNAudioPageView2Controller::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    if (platform::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
}

void QNAudioPageView2Controller::viewWillLayoutSubviews()
{
    QWidget* content = contentView();
    if (!content)
        return;
    const platform::NavigationController* navigation = navigationController();
    // A hidden bar takes no room, so the content then starts at 0 and fills the view.
    const int top = navigation && !navigation->isNavigationBarHidden() ? BarsHeight : 0;
    content->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
    // The pager is placed in the content view's own coordinates, hence rect(), which starts at 0,
    // and not geometry().
    if (pageViewController())
        pageViewController()->view()->setGeometry(content->rect());
}

QString QNAudioPageView2Controller::detailTitle() const
{
    const QNMusicDetailController* detail = detailPage();
    return detail ? detail->title() : QNUserTool::allCommentTitle();
}

int QNAudioPageView2Controller::barBottom()
{
    return platform::Screen::mainScreen().height();
}

void QNAudioPageView2Controller::collectionAction()
{
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    const bool was = m_favourite.isOn();
    m_favourite.set(!was);
    setRightItems(!was);
    // Posted before the id is checked, so the detail page follows the change even when no request
    // is sent. Turning the mark on posts "1", turning it off posts "0".
    platform::NotificationCenter::defaultCenter().post(QNMusicDetailController::FavouriteNotification,
                                                       was ? QStringLiteral("0") : QStringLiteral("1"));
    if (m_audio_id.isEmpty())
        return;
    QNAudioFavoriteRequests::edit({m_audio_id}, !was, QStringLiteral("1"));
}

void QNAudioPageView2Controller::receiveNotification(const platform::Notification& notification)
{
    // "1" turns the mark on and any other number turns it off. Nothing is posted from here, which
    // keeps the two pages from answering each other without end.
    m_favourite.set(QNJsonText(notification.object.toString()).integerValue() == 1);
    setRightItems(m_favourite.isOn());
}

void QNAudioPageView2Controller::isfavorite()
{
    if (!QNUserTool::isLogin() || m_audio_id.isEmpty())
        return;
    QPointer<QNAudioPageView2Controller> self(this);
    QNAudioFavoriteRequests::isFavorite(m_audio_id, QStringLiteral("1"), this, [self, query = m_favourite.query()](bool favourite) {
        // A negative answer leaves the bar items as they are; a positive one counts if answer()
        // accepts it for the query value taken when the request was made.
        if (self && self->m_favourite.answer(query, favourite) && favourite)
            self->setRightItems(true);
    });
}

void QNAudioPageView2Controller::shareAction()
{
    const QNMusicDetailController* detail = detailPage();
    // The name stays empty while the detail page has no model.
    shareProgramme(detail && detail->model() ? detail->model()->audio_name : QString());
}

void QNAudioPageView2Controller::loadCommentWithVideo_id()
{
    loadCommentCount(QStringLiteral("audio/vod_detail"), QStringLiteral("audio_id"), m_audio_id);
}
