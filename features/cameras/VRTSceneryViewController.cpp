/*
 * Shows a banner strip above a growing list of recommended sceneries and opens the page behind
 * whichever entry is tapped. viewDidLoad builds the strip and the table, then starts two
 * independent requests, each with its own loading overlay, so one can fail without holding up the
 * other. Scenery answers pass through appendSceneries, which keeps m_actionList and
 * m_listedActionIds in step and reloads the table. Scrolling drives the refresh control, whose
 * signal leads to loadingMore and the next request. Network callbacks hold a QPointer to the page
 * and do nothing once it has been destroyed.
 */
#include "features/cameras/VRTSceneryViewController.h"

#include "base/GWImageService.h"
#include "base/GWLoadingViewManager.h"
#include "base/PRRefreshControl.h"
#include "base/PubFunction.h"
#include "base/VRTBannerScrollView.h"
#include "features/cameras/CamerasLogging.h"
#include "features/cameras/VRTSceneryPages.h"
#include "features/cameras/VRTSceneryTableViewCell.h"
#include "platform/BarButtonItem.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/camera/LumoraSceneNetworkEngine.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(VRTSceneryViewController)

VRTSceneryViewController::VRTSceneryViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
{
}

// The order matters: the base class runs first, the banner request needs the strip and its overlay
// manager, and the scenery request comes last because its answer uses both the table and the
// refresh control.
void VRTSceneryViewController::viewDidLoad()
{
    ZRAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("风景"));
    platform::ViewColors::setBackgroundColor(view(), QColor(0xEE, 0xEE, 0xEE));
    // The interface file's link to the search page, as a bar item.
    QPointer<VRTSceneryViewController> self(this);
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(QStringLiteral("找景点"), [self] {
        // The pointer becomes null when the page is destroyed, so a bar item that outlives it does
        // nothing.
        if (self)
            self->openSearchPage();
    }));

    const QRect content = contentFrameBelowBars();
    const int width = content.width();
    // The strip is twice as wide as it is high, with integer division: a width of 375 gives a
    // height of 187.
    const int bannerHeight = width / 2;
    m_bannersScrollView = new VRTBannerScrollView(view());
    m_bannersScrollView->setGeometry(0, content.top(), width, bannerHeight);
    m_bannerLoadingViewManager = new GWLoadingViewManager(this);
    m_bannerLoadingViewManager->showLoadingViewInView(m_bannersScrollView);
    m_bannersScrollView->setDelegate(this);
    // The placeholder is made for the strip's current size, so setGeometry has to come first.
    m_bannersScrollView->setLoadingPlaceholderImage(
        VRTSceneryPages::bannerPlaceholder(m_bannersScrollView->size(), "loading"));
    m_bannersScrollView->reload();
    requestBanners();

    // The table takes what the strip leaves. QRect::bottom() is top + height - 1, hence the + 1:
    // with top 64, height 603 and a 187 strip, the table starts at 251 and is 666 + 1 - 64 - 187 =
    // 416 high. The max keeps the height from going negative when the content is shorter than the
    // strip.
    m_hotSceneryTableView = VRTSceneryPages::makeSceneryTableView(
        view(),
        QRect(0, content.top() + bannerHeight, width, std::max(0, content.bottom() + 1 - content.top() - bannerHeight)),
        this, this);
    m_refreshControl = PRRefreshControl::createLoadMoreRefreshControl();
    connect(m_refreshControl, &PRRefreshControl::valueChanged, this, [this] { loadingMore(); });
    m_hotSceneryTableView->addSubview(m_refreshControl);

    // This overlay belongs to the first scenery request, which removes it on success and on
    // failure alike.
    showLoadingViewInContent();
    requestSceneries(true);
}

// Used for the first load and again when the placeholder is tapped. The caller must already have
// shown the overlay, since both outcomes remove it here.
void VRTSceneryViewController::requestBanners()
{
    QPointer<VRTSceneryViewController> self(this);
    LumoraSceneNetworkEngine::shareInstance().sceneryBannersOnSuccess(
        [self](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            // Set even when the answer is empty, so a failure after any success stays quiet.
            self->m_bannersLoadedOnce = true;
            self->m_sceneryBannerList = result.returnObjectAs<QList<VRTSceneryBanner>>();
            if (!self->m_sceneryBannerList.isEmpty()) {
                // The strip gets shared copies of the banners, so its items stay valid when
                // m_sceneryBannerList is replaced by a later answer.
                QList<VRTBannerScrollView::Item> items;
                for (const VRTSceneryBanner& banner : std::as_const(self->m_sceneryBannerList))
                    items.append(std::make_shared<const VRTSceneryBanner>(banner));
                self->m_bannersScrollView->setBanners(items);
                self->m_bannersScrollView->reload();
            }
            self->m_bannerLoadingViewManager->removeLoadingView();
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            self->m_bannerLoadingViewManager->removeLoadingView();
            // The flag is also set by the first failure. That failure shows the tip and the
            // "reload" placeholder; if a retry fails too, only the overlay goes away, as the
            // placeholder is already in place.
            if (self->m_bannersLoadedOnce)
                return;
            self->m_bannersLoadedOnce = true;
            self->showTipWithContent(QStringLiteral("广告栏信息加载失败"));
            self->m_bannersScrollView->setLoadingPlaceholderImage(
                VRTSceneryPages::bannerPlaceholder(self->m_bannersScrollView->size(), "reload"));
            self->m_bannersScrollView->reload();
        });
}

