/*
 * Lists the reports of one column and opens the one that is tapped. Loading the view reads the
 * column from the data object, creates the table and starts a list loader, which calls back with
 * batches of reports. Each report is wrapped in a layout object, and the table's callbacks answer
 * row counts, cells and heights from that one list. The list must therefore be changed before the
 * table is reloaded.
 */
#include "features/community/QNCommunityDataController.h"

#include "features/community/QNCommunityCell.h"
#include "features/community/QNCommunityDetailPageViewController.h"
#include "features/community/QNCommunityStyle.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

QNCommunityDataController::QNCommunityDataController(const QVariant& dataObject, QObject* parent)
    : platform::ViewController(parent)
    , m_dataObject(dataObject)
{
}

QNCommunityDataController* QNCommunityDataController::initWithData(const QVariant& dataObject)
{
    // The new page has no QObject parent, so its ownership is left to the caller.
    return new QNCommunityDataController(dataObject);
}

// Makes the table on first use and returns the same one afterwards. It is created inside view()
// with this object as data source and delegate.
platform::TableView* QNCommunityDataController::tableView()
{
    if (!m_tableView) {
        const QSize screen = platform::Screen::mainScreen().size();
        auto* table = new platform::TableView(view());
        // The height is fixed once from the screen: on a 568-point screen it is 568 - 64 - 30 =
        // 474.
        table->setGeometry(0, 0, screen.width(), screen.height() - 64 - 30);
        platform::ViewColors::setBackgroundColor(table->contentView(),
                                                 QNCommunityStyle::color(QStringLiteral("#eeeeee")));
        table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setContentInset({0, 0, 5, 0});
        table->setDataSource(this);
        table->setDelegate(this);
        m_tableView = table;
    }
    return m_tableView;
}

void QNCommunityDataController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    // The column is read once, here: setDataObject must be called before the view loads to have an
    // effect. A data object of another type gives a default-constructed column.
    m_column = m_dataObject.value<QNColumn>();
    tableView()->show();
    setupRefresh();
}

void QNCommunityDataController::setupRefresh()
{
    QNCommunityParameters base;
    base.column_id = m_column.column_id;
    QPointer<QNCommunityDataController> self(this);
    // The loader receives the column's parameters, the request function and a callback, so the
    // paging itself stays out of this class.
    m_loader = new QNCommunityListLoader(
        tableView(), base, EndLabelHeight, &QNCommunityTool::communitysWithParameters,
        [self](const QList<QNCommunity>& reports, bool replace) {
            if (!self)
                return;
            // With replace set, the batch takes the place of the old rows; otherwise it is
            // appended. With 10 rows held and 10 arriving, the list ends at 10 or at 20.
            if (replace)
                self->m_communityFrames.clear();
            // The layout is made once per report and kept, so heights and cells share it while
            // scrolling.
            for (const QNCommunity& report : reports)
                self->m_communityFrames.append(std::make_shared<QNCommunityFrames>(report));
            self->tableView()->reloadData();
        },
        this);
    m_loader->setupRefresh();
}

int QNCommunityDataController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_communityFrames.size());
}

platform::TableViewCell* QNCommunityDataController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                          const platform::IndexPath& indexPath)
{
    QNCommunityCell* cell = QNCommunityCell::cellWithTableView(tableView);
    // value() gives a null layout for a row beyond the list instead of asserting as at() would.
    if (!m_communityFrames.isEmpty())
        cell->setCommunityFrame(m_communityFrames.value(indexPath.row));
    return cell;
}

std::optional<double> QNCommunityDataController::heightForRowAtIndexPath(platform::TableView*,
                                                                         const platform::IndexPath& indexPath)
{
    const std::shared_ptr<QNCommunityFrames> frames = m_communityFrames.value(indexPath.row);
    // A layout height of 203 makes a row of 200; a row without a layout gets 0.
    return frames ? frames->cellHeight() - 3 : 0;
}

void QNCommunityDataController::didHighlightRowAtIndexPath(platform::TableView* tableView,
                                                           const platform::IndexPath& indexPath)
{
    QNCardView::highlightCardOfRow(tableView, indexPath, true);
}

void QNCommunityDataController::didUnhighlightRowAtIndexPath(platform::TableView* tableView,
                                                             const platform::IndexPath& indexPath)
{
    QNCardView::highlightCardOfRow(tableView, indexPath, false);
}

void QNCommunityDataController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                        const platform::IndexPath& indexPath)
{
    // Deselecting comes before the checks, so the row does not stay selected even when nothing is
    // opened.
    tableView->deselectRowAtIndexPath(indexPath);
    const std::shared_ptr<QNCommunityFrames> frames = m_communityFrames.value(indexPath.row);
    platform::NavigationController* navigation = navigationController();
    if (!frames || !navigation)
        return;
    // The pager gets the report's id and share text before it is pushed, so they are in place when
    // its view loads.
    QNCommunityParameters parameters;
    parameters.community_id = frames->community().community_id;
    auto* pager = new QNCommunityDetailPageViewController;
    pager->setCommunityIden(QString());
    pager->setShowShareTitle(frames->community().content);
    pager->setParameter(parameters);
    navigation->pushViewController(pager, true);
}
