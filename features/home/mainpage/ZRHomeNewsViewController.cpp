/*
 * Runs the news table that the home pages have in common and the requests around it. A derived
 * page creates the table first and then the pull-down control, which is added to that table. News
 * answers pass from requestRecommendedNews() through newsAnswerFromResult() to the caller's
 * handler, which can hand them to applyNewsAnswer() to change the list and reload. Section 0 takes
 * its header and height from the derived page, while section 1 shows the list. The current city
 * and the splash information are shared through ZRAppData.
 */
#include "features/home/mainpage/ZRHomeNewsViewController.h"

#include "base/GWImageService.h"
#include "base/PRRefreshControl.h"
#include "base/PubFunction.h"
#include "base/ZRAppConfig.h"
#include "features/account/QNUserTool.h"
#include "features/home/HomeLogging.h"
#include "features/home/ZRPRRefreshControlMainViewStateView.h"
#include "features/home/ZRSplashViewManager.h"
#include "features/home/mainpage/ZRRecommendHeaderView.h"
#include "features/web-news/ZRInfoListTableViewCell.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/frame/GWInterfaceReturnResult.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRNewsNetworkEngine.h"

ZRHomeNewsViewController::ZRHomeNewsViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRHomeNewsViewController::~ZRHomeNewsViewController() = default;

void ZRHomeNewsViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    // ZRPellowmarchMainViewController calls this method before anything else in its own
    // viewDidLoad(), so this step comes before its autoLogin() reads the stored user.
    QNUserTool::endLoginThatCannotSign();
}

ZRSplashViewManager* ZRHomeNewsViewController::splashViewManager()
{
    if (!m_splashViewManager) {
        m_splashViewManager = new ZRSplashViewManager(this);
        // With no stored splash answer the manager gets a default-constructed one. Later calls
        // return the same manager, so showing the splash and downloading new pictures go through
        // one object.
        m_splashViewManager->setSplashImagesInfo(
            ZRAppData::shareInstance().splashImagesInfo.value_or(ZRSplashImagesInfo()));
    }
    return m_splashViewManager;
}

void ZRHomeNewsViewController::setDefaultCityWhenUnnamed()
{
    // A reference, so the assignments below change the app-wide city itself. The name alone
    // decides: a city with a code but no name has both replaced, which keeps the pair consistent.
    ZRCityInfo& city = ZRAppData::shareInstance().currentCityInfo;
    if (!city.cityName.isEmpty())
        return;
    city.cityName = ZRAppConfig::shareInstance().cityName();
    city.cityCode = ZRAppConfig::shareInstance().cityCode();
}

ZRHomeNewsViewController::NewsAnswer ZRHomeNewsViewController::newsAnswerFromResult(const QVariant& returnObject)
{
    NewsAnswer answer;
    // A result that is not a list becomes an empty one, and value() gives an invalid QVariant for
    // a missing position, so short or odd answers need no length check.
    const QVariantList parts = returnObject.toList();
    if (parts.value(0).typeId() == QMetaType::QString)
        answer.firstVisitTime = parts.value(0).toString();
    const QVariant list = parts.value(1);
    // The stored type must match exactly; no conversion is tried. An answer of a text and some
    // other list type still yields the visit time, with an empty list.
    if (list.metaType() == QMetaType::fromType<QList<ZRNewsInfo>>())
        answer.list = list.value<QList<ZRNewsInfo>>();
    return answer;
}

void ZRHomeNewsViewController::applyNewsAnswer(const NewsAnswer& answer, bool append)
{
    // With 20 rows kept and 10 in the answer, appending gives 30 and replacing gives 10. Replacing
    // with an empty answer empties the list.
    if (!append)
        m_voInfoList.clear();
    for (const ZRNewsInfo& item : answer.list)
        m_voInfoList.append(std::make_shared<ZRNewsInfo>(item));
    // The test is for null, not for empty: an empty text that was really sent does replace the
    // kept time.
    if (!answer.firstVisitTime.isNull())
        m_firstVisitTime = answer.firstVisitTime;
    if (m_mainTableView)
        m_mainTableView->reloadData();
}

void ZRHomeNewsViewController::requestRecommendedNews(int pageSize, int pageNumber, const QString& visitTime,
                                                      NewsHandler done)
{
    auto params = std::make_shared<ZRRecommendedNewsParams>();
    params->pageSize = pageSize;
    params->pageNumber = pageNumber;
    // Null and empty differ here too: QString() leaves the field of the parameters untouched,
    // while an empty literal is copied into it.
    if (!visitTime.isNull())
        params->firstVisitTime = visitTime;
    const QPointer<ZRHomeNewsViewController> self(this);
    // Each of the three callbacks calls done while the page exists, so a caller can end its
    // refresh control there whatever the outcome. Once the page is gone, done is not called.
    ZRNewsNetworkEngine::shareInstance().recommendedNewsWithParams(
        params,
        [self, done](const GWInterfaceReturnResult& result) {
            if (self && done)
                done(newsAnswerFromResult(result.returnObject));
        },
        [self, done](const platform::Error& error) {
            qCWarning(lcHome).noquote() << "recommended news:" << error.description;
            if (self && done)
                done(std::nullopt);
        },
        [self, done] {
            // Asked for a city that was left: the list stays, the controls end.
            if (self && done)
                done(std::nullopt);
        });
}

