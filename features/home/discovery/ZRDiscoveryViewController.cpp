/*
 * Shows the discovery page's tiles in a ratio-based grid and opens a page for the tile that is
 * tapped. A single static table is read twice at load, once into position records and once into
 * items, so the same section and row index finds both. The collection view takes its counts and
 * measures from the positions, and its cells and taps from the items. Both lists must therefore be
 * filled before the view gets its data source. Row 0 of each section is its title, which the
 * colouring and the selection rule depend on.
 */
#include "features/home/discovery/ZRDiscoveryViewController.h"

#include "base/ZRAppConfig.h"
#include "base/ZRRatioRectangularCollectionViewLayout.h"
#include "features/account/QNUserTool.h"
#include "features/home/ZRAppItemViewControllerConverter.h"
#include "features/home/ZRDiscoveryCollectiionViewCell.h"
#include "platform/AnalyticsService.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/Storyboard.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRChannelInfo.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRDiscoveryViewController)

namespace ZRDiscoveryTable {

// These ratios are width over height, apart from Third, which is a share of the content width.
constexpr double Third = 1.0 / 3.0;
constexpr double TallRatio = 0.76;
// Chosen with TallRatio, two short tiles and the gap of 2 between them equal one tall tile: at a
// width of 114, a tall tile is 114 / 0.76 = 150 high and a short one 114 * 37 / 57 = 74, and 74 +
// 2 + 74 = 150.
constexpr double ShortRatio = 57.0 / 37.0;
// A title 360 wide is 40 high.
constexpr double TitleRatio = 9;

// One row of the table: place, cell, caption, picture, page class and its argument.
struct Row {
    // Row index, within the same section, of the item above this one. Negative values name no row
    // and are handed to the layout unchanged.
    int top;
    // The same for the item to the left. In the first section the last tile has top 3 and left 2:
    // it sits below the short tile of row 3 and to the right of the tall tile of row 2.
    int left;
    int lineSpacingCount;
    char cell; // 'T' title, 'B' tall, 'S' short
    const char* title;
    const char* imageName;
    // Must equal the name the class is registered under, since the page is created from this
    // string. It is empty for titles and for the violation tile, which is handled by its caption.
    const char* pageClass;
    int channelId; // 0 for none
};

struct Section {
    // Width over height of the whole section: at a width of 360, 1.8 gives a height of 200 and 360
    // / 127 gives 127.
    double widthHeightRadio;
    QList<Row> rows;
};

// Builds the table anew on each call. The order matters: the title comes first in each section,
// and the neighbour numbers are row indexes, so inserting or moving a row means renumbering the
// rows that refer to those after it.
QList<Section> sections()
{
    return {
        {1.8,
         {{-2, -2, 1, 'T', "交通信息", "", "", 0},
          {0, -2, 1, 'B', "路况详情", "DiscoveryTrafficlamp", "ZRRoadBroadcastMainViewController", 0},
          {0, 1, 1, 'B', "路况视频", "DiscoveryRoadCondition", "VRTRoadMapViewController", 0},
          {0, 2, 2, 'S', "高速路况", "DiscoveryHighway", "ZRHighSpeedRoadViewController", 0},
          {3, 2, 2, 'S', "违章查询", "DiscoveryTrafficViolation", "", 0}}},
        {1.8,
         {{-2, -2, 1, 'T', "新闻资讯", "", "", 0},
          {0, -2, 1, 'B', "政务发布", "DiscoveryGoverment", "ZRGovernmentNewsInfoViewController", 0},
          {0, 1, 1, 'S', "热点新闻", "DiscoveryHotNews", "ZRNewsInfoViewController", 257},
          {0, 2, 2, 'S', "天下新闻", "DiscoveryWorldNews", "ZRNewsInfoViewController", 258},
          {2, 1, 2, 'S', "栖川知道", "DiscoveryLocalNews", "ZRNewsInfoViewController", 256},
          {3, 4, 2, 'S', "生活娱乐", "DiscoveryLifeStyle", "ZRNewsInfoViewController", 266}}},
        {360.0 / 127.0,
         {{-2, -2, 1, 'T', "精彩节目", "", "", 0},
          {0, -2, 1, 'S', "听广播", "DiscoveryRadio", "QNAudioHomeViewController", 0},
          {0, 1, 1, 'S', "看电视", "DiscoveryVideo", "QNVideoHomeViewController", 0}}},
        {1.8,
         {{-2, -2, 2, 'T', "生活服务", "", "", 0},
          {0, -2, 2, 'S', "爆料社区", "DiscoveryReporting", "QNCommunityHomeController", 0},
          {0, 1, 2, 'S', "民意调查", "DiscoverySurvey", "QNInvestigationHomeViewController", 0},
          {0, 2, 2, 'S', "优惠好礼", "DiscoveryCoupon", "QNCouponHomeController", 0},
          {1, -1, 2, 'S', "旅游资讯", "DiscoveryTravel", "QNTravelHomeViewController", 0},
          {2, 4, 1, 'S', "便民热线", "DiscoveryCall", "QNHotlineTableViewController", 0},
          {3, 5, 1, 'S', "商旅预订", "DiscoveryBooking", "VRTWebViewController", 0}}},
    };
}

QString cellIdentifier(char cell)
{
    // Any letter other than T and B gives the small cell.
    switch (cell) {
    case 'T': return ZRDiscoveryCollectiionViewCell::TitleCell;
    case 'B': return ZRDiscoveryCollectiionViewCell::BigCell;
    default: return ZRDiscoveryCollectiionViewCell::SmallCell;
    }
}

// The analytics event of a tile, by its page class and title; empty for none.
QString eventOf(const ZRDiscoveryItem& item)
{
    // Keyed by caption because four news tiles share one page class and could not be told apart by
    // it. The captions must match the table exactly, so renaming a tile there without changing it
    // here loses its event. Tiles such as "听广播" have no entry and give an empty string; the road
    // video and violation events are sent where those taps are handled.
    static const QHash<QString, QString> byTitle = {
        {QStringLiteral("栖川知道"), QStringLiteral("E_C_service_zrKnowsClick")},
        {QStringLiteral("热点新闻"), QStringLiteral("E_C_service_hotNewsClick")},
        {QStringLiteral("生活娱乐"), QStringLiteral("E_C_service_liveEnjoymentClick")},
        {QStringLiteral("天下新闻"), QStringLiteral("E_C_service_worldNewsClick")},
        {QStringLiteral("商旅预订"), QStringLiteral("E_C_service_businessBookClick")},
        {QStringLiteral("高速路况"), QStringLiteral("E_C_service_highspeedTrafficClick")},
        {QStringLiteral("路况详情"), QStringLiteral("E_C_service_serviceTrafficClick")},
    };
    return byTitle.value(item.title);
}

} // namespace ZRDiscoveryTable

