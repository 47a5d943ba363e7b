/*
 * Runs the pager of one report. viewDidLoad builds the content view, starts the request, then adds
 * the pager and the comment host; the pages themselves are made when communityLoaded gets the
 * answer. Until then dataArrayVCS is empty, so there is no page to swipe or jump to, and back
 * leaves the screen. The order of that list, detail then comments, decides the neighbours for
 * swipes and the page back returns to. Each change of page also sets the title.
 */
#include "features/community/QNCommunityDetailPageViewController.h"

#include "base/GWImageService.h"
#include "base/QNBarButtonItemExtension.h"
#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNAllCommentController.h"
#include "features/community/QNBelowBarsView.h"
#include "features/community/QNCommunityDetailController.h"
#include "features/community/QNCommunityStyle.h"
#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "services/station/QNCommunityTool.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCommunityDetailPageViewController)

namespace {

// The application icon: the last file of the primary icon's files in the information dictionary.
QImage qnCommunityShareIcon()
{
    // A missing key turns into an empty map or list at each step, so an incomplete dictionary ends
    // as an empty list and not as an error.
    const QVariantList files = platform::Bundle::mainBundle()
                                   .infoDictionary()
                                   .value(QStringLiteral("CFBundleIcons"))
                                   .toMap()
                                   .value(QStringLiteral("CFBundlePrimaryIcon"))
                                   .toMap()
                                   .value(QStringLiteral("CFBundleIconFiles"))
                                   .toList();
    // The empty check must come first, because last() may not be called on an empty list; without
    // files the share gets a null image.
    return files.isEmpty() ? QImage() : GWImageService::imageNamed(files.last().toString());
}

} // namespace

QNCommunityDetailPageViewController::QNCommunityDetailPageViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

// Built anew from the guarded pointers on each call, so a page that is not loaded yet or already
// destroyed is left out and callers never meet a null entry.
QList<platform::ViewController*> QNCommunityDetailPageViewController::dataArrayVCS() const
{
    QList<platform::ViewController*> pages;
    if (m_detail)
        pages.append(m_detail);
    if (m_allComments)
        pages.append(m_allComments);
    return pages;
}

// Asks the pager rather than keeping an index of its own, so the answer also follows swipes.
platform::ViewController* QNCommunityDetailPageViewController::currentPage() const
{
    if (!m_pageViewController)
        return nullptr;
    const QList<platform::ViewController*> shown = m_pageViewController->viewControllers();
    return shown.isEmpty() ? nullptr : shown.first();
}

void QNCommunityDetailPageViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    auto* content = new QNBelowBarsView(view());
    m_contentView = content;
    // The content view must be set before this call, which shows the loading indicator in it. The
    // pager does not exist yet, and communityLoaded uses it unchecked, so the answer has to arrive
    // after this method has built it.
    loadCommunity();
    platform::ViewColors::setBackgroundColor(view(), QNCommunityStyle::color(QStringLiteral("#eeeeee")));

    navigationItem()->setLeftBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_back_normal"), QStringLiteral("titlebar_icon_back_pressed"), this,
        [this] { back(); }));
    navigationItem()->setRightBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_share_normal"), QStringLiteral("titlebar_icon_share_pressed"), this,
        [this] { shareCommunity(); }));

    auto* pages = new platform::PageViewController;
    pages->setDataSource(this);
    pages->setDelegate(this);
    addChildViewController(pages);
    pages->view()->setParent(content);
    pages->view()->setGeometry(content->rect());
    pages->view()->show();
    pages->addGestureView(content);
    m_pageViewController = pages;

    const QSize screen = platform::Screen::mainScreen().size();
    auto* host = new QNCommentHost(this, content, QNBelowBarsView::BarsHeight);
    // Comments go to the opener's id at first; communityLoaded replaces it with the id of the
    // loaded report.
    host->setSendTarget(QStringLiteral("community/send_comments"), QStringLiteral("community_id"),
                        m_parameter.community_id);
    host->setJumpToAllComments([this] { clickCommentBtnJumpToAllComment(); });
    host->setCommentSent([this] { commentSent(); });
    m_commentHost = host;
    if (m_communityIden != MyCommunity) {
        // Before the report is there the bar starts at 0, and communityLoaded writes the real
        // count.
        const int count = m_community ? m_community->comment_num.toInt() : 0;
        // The content view starts below the bars, so BarsHeight is taken off the screen height as
        // well; without it the bar would lie that far below the screen's bottom edge.
        host->addCommentBar(QRect(0, screen.height() - QNCommentBarView::BarHeight - QNBelowBarsView::BarsHeight,
                                  screen.width(), QNCommentBarView::BarHeight),
                            count);
    }
    host->addCommentView();
}

void QNCommunityDetailPageViewController::loadCommunity()
{
    QNHUD::showHudInView(this, m_contentView, QString());
    // The answer can arrive after the screen was closed; the guarded pointer is then null and the
    // callbacks do not touch the destroyed controller.
    QPointer<QNCommunityDetailPageViewController> self(this);
    QNCommunityTool::communityDetailWithParameters(
        m_parameter,
        [self](const std::optional<QNCommunity>& community) {
            if (!self)
                return;
            // An answer without a report is treated like a failed request: hint shown, indicator
            // hidden, and the pager stays without pages.
            if (!community) {
                QNHUD::showHint(QNUserTool::userDesp());
                QNHUD::hideHud(self);
                return;
            }
            self->communityLoaded(*community);
        },
        [self](const platform::Error& error) {
            Q_UNUSED(error);
            QNHUD::showHint(QNUserTool::userDesp());
            if (self)
                QNHUD::hideHud(self);
        });
}

