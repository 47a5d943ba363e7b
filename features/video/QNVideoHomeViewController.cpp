/*
 * Fills the video home page from four requests that run one after another, and turns taps on it
 * into pushed pages. viewDidLoad creates the table, then starts the chain and the banner's
 * request; each accepted answer appends its groups to m_dataArray and reloads the table, so the
 * array keeps the order of the requests. Rows are matched to groups by position alone, with the
 * search row set between them at row 1. The section cells report taps through the delegate methods
 * at the end, which read the group and the child's index from the cell.
 */
#include "features/video/QNVideoHomeViewController.h"

#include "app/QNPageFactory.h"
#include "base/GWImageService.h"
#include "base/QNBarButtonItemExtension.h"
#include "base/QNHUD.h"
#include "base/QNSearchBar.h"
#include "base/VRTBannerScrollView.h"
#include "features/account/QNUserTool.h"
#include "features/video/QNMediaAdvertBanner.h"
#include "features/video/QNVidelShortView.h"
#include "features/video/QNVideoBroadDetail2Controller.h"
#include "features/video/QNVideoHomeCell2.h"
#include "features/video/QNVideoLiveListController.h"
#include "platform/AnalyticsService.h"
#include "platform/BarButtonItem.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNNetworkEngine.h"
#include "services/station/QNVidelCategoryModel.h"
#include "services/station/QNVidelShortModel.h"
#include "services/station/QNVidelVod_recomModel.h"
#include "services/station/QNVideoBroadcast_recomModel.h"

#include <QJsonArray>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoHomeViewController)

namespace {

const QStringList& videoHomeChainPaths()
{
    // A path's position is the type that runs through the chain: it selects the branch in
    // appendSections and becomes the group's type, by which the cell chooses its tiles. Reordering
    // the list would therefore read answers with the wrong keys.
    static const QStringList paths = {QStringLiteral("video/broadcast_recom"), QStringLiteral("video/vod_recom"),
                                      QStringLiteral("video/short"), QStringLiteral("video/category")};
    return paths;
}

// The objects of an array of the answer's data, in order.
QList<QJsonObject> videoHomeObjects(const QJsonValue& value)
{
    QList<QJsonObject> objects;
    // toArray gives an empty array for a missing value or one that is not an array, so such an
    // answer yields no children instead of an error.
    for (const QJsonValue& element : value.toArray()) {
        // Elements that are not objects are dropped before numbering, so the children's indexes
        // have no holes.
        if (element.isObject())
            objects.append(element.toObject());
    }
    return objects;
}

// The children of an array, numbered from 0.
template <typename Model>
void appendVideoHomeChildren(QNVideoGroupModel& group, const QJsonValue& list)
{
    for (const QJsonObject& entry : videoHomeObjects(list)) {
        auto child = std::make_shared<Model>(entry);
        // Read before the append, so it equals the child's position in the group. In the live
        // section, where one tile is already in place, the first channel gets 1.
        child->index = int(group.childs.size());
        group.append(child);
    }
}

} // namespace

QNVideoHomeViewController::QNVideoHomeViewController(QObject* parent)
    : QNBaseViewController(parent)
{
}

QNVideoHomeViewController::~QNVideoHomeViewController() = default;

void QNVideoHomeViewController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_mediaListClick"));
    setTitle(QStringLiteral("视频"));
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));

    auto* container = new QWidget;
    container->resize(44, 44);
    auto* collect = new platform::Button(container);
    collect->setGeometry(10, 0, 44, 44);
    collect->setImage(GWImageService::imageNamed(QStringLiteral("nav_icon_shoucangjia")));
    collect->setImage(GWImageService::imageNamed(QStringLiteral("nav_icon_shoucangjia_press")),
                      platform::ControlState::Highlighted);
    connect(collect, &QAbstractButton::clicked, this, &QNVideoHomeViewController::collectList);
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(container, this));

    m_dataArray.clear();
    // Called for its effect: it creates the table, without which the layout call on the next line
    // would return at once.
    tableView();
    viewWillLayoutSubviews();
    // The answers arrive later, through callbacks; until the first accepted one the table has no
    // group to show.
    refreshDataSource();
    banners();
}

