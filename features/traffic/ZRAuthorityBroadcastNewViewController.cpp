/*
 * Shows collected and nearby roads as two table sections, read straight from the stores of
 * ZRRoadConditionAppData, with no copy kept here. A store signal leads to storeChanged, which
 * either reloads the table or sets m_needsReloadTableView for viewWillAppear to act on. Row taps,
 * searches and the button to all roads put their value in m_segueSender and then perform a segue,
 * and prepareForSegue hands the value to the destination as a property.
 */
#include "features/traffic/ZRAuthorityBroadcastNewViewController.h"

#include "app/ZRRoadConditionAppData.h"
#include "base/GWImageService.h"
#include "features/traffic/ZRAuthorityBroadCastCustomRoadConditionEmptyCell.h"
#include "features/traffic/ZRAuthorityBroadCastCustomRoadConditionHeaderView.h"
#include "features/traffic/ZRAuthorityBroadCastNearbyRoadConditionHeaderView.h"
#include "features/traffic/ZRBroadcastSwitchView.h"
#include "features/traffic/ZRRoadBroadcastMainViewController.h"
#include "features/traffic/ZRRoadConditionRequests.h"
#include "features/traffic/ZRRoadDetailTableViewCell.h"
#include "features/traffic/ZRRoadSearchField.h"
#include "platform/AnalyticsService.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Dispatch.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/StoryboardSegue.h"
#include "platform/TableView.h"
#include "services/platformserver/ZRAppData.h"

#include <QPointer>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRAuthorityBroadcastNewViewController)

namespace zrauthoritybroadcastnew {
// Used both to register the factory and to dequeue record rows; the two must agree.
const QString RecordCellIdentifier = QStringLiteral("CellID");
} // namespace zrauthoritybroadcastnew

ZRAuthorityBroadcastNewViewController::ZRAuthorityBroadcastNewViewController(QObject* parent)
    : GWAppScrollViewController(parent)
{
}

ZRAuthorityBroadcastNewViewController::~ZRAuthorityBroadcastNewViewController()
{
    removeObserversForRoadConditon();
}

// Null until viewDidLoad has made the table.
platform::ScrollView* ZRAuthorityBroadcastNewViewController::scrollView() const
{
    return m_tableView;
}

void ZRAuthorityBroadcastNewViewController::viewDidLoad()
{
    const QSize screen = platform::Screen::mainScreen().size();
    m_tableView = new platform::TableView(view());
    m_tableView->setGeometry(0, 64, screen.width(), screen.height() - 64);
    m_tableView->setFrameShape(QFrame::NoFrame);
    // The table is made before this call, so scrollView() already returns it while the base class
    // sets itself up.
    GWAppScrollViewController::viewDidLoad();
    setTitle(QStringLiteral("权威播报"));
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(
        GWImageService::imageNamed(QStringLiteral("Roadcodition_LocationNormal")), [this] { locationButtonTouched(); },
        this));
    configureTableView();
    // Comes last because it calls storeChanged at once, which may reload the table and so needs
    // the data source and cell factories in place.
    addObserversForRoadConditon();
}

