/*
 * Shows a player page and a comments page in a pager, with a comment bar along the bottom that
 * QNCommentHost manages. dataArrayVCS fixes the order of the pages, detail at 0 and comments at 1,
 * and currentIndex, showPage and the pager's data source methods all work from it. Swipes end in
 * didFinishAnimating, while the back button and the bar's comment button go through showPage; both
 * ways set the title. The audio id and the comment count are read while the view loads, so they
 * have to be set before.
 */
#include "features/audio/QNAudioPageViewController.h"

#include "base/QNBarButtonItemExtension.h"
#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNCommentBarView.h"
#include "features/community/QNCommentView.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ViewColors.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNNetworkEngine.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAudioPageViewController)

namespace {

const QString audioPageDetailTitle = QStringLiteral("音频播放");
const QString audioPageCommentsTitle = QStringLiteral("所有评论");

} // namespace

QNAudioPageViewController::QNAudioPageViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

QNAudioPageViewController::~QNAudioPageViewController() = default;

// Leaves out a page that does not exist, so callers get no null entries. Without the detail page
// the comments page would move up to index 0.
QList<platform::ViewController*> QNAudioPageViewController::dataArrayVCS() const
{
    QList<platform::ViewController*> pages;
    if (m_detail)
        pages.append(m_detail);
    if (m_allComments)
        pages.append(m_allComments);
    return pages;
}

// Null until viewDidLoad has made the host, so callers have to test the result.
QNCommentBarView* QNAudioPageViewController::commBarView() const
{
    return m_commentHost ? m_commentHost->commentBar() : nullptr;
}

QNCommentView* QNAudioPageViewController::commentView() const
{
    return m_commentHost ? m_commentHost->commentView() : nullptr;
}

int QNAudioPageViewController::currentIndex() const
{
    // Gives -1 while there is no pager, and below also when no page is shown or the shown one is
    // not in the list.
    if (!m_pageViewController)
        return -1;
    const QList<platform::ViewController*> shown = m_pageViewController->viewControllers();
    return shown.isEmpty() ? -1 : int(dataArrayVCS().indexOf(shown.first()));
}

void QNAudioPageViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    navigationItem()->setLeftBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_back_normal"), QStringLiteral("titlebar_icon_back_pressed"), this,
        [this] { back(); }));
    // An empty widget 5 wide, placed as an item of its own to keep the share and favourite buttons
    // apart.
    auto* gap = new QWidget;
    gap->resize(5, 1);
    navigationItem()->setRightBarButtonItems(
        {QNBarButtonItemExtension::barButtonItemWithImageName(QStringLiteral("titlebar_icon_share_normal"),
                                                              QStringLiteral("titlebar_icon_share_pressed"), this,
                                                              [this] { shareAction(); }),
         new platform::BarButtonItem(gap, this),
         QNBarButtonItemExtension::barButtonItemWithImageName(QStringLiteral("nav_icon_shoucang"),
                                                              QStringLiteral("nav_icon_shoucang-_press"), this,
                                                              [this] { collectionAction(); })});

    // Pages, bar and panel below the bars.
    m_contentView = new QWidget(view());
    m_contentView->show();
    auto* pages = new platform::PageViewController;
    pages->setDelegate(this);
    auto* detail = new QNAudioPlayerDetailController;
    auto* all = new QNAllCommentController;
    // The pages live as long as the container.
    detail->setParent(this);
    all->setParent(this);
    // Both members are set before the pager gets its data source, because the methods it calls
    // find the pages through dataArrayVCS.
    m_detail = detail;
    m_allComments = all;
    addChildViewController(pages);
    pages->view()->setParent(m_contentView);
    pages->view()->show();
    m_pageViewController = pages;
    pages->setViewControllers({detail}, platform::PageViewController::NavigationDirection::Forward, true);
    pages->setDataSource(this);
    pages->addGestureView(m_contentView);

    auto* host = new QNCommentHost(this, m_contentView, topLayoutGuideLength(), 0.5);
    // The send target is left unset when there is no id to send a comment for.
    if (!m_audio_id.isEmpty())
        host->setSendTarget(QStringLiteral("investigation/send_comments"), QStringLiteral("video_id"), m_audio_id);
    host->setJumpToAllComments([this] { clickCommentBtnJumpToAllComment(); });
    // Runs after a comment has been sent and reloads both pages, whichever one is showing. Each
    // page is tested first, since the callback may run long after this method has returned.
    host->setCommentSent([this] {
        if (m_detail) {
            m_detail->setAudio_id(m_audio_id);
            m_detail->reloadDataSource();
        }
        if (m_allComments)
            m_allComments->reloadDataSource();
    });
    m_commentHost = host;
    // Gives the content view its size now, because the bar's position is worked out from its
    // height next. In a content 736 high, a bar of 50 would start at 686.
    viewWillLayoutSubviews();
    host->addCommentBar(QRect(0, m_contentView->height() - QNCommentBarView::BarHeight, m_contentView->width(),
                              QNCommentBarView::BarHeight),
                        m_commentCount);
    host->addCommentView();
    // Sent after the bar has been added, since the answer writes its count there.
    loadCommentWithVideo_id();
    setTitle(detail->title());
}

