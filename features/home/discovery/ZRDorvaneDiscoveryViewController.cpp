/*
 * Shows the current city's app items as a grid and opens the one that is tapped. viewDidLoad()
 * builds the grid, viewWillAppear() decides whether the city calls for a new request, and
 * mainPageAppNetworkRequest() puts the answer into m_discoveryAppItems and reloads the grid. The
 * item methods read that list, so it has to be replaced before reloadData() runs. A failed request
 * puts up the error view; reloadWhenError() takes it down and starts the same request again.
 */
#include "features/home/discovery/ZRDorvaneDiscoveryViewController.h"

#include "features/account/QNUserTool.h"
#include "features/home/ZRDiscoveryCollectiionViewCell.h"
#include "features/home/discovery/ZRDiscoveryViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/CollectionViewFlowLayout.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRMainPageAppItems.h"

#include <cmath>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRDorvaneDiscoveryViewController)

ZRDorvaneDiscoveryViewController::ZRDorvaneDiscoveryViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRDorvaneDiscoveryViewController::~ZRDorvaneDiscoveryViewController() = default;

void ZRDorvaneDiscoveryViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("发现"));
    auto* layout = new platform::CollectionViewFlowLayout;
    m_collectionView = new platform::CollectionView(layout, view());
    // The layout has to exist before the view it is passed to, so it starts without a parent;
    // giving it one here lets Qt delete it together with the view.
    layout->setParent(m_collectionView);
    m_collectionView->setGeometry(QRect(QPoint(0, 0), platform::Screen::mainScreen().size()));
    platform::ViewColors::setBackgroundColor(m_collectionView, Qt::white);
    m_collectionView->registerClass<ZRDiscoveryCollectiionViewCell>(ZRDiscoveryCollectiionViewCell::DorvaneCell);
    // The kind string doubles as the reuse identifier. viewForSupplementaryElementOfKind()
    // dequeues with the same pair, so the two places must change together.
    m_collectionView->registerSupplementaryClass<platform::CollectionReusableView>(
        platform::CollectionViewLayout::ElementKindSectionHeader,
        platform::CollectionViewLayout::ElementKindSectionHeader);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->show();
}

void ZRDorvaneDiscoveryViewController::viewWillAppear(bool animated)
{
    GWAppBaseViewController::viewWillAppear(animated);
    const QString cityCode = ZRAppData::shareInstance().currentCityInfo.cityCode;
    // An empty code does not count as already asked for, so without a city code each appearance
    // sends a request. With "A" kept, "A" returns here and "B" goes on.
    if (!m_currentCityCode.isEmpty() && m_currentCityCode == cityCode)
        return;
    mainPageAppNetworkRequest();
    // Kept as soon as the request has been started, not when it succeeds. After a failure, coming
    // back with the same non-empty code sends nothing; reloadWhenError() is what asks again.
    m_currentCityCode = cityCode;
}

void ZRDorvaneDiscoveryViewController::viewDidAppear(bool animated)
{
    GWAppBaseViewController::viewDidAppear(animated);
    // viewDidLoad() gave the grid the whole screen from (0, 0), so the room for the bars is made
    // here, on each appearance.
    ZRDiscoveryViewController::insetGridBelowTheBars(this, m_collectionView);
}

void ZRDorvaneDiscoveryViewController::mainPageAppNetworkRequest()
{
    showLoadingViewInContent();
    auto params = std::make_shared<ZRMainPageAppItemsIterfaceParams>();
    params->cityCode = ZRAppData::shareInstance().currentCityInfo.cityCode;
    params->menuVersion = 0;
    // The answer may come after the page is destroyed. The QPointer is null by then, and both
    // callbacks return before touching a member.
    const QPointer<ZRDorvaneDiscoveryViewController> self(this);
    ZRCivraFirstTermNetworkEngine::shareInstance().mainPageAppItemsWithParams(
        params,
        [self](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            const auto items = result.returnObject.value<ZRMainPageAppItems>();
            // An answer without commonUseAppItems becomes an empty list, so it clears the grid
            // instead of leaving the earlier items in place.
            self->m_discoveryAppItems =
                items.commonUseAppItems ? items.commonUseAppItems->commonApp : QList<ZRAppItem>();
            if (self->m_collectionView)
                self->m_collectionView->reloadData();
            self->removeLoadingView();
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            self->removeLoadingView();
            self->showErrorFreshView();
        });
}

void ZRDorvaneDiscoveryViewController::reloadWhenError()
{
    removeErrorFreshView();
    mainPageAppNetworkRequest();
}

ZRAppItem ZRDorvaneDiscoveryViewController::appItemAtIndexPath(const platform::IndexPath& indexPath) const
{
    // value() gives a default-constructed item for a row outside the list, where at() requires a
    // valid index.
    return m_discoveryAppItems.value(indexPath.row);
}

int ZRDorvaneDiscoveryViewController::numberOfItemsInSection(platform::CollectionView*, int)
{
    return int(m_discoveryAppItems.size());
}

platform::CollectionViewCell* ZRDorvaneDiscoveryViewController::cellForItemAtIndexPath(
    platform::CollectionView* collectionView, const platform::IndexPath& indexPath)
{
    auto* cell = qobject_cast<ZRDiscoveryCollectiionViewCell*>(
        collectionView->dequeueReusableCell(ZRDiscoveryCollectiionViewCell::DorvaneCell, indexPath));
    if (cell)
        cell->configureWithData(appItemAtIndexPath(indexPath));
    return cell;
}

platform::CollectionReusableView* ZRDorvaneDiscoveryViewController::viewForSupplementaryElementOfKind(
    platform::CollectionView* collectionView, const QString& kind, const platform::IndexPath& indexPath)
{
    platform::CollectionReusableView* header = collectionView->dequeueReusableSupplementaryView(kind, kind, indexPath);
    if (header) {
        header->setAutoFillBackground(true);
        platform::ViewColors::setBackgroundColor(header, QColor(178, 178, 178, 178));
    }
    return header;
}

std::optional<QSizeF> ZRDorvaneDiscoveryViewController::sizeForItemAtIndexPath(platform::CollectionView*,
                                                                               platform::CollectionViewFlowLayout*,
                                                                               const platform::IndexPath&)
{
    // Rounding down keeps four sides within the width: 375 gives 93.75, then 93, and 4 x 93 = 372.
    const double side = std::floor(platform::Screen::mainScreen().width() * 0.25);
    return QSizeF(side, side);
}

std::optional<QSizeF> ZRDorvaneDiscoveryViewController::referenceSizeForHeaderInSection(
    platform::CollectionView*, platform::CollectionViewFlowLayout*, int)
{
    return QSizeF(0.5, 0.5);
}

void ZRDorvaneDiscoveryViewController::didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                                                const platform::IndexPath& indexPath)
{
    collectionView->deselectItemAtIndexPath(indexPath);
    // at() below needs a valid row. The opened item is a copy, so a later answer that replaces the
    // list does not change it.
    if (indexPath.row < 0 || indexPath.row >= m_discoveryAppItems.size())
        return;
    QNUserTool::openAppItem(this, std::make_shared<ZRAppItem>(m_discoveryAppItems.at(indexPath.row)));
}