ZRDiscoveryViewController::ZRDiscoveryViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRDiscoveryViewController::~ZRDiscoveryViewController() = default;

void ZRDiscoveryViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    // The page may be loaded outside a navigation controller, in which case there is no bar to
    // tint.
    if (navigationController())
        navigationController()->navigationBar()->setTintColor(QColor(249, 112, 112));
    // Both lists come before the collection view, whose data source calls read them.
    createLayout();
    createItems();

    auto* layout = new ZRRatioRectangularCollectionViewLayout;
    layout->setInteritemSpacing(2);
    layout->setLineSpacing(2);
    layout->setSectionInset({8, 7, 8, 6});
    m_collectionView = new platform::CollectionView(layout, view());
    // The layout is needed to construct the view, so it can only become the view's child
    // afterwards; from then on it is destroyed together with the view.
    layout->setParent(m_collectionView);
    m_collectionView->setGeometry(QRect(QPoint(0, 0), platform::Screen::mainScreen().size()));
    platform::ViewColors::setBackgroundColor(m_collectionView, Qt::white);
    // All three identifiers use one cell class; each one the table can produce has to be
    // registered before a cell is requested.
    for (const QString& identifier :
         {ZRDiscoveryCollectiionViewCell::SmallCell, ZRDiscoveryCollectiionViewCell::BigCell,
          ZRDiscoveryCollectiionViewCell::TitleCell})
        m_collectionView->registerClass<ZRDiscoveryCollectiionViewCell>(identifier);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->show();
}

void ZRDiscoveryViewController::viewDidAppear(bool animated)
{
    GWAppBaseViewController::viewDidAppear(animated);
    // Done on each appearance, so the insets follow the page's current layout guide lengths.
    insetGridBelowTheBars(this, m_collectionView);
}

void ZRDiscoveryViewController::insetGridBelowTheBars(platform::ViewController* page, platform::ScrollView* grid)
{
    if (!page || !grid)
        return;
    page->setAutomaticallyAdjustsScrollViewInsets(false); // the inset below clears the bars
    // With guides of 64 at the top and 49 at the bottom, the insets become 74 and 49. Automatic
    // adjustment is switched off first, as otherwise the bars could be counted twice.
    grid->setContentInset({double(page->topLayoutGuideLength() + 10), 0, double(page->bottomLayoutGuideLength()), 0});
}

