/*
 * Builds the home page of this product line: a header with city banners, eight feature buttons, a
 * road-report marquee, radio and coupon widgets above the recommended news. The header parts are
 * made on first use and stacked by frame functions that all derive from the screen width. News and
 * banners are requested directly when the view loads, and their answers are applied only while the
 * page still exists. Road reports take a longer path: a new position is written to ZRAppData, the
 * page's observer then loads the shared store, and the store's change signal redraws the marquee.
 * The small radio bar stays hidden until the list has scrolled far enough.
 */
#include "features/home/mainpage/ZRQuenlowenMainViewController.h"

#include "app/ZRRoadConditionAppData.h"
#include "base/PRRefreshControl.h"
#include "base/TextFlowView.h"
#include "base/VRTBannerScrollView.h"
#include "base/VRTCommonInfoItem.h"
#include "base/ZRAppConfig.h"
#include "features/account/QNUserTool.h"
#include "features/home/HomeLogging.h"
#include "features/home/ZRSplashViewManager.h"
#include "features/traffic/ZRRoadConditionRequests.h"
#include "features/traffic/ZRRoadDetailTableViewCell.h"
#include "features/web-news/QNWebViewController.h"
#include "features/web-news/ZRNewsDetailWebViewController.h"
#include "platform/AnalyticsService.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Dispatch.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectRegistry.h"
#include "platform/Screen.h"
#include "platform/Storyboard.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/frame/GWInterfaceReturnResult.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRMainBanner.h"
#include "services/platformserver/ZRNearbyRoadConditionBroadcastInfo.h"
#include "services/platformserver/ZRNearbyRoadConditionInterfaceStore.h"
#include "services/platformserver/ZRNewsNetworkEngine.h"

#include <QLabel>
#include <cmath>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRQuenlowenMainViewController)

namespace {

// Colour of the hairline pairs between the header's parts; the page and the header share the
// ground colour below.
const QColor quenlowenHairlineColor(188, 188, 188);
const QColor quenlowenGroundColor(238, 238, 238);

// Two hairlines with a gap between them, the first at y.
void addHairlinePair(QWidget* container, double y, double gap)
{
    // Each line is nominally half a unit high, and toAlignedRect rounds outward to whole pixels,
    // so it never collapses to nothing. A pair takes 0.5 + gap + 0.5: a gap of 10 fills the 11
    // units left under the banner, and a gap of 7 fills the 8 units left under each later part.
    const double w = container->width();
    for (const double top : {y, y + 0.5 + gap}) {
        auto* line = new QWidget(container);
        line->setGeometry(QRectF(0, top, w, 0.5).toAlignedRect());
        platform::ViewColors::setBackgroundColor(line, quenlowenHairlineColor);
    }
}

// One feature button. The title is UTF-8 and also becomes the button's object name, by which
// itemButton finds it. A non-zero tag is handed to webViewControllerAction; buttons with tag 0 are
// told apart by their position in the table, so moving a row also means changing the switch in
// itemButtonView.
struct QuenlowenItem {
    const char* title;
    const char* image;
    int tag;
};

// The eight feature buttons, row by row.
constexpr QuenlowenItem quenlowenItems[] = {
    {"路况详情", "MainView_TrafficlightIcon", 0}, {"路况视频", "MainView_CctvIcon", 0},
    {"违章查询", "MainView_BanIcon", 0},          {"爆料社区", "MainView_CommunityIcon", 10004},
    {"民意调查", "MainView_SurveyIcon", 10005},   {"旅游资讯", "MainView_TravelIcon", 10006},
    {"活动", "MainView_ActivityIcon", 10007},     {"更多", "MainView_NaviIcon", 0},
};

} // namespace

ZRQuenlowenMainViewController::ZRQuenlowenMainViewController(QObject* parent)
    : ZRHomeNewsViewController(parent)
{
}

