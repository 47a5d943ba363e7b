#include "features/video/QNVideoPageViewController.h"

#include "base/QNBarButtonItemExtension.h"
#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNAllCommentController.h"
#include "features/community/QNCommentBarView.h"
#include "features/community/QNCommentHost.h"
#include "features/video/QNVidelShortView.h"
#include "features/video/QNVideoDetailController.h"
#include "features/video/QNVideoPlayTool.h"
#include "platform/BarButtonItem.h"
#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/PageViewController.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoPageViewController)

QNVideoPageViewController::QNVideoPageViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

QNVideoPageViewController::~QNVideoPageViewController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QList<platform::ViewController*> QNVideoPageViewController::dataArrayVCS() const
{
    QList<platform::ViewController*> pages;
    if (m_detail)
        pages.append(m_detail);
    if (m_allComments)
        pages.append(m_allComments);
    return pages;
}

QNCommentBarView* QNVideoPageViewController::commBarView() const
{
    return m_commentHost ? m_commentHost->commentBar() : nullptr;
}

QNCommentView* QNVideoPageViewController::commentView() const
{
    return m_commentHost ? m_commentHost->commentView() : nullptr;
}

void QNVideoPageViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    navigationItem()->setLeftBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_back_normal"), QStringLiteral("titlebar_icon_back_pressed"), this,
        [this] { back(); }));
    m_contentView = new QWidget(view());
    m_contentView->setGeometry(view()->rect());
    m_contentView->show();

    auto* detail = new QNVideoDetailController(this);
    detail->setVideo_id(m_video_id);
    detail->setGroup_desp(m_group_desp);
    auto* all = new QNAllCommentController(this);
    all->setVideo_id(m_video_id);
    all->setDetailTitle(m_video_name);
    all->setDetailSubTitle(m_group_desp);
    m_detail = detail;
    m_allComments = all;
    auto* pages = new platform::PageViewController;
    pages->setDataSource(this);
    pages->setDelegate(this);
    addChildViewController(pages);
    pages->view()->setParent(m_contentView);
    pages->view()->setGeometry(m_contentView->rect());
    pages->view()->show();
    pages->addGestureView(m_contentView);
    m_pageViewController = pages;
    pages->setViewControllers({detail}, platform::PageViewController::NavigationDirection::Forward, true);

    const QSize screen = platform::Screen::mainScreen().size();
    auto* host = new QNCommentHost(this, m_contentView, 0, 0.5);
    if (!m_video_id.isEmpty())
        host->setSendTarget(QStringLiteral("video/send_comments"), QStringLiteral("video_id"), m_video_id);
    host->setJumpToAllComments([this] { clickCommentBtnJumpToAllComment(); });
    host->setCommentSent([this] {
        if (m_allComments)
            m_allComments->reloadDataSource();
    });
    m_commentHost = host;
    host->addCommentBar(
        QRect(0, view()->height() - QNCommentBarView::BarHeight, screen.width(), QNCommentBarView::BarHeight),
        m_commentCount);
    host->addCommentView();

    loadCommentWithVideo_id();
    setTitle(detail->title());
    showPage(false);
    setCollected(false);
    isfavorite();
    platform::NotificationCenter::defaultCenter().addObserver(
        Notification, this,
        [this](const platform::Notification& notice) { setCollected(notice.object.toString().toInt() == 1); });
}

void QNVideoPageViewController::showPage(bool comments)
{
    m_showsComments = comments;
    if (platform::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(!comments, false);
    setTitle(comments ? QNUserTool::allCommentTitle() : QStringLiteral("视频播放"));
    const int H = view()->height();
    // Below the bars while they show, as the page's own frame would be.
    if (m_contentView)
        m_contentView->setGeometry(0, comments ? BarsHeight : 0, view()->width(), comments ? H - BarsHeight : H);
    if (m_pageViewController && m_contentView)
        m_pageViewController->view()->setGeometry(m_contentView->rect());
    if (m_commentHost)
        m_commentHost->setBarsHeight(comments ? BarsHeight : 0);
    if (QNCommentBarView* bar = commBarView())
        bar->move(0, H - QNCommentBarView::BarHeight - (comments ? BarsHeight : 0));
}

void QNVideoPageViewController::loadCommentWithVideo_id()
{
    if (m_video_id.isEmpty())
        return;
    QPointer<QNVideoPageViewController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("video/vod_detail")), {{QStringLiteral("video_id"), m_video_id}},
        [self](const QJsonObject& answer) {
            if (!self || !QNNetworkEngine::isAcceptedAnswer(answer))
                return;
            const QJsonValue comments = answer.value(QLatin1String("data")).toObject().value(QLatin1String("comments"));
            if (QNCommentBarView* bar = self->commBarView())
                bar->setCommentBtnTitle(QString::number(comments.toVariant().toInt()));
        },
        {});
}

