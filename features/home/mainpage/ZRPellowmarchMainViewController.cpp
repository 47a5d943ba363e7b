/*
 * Builds a home page with banners and an app-item grid above the news table, and a city picker in
 * the navigation bar. The banner view and the grid share m_appItemAndBannersView, the header of
 * section 0, whose current height is what the table is told. Each answer stores its data, updates
 * its own view and, where needed, reloads the table. Requests read the city from ZRAppData, so
 * selectCity() stores the new city before it asks for news, items and banners again.
 */
#include "features/home/mainpage/ZRPellowmarchMainViewController.h"

#include "app/PushNotificationManager.h"
#include "base/PRRefreshControl.h"
#include "base/PubFunction.h"
#include "base/VRTBannerScrollView.h"
#include "base/VRTCommonInfoItem.h"
#include "base/ZRAppConfig.h"
#include "features/account/QNUserTool.h"
#include "features/home/HomeLogging.h"
#include "features/home/ZRCitySelectViewController.h"
#include "features/home/ZRDiscoveryCollectiionViewCell.h"
#include "features/home/ZRSplashViewManager.h"
#include "features/web-news/VRTWebViewController.h"
#include "features/web-news/ZRNewsDetailWebViewController.h"
#include "platform/BarButtonItem.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/CollectionViewFlowLayout.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/frame/GWInterfaceReturnResult.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRNewsNetworkEngine.h"

#include <cmath>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRPellowmarchMainViewController)

namespace {

const QColor pellowmarchGround(241, 245, 249);

// Used both for measuring the city name and for drawing it, so the widths worked out below fit the
// title.
QFont pellowmarchCityFont()
{
    QFont font;
    font.setPixelSize(ZRPellowmarchMainViewController::CityFontSize);
    return font;
}

} // namespace

ZRPellowmarchMainViewController::ZRPellowmarchMainViewController(QObject* parent)
    : ZRHomeNewsViewController(parent)
{
}

ZRPellowmarchMainViewController::~ZRPellowmarchMainViewController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

double ZRPellowmarchMainViewController::bannerHeight(double w)
{
    // Keeps the 320 x 160 shape, half as high as wide: a width of 375 gives 187.5.
    return w * 160 / 320;
}

double ZRPellowmarchMainViewController::itemSide(double w)
{
    // Rounded down so that four sides stay within the width: 320 gives 80, while 375 gives 93 and
    // leaves 3 over.
    return std::floor(w * 0.25);
}

void ZRPellowmarchMainViewController::viewDidLoad()
{
    ZRHomeNewsViewController::viewDidLoad();
    // Comes before addLocationBtn(), which measures the city's name, and before the requests that
    // send its code.
    setDefaultCityWhenUnnamed();
    // Shows what is already stored; requestSplashImages() at the end of this method asks for a
    // newer set.
    splashViewManager()->showSplashView();
    setAppearance(pellowmarchGround, QStringLiteral("荔岚坊"));
    // Creates m_citySelectView, which the bar button item on the next line wraps.
    addLocationBtn();
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(m_citySelectView, this));
    createMainTableView();
    mainTableView()->viewport()->setAutoFillBackground(false);
    createPullDownRefreshControl();
    // The empty text is not null, so this first request carries a visit time, unlike a pull-down
    // or a change of city, which pass QString().
    requestNews(QStringLiteral(""));

    const double w = platform::Screen::mainScreen().width();
    const QRectF banner(0, 0, w, bannerHeight(w));
    m_appItemAndBannersView = new QWidget;
    // toAlignedRect() rounds outwards, so a banner 187.5 high gets a widget of 188.
    m_appItemAndBannersView->setGeometry(banner.toAlignedRect());
    platform::ViewColors::setBackgroundColor(m_appItemAndBannersView, pellowmarchGround);
    m_bannersScrollView = new VRTBannerScrollView(m_appItemAndBannersView);
    m_bannersScrollView->setGeometry(banner.toAlignedRect());
    m_bannersScrollView->setDelegate(this);
    m_bannersScrollView->setLoadingPlaceholderImage(bannerPlaceholder(banner.size(), QStringLiteral("loading")));

    // The header and the banner view must exist by now: the answers to this request and the next
    // return early without them.
    requestBanners(true);
    requestAppItems();
    autoLogin();
    PushNotificationManager::shareInstance().registerDeviceTokenToProvider();
    requestSplashImages();
}