void VRTSceneryViewController::placeholderSelectedInBannerScrollView(VRTBannerScrollView* bannerScrollView)
{
    Q_UNUSED(bannerScrollView);
    m_bannerLoadingViewManager->showLoadingViewInView(m_bannersScrollView);
    requestBanners();
}

void VRTSceneryViewController::bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView* bannerScrollView, int index)
{
    Q_UNUSED(bannerScrollView);
    // The strip's index is checked against the stored list because an empty answer clears the list
    // without updating the strip.
    if (index < 0 || index >= m_sceneryBannerList.size())
        return;
    // Every banner opens its camera, whatever its kind or link.
    const VRTSceneryBanner& banner = m_sceneryBannerList.at(index);
    // Only the name and the id are known from a banner; the other camera fields keep their
    // defaults.
    VRTPanvizor camera;
    camera.puName = banner.puName;
    camera.vizoId = banner.vizoId;
    VRTSceneryPages::openVideoPage(navigationController(), camera);
}

// Paging moves by cursor: the id of the last listed scenery is sent, or an empty string while
// nothing is listed. pageNum carries the same "10" in every request, so actionId alone decides
// where the next page begins.
void VRTSceneryViewController::requestSceneries(bool first)
{
    VRTInterfaceArgumentsRecommendScenery arguments;
    arguments.typeCode = TypeCode;
    arguments.pageNum = PageSize;
    arguments.actionId = m_actionList.isEmpty() ? QString() : m_actionList.constLast().actionId;
    QPointer<VRTSceneryViewController> self(this);
    LumoraSceneNetworkEngine::shareInstance().recommendSceneryWithArguments(
        arguments,
        [self, first](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            self->appendSceneries(result.returnObjectAs<QList<VRTAction>>());
            if (first)
                self->removeLoadingView();
            else
                self->m_refreshControl->endRefreshing();
        },
        [self, first](const platform::Error&) {
            if (!self)
                return;
            // A failure leaves the list and m_reachedEnd untouched, so the next pull asks again
            // with the same cursor. Only the first load reports it with a tip.
            if (first) {
                self->showTipWithContent(QStringLiteral("热门景点加载失败"));
                self->removeLoadingView();
            } else {
                self->m_refreshControl->endRefreshing();
            }
        });
}

void VRTSceneryViewController::appendSceneries(const QList<VRTAction>& sceneries)
{
    // Only an empty answer ends the list. A short page of 4 does not, so one more request is
    // needed to find the end.
    if (sceneries.isEmpty()) {
        m_reachedEnd = true;
        m_refreshControl->hide();
    }
    int added = 0;
    for (const VRTAction& scenery : sceneries) {
        // The set makes this test independent of the list's length. If 10 sceneries arrive and 3
        // are already listed, 7 are appended in the order received.
        if (m_listedActionIds.contains(scenery.actionId))
            continue;
        m_listedActionIds.insert(scenery.actionId);
        m_actionList.append(scenery);
        ++added;
    }
    qCDebug(lcCameras) << "sceneries:" << sceneries.size() << "received," << added << "new";
    m_hotSceneryTableView->reloadData();
}

void VRTSceneryViewController::loadingMore()
{
    // No request is made past the end, so the refreshing state has to be ended here; otherwise the
    // answer's callbacks do it.
    if (m_reachedEnd) {
        m_refreshControl->endRefreshing();
        return;
    }
    requestSceneries(false);
}

int VRTSceneryViewController::numberOfRowsInSection(platform::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(m_actionList.size());
}

platform::TableViewCell* VRTSceneryViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                         const platform::IndexPath& indexPath)
{
    // The row is not checked here: it relies on the table asking only for rows counted by
    // numberOfRowsInSection, which the reload after each append keeps current.
    return VRTSceneryPages::actionCell(tableView, indexPath, m_actionList.at(indexPath.row));
}

std::optional<double> VRTSceneryViewController::heightForRowAtIndexPath(platform::TableView* tableView,
                                                                        const platform::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return RowHeight;
}

void VRTSceneryViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                       const platform::IndexPath& indexPath)
{
    // Deselecting comes before the range check, so the row does not stay highlighted even when
    // nothing opens.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= m_actionList.size())
        return;
    VRTSceneryPages::openSceneryCameras(navigationController(), m_actionList.at(indexPath.row));
}

void VRTSceneryViewController::scrollViewDidScroll(platform::ScrollView* scrollView)
{
    // The table is given this page as delegate before the refresh control is created, so a scroll
    // event in between would find a null pointer.
    if (scrollView == m_hotSceneryTableView && m_refreshControl)
        m_refreshControl->scrollViewDidScroll();
}

void VRTSceneryViewController::scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate)
{
    Q_UNUSED(decelerate);
    if (scrollView == m_hotSceneryTableView && m_refreshControl)
        m_refreshControl->scrollViewDidEndDragging();
}

void VRTSceneryViewController::openSearchPage()
{
    auto board = platform::Storyboard::storyboardWithName(QStringLiteral("Scenery"));
    platform::ViewController* page =
        board ? board->instantiateViewControllerWithIdentifier(QStringLiteral("ScenerySearch")) : nullptr;
    // The page goes to the navigation controller or is deleted here, so it does not leak without
    // one. Deleting null is harmless, which covers a storyboard or scene that was not found.
    if (page && navigationController())
        navigationController()->pushViewController(page, true);
    else
        delete page;
}
