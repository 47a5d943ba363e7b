/*
 * Stacks a search field and two titled road tables in one scroll view, with the frames worked out
 * in layoutContent. viewDidLoad builds the views, lays them out with both tables at height 0 and
 * starts two independent requests. Each successful answer fills its own list, sets its table's
 * height, lays out again and reloads that table. The controller is data source and delegate of
 * both tables, and listOf picks the list by the table that asks. Segue values travel through
 * m_segueSender to prepareForSegue.
 */
#include "features/traffic/ZRAuthorityBroadcastViewController.h"

#include "base/GWImageService.h"
#include "features/traffic/ZRBroadcastSwitchView.h"
#include "features/traffic/ZRRoadConditionRequests.h"
#include "features/traffic/ZRRoadDetailTableViewCell.h"
#include "features/traffic/ZRRoadListHeaderStyle.h"
#include "features/traffic/ZRRoadSearchField.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/StoryboardSegue.h"
#include "platform/TableView.h"
#include "services/platformserver/ZRNearbyRoadConditionBroadcastInfo.h"
#include "services/platformserver/ZRRoadConditionBroadcastDetailInfo.h"
#include "services/platformserver/ZRRoadConditionBroadcastNetworkEngine.h"

#include <QLabel>
#include <QPointer>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRAuthorityBroadcastViewController)

ZRAuthorityBroadcastViewController::ZRAuthorityBroadcastViewController(QObject* parent)
    : GWAppScrollViewController(parent)
{
}

void ZRAuthorityBroadcastViewController::viewDidLoad()
{
    const QSize screen = platform::Screen::mainScreen().size();
    m_contentScrollView = new platform::ScrollView(view());
    m_contentScrollView->setGeometry(0, 64, screen.width(), screen.height() - 64);
    m_contentScrollView->setFrameShape(QFrame::NoFrame);
    // Handed over before the base class's viewDidLoad, so the scroll view is already set while
    // that runs.
    setScrollView(m_contentScrollView);
    GWAppScrollViewController::viewDidLoad();
    setTitle(QStringLiteral("权威播报"));
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(
        GWImageService::imageNamed(QStringLiteral("Roadcodition_LocationNormal")), [this] { locationButtonTouched(); },
        this));

    // The search row: as wide as the screen less the left offset on both sides.
    m_searchTextField = new ZRRoadSearchField;
    m_searchTextField->setPlaceholder(QStringLiteral("搜索道路"));
    m_searchTextField->setBorderStyle(platform::TextField::BorderStyle::RoundedRect);
    m_searchWidth = screen.width() - 2 * m_leftOffset;
    m_contentScrollView->addSubview(m_searchTextField);
    connect(m_searchTextField, &QLineEdit::returnPressed, this,
            &ZRAuthorityBroadcastViewController::textFieldShouldReturn);

    // The unchecked cast holds as long as makeTitle really creates a QLabel; the same goes for the
    // nearby title below.
    m_collectedTitle = static_cast<QLabel*>(ZRRoadListHeaderStyle::makeTitle(QStringLiteral("收藏路况"), nullptr));
    m_contentScrollView->addSubview(m_collectedTitle);
    m_roadBroadcastButton = new platform::Button;
    m_roadBroadcastButton->setImage(GWImageService::imageNamed(QStringLiteral("Roadcondition_SpeechSoundSwitch")));
    connect(m_roadBroadcastButton, &QAbstractButton::clicked, this,
            &ZRAuthorityBroadcastViewController::roadBroadcastButtonTouched);
    m_contentScrollView->addSubview(m_roadBroadcastButton);

    m_tipView = new QLabel(QStringLiteral("还没有收藏的道路，点击路况右侧的星标即可收藏"));
    // The member is not typed as a label, so setting the alignment needs the cast.
    static_cast<QLabel*>(m_tipView.data())->setAlignment(Qt::AlignCenter);
    m_tipView->setStyleSheet(QStringLiteral("color: rgb(163, 163, 163); background: white;"));
    m_contentScrollView->addSubview(m_tipView);

    // Gives both tables the same set-up. Until the returned pointer is stored, listOf cannot
    // recognise the collected table and would answer with the nearby list; both lists are still
    // empty here, so either gives no rows.
    const auto makeTable = [this]() {
        auto* table = new platform::TableView;
        table->setFrameShape(QFrame::NoFrame);
        table->registerCellFactory(ZRRoadDetailTableViewCell::ReuseIdentifier,
                                   [](const QString& identifier) { return new ZRRoadDetailTableViewCell(identifier); });
        table->setDataSource(this);
        table->setDelegate(this);
        m_contentScrollView->addSubview(table);
        return table;
    };
    m_collectionTableView = makeTable();
    m_nearbyTitle = static_cast<QLabel*>(ZRRoadListHeaderStyle::makeTitle(QStringLiteral("附近路况"), nullptr));
    m_contentScrollView->addSubview(m_nearbyTitle);
    m_moreRoadConditionButton = new platform::Button;
    m_moreRoadConditionButton->setTitle(QStringLiteral("更多 >"));
    m_moreRoadConditionButton->setTitleColor(QColor(0xf9, 0x70, 0x70));
    connect(m_moreRoadConditionButton, &QAbstractButton::clicked, this,
            &ZRAuthorityBroadcastViewController::moreRoadConditionButtonTouched);
    m_contentScrollView->addSubview(m_moreRoadConditionButton);
    m_nearRoadListTableView = makeTable();

    // The read-out switch panel in its container, shown and hidden as a whole.
    m_speechSoundView = new QWidget(view());
    auto* panel = new ZRBroadcastSwitchView(m_speechSoundView);
    panel->setBroadcastSwitchViewType(1);
    // The container takes the panel's size, and the move below counts on the two widths being
    // equal: a panel 150 wide on a screen 375 wide spans 173 to 323, leaving 52 on the right.
    m_speechSoundView->resize(panel->size());
    m_speechSoundView->move(screen.width() - 52 - panel->width(), 64 + 8);
    m_speechSoundView->hide();

    // layoutContent reserves room for the tip unless it is hidden, so this has to come before the
    // first layout.
    m_tipView->hide();
    m_collectionViewHeight = 0;
    m_nearTableViewHeight = 0;
    // Puts titles and buttons in place before an answer arrives. With both heights 0 the content
    // is 10 + 40 + 40 + 40 + 10 = 140 high.
    layoutContent();
    // The two answers may come in either order: each touches its own list and height, and
    // layoutContent combines whatever both heights are by then.
    collectedRoadCondition();
    nearRoadCondition();
}