// --- news ----------------------------------------------------------------------------------------

void ZRPellowmarchMainViewController::requestNews(const QString& visitTime)
{
    const QPointer<ZRPellowmarchMainViewController> self(this);
    // Page 1 is what is asked for here, so the answer replaces the list. Without an answer the
    // shown news stays.
    requestRecommendedNews(NewsPageSize, 1, visitTime, [self](const std::optional<NewsAnswer>& answer) {
        if (self && answer)
            self->applyNewsAnswer(*answer, false);
    });
}

void ZRPellowmarchMainViewController::refreshControlTriggered()
{
    const QPointer<ZRPellowmarchMainViewController> self(this);
    requestRecommendedNews(NewsPageSize, 1, QString(), [self](const std::optional<NewsAnswer>& answer) {
        if (!self)
            return;
        if (answer)
            self->applyNewsAnswer(*answer, false);
        // Reached with or without an answer, since nullopt stands for a failure or a city that was
        // left. Ending the refresh inside the check above would leave the control running in those
        // cases.
        if (self->pullDownRefreshControl())
            self->pullDownRefreshControl()->endRefreshing();
    });
}

void ZRPellowmarchMainViewController::openNewsItem(const std::shared_ptr<ZRNewsInfo>& item)
{
    // An item without an address opens the web page with an empty one. The item itself is not
    // null, as applyNewsAnswer() creates an object for each row.
    const QString address = ZRNewsDetailWebViewController::newsAddressOf(*item).value_or(QString());
    pushViewControllerHidingBottomBar(new VRTWebViewController(address, item->chnl_name));
}

void ZRPellowmarchMainViewController::scrollViewDidScroll(platform::ScrollView*)
{
    // The page is the table's delegate, so the control learns of scrolling and of the end of a
    // drag through these two methods.
    if (pullDownRefreshControl())
        pullDownRefreshControl()->scrollViewDidScroll();
}

void ZRPellowmarchMainViewController::scrollViewDidEndDragging(platform::ScrollView*, bool)
{
    if (pullDownRefreshControl())
        pullDownRefreshControl()->scrollViewDidEndDragging();
}

// --- header --------------------------------------------------------------------------------------

QWidget* ZRPellowmarchMainViewController::mainHeaderView()
{
    return m_appItemAndBannersView;
}

double ZRPellowmarchMainViewController::mainHeaderHeight()
{
    // Read from the widget each time: the banner's height at first, more once requestAppItems()
    // has resized it, and 0 before the widget exists.
    return m_appItemAndBannersView ? m_appItemAndBannersView->height() : 0;
}

// reloadTable is true on first load and after a change of city, and false when the placeholder is
// tapped, where redrawing the banner view is enough.
void ZRPellowmarchMainViewController::requestBanners(bool reloadTable)
{
    auto params = std::make_shared<ZRMainMessageInterfaceParams>();
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    params->client_type = config.clientType();
    params->imsi = config.IMSI();
    params->setServiceType(QStringLiteral("1007"));
    params->product_version = QStringLiteral("6");
    params->os_tpe = QStringLiteral("2");
    params->city_code = ZRAppData::shareInstance().currentCityInfo.cityCode;
    params->baseLine = config.menuBaseLine();
    params->province = config.provinceCode();
    const QPointer<ZRPellowmarchMainViewController> self(this);
    ZRCivraFirstTermNetworkEngine::shareInstance().mainMessageParamWithParams(
        params,
        [self, reloadTable](const GWInterfaceReturnResult& result) {
            if (!self || !self->m_bannersScrollView)
                return;
            // Kept in the order given to the banner view, because a tap reports an index that is
            // looked up in this list.
            self->m_bannersAdvsList = result.returnObject.value<QList<ZRMainMessageInfo>>();
            self->m_bannersScrollView->setBanners(VRTCommonInfoItem<ZRMainMessageInfo>::items(self->m_bannersAdvsList));
            self->m_bannersScrollView->reload();
            if (reloadTable && self->mainTableView())
                self->mainTableView()->reloadData();
        },
        [self](const platform::Error& error) {
            qCWarning(lcHome).noquote() << "banners:" << error.description;
            if (!self || !self->m_bannersScrollView)
                return;
            // The placeholder must be replaced before reload() for the change to show. It is made
            // in the view's present size, and a tap on it leads to
            // placeholderSelectedInBannerScrollView(), which asks again.
            self->m_bannersScrollView->setLoadingPlaceholderImage(
                bannerPlaceholder(self->m_bannersScrollView->size(), QStringLiteral("reload")));
            self->m_bannersScrollView->reload();
        });
}

