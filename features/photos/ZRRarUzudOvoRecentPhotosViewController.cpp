/*
 * Shows a paged table of recent photos under a search bar, with a city selector placed on the
 * navigation controller's view. The table has two modes, switched by m_isSearch: recent photos are
 * kept in the shared ZRRarUzudOvoAppData and copied to m_rows, while search results live in m_rows
 * alone. Pull-down and load-more ask for a page in the current mode, and the answers pass through
 * one of the two reload methods to showRows(), which refills the data source. Choosing a city
 * stores it in ZRAppData and posts the change notifications.
 */
#include "features/photos/ZRRarUzudOvoRecentPhotosViewController.h"
#include "features/photos/ZRRarUzudOvoRefreshControls.h"

#include "base/GWImageService.h"
#include "base/GWSingleArrayDataSource.h"
#include "base/VRTSearchTextFieldAndButtonView.h"
#include "features/photos/ZRRarUzudOvoAppData.h"
#include "features/photos/ZRRarUzudOvoNewTableViewCell.h"
#include "features/photos/ZRRarUzudOvoPhotoButtons.h"
#include "features/photos/ZRRarUzudOvoPhotoDetailViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoInfoStore.h"
#include "features/photos/ZRRarUzudOvoRequestFields.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCityInfo.h"
#include "services/platformserver/ZRCityScope.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"

#include <QFontMetricsF>
#include <cmath>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRarUzudOvoRecentPhotosViewController)

namespace ZRRarUzudOvoRecentPhotosLook {

const QColor Orange = QColor::fromRgbF(0.988f, 0.443f, 0.141f);
// The category and activity ids go unchanged into both the recent and the search request, so the
// two modes ask within the same set of photos.
const QString ActionCategory = QStringLiteral("840894");
const QString ActivityId = QStringLiteral("681");

} // namespace ZRRarUzudOvoRecentPhotosLook

ZRRarUzudOvoRecentPhotosViewController::ZRRarUzudOvoRecentPhotosViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
{
}

// Deleting this page's own view would not reach the selector, hence the explicit delete. If the
// navigation controller's view was destroyed first, it took the selector along and the QPointer is
// null, which delete accepts.
ZRRarUzudOvoRecentPhotosViewController::~ZRRarUzudOvoRecentPhotosViewController()
{
    // The selector lives on the navigation controller's view.
    delete m_citySelectView.data();
}

void ZRRarUzudOvoRecentPhotosViewController::viewDidLoad()
{
    ZRAppBaseViewController::viewDidLoad();
    // QWidget::setParent() hides the widget, so the selector stays out of sight until
    // viewWillAppear() shows it.
    if (platform::NavigationController* navigation = navigationController())
        citySelectView()->setParent(navigation->view());
    // Photos kept from an earlier load are listed at once and the loading view is skipped. The
    // first page is requested in either case, and its answer replaces the kept photos; if the
    // request fails, they stay listed.
    const bool kept = !ZRRarUzudOvoAppData::shareInstance().recentPhotosArray().isEmpty();
    if (kept)
        reloadTableWithRecentPhotos(std::nullopt, false);
    else
        showLoadingViewInContent();
    const QPointer<ZRRarUzudOvoRecentPhotosViewController> self(this);
    requestRecent(
        QStringLiteral("1"),
        [self](const ZRRarUzudOvoSharedPhotoInfo::Photos& photos) {
            if (!self)
                return;
            self->reloadTableWithRecentPhotos(photos, true);
            self->removeLoadingView();
        },
        [self] {
            if (!self)
                return;
            self->showTipWithContent(LoadFailedTip);
            self->removeLoadingView();
        });
}

void ZRRarUzudOvoRecentPhotosViewController::viewWillAppear(bool animated)
{
    ZRAppBaseViewController::viewWillAppear(animated);
    setCitySelectorVisible(true);
}

// The selector is not part of this page's view, so it would remain visible over the next page if
// it were not hidden here.
void ZRRarUzudOvoRecentPhotosViewController::viewWillDisappear(bool animated)
{
    ZRAppBaseViewController::viewWillDisappear(animated);
    setCitySelectorVisible(false);
}

void ZRRarUzudOvoRecentPhotosViewController::setCitySelectorVisible(bool visible)
{
    if (!m_citySelectView)
        return;
    m_citySelectView->setVisible(visible);
    // Views added to the navigation controller's view since the last appearance may lie above the
    // selector, so it is moved back to the top of its siblings.
    if (visible)
        m_citySelectView->raise();
}

