/*
 * Fills a masonry grid with hot photos from a store that the section's shared state keeps. Loading
 * the view finds or makes that store, connects it to the grid, shows the photos it already has and
 * then refreshes the first page. Pull-down and load-more use the same store, after putting the
 * current mobile number into its parameters. Because the store can outlive the page, the callbacks
 * that touch the page hold a guarded pointer to it.
 */
#include "features/photos/ZRRarUzudOvoHotPhotosViewController.h"

#include "base/GWSingleArrayDataSource.h"
#include "base/MKMasonryViewLayout.h"
#include "base/PRRefreshControl.h"
#include "features/photos/ZRRarUzudOvoAppData.h"
#include "features/photos/ZRRarUzudOvoHotPhotosCollectionViewCell.h"
#include "features/photos/ZRRarUzudOvoPhotoDetailViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoInfoStore.h"
#include "features/photos/ZRRarUzudOvoRequestFields.h"
#include "platform/ClassRegistry.h"
#include "platform/CollectionView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRAppItem.h"

#include <array>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRarUzudOvoHotPhotosViewController)

ZRRarUzudOvoHotPhotosViewController::ZRRarUzudOvoHotPhotosViewController(QObject* parent)
    : GWRefreshScrollViewController(parent)
{
}

// Heights repeat after nine items: at width 320, item 0 gets 320 × 1.2 × 0.26 = 99.84 and item 10
// takes ratio 1, giving 153.6. Ratios 0, 3 and 6 add up to 1, as do 1, 4, 7 and 2, 5, 8, so three
// columns filled in turn end level after nine tiles, gaps aside. The item must not be negative,
// since the remainder is the array index.
double ZRRarUzudOvoHotPhotosViewController::tileHeight(int item)
{
    static constexpr std::array<float, 9> ratios = {0.26f, 0.4f, 0.34f, 0.4f, 0.34f, 0.26f, 0.34f, 0.26f, 0.4f};
    return platform::Screen::mainScreen().width() * 1.2 * double(ratios[size_t(item % 9)]);
}

void ZRRarUzudOvoHotPhotosViewController::viewDidLoad()
{
    GWRefreshScrollViewController::viewDidLoad();
    ZRRarUzudOvoAppData& state = ZRRarUzudOvoAppData::shareInstance();
    if (!state.hotPhotosInfoStore()) {
        auto params = std::make_shared<ZRRarUzudOvoPhotoListInterfaceParams>();
        params->currentPage = QStringLiteral("1");
        params->pageNumber = QStringLiteral("15");
        // These arguments are read just when the store is made, so the app item has to be set
        // before the view loads.
        if (m_appItem && m_appItem->raruzudOvoArguments) {
            params->action_category = m_appItem->raruzudOvoArguments->actionCategory;
            params->activityId = m_appItem->raruzudOvoArguments->activitySubject;
        }
        state.setHotPhotosInfoStore(ZRRarUzudOvoPhotoInfoStore::createHotPhotoInfoStoreWithIterfaceParams(params));
    }
    m_photoInfoStore = state.hotPhotosInfoStore();
    const QPointer<ZRRarUzudOvoHotPhotosViewController> self(this);
    m_photoInfoStore->setDataChangeHandler([self](const std::optional<ZRRarUzudOvoPhotoInfoStore::Photos>& photos) {
        // A report without photos leaves the grid and the loading view as they are.
        if (!self || !photos)
            return;
        self->collectionView()->reloadData();
        self->removeLoadingView();
    });
    GWSingleArrayDataSource* source = m_photoInfoStore->dataSource();
    // The identifier must be the one registered in collectionView(). It and the configure block
    // are set before the source is attached, so the first reload can already build tiles.
    source->setCellIdentifier(CellIdentifier);
    // Captures nothing, because the data source belongs to the store's side and may be used after
    // this page is gone.
    source->setConfigureCellBlock([](QWidget* cell, const QVariant& item) {
        if (auto* tile = qobject_cast<ZRRarUzudOvoHotPhotosCollectionViewCell*>(cell))
            tile->configureForPhotoInfo(item.value<ZRRarUzudOvoSharedPhotoInfo::Pointer>());
    });
    collectionView()->setDataSource(source);
    // Shows the photos kept from an earlier visit before the network answers.
    collectionView()->reloadData();
    showLoadingViewInContent();
    nameTheUser();
    // Runs on success and on failure, so the loading view does not stay after a failed request;
    // this first load shows no tip.
    const auto done = [self] {
        if (self)
            self->removeLoadingView();
    };
    m_photoInfoStore->refreshFirstPageWithCompletionHandler([done](const GWInterfaceReturnResult&) { done(); },
                                                            [done](const platform::Error&) { done(); });
}

