/*
 * Drives the page from load to navigation. Loading creates the table first, then the header, then
 * starts the chained row requests, and last puts the banner into the holder the header made. The
 * scroll callbacks keep a running sum in m_a and hand it to headerViewBy, which sizes or removes
 * the pull indicator; the end of a drag reads and clears that sum. Rows are served from
 * m_dataArray by position, and a tap on one comes back through the cell's delegate calls, which
 * take the group from the cell and push the next page by class name.
 */
#include "features/audio/QNAudioHomeViewController.h"

#include "app/QNPageFactory.h"
#include "base/QNBarButtonItemExtension.h"
#include "base/QNHUD.h"
#include "base/QNSearchBar.h"
#include "features/account/QNUserTool.h"
#include "base/QNCardLook.h"
#include "features/audio/QNAudioHomeCell2.h"
#include "features/radio/QNAudioPlayBtn.h"
#include "features/radio/QNMusicBigWidget.h"
#include "features/radio/QNMusicBroadController.h"
#include "features/radio/QNMusicManager.h"
#include "features/radio/QNMusicSmallWidget.h"
#include "features/video/QNMediaAdvertBanner.h"
#include "platform/AnalyticsService.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"
#include "services/station/QNVidelCategoryModel.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAudioHomeViewController)

namespace {

// The dial of the audio homes: one at a time, let go by a home that loads its view.
QPointer<QNMusicBigWidget>& audioHomeDial()
{
    // The dial belongs to the header it is parented to, not to this pointer. It turns null by
    // itself when that header is destroyed, so test it before each use.
    static QPointer<QNMusicBigWidget> dial;
    return dial;
}

const QStringList& audioHomeChainPaths()
{
    // The position in this list is the request type: 0 for the recommended groups, 1 for the
    // categories. refreshDataSourceByType checks its range against the size.
    static const QStringList paths = {QStringLiteral("audio/vod_recom"), QStringLiteral("audio/category")};
    return paths;
}

double audioHomeBannerHeight()
{
    const int W = platform::Screen::mainScreen().width();
    return W == 320 ? 160.0 : W * 160.0 / 320;
}

} // namespace

QNAudioHomeViewController::QNAudioHomeViewController(QObject* parent)
    : QNBaseViewController(parent)
{
}

QNAudioHomeViewController::~QNAudioHomeViewController() = default;

int QNAudioHomeViewController::bannerHolderHeight()
{
    // The holder is a widget with whole-number geometry: at a width of 375 the height of 187.5
    // becomes 187, while the scroll view inside it is given the full 187.5.
    return int(audioHomeBannerHeight());
}

QNMusicBigWidget* QNAudioHomeViewController::sharedDial()
{
    return audioHomeDial();
}

void QNAudioHomeViewController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_aodListClick"));
    setTitle(QStringLiteral("音频"));
    m_dataArray.clear();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    // Lets go of the reference only; an older home's dial stays a child of that home's header.
    // This has to come before headerViewBy, which makes a new dial when it finds none.
    audioHomeDial() = nullptr;

    navigationItem()->setRightBarButtonItem(QNBarButtonItemExtension::barButtonItemInContainer(
        QStringLiteral("nav_icon_shoucangjia"), QStringLiteral("nav_icon_shoucangjia_press"), this,
        [this] { collectList(); }));

    // The order matters: the layout does nothing until the table exists, so it is run by hand once
    // the table is made, and banners() needs m_bannerView, which headerViewBy creates.
    tableView();
    viewWillLayoutSubviews();
    headerViewBy(0);
    refreshDataSource();
    banners();
}

