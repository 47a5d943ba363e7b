/*
 * Joins a detail page and an all-comments page in one pager and lays a comment bar and input panel
 * over them. setUpPages builds the parts and keeps them in guarded pointers, which the other
 * methods test before use. A change of page, whether by the comment button, a swipe or back, ends
 * in showPage, which records m_showsComments and fits the navigation bar, title, content and
 * comment bar to it. The page controller asks for neighbours through the data source methods,
 * which read the order of dataArrayVCS.
 */
#include "features/video/QNCommentPagerController.h"

#include "base/QNBarButtonItemExtension.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNCommentBarView.h"
#include "features/video/QNVidelShortView.h"
#include "features/video/QNVideoPlayTool.h"
#include "platform/BarButtonItem.h"
#include "platform/Bundle.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNNetworkEngine.h"

QNCommentPagerController::QNCommentPagerController(QObject* parent)
    : platform::ViewController(parent)
{
}

QNCommentPagerController::~QNCommentPagerController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QList<platform::ViewController*> QNCommentPagerController::dataArrayVCS() const
{
    // The order is the swipe order: detail first, comments second. A page that has been destroyed
    // leaves its guarded pointer null and drops out of the list.
    QList<platform::ViewController*> pages;
    if (m_detailPage)
        pages.append(m_detailPage);
    if (m_allComments)
        pages.append(m_allComments);
    return pages;
}

QNCommentBarView* QNCommentPagerController::commBarView() const
{
    // Null before setUpPages has made the host and again once the host is gone, so callers test
    // the result.
    return m_commentHost ? m_commentHost->commentBar() : nullptr;
}

QNCommentView* QNCommentPagerController::commentView() const
{
    return m_commentHost ? m_commentHost->commentView() : nullptr;
}

void QNCommentPagerController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // Before setUpPages there is nothing to arrange. m_showsComments keeps its value while another
    // page lies on top, so the same page comes back with its own bars.
    if (m_pageViewController)
        showPage(m_showsComments);
}

QList<platform::ViewController*> QNCommentPagerController::childViewControllersForAppearance() const
{
    if (m_pageViewController)
        return {m_pageViewController.data()};
    return {};
}

int QNCommentPagerController::barBottom()
{
    // Measured in the pager's own view. showPage takes off the height of the bars to get a place
    // inside the content view.
    return view()->height();
}

void QNCommentPagerController::setUpPages(platform::ViewController* detail, QNAllCommentController* allComments,
                                          const QString& sendPath, const QString& idKey, const QString& id, int count)
{
    navigationItem()->setLeftBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_back_normal"), QStringLiteral("titlebar_icon_back_pressed"), this,
        [this] { back(); }));
    // The content view comes first because both the pages and the comment host are placed in it.
    m_contentView = new QWidget(view());
    m_contentView->setGeometry(view()->rect());
    m_contentView->show();

    // The pages live as long as the pager.
    detail->setParent(this);
    allComments->setParent(this);
    m_detailPage = detail;
    m_allComments = allComments;
    auto* pages = new platform::PageViewController;
    // Data source and delegate are set before the first page is handed over, so the page
    // controller has them from its first page on.
    pages->setDataSource(this);
    pages->setDelegate(this);
    addChildViewController(pages);
    pages->view()->setParent(m_contentView);
    pages->view()->setGeometry(m_contentView->rect());
    // Giving a widget a new parent hides it in Qt, so it has to be shown again.
    pages->view()->show();
    pages->addGestureView(m_contentView);
    m_pageViewController = pages;
    pages->setViewControllers({detail}, platform::PageViewController::NavigationDirection::Forward, true);

    // Made after the pages' view has joined the content view: later children lie above earlier
    // ones, which keeps what the host adds there over the pages.
    auto* host = new QNCommentHost(this, m_contentView, 0, 0.5);
    if (!id.isEmpty())
        host->setSendTarget(sendPath, idKey, id);
    host->setJumpToAllComments([this] { clickCommentBtnJumpToAllComment(); });
    // A comment just sent is not added by hand; the comments page loads its list again, if it
    // still exists.
    host->setCommentSent([this] {
        if (m_allComments)
            m_allComments->reloadDataSource();
    });
    m_commentHost = host;
    host->addCommentBar(QRect(0, barBottom() - QNCommentBarView::BarHeight,
                              platform::Screen::mainScreen().size().width(), QNCommentBarView::BarHeight),
                        count);
    host->addCommentView();
}