void ZRRarUzudOvoHotPhotosViewController::nameTheUser()
{
    // A store kept from an earlier run may hold another user's number.
    if (m_photoInfoStore)
        m_photoInfoStore->interfaceParams()->mobile = ZRRarUzudOvoRequestFields::mobile();
}

// Created on the first request, whether that comes through scrollView() or from this class.
platform::CollectionView* ZRRarUzudOvoHotPhotosViewController::collectionView()
{
    if (!m_collectionView) {
        auto* layout = new MKMasonryViewLayout;
        const platform::Screen& screen = platform::Screen::mainScreen();
        m_collectionView = new platform::CollectionView(layout, view());
        // The layout has to exist before the view that takes it, so it gets its parent afterwards
        // and is then deleted with the view.
        layout->setParent(m_collectionView);
        m_collectionView->setGeometry(0, 0, screen.width(), screen.height());
        platform::ViewColors::setBackgroundColor(m_collectionView, QColor(240, 245, 249));
        m_collectionView->registerClass<ZRRarUzudOvoHotPhotosCollectionViewCell>(CellIdentifier);
        m_collectionView->setDelegate(this);
        const platform::EdgeInsets inset{66, 0, 49, 0}; // clear of the bars
        // Keeps the insets set here the only ones in effect.
        setAutomaticallyAdjustsScrollViewInsets(false);
        m_collectionView->setContentInset(inset);
        // The refresh controls follow the insets: 66 − 2 = 64 at the top and −49 at the bottom.
        pullDownRefreshControl()->setVerticalOffset(inset.top - 2);
        loadMoreRefreshControl()->setVerticalOffset(-inset.bottom);
        m_collectionView->show();
    }
    return m_collectionView;
}

platform::ScrollView* ZRRarUzudOvoHotPhotosViewController::scrollView()
{
    return collectionView();
}

void ZRRarUzudOvoHotPhotosViewController::pullDownRefreshControlTriggered(PRRefreshControl* control)
{
    nameTheUser();
    const QPointer<ZRRarUzudOvoHotPhotosViewController> self(this);
    const QPointer<PRRefreshControl> pull(control);
    // Success only ends the spinner; redrawing the grid is left to the change handler set in
    // viewDidLoad().
    m_photoInfoStore->refreshFirstPageWithCompletionHandler(
        [pull](const GWInterfaceReturnResult&) {
            if (pull)
                pull->endRefreshing();
        },
        [self, pull](const platform::Error&) {
            // The control and the page are checked separately, since either may be gone when the
            // answer arrives.
            if (pull)
                pull->endRefreshing();
            if (self)
                self->showTipWithContent(FailedTip);
        });
}

void ZRRarUzudOvoHotPhotosViewController::loadMoreRefreshControlTriggered(PRRefreshControl* control)
{
    // The number is renewed for later pages too, as the user may have changed since the first page
    // was fetched.
    nameTheUser();
    const QPointer<ZRRarUzudOvoHotPhotosViewController> self(this);
    const QPointer<PRRefreshControl> more(control);
    m_photoInfoStore->loadNextPageWithCompletionHandler(
        [more](const GWInterfaceReturnResult&) {
            if (more)
                more->endRefreshing();
        },
        [self, more](const platform::Error&) {
            if (more)
                more->endRefreshing();
            if (self)
                self->showTipWithContent(FailedTip);
        });
}

double ZRRarUzudOvoHotPhotosViewController::heightForItemAtIndexPath(platform::CollectionView*, MKMasonryViewLayout*,
                                                                     const platform::IndexPath& indexPath)
{
    return tileHeight(indexPath.row);
}

void ZRRarUzudOvoHotPhotosViewController::didSelectItemAtIndexPath(platform::CollectionView*,
                                                                   const platform::IndexPath& indexPath)
{
    const auto photo =
        m_photoInfoStore->dataSource()->itemAtIndexPath(indexPath).value<ZRRarUzudOvoSharedPhotoInfo::Pointer>();
    // A variant that holds no photo yields a null pointer, and then nothing is pushed.
    if (platform::NavigationController* navigation = navigationController(); navigation && photo)
        navigation->pushViewController(ZRRarUzudOvoPhotoDetailViewController::initPhotoDetailWithPhotoInfo(photo),
                                       true);
}