ZRQuenlowenMainViewController::~ZRQuenlowenMainViewController()
{
    // The observer's lambda holds a bare pointer to this page, so it has to go before the page
    // does.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // Cut here, ahead of QObject's own clean-up, so that a store change cannot reach
    // refreshMarquee while the members are being torn down.
    QObject::disconnect(m_roadConditionObservation);
    // Views made but never placed on the page go with the page.
    const QList<QPointer<QWidget>> parts{m_headerView,
                                         m_bannersScrollView.data(),
                                         m_itemButtonView,
                                         m_musicBigWidgetView.widget,
                                         m_musicSmallWidgetView.widget,
                                         m_shoppingView.widget};
    // A part with a parent is left to that parent. The header comes first in the list: if it was
    // never placed, deleting it also deletes the parts inside it, their guarded pointers turn null
    // and the later rounds skip them, so nothing is deleted twice.
    for (const QPointer<QWidget>& part : parts) {
        if (part && !part->parentWidget())
            delete part.data();
    }
}

// --- geometry ----------------------------------------------------------------------------------

double ZRQuenlowenMainViewController::headerHeight(double w)
{
    // Must equal the sum of the frames below plus the last hairline pair: the closing 10 + 21 + 4
    // = 35 covers the gaps 11 + 8 + 8 and the final 8. At w = 320 the banner takes 160 and the
    // coupon part 290, which gives 485 plus ButtonAreaHeight and RadioHeight. A change to any gap
    // or height has to be made here too.
    return w * 160 / 320 + ButtonAreaHeight + 0.75 * w + 50 + RadioHeight + 10 + 21 + 4;
}

QRectF ZRQuenlowenMainViewController::bannerFrame(double w)
{
    // The banner keeps a 2:1 shape, so a width of 320 gives a height of 160.
    return QRectF(0, 0, w, w * 160 / 320);
}

QRectF ZRQuenlowenMainViewController::buttonAreaFrame(double w)
{
    // Each frame starts from the bottom of the one above, so a change of height moves everything
    // below it. QRectF's bottom is y + height, without the one-pixel difference that QRect's has.
    return QRectF(0, bannerFrame(w).bottom() + 11, w, ButtonAreaHeight);
}

QRectF ZRQuenlowenMainViewController::radioWidgetFrame(double w)
{
    return QRectF(0, buttonAreaFrame(w).bottom() + 8, w, RadioHeight);
}

QRectF ZRQuenlowenMainViewController::couponFrame(double w)
{
    return QRectF(0, radioWidgetFrame(w).bottom() + 8, w, 0.75 * w + 50);
}

double ZRQuenlowenMainViewController::smallRadioBarOffset(double w)
{
    // The scroll offset from which the small radio bar shows. The w / 2 follows the banner's
    // height, the rest is fixed: 446.5 for a width of 320.
    return w / 2 + 286.5;
}

int ZRQuenlowenMainViewController::loadMorePageNumber(qsizetype n)
{
    // Pages count from 1. An empty list asks for page 1, a full first page for page 2, and
    // PageSize + 1 items for page 3, because a partly filled page counts as loaded. The cast to
    // double keeps the division from dropping the fraction before it is rounded up.
    return int(std::ceil(double(n) / PageSize)) + 1;
}

// --- start-up and appearance -------------------------------------------------------------------

