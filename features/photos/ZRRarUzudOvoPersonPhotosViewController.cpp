/*
 * Shows two switchable pages, the user's own photos and the collected ones, each starting as a
 * placeholder. Loading the view builds the switch view and then asks for both lists; a login or
 * logout clears the lists and runs the same loading again. The first answer that holds photos
 * stores its list and puts a table in the placeholder's position. Both tables use this object as
 * data source and delegate, so the table passed in decides which list answers. Pull-down and
 * load-more work on the user's own photos, and their answers count only while the same user is
 * logged in.
 */
#include "features/photos/ZRRarUzudOvoPersonPhotosViewController.h"

#include "base/GWImageService.h"
#include "features/photos/ZRRarUzudOvoMinePhotoTableViewCell.h"
#include "features/photos/ZRRarUzudOvoNewTableViewCell.h"
#include "features/photos/ZRRarUzudOvoPhotoDetailViewController.h"
#include "features/photos/ZRRarUzudOvoRequestFields.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"

#include <cmath>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRarUzudOvoPersonPhotosViewController)

namespace ZRRarUzudOvoPersonPhotosLook {

constexpr int Top = 64;
constexpr int TabHeight = 47;

// The frame shared by tables and placeholders, placed at the origin of the page that holds them.
// On a 375 × 667 screen it is 375 wide and 667 − 64 − 47 = 556 high, less the height of the tab
// bar.
QRect pageFrame()
{
    const platform::Screen& screen = platform::Screen::mainScreen();
    return QRect(0, 0, screen.width(), screen.height() - Top - TabHeight - platform::Screen::tabBarHeight);
}

} // namespace ZRRarUzudOvoPersonPhotosLook

namespace {

// The first two are also what the placeholders are created with; loadForUser swaps in the third
// while nobody is logged in and puts them back after a login.
const QString MineEmptyText = QStringLiteral("暂时没有相关记录");
const QString CollectEmptyText = QStringLiteral("暂时没有相关收藏");
const QString NotLoggedInText = QStringLiteral("您还没登录，请先登录");

} // namespace

ZRRarUzudOvoPersonPhotosViewController::ZRRarUzudOvoPersonPhotosViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
{
}

void ZRRarUzudOvoPersonPhotosViewController::viewDidLoad()
{
    using namespace ZRRarUzudOvoPersonPhotosLook;
    ZRAppBaseViewController::viewDidLoad();
    const platform::Screen& screen = platform::Screen::mainScreen();
    VRTItemAndViewInfo mine;
    mine.setTitle(QStringLiteral("我的随手拍"));
    // Both pages begin with their placeholder; showTable replaces it once there are photos.
    mine.setView(minePhotoEmptyShowView());
    VRTItemAndViewInfo collected;
    collected.setTitle(QStringLiteral("我的收藏"));
    collected.setView(collectEmptyShowView());
    m_personPhotosView = new VRTButtonsSwitchViewScrollView(view());
    m_personPhotosView->setGeometry(0, Top, screen.width(), screen.height() - Top - 50);
    m_personPhotosView->setTitleFont(platform::systemFont(17));
    m_personPhotosView->setTitleColor(QColor(120, 120, 120));
    const QString bundle = QStringLiteral("VRTRoadViewImage");
    m_personPhotosView->setButtonViewBgImage(
        GWImageService::imageNamedInBundle(QStringLiteral("RoadButton_bg"), bundle));
    m_personPhotosView->setButtonViewSelectedBgImage(
        GWImageService::imageNamedInBundle(QStringLiteral("RoadButton_selectedBg"), bundle));
    platform::ViewColors::setBackgroundColor(m_personPhotosView->lineLabel(), QColor(252, 113, 36));
    // The order of this list fixes the indexes given to showTable: 0 for the own photos, 1 for the
    // collected ones.
    m_personPhotosView->initItemButtonHeight(TabHeight, {mine, collected});
    m_personPhotosView->show();

    // The collected list has a loading manager of its own because both requests run at the same
    // time, and the end of one must not take away the loading view of the other. It has to exist
    // before loadForUser runs.
    m_collectLoadingViewManager = new GWLoadingViewManager(this);
    auto& center = platform::NotificationCenter::defaultCenter();
    // Login and logout share one handler, as loadForUser looks up the login state itself.
    for (const QString& name : {ZRAppDataUserLoginedNotification, ZRAppDataUserUnloginedNotification})
        center.addObserver(name, this, [this](const platform::Notification&) { loadForUser(); });
    // The notifications report later changes, so the state at opening is handled here.
    loadForUser();
}