namespace {

// The handlers of a photo list asked for the chosen city (the page's city picker changes it):
// another city's answer only ends the controls.
std::pair<GWNetworkEngineOperationOption::CompletionHandler, GWNetworkEngineOperationOption::ErrorHandler>
photosForTheChosenCity(std::function<void(const ZRRarUzudOvoSharedPhotoInfo::Photos&)> done,
                       std::function<void()> failed)
{
    // The scope is taken when the request is being prepared, so each request needs its own pair of
    // handlers; a stored pair would stay tied to an older city. The failed function goes in twice,
    // once wrapped to drop the platform error and once bare as the last argument.
    return ZRCityScope::current().guard(
        GWNetworkEngineOperationOption::CompletionHandler([done](const GWInterfaceReturnResult& result) {
            // The plain photo values of the answer become shared photo objects here, the form that
            // the rows, the cells and the photo pages work with.
            done(ZRRarUzudOvoSharedPhotoInfo::photoInfos(result.returnObject.value<QList<ZRRarUzudOvoPhotoInfo>>()));
        }),
        GWNetworkEngineOperationOption::ErrorHandler([failed](const platform::Error&) { failed(); }), failed);
}

} // namespace

void ZRRarUzudOvoRecentPhotosViewController::requestRecent(const QString& page, PhotosHandler done,
                                                           std::function<void()> failed)
{
    auto params = std::make_shared<ZRRecentPhotosInterfaceParams>();
    params->currentPage = page;
    params->pageNumber = PageSize;
    params->action_category = ZRRarUzudOvoRecentPhotosLook::ActionCategory;
    params->activityId = ZRRarUzudOvoRecentPhotosLook::ActivityId;
    params->mobile = ZRRarUzudOvoRequestFields::mobile();
    const auto [completion, error] = photosForTheChosenCity(std::move(done), std::move(failed));
    ZRCivraFirstTermNetworkEngine::shareInstance().recentPhotosWithParams(params, completion, error);
}

void ZRRarUzudOvoRecentPhotosViewController::requestSearch(const QString& page, PhotosHandler done,
                                                           std::function<void()> failed)
{
    auto params = std::make_shared<ZRPhotoSearchInterfaceParams>();
    // The key word is the one stored by the last press of the search button, not the current text
    // of the field. Refreshing and loading more therefore continue the same search while the user
    // is editing the text.
    params->key_word = m_searchContext;
    params->currentPage = page;
    params->pageNumber = PageSize;
    params->action_category = ZRRarUzudOvoRecentPhotosLook::ActionCategory;
    params->activityId = ZRRarUzudOvoRecentPhotosLook::ActivityId;
    params->mobile = ZRRarUzudOvoRequestFields::mobile();
    const auto [completion, error] = photosForTheChosenCity(std::move(done), std::move(failed));
    ZRCivraFirstTermNetworkEngine::shareInstance().photoSearchWithParams(params, completion, error);
}

// Builds the table, its data source and the search bar on the first call and returns the same
// table afterwards. m_arrayDataSource is null until then, so code that uses it has to call this
// first.
platform::TableView* ZRRarUzudOvoRecentPhotosViewController::tableView()
{
    if (!m_tableView) {
        const platform::Screen& screen = platform::Screen::mainScreen();
        auto* table = new platform::TableView(view());
        // The top edge is 64 + 56 = 120, just below the search bar. The height takes off the same
        // two parts and the tab bar, so the table ends where the tab bar begins.
        table->setGeometry(0, 120, screen.width(), screen.height() - 64 - platform::Screen::tabBarHeight - 56);
        table->registerClass<ZRRarUzudOvoNewTableViewCell>(ZRRarUzudOvoNewTableViewCell::CellIdentifier);
        const QPointer<ZRRarUzudOvoRecentPhotosViewController> self(this);
        m_arrayDataSource = std::make_unique<GWSingleArrayDataSource>(
            QVariantList(), ZRRarUzudOvoNewTableViewCell::CellIdentifier, [self](QWidget* cell, const QVariant& item) {
                auto* row = qobject_cast<ZRRarUzudOvoNewTableViewCell*>(cell);
                if (!row)
                    return;
                row->setDelegate(self.data());
                row->configureForPhotoInfo(item.value<ZRRarUzudOvoSharedPhotoInfo::Pointer>());
            });
        table->setDataSource(m_arrayDataSource.get());
        table->setDelegate(this);
        // Stored before the refresh controls are fetched, so that a call back into tableView()
        // finds this table and does not build a second one.
        m_tableView = table;
        table->addSubview(pullDownRefreshControl());
        table->addSubview(loadMoreRefreshControl());
        table->show();
        searchTextFieldAndButtonView()->show();
    }
    return m_tableView;
}

