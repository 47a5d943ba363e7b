/*
 * Builds a two-page survey screen and keeps its title and comment bar in step with the page shown.
 * viewDidLoad creates both pages, puts them in a page controller and adds the comment host over
 * them; the comment count follows from a separate request. Swipes ask the data source methods for
 * neighbours and end in didFinishAnimating, while back() and the comment button switch pages
 * themselves and set the title on their own.
 */
#include "features/surveys/QNVotePageViewController.h"

#include "base/QNBarButtonItemExtension.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNBelowBarsView.h"
#include "features/community/QNCommentBarView.h"
#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVotePageViewController)

QNVotePageViewController::QNVotePageViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

// The order of this list is the swipe order: votes first, comments second. A page that does not
// exist is left out, so the neighbour lookups cannot hand out a null entry from it.
QList<platform::ViewController*> QNVotePageViewController::dataArrayVCS() const
{
    QList<platform::ViewController*> pages;
    if (m_votePage)
        pages.append(m_votePage);
    if (m_allComments)
        pages.append(m_allComments);
    return pages;
}

// Null until viewDidLoad has made the page controller, or while that controller shows nothing.
platform::ViewController* QNVotePageViewController::currentPage() const
{
    if (!m_pageViewController)
        return nullptr;
    const QList<platform::ViewController*> shown = m_pageViewController->viewControllers();
    return shown.isEmpty() ? nullptr : shown.first();
}

void QNVotePageViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    auto* content = new QNBelowBarsView(view());
    platform::ViewColors::setBackgroundColor(view(), QColor(0xEE, 0xEE, 0xEE));
    navigationItem()->setLeftBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_back_normal"), QStringLiteral("titlebar_icon_back_pressed"), this,
        [this] { back(); }));
    navigationItem()->setRightBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_share_normal"), QStringLiteral("titlebar_icon_share_pressed"), this,
        [this] { share(); }));

    auto* vote = new QNInvestigationVoteController(this);
    // The id is copied into both pages and the comment host during viewDidLoad, so it has to be
    // set before the view loads; a later setInvestigation_id does not reach them.
    vote->setInvestigation_id(m_investigation_id);
    auto* all = new QNAllCommentController(this);
    all->setInvestiogation(upInvestigation());
    all->setInvestigation_id(m_investigation_id);
    m_votePage = vote;
    m_allComments = all;

    auto* pages = new platform::PageViewController;
    pages->setDataSource(this);
    pages->setDelegate(this);
    addChildViewController(pages);
    pages->view()->setParent(content);
    pages->view()->setGeometry(content->rect());
    pages->view()->show();
    pages->addGestureView(content);
    m_pageViewController = pages;
    // Only the first page is handed over; the other is reached through the data source or
    // clickCommentBtnJumpToAllComment.
    pages->setViewControllers({vote}, platform::PageViewController::NavigationDirection::Forward, true);

    const QSize screen = platform::Screen::mainScreen().size();
    auto* host = new QNCommentHost(this, content, QNBelowBarsView::BarsHeight, 0.5);
    host->setSendTarget(QStringLiteral("investigation/send_comments"), QStringLiteral("investigation_id"),
                        m_investigation_id);
    host->setJumpToAllComments([this] { clickCommentBtnJumpToAllComment(); });
    // An accepted comment reloads the comments page, which would otherwise keep showing the list
    // from before it.
    host->setCommentSent([this] {
        if (m_allComments)
            m_allComments->reloadDataSource();
    });
    host->addCommentBar(QRect(0, screen.height() - QNCommentBarView::BarHeight - QNBelowBarsView::BarsHeight,
                              screen.width(), QNCommentBarView::BarHeight),
                        0);
    host->addCommentView();
    m_commentHost = host;
    loadCommentCount();
    setTitle(QStringLiteral("民意调查"));
}