void QNVideoHomeViewController::viewWillLayoutSubviews()
{
    // A layout pass may come before the table exists. The member is tested, not the getter,
    // because the getter would create the table.
    if (!m_tableView)
        return;
    // Pinned to the page below the bars.
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    // The height is held at 0 when the view is still shorter than the bars, where the difference
    // would be negative.
    m_tableView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

void QNVideoHomeViewController::viewDidDisappear(bool animated)
{
    QNBaseViewController::viewDidDisappear(animated);
    QNVidelShortView::reset();
    platform::Button* button = QNVidelShortView::sharedPlayButton();
    button->hide();
    // The play button is shared, and a Qt parent deletes its children. Section cells throw their
    // views away at each layout pass, so the button is detached here to outlive the view it was
    // placed in.
    button->setParent(nullptr);
}

platform::TableView* QNVideoHomeViewController::tableView()
{
    if (m_tableView)
        return m_tableView;
    // The member is set before the data source and delegate are attached, so a callback that asks
    // for tableView() during the setup gets this table and not a second one.
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setContentInset(platform::EdgeInsets{0, 0, 30, 0});
    m_tableView->setTableFooterView(new QWidget);
    // Viewport and frame are both made transparent so that the page's grey background shows in the
    // gaps above the sections.
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_tableView->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
    m_tableView->show();
    return m_tableView;
}

// --- the loading chain ------------------------------------------------------------------

void QNVideoHomeViewController::refreshDataSource()
{
    // Answers only append, so the array must be empty before a chain starts, and an earlier chain
    // must have ended, or its sections would be added to the new ones.
    m_dataArray.clear();
    refreshDataSourceByType(0);
}

// Requests one list and, once its answer or error is in, calls itself for the next. Running them
// in sequence keeps the sections in order without sorting; a list that fails just leaves its
// sections out. The types run from 0 to 3, and the call with 4 ends the chain.
void QNVideoHomeViewController::refreshDataSourceByType(int type)
{
    if (type < 0 || type >= videoHomeChainPaths().size())
        return;
    QVariantMap parameters;
    // The progress display covers the first request alone: both of its outcomes hide it, and the
    // later lists load without one.
    if (type == 0)
        QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
    if (type == 3)
        parameters.insert(QStringLiteral("is_all"), QStringLiteral("1"));
    // The chain ends with the page: an answer for a page that has gone starts nothing.
    QPointer<QNVideoHomeViewController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(videoHomeChainPaths().at(type)), parameters,
        [self, type](const QJsonObject& answer) {
            if (!self)
                return;
            if (type == 0)
                QNHUD::hideHud(self);
            if (QNNetworkEngine::isAcceptedAnswer(answer)) {
                self->appendSections(type, answer.value(QLatin1String("data")).toObject());
                // Reloaded after each list, so the sections appear one after another instead of
                // waiting for the slowest request.
                self->tableView()->reloadData();
            } else if (type == 3) {
                // Only the last request reports a refusal or an error, so a chain that fails
                // throughout shows one hint and not four.
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
            }
            self->refreshDataSourceByType(type + 1);
        },
        [self, type](const platform::Error&) {
            if (!self)
                return;
            if (type == 0)
                QNHUD::hideHud(self);
            if (type == 3)
                QNHUD::showHint(QNUserTool::userDesp());
            self->refreshDataSourceByType(type + 1);
        });
}