void ZRHomeNewsViewController::requestSplashImages()
{
    auto params = std::make_shared<ZRSplashImagesInterfaceParams>();
    params->cityCode = ZRAppData::shareInstance().currentCityInfo.cityCode;
    params->serviceType = QStringLiteral("1070");
    const QPointer<ZRHomeNewsViewController> self(this);
    ZRCivraFirstTermNetworkEngine::shareInstance().splashImagesWithParams(
        params,
        [self](const GWInterfaceReturnResult& result) {
            // An answer of another kind leaves both the stored splash and the manager as they
            // were.
            if (!result.returnObject.canConvert<ZRSplashImagesInfo>())
                return;
            const auto info = result.returnObject.value<ZRSplashImagesInfo>();
            // Stored before the page is checked, because the information belongs to the app and is
            // kept even if the page has been destroyed meanwhile.
            ZRAppData::shareInstance().splashImagesInfo = info;
            if (!self)
                return;
            // The manager must have the new information before it is told to download, or it would
            // work from the earlier one.
            self->splashViewManager()->setSplashImagesInfo(info);
            self->splashViewManager()->downloadSplashImages();
        },
        [](const platform::Error&) {});
}

void ZRHomeNewsViewController::moreNewsBtnAction()
{
    // The page is created from its class name, so this file needs no include of it; the text must
    // match the registered name.
    pushViewControllerHidingBottomBar(
        platform::ClassRegistry::shared().create(QStringLiteral("ZRNewsInfoViewController")));
}

QImage ZRHomeNewsViewController::bannerPlaceholder(const QSizeF& size, const QString& picture)
{
    return PubFunction::createImageWithSize(
        size, QColor(244, 244, 244), GWImageService::imageNamedInBundle(picture, QStringLiteral("VRTMainViewImage")));
}

void ZRHomeNewsViewController::setAppearance(const QColor& background, const QString& title)
{
    platform::ViewColors::setBackgroundColor(view(), background);
    // The page may be outside a navigation stack; the background and the title are set all the
    // same.
    if (navigationController())
        navigationController()->navigationBar()->setTintColor(QColor(249, 112, 112));
    // The navigation title only: the tab keeps its own title.
    navigationItem()->setTitle(title);
}

void ZRHomeNewsViewController::createMainTableView()
{
    const QSize screen = platform::Screen::mainScreen().size();
    const QRect below = contentFrameBelowBars();
    m_mainTableView = new platform::TableView(view());
    // On a 320 x 568 screen with the content starting at 64, the height is 568 - 64 - 50 = 454.
    m_mainTableView->setGeometry(0, below.y(), screen.width(), screen.height() - below.y() - TabBarSpace);
    m_mainTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_mainTableView->setDataSource(this);
    m_mainTableView->setDelegate(this);
    m_mainTableView->show();
}

void ZRHomeNewsViewController::createPullDownRefreshControl()
{
    m_pullDownRefreshControl = PRRefreshControl::createPullDownRefreshControl();
    m_pullDownRefreshControl->setHeight(PullDownHeight);
    m_pullDownRefreshControl->setRefreshStateView(new ZRPRRefreshControlMainViewStateView);
    // The lambda calls the virtual method, so the derived page decides what a pull does. Passing
    // this as context ends the connection when the page is destroyed.
    connect(m_pullDownRefreshControl, &PRRefreshControl::valueChanged, this, [this] { refreshControlTriggered(); });
    // The table is used without a check, so createMainTableView() has to come first.
    m_mainTableView->addSubview(m_pullDownRefreshControl);
}

int ZRHomeNewsViewController::numberOfSectionsInTableView(platform::TableView*)
{
    return 2;
}

int ZRHomeNewsViewController::numberOfRowsInSection(platform::TableView*, int section)
{
    // Section 0 has no rows; it exists to carry the derived page's header.
    return section == 1 ? int(m_voInfoList.size()) : 0;
}

platform::TableViewCell* ZRHomeNewsViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                         const platform::IndexPath& indexPath)
{
    return ZRInfoListTableViewCell::rowForItem(tableView, m_voInfoList.value(indexPath.row));
}

std::optional<double> ZRHomeNewsViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                        const platform::IndexPath& indexPath)
{
    // This check also protects the at() and the dereference below.
    if (indexPath.section != 1 || indexPath.row < 0 || indexPath.row >= m_voInfoList.size())
        return 0.0;
    return ZRInfoListTableViewCell::cellHeightWithData(*m_voInfoList.at(indexPath.row));
}

std::optional<double> ZRHomeNewsViewController::heightForHeaderInSection(platform::TableView*, int section)
{
    // Asked for again on a reload, so a derived page changes the header's height by resizing it
    // and then reloading the table.
    if (section == 0)
        return mainHeaderHeight();
    return section == 1 ? double(ZRRecommendHeaderView::Height) : 0.0;
}

QWidget* ZRHomeNewsViewController::viewForHeaderInSection(platform::TableView*, int section)
{
    if (section == 0)
        return mainHeaderView();
    if (section != 1)
        return nullptr;
    // The header keeps the closure, which therefore holds a QPointer and does nothing once the
    // page is gone.
    const QPointer<ZRHomeNewsViewController> self(this);
    return new ZRRecommendHeaderView(platform::Screen::mainScreen().width(), [self] {
        if (self)
            self->moreNewsBtnAction();
    });
}

void ZRHomeNewsViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                       const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == 1 && indexPath.row >= 0 && indexPath.row < m_voInfoList.size())
        openNewsItem(m_voInfoList.at(indexPath.row));
}