void QNVotePageViewController::loadCommentCount()
{
    // The answer may arrive after the screen has gone, so the callback holds a QPointer, which
    // turns null with the object, and checks it before touching the bar.
    QPointer<QNVotePageViewController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("investigation/detail")),
        {{QStringLiteral("investigation_id"), m_investigation_id}, {QStringLiteral("user_id"), QNUserTool::user_ID()}},
        [self](const QJsonObject& answer) {
            if (!self || !self->m_commentHost || !QNNetworkEngine::isAcceptedAnswer(answer))
                return;
            const QJsonValue count = answer.value(QLatin1String("data")).toObject().value(QLatin1String("comment_num"));
            // The count is accepted as text or as a number: "12" and 12 both give 12. A missing
            // field is not a string and toInt() makes it 0.
            const int n = count.isString() ? int(QNJsonText(count.toString()).integerValue()) : count.toInt();
            if (QNCommentBarView* bar = self->m_commentHost->commentBar())
                bar->setCommentBtnTitle(QString::number(n));
        },
        {});
}

// Leaves the screen from the vote page, but from the comments page only goes one page back. With
// no vote page to return to, it leaves as well.
void QNVotePageViewController::back()
{
    if (currentPage() == m_votePage || !m_votePage) {
        if (platform::NavigationController* navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    // Reverse makes the move run opposite to the Forward jump that opened the comments.
    m_pageViewController->setViewControllers({m_votePage.data()},
                                             platform::PageViewController::NavigationDirection::Reverse, true);
    setTitle(QStringLiteral("民意调查"));
}

QString QNVotePageViewController::shareText(const QString& title)
{
    // The address is appended after arg() has run, so a percent sign in it is not taken for a
    // place marker.
    return ShareFormat.arg(title) + QNUserTool::shareUrl();
}

void QNVotePageViewController::share()
{
    // Login comes first and ends this call; the user has to tap share again afterwards.
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    // Without a survey there is no title to put in the text, so nothing is shared.
    if (!m_upInvestigation)
        return;
    const QString title = m_upInvestigation->title;
    QNUserTool::shareBy(this, title, shareText(title), QVariant(platform::Bundle::mainBundle().primaryIcon()),
                        QString(), 0, false);
}

void QNVotePageViewController::clickCommentBtnJumpToAllComment()
{
    // Works from the vote page only; on the comments page the tap has no further page to open.
    if (!m_votePage || currentPage() != m_votePage)
        return;
    m_pageViewController->setViewControllers({m_allComments.data()},
                                             platform::PageViewController::NavigationDirection::Forward, true);
    setTitle(QNUserTool::allCommentTitle());
}

platform::ViewController* QNVotePageViewController::viewControllerBeforeViewController(
    platform::PageViewController*, platform::ViewController* viewController)
{
    const QList<platform::ViewController*> pages = dataArrayVCS();
    const qsizetype index = pages.indexOf(viewController);
    // indexOf gives -1 for an unknown page, so index > 0 rejects both that case and the first
    // page.
    return index > 0 ? pages.at(index - 1) : nullptr;
}

platform::ViewController* QNVotePageViewController::viewControllerAfterViewController(
    platform::PageViewController*, platform::ViewController* viewController)
{
    const QList<platform::ViewController*> pages = dataArrayVCS();
    const qsizetype index = pages.indexOf(viewController);
    // The check for index >= 0 matters: an unknown page has index -1, and -1 + 1 = 0 would
    // otherwise return the first page as its neighbour.
    return index >= 0 && index + 1 < pages.size() ? pages.at(index + 1) : nullptr;
}

void QNVotePageViewController::didFinishAnimating(platform::PageViewController*, bool,
                                                  const QList<platform::ViewController*>&, bool completed)
{
    // A swipe that was let go before the page turned leaves the old page in place, so the title
    // must stay too.
    if (!completed)
        return;
    setTitle(currentPage() == m_votePage ? QStringLiteral("民意调查") : QNUserTool::allCommentTitle());
}