// Turns one accepted answer into groups and appends them: the live and category lists give one
// group each, the on-demand and short-video lists one for each entry. A type outside 0 to 3 adds
// nothing.
void QNVideoHomeViewController::appendSections(int type, const QJsonObject& data)
{
    switch (type) {
    case 0: {
        // The live section is always there: first the tile that opens the whole list.
        auto group = std::make_shared<QNVideoGroupModel>();
        group->type = 0;
        // A model without channel data holds index 0; videoHomeCell relies on this position to
        // open the whole list, so nothing may be put before it.
        group->append(std::make_shared<QNVideoBroadcast_recomModel>());
        appendVideoHomeChildren<QNVideoBroadcast_recomModel>(*group, data.value(QLatin1String("channel_list")));
        m_dataArray.append(group);
        break;
    }
    case 1:
    case 2: {
        // Both answers have the same shape and differ in their keys and child model. A group with
        // an empty list is still appended and takes up a row.
        const bool vod = type == 1;
        for (const QJsonObject& entry :
             videoHomeObjects(data.value(vod ? QLatin1String("vod_group") : QLatin1String("short_group")))) {
            auto group = std::make_shared<QNVideoGroupModel>();
            group->type = type;
            group->group_id = QNJsonText::read(entry, QLatin1String("group_id"));
            group->group_name = QNJsonText::read(entry, QLatin1String("group_name"));
            if (vod)
                appendVideoHomeChildren<QNVidelVod_recomModel>(*group, entry.value(QLatin1String("vod_list")));
            else
                appendVideoHomeChildren<QNVidelShortModel>(*group, entry.value(QLatin1String("short_list")));
            m_dataArray.append(group);
        }
        break;
    }
    case 3: {
        auto group = std::make_shared<QNVideoGroupModel>();
        group->type = 3;
        appendVideoHomeChildren<QNVidelCategoryModel>(*group, data.value(QLatin1String("category_list")));
        // The closing tile carries no category, just the isMore mark. After five categories its
        // index is 5, so it comes last in the grid and is there even when the list is empty.
        auto more = std::make_shared<QNVidelCategoryModel>();
        more->isMore = true;
        more->index = int(group->childs.size());
        group->append(more);
        m_dataArray.append(group);
        break;
    }
    default: break;
    }
}

// --- rows -------------------------------------------------------------------------------

int QNVideoHomeViewController::sectionIndexOfRow(int row) const
{
    // Row 1 belongs to the search field, so the groups after the first are shifted by one: row 0
    // gives group 0, row 2 group 1, row 3 group 2. The mapping looks at positions, not types; if
    // the live list failed, the first group that did load stands above the search row. A result of
    // -1 means that the row has no group.
    const int section = row == 0 ? 0 : row >= 2 ? row - 1 : -1;
    return section < m_dataArray.size() ? section : -1;
}

int QNVideoHomeViewController::numberOfRowsInSection(platform::TableView*, int)
{
    // One row more than there are groups, for the search row. With no groups that single row is
    // row 0, the empty one of height 0, so the search row appears together with the first group.
    return int(m_dataArray.size()) + 1;
}

platform::TableViewCell* QNVideoHomeViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                          const platform::IndexPath& indexPath)
{
    const int row = indexPath.row;
    if (row == 1) {
        static const QString identifier = QStringLiteral("QNVideoHomeSearchRow");
        platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
        // The bar is added only when the cell is made; a reused search cell already contains one,
        // and adding another here would pile them up.
        if (!cell) {
            cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, identifier);
            cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
            cell->setShowsSeparator(false);
            auto* bar = new QNSearchBar(cell->contentView());
            bar->setGeometry(0, 16, platform::Screen::mainScreen().width(), 44);
            bar->resign();
            // A picture of a search field: the whole row takes the tap.
            bar->setAttribute(Qt::WA_TransparentForMouseEvents);
            bar->setObjectName(QStringLiteral("QNVideoHomeSearchBar"));
            bar->show();
        }
        // Looked up in the cell both times, so the member follows whichever cell is now showing
        // the search row.
        m_searchBar = cell->contentView()->findChild<QNSearchBar*>();
        return cell;
    }
    const int section = sectionIndexOfRow(row);
    // Reached by row 0 while no group is loaded; heightForRowAtIndexPath gives the same row a
    // height of 0.
    if (section < 0) {
        static const QString identifier = QStringLiteral("QNVideoHomeEmptyRow");
        platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
        if (!cell)
            cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, identifier);
        cell->setShowsSeparator(false);
        return cell;
    }
    QNVideoHomeCell2* cell = QNVideoHomeCell2::cellWithTableView(tableView, this);
    // This builds the tiles at once, and their events come back to this page because
    // cellWithTableView has made it the delegate.
    cell->setData(m_dataArray.at(section));
    return cell;
}

