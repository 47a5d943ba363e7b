/*
 * Lists the user's collected news and lets entries be opened or swiped away. Each table callback
 * reads the application's list afresh, and nothing is cached here, so the table must be told of
 * every change: by a reload when the page appears, or by deleting rows after a removal.
 */
#include "features/web-news/ZRMyNewsInfoViewController.h"

#include "features/web-news/ZRInfoListTableViewCell.h"
#include "features/web-news/ZRNewsDetailWebViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRAppData.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRMyNewsInfoViewController)

ZRMyNewsInfoViewController::ZRMyNewsInfoViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRMyNewsInfoViewController::~ZRMyNewsInfoViewController() = default;

QList<ZRNewsInfo>& ZRMyNewsInfoViewController::voInfoList()
{
    // Handed out by reference, since commitEditingStyle() removes entries through it; a copy would
    // leave the collection as it was.
    return ZRAppData::shareInstance().userCollectNewsList;
}

void ZRMyNewsInfoViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(240, 245, 249));
    m_consultationListView = new platform::TableView(view());
    m_consultationListView->setGeometry(contentFrameBelowBars());
    // Lets the page's background colour show through the table.
    m_consultationListView->viewport()->setAutoFillBackground(false);
    m_consultationListView->setDataSource(this);
    m_consultationListView->setDelegate(this);
    m_consultationListView->show();
}

void ZRMyNewsInfoViewController::viewWillAppear(bool animated)
{
    GWAppBaseViewController::viewWillAppear(animated);
    if (m_consultationListView)
        m_consultationListView->reloadData();
}

int ZRMyNewsInfoViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(voInfoList().size());
}

std::optional<double> ZRMyNewsInfoViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                          const platform::IndexPath& indexPath)
{
    return ZRInfoListTableViewCell::cellHeightWithData(voInfoList().at(indexPath.row));
}

platform::TableViewCell* ZRMyNewsInfoViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                           const platform::IndexPath& indexPath)
{
    // A copy of the entry; its downloaded pictures are the entry's own.
    return ZRInfoListTableViewCell::rowForItem(tableView, std::make_shared<ZRNewsInfo>(voInfoList().at(indexPath.row)));
}

bool ZRMyNewsInfoViewController::canEditRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return true;
}

void ZRMyNewsInfoViewController::commitEditingStyle(platform::TableView* tableView, EditingStyle style,
                                                    const platform::IndexPath& indexPath)
{
    QList<ZRNewsInfo>& list = voInfoList();
    if (style != EditingStyle::Delete || indexPath.row < 0 || indexPath.row >= list.size())
        return;
    const ZRNewsInfo removed = list.at(indexPath.row);
    QList<platform::IndexPath> rows;
    // One item may stand in the list more than once. With A, B, A, a swipe on row 2 gathers rows 0
    // and 2.
    for (int row = 0; row < list.size(); ++row) {
        if (list.at(row) == removed)
            rows.append({indexPath.section, row});
    }
    if (rows.isEmpty()) // an entry without an id equals none: it alone goes
        rows.append(indexPath);
    // From the last row to the first, so the indexes still to come stay right; removing row 0
    // first would move row 2 to 1.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        list.removeAt(it->row);
    // Comes after the list has shrunk, so that the table's row count and the deleted rows agree.
    tableView->deleteRowsAtIndexPaths(rows);
}

void ZRMyNewsInfoViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // The detail page gets its own copy, which stays whole when the page takes the entry out of
    // this list.
    ZRNewsDetailWebViewController::openNewsInfo(this, std::make_shared<ZRNewsInfo>(voInfoList().at(indexPath.row)));
}