VRTSearchTextFieldAndButtonView* ZRRarUzudOvoRecentPhotosViewController::searchTextFieldAndButtonView()
{
    if (!m_searchView) {
        m_searchView = new VRTSearchTextFieldAndButtonView(view());
        m_searchView->setGeometry(0, 64, platform::Screen::mainScreen().width(), 56);
        m_searchView->setDelegate(this);
        m_searchView->searchButton()->setBackgroundColor(ZRRarUzudOvoRecentPhotosLook::Orange);
    }
    return m_searchView;
}

void ZRRarUzudOvoRecentPhotosViewController::showRows()
{
    QVariantList items;
    items.reserve(m_rows.size());
    for (const auto& photo : std::as_const(m_rows))
        items.append(QVariant::fromValue(photo));
    // Called for its side effect: on the first load it creates the table and the data source that
    // the next two lines dereference.
    tableView();
    m_arrayDataSource->setItems(items);
    m_tableView->reloadData();
}

// The two arguments give three uses. Photos with true replace the shared list by a fresh first
// page, photos with false append a further page, and nullopt with false changes nothing and only
// lists again what is already kept.
void ZRRarUzudOvoRecentPhotosViewController::reloadTableWithRecentPhotos(
    const std::optional<ZRRarUzudOvoSharedPhotoInfo::Photos>& photos, bool isFirstPage)
{
    ZRRarUzudOvoAppData& state = ZRRarUzudOvoAppData::shareInstance();
    if (isFirstPage)
        state.recentPhotosRemoveAllPhotos();
    if (photos)
        state.recentPhotosAppendSubPhotos(*photos); // photos already listed are skipped
    m_rows = state.recentPhotosArray();
    showRows();
}

// Works on m_rows alone and leaves the shared recent photos untouched, which is what lets the page
// return to them when the search ends. An empty list with true clears the table.
void ZRRarUzudOvoRecentPhotosViewController::reloadTableWithSearchingPhotos(
    const ZRRarUzudOvoSharedPhotoInfo::Photos& photos, bool isFirstPage)
{
    if (isFirstPage)
        m_rows.clear();
    ZRRarUzudOvoPhotoInfoStore::photosAppendSubPhotos(m_rows, photos);
    showRows();
}

void ZRRarUzudOvoRecentPhotosViewController::searchButtonTouched(QWidget*, const QString& searchContent)
{
    // Mode and key word are set before the request goes out, so a pull or a load-more made while
    // it is running already belongs to the new search.
    m_isSearch = true;
    m_searchContext = searchContent;
    const QPointer<ZRRarUzudOvoRecentPhotosViewController> self(this);
    requestSearch(
        QStringLiteral("1"),
        [self](const ZRRarUzudOvoSharedPhotoInfo::Photos& photos) {
            if (self)
                self->reloadTableWithSearchingPhotos(photos, true);
        },
        [self] {
            if (!self)
                return;
            self->reloadTableWithSearchingPhotos({}, true);
            self->showTipWithContent(NothingFoundTip);
        });
}

// Acts only once the field is empty; other edits change neither the mode nor the rows. Leaving the
// search needs no request, since the recent photos are still in the shared state.
void ZRRarUzudOvoRecentPhotosViewController::searchTextFieldEditingChanged(platform::TextField* textField)
{
    if (!textField || !textField->text().isEmpty())
        return;
    m_isSearch = false;
    reloadTableWithRecentPhotos(std::nullopt, false);
}

void ZRRarUzudOvoRecentPhotosViewController::refreshControlTriggered()
{
    const QPointer<ZRRarUzudOvoRecentPhotosViewController> self(this);
    // Both outcomes of a request have to call this, or the control would keep spinning. It checks
    // the page itself, so the handlers can call it even after the page is gone.
    const auto end = [self] {
        if (self)
            self->pullDownRefreshControl()->endRefreshing();
    };
    if (m_isSearch) {
        requestSearch(
            QStringLiteral("1"),
            [self, end](const ZRRarUzudOvoSharedPhotoInfo::Photos& photos) {
                if (self)
                    self->reloadTableWithSearchingPhotos(photos, true);
                end();
            },
            [self, end] {
                if (self) {
                    // A failed search refresh empties the table, whereas a failed refresh of the
                    // recent photos below leaves the rows as they are.
                    self->reloadTableWithSearchingPhotos({}, true);
                    self->showTipWithContent(NoMoreFoundTip);
                }
                end();
            });
        return;
    }
    requestRecent(
        QStringLiteral("1"),
        [self, end](const ZRRarUzudOvoSharedPhotoInfo::Photos& photos) {
            if (self)
                self->reloadTableWithRecentPhotos(photos, true);
            end();
        },
        [self, end] {
            if (self)
                self->showTipWithContent(LoadFailedTip);
            end();
        });
}