// Works from top to bottom with a running y, so a change in the collected part moves all that lies
// below it. Call it after changing the tip's visibility or either table height, as nothing else
// here updates the frames.
void ZRAuthorityBroadcastViewController::layoutContent()
{
    const int width = platform::Screen::mainScreen().width();
    int y = 10;
    m_contentScrollView->setFrameInContent(m_searchTextField, QRect(m_leftOffset, y, m_searchWidth, 34));
    y += 34 + 6;
    m_contentScrollView->setFrameInContent(m_collectedTitle, QRect(14, y, 120, 40));
    m_contentScrollView->setFrameInContent(m_roadBroadcastButton, QRect(width - 58, y, 44, 40));
    y += 40;
    // isHidden() reads the tip's own flag. isVisible() would be false while the page itself is not
    // on screen, and the tip would then be taken as absent.
    const bool empty = !m_tipView->isHidden();
    // The tip and the collected table get the same top, as one of them is hidden once an answer is
    // in; y then moves on by the height of the one in use.
    m_contentScrollView->setFrameInContent(m_tipView, QRect(0, y, width, TipViewHeight));
    m_contentScrollView->setFrameInContent(m_collectionTableView, QRect(0, y, width, m_collectionViewHeight));
    y += empty ? TipViewHeight : m_collectionViewHeight;
    m_contentScrollView->setFrameInContent(m_nearbyTitle, QRect(14, y, 120, 40));
    m_contentScrollView->setFrameInContent(m_moreRoadConditionButton, QRect(width - 90, y, 80, 40));
    y += 40;
    m_contentScrollView->setFrameInContent(m_nearRoadListTableView, QRect(0, y, width, m_nearTableViewHeight));
    y += m_nearTableViewHeight;
    // Leaves 10 free below the nearby table.
    m_contentScrollView->setContentSize(QSizeF(width, y + 10));
}

void ZRAuthorityBroadcastViewController::collectedRoadCondition()
{
    // The request can outlast the page, so both handlers hold a QPointer and do nothing once the
    // page is gone.
    QPointer<ZRAuthorityBroadcastViewController> self(this);
    ZRRoadConditionBroadcastNetworkEngine::shareInstance().userCollecionRoadConditionBroadcastDetailWithParams(
        ZRRoadConditionRequests::collectedParams(),
        [self](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            // The answer replaces the list, so calling the method again does not double the rows.
            self->m_collectionRoadList.clear();
            // If the result holds another type, value() gives an empty list, which then looks the
            // same as having no collected roads. Wrapping each record in a QVariant lets both
            // tables share one list type although their records differ.
            for (const auto& record : result.returnObject.value<QList<ZRRoadConditionBroadcastDetailInfo>>())
                self->m_collectionRoadList.append(QVariant::fromValue(record));
            const int count = int(self->m_collectionRoadList.size());
            // Has to precede layoutContent, which reads the tip's state to choose the height it
            // adds.
            self->m_tipView->setVisible(count == 0);
            self->m_collectionTableView->setVisible(count > 0);
            // The table grows by RowHeight for each record up to CollectedHeightCap; beyond that,
            // not all rows fit in its frame at once.
            self->m_collectionViewHeight = count == 0 ? TipViewHeight : std::min(CollectedHeightCap, RowHeight * count);
            self->layoutContent();
            self->m_collectionTableView->reloadData();
        },
        [self](const platform::Error& error) {
            // On failure the list, the heights and the visible rows stay as they were, and just
            // the error text is shown.
            if (self)
                self->showTipWithContent(error.description);
        });
}