void QNAudioHomeViewController::viewWillLayoutSubviews()
{
    // A layout pass can come before viewDidLoad has made the table.
    if (!m_tableView)
        return;
    // Pinned to the page below the bars.
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    // The lower limit of 0 keeps the height from going negative while the view is still shorter
    // than the bars.
    m_tableView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

platform::TableView* QNAudioHomeViewController::tableView()
{
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setContentInset(platform::EdgeInsets{0, 0, 10, 0});
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_tableView->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
    m_tableView->show();
    return m_tableView;
}

QNMusicSmallWidget* QNAudioHomeViewController::smallWidget()
{
    if (!m_smallWidget) {
        m_smallWidget = new QNMusicSmallWidget;
        // Kept with the page while not shown.
        m_smallWidget->setParent(view());
        m_smallWidget->hide();
    }
    return m_smallWidget;
}

// --- the header -------------------------------------------------------------------------

void QNAudioHomeViewController::headerViewBy(int pullHeight)
{
    // Handing the header to the table changes its height; a scroll event raised by that would come
    // back in here, so the flag turns it away. scrollViewDidScroll tests the same flag, which also
    // keeps such events out of the pull sum.
    if (m_buildingHeader)
        return;
    const int W = platform::Screen::mainScreen().width();
    // The caller passes the negated sum, so a pull past the top arrives positive and ordinary
    // scrolling negative: a sum of -30 gives an indicator 30 high, a sum of 50 gives none.
    const int indicatorHeight = std::max(0, pullHeight);
    // Scrolling calls this on every step: the header is laid out again only when its shape changes.
    if (m_tableHeaderView && m_headerWidth == W && m_headerPull == indicatorHeight)
        return;
    m_buildingHeader = true;
    if (!m_tableHeaderView) {
        auto* container = new QWidget;
        if (!m_bannerView) {
            m_bannerView = new QWidget;
            m_bannerView->setGeometry(0, 0, W, bannerHolderHeight());
        }
        m_bannerView->setParent(container);
        QPointer<QNMusicBigWidget>& dial = audioHomeDial();
        if (!dial)
            dial = new QNMusicBigWidget;
        dial->setParent(container);
        auto* bar = new QNSearchBar(container);
        bar->setObjectName(QStringLiteral("QNAudioHomeSearchBar"));
        bar->resign();
        QNCardLook::apply(bar, false);
        // The bar takes no text here; a tap on it opens the search page.
        auto* tap = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer*) { search(); }, bar);
        tap->addToView(bar);
        m_searchBar = bar;
        m_tableHeaderView = container;
    }
    QWidget* container = m_tableHeaderView;
    QPointer<QNMusicBigWidget>& dial = audioHomeDial();
    if (dial && dial->parentWidget() != container)
        dial->setParent(container); // the shared dial was taken by another page meanwhile
    // QRect::bottom() is the last row inside the rectangle, hence each + 1. On a 320-wide screen
    // the banner fills 0 to 159 and the dial starts at 160. Unpulled, the search bar then sits at
    // 296 and the header is 342 high; a pull of 30 puts the indicator at 296, the bar at 342 and
    // makes the header 388.
    if (dial)
        dial->setGeometry(0, m_bannerView->geometry().bottom() + 1, W, 120);
    // Without a dial, as when a page that took it was destroyed along with it, the rest closes up
    // under the banner.
    int bottom = (dial ? dial->geometry().bottom() : m_bannerView->geometry().bottom()) + 1;
    if (indicatorHeight >= 1) {
        if (!m_pullIndicator)
            m_pullIndicator = new QNAudioPlayBtn(container);
        m_pullIndicator->setGeometry(0, bottom + 16, W, indicatorHeight);
        bottom = m_pullIndicator->geometry().bottom() + 1;
    } else {
        // Deleting null does nothing, and the QPointer clears itself, so the next pull makes a
        // fresh indicator.
        delete m_pullIndicator.data();
    }
    m_searchBar->setGeometry(0, bottom + 16, W, 44);
    container->setGeometry(0, 0, W, m_searchBar->geometry().bottom() + 1 + 2);
    // Qt keeps a child hidden when it is added to a parent already on screen, so a new indicator
    // or a dial brought back from another page has to be shown explicitly.
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->show();
    m_headerWidth = W;
    m_headerPull = indicatorHeight;
    tableView()->setTableHeaderView(container); // takes the header's new height
    m_buildingHeader = false;
}

// --- the rows ---------------------------------------------------------------------------

void QNAudioHomeViewController::refreshDataSource()
{
    m_dataArray.clear();
    refreshDataSourceByType(0);
}

