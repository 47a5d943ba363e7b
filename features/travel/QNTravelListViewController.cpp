/*
 * Runs the page of one travel category. viewDidLoad() builds a pager around the table and gives it
 * two callbacks: one empties the row list, the other turns each received item into a layout object
 * and appends it. The table then reads its rows, heights and taps from that one list,
 * m_travelSceneFrames, so a row number is also a list index. The category has to be set before the
 * view loads, because the pager is given it there.
 */
#include "features/travel/QNTravelListViewController.h"

#include "features/travel/QNTravelContentDetailViewController.h"
#include "features/travel/QNTravelContentPager.h"
#include "features/travel/QNTravelSceneCell.h"
#include "features/travel/QNTravelViews.h"
#include "platform/ClassRegistry.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNTravelListViewController)

QNTravelListViewController::QNTravelListViewController(QObject* parent)
    : QNBaseViewController(parent)
{
}

void QNTravelListViewController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNTravelViews::color("#eeeeee"));
    platform::TableView* table = tableView();
    // A QPointer turns null when the page is destroyed, so a callback that arrives afterwards
    // finds nothing to touch; capturing a bare this would leave it dangling.
    QPointer<QNTravelListViewController> self(this);
    m_pager = new QNTravelContentPager(table, m_type,
                                       {[self] {
                                            // The append callback below only adds, so without this
                                            // reset a reload would show the old items followed by
                                            // the new ones.
                                            if (self)
                                                self->m_travelSceneFrames.clear();
                                        },
                                        [self](const QNAssistTool& data) {
                                            if (!self)
                                                return;
                                            // Items keep the order in which they arrive: with 10
                                            // rows held, 10 more items become rows 10 to 19.
                                            for (const QNTravel& travel : data.travel_list) {
                                                QNTravelSceneFrames frames;
                                                frames.setTravel(travel);
                                                // The layout takes its type from the received data,
                                                // while m_type is what the pager and the detail page
                                                // are given.
                                                frames.setType(data.type);
                                                self->m_travelSceneFrames.append(frames);
                                            }
                                        }},
                                       this);
    // Comes after m_pager is assigned, so start() and count() already read from the pager when the
    // first load begins.
    m_pager->beginRefreshing();
}

// Builds the table on first use and returns the same one afterwards. If the widget has been
// destroyed, m_tableView reads as null and the next call builds another.
platform::TableView* QNTravelListViewController::tableView()
{
    if (m_tableView)
        return m_tableView;
    const QSize screen = platform::Screen::mainScreen().size();
    m_tableView = QNTravelViews::table(this, QRect(QPoint(0, 0), screen), 6);
    return m_tableView;
}

// Gives 0 until viewDidLoad() has created the pager, so it can be called on a page that has not
// been shown.
int QNTravelListViewController::start() const
{
    return m_pager ? m_pager->start() : 0;
}

// Falls back to the page size of ten while there is no pager.
int QNTravelListViewController::count() const
{
    return m_pager ? m_pager->count() : 10;
}

int QNTravelListViewController::numberOfRowsInSection(platform::TableView*, int)
{
    // The section is ignored, so any section asked about reports the whole list.
    return int(m_travelSceneFrames.size());
}

platform::TableViewCell* QNTravelListViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                           const platform::IndexPath& indexPath)
{
    QNTravelSceneCell* cell = QNTravelSceneCell::cellWithTableView(tableView);
    // Guards against a table that still asks by an older row count after the list was emptied; the
    // cell is then returned without being filled.
    if (indexPath.row < m_travelSceneFrames.size())
        cell->setTravelSceneFrames(m_travelSceneFrames.at(indexPath.row));
    return cell;
}

std::optional<double> QNTravelListViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                          const platform::IndexPath& indexPath)
{
    // A row past the end gets height 0: with 3 items, rows 0 to 2 have their layout's height and
    // row 3 takes no space.
    return indexPath.row < m_travelSceneFrames.size() ? m_travelSceneFrames.at(indexPath.row).cellHeight() : 0;
}

void QNTravelListViewController::didHighlightRowAtIndexPath(platform::TableView* tableView,
                                                            const platform::IndexPath& indexPath)
{
    // The cast gives null both when the table has no cell for the row and when the cell is of
    // another class, and the highlight is then skipped.
    if (auto* cell = dynamic_cast<QNTravelSceneCell*>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->cellView()->setPressed(true);
}

void QNTravelListViewController::didUnhighlightRowAtIndexPath(platform::TableView* tableView,
                                                              const platform::IndexPath& indexPath)
{
    if (auto* cell = dynamic_cast<QNTravelSceneCell*>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->cellView()->setPressed(false);
}

void QNTravelListViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // QList::at() requires a valid index, so a tap on a row that has left the list is ignored.
    if (indexPath.row >= m_travelSceneFrames.size())
        return;
    QNTravelContentDetailViewController::open(this, m_travelSceneFrames.at(indexPath.row), m_type);
}