// Brings both pages in line with the current login state. The lists are dropped first, then the
// placeholder texts are set, and requests go out only if a mobile is known.
void ZRRarUzudOvoPersonPhotosViewController::loadForUser()
{
    const bool loggedIn = !ZRRarUzudOvoRequestFields::loggedInMobile().isEmpty();
    // Nobody's photos stay after a logout.
    m_minePhotosArray.reset();
    m_collectPhotosArray.reset();
    // The members are read directly because the getters would create tables that are not needed
    // yet. Reloading straight after the reset brings the row count to 0, so no old row stays on
    // screen.
    for (platform::TableView* table : {m_minePhotoTableView.data(), m_collectPhotoTableView.data()}) {
        if (table)
            table->reloadData();
    }
    minePhotoEmptyShowView()->setTexts({loggedIn ? MineEmptyText : NotLoggedInText});
    collectEmptyShowView()->setTexts({loggedIn ? CollectEmptyText : NotLoggedInText});
    if (!loggedIn)
        return;
    m_collectLoadingViewManager->showLoadingViewInView(collectEmptyShowView());
    showLoadingViewInSpecificView(minePhotoEmptyShowView());

    // The answer can arrive after the page has been destroyed; the guarded pointer is then null
    // and the callbacks do nothing.
    const QPointer<ZRRarUzudOvoPersonPhotosViewController> self(this);
    requestMinePhotos(
        1,
        [self](const Photos& photos) {
            if (!self)
                return;
            self->m_minePhotosArray = photos;
            self->removeLoadingView();
            // An empty answer is stored too, but it does not bring up the table, so a placeholder
            // on screen stays there.
            if (!photos.isEmpty())
                self->showTable(0, self->minePhotoTableView());
        },
        [self] {
            if (self)
                self->removeLoadingView();
        });
    requestCollectPhotos();
}

// Asks for one page of the user's own photos, counted from 1, and hands over just that page;
// replacing or appending is left to the caller. An error, the engine's last callback and an answer
// for a user who has left all lead to failed, so a caller can end its loading display in done and
// failed alone.
void ZRRarUzudOvoPersonPhotosViewController::requestMinePhotos(int page, std::function<void(const Photos&)> done,
                                                               std::function<void()> failed)
{
    auto params = std::make_shared<ZRMinePhotoInterfaceParams>();
    params->currentPage = QString::number(page);
    // The page size must match the 15.0 in loadMoreTriggered, or the next page number comes out
    // wrong.
    params->pageNumber = QStringLiteral("15");
    params->action_category = QStringLiteral("840720");
    params->mobile = ZRRarUzudOvoRequestFields::mobile();
    params->order = QStringLiteral("pubDate");
    // An answer for a user who has left since shows nothing.
    const QString mobile = params->mobile;
    ZRCivraFirstTermNetworkEngine::shareInstance().minePhotoListWithParams(
        params,
        [done, failed, mobile](const GWInterfaceReturnResult& result) {
            if (ZRRarUzudOvoRequestFields::loggedInMobile() == mobile)
                done(result.returnObject.value<Photos>());
            else
                failed();
        },
        [failed](const platform::Error&) { failed(); }, failed);
}