void ZRRarUzudOvoRecentPhotosViewController::loadMoreTriggered()
{
    // The next page follows from the rows on display, not from a counter, so a failed load asks
    // for the same page again. With 30 rows it is 30 / 15 + 1 = 3, with 20 rows ceil(1.33) + 1 =
    // 3, and with none it is 1. Dividing by 15.0 matters: integer division would turn 20 rows into
    // page 2. The 15 has to agree with the PageSize sent in the requests.
    const int page = int(std::ceil(m_rows.size() / 15.0)) + 1;
    const QPointer<ZRRarUzudOvoRecentPhotosViewController> self(this);
    const auto end = [self] {
        if (self)
            self->loadMoreRefreshControl()->endRefreshing();
    };
    if (m_isSearch) {
        requestSearch(
            QString::number(page),
            [self, end](const ZRRarUzudOvoSharedPhotoInfo::Photos& photos) {
                if (self)
                    self->reloadTableWithSearchingPhotos(photos, false);
                end();
            },
            [self, end] {
                // Unlike a failed refresh, a failed further page keeps the results found so far.
                if (self)
                    self->showTipWithContent(NoMoreFoundTip);
                end();
            });
        return;
    }
    requestRecent(
        QString::number(page),
        [self, end](const ZRRarUzudOvoSharedPhotoInfo::Photos& photos) {
            if (self)
                self->reloadTableWithRecentPhotos(photos, false);
            end();
        },
        [self, end] {
            if (self)
                self->showTipWithContent(LoadFailedTip);
            end();
        });
}

QWidget* ZRRarUzudOvoRecentPhotosViewController::citySelectView()
{
    if (!m_citySelectView) {
        const platform::Screen& screen = platform::Screen::mainScreen();
        // Created without a parent; viewDidLoad() attaches it to the navigation controller's view
        // when there is one.
        m_citySelectView = new QWidget;
        m_rightArrowImage = new platform::ImageView(
            GWImageService::imageNamed(QStringLiteral("MainView_arrowImge_normal")), m_citySelectView);
        m_selectCityButton = new platform::Button(m_citySelectView);
        m_selectCityButton->setTitleFont(platform::systemFont(15));
        m_selectCityButton->setTitleColor(ZRRarUzudOvoRecentPhotosLook::Orange);
        m_selectCityButton->setTitleEdgeInsets({0, 24, 0, 0});
        auto* pin = new platform::ImageView(GWImageService::imageNamed(QStringLiteral("MainView_CitySelect_normal")),
                                            m_selectCityButton);
        pin->setGeometry(0, 0, 15, 20);
        connect(m_selectCityButton, &QAbstractButton::clicked, this, [this] { selectCityBtnAction(); });
        // The selector fits the button and the arrow; the arrow sits 5 points from its right.
        const QString name = ZRAppData::shareInstance().currentCityInfo.cityName;
        // The 24 is the title's left inset, which leaves room for the pin of 15. For a name 30
        // wide the button takes 54 and the selector 54 + 4 + 5 = 63, so on a screen of 375 it
        // starts at 375 - 14 - 63 = 298.
        const int buttonWidth = int(std::ceil(QFontMetricsF(platform::systemFont(15)).horizontalAdvance(name) + 24));
        const int width = buttonWidth + 5 + 4;
        m_citySelectView->setGeometry(screen.width() - 14 - width, 20, width, 44);
        m_rightArrowImage->setGeometry(width - 5, 16, 5, 8);
        // Has to follow the arrow's setGeometry(), because the button is placed from the arrow's
        // x.
        refreshCity();
    }
    return m_citySelectView;
}

platform::Button* ZRRarUzudOvoRecentPhotosViewController::selectCityButton()
{
    citySelectView();
    return m_selectCityButton;
}

void ZRRarUzudOvoRecentPhotosViewController::refreshCity()
{
    if (!m_selectCityButton)
        return;
    const QString name = ZRAppData::shareInstance().currentCityInfo.cityName;
    m_selectCityButton->setTitle(name);
    const double w = QFontMetricsF(platform::systemFont(15)).horizontalAdvance(name);
    // The arrow keeps its place; the button grows to the left of it.
    const double arrowX = m_rightArrowImage->x();
    // Taking off 4 + 15 + 9 + w leaves the button's right edge 4 before the arrow, whatever the
    // name. With the arrow at 58, a name 30 wide gives x = 0 and width 54, and a name 15 wide
    // gives x = 15 and width 39; both end at 54.
    m_selectCityButton->setGeometry(QRectF(arrowX - 4 - 15 - 9 - w, 10, w + 24, 20).toRect());
}

