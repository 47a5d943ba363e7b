#include "features/audio/QNAudioPageView2Controller.h"

#include "base/QNBarButtonItemExtension.h"
#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "features/audio/QNAudioFavoriteRequests.h"
#include "features/audio/QNMusicDetailController.h"
#include "features/community/QNAllCommentController.h"
#include "features/community/QNCommentBarView.h"
#include "features/community/QNCommentHost.h"
#include "features/community/QNCommentView.h"
#include "features/video/QNVidelShortView.h"
#include "features/video/QNVideoPlayTool.h"
#include "platform/BarButtonItem.h"
#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNNetworkEngine.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAudioPageView2Controller)

QNAudioPageView2Controller::QNAudioPageView2Controller(QObject* parent)
    : platform::ViewController(parent)
{
}

QNAudioPageView2Controller::~QNAudioPageView2Controller()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QList<platform::ViewController*> QNAudioPageView2Controller::dataArrayVCS() const
{
    QList<platform::ViewController*> pages;
    if (m_detail)
        pages.append(m_detail);
    if (m_allComments)
        pages.append(m_allComments);
    return pages;
}

QNCommentBarView* QNAudioPageView2Controller::commBarView() const
{
    return m_commentHost ? m_commentHost->commentBar() : nullptr;
}

QNCommentView* QNAudioPageView2Controller::commentView() const
{
    return m_commentHost ? m_commentHost->commentView() : nullptr;
}

int QNAudioPageView2Controller::currentIndex() const
{
    if (!m_pageViewController)
        return -1;
    const QList<platform::ViewController*> shown = m_pageViewController->viewControllers();
    return shown.isEmpty() ? -1 : int(dataArrayVCS().indexOf(shown.first()));
}

void QNAudioPageView2Controller::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    view()->setAttribute(Qt::WA_StyledBackground);
    view()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    navigationItem()->setLeftBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_back_normal"), QStringLiteral("titlebar_icon_back_pressed"), this,
        [this] { back(); }));
    m_contentView = new QWidget(view());
    m_contentView->setGeometry(view()->rect());
    m_contentView->show();

    auto* pages = new platform::PageViewController;
    pages->setDelegate(this);
    auto* detail = new QNMusicDetailController;
    detail->setAudio_id(m_audio_id);
    detail->setGroup_desp(m_group_desp);
    auto* all = new QNAllCommentController;
    all->setAudio_id(m_audio_id);
    all->setDetailTitle(m_audio_name);
    all->setDetailSubTitle(m_group_desp);
    // The pages live as long as the pager.
    detail->setParent(this);
    all->setParent(this);
    m_detail = detail;
    m_allComments = all;
    addChildViewController(pages);
    pages->view()->setParent(m_contentView);
    pages->view()->setGeometry(m_contentView->rect());
    pages->view()->show();
    m_pageViewController = pages;
    pages->setViewControllers({detail}, platform::PageViewController::NavigationDirection::Forward, true);
    pages->setDataSource(this);
    pages->addGestureView(m_contentView);

    // The host follows the keyboard for this page's own inputs (the bar's field and the panel).
    const QSize screen = platform::Screen::mainScreen().size();
    auto* host = new QNCommentHost(this, m_contentView, 0, 0.5);
    if (!m_audio_id.isEmpty())
        host->setSendTarget(QStringLiteral("audio/send_comments"), QStringLiteral("audio_id"), m_audio_id);
    host->setJumpToAllComments([this] { clickCommentBtnJumpToAllComment(); });
    host->setCommentSent([this] {
        if (m_allComments)
            m_allComments->reloadDataSource();
    });
    m_commentHost = host;
    host->addCommentBar(
        QRect(0, screen.height() - QNCommentBarView::BarHeight, screen.width(), QNCommentBarView::BarHeight),
        m_commentCount);
    host->addCommentView();

    loadCommentWithVideo_id();
    pageShown(0);
    isfavorite();
    platform::NotificationCenter::defaultCenter().addObserver(
        FavouriteNotification, this, [this](const platform::Notification& n) { receiveNotification(n); });
}

void QNAudioPageView2Controller::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    if (currentIndex() >= 0)
        pageShown(currentIndex() == 0 ? 0 : 1);
}

void QNAudioPageView2Controller::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    if (platform::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
}

void QNAudioPageView2Controller::viewWillLayoutSubviews()
{
    if (!m_contentView)
        return;
    const platform::NavigationController* navigation = navigationController();
    const int top = navigation && !navigation->isNavigationBarHidden() ? BarsHeight : 0;
    m_contentView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
    if (m_pageViewController)
        m_pageViewController->view()->setGeometry(m_contentView->rect());
}

// --- switching pages -----------------------------------------------------------------------