void ZRQuenlowenMainViewController::viewDidLoad()
{
    ZRHomeNewsViewController::viewDidLoad();
    // The splash covers the window before anything else shows.
    splashViewManager()->showSplashView();
    // Comes ahead of requestBanners, which puts the city code from ZRAppConfig into its request.
    setDefaultCityWhenUnnamed();

    m_locationManager = new platform::LocationManager(this);
    m_locationManager->setDelegate(this);
    m_locationManager->setDesiredAccuracy(platform::LocationManager::AccuracyBest);
    m_locationManager->setDistanceFilter(1);
    m_locationManager->requestAlwaysAuthorization();

    setAppearance(quenlowenGroundColor, QStringLiteral("无线栖川"));
    createMainTableView();
    createPullDownRefreshControl();
    // Made after createMainTableView because the control is added to that table. Scroll callbacks
    // that arrive earlier are covered by the null checks in the scroll methods.
    m_loadMoreRefreshControl = PRRefreshControl::createLoadMoreRefreshControl();
    connect(m_loadMoreRefreshControl, &PRRefreshControl::valueChanged, this, [this] { loadMoreTriggered(); });
    mainTableView()->addSubview(m_loadMoreRefreshControl);

    // The guarded pointer lets an answer that arrives after the page is gone be dropped. A missing
    // answer leaves the list as it is.
    const QPointer<ZRQuenlowenMainViewController> self(this);
    requestRecommendedNews(PageSize, 1, QString(), [self](const std::optional<NewsAnswer>& answer) {
        if (self && answer)
            self->applyNewsAnswer(*answer, false);
    });
    requestBanners(true);

    // The bar is null when no widget class of that name is registered, and the page then does
    // without it. It belongs to the page's view rather than to the header, so it stays in place
    // under the bars while the list scrolls.
    if (QWidget* bar = musicSmallWidgetView()) {
        bar->setParent(view());
        bar->setGeometry(0, contentFrameBelowBars().y(), platform::Screen::mainScreen().width(), 44);
        bar->hide();
    }
    // Any change of the current location reloads the road reports, whoever made it. The
    // registration lasts until the destructor removes it.
    platform::NotificationCenter::defaultCenter().addObserver(
        ZRAppData::CurrentLocationKeyPath, this, [this](const platform::Notification&) { loadNearbyRoadCondition(); });
    requestSplashImages();
}

void ZRQuenlowenMainViewController::viewWillAppear(bool animated)
{
    // Updates start again on each appearance, since didUpdateLocations stops them after the first
    // position. Coming back to the page therefore refreshes the position and, through it, the road
    // reports.
    ZRHomeNewsViewController::viewWillAppear(animated);
    if (m_locationManager)
        m_locationManager->startUpdatingLocation();
}

void ZRQuenlowenMainViewController::didUpdateLocations(platform::LocationManager* manager,
                                                       const QList<QGeoPositionInfo>& locations)
{
    // An empty batch leaves the updates running, so a later one can still bring a position.
    if (locations.isEmpty())
        return;
    if (manager)
        manager->stopUpdatingLocation();
    // The page's own observation reloads the nearby road conditions.
    ZRAppData::shareInstance().setCurrentLocation(locations.last());
    // Posted after the new location is stored, so that a listener reading ZRAppData finds the new
    // position.
    platform::NotificationCenter::defaultCenter().post(RefreshRoadMapNotification);
}

void ZRQuenlowenMainViewController::didFailWithError(platform::LocationManager*, const platform::Error& error)
{
    // A failure is only logged: the last known location stays in use and the updates are not
    // stopped here.
    qCWarning(lcHome).noquote() << "location:" << error.description;
}

// --- news ----------------------------------------------------------------------------------------

void ZRQuenlowenMainViewController::refreshControlTriggered()
{
    const QPointer<ZRQuenlowenMainViewController> self(this);
    requestRecommendedNews(PageSize, 1, QString(), [self](const std::optional<NewsAnswer>& answer) {
        if (!self)
            return;
        // The pull-down header with the weather stays open a while.
        platform::dispatchAfter(RefreshHoldMs, self, [self, answer] {
            if (answer)
                self->applyNewsAnswer(*answer, false);
            // Reached with or without an answer, so a failed request also closes the pull-down
            // header. New rows and the closing header come together after the hold.
            if (self->pullDownRefreshControl())
                self->pullDownRefreshControl()->endRefreshing();
        });
    });
    // Runs at once, without waiting for the news answer or the hold. With no valid location yet, a
    // pull therefore shows the tip from loadNearbyRoadCondition.
    loadNearbyRoadCondition();
}

