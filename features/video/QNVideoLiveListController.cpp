/*
 * Fills a table with live channel records fetched a page at a time and pushes a detail page for
 * the row tapped. The paging object requests "video/live_list" and hands each batch of records to
 * a callback, which turns them into models in m_dataArray; the table's data source and delegate
 * methods read only that array. The table has to exist before the paging object, which is
 * constructed with it. Row lookups are checked against the array's size, so a row past the end
 * gets no new model, no height and no navigation.
 */
#include "features/video/QNVideoLiveListController.h"

#include "features/account/QNUserTool.h"
#include "features/video/QNVideoBroadDetail2Controller.h"
#include "features/video/QNVideoLiveListCell.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/station/QNPagedList.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoLiveListController)

QNVideoLiveListController::QNVideoLiveListController(QObject* parent)
    : QNBaseViewController(parent)
{
}

QNVideoLiveListController::~QNVideoLiveListController() = default;

void QNVideoLiveListController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("视频直播"));
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    m_dataArray.clear();
    // Called for its side effect: viewWillLayoutSubviews does nothing while m_tableView is null,
    // so the table is built first and then given its frame.
    tableView();
    viewWillLayoutSubviews();

    QNPagedList::Options options;
    options.modulePath = QStringLiteral("video/live_list");
    options.listKey = QStringLiteral("lives");
    options.advance = QNPagedList::Advance::ByCount;
    options.endOfList = QNPagedList::EndOfList::FooterHiddenWithTip;
    options.failureHint = QNUserTool::userDesp();
    options.endTip = QNUserTool::listBottomTipByFlag(0);
    m_paging = new QNPagedList(
        m_tableView, options,
        [this](const QJsonObject&, const QJsonArray& records, bool replace) {
            // A replacing batch drops the old records first, while any other batch extends the
            // list: 10 rows held and 10 more with replace false make 20.
            if (replace)
                m_dataArray.clear();
            for (const QJsonValue& record : records)
                m_dataArray.append(QNVideoLiveListModel(record.toObject()));
        },
        {}, this);
    m_paging->setupRefresh(true);
}

platform::TableView* QNVideoLiveListController::tableView()
{
    // The QPointer turns null if the view destroys the table, so a later call would build a new
    // one instead of returning a dangling pointer.
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setContentInset(platform::EdgeInsets{0, 0, 5, 0});
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    m_tableView->show();
    return m_tableView;
}

void QNVideoLiveListController::viewWillLayoutSubviews()
{
    if (!m_tableView)
        return;
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    // The height is clamped at zero for a view shorter than the bars: 40 high with a top of 64
    // gives 0, not -24.
    m_tableView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

int QNVideoLiveListController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_dataArray.size());
}

platform::TableViewCell* QNVideoLiveListController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                          const platform::IndexPath& indexPath)
{
    QNVideoLiveListCell* cell = QNVideoLiveListCell::cellWithTableView(tableView);
    if (indexPath.row < m_dataArray.size())
        cell->setModel(m_dataArray.at(indexPath.row));
    return cell;
}

std::optional<double> QNVideoLiveListController::heightForRowAtIndexPath(platform::TableView*,
                                                                         const platform::IndexPath& indexPath)
{
    return QNVideoLiveListCell::heightWithContent(indexPath.row < m_dataArray.size() ? &m_dataArray.at(indexPath.row)
                                                                                     : nullptr);
}

void QNVideoLiveListController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                        const platform::IndexPath& indexPath)
{
    // Deselected before the bounds check, so the highlight goes even when the row has no record.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= m_dataArray.size())
        return;
    // Created without a parent, so when there is no navigation controller to take the page it has
    // to be deleted here.
    auto* page = new QNVideoBroadDetail2Controller;
    page->setChannel_id(m_dataArray.at(indexPath.row).channel_id);
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(page, true);
    else
        delete page;
}