// Asks for the collected photos without a page number, so the answer is taken as the complete
// list. The error paths just remove the loading view and leave the list unset, which keeps the
// placeholder text readable.
void ZRRarUzudOvoPersonPhotosViewController::requestCollectPhotos()
{
    auto params = std::make_shared<ZRPhotoCollectListInterfaceParams>();
    params->mobile = ZRRarUzudOvoRequestFields::mobile();
    params->order = QStringLiteral("pubDate");
    params->action_category = QStringLiteral("840894");
    params->activityId = QStringLiteral("681");
    const QPointer<ZRRarUzudOvoPersonPhotosViewController> self(this);
    const QString mobile = params->mobile;
    ZRCivraFirstTermNetworkEngine::shareInstance().photoCollectListWithParams(
        params,
        [self, mobile](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            if (ZRRarUzudOvoRequestFields::loggedInMobile() != mobile) {
                self->m_collectLoadingViewManager->removeLoadingView();
                return;
            }
            const Photos photos = result.returnObject.value<Photos>();
            // The list is stored before showTable, whose reload asks this object for the rows.
            self->m_collectPhotosArray = photos;
            self->m_collectLoadingViewManager->removeLoadingView();
            if (!photos.isEmpty())
                self->showTable(1, self->collectPhotoTableView());
        },
        [self](const platform::Error&) {
            if (self)
                self->m_collectLoadingViewManager->removeLoadingView();
        },
        [self] {
            if (self)
                self->m_collectLoadingViewManager->removeLoadingView();
        });
}

// Puts the table on the page with this index and reloads it. The index must exist in the switch
// view's list, and the photos must already be stored.
void ZRRarUzudOvoPersonPhotosViewController::showTable(int item, platform::TableView* table)
{
    QList<GWItemAndViewInfo> items = m_personPhotosView->buttonsInfoList();
    // The swap is made when the page still holds another view; later calls find the table in place
    // and merely reload its rows. The items are edited in a local list, so they must be set back
    // before the switch view is told to rebuild.
    if (items.value(item).view() != table) {
        items[item].setView(table);
        m_personPhotosView->setButtonsInfoList(items);
        m_personPhotosView->reloadScollViewItemView();
    }
    table->reloadData();
}

// Builds a table for either list; the identifier decides the cell class. It must be the identifier
// that cellForRowAtIndexPath later dequeues with. The table has no parent yet and gets its
// position in the page through showTable.
platform::TableView* ZRRarUzudOvoPersonPhotosViewController::makeTable(const QString& identifier)
{
    auto* table = new platform::TableView;
    table->setGeometry(ZRRarUzudOvoPersonPhotosLook::pageFrame());
    platform::ViewColors::setBackgroundColor(table, Qt::transparent);
    table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    table->setDataSource(this);
    table->setDelegate(this);
    // There is one pair of refresh controls, and it goes to the table of the own photos; the
    // collected list is not paged.
    if (identifier == ZRRarUzudOvoMinePhotoTableViewCell::CellIdentifier) {
        table->registerClass<ZRRarUzudOvoMinePhotoTableViewCell>(identifier);
        table->addSubview(refreshControls()->pullDownRefreshControl());
        table->addSubview(refreshControls()->loadMoreRefreshControl());
    } else {
        table->registerClass<ZRRarUzudOvoNewTableViewCell>(identifier);
    }
    return table;
}

platform::TableView* ZRRarUzudOvoPersonPhotosViewController::minePhotoTableView()
{
    // The guarded pointer turns null if the table is deleted along with its parent, so the next
    // call builds a new one. The other lazy getters for tables and placeholders work the same way.
    if (!m_minePhotoTableView)
        m_minePhotoTableView = makeTable(ZRRarUzudOvoMinePhotoTableViewCell::CellIdentifier);
    return m_minePhotoTableView;
}

platform::TableView* ZRRarUzudOvoPersonPhotosViewController::collectPhotoTableView()
{
    if (!m_collectPhotoTableView)
        m_collectPhotoTableView = makeTable(CollectCellIdentifier);
    return m_collectPhotoTableView;
}