void ZRQuenlowenMainViewController::loadMoreTriggered()
{
    const QPointer<ZRQuenlowenMainViewController> self(this);
    // The page number comes from the rows held now, so it is right only while the list is filled
    // in whole pages from the top. The flag true given to applyNewsAnswer marks this answer as a
    // further page; the first load and the pull-down pass false.
    requestRecommendedNews(PageSize, loadMorePageNumber(voInfoList().size()), firstVisitTime(),
                           [self](const std::optional<NewsAnswer>& answer) {
                               if (!self)
                                   return;
                               if (answer)
                                   self->applyNewsAnswer(*answer, true);
                               if (self->m_loadMoreRefreshControl)
                                   self->m_loadMoreRefreshControl->endRefreshing();
                           });
}

void ZRQuenlowenMainViewController::moreNewsBtnAction()
{
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_home_moreNewsClick"));
    ZRHomeNewsViewController::moreNewsBtnAction();
}

void ZRQuenlowenMainViewController::openNewsItem(const std::shared_ptr<ZRNewsInfo>& item)
{
    ZRNewsDetailWebViewController::openNewsInfo(this, item);
}

void ZRQuenlowenMainViewController::scrollViewDidScroll(platform::ScrollView* scrollView)
{
    // The load-more control starts while the finger is still on the list.
    if (m_loadMoreRefreshControl)
        m_loadMoreRefreshControl->scrollViewDidScroll();
    if (pullDownRefreshControl())
        pullDownRefreshControl()->scrollViewDidScroll();
    // Telling the load-more control on every scroll step that the drag has ended is what starts it
    // early. The pull-down control hears this only from the real end of a drag, so it waits for
    // the finger to lift.
    if (m_loadMoreRefreshControl)
        m_loadMoreRefreshControl->scrollViewDidEndDragging();
    // Reads the stored widget instead of calling musicSmallWidgetView, so scrolling never creates
    // the bar. Scrolling back above the offset hides it again.
    if (m_musicSmallWidgetView.widget && scrollView)
        m_musicSmallWidgetView.widget->setVisible(scrollView->contentOffset().y()
                                                  >= smallRadioBarOffset(platform::Screen::mainScreen().width()));
}

void ZRQuenlowenMainViewController::scrollViewDidEndDragging(platform::ScrollView*, bool)
{
    if (m_loadMoreRefreshControl)
        m_loadMoreRefreshControl->scrollViewDidEndDragging();
    if (pullDownRefreshControl())
        pullDownRefreshControl()->scrollViewDidEndDragging();
}

// --- header --------------------------------------------------------------------------------------

double ZRQuenlowenMainViewController::mainHeaderHeight()
{
    return headerHeight(platform::Screen::mainScreen().width());
}

// Builds the header once and returns the same widget afterwards. Parts that already exist, such as
// a banner view made early by requestBanners, are moved in rather than made again.
QWidget* ZRQuenlowenMainViewController::mainHeaderView()
{
    if (m_headerView)
        return m_headerView;
    const double w = platform::Screen::mainScreen().width();
    auto* header = new QWidget;
    // Rounded up so that a fractional height does not cut off the last hairline pair.
    header->resize(int(w), int(std::ceil(headerHeight(w))));
    platform::ViewColors::setBackgroundColor(header, quenlowenGroundColor);
    const auto place = [header](QWidget* part, const QRectF& frame) {
        if (!part)
            return; // the row stays empty at its height
        // Qt hides a widget when its parent is set, hence the show() after it. From here on the
        // header owns the part.
        part->setParent(header);
        part->setGeometry(frame.toAlignedRect());
        part->show();
    };
    place(bannersScrollView(), bannerFrame(w));
    addHairlinePair(header, bannerFrame(w).bottom(), 10);
    place(itemButtonView(), buttonAreaFrame(w));
    addHairlinePair(header, buttonAreaFrame(w).bottom(), 7);
    place(musicBigWidgetView(), radioWidgetFrame(w));
    addHairlinePair(header, radioWidgetFrame(w).bottom(), 7);
    place(shoppingView(), couponFrame(w));
    addHairlinePair(header, couponFrame(w).bottom(), 7);
    m_headerView = header;
    return header;
}