void ZRAuthorityBroadcastNewViewController::configureTableView()
{
    m_tableView->registerCellFactory(zrauthoritybroadcastnew::RecordCellIdentifier, [](const QString& identifier) {
        return new ZRRoadDetailTableViewCell(identifier);
    });
    m_tableView->registerCellFactory(
        ZRAuthorityBroadCastCustomRoadConditionEmptyCell::ReuseIdentifier,
        [](const QString& identifier) { return new ZRAuthorityBroadCastCustomRoadConditionEmptyCell(identifier); });
    // No separators below the last row.
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->tableFooterView()->resize(0, 0);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void ZRAuthorityBroadcastNewViewController::addObserversForRoadConditon()
{
    // Makes a repeated call harmless: otherwise one store change would run storeChanged once for
    // each earlier call.
    removeObserversForRoadConditon();
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    m_observations = {
        connect(state.userCollectionRoadConditionStore(), &ZRInterfaceDataStore::interfaceResultDataChanged, this,
                &ZRAuthorityBroadcastNewViewController::storeChanged),
        connect(state.nearbyRoadConditionStore(), &ZRInterfaceDataStore::interfaceResultDataChanged, this,
                &ZRAuthorityBroadcastNewViewController::storeChanged),
    };
    // The initial call.
    storeChanged();
}

void ZRAuthorityBroadcastNewViewController::removeObserversForRoadConditon()
{
    // std::as_const keeps the range loop from detaching the list, which Qt shares implicitly.
    for (const QMetaObject::Connection& connection : std::as_const(m_observations))
        disconnect(connection);
    m_observations.clear();
}

void ZRAuthorityBroadcastNewViewController::storeChanged()
{
    // The table reloads whole (its header views stay), whichever store changed.
    platform::NavigationController* navigation = navigationController();
    // A page that is covered, or not yet in a navigation controller, just notes the change.
    // However many changes arrive meanwhile, viewWillAppear then reloads once.
    if (!navigation || navigation->visibleViewController() != this) {
        m_needsReloadTableView = true;
        return;
    }
    QPointer<ZRAuthorityBroadcastNewViewController> self(this);
    // The block looks at the QPointer when it runs, as the page may have been destroyed since it
    // was handed over.
    platform::dispatchMain([self] {
        if (!self)
            return;
        self->m_tableView->reloadData();
        // A reload reads both stores afresh, so it also settles a change noted earlier.
        self->m_needsReloadTableView = false;
    });
}

void ZRAuthorityBroadcastNewViewController::viewWillAppear(bool animated)
{
    GWAppScrollViewController::viewWillAppear(animated);
    // Tests the member instead of calling broadcastSwitchView(), which would create the panel just
    // to hide it.
    if (m_broadcastSwitchView)
        m_broadcastSwitchView->hide();
    if (m_needsReloadTableView) {
        m_tableView->reloadData();
        m_needsReloadTableView = false;
    }
}

QVariantList ZRAuthorityBroadcastNewViewController::collectedRecords() const
{
    return ZRRoadConditionAppData::shareInstance().userCollectionRoadConditionStore()->interfaceResultData();
}

QVariantList ZRAuthorityBroadcastNewViewController::nearbyRecords() const
{
    return ZRRoadConditionAppData::shareInstance().nearbyRoadConditionStore()->interfaceResultData();
}

// QList::value returns an invalid QVariant for a row out of range instead of asserting. That is
// what the empty row gets: section 0, row 0 of an empty list.
QVariant ZRAuthorityBroadcastNewViewController::itemAtIndexPath(const platform::IndexPath& indexPath) const
{
    if (indexPath.section == 0)
        return collectedRecords().value(indexPath.row);
    if (indexPath.section == 1)
        return nearbyRecords().value(indexPath.row);
    return {};
}

int ZRAuthorityBroadcastNewViewController::numberOfSectionsInTableView(platform::TableView*)
{
    return 2;
}

int ZRAuthorityBroadcastNewViewController::numberOfRowsInSection(platform::TableView*, int section)
{
    // Section 0 has at least one row: 0 records give 1 row, 1 record also gives 1, and 5 give 5. A
    // single row therefore does not tell whether there is a record, so the methods below test the
    // list itself.
    if (section == 0)
        return std::max<int>(1, int(collectedRecords().size()));
    return int(nearbyRecords().size());
}

platform::TableViewCell* ZRAuthorityBroadcastNewViewController::cellForRowAtIndexPath(
    platform::TableView* tableView, const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0 && collectedRecords().isEmpty())
        return tableView->dequeueReusableCell(ZRAuthorityBroadCastCustomRoadConditionEmptyCell::ReuseIdentifier,
                                              indexPath);
    // The unchecked cast relies on configureTableView having registered a factory for this
    // identifier that makes ZRRoadDetailTableViewCell.
    auto* cell = static_cast<ZRRoadDetailTableViewCell*>(
        tableView->dequeueReusableCell(zrauthoritybroadcastnew::RecordCellIdentifier, indexPath));
    cell->bindData(itemAtIndexPath(indexPath));
    return cell;
}

std::optional<double> ZRAuthorityBroadcastNewViewController::heightForRowAtIndexPath(
    platform::TableView*, const platform::IndexPath& indexPath)
{
    // Has to stay the same test as in cellForRowAtIndexPath, or a record would get the empty row's
    // height of 78 and the empty row the 52 of a record.
    if (indexPath.section == 0 && collectedRecords().isEmpty())
        return EmptyRowHeight;
    return RowHeight;
}

