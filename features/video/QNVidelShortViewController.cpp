/*
 * Lists the short videos of one group in a table and answers the events of its rows. viewDidLoad
 * makes the table first, because the paged list is then handed m_tableView directly. Loaded
 * records become models in m_dataArray, which the table callbacks read by row. A row's praise,
 * share or text event comes back with its cell, and the handler works on that cell's model.
 */
#include "features/video/QNVidelShortViewController.h"

#include "app/QNPageFactory.h"
#include "features/account/QNUserTool.h"
#include "features/video/QNVidelShortCell.h"
#include "features/video/QNVidelShortView.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNNetworkEngine.h"
#include "services/station/QNPagedList.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVidelShortViewController)

QNVidelShortViewController::QNVidelShortViewController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("短视频"));
}

QNVidelShortViewController::~QNVidelShortViewController() = default;

void QNVidelShortViewController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    tableView()->show();
    viewWillLayoutSubviews();
    QNPagedList::Options options;
    options.modulePath = QStringLiteral("video/short_list");
    // The group is read once, here, so group_id has to be set before the view loads.
    options.fields = {{QStringLiteral("group_id"), m_group_id}};
    options.listKey = QStringLiteral("video_list");
    options.advance = QNPagedList::Advance::ByCount;
    options.endOfList = QNPagedList::EndOfList::FooterEnded;
    options.pullDownEmptiesFirst = true;
    options.failureHint = QNUserTool::userDesp();
    // The first callback only appends; emptying is left to the second, so a later page joins the
    // rows already held.
    m_paging = new QNPagedList(
        m_tableView, options,
        [this](const QJsonObject&, const QJsonArray& records, bool) {
            for (const QJsonValue& record : records)
                m_dataArray.append(std::make_shared<QNVidelShort_listModel>(record.toObject()));
        },
        [this] { m_dataArray.clear(); }, this);
    m_paging->setupRefresh(true);
}

void QNVidelShortViewController::viewDidDisappear(bool animated)
{
    QNBaseViewController::viewDidDisappear(animated);
    QNVidelShortView::reset();
    // reset() leaves the play button in the tile it was last put in. Qt deletes a child widget
    // with its parent, so the button is detached here to outlive this page's tiles.
    QNVidelShortView::sharedPlayButton()->setParent(nullptr);
}

void QNVidelShortViewController::viewWillLayoutSubviews()
{
    if (!m_tableView)
        return;
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    // With bars 64 high in total, a view 600 high leaves 536 for the table; a view 50 high gives 0
    // instead of -14.
    m_tableView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

platform::TableView* QNVidelShortViewController::tableView()
{
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setAllowsSelection(false);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setContentInset(platform::EdgeInsets{5, 0, 5, 0});
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_tableView->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
    return m_tableView;
}

int QNVidelShortViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_dataArray.size());
}

platform::TableViewCell* QNVidelShortViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                           const platform::IndexPath& indexPath)
{
    QNVidelShortCell* cell = QNVidelShortCell::cellWithTableView(tableView, this);
    // value() gives a null model for a row outside the list, where at() would assert; the event
    // handlers below check for that null.
    cell->setModel(m_dataArray.value(indexPath.row));
    return cell;
}

std::optional<double> QNVidelShortViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                          const platform::IndexPath&)
{
    return QNVidelShortCell::heightWithContent();
}

bool QNVidelShortViewController::videlShortCellPraise(QNVidelShortCell* cell)
{
    const std::shared_ptr<QNVidelShort_listModel> model = cell->model();
    if (!model)
        return true;
    // The count is held as text, so "9" goes through a number and comes back as "10". The change
    // is made in the row's record itself, before the request is sent, and does not wait for the
    // reply.
    model->praise_times = QString::number(QNJsonText(model->praise_times).integerValue() + 1);
    QNNetworkEngine::shareInstance().networkEngineWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("video/like")),
        {{QStringLiteral("video_id"), model->video_id}, {QStringLiteral("user_id"), QNUserTool::user_ID()}}, {}, {});
    return true;
}

bool QNVidelShortViewController::videlShortCellShare(QNVidelShortCell* cell)
{
    const std::shared_ptr<QNVidelShort_listModel> model = cell->model();
    if (!model)
        return true;
    // The name is filled in before the share link is appended, so a percent sign in the link is
    // never taken for a placeholder.
    const QString text =
        QStringLiteral("我正通过@无线栖川 手机客户端观看《%1》").arg(model->video_name) + QNUserTool::shareUrl();
    QNUserTool::shareBy(this, model->video_name, text, QVariant(platform::Bundle::mainBundle().primaryIcon()),
                        QString(), 1, false);
    return true;
}

bool QNVidelShortViewController::videlShortCellText(QNVidelShortCell* cell)
{
    const std::shared_ptr<QNVidelShort_listModel> model = cell->model();
    platform::NavigationController* navigation = navigationController();
    // Without a navigation controller there is nowhere to push the video's page, so the event is
    // still answered with true but nothing opens.
    if (!model || !navigation)
        return true;
    navigation->pushViewController(QNPageFactory::makePage(QStringLiteral("QNVideoPageViewController"), {},
                                                           {{QStringLiteral("video_id"), model->video_id}}),
                                   true);
    return true;
}