std::optional<double> QNVideoHomeViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                         const platform::IndexPath& indexPath)
{
    if (indexPath.row == 1)
        return SearchRowHeight;
    const int section = sectionIndexOfRow(indexPath.row);
    // Measured with the routine that later draws the row, so the two agree as long as both read
    // the same group from m_dataArray.
    return section < 0 ? 0 : QNVideoHomeCell2::heightWithContent(m_dataArray.at(section).get());
}

void QNVideoHomeViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                        const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath);
    // Other rows do nothing here, since their tiles and headers report taps through the cell's
    // delegate calls.
    if (indexPath.row == 1)
        search();
}

// --- the banner -------------------------------------------------------------------------

void QNVideoHomeViewController::banners()
{
    const int width = platform::Screen::mainScreen().width();
    m_bannersScrollView = new VRTBannerScrollView;
    // The banner is half as high as it is wide; dividing by 2.0 keeps the fraction, so a width of
    // 375 gives 187.5. The placeholder is made in the same size.
    platform::ViewFrame::setFrame(m_bannersScrollView, QRectF(0, 0, width, width / 2.0));
    m_bannersScrollView->setDelegate(this);
    m_bannersScrollView->setLoadingPlaceholderImage(
        QNMediaAdvertBanner::placeholder(QSizeF(width, width / 2.0), QStringLiteral("loading")));
    tableView()->setTableHeaderView(m_bannersScrollView);
    requestAdverts();
}

void QNVideoHomeViewController::requestAdverts()
{
    // The adverts are kept because the banner reports a tap by index alone, which open then looks
    // up in this list.
    QNMediaAdvertBanner::request(m_bannersScrollView, QStringLiteral("3"), QStringLiteral("3"),
                                 [this](const QList<ZRMainMessageInfo>& adverts) { m_bannersAdvsList = adverts; });
}

void QNVideoHomeViewController::placeholderSelectedInBannerScrollView(VRTBannerScrollView*)
{
    // A tap on the placeholder asks for the adverts again, which gives the user a way to retry.
    requestAdverts();
}

void QNVideoHomeViewController::bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView*, int index)
{
    QNMediaAdvertBanner::open(this, m_bannersAdvsList, index);
}

// --- where the rows lead ----------------------------------------------------------------

void QNVideoHomeViewController::pushPage(const QString& className, const QString& title, const QVariantMap& values)
{
    // Checked before the page is made, so that no page is created that nothing would show.
    platform::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // Class names and value keys are plain strings, so the compiler does not notice when a page or
    // one of its properties is renamed; the callers below have to be changed along with it.
    navigation->pushViewController(QNPageFactory::makePage(className, title, values), true);
}

void QNVideoHomeViewController::collectList()
{
    if (QNUserTool::isLogin())
        pushPage(QStringLiteral("QNVideoCollectionViewController"));
    else
        QNUserTool::login(this);
}

void QNVideoHomeViewController::search()
{
    pushPage(QStringLiteral("QNVideoSearchController"));
}