void QNCommentPagerController::showPage(bool comments)
{
    m_showsComments = comments;
    if (platform::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(!comments, false);
    setTitle(comments ? QNUserTool::allCommentTitle() : detailTitle());
    // With a view 640 high, the detail page gets content at y 0 and height 640, the comments page
    // y 64 and height 576.
    const int H = view()->height();
    const int barsHeight = comments ? BarsHeight : 0;
    // Below the bars while they show, as the page's own frame would be.
    if (m_contentView)
        m_contentView->setGeometry(0, barsHeight, view()->width(), H - barsHeight);
    // Follows the resizing of the content view, because it copies that view's new rectangle.
    if (m_pageViewController && m_contentView)
        m_pageViewController->view()->setGeometry(m_contentView->rect());
    if (m_commentHost)
        m_commentHost->setBarsHeight(barsHeight);
    // The bar is placed inside the content view, which itself starts barsHeight lower. With a
    // bottom edge at 640 and bars of 64 the bar ends at 576 there, which is 640 in the pager
    // again.
    if (QNCommentBarView* bar = commBarView())
        bar->move(0, barBottom() - QNCommentBarView::BarHeight - barsHeight);
}

void QNCommentPagerController::setRightItems(bool favourite)
{
    // The items are built anew on each call, so a changed favourite mark is shown by calling this
    // again.
    platform::BarButtonItem* share = QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_share_normal"), QStringLiteral("titlebar_icon_share_pressed"), this,
        [this] { shareAction(); });
    auto* gap = new QWidget;
    gap->setFixedSize(5, 1);
    platform::BarButtonItem* favouriteItem = QNBarButtonItemExtension::barButtonItemWithImageName(
        favourite ? QStringLiteral("nav_icon_yishoucang_normal") : QStringLiteral("nav_icon_shoucang"),
        favourite ? QStringLiteral("nav_icon_yishoucang_press") : QStringLiteral("nav_icon_shoucang-_press"), this,
        [this] { collectionAction(); });
    // A cover means the input panel is up. As the share item is new, its disabled state has to be
    // set again at each rebuild.
    if (m_commentHost && m_commentHost->cover())
        share->setEnabled(false);
    navigationItem()->setRightBarButtonItems({share, new platform::BarButtonItem(gap, this), favouriteItem});
}

void QNCommentPagerController::loadCommentCount(const QString& path, const QString& idKey, const QString& id)
{
    if (id.isEmpty())
        return;
    // The answer may come after the pager has been closed, so the handler holds a guarded pointer
    // instead of this.
    QPointer<QNCommentPagerController> self(this);
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(path), {{idKey, id}},
                            [self](const QJsonObject& answer) {
                                // A refused answer leaves the bar with the count it had; a failed
                                // request does the same through its empty handler.
                                if (!self || !QNNetworkEngine::isAcceptedAnswer(answer))
                                    return;
                                const QJsonObject data = answer.value(QLatin1String("data")).toObject();
                                const qint64 count = QNJsonText::read(data, QLatin1String("comments")).integerValue();
                                if (QNCommentBarView* bar = self->commBarView())
                                    bar->setCommentBtnTitle(QString::number(count));
                            },
                            {});
}

void QNCommentPagerController::shareProgramme(const QString& name)
{
    if (!QNUserTool::isLogin()) {
        // The share ends here when nobody is logged in; it is not taken up again after the login.
        QNUserTool::login(this);
        return;
    }
    // The name is filled in before the address is appended, so a percent sign in the address is
    // not taken for a placeholder.
    QNUserTool::shareBy(this, name,
                        QStringLiteral("我正通过@无线栖川 手机客户端观看《%1》").arg(name) + QNUserTool::shareUrl(),
                        QVariant(platform::Bundle::mainBundle().primaryIcon()), QString(), 1, false);
}

void QNCommentPagerController::clickCommentBtnJumpToAllComment()
{
    // Does nothing when the comments are already showing or when either the pager or the comments
    // page is gone.
    if (m_showsComments || !m_pageViewController || !m_allComments)
        return;
    m_pageViewController->setViewControllers({m_allComments.data()},
                                             platform::PageViewController::NavigationDirection::Forward, true);
    // Called directly, so bars and title change without waiting for didFinishAnimating.
    showPage(true);
}

void QNCommentPagerController::back()
{
    // The first back only slides to the detail page and returns; the second one, from the detail
    // page, leaves the pager.
    if (m_showsComments && m_pageViewController && m_detailPage) {
        m_pageViewController->setViewControllers({m_detailPage.data()},
                                                 platform::PageViewController::NavigationDirection::Reverse, true);
        showPage(false);
        return;
    }
    platform::NavigationController* navigation = navigationController();
    // The detail page hid the navigation bar for the whole stack, so it is brought back before the
    // page underneath appears.
    if (navigation)
        navigation->setNavigationBarHidden(false, false);
    // Asks first whether the shared player exists, so that leaving only touches one already there.
    if (QNVidelShortView::hasSharedMoviePlayController())
        QNVidelShortView::sharedMoviePlayController()->pause();
    if (navigation)
        navigation->popViewControllerAnimated(true);
    // Runs after the pop and uses no member of the pager, so it does not depend on the pager still
    // being on the stack.
    if (QNVideoPlayTool::hasPlayer())
        QNVideoPlayTool::sharedInstance()->stop();
}

platform::ViewController* QNCommentPagerController::viewControllerBeforeViewController(
    platform::PageViewController*, platform::ViewController* viewController)
{
    return neighbour(dataArrayVCS(), viewController, -1);
}

platform::ViewController* QNCommentPagerController::viewControllerAfterViewController(
    platform::PageViewController*, platform::ViewController* viewController)
{
    return neighbour(dataArrayVCS(), viewController, 1);
}

void QNCommentPagerController::didFinishAnimating(platform::PageViewController* pageViewController, bool,
                                                  const QList<platform::ViewController*>&, bool completed)
{
    // A swipe that was let go too early is not completed; the old page stays and so must its bars.
    if (!completed || !pageViewController)
        return;
    const QList<platform::ViewController*> shown = pageViewController->viewControllers();
    // An empty list counts as the detail page.
    showPage(!shown.isEmpty() && shown.first() == m_allComments);
}