std::optional<double> ZRAuthorityBroadcastNewViewController::heightForHeaderInSection(platform::TableView*, int section)
{
    return section == 0 ? ZRAuthorityBroadCastCustomRoadConditionHeaderView::Height
                        : ZRAuthorityBroadCastNearbyRoadConditionHeaderView::Height;
}

QWidget* ZRAuthorityBroadcastNewViewController::viewForHeaderInSection(platform::TableView*, int section)
{
    // Made once and given again at each reload, so the keyword typed stays.
    if (section == 0) {
        if (!m_customHeader) {
            // Made without a parent. The QPointer turns null if the header gets deleted, and the
            // next call then makes and connects a new one.
            m_customHeader = new ZRAuthorityBroadCastCustomRoadConditionHeaderView;
            connect(m_customHeader->voiceButton(), &QAbstractButton::clicked, this,
                    &ZRAuthorityBroadcastNewViewController::userCollectRoadConditionHeadViewVoiceButtonTouched);
        }
        return m_customHeader;
    }
    if (!m_nearbyHeader) {
        m_nearbyHeader = new ZRAuthorityBroadCastNearbyRoadConditionHeaderView;
        connect(m_nearbyHeader->moreButton(), &QAbstractButton::clicked, this,
                &ZRAuthorityBroadcastNewViewController::nearbyRoadConditionHeadViewMoreButtonTouched);
        connect(m_nearbyHeader->searchTextField(), &QLineEdit::returnPressed, this,
                &ZRAuthorityBroadcastNewViewController::textFieldShouldReturn);
    }
    return m_nearbyHeader;
}

void ZRAuthorityBroadcastNewViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                                    const platform::IndexPath& indexPath)
{
    const ZRRoadConditionBroadcastInfo* report = ZRRoadConditionBroadcastInfo::reportIn(itemAtIndexPath(indexPath));
    if (!report) {
        // The empty row cannot be selected.
        tableView->deselectRowAtIndexPath(indexPath, false);
        return;
    }
    // Must be set before the segue is performed, since prepareForSegue takes the value from this
    // member and ignores its sender argument.
    m_segueSender = report->identifier;
    performSegueWithIdentifier(QStringLiteral("RoadConditionDetail"), nullptr);
}

bool ZRAuthorityBroadcastNewViewController::textFieldShouldReturn()
{
    // The field belongs to the header made in viewForHeaderInSection, so until the table has asked
    // for that header there is nothing to search.
    if (ZRRoadSearchField* field = m_nearbyHeader ? m_nearbyHeader->searchTextField() : nullptr) {
        // The segue is performed from the callback, which receives the keyword, and not directly
        // on the return key.
        field->searchFromReturnKey(this, [this](const QString& keyword) {
            m_segueSender = keyword;
            performSegueWithIdentifier(QStringLiteral("AllRoadCondition"), nullptr);
        });
    }
    return true;
}

void ZRAuthorityBroadcastNewViewController::nearbyRoadConditionHeadViewMoreButtonTouched()
{
    // Clears what an earlier tap or search left. Otherwise the list of all roads would open with
    // an old keyword, or with a road's identifier as its search text.
    m_segueSender = QVariant();
    performSegueWithIdentifier(QStringLiteral("AllRoadCondition"), nullptr);
}

// Values go over by property name, so this class needs no knowledge of the destination's type. Qt
// turns an undeclared name into a dynamic property without an error, so a rename in the
// destination has to be repeated here.
void ZRAuthorityBroadcastNewViewController::prepareForSegue(platform::StoryboardSegue& segue, QObject*)
{
    platform::ViewController* destination = segue.destinationViewController();
    if (!destination)
        return;
    if (segue.identifier() == QLatin1String("AllRoadCondition")) {
        // Counted for keyword searches as well as for the button, as both use this segue.
        platform::AnalyticsService::shared().event(QStringLiteral("E_C_trafficList_moreRoadClick"));
        destination->setProperty("searchString", m_segueSender.toString());
    } else if (segue.identifier() == QLatin1String("RoadConditionDetail")) {
        // Passed on as the QVariant it is, while the search text above is converted to a string,
        // which is empty for an invalid QVariant.
        destination->setProperty("roadID", m_segueSender);
    }
}