void QNAudioHomeViewController::refreshDataSourceByType(int type)
{
    // Guards the at(type) lookup below; a type outside the list sends nothing.
    if (type < 0 || type >= audioHomeChainPaths().size())
        return;
    QVariantMap parameters;
    if (type == 0)
        QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
    else
        parameters.insert(QStringLiteral("is_all"), QStringLiteral("3"));
    // The answer can arrive after the page is gone, so both callbacks hold a guarded pointer and
    // test it first.
    QPointer<QNAudioHomeViewController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(audioHomeChainPaths().at(type)), parameters,
        [self, type](const QJsonObject& answer) {
            if (!self)
                return;
            // Comes before the answer is judged, so the progress view goes away for a refused
            // answer too. Only type 0 showed one.
            if (type == 0)
                QNHUD::hideHud(self);
            // A refusal shows the server's own text and ends the chain. Refused groups mean the
            // categories are never asked for; refused categories leave the groups already listed
            // in place.
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            const QJsonObject data = answer.value(QLatin1String("data")).toObject();
            if (type == 0) {
                for (const QNAudioGroupModel& group : QNAudioGroupModel::groupsFromVodRecom(data))
                    self->m_dataArray.append(std::make_shared<QNAudioGroupModel>(group));
            } else {
                self->m_dataArray.append(std::make_shared<QNAudioGroupModel>(QNAudioGroupModel::categoryRow(data)));
            }
            self->tableView()->reloadData();
            // Asking from inside the first answer, not alongside it, is what keeps the category
            // row last, since each answer appends to the same list.
            if (type == 0)
                self->refreshDataSourceByType(1);
        },
        [self, type](const platform::Error&) {
            if (!self)
                return;
            if (type == 0)
                QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp());
        });
}

int QNAudioHomeViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_dataArray.size());
}

platform::TableViewCell* QNAudioHomeViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                          const platform::IndexPath& indexPath)
{
    QNAudioHomeCell2* cell = QNAudioHomeCell2::cellWithTableView(tableView, this);
    // value() gives a null pointer for a row beyond the list where at() would assert. The height
    // lookup below relies on the same, and the tap handlers test for a missing group.
    cell->setData(m_dataArray.value(indexPath.row));
    return cell;
}

std::optional<double> QNAudioHomeViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                         const platform::IndexPath& indexPath)
{
    return QNAudioHomeCell2::heightWithContent(m_dataArray.value(indexPath.row).get());
}

// --- scrolling --------------------------------------------------------------------------

void QNAudioHomeViewController::scrollViewDidScroll(platform::ScrollView* scrollView)
{
    if (scrollView != m_tableView || m_buildingHeader)
        return;
    const double y = scrollView->contentOffset().y();
    const double H = m_tableView->tableHeaderView() ? m_tableView->tableHeaderView()->height() : 0;
    QNMusicSmallWidget* bar = smallWidget();
    // Offsets between H - bar height and H satisfy both tests, and the first one wins: with a
    // header of 342 and a bar 50 high, the bar shows beyond 292 and hides from just above 0 up to
    // 292.
    if (y > H - bar->height()) {
        // Over the table, at the table's top.
        bar->move(0, m_tableView->y());
        bar->show();
        bar->raise();
    } else if (y > 0 && y < H) {
        bar->hide();
    }
    // Adds the offset itself, not the change since the last event: events at -10, -20 and -30 give
    // -60 and so an indicator 60 high, though the table was pulled by 30.
    m_a += y;
    headerViewBy(-int(m_a));
}

void QNAudioHomeViewController::scrollViewDidEndDragging(platform::ScrollView* scrollView, bool)
{
    if (scrollView != m_tableView)
        return;
    // Copied before the reset, because the threshold is tested after the indicator has been
    // removed. Offsets of -20, -40 and -50 add up to -110 and open the radio page; exactly -100
    // does not.
    const double s = m_a;
    m_a = 0;
    headerViewBy(0);
    if (s < -100 && !QNMusicManager::sharedManager().musicArrayTemp.isEmpty()) {
        // The radio page is made only when there is a navigation controller to hand it to.
        if (platform::NavigationController* navigation = navigationController())
            navigation->pushViewController(new QNMusicBroadController, false);
    }
}

