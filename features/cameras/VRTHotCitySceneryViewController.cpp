/*
 * Fills a city's page from two independent requests, one for the banner strip and one for the list
 * of sceneries, whose replies may land in either order. The table has to exist before either
 * request starts, since both replies may use it. The list reply extends m_sceneryActionList and
 * rebuilds m_headViewArray to match, so index i in both is table section i. A section has rows
 * only while its header is open, and taps on headers, banners and rows come back through the
 * delegate methods.
 */
#include "features/cameras/VRTHotCitySceneryViewController.h"

#include "base/VRTBannerScrollView.h"
#include "features/cameras/CamerasLogging.h"
#include "features/cameras/VRTRoadAreaHeadView.h"
#include "features/cameras/VRTSceneryPages.h"
#include "features/cameras/VRTSceneryTableViewCell.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/camera/LumoraSceneNetworkEngine.h"

VRTHotCitySceneryViewController::VRTHotCitySceneryViewController(const VRTArea& cityInfo, QObject* parent)
    : GWAppBaseViewController(parent)
    , m_cityInfo(cityInfo)
{
}

VRTHotCitySceneryViewController::~VRTHotCitySceneryViewController()
{
    // Headers the list never showed have no parent.
    for (const QPointer<VRTRoadAreaHeadView>& header : std::as_const(m_headViewArray)) {
        // A header with a parent is left for that parent to delete. One that is already gone reads
        // as null here.
        if (header && !header->parent())
            delete header.data();
    }
}

QList<VRTRoadAreaHeadView*> VRTHotCitySceneryViewController::headViewArray() const
{
    // Destroyed headers stay in the result as nullptr, so that positions still match the sections.
    QList<VRTRoadAreaHeadView*> headers;
    for (const QPointer<VRTRoadAreaHeadView>& header : m_headViewArray)
        headers.append(header.data());
    return headers;
}

void VRTHotCitySceneryViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(m_cityInfo.name);
    platform::ViewColors::setBackgroundColor(view(), QColor(0xEE, 0xEE, 0xEE));

    const QRect content = contentFrameBelowBars();
    // The table takes the whole content area for now; showBestSceneries moves it down if a strip
    // is needed.
    m_hotCitySceneryTableView = VRTSceneryPages::makeSceneryTableView(
        view(), QRect(0, content.top(), content.width(), content.height()), this, this);

    showLoadingViewInContent();
    requestBestSceneries();
    requestSceneries();
}

void VRTHotCitySceneryViewController::requestBestSceneries()
{
    VRTInterfaceArgumentsHotCityBannerInfo arguments;
    arguments.cityCode = m_cityInfo.code;
    // The reply can come after the page is gone, so the handlers hold a guarded pointer and give
    // up when it is null.
    QPointer<VRTHotCitySceneryViewController> self(this);
    LumoraSceneNetworkEngine::shareInstance().HotCityBannerInfoWithArguments(
        arguments,
        [self](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            self->m_bannerActions.append(result.returnObjectAs<QList<VRTAction>>());
            // An empty reply builds no strip and leaves the table at full height, but the loading
            // view still goes away.
            if (!self->m_bannerActions.isEmpty())
                self->showBestSceneries();
            self->removeLoadingView();
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            self->removeLoadingView();
            self->showTipWithContent(QStringLiteral("加载失败"));
        });
}

void VRTHotCitySceneryViewController::showBestSceneries()
{
    // An existing strip means the table has already been moved down, so the layout is done just
    // once.
    if (m_bannersScrollView)
        return;
    const QRect content = contentFrameBelowBars();
    const int width = content.width();
    // The strip is half as high as it is wide. With content of 375 by 600 it gets 187, by integer
    // division, and the table keeps 413.
    const int bannerHeight = width / 2;
    m_bannersScrollView = new VRTBannerScrollView(view());
    m_bannersScrollView->setGeometry(0, content.top(), width, bannerHeight);
    m_bannersScrollView->setDelegate(this);
    m_bannersScrollView->setLoadingPlaceholderImage(
        VRTSceneryPages::bannerPlaceholder(m_bannersScrollView->size(), "loading"));
    m_bannersScrollView->show();
    m_hotCitySceneryTableView->setGeometry(0, content.top() + bannerHeight, width,
                                           std::max(0, content.height() - bannerHeight));
    m_hotCitySceneryTableView->reloadData();
    QList<VRTBannerScrollView::Item> banners;
    for (const VRTAction& scenery : std::as_const(m_bannerActions))
        banners.append(std::make_shared<const VRTAction>(scenery));
    m_bannersScrollView->setBanners(banners);
    m_bannersScrollView->reload();
}