ZREmptyDataShowView* ZRRarUzudOvoPersonPhotosViewController::makeEmptyView(const char* image, const QString& line)
{
    QColor text(181, 181, 181);
    // The grey is also translucent: 181 / 255 gives an opacity of about 0.71.
    text.setAlphaF(181.0 / 255.0);
    return new ZREmptyDataShowView(ZRRarUzudOvoPersonPhotosLook::pageFrame(),
                                   GWImageService::imageNamed(QString::fromLatin1(image)), {line}, 100, QSizeF(50, 50),
                                   14, text);
}

ZREmptyDataShowView* ZRRarUzudOvoPersonPhotosViewController::minePhotoEmptyShowView()
{
    if (!m_minePhotoEmptyShowView)
        m_minePhotoEmptyShowView = makeEmptyView("rarUzudOvoPersonPhotoEmptyImage", MineEmptyText);
    return m_minePhotoEmptyShowView;
}

ZREmptyDataShowView* ZRRarUzudOvoPersonPhotosViewController::collectEmptyShowView()
{
    if (!m_collectEmptyShowView)
        m_collectEmptyShowView = makeEmptyView("rarUzudOvoCollectEmptyImage", CollectEmptyText);
    return m_collectEmptyShowView;
}

ZRRarUzudOvoRefreshControls* ZRRarUzudOvoPersonPhotosViewController::refreshControls()
{
    // The callbacks hold the page itself and not a guarded pointer, so the controls must not
    // outlive the page.
    if (!m_refreshControls)
        m_refreshControls = new ZRRarUzudOvoRefreshControls([this] { refreshControlTriggered(); },
                                                            [this] { loadMoreTriggered(); }, true, this);
    return m_refreshControls;
}

void ZRRarUzudOvoPersonPhotosViewController::refreshControlTriggered()
{
    // No request will follow, so the control is stopped here; otherwise it would keep spinning.
    if (ZRRarUzudOvoRequestFields::loggedInMobile().isEmpty()) {
        refreshControls()->pullDownRefreshControl()->endRefreshing();
        return;
    }
    const QPointer<ZRRarUzudOvoPersonPhotosViewController> self(this);
    requestMinePhotos(
        1,
        [self](const Photos& photos) {
            if (!self)
                return;
            // Page 1 replaces everything held, including pages added by load-more. With 45 photos
            // held and a full first page, the list shrinks to 15 and the next load-more asks for
            // page 2 again.
            self->m_minePhotosArray = photos;
            self->minePhotoTableView()->reloadData();
            self->refreshControls()->pullDownRefreshControl()->endRefreshing();
        },
        [self] {
            if (!self)
                return;
            // A failure keeps the photos already held and tells the user with a tip.
            self->showTipWithContent(LoadFailedTip);
            self->refreshControls()->pullDownRefreshControl()->endRefreshing();
        });
}

void ZRRarUzudOvoPersonPhotosViewController::loadMoreTriggered()
{
    if (ZRRarUzudOvoRequestFields::loggedInMobile().isEmpty()) {
        refreshControls()->loadMoreRefreshControl()->endRefreshing();
        return;
    }
    // The next page follows from the number of photos held, so no page counter is kept. 0 held
    // asks for page 1, 30 held for 30 / 15 + 1 = 3, and 20 held also for 3, because the short
    // second page counts as loaded.
    const int held = m_minePhotosArray ? int(m_minePhotosArray->size()) : 0;
    const QPointer<ZRRarUzudOvoPersonPhotosViewController> self(this);
    requestMinePhotos(
        int(std::ceil(held / 15.0)) + 1,
        [self](const Photos& photos) {
            if (!self)
                return;
            // An unset list counts as empty here, and an empty answer leaves the rows as they
            // were.
            self->m_minePhotosArray = self->m_minePhotosArray.value_or(Photos()) + photos;
            self->minePhotoTableView()->reloadData();
            self->refreshControls()->loadMoreRefreshControl()->endRefreshing();
        },
        [self] {
            if (!self)
                return;
            self->showTipWithContent(LoadFailedTip);
            self->refreshControls()->loadMoreRefreshControl()->endRefreshing();
        });
}