VRTBannerScrollView* ZRQuenlowenMainViewController::bannersScrollView()
{
    // Made on demand because both requestBanners and mainHeaderView may be the first to need it.
    // As its delegate, the page receives taps on banners and on the placeholder.
    if (!m_bannersScrollView) {
        const QRectF frame = bannerFrame(platform::Screen::mainScreen().width());
        m_bannersScrollView = new VRTBannerScrollView;
        m_bannersScrollView->setGeometry(frame.toAlignedRect());
        m_bannersScrollView->setDelegate(this);
        m_bannersScrollView->setLoadingPlaceholderImage(bannerPlaceholder(frame.size(), QStringLiteral("loading")));
    }
    return m_bannersScrollView;
}

void ZRQuenlowenMainViewController::requestBanners(bool showLoading)
{
    auto params = std::make_shared<ZRMainBannersParams>();
    params->groups = {QStringLiteral("-1")};
    params->latitude = QStringLiteral("unknown");
    params->longitude = QStringLiteral("unknown");
    params->cityCode = ZRAppConfig::shareInstance().cityCode();
    // The loading view goes up only when asked for, and each of the three callbacks takes it down
    // under the same flag, so whichever way the request ends the banner is uncovered.
    if (showLoading)
        showLoadingViewInSpecificView(bannersScrollView());
    const QPointer<ZRQuenlowenMainViewController> self(this);
    ZRNewsNetworkEngine::shareInstance().mainBannersWithParams(
        params,
        [self, showLoading](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            // Only the first group's adverts are shown. An answer without groups, or of another
            // type, gives an empty list. The page keeps the same list it hands to the banner view,
            // so an index reported by a tap fits m_bannersAdvsList.
            const auto groups = result.returnObject.value<QList<ZRMainBanner>>();
            self->m_bannersAdvsList = groups.isEmpty() ? QList<ZRAdvsBannerInfo>() : groups.first().banner_advs;
            VRTBannerScrollView* banners = self->bannersScrollView();
            banners->setBanners(VRTCommonInfoItem<ZRAdvsBannerInfo>::items(self->m_bannersAdvsList));
            banners->reload();
            if (showLoading)
                self->removeLoadingView();
        },
        [self, showLoading](const platform::Error& error) {
            qCWarning(lcHome).noquote() << "banners:" << error.description;
            if (!self)
                return;
            if (showLoading)
                self->removeLoadingView();
            VRTBannerScrollView* banners = self->bannersScrollView();
            // After a failure the placeholder changes to the reload picture, and a tap on it comes
            // back through placeholderSelectedInBannerScrollView. The adverts already held are
            // left untouched.
            banners->setLoadingPlaceholderImage(bannerPlaceholder(
                bannerFrame(platform::Screen::mainScreen().width()).size(), QStringLiteral("reload")));
            banners->reload();
        },
        [self, showLoading] {
            if (self && showLoading)
                self->removeLoadingView();
        });
}

void ZRQuenlowenMainViewController::placeholderSelectedInBannerScrollView(VRTBannerScrollView*)
{
    // The retry runs without the loading view, so the placeholder stays visible meanwhile.
    requestBanners(false);
}

void ZRQuenlowenMainViewController::bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView*, int index)
{
    // The index is checked against the current list, so with three banners an index of 3 is
    // ignored. A banner without an address is only a picture, and tapping it does nothing.
    if (index < 0 || index >= m_bannersAdvsList.size() || m_bannersAdvsList.at(index).url.isEmpty())
        return;
    const ZRAdvsBannerInfo& banner = m_bannersAdvsList.at(index);
    // The banner is wrapped as a news item of type "wap" so the news detail page can open it.
    // Addresses with the vote marker go to the vote page instead and return before the push.
    auto item = std::make_shared<ZRNewsInfo>();
    item->newsInfoDetail->title = banner.title;
    item->type = QStringLiteral("wap");
    item->wap_url = banner.url;
    if (item->wap_url.contains(ZRNewsDetailWebViewController::VotePageMarker)) {
        ZRNewsDetailWebViewController::openVotePage(this, item->wap_url);
        return;
    }
    pushViewControllerHidingBottomBar(new ZRNewsDetailWebViewController(banner.title, item));
}