void ZRPellowmarchMainViewController::placeholderSelectedInBannerScrollView(VRTBannerScrollView*)
{
    requestBanners(false);
}

void ZRPellowmarchMainViewController::bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView*, int index)
{
    // at() needs a valid index, so an index that does not fit the present list opens nothing.
    if (index < 0 || index >= m_bannersAdvsList.size())
        return;
    const ZRMainMessageInfo& banner = m_bannersAdvsList.at(index);
    pushViewControllerHidingBottomBar(new VRTWebViewController(banner.official_link, banner.title));
}

// --- item grid -----------------------------------------------------------------------------------

void ZRPellowmarchMainViewController::requestAppItems()
{
    const QPointer<ZRPellowmarchMainViewController> self(this);
    ZRNewsNetworkEngine::shareInstance().homePageAppItemsWithParams(
        std::make_shared<ZRHomePageAppItemInterfaceParams>(),
        [self](const GWInterfaceReturnResult& result) {
            // An answer of another type converts to an empty list and is treated like an empty
            // answer.
            const auto items = result.returnObject.value<QList<ZRHomePageAppItem>>();
            if (!self || items.isEmpty() || !self->m_appItemAndBannersView)
                return; // an empty answer keeps the grid as it was
            self->m_appItems = items;
            const double w = platform::Screen::mainScreen().width();
            const double b = bannerHeight(w);
            const double s = itemSide(w);
            // The grid is made on the first answer that has items; until then the header holds the
            // banners alone. Later answers reuse it and change its data and geometry.
            if (!self->m_collectionView) {
                auto* layout = new platform::CollectionViewFlowLayout;
                // With both spacings at 0, four cells of itemSide() fit across the screen and two
                // rows fill a height of 2 * s exactly.
                layout->setMinimumLineSpacing(0);
                layout->setMinimumInteritemSpacing(0);
                self->m_collectionView = new platform::CollectionView(layout, self->m_appItemAndBannersView);
                // Created before its view, the layout is given to it as a child here, so Qt
                // deletes the two together.
                layout->setParent(self->m_collectionView);
                platform::ViewColors::setBackgroundColor(self->m_collectionView->contentView(), pellowmarchGround);
                self->m_collectionView->registerClass<ZRDiscoveryCollectiionViewCell>(
                    ZRDiscoveryCollectiionViewCell::DorvaneCell);
                self->m_collectionView->setDataSource(self.data());
                self->m_collectionView->setDelegate(self.data());
                self->m_collectionView->show();
            }
            // The height is two rows whatever the number of items. At a width of 320 the grid
            // starts at y 160 and is 160 high.
            self->m_collectionView->setGeometry(QRectF(0, b, w, 2 * s).toAlignedRect());
            self->m_collectionView->reloadData();
            // Resized before the table reloads, because mainHeaderHeight() reads this height. At a
            // width of 320 it grows from 160 to 160 + 2 x 80 = 320.
            self->m_appItemAndBannersView->resize(int(w), int(b + 2 * s));
            if (self->mainTableView())
                self->mainTableView()->reloadData();
        },
        [](const platform::Error&) {});
}