int ZRRarUzudOvoPersonPhotosViewController::numberOfRowsInSection(platform::TableView* tableView, int)
{
    // Any table other than the one for the own photos is answered from the collected list. An
    // unset list gives 0 rows.
    const std::optional<Photos>& photos = tableView == m_minePhotoTableView ? m_minePhotosArray : m_collectPhotosArray;
    return photos ? int(photos->size()) : 0;
}

platform::TableViewCell* ZRRarUzudOvoPersonPhotosViewController::cellForRowAtIndexPath(
    platform::TableView* tableView, const platform::IndexPath& indexPath)
{
    if (tableView == m_minePhotoTableView) {
        auto* cell = qobject_cast<ZRRarUzudOvoMinePhotoTableViewCell*>(
            tableView->dequeueReusableCell(ZRRarUzudOvoMinePhotoTableViewCell::CellIdentifier, indexPath));
        // A row outside the list yields a default photo from value() and not an invalid access.
        if (cell && m_minePhotosArray)
            cell->configureForPhotoInfo(m_minePhotosArray->value(indexPath.row));
        return cell;
    }
    auto* cell =
        qobject_cast<ZRRarUzudOvoNewTableViewCell*>(tableView->dequeueReusableCell(CollectCellIdentifier, indexPath));
    // The collected rows have praise and collect buttons, which work on the shared photo, so the
    // list entry is turned into its shared form first.
    if (cell && m_collectPhotosArray)
        cell->configureForPhotoInfo(ZRRarUzudOvoSharedPhotoInfo::photoInfo(m_collectPhotosArray->value(indexPath.row)));
    return cell;
}

std::optional<double> ZRRarUzudOvoPersonPhotosViewController::heightForRowAtIndexPath(
    platform::TableView* tableView, const platform::IndexPath& indexPath)
{
    if (tableView == m_minePhotoTableView)
        return m_minePhotosArray
            ? ZRRarUzudOvoMinePhotoTableViewCell::cellHeightWithPhotoData(m_minePhotosArray->value(indexPath.row))
            : 0.0f;
    // The height depends on the text. On a screen 667 high a photo without text takes 200.1 + 75 +
    // 48 = 323.1, and one whose text is 30 high takes 200.1 + 75 + 62 = 337.1.
    return m_collectPhotosArray
        ? ZRRarUzudOvoNewTableViewCell::cellHeightWithPhotoData(m_collectPhotosArray->value(indexPath.row))
        : 0.0;
}

void ZRRarUzudOvoPersonPhotosViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                                     const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const std::optional<Photos>& photos = tableView == m_minePhotoTableView ? m_minePhotosArray : m_collectPhotosArray;
    // at() below needs a valid index, unlike value(), so the row is checked against the list as it
    // is now.
    if (!photos || indexPath.row < 0 || indexPath.row >= photos->size())
        return;
    // Outside a navigation controller a tap just clears the selection. The detail page gets the
    // shared form of the photo, as the collected rows do.
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(ZRRarUzudOvoPhotoDetailViewController::initPhotoDetailWithPhotoInfo(
                                           ZRRarUzudOvoSharedPhotoInfo::photoInfo(photos->at(indexPath.row))),
                                       true);
}

void ZRRarUzudOvoPersonPhotosViewController::scrollViewDidScroll(platform::ScrollView*)
{
    // The page is the tables' delegate, so scroll events arrive here and have to be passed on for
    // the controls to follow the pull.
    refreshControls()->scrollViewDidScroll();
}

void ZRRarUzudOvoPersonPhotosViewController::scrollViewDidEndDragging(platform::ScrollView*, bool)
{
    refreshControls()->scrollViewDidEndDragging();
}