// Both pages get the mode and the report before the pager receives the first of them, so the
// detail never appears without its data.
void QNCommunityDetailPageViewController::communityLoaded(const QNCommunity& community)
{
    m_community = community;
    auto* detail = new QNCommunityDetailController;
    detail->setCommunityIden(m_communityIden);
    detail->setCommunity(community);
    auto* all = new QNAllCommentController;
    all->setCommunityIden(m_communityIden);
    all->setCommunity(community);
    // The pages live as long as the pager.
    detail->setParent(this);
    // The pager is handed just the page to show, and the members are guarded pointers that own
    // nothing, so the parent is what keeps the other page alive and deletes both.
    all->setParent(this);
    m_detail = detail;
    m_allComments = all;
    m_pageViewController->setViewControllers({detail}, platform::PageViewController::NavigationDirection::Forward,
                                             true);
    if (m_commentHost) {
        m_commentHost->setSendTarget(QStringLiteral("community/send_comments"), QStringLiteral("community_id"),
                                     community.community_id);
        // The user's own reports have no bar, hence the null check. Going through toInt shows a
        // count that is not a number as 0.
        if (QNCommentBarView* bar = m_commentHost->commentBar())
            bar->setCommentBtnTitle(QString::number(community.comment_num.toInt()));
    }
    setTitle(detail->title());
    QNHUD::hideHud(this);
}

// Reloads both pages, whichever is shown, since the hot comments and the full list can both change
// with a new comment.
void QNCommunityDetailPageViewController::commentSent()
{
    if (m_detail)
        m_detail->reloadDataSource();
    if (m_allComments)
        m_allComments->reloadDataSource();
}

void QNCommunityDetailPageViewController::clickCommentBtnJumpToAllComment()
{
    // Works from the detail page alone: before loading m_detail is null, and on the comments page
    // there is nowhere further to go.
    if (!m_detail || currentPage() != m_detail)
        return;
    m_pageViewController->setViewControllers({m_allComments.data()},
                                             platform::PageViewController::NavigationDirection::Forward, true);
    setTitle(QNUserTool::allCommentTitle());
}

void QNCommunityDetailPageViewController::back()
{
    const QList<platform::ViewController*> pages = dataArrayVCS();
    // On the detail page, or with no pages yet, the whole screen is popped; from the comments page
    // the first tap just slides back to the detail.
    if (pages.isEmpty() || currentPage() == pages.first()) {
        if (platform::NavigationController* navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    m_pageViewController->setViewControllers({pages.first()},
                                             platform::PageViewController::NavigationDirection::Reverse, true);
    setTitle(QNCommunityDetailController::Title);
}

QString QNCommunityDetailPageViewController::shareTitle() const
{
    // A title of 30 characters is cut to its first 28, while one of exactly 28 stays whole. The
    // count is in UTF-16 units, so an emoji can take two.
    return m_showShareTitle.size() > 28 ? m_showShareTitle.left(28) : m_showShareTitle;
}

QString QNCommunityDetailPageViewController::shareLink() const
{
    // Spaces inside the address go too, not just those at its ends. Empty until the report has
    // loaded.
    return m_community ? QString(m_community->content).remove(QLatin1Char(' ')) : QString();
}

QString QNCommunityDetailPageViewController::shareText() const
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the title, or escapes
    // such as "%20" in the link, are not taken for placeholders.
    return QStringLiteral("%1\n有很多秘密的@无线栖川 爆料社区,邀请您也来爆料 %2").arg(shareTitle(), shareLink());
}

void QNCommunityDetailPageViewController::shareCommunity()
{
    // The method returns after opening the login, so sharing does not go on by itself from here;
    // the user taps the button again.
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    if (!m_community)
        return;
    QNUserTool::shareBy(this, shareTitle(), shareText(), QVariant::fromValue(qnCommunityShareIcon()), shareLink(), 0,
                        false);
}

platform::ViewController* QNCommunityDetailPageViewController::viewControllerBeforeViewController(
    platform::PageViewController*, platform::ViewController* viewController)
{
    // The step is counted in dataArrayVCS: from the comments at index 1, -1 leads to the detail at
    // index 0.
    return neighbour(dataArrayVCS(), viewController, -1);
}

platform::ViewController* QNCommunityDetailPageViewController::viewControllerAfterViewController(
    platform::PageViewController*, platform::ViewController* viewController)
{
    return neighbour(dataArrayVCS(), viewController, 1);
}

void QNCommunityDetailPageViewController::didFinishAnimating(platform::PageViewController*, bool,
                                                             const QList<platform::ViewController*>&, bool completed)
{
    // A swipe that was let go halfway leaves the old page in place, so its title must stay.
    if (!completed)
        return;
    platform::ViewController* current = currentPage();
    setTitle(current && current == m_detail ? m_detail->title() : QNUserTool::allCommentTitle());
}