// Creates the panel on first use; hasBroadcastSwitchView() tells whether that has happened without
// causing it.
ZRBroadcastSwitchView* ZRAuthorityBroadcastNewViewController::broadcastSwitchView()
{
    if (!m_broadcastSwitchView) {
        m_broadcastSwitchView = new ZRBroadcastSwitchView(view());
        m_broadcastSwitchView->setBroadcastSwitchViewType(1);
        // An explicit hide keeps Qt from showing the panel together with its parent view.
        m_broadcastSwitchView->hide();
    }
    return m_broadcastSwitchView;
}

void ZRAuthorityBroadcastNewViewController::userCollectRoadConditionHeadViewVoiceButtonTouched()
{
    showHideBroadCastSwitchView();
}

// Toggles the panel and works out its place at each showing, so it follows the view's present
// width: in a view 375 wide, a panel 150 wide starts at 375 - 52 - 150 = 173.
void ZRAuthorityBroadcastNewViewController::showHideBroadCastSwitchView()
{
    ZRBroadcastSwitchView* panel = broadcastSwitchView();
    // isHidden() looks at the panel's own state, whereas isVisible() would also depend on its
    // parents being shown.
    if (!panel->isHidden()) {
        panel->hide();
        return;
    }
    // 52 points from the right edge, 8 below the top bars.
    panel->move(view()->width() - 52 - panel->width(), 64 + 8);
    panel->show();
    // The table is a sibling in the same view, so the panel has to be on top of it to be seen and
    // clicked.
    panel->raise();
}

void ZRAuthorityBroadcastNewViewController::locationButtonTouched()
{
    ZRRoadBroadcastMainViewController::popToRoadMap(navigationController());
}

// Decides on leaving whether the read-out goes on. The base class is called first, and the stack
// is examined afterwards.
void ZRAuthorityBroadcastNewViewController::willMoveToParentViewController(platform::ViewController* parent)
{
    GWAppScrollViewController::willMoveToParentViewController(parent);
    platform::NavigationController* navigation = navigationController();
    // A parent that is set means the page is being added, so there is nothing to stop.
    if (parent || !navigation)
        return;
    const QList<platform::ViewController*> stack = navigation->viewControllers();
    if (stack.isEmpty())
        return;
    // The page under this one (the stack may already have let this one go).
    const qsizetype index = stack.indexOf(this);
    // With the stack [map, this] the index is 1 and the page below is the map at 0. If this page
    // is already gone, [map] gives -1 and the last entry is taken. Index 0 means nothing lies
    // below; the cast of null then yields null and the read-out stops.
    platform::ViewController* below = index > 0 ? stack.at(index - 1) : index < 0 ? stack.last() : nullptr;
    if (!qobject_cast<ZRRoadBroadcastMainViewController*>(below))
        ZRRoadConditionAppData::shareInstance().stopRoadConditionVoice();
}

void ZRAuthorityBroadcastNewViewController::loadNearbyRoadCondition()
{
    ZRRoadConditionRequests::loadNearbyStore(QStringLiteral("3"));
}

void ZRAuthorityBroadcastNewViewController::loadUserCollectRoadCondition()
{
    ZRUserCollectRoadConditionInterfaceStore* store =
        ZRRoadConditionAppData::shareInstance().userCollectionRoadConditionStore();
    // The load call takes no parameters itself, so they have to be on the store first. Both
    // handlers are empty: new records reach the table through the observed store signal, and an
    // error shows no message from here.
    store->setParams(ZRRoadConditionRequests::collectedParams());
    store->loadDataWithCompletionHandler([](const QVariant&) {}, [](const platform::Error&) {});
}

// This page does not observe the all-roads store, so the result changes no row here.
void ZRAuthorityBroadcastNewViewController::loadAllRoadCondition()
{
    auto params = std::make_shared<ZRRoadConditionBroadcastInterfaceParams>();
    params->userID = ZRRoadConditionRequests::userId();
    params->keyword = QStringLiteral("");
    ZRAllRoadConditionInterfaceStore* store = ZRRoadConditionAppData::shareInstance().allRoadConditionStore();
    store->setParams(params);
    store->loadDataWithCompletionHandler([](const QVariant&) {}, [](const platform::Error&) {});
}