void QNAudioPageViewController::viewWillLayoutSubviews()
{
    if (!m_contentView)
        return;
    // The content starts below the top guide and takes the rest of the view, with 0 as its
    // smallest height.
    const int top = topLayoutGuideLength();
    m_contentView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
    if (m_pageViewController)
        m_pageViewController->view()->setGeometry(m_contentView->rect());
    // The bar is just moved to the new bottom edge and keeps the width it was given when added.
    // The test covers layouts that run while there is no bar.
    if (QNCommentBarView* bar = commBarView())
        bar->move(0, m_contentView->height() - QNCommentBarView::BarHeight);
}

// Switches to a page by its index in dataArrayVCS and sets the title at once, without waiting for
// the animation. An index outside the list is ignored: with two pages, -1 and 2 do nothing.
void QNAudioPageViewController::showPage(int index, platform::PageViewController::NavigationDirection direction)
{
    const QList<platform::ViewController*> pages = dataArrayVCS();
    if (!m_pageViewController || index < 0 || index >= pages.size())
        return;
    m_pageViewController->setViewControllers({pages.at(index)}, direction, true);
    setTitle(index == 0 ? audioPageDetailTitle : audioPageCommentsTitle);
}

void QNAudioPageViewController::didFinishAnimating(platform::PageViewController*, bool,
                                                   const QList<platform::ViewController*>&, bool completed)
{
    // A swipe let go before the page has turned leaves the old page in place, so its title stays
    // too.
    if (!completed)
        return;
    // Asked after the animation, so this is the page the swipe ended on.
    const int index = currentIndex();
    setTitle(index == 0 && m_detail ? m_detail->title() : audioPageCommentsTitle);
}

// Leaves in two steps from the comments: the first press at index 1 slides back to the detail
// page, and the next one, at index 0, pops the controller.
void QNAudioPageViewController::back()
{
    if (currentIndex() != 0) {
        showPage(0, platform::PageViewController::NavigationDirection::Reverse);
        return;
    }
    if (platform::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void QNAudioPageViewController::clickCommentBtnJumpToAllComment()
{
    // On the comments page the button has nowhere to go, and the test avoids sliding to the page
    // already shown.
    if (currentIndex() == 0)
        showPage(1, platform::PageViewController::NavigationDirection::Forward);
}

platform::ViewController* QNAudioPageViewController::viewControllerBeforeViewController(
    platform::PageViewController*, platform::ViewController* viewController)
{
    // A step of -1 through dataArrayVCS, so the comments page at index 1 has the detail page at
    // index 0 before it.
    return neighbour(dataArrayVCS(), viewController, -1);
}

platform::ViewController* QNAudioPageViewController::viewControllerAfterViewController(
    platform::PageViewController*, platform::ViewController* viewController)
{
    // The same lookup with a step of 1, which leads from the detail page to the comments.
    return neighbour(dataArrayVCS(), viewController, 1);
}

void QNAudioPageViewController::collectionAction()
{
    QNHUD::showHint(QStringLiteral("开发中"));
}

void QNAudioPageViewController::shareAction()
{
    QNHUD::showHint(QStringLiteral("开发中"));
}

void QNAudioPageViewController::loadCommentWithVideo_id()
{
    // Without an id there is nothing to count.
    if (m_audio_id.isEmpty())
        return;
    // The request can outlast the page. The QPointer then reads as null, and the callback returns
    // without touching any member.
    QPointer<QNAudioPageViewController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("investigation/detail")),
        {{QStringLiteral("video_id"), m_audio_id}, {QStringLiteral("user_id"), QNUserTool::user_ID()}},
        [self](const QJsonObject& answer) {
            if (!self || !QNNetworkEngine::isAcceptedAnswer(answer))
                return;
            // A missing or differently typed "data" becomes an empty object here, so the read
            // below still has an object to look in.
            const QJsonObject data = answer.value(QLatin1String("data")).toObject();
            // Read as an integer and turned back into text, so both places below show the same
            // whole number.
            const QString count = QString::number(QNJsonText::read(data, QLatin1String("comment_num")).integerValue());
            if (self->m_commBtn)
                self->m_commBtn->setTitle(count);
            // The bar is looked up when the answer arrives, not when the request is sent, because
            // it may be gone by then.
            if (QNCommentBarView* bar = self->commBarView())
                bar->setCommentBtnTitle(count);
        },
        {});
}