// Needs m_itemButtonView to be set already, as both the button and its label become its children.
// The radius of 26 is half the 52-unit side, which makes the button round. The label starts 4
// units below it, so the first row's captions run from 72 to 83 and the second row's from 155 to
// 166.
platform::Button* ZRQuenlowenMainViewController::createItemButton(const QRectF& frame, const QString& title,
                                                                  const QString& image)
{
    auto* button = new platform::Button(m_itemButtonView);
    button->setGeometry(frame.toAlignedRect());
    button->setBackgroundColor(Qt::transparent);
    button->setBackgroundImage(platform::Bundle::mainBundle().imageNamed(image));
    button->setCornerRadius(26);
    button->setObjectName(title);
    auto* label = new QLabel(title, m_itemButtonView);
    label->setGeometry(QRectF(frame.x(), frame.bottom() + 4, 52, 11).toAlignedRect());
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    platform::ViewColors::setTextColor(label, QColor(51, 51, 51));
    return button;
}

QWidget* ZRQuenlowenMainViewController::itemButtonView()
{
    if (m_itemButtonView)
        return m_itemButtonView;
    const double w = platform::Screen::mainScreen().width();
    m_itemButtonView = new QWidget;
    m_itemButtonView->setGeometry(buttonAreaFrame(w).toAlignedRect());
    platform::ViewColors::setBackgroundColor(m_itemButtonView, Qt::white);

    // The distance between the left edges of two columns: 236 is four buttons of 52 plus the two
    // margins of 14, and the rest is split over three gaps. At w = 320 the gap is 28 and the step
    // 80, so the columns start at 14, 94, 174 and 254, and the last ends at 306, one margin from
    // the edge.
    const double step = 52 + (w - 236) / 3;
    for (int i = 0; i < 8; ++i) {
        const QuenlowenItem& item = quenlowenItems[i];
        const QRectF frame(14 + (i % 4) * step, i < 4 ? 16 : 99, 52, 52);
        platform::Button* button =
            createItemButton(frame, QString::fromUtf8(item.title), QString::fromLatin1(item.image));
        const int tag = item.tag;
        std::function<void()> action;
        // Positions 0, 1, 2 and 7 have their own methods; 3 to 6 share webViewControllerAction and
        // differ by tag.
        switch (i) {
        case 0: action = [this] { roadDetailAction(); }; break;
        case 1: action = [this] { roadVidioAction(); }; break;
        case 2: action = [this] { violationQueriesAction(); }; break;
        case 7: action = [this] { moreItemAction(); }; break;
        default: action = [this, tag] { webViewControllerAction(tag); }; break;
        }
        // The answer may come after the button is gone, so the callback holds a guarded pointer.
        // The icon changes only when there is an activity; otherwise the one from the table stays.
        if (tag == 10007) {
            const QPointer<platform::Button> activity(button);
            QNWebViewController::isHasActivity([activity](bool hasActivity) {
                if (!activity || !hasActivity)
                    return;
                activity->setBackgroundImage(
                    platform::Bundle::mainBundle().imageNamed(QStringLiteral("MainView_ActivityIcon_isNew")));
            });
        }
        connect(button, &platform::Button::clicked, this, std::move(action));
    }
    auto* line = new QWidget(m_itemButtonView);
    line->setGeometry(QRectF(14, 182, w - 28, 0.5).toAlignedRect());
    platform::ViewColors::setBackgroundColor(line, QColor(206, 206, 206));

    m_newRoadTitleLabel = new TextFlowView(QRectF(14, 182.5, w - 28, 40).toAlignedRect(), QString(), m_itemButtonView);
    platform::ViewColors::setBackgroundColor(m_newRoadTitleLabel, Qt::white);
    QFont font = m_newRoadTitleLabel->font();
    font.setPixelSize(16);
    m_newRoadTitleLabel->setFont(font);
    m_newRoadTitleLabel->setTextColor(QColor(51, 51, 51));
    m_newRoadTitleLabel->setText(QStringLiteral(""));
    const QPointer<ZRQuenlowenMainViewController> self(this);
    m_newRoadTitleLabel->setTapHandler([self] {
        if (self)
            self->moreRoadBroadDetailButtonAction();
    });
    // Comes last, once the marquee label exists. The label stays empty until the store first
    // reports a change.
    addObserverForRoadCondition();
    return m_itemButtonView;
}