// Works like collectedRoadCondition but has no tip for an empty answer.
void ZRAuthorityBroadcastViewController::nearRoadCondition()
{
    QPointer<ZRAuthorityBroadcastViewController> self(this);
    ZRRoadConditionBroadcastNetworkEngine::shareInstance().nearbyRoadConditionWithParams(
        ZRRoadConditionRequests::nearbyParams(QStringLiteral("10")),
        [self](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            self->m_nearRoadList.clear();
            for (const auto& record : result.returnObject.value<QList<ZRNearbyRoadConditionBroadcastInfo>>())
                self->m_nearRoadList.append(QVariant::fromValue(record));
            // No records give a height of 0, so the nearby title then stands above an empty space.
            self->m_nearTableViewHeight = std::min(NearbyHeightCap, RowHeight * int(self->m_nearRoadList.size()));
            self->layoutContent();
            self->m_nearRoadListTableView->reloadData();
        },
        [self](const platform::Error& error) {
            if (self)
                self->showTipWithContent(error.description);
        });
}

// Any table other than the collected one is taken to be the nearby one, so a third table would
// need its own case here.
QVariantList& ZRAuthorityBroadcastViewController::listOf(platform::TableView* tableView)
{
    return tableView == m_collectionTableView ? m_collectionRoadList : m_nearRoadList;
}

int ZRAuthorityBroadcastViewController::numberOfRowsInSection(platform::TableView* tableView, int)
{
    return int(listOf(tableView).size());
}

platform::TableViewCell* ZRAuthorityBroadcastViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                                   const platform::IndexPath& indexPath)
{
    auto* cell = static_cast<ZRRoadDetailTableViewCell*>(
        tableView->dequeueReusableCell(ZRRoadDetailTableViewCell::ReuseIdentifier, indexPath));
    // value() yields an invalid QVariant if the row is past the end of the list, where at() would
    // assert.
    cell->bindData(listOf(tableView).value(indexPath.row));
    return cell;
}

std::optional<double> ZRAuthorityBroadcastViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                                  const platform::IndexPath&)
{
    return RowHeight;
}

void ZRAuthorityBroadcastViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                                 const platform::IndexPath& indexPath)
{
    const ZRRoadConditionBroadcastInfo* report =
        ZRRoadConditionBroadcastInfo::reportIn(listOf(tableView).value(indexPath.row));
    // Without a report the member is cleared, so no value from an earlier tap or search is passed
    // on.
    m_segueSender = report ? report->identifier : QVariant();
    performSegueWithIdentifier(QStringLiteral("RoadConditionDetail"), nullptr);
}

// Takes the value set just before the segue: as text for the search, where an invalid QVariant
// becomes an empty string, and unchanged for the road's identifier.
void ZRAuthorityBroadcastViewController::prepareForSegue(platform::StoryboardSegue& segue, QObject*)
{
    platform::ViewController* destination = segue.destinationViewController();
    if (!destination)
        return;
    if (segue.identifier() == QLatin1String("AllRoadCondition"))
        destination->setProperty("searchString", m_segueSender.toString());
    else if (segue.identifier() == QLatin1String("RoadConditionDetail"))
        destination->setProperty("roadID", m_segueSender);
}

void ZRAuthorityBroadcastViewController::roadBroadcastButtonTouched()
{
    // Toggles on the container's own hidden flag; the switch panel inside it follows its parent.
    m_speechSoundView->setVisible(m_speechSoundView->isHidden());
    if (m_speechSoundView->isVisible())
        m_speechSoundView->raise();
}

// Goes back one page, whichever that is, and does nothing outside a navigation controller.
void ZRAuthorityBroadcastViewController::locationButtonTouched()
{
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void ZRAuthorityBroadcastViewController::moreRoadConditionButtonTouched()
{
    // Drops an earlier keyword or identifier, which would otherwise become the search text of the
    // list that opens.
    m_segueSender = QVariant();
    performSegueWithIdentifier(QStringLiteral("AllRoadCondition"), nullptr);
}

bool ZRAuthorityBroadcastViewController::textFieldShouldReturn()
{
    // The keyword arrives in the callback and is stored before the segue, as prepareForSegue reads
    // it from the member.
    m_searchTextField->searchFromReturnKey(this, [this](const QString& keyword) {
        m_segueSender = keyword;
        performSegueWithIdentifier(QStringLiteral("AllRoadCondition"), nullptr);
    });
    return true;
}