void QNAudioHomeViewController::scrollViewDidEndDecelerating(platform::ScrollView* scrollView)
{
    if (scrollView != m_tableView)
        return;
    // Scroll events go on adding to the sum while the table coasts after a drag, so it is cleared
    // again here and the next pull starts from 0.
    m_a = 0;
    headerViewBy(0);
}

// --- the banner -------------------------------------------------------------------------

void QNAudioHomeViewController::banners()
{
    const double W = platform::Screen::mainScreen().width();
    m_bannersScrollView = new VRTBannerScrollView(m_bannerView);
    platform::ViewFrame::setFrame(m_bannersScrollView, QRectF(0, 0, W, audioHomeBannerHeight()));
    m_bannersScrollView->setDelegate(this);
    m_bannersScrollView->setLoadingPlaceholderImage(
        QNMediaAdvertBanner::placeholder(QSizeF(W, audioHomeBannerHeight()), QStringLiteral("loading")));
    m_bannersScrollView->show();
    requestAdverts();
}

void QNAudioHomeViewController::requestAdverts()
{
    // The list is kept because a tap reports only an index, which
    // bannerScrollViewDidSelectedAtIndex looks up in it.
    QNMediaAdvertBanner::request(m_bannersScrollView, QStringLiteral("2"), QStringLiteral("2"),
                                 [this](const QList<ZRMainMessageInfo>& adverts) { m_bannersAdvsList = adverts; });
}

void QNAudioHomeViewController::placeholderSelectedInBannerScrollView(VRTBannerScrollView*)
{
    // A tap on the placeholder serves as a retry of the advert request.
    requestAdverts();
}

void QNAudioHomeViewController::bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView*, int index)
{
    QNMediaAdvertBanner::open(this, m_bannersAdvsList, index);
}

// --- where the page leads ---------------------------------------------------------------

void QNAudioHomeViewController::pushPage(const QString& className, const QString& title, const QVariantMap& values)
{
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(QNPageFactory::makePage(className, title, values), true);
}

void QNAudioHomeViewController::search()
{
    pushPage(QStringLiteral("QNAudioSearch_vodController"));
}

void QNAudioHomeViewController::collectList()
{
    if (QNUserTool::isLogin())
        pushPage(QStringLiteral("QNAudioCollectionViewController"));
    else
        QNUserTool::login(this);
}

bool QNAudioHomeViewController::audioHomeMore(QNAudioHomeCell2* cell)
{
    const std::shared_ptr<QNAudioGroupModel> group = cell->data();
    // Answered with true even though nothing opens, because false would count as unanswered and
    // make the row take back its index.
    if (!group)
        return true;
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_aodMoreClick"));
    pushPage(QStringLiteral("QNAudioListController"), group->group_name,
             {{QStringLiteral("group_id"), group->group_id}});
    return true;
}

bool QNAudioHomeViewController::audioHomeCell(QNAudioHomeCell2* cell)
{
    const std::shared_ptr<QNAudioGroupModel> group = cell->data();
    if (!group)
        return true;
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_aodItemClick"));
    const int index = cell->selectIndex();
    // The type decides what the items are: type 3 holds categories, the others hold programmes. In
    // both branches a missing item opens nothing.
    if (group->type == 3) {
        const auto category = group->child<QNVidelCategoryModel>(index);
        if (category && category->isMore)
            pushPage(QStringLiteral("QNVidelCategoryCollectionViewController"), {},
                     {{QStringLiteral("isAudio"), true}});
        else if (category)
            pushPage(QStringLiteral("QNAudioListController"), category->category_name,
                     {{QStringLiteral("group_id"), category->category_id}});
    } else if (const auto item = group->child<QNAudioAod_recomModel>(index)) {
        pushPage(QStringLiteral("QNAudioPageView2Controller"), {},
                 {{QStringLiteral("audio_id"), item->vod_id},
                  {QStringLiteral("group_desp"), group->group_name},
                  {QStringLiteral("audio_name"), item->vod_name}});
    }
    return true;
}