platform::Button* ZRQuenlowenMainViewController::itemButton(const QString& title) const
{
    // Only looks and does not build the button area: null comes back before itemButtonView has run
    // and for a title that is not in the table.
    return m_itemButtonView ? m_itemButtonView->findChild<platform::Button*>(title) : nullptr;
}

QWidget* ZRQuenlowenMainViewController::widgetOnce(Part& part, const QString& className, const QRect& frame)
{
    // The flag is set before the attempt, so a class that is not registered is looked up and
    // logged once and stays null from then on. The frame counts only on the first call. A new
    // widget has no parent; it must be placed on the page or it is deleted in the destructor.
    if (!part.made) {
        part.made = true;
        part.widget = platform::ObjectRegistry::shared().createWidget(className, frame);
        if (!part.widget)
            qCInfo(lcHome) << "no widget class named" << className;
    }
    return part.widget;
}

QWidget* ZRQuenlowenMainViewController::musicBigWidgetView()
{
    return widgetOnce(m_musicBigWidgetView, QStringLiteral("QNMusicBigWidget"),
                      radioWidgetFrame(platform::Screen::mainScreen().width()).toAlignedRect());
}

QWidget* ZRQuenlowenMainViewController::musicSmallWidgetView()
{
    return widgetOnce(m_musicSmallWidgetView, QStringLiteral("QNMusicSmallWidget"),
                      QRect(0, contentFrameBelowBars().y(), platform::Screen::mainScreen().width(), 44));
}

QWidget* ZRQuenlowenMainViewController::shoppingView()
{
    return widgetOnce(m_shoppingView, QStringLiteral("QNMainCouponView"),
                      couponFrame(platform::Screen::mainScreen().width()).toAlignedRect());
}

// --- feature buttons -----------------------------------------------------------------------------

void ZRQuenlowenMainViewController::roadDetailAction()
{
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_home_homeTrafficClick"));
    pushViewControllerHidingBottomBar(
        platform::ClassRegistry::shared().create(QStringLiteral("ZRRoadBroadcastMainViewController")));
}

void ZRQuenlowenMainViewController::roadVidioAction()
{
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_home_homeTrafficVideoClick"));
    auto board = platform::Storyboard::storyboardWithName(QStringLiteral("RoadCondition"));
    // If the storyboard cannot be found, nullptr is passed on, so the push has to accept it. The
    // marquee's tap does the same.
    pushViewControllerHidingBottomBar(board ? board->instantiateInitialViewController() : nullptr);
}

void ZRQuenlowenMainViewController::violationQueriesAction()
{
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_home_homeViolationQueryClick"));
    // The arguments are passed by position, the page address first and the title second.
    pushViewControllerHidingBottomBar(platform::ClassRegistry::shared().create(
        QStringLiteral("VRTWebViewController"),
        {ZRAppConfig::shareInstance().violationQueryPageURL(), QStringLiteral("违章查询")}));
}

void ZRQuenlowenMainViewController::webViewControllerAction(int tag)
{
    const char* className = nullptr;
    switch (tag) {
    case 10004: className = "QNCommunityHomeController"; break;
    case 10005: className = "QNInvestigationHomeViewController"; break;
    case 10006: className = "QNTravelHomeViewController"; break;
    case 10007:
        // Of the four tagged pages only this one asks for a login first. The method returns
        // without pushing anything, whatever the user answers.
        if (!ZRAppData::shareInstance().isLogin) {
            // After a login the user is back here and taps again.
            QNUserTool::askForLogin(this, [this] { QNUserTool::login(this); });
            return;
        }
        className = "QNWebViewController";
        break;
    default: return;
    }
    // A page whose feature is not built yet: the registry writes its console line.
    pushViewControllerHidingBottomBar(platform::ClassRegistry::shared().create(QString::fromLatin1(className)));
}

