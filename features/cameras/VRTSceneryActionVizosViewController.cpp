/*
 * Shows the cameras of one scenery as a table, with the recommended ones also in a banner on top.
 * requestVizos serves both the first load and a retry from the banner's placeholder; its answer
 * fills m_vizosList for the table and m_bannerVizoList for the banner. Banner taps and row taps
 * index their own list and open the same kind of video page. The loading overlay is raised by the
 * callers of requestVizos and removed by its handlers.
 */
#include "features/cameras/VRTSceneryActionVizosViewController.h"

#include "base/GWImageService.h"
#include "base/PubFunction.h"
#include "base/VRTBannerScrollView.h"
#include "features/cameras/VRTSceneryPages.h"
#include "features/cameras/VRTSceneryTableViewCell.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/camera/LumoraSceneNetworkEngine.h"
#include "services/camera/VRTAppData.h"

#include <QPointer>

// Only the id and the name are kept from the scenery; the cameras come from the request made with
// that id.
VRTSceneryActionVizosViewController::VRTSceneryActionVizosViewController(const VRTAction& action, QObject* parent)
    : GWAppBaseViewController(parent)
    , m_actionId(action.actionId)
    , m_controllertitle(action.actionName)
{
}

void VRTSceneryActionVizosViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(m_controllertitle);
    platform::ViewColors::setBackgroundColor(view(), QColor(0xEE, 0xEE, 0xEE));

    const QRect content = contentFrameBelowBars();
    const int width = content.width();
    // Integer division drops the half: a width of 375 gives a banner 187 high.
    const int bannerHeight = width / 2;
    m_bannersScrollView = new VRTBannerScrollView(view());
    m_bannersScrollView->setGeometry(0, content.top(), width, bannerHeight);
    m_bannersScrollView->setDelegate(this);
    // The placeholder is made for the banner's size, so the geometry has to be set first.
    m_bannersScrollView->setLoadingPlaceholderImage(
        VRTSceneryPages::bannerPlaceholder(m_bannersScrollView->size(), "loading"));

    showLoadingViewInContent();
    requestVizos();

    m_vizosTableView = VRTSceneryPages::makeSceneryTableView(
        view(),
        QRect(0, content.top() + bannerHeight, width, std::max(0, content.bottom() + 1 - content.top() - bannerHeight)),
        this, this);
}

void VRTSceneryActionVizosViewController::requestVizos()
{
    VRTInterfaceArgumentsSceneryVizos arguments;
    arguments.actionId = m_actionId;
    const std::optional<VRTCityInfo>& city = VRTAppData::shareInstance().lastTimeCityInfo;
    // Without a last city the request still goes out, with an empty city code.
    arguments.cityCode = city ? city->code : QString();
    QPointer<VRTSceneryActionVizosViewController> self(this);
    LumoraSceneNetworkEngine::shareInstance().sceneryVizosWithArguments(
        arguments,
        [self](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            const auto action = result.returnObjectAs<std::optional<VRTAction>>();
            // An answer without a scenery and a scenery without a camera list both end as an empty
            // list, so the code below has one empty case to handle.
            self->m_vizosList = action ? action->panvizorList.value_or(QList<VRTPanvizor>()) : QList<VRTPanvizor>();
            // An empty answer skips this block, leaving the banner and m_bannerVizoList as they
            // were, still matching one another.
            if (!self->m_vizosList.isEmpty()) {
                self->m_bannerVizoList.clear();
                QList<VRTBannerScrollView::Item> banners;
                for (const VRTPanvizor& camera : std::as_const(self->m_vizosList)) {
                    if (!camera.recommendFlag)
                        continue;
                    // Both lists grow together, so a banner's index is also its camera's index
                    // here. If the second and fourth of five cameras are recommended, banners 0
                    // and 1 stand for those two.
                    self->m_bannerVizoList.append(camera);
                    banners.append(std::make_shared<const VRTPanvizor>(camera));
                }
                self->m_bannersScrollView->setBanners(banners);
                self->m_bannersScrollView->reload();
            }
            // Reloaded for an empty answer too, so no row outlives its camera.
            self->m_vizosTableView->reloadData();
            self->removeLoadingView();
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            self->removeLoadingView();
            self->showTipWithContent(QStringLiteral("加载失败"));
            // Swaps the "loading" picture for the "reload" one, and the reload call makes the
            // banner view take it up. A tap on the placeholder then sends the request again.
            self->m_bannersScrollView->setLoadingPlaceholderImage(
                VRTSceneryPages::bannerPlaceholder(self->m_bannersScrollView->size(), "reload"));
            self->m_bannersScrollView->reload();
        });
}

void VRTSceneryActionVizosViewController::placeholderSelectedInBannerScrollView(VRTBannerScrollView* bannerScrollView)
{
    Q_UNUSED(bannerScrollView);
    // The overlay has to go up here too, as requestVizos only takes it down.
    showLoadingViewInContent();
    requestVizos();
}

void VRTSceneryActionVizosViewController::bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView* bannerScrollView,
                                                                             int index)
{
    Q_UNUSED(bannerScrollView);
    // The index counts banners, not table rows, so it is looked up in m_bannerVizoList; using
    // m_vizosList would open the wrong camera once an unrecommended one comes earlier.
    if (index >= 0 && index < m_bannerVizoList.size())
        VRTSceneryPages::openVideoPage(navigationController(), m_bannerVizoList.at(index));
}

int VRTSceneryActionVizosViewController::numberOfRowsInSection(platform::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(m_vizosList.size());
}

platform::TableViewCell* VRTSceneryActionVizosViewController::cellForRowAtIndexPath(
    platform::TableView* tableView, const platform::IndexPath& indexPath)
{
    return VRTSceneryPages::cameraCell(tableView, indexPath, m_vizosList.at(indexPath.row));
}

std::optional<double> VRTSceneryActionVizosViewController::heightForRowAtIndexPath(platform::TableView* tableView,
                                                                                   const platform::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return RowHeight;
}

void VRTSceneryActionVizosViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                                  const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Rows count the full camera list, recommended cameras included, so a camera in the banner can
    // be opened from its row as well.
    if (indexPath.row >= 0 && indexPath.row < m_vizosList.size())
        VRTSceneryPages::openVideoPage(navigationController(), m_vizosList.at(indexPath.row));
}