bool QNVideoHomeViewController::videoHomeCell(QNVideoHomeCell2* cell)
{
    // The copied pointer keeps the group alive while the page is being made, even if the cell is
    // given another one.
    const std::shared_ptr<QNVideoGroupModel> group = cell->data();
    const int index = cell->selectIndex();
    platform::NavigationController* navigation = navigationController();
    if (!group || !navigation)
        return true;
    // Short videos (type 2) have no branch, as their tiles report through the separate
    // videlShortView handlers.
    switch (group->type) {
    case 0:
        // Index 0 is the tile that appendSections put in front, so the channels start at 1 and
        // their indexes need no correction here.
        if (index == 0) {
            navigation->pushViewController(new QNVideoLiveListController, true);
        } else if (auto channel = group->child<QNVideoBroadcast_recomModel>(index)) {
            auto* page = new QNVideoBroadDetail2Controller;
            page->setChannel_id(channel->channel_id);
            navigation->pushViewController(page, true);
        }
        break;
    case 1:
        if (auto vod = group->child<QNVidelVod_recomModel>(index)) {
            pushPage(QStringLiteral("QNVideoPageViewController"), {},
                     {{QStringLiteral("video_id"), vod->vod_id},
                      {QStringLiteral("video_name"), vod->vod_name},
                      {QStringLiteral("group_desp"), group->group_name}});
        }
        break;
    case 3:
        if (auto category = group->child<QNVidelCategoryModel>(index)) {
            // Tested first because the closing tile has no category name or id to pass on.
            if (category->isMore)
                pushPage(QStringLiteral("QNVidelCategoryCollectionViewController"), {},
                         {{QStringLiteral("isAudio"), false}});
            else
                pushPage(QStringLiteral("QNVideoListViewController"), category->category_name,
                         {{QStringLiteral("videoType"), category->category_id}});
        }
        break;
    default: break;
    }
    return true;
}

bool QNVideoHomeViewController::videoHomeMore(QNVideoHomeCell2* cell)
{
    const std::shared_ptr<QNVideoGroupModel> group = cell->data();
    if (!group)
        return true;
    // An on-demand group opens the same list page as a category does, with the group's id in place
    // of the category's under the same key. Live and category sections are drawn without a header
    // and need no branch.
    if (group->type == 1)
        pushPage(QStringLiteral("QNVideoListViewController"), group->group_name,
                 {{QStringLiteral("videoType"), group->group_id}});
    else if (group->type == 2)
        pushPage(QStringLiteral("QNVidelShortViewController"), group->group_name,
                 {{QStringLiteral("group_id"), group->group_id}});
    return true;
}

bool QNVideoHomeViewController::videoHomeCellPraise(QNVideoHomeCell2* cell)
{
    const std::shared_ptr<QNVideoGroupModel> group = cell->data();
    const auto video = group ? group->child<QNVidelShortModel>(cell->selectIndex()) : nullptr;
    if (!video)
        return true;
    // The two empty arguments at the end mean that this page does nothing with the outcome; a like
    // that fails is not reported here.
    QNNetworkEngine::shareInstance().networkEngineWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("video/like")),
        {{QStringLiteral("video_id"), video->short_id}, {QStringLiteral("user_id"), QNUserTool::user_ID()}}, {}, {});
    return true;
}

bool QNVideoHomeViewController::videoHomeCellShare(QNVideoHomeCell2* cell)
{
    const std::shared_ptr<QNVideoGroupModel> group = cell->data();
    const auto video = group ? group->child<QNVidelShortModel>(cell->selectIndex()) : nullptr;
    if (!video)
        return true;
    // The link is joined on after arg has filled in the name, so percent signs inside it cannot be
    // taken for place markers.
    const QString text =
        QStringLiteral("我正通过@无线栖川 手机客户端观看《%1》").arg(video->short_name) + QNUserTool::shareUrl();
    QNUserTool::shareBy(this, video->short_name, text, QVariant(platform::Bundle::mainBundle().primaryIcon()),
                        QString(), 1, false);
    return true;
}
