/*
 * Shows the video categories as a table with three to a row. The view's loading builds the table
 * and asks the grid controller's static loader for the categories; the answer goes through
 * setDataArray, which reloads the table. Rows are cut from the one flat list, and a pressed button
 * is turned back into a position in that list by the same factor of three. The controller is data
 * source, table delegate and cell delegate at once.
 */
#include "features/video/QNVidelCategoryViewController.h"

#include "app/QNPageFactory.h"
#include "features/video/QNVidelCategoryCell.h"
#include "features/video/QNVidelCategoryCollectionViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVidelCategoryViewController)

QNVidelCategoryViewController::QNVidelCategoryViewController(QObject* parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("全部分类"));
}

QNVidelCategoryViewController::~QNVidelCategoryViewController() = default;

void QNVidelCategoryViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    tableView()->show();
    viewWillLayoutSubviews();
    QPointer<QNVidelCategoryViewController> self(this);
    // The callback uses self unchecked: it relies on loadCategories answering only while the page
    // passed to it lives.
    QNVidelCategoryCollectionViewController::loadCategories(
        this, false, [self](const QList<QNVidelCategoryModel>& categories) { self->setDataArray(categories); });
}

void QNVidelCategoryViewController::viewWillLayoutSubviews()
{
    // Tests the member rather than calling tableView(), so a layout pass never creates the table.
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

void QNVidelCategoryViewController::setDataArray(const QList<QNVidelCategoryModel>& dataArray)
{
    m_dataArray = dataArray;
    tableView()->reloadData();
}

platform::TableView* QNVidelCategoryViewController::tableView()
{
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // Rows are not selectable; choices come from the buttons inside a cell through
    // videlCategoryCell.
    m_tableView->setAllowsSelection(false);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_tableView->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
    return m_tableView;
}

int QNVidelCategoryViewController::numberOfRowsInSection(platform::TableView*, int)
{
    // Rounds up so that a part-filled last row counts: 7 categories give 9 / 3 = 3 rows, none
    // gives 0.
    return int((m_dataArray.size() + 2) / 3);
}

platform::TableViewCell* QNVidelCategoryViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                              const platform::IndexPath& indexPath)
{
    QNVidelCategoryCell* cell = QNVidelCategoryCell::cellWithTableView(tableView);
    cell->setIndexPath(indexPath);
    // mid() stops at the end of the list: with 7 categories, row 2 gets just the one at position
    // 6.
    cell->setDataArray(m_dataArray.mid(3 * indexPath.row, 3));
    cell->setDelegate(this);
    cell->layoutSubviews();
    return cell;
}

std::optional<double> QNVidelCategoryViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                             const platform::IndexPath&)
{
    return QNVidelCategoryCell::heightWithContent();
}

bool QNVidelCategoryViewController::videlCategoryCell(QNVidelCategoryCell* cell)
{
    // Row 2, button 1 is position 7. In a list of 7 that is an empty place in the last row, so the
    // call is answered and nothing opens.
    const qsizetype index = 3 * cell->indexPath().row + cell->selectIndex();
    if (index >= m_dataArray.size())
        return true;
    const QNVidelCategoryModel& category = m_dataArray.at(index);
    // The category's id goes along, as on the grid.
    platform::ViewController* page =
        QNPageFactory::makePage(QStringLiteral("QNVideoListViewController"), category.category_name,
                                {{QStringLiteral("videoType"), category.category_id}});
    // The push hands the page over; with no navigation controller nothing would take it, so it is
    // deleted here.
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(page, true);
    else
        delete page;
    return true;
}