void ZRDiscoveryViewController::createLayout()
{
    // Clearing first keeps a repeated call from adding the sections a second time.
    m_positions.clear();
    for (const auto& section : ZRDiscoveryTable::sections()) {
        ZRRatioRectangularSectionPosition sectionPosition;
        sectionPosition.widthHeightRadio = section.widthHeightRadio;
        for (const auto& row : section.rows) {
            const bool title = row.cell == 'T';
            ZRRatioRectangularItemPosition position;
            position.rowOfTopNeighboutItem = row.top;
            position.rowOfLeftNeighboutItem = row.left;
            position.lineSpacingCount = row.lineSpacingCount;
            // Three tiles across have two gaps between them; a title fills the whole width and has
            // none.
            position.interitemSpacingCount = title ? 0 : 2;
            position.widthRadioOfContent = title ? 1 : ZRDiscoveryTable::Third;
            // Titles are 9, tall tiles 0.76, and whatever is left gets the short ratio, matching
            // the fallback in cellIdentifier.
            position.widthHeightRatio = title ? ZRDiscoveryTable::TitleRatio
                : row.cell == 'B'             ? ZRDiscoveryTable::TallRatio
                                              : ZRDiscoveryTable::ShortRatio;
            sectionPosition.addItemPosition(position);
        }
        m_positions.append(sectionPosition);
    }
}

// Adds one item per table row, without skipping any, so that the indexes stay in step with those
// of createLayout.
void ZRDiscoveryViewController::createItems()
{
    m_items.clear();
    for (const auto& section : ZRDiscoveryTable::sections()) {
        QList<ZRDiscoveryItem> items;
        for (const auto& row : section.rows) {
            ZRDiscoveryItem item;
            // The captions are Chinese text in plain char literals and need decoding as UTF-8.
            item.title = QString::fromUtf8(row.title);
            item.imageName = QString::fromUtf8(row.imageName);
            item.cellIdentifier = ZRDiscoveryTable::cellIdentifier(row.cell);
            item.viewControllerClass = QString::fromUtf8(row.pageClass);
            // A news tile carries its channel as the argument: "热点新闻" gets a channel of that name
            // with id 257. The web tile carries the booking address from the app configuration,
            // and the remaining tiles leave the argument empty.
            if (row.channelId) {
                ZRChannelInfo channel;
                channel.name = item.title;
                channel.id = row.channelId;
                item.arguments = QVariant::fromValue(channel);
            } else if (item.viewControllerClass == QLatin1String("VRTWebViewController")) {
                item.arguments = ZRAppConfig::shareInstance().travelBookingURL();
            }
            items.append(item);
        }
        m_items.append(items);
    }
}

ZRDiscoveryItem ZRDiscoveryViewController::itemAtIndexPath(const platform::IndexPath& indexPath) const
{
    // QList::value returns a default for an index out of range, so a bad section or row gives an
    // empty item instead of a failed assertion. Such an item has no page class, and a tap on it
    // does nothing.
    return m_items.value(indexPath.section).value(indexPath.row);
}

ZRRatioRectangularItemPosition ZRDiscoveryViewController::positonAtIndexPath(const platform::IndexPath& indexPath) const
{
    // Out-of-range indexes give a default position in the same way.
    return m_positions.value(indexPath.section).itemsPositions().value(indexPath.row);
}

int ZRDiscoveryViewController::numberOfSectionsInCollectionView(platform::CollectionView*)
{
    return int(m_positions.size());
}

int ZRDiscoveryViewController::numberOfItemsInSection(platform::CollectionView*, int section)
{
    // Counts the title row too: the first section has 5 items for its 4 tiles. An unknown section
    // has 0.
    return int(m_positions.value(section).itemsPositions().size());
}

platform::CollectionViewCell* ZRDiscoveryViewController::cellForItemAtIndexPath(
    platform::CollectionView* collectionView, const platform::IndexPath& indexPath)
{
    const ZRDiscoveryItem item = itemAtIndexPath(indexPath);
    // A default item has no identifier, and the small cell stands in because an empty one was
    // never registered.
    const QString identifier =
        item.cellIdentifier.isEmpty() ? ZRDiscoveryCollectiionViewCell::SmallCell : item.cellIdentifier;
    auto* cell =
        qobject_cast<ZRDiscoveryCollectiionViewCell*>(collectionView->dequeueReusableCell(identifier, indexPath));
    if (!cell)
        return nullptr;
    // The background is set in both branches because a dequeued cell may still carry the colour of
    // the row it showed before.
    if (indexPath.row == 0) {
        cell->setCellBackgroundColor(Qt::transparent);
    } else {
        // Odd rows get the lighter grey, 247, and even rows 243, so row 1 and row 2 differ
        // slightly.
        cell->setCellBackgroundColor(indexPath.row % 2 ? QColor(247, 247, 247) : QColor(243, 243, 243));
        cell->setSelectedBackgroundColor(QColor(232, 232, 232));
    }
    cell->configureWithData(item);
    return cell;
}

bool ZRDiscoveryViewController::shouldSelectItemAtIndexPath(platform::CollectionView*,
                                                            const platform::IndexPath& indexPath)
{
    // Titles cannot be selected, so they need no selected background either.
    return indexPath.row != 0;
}