void QNAudioPageView2Controller::pageShown(int index)
{
    const int H = platform::Screen::mainScreen().height();
    const bool detail = index == 0;
    if (platform::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(detail, false);
    setTitle(detail && m_detail ? m_detail->title() : QNUserTool::allCommentTitle());
    // The content lies below the bars while they show; the bar stays at the screen's bottom.
    const int barsHeight = detail ? 0 : BarsHeight;
    viewWillLayoutSubviews();
    if (m_commentHost) {
        m_commentHost->setBarsHeight(barsHeight);
        if (QNCommentBarView* bar = m_commentHost->commentBar())
            bar->move(0, H - QNCommentBarView::BarHeight - barsHeight);
    }
}

void QNAudioPageView2Controller::showPage(int index, platform::PageViewController::NavigationDirection direction,
                                          bool animated)
{
    const QList<platform::ViewController*> pages = dataArrayVCS();
    if (!m_pageViewController || index < 0 || index >= pages.size())
        return;
    pageShown(index);
    m_pageViewController->setViewControllers({pages.at(index)}, direction, animated);
}

void QNAudioPageView2Controller::didFinishAnimating(platform::PageViewController*, bool,
                                                    const QList<platform::ViewController*>&, bool completed)
{
    if (completed)
        pageShown(currentIndex() == 0 ? 0 : 1);
}

void QNAudioPageView2Controller::clickCommentBtnJumpToAllComment()
{
    if (currentIndex() == 0)
        showPage(1, platform::PageViewController::NavigationDirection::Forward, true);
}

void QNAudioPageView2Controller::back()
{
    if (currentIndex() != 0) {
        showPage(0, platform::PageViewController::NavigationDirection::Reverse, true);
        return;
    }
    platform::NavigationController* navigation = navigationController();
    if (navigation)
        navigation->setNavigationBarHidden(false, false);
    if (QNVidelShortView::hasSharedMoviePlayController())
        QNVidelShortView::sharedMoviePlayController()->pause();
    if (navigation)
        navigation->popViewControllerAnimated(true);
    if (QNVideoPlayTool::hasPlayer())
        QNVideoPlayTool::sharedInstance()->stop();
}

platform::ViewController* QNAudioPageView2Controller::viewControllerBeforeViewController(
    platform::PageViewController*, platform::ViewController* viewController)
{
    return neighbour(dataArrayVCS(), viewController, -1);
}

platform::ViewController* QNAudioPageView2Controller::viewControllerAfterViewController(
    platform::PageViewController*, platform::ViewController* viewController)
{
    return neighbour(dataArrayVCS(), viewController, 1);
}

// --- favourite and share -------------------------------------------------------------------

void QNAudioPageView2Controller::setRightItems(bool favourite)
{
    platform::BarButtonItem* share = QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_share_normal"), QStringLiteral("titlebar_icon_share_pressed"), this,
        [this] { shareAction(); });
    auto* gap = new QWidget;
    gap->resize(5, 1);
    platform::BarButtonItem* favouriteItem = QNBarButtonItemExtension::barButtonItemWithImageName(
        favourite ? QStringLiteral("nav_icon_yishoucang_normal") : QStringLiteral("nav_icon_shoucang"),
        favourite ? QStringLiteral("nav_icon_yishoucang_press") : QStringLiteral("nav_icon_shoucang-_press"), this,
        [this] { collectionAction(); });
    navigationItem()->setRightBarButtonItems({share, new platform::BarButtonItem(gap, this), favouriteItem});
}

void QNAudioPageView2Controller::collectionAction()
{
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    const bool was = m_isFavorite;
    m_isFavorite = !was;
    setRightItems(!was);
    platform::NotificationCenter::defaultCenter().post(QNMusicDetailController::FavouriteNotification,
                                                       was ? QStringLiteral("0") : QStringLiteral("1"));
    if (m_audio_id.isEmpty())
        return;
    QNAudioFavoriteRequests::edit({m_audio_id}, !was, QStringLiteral("1"));
}

void QNAudioPageView2Controller::receiveNotification(const platform::Notification& notification)
{
    m_isFavorite = QNJsonText(notification.object.toString()).integerValue() == 1;
    setRightItems(m_isFavorite);
}

void QNAudioPageView2Controller::isfavorite()
{
    if (!QNUserTool::isLogin() || m_audio_id.isEmpty())
        return;
    QPointer<QNAudioPageView2Controller> self(this);
    QNAudioFavoriteRequests::isFavorite(m_audio_id, QStringLiteral("1"), this, [self](bool favourite) {
        self->m_isFavorite = favourite;
        if (favourite)
            self->setRightItems(true);
    });
}

void QNAudioPageView2Controller::shareAction()
{
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    const QString title = m_detail && m_detail->model() ? m_detail->model()->audio_name : QString();
    QNUserTool::shareBy(this, title,
                        QStringLiteral("我正通过@无线栖川 手机客户端观看《%1》").arg(title) + QNUserTool::shareUrl(),
                        platform::Bundle::mainBundle().primaryIcon(), QString(), 1, false);
}

void QNAudioPageView2Controller::loadCommentWithVideo_id()
{
    if (m_audio_id.isEmpty())
        return;
    QPointer<QNAudioPageView2Controller> self(this);
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("audio/vod_detail")),
                            {{QStringLiteral("audio_id"), m_audio_id}},
                            [self](const QJsonObject& answer) {
                                if (!self || !QNNetworkEngine::isAcceptedAnswer(answer))
                                    return;
                                const QJsonObject data = answer.value(QLatin1String("data")).toObject();
                                const qint64 count = QNJsonText::read(data, QLatin1String("comments")).integerValue();
                                if (QNCommentBarView* bar = self->commBarView())
                                    bar->setCommentBtnTitle(QString::number(count));
                            },
                            {});
}