void ZRQuenlowenMainViewController::moreItemAction()
{
    // Switches tabs instead of pushing a page, and does nothing when the page is not inside a tab
    // bar controller.
    if (platform::TabBarController* tabs = tabBarController())
        tabs->setSelectedIndex(1);
}

// --- nearby road conditions ----------------------------------------------------------------------

void ZRQuenlowenMainViewController::addObserverForRoadCondition()
{
    ZRNearbyRoadConditionInterfaceStore* store = ZRRoadConditionAppData::shareInstance().nearbyRoadConditionStore();
    // Dropping the old connection first keeps a repeated call from updating the marquee twice per
    // change. The store is shared and can also be loaded from elsewhere; such changes reach the
    // marquee too.
    QObject::disconnect(m_roadConditionObservation);
    m_roadConditionObservation = connect(store, &ZRInterfaceDataStore::interfaceResultDataChanged, this,
                                         &ZRQuenlowenMainViewController::refreshMarquee);
}

void ZRQuenlowenMainViewController::loadNearbyRoadCondition()
{
    ZRNearbyRoadConditionInterfaceStore* store = ZRRoadConditionAppData::shareInstance().nearbyRoadConditionStore();
    // Without a valid position there is nothing to ask for, so the user sees a tip and the marquee
    // keeps its text.
    if (!ZRAppData::shareInstance().currentLocation().isValid()) {
        showTipWithContent(NoLocationTip);
        return;
    }
    // The position the road map agrees on (its datum), so both show the same reports.
    store->setParams(ZRRoadConditionRequests::nearbyParams(QStringLiteral("3"), QStringLiteral("3")));
    // Both handlers are empty because the result travels through the store's
    // interfaceResultDataChanged signal to refreshMarquee. The parameters must be set before this
    // call.
    store->loadDataWithCompletionHandler([](const QVariant&) {}, [](const platform::Error&) {});
}

QString ZRQuenlowenMainViewController::stringOfAllNearbyRoadConditon(const QVariantList& records)
{
    // Joins the reports into one running line. A report with title A and detail B gives "A B ",
    // then its age and four spaces that set it apart from the next. Empty titles or details are
    // left out with their space, while the age is always added. Records that hold no report are
    // skipped, and an empty list gives an empty text.
    QString text;
    for (const QVariant& record : records) {
        const ZRRoadConditionBroadcastInfo* report = ZRRoadConditionBroadcastInfo::reportIn(record);
        if (!report)
            continue;
        if (!report->title.isEmpty())
            text += report->title + QLatin1Char(' ');
        if (!report->detail.isEmpty())
            text += report->detail + QLatin1Char(' ');
        text += ZRRoadDetailTableViewCell::stringFromMinuteNumber(report->intervalTime) + QStringLiteral("    ");
    }
    return text;
}

void ZRQuenlowenMainViewController::refreshMarquee()
{
    // Rebuilds the whole text from the store's current data on each change, so reports no longer
    // in the store disappear from the marquee.
    if (m_newRoadTitleLabel)
        m_newRoadTitleLabel->setText(stringOfAllNearbyRoadConditon(
            ZRRoadConditionAppData::shareInstance().nearbyRoadConditionStore()->interfaceResultData()));
}

void ZRQuenlowenMainViewController::moreRoadBroadDetailButtonAction()
{
    auto board = platform::Storyboard::storyboardWithName(QStringLiteral("ZRRoadCondition"));
    pushViewControllerHidingBottomBar(
        board ? board->instantiateViewControllerWithIdentifier(QStringLiteral("ZRAuthorityBroadcastViewControllerID"))
              : nullptr);
}