void QNVideoPageViewController::isfavorite()
{
    if (m_video_id.isEmpty())
        return;
    QPointer<QNVideoPageViewController> self(this);
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/isfavorite")),
                            {{QStringLiteral("user_id"), QNUserTool::user_ID()},
                             {QStringLiteral("video_id"), m_video_id},
                             {QStringLiteral("type"), QStringLiteral("1")}},
                            [self](const QJsonObject& answer) {
                                // The status counts whatever "ret" says.
                                if (self) {
                                    const QJsonValue status =
                                        answer.value(QLatin1String("data")).toObject().value(QLatin1String("status"));
                                    self->setCollected(status.toVariant().toString() == QLatin1String("1"));
                                }
                            },
                            {});
}

void QNVideoPageViewController::setCollected(bool collected)
{
    m_isFavorite = collected;
    platform::BarButtonItem* share = QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_share_normal"), QStringLiteral("titlebar_icon_share_pressed"), this,
        [this] { shareAction(); });
    auto* spacer = new QWidget;
    spacer->setFixedSize(5, 1);
    auto* space = new platform::BarButtonItem(spacer);
    platform::BarButtonItem* favourite = QNBarButtonItemExtension::barButtonItemWithImageName(
        collected ? QStringLiteral("nav_icon_yishoucang_normal") : QStringLiteral("nav_icon_shoucang"),
        collected ? QStringLiteral("nav_icon_yishoucang_press") : QStringLiteral("nav_icon_shoucang-_press"), this,
        [this] { collectionAction(); });
    // While the panel is up share stays off.
    if (m_commentHost && m_commentHost->cover())
        share->setEnabled(false);
    navigationItem()->setRightBarButtonItems({share, space, favourite});
}

void QNVideoPageViewController::collectionAction()
{
    if (m_video_id.isEmpty())
        return;
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    const bool adding = !m_isFavorite;
    setCollected(adding);
    platform::NotificationCenter::defaultCenter().post(QNVideoDetailController::Notification,
                                                       QVariant(adding ? QStringLiteral("1") : QStringLiteral("0")));
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/edition_collect")),
                            {{QStringLiteral("user_id"), QNUserTool::user_ID()},
                             {QStringLiteral("ids"), m_video_id},
                             {QStringLiteral("type"), adding ? QStringLiteral("0") : QStringLiteral("1")},
                             {QStringLiteral("flag"), QStringLiteral("1")}},
                            {}, {});
}

void QNVideoPageViewController::shareAction()
{
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    const QString name = m_detail && m_detail->model() ? m_detail->model()->video_name : QString();
    const QString text = QStringLiteral("我正通过@无线栖川 手机客户端观看《%1》").arg(name) + QNUserTool::shareUrl();
    QNUserTool::shareBy(this, name, text, QVariant(platform::Bundle::mainBundle().primaryIcon()), QString(), 1, false);
}

void QNVideoPageViewController::clickCommentBtnJumpToAllComment()
{
    if (m_showsComments || !m_pageViewController || !m_allComments)
        return;
    m_pageViewController->setViewControllers({m_allComments.data()},
                                             platform::PageViewController::NavigationDirection::Forward, true);
    showPage(true);
}

void QNVideoPageViewController::back()
{
    if (m_showsComments && m_pageViewController && m_detail) {
        m_pageViewController->setViewControllers({m_detail.data()},
                                                 platform::PageViewController::NavigationDirection::Reverse, true);
        showPage(false);
        return;
    }
    platform::NavigationController* navigation = navigationController();
    if (navigation)
        navigation->setNavigationBarHidden(false, false);
    if (QNVidelShortView::hasSharedMoviePlayController())
        QNVidelShortView::sharedMoviePlayController()->pause();
    if (navigation)
        navigation->popViewControllerAnimated(true);
    QNVideoPlayTool::sharedInstance()->stop();
}

platform::ViewController* QNVideoPageViewController::viewControllerBeforeViewController(
    platform::PageViewController*, platform::ViewController* viewController)
{
    return neighbour(dataArrayVCS(), viewController, -1);
}

platform::ViewController* QNVideoPageViewController::viewControllerAfterViewController(
    platform::PageViewController*, platform::ViewController* viewController)
{
    return neighbour(dataArrayVCS(), viewController, 1);
}

void QNVideoPageViewController::didFinishAnimating(platform::PageViewController* pageViewController, bool,
                                                   const QList<platform::ViewController*>&, bool completed)
{
    if (!completed || !pageViewController)
        return;
    const QList<platform::ViewController*> shown = pageViewController->viewControllers();
    showPage(!shown.isEmpty() && shown.first() == m_allComments);
}