void ZRRarUzudOvoRecentPhotosViewController::selectCityBtnAction()
{
    platform::ViewController* page =
        platform::ClassRegistry::shared().create(QStringLiteral("ZRCitySelectViewController"));
    if (!page)
        return;
    page->setHidesBottomBarWhenPushed(true);
    // The picker is created by name and its type is not known here, so the delegate travels as a
    // QObject pointer in a property. It is set before the push, so the picker has it when it
    // appears.
    page->setProperty("delegate", QVariant::fromValue<QObject*>(this));
    // Without a navigation controller nothing takes over the new page, so it is deleted here.
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(page, true);
    else
        delete page;
}

void ZRRarUzudOvoRecentPhotosViewController::selectCity(const ZRCityInfo& city)
{
    if (platform::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    // The city is stored before the notifications are posted, so that observers reading
    // currentCityInfo find the new one. refreshCity() reads the same field and also has to come
    // after this line.
    ZRAppData::shareInstance().currentCityInfo = city;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(ZRWeathInfoUpdateNotification);
    center.post(ZRCityChangeNotification);
    refreshCity();
}

void ZRRarUzudOvoRecentPhotosViewController::commentButtonAction(platform::Button*,
                                                                 const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
{
    pushPhotoPage(QStringLiteral("ZRRarUzudOvoPhotoCommentListViewController"), photoInfo);
}

// The pushed page receives the same shared photo object that the row holds, not a copy of its
// data. An unknown class name yields no page and the tap has no effect.
void ZRRarUzudOvoRecentPhotosViewController::pushPhotoPage(const QString& className,
                                                           const ZRRarUzudOvoSharedPhotoInfo::Pointer& photo)
{
    platform::ViewController* page = platform::ClassRegistry::shared().create(className);
    if (!page)
        return;
    page->setProperty("photoInfo", QVariant::fromValue(photo));
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(page, true);
    else
        delete page;
}

std::optional<double> ZRRarUzudOvoRecentPhotosViewController::heightForRowAtIndexPath(
    platform::TableView*, const platform::IndexPath& indexPath)
{
    // QList::value() returns a null pointer for a row outside the list, so an outdated index gives
    // a height of 0 instead of reading past the end.
    const auto photo = m_rows.value(indexPath.row);
    return photo ? ZRRarUzudOvoNewTableViewCell::cellHeightWithPhotoData(photo->info()) : 0.0;
}

void ZRRarUzudOvoRecentPhotosViewController::didSelectRowAtIndexPath(platform::TableView* table,
                                                                     const platform::IndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    const auto photo = m_rows.value(indexPath.row);
    // The row has already been deselected at this point, so it does not stay highlighted even when
    // there is no photo or navigation controller and nothing is pushed.
    if (platform::NavigationController* navigation = navigationController(); navigation && photo)
        navigation->pushViewController(ZRRarUzudOvoPhotoDetailViewController::initPhotoDetailWithPhotoInfo(photo),
                                       true);
}

// The table reports its scrolling to this page as its delegate. Both scroll callbacks have to be
// passed on, since the refresh controls learn of the dragging through them.
void ZRRarUzudOvoRecentPhotosViewController::scrollViewDidScroll(platform::ScrollView*)
{
    refreshControls()->scrollViewDidScroll();
}

void ZRRarUzudOvoRecentPhotosViewController::scrollViewDidEndDragging(platform::ScrollView*, bool)
{
    refreshControls()->scrollViewDidEndDragging();
}

// Created on first use and then shared by the scroll callbacks, so that one object follows a drag
// from its movement to its release. Its two handlers lead to refreshControlTriggered() and
// loadMoreTriggered().
ZRRarUzudOvoRefreshControls* ZRRarUzudOvoRecentPhotosViewController::refreshControls()
{
    if (!m_refreshControls)
        m_refreshControls = new ZRRarUzudOvoRefreshControls([this] { refreshControlTriggered(); },
                                                            [this] { loadMoreTriggered(); }, false, this);
    return m_refreshControls;
}

void ZRRarUzudOvoRecentPhotosViewController::isCollectPhoto(platform::Button* button,
                                                            const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
{
    ZRRarUzudOvoPhotoButtons::answerCollection(button, photoInfo);
}

void ZRRarUzudOvoRecentPhotosViewController::isPraisePhoto(platform::Button* button,
                                                           const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
{
    ZRRarUzudOvoPhotoButtons::answerPraise(button, photoInfo);
}