ZRHomePageAppItem ZRPellowmarchMainViewController::appItemAtIndexPath(const platform::IndexPath& indexPath) const
{
    // A row outside the list gives a default-constructed item instead of breaking the bounds rule
    // of at().
    return m_appItems.value(indexPath.row);
}

int ZRPellowmarchMainViewController::numberOfItemsInSection(platform::CollectionView*, int)
{
    return int(m_appItems.size());
}

platform::CollectionViewCell* ZRPellowmarchMainViewController::cellForItemAtIndexPath(
    platform::CollectionView* collectionView, const platform::IndexPath& indexPath)
{
    auto* cell = qobject_cast<ZRDiscoveryCollectiionViewCell*>(
        collectionView->dequeueReusableCell(ZRDiscoveryCollectiionViewCell::DorvaneCell, indexPath));
    if (cell) {
        cell->configureWithData(appItemAtIndexPath(indexPath));
        // Set on each dequeue, so that a reused cell has the page's ground as well.
        cell->setCellBackgroundColor(pellowmarchGround);
    }
    return cell;
}

std::optional<QSizeF> ZRPellowmarchMainViewController::sizeForItemAtIndexPath(platform::CollectionView*,
                                                                              platform::CollectionViewFlowLayout*,
                                                                              const platform::IndexPath&)
{
    // The same side that requestAppItems() uses for the grid's height; a different one here would
    // no longer fill the two rows.
    const double s = itemSide(platform::Screen::mainScreen().width());
    return QSizeF(s, s);
}

void ZRPellowmarchMainViewController::didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                                               const platform::IndexPath& indexPath)
{
    collectionView->deselectItemAtIndexPath(indexPath);
    if (indexPath.row < 0 || indexPath.row >= m_appItems.size())
        return;
    // The router gets its own ZRAppItem made from the list entry, so it does not depend on
    // m_appItems staying as it is.
    QNUserTool::openAppItem(this, std::make_shared<ZRAppItem>(m_appItems.at(indexPath.row)));
}

// --- login and city ------------------------------------------------------------------------------

void ZRPellowmarchMainViewController::autoLogin()
{
    const std::optional<ZRUserInfo> stored = ZRAppData::shareInstance().userInfo;
    // Without a stored user, or with automatic login switched off, no account action is begun and
    // no request is sent.
    if (!stored || !stored->isAutoLogin)
        return;
    auto params = std::make_shared<ZRLoginInterfaceParams>();
    params->mobile = stored->mobile;
    params->password = stored->password;
    const QPointer<ZRPellowmarchMainViewController> self(this);
    const QString password = stored->password;
    // Taken before the request goes out, so that the answer can tell whether another account
    // action has begun since.
    const quint64 action = ZRAppData::shareInstance().beginAccountAction();
    ZRCivraFirstTermNetworkEngine::shareInstance().loginWithParams(
        params,
        [self, password, action](const GWInterfaceReturnResult& result) {
            // The page is not checked here: the login belongs to the whole app and takes effect
            // even if the page is gone, in which case the notification below carries a null
            // sender.
            ZRAppData& data = ZRAppData::shareInstance();
            // A login or logout of the user since then wins; a record naming nobody is no login.
            if (!data.isLatestAccountAction(action) || !result.returnObject.canConvert<ZRUserInfo>())
                return;
            ZRUserInfo user = result.returnObject.value<ZRUserInfo>();
            if (!user.namesUser())
                return;
            // The record in the answer replaces the stored one, so the password and the flag are
            // put back into it; autoLogin() needs both the next time it runs.
            user.password = password;
            user.isAutoLogin = true;
            data.setLoggedInBy(action);
            data.setUserInfo(user);
            // Posted last, so that observers which read ZRAppData find the new user already there.
            platform::NotificationCenter::defaultCenter().post(ZRAppDataUserLoginedNotification,
                                                               static_cast<QObject*>(self.data()));
        },
        [](const platform::Error&) {}); // the user stays logged out, silently
}