void VRTHotCitySceneryViewController::requestSceneries()
{
    VRTInterfaceArgumentsPanvizorClassification arguments;
    arguments.cityCode = m_cityInfo.code;
    arguments.typeCode = TypeCode;
    QPointer<VRTHotCitySceneryViewController> self(this);
    LumoraSceneNetworkEngine::shareInstance().panvizorClassificationWithArguments(
        arguments,
        [self](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            self->m_sceneryActionList.append(result.returnObjectAs<QList<VRTAction>>());
            const int width = contentFrameBelowBars().width();
            // Headers are remade for the whole list, not just the new entries. The old ones go by
            // deleteLater, which waits for the event loop, because the table may still be showing
            // them during this call.
            for (const QPointer<VRTRoadAreaHeadView>& header : std::as_const(self->m_headViewArray)) {
                if (header)
                    header->deleteLater();
            }
            self->m_headViewArray.clear();
            for (const VRTAction& scenery : std::as_const(self->m_sceneryActionList)) {
                // Made without a parent, so the destructor has to deal with those that never get
                // one.
                auto* header = new VRTRoadAreaHeadView(QRect(0, 0, width, VRTRoadAreaHeadView::Height), scenery);
                header->setDelegate(self);
                self->m_headViewArray.append(header);
            }
            qCDebug(lcCameras) << "city sceneries:" << self->m_sceneryActionList.size();
            // Reload only after both lists match again, since the data source methods read them by
            // the same section number.
            self->m_hotCitySceneryTableView->reloadData();
        },
        [](const platform::Error&) {});
}

void VRTHotCitySceneryViewController::selectedWith(VRTRoadAreaHeadView* headView)
{
    if (!headView)
        return;
    // The open state lives in the header. Reloading makes the table ask numberOfRowsInSection
    // again, which then shows or hides the cameras.
    headView->toggleOpen();
    m_hotCitySceneryTableView->reloadData();
}

void VRTHotCitySceneryViewController::bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView* bannerScrollView,
                                                                         int index)
{
    Q_UNUSED(bannerScrollView);
    if (index < 0 || index >= m_bannerActions.size())
        return;
    VRTSceneryPages::openSceneryCameras(navigationController(), m_bannerActions.at(index));
}

const QList<VRTPanvizor>* VRTHotCitySceneryViewController::camerasOf(int section) const
{
    if (section < 0 || section >= m_sceneryActionList.size())
        return nullptr;
    const std::optional<QList<VRTPanvizor>>& cameras = m_sceneryActionList.at(section).panvizorList;
    // A missing list and an empty one both give nullptr, so callers need one check. The pointer
    // leads into m_sceneryActionList and must not be kept past a change to that list.
    return cameras && !cameras->isEmpty() ? &*cameras : nullptr;
}

int VRTHotCitySceneryViewController::numberOfSectionsInTableView(platform::TableView* tableView)
{
    Q_UNUSED(tableView);
    return int(m_sceneryActionList.size());
}

int VRTHotCitySceneryViewController::numberOfRowsInSection(platform::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    const QList<VRTPanvizor>* cameras = camerasOf(section);
    // value() gives a null pointer for a section without a header, which then counts as closed. A
    // scenery with 5 cameras reports 5 rows when open and 0 when closed.
    const VRTRoadAreaHeadView* header = m_headViewArray.value(section);
    return cameras && header && header->open() ? int(cameras->size()) : 0;
}

platform::TableViewCell* VRTHotCitySceneryViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                                const platform::IndexPath& indexPath)
{
    // Needs a row that numberOfRowsInSection has reported, because camerasOf is used here without
    // a null check.
    return VRTSceneryPages::cameraCell(tableView, indexPath, camerasOf(indexPath.section)->at(indexPath.row));
}

std::optional<double> VRTHotCitySceneryViewController::heightForRowAtIndexPath(platform::TableView* tableView,
                                                                               const platform::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return RowHeight;
}

std::optional<double> VRTHotCitySceneryViewController::heightForHeaderInSection(platform::TableView* tableView,
                                                                                int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return VRTRoadAreaHeadView::Height;
}

QWidget* VRTHotCitySceneryViewController::viewForHeaderInSection(platform::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    // Hands out the same header on each call, so its open state survives a reload of the table.
    return m_headViewArray.value(section).data();
}

void VRTHotCitySceneryViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                              const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const QList<VRTPanvizor>* cameras = camerasOf(indexPath.section);
    // The row is checked against the current list before its video page is opened.
    if (cameras && indexPath.row >= 0 && indexPath.row < cameras->size())
        VRTSceneryPages::openVideoPage(navigationController(), cameras->at(indexPath.row));
}