void ZRDiscoveryViewController::didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                                         const platform::IndexPath& indexPath)
{
    // Deselecting at once leaves no tile highlighted when the user comes back from the opened
    // page.
    collectionView->deselectItemAtIndexPath(indexPath);
    const ZRDiscoveryItem item = itemAtIndexPath(indexPath);
    platform::AnalyticsService& analytics = platform::AnalyticsService::shared();
    // Has to come before the test for an empty class: this tile has none and would otherwise be
    // ignored like a title.
    if (item.title == QStringLiteral("违章查询")) {
        openViolationQueries();
        return;
    }
    if (item.viewControllerClass.isEmpty())
        return;
    // This page is the initial controller of a storyboard, not an instance made by the class
    // registry, so it branches off before the general path and sends its own event.
    if (item.viewControllerClass == QLatin1String("VRTRoadMapViewController")) {
        analytics.event(QStringLiteral("E_C_service_serviceTrafficVideoClick"));
        auto board = platform::Storyboard::storyboardWithName(QStringLiteral("RoadCondition"));
        pushViewControllerHidingBottomBar(board ? board->instantiateInitialViewController() : nullptr);
        return;
    }
    const QString event = ZRDiscoveryTable::eventOf(item);
    // The event goes out before the page is created, so the tap is counted even if the registry
    // has no such class.
    if (!event.isEmpty())
        analytics.event(event);
    platform::ViewController* page = platform::ClassRegistry::shared().create(item.viewControllerClass);
    if (!page)
        return; // the class is not built yet: the registry wrote its console line
    page->setTitle(item.title);
    // The argument is passed by property name, which spares this code the pages' headers. The
    // names must match the properties the pages declare, because QObject::setProperty accepts an
    // unknown name silently as a dynamic property. Both are set before the push, so the page has
    // its argument by the time it is shown.
    if (item.viewControllerClass == QLatin1String("ZRNewsInfoViewController"))
        page->setProperty("currentChannelInfo", item.arguments);
    else if (item.viewControllerClass == QLatin1String("VRTWebViewController"))
        page->setProperty("webPageURLString", item.arguments);
    pushViewControllerHidingBottomBar(page);
}

void ZRDiscoveryViewController::openViolationQueries()
{
    // Without a login this only asks for one and returns; neither the event nor the query page
    // follows from this tap.
    if (!ZRAppData::shareInstance().isLogin) {
        // After a login the user taps the tile again.
        QNUserTool::askForLogin(this, [this] { QNUserTool::login(this); });
        return;
    }
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_service_serviceViolationQueryClick"));
    ZRAppItemViewControllerConverter::pushViolationQueries(this);
}

// This and the following layout answers always hold a value, never an empty optional; an index
// without a record answers with the defaults of the position types.
std::optional<double> ZRDiscoveryViewController::sectionWidthHeightRadioForSectionAtIndex(CollectionView*, Layout*,
                                                                                          int section)
{
    return m_positions.value(section).widthHeightRadio;
}

// A third of the content width for tiles, 1 for titles.
std::optional<double> ZRDiscoveryViewController::itemWidthRadioOfContentForItemAtIndexPath(CollectionView*, Layout*,
                                                                                           const IndexPath& indexPath)
{
    return positonAtIndexPath(indexPath).widthRadioOfContent;
}

// With the width known, this ratio fixes the height: 9 for titles, 0.76 or 57 / 37 for tiles.
std::optional<double> ZRDiscoveryViewController::itemWidthHeightRadioForItemAtIndexPath(CollectionView*, Layout*,
                                                                                        const IndexPath& indexPath)
{
    return positonAtIndexPath(indexPath).widthHeightRatio;
}

std::optional<int> ZRDiscoveryViewController::interitemSpacingCountAtIndexPath(CollectionView*, Layout*,
                                                                               const IndexPath& indexPath)
{
    return positonAtIndexPath(indexPath).interitemSpacingCount;
}

std::optional<int> ZRDiscoveryViewController::lineSpacingCountAtIndexPath(CollectionView*, Layout*,
                                                                          const IndexPath& indexPath)
{
    return positonAtIndexPath(indexPath).lineSpacingCount;
}

// The neighbour answers are row numbers within the item's own section, straight from the table,
// including the negative ones.
std::optional<int> ZRDiscoveryViewController::topNeighbourRowOfItemAtIndexPath(CollectionView*, Layout*,
                                                                               const IndexPath& indexPath)
{
    return positonAtIndexPath(indexPath).rowOfTopNeighboutItem;
}

std::optional<int> ZRDiscoveryViewController::leftNeighbourRowOfItemAtIndexPath(CollectionView*, Layout*,
                                                                                const IndexPath& indexPath)
{
    return positonAtIndexPath(indexPath).rowOfLeftNeighboutItem;
}