void ZRPellowmarchMainViewController::addLocationBtn()
{
    const double w = platform::Screen::mainScreen().width();
    const QString name = ZRAppData::shareInstance().currentCityInfo.cityName;
    const double t = std::ceil(PubFunction::getTextSize(name, pellowmarchCityFont()).width());
    // Text width plus 24 for the pin, 5 for the arrow and a gap of 4. A text of 50 gives 83; on a
    // screen of 375 the picker starts at 278 and ends at 361, 14 from the edge.
    const double pickerWidth = (t + 24) + 5 + 4;

    m_citySelectView = new QWidget;
    m_citySelectView->setGeometry(QRectF(w - 14 - (t + 24) - 5 - 4, 20, pickerWidth, 44).toAlignedRect());
    m_rightArrowImage = new platform::ImageView(
        platform::Bundle::mainBundle().imageNamed(QStringLiteral("MainView_arrowImge_normal")), m_citySelectView);
    // Flush with the picker's right edge: x is 78 for a picker of 83. placeCityButton() measures
    // back from this position.
    m_rightArrowImage->setGeometry(int(pickerWidth - 5), 16, 5, 8);

    m_selectCityButton = new platform::Button(m_citySelectView);
    m_selectCityButton->setBackgroundColor(Qt::transparent);
    m_selectCityButton->setTitleColor(QColor(252, 113, 36));
    auto* pin = new platform::ImageView(
        platform::Bundle::mainBundle().imageNamed(QStringLiteral("MainView_CitySelect_normal")), m_selectCityButton);
    pin->setGeometry(0, 0, 15, 20);
    connect(m_selectCityButton, &platform::Button::clicked, this, [this] { selectCityBtnAction(); });
    // Comes last because it needs both the button and the arrow, and returns without doing
    // anything if either is missing.
    placeCityButton();
}

void ZRPellowmarchMainViewController::placeCityButton()
{
    if (!m_selectCityButton || !m_rightArrowImage)
        return;
    const QString name = ZRAppData::shareInstance().currentCityInfo.cityName;
    const double t = std::ceil(PubFunction::getTextSize(name, pellowmarchCityFont()).width());
    m_selectCityButton->setTitle(name);
    m_selectCityButton->setTitleFont(pellowmarchCityFont());
    m_selectCityButton->setTitleEdgeInsets({0, 24, 0, 0});
    // The right edge stays 4 before the arrow whatever the name. With the arrow at 78, a text of
    // 50 gives x 0 and width 74, and one of 30 gives x 20 and width 54; both end at 74.
    m_selectCityButton->setGeometry(QRectF(m_rightArrowImage->x() - 28 - t, 10, t + 24, 20).toAlignedRect());
}

void ZRPellowmarchMainViewController::refreshCity()
{
    placeCityButton();
}

void ZRPellowmarchMainViewController::selectCityBtnAction()
{
    auto* picker = new ZRCitySelectViewController;
    // The page is the picker's delegate, so the choice comes back through selectCity().
    picker->setDelegate(this);
    pushViewControllerHidingBottomBar(picker);
}

void ZRPellowmarchMainViewController::selectCity(const ZRCityInfo& city)
{
    // Pops only while another page, such as the picker, is on top; with this page already on top
    // there is nothing to leave.
    if (navigationController() && navigationController()->topViewController() != this)
        navigationController()->popViewControllerAnimated(true);
    // Must come before the notifications and the calls below: the button's title and the banner
    // request read the city from here.
    ZRAppData::shareInstance().currentCityInfo = city;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(ZRWeathInfoUpdateNotification);
    center.post(ZRCityChangeNotification);
    refreshCity();
    // A null visit time, so none is sent for the new city. The answer replaces the list, while a
    // failure leaves the earlier news in place.
    requestNews(QString());
    requestAppItems();
    requestBanners(true);
    // Repeated after each change of city, as viewDidLoad() did it when the earlier city was
    // current.
    PushNotificationManager::shareInstance().registerDeviceTokenToProvider();
}
