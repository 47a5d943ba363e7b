/*
 * Shows the user's collected videos as rows of three tiles and lets them be opened or deleted. The
 * paging object appends station records to m_dataArray, from which the table callbacks cut their
 * rows. Those records are shared with the cells, so isEdit and isSelect set here are what the
 * tiles show after a reload. m_editing decides the toolbar's height, what a tap does and whether
 * the toolbar's actions work. Entering edit mode replaces the table, so m_tableView must be read
 * afresh and not kept.
 */
#include "features/video/QNVideoCollectionViewController.h"

#include "app/QNPageFactory.h"
#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/video/QNVideoCollectionCell.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "services/station/QNHttpTool.h"

#include <QHBoxLayout>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoCollectionViewController)

namespace {

platform::Button* collectionToolbarButton(QWidget* parent, const QColor& title, const QColor& background,
                                          const QColor& border)
{
    auto* button = new platform::Button(parent);
    button->setFixedSize(135, 37);
    button->setTitleFont(platform::systemFont(18));
    button->setTitleColor(title);
    button->setBackgroundColor(background);
    button->setCornerRadius(3);
    button->setStyleSheet(QStringLiteral("border: 1px solid %1;").arg(border.name()));
    return button;
}

} // namespace

QNVideoCollectionViewController::QNVideoCollectionViewController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("我的视频"));
}

QNVideoCollectionViewController::~QNVideoCollectionViewController() = default;

void QNVideoCollectionViewController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    auto* edit = new platform::BarButtonItem(
        QStringLiteral("编辑"), [this] { rightAction(); }, this);
    navigationItem()->setRightBarButtonItem(edit);
    // The accessors create their views on first use. Both must exist before the layout call below,
    // which returns early without them, and the table before the paging object that takes it.
    tableView()->show();
    toolbar()->hide();
    viewWillLayoutSubviews();

    QNPagedList::Options options;
    options.modulePath = QStringLiteral("video/my_collection");
    options.fields = {{QStringLiteral("user_id"), QNUserTool::user_ID()}};
    options.listKey = QStringLiteral("collection_list");
    options.advance = QNPagedList::Advance::ByCount;
    options.endOfList = QNPagedList::EndOfList::FooterEnded;
    options.pullDownEmptiesFirst = true;
    options.failureHint = QNUserTool::userDesp();
    // The first callback adds an answer's records to the list, the second empties the list. The
    // paging object is a child of this page and does not outlive it.
    m_paging = new QNPagedList(
        m_tableView, options,
        [this](const QJsonObject&, const QJsonArray& records, bool) {
            for (const QJsonValue& record : records) {
                auto model = std::make_shared<QNVideoCollectionModel>(record.toObject());
                // An answer may arrive after edit mode began, so new records take the current mode
                // and show their marks like the others.
                model->isEdit = m_editing;
                m_dataArray.append(model);
            }
        },
        [this] { m_dataArray.clear(); }, this);
    m_paging->setupRefresh(true);
}

void QNVideoCollectionViewController::viewWillLayoutSubviews()
{
    // Layout can be asked for before viewDidLoad has made both views.
    if (!m_tableView || !m_toolbar)
        return;
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    // The toolbar takes space in edit mode alone: 49 points on screens at least 414 wide, else 44.
    // With H = 667 on a 375 wide screen it sits at y = 623 and the table ends there.
    const int toolbarHeight = m_editing ? (platform::Screen::mainScreen().width() >= 414 ? 49 : 44) : 0;
    const int W = view()->width();
    const int H = view()->height();
    // The clamp keeps the height from going negative when the view is smaller than the bars.
    m_tableView->setGeometry(0, top, W, std::max(0, H - top - toolbarHeight));
    m_toolbar->setGeometry(0, H - toolbarHeight, W, toolbarHeight);
}

platform::TableView* QNVideoCollectionViewController::tableView()
{
    // m_tableView is a QPointer and turns null when the table is deleted, so the next call here
    // builds a replacement with the same settings.
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // Taps are handled by the tiles, not by row selection.
    m_tableView->setAllowsSelection(false);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setContentInset(platform::EdgeInsets{7, 0, 10, 0});
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_tableView->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
    return m_tableView;
}

QWidget* QNVideoCollectionViewController::toolbar()
{
    // Unlike the table, the toolbar is made once and then only hidden and shown, so its buttons
    // keep their state between edit sessions.
    if (m_toolbar)
        return m_toolbar;
    m_toolbar = new QWidget(view());
    platform::ViewColors::setBackgroundColor(m_toolbar, QColor(0xf7, 0xf7, 0xf7));
    m_allBtn = collectionToolbarButton(m_toolbar, QColor(0x66, 0x66, 0x66), Qt::white, QColor(0xbc, 0xbc, 0xbc));
    m_allBtn->setTitle(QStringLiteral("全选"));
    m_allBtn->setTitle(QStringLiteral("取消全选"), platform::ControlState::Selected);
    connect(m_allBtn, &QAbstractButton::clicked, this, &QNVideoCollectionViewController::clickedAll);
    m_delBtn = collectionToolbarButton(m_toolbar, Qt::white, QColor(0xf9, 0x70, 0x70), QColor(0xe6, 0x57, 0x57));
    m_delBtn->setTitle(QStringLiteral("删除"));
    connect(m_delBtn, &QAbstractButton::clicked, this, &QNVideoCollectionViewController::clicekdDel);
    auto* layout = new QHBoxLayout(m_toolbar);
    layout->setContentsMargins(0, 0, 0, 0);
    // Three equal stretches put the same space left of, between and right of the two buttons.
    layout->addStretch();
    layout->addWidget(m_allBtn);
    layout->addStretch();
    layout->addWidget(m_delBtn);
    layout->addStretch();
    return m_toolbar;
}

void QNVideoCollectionViewController::setDeleteCount(int count)
{
    if (m_delBtn)
        m_delBtn->setTitle(QStringLiteral("删除(%1)").arg(count));
}

int QNVideoCollectionViewController::selectedCount() const
{
    // Counts over the whole loaded list, not just the rows on screen.
    return int(std::count_if(m_dataArray.cbegin(), m_dataArray.cend(), [](const auto& r) { return r->isSelect; }));
}

void QNVideoCollectionViewController::rightAction()
{
    platform::BarButtonItem* item = navigationItem()->rightBarButtonItem();
    m_editing = !m_editing;
    if (item)
        item->setTitle(m_editing ? QStringLiteral("完成") : QStringLiteral("编辑"));
    // Leaving edit mode also drops the selection, so the next session starts with no tile marked.
    for (const auto& record : m_dataArray) {
        record->isEdit = m_editing;
        if (!m_editing)
            record->isSelect = false;
    }
    if (m_editing) {
        // A new table without the refresh controls.
        delete m_tableView.data();
        // The delete has cleared m_tableView, so this call builds a new table. The paging object
        // must be given it next, as it was working with the deleted one.
        tableView()->show();
        m_paging->setScrollView(m_tableView);
        toolbar()->show();
        // The new table was created after an existing toolbar and would lie above it; raising
        // restores the order.
        toolbar()->raise();
    } else {
        if (m_delBtn)
            m_delBtn->setTitle(QStringLiteral("删除"));
        toolbar()->hide();
        m_paging->setupRefresh(false);
    }
    // Needed after the mode change: the toolbar height depends on m_editing, and a new table has
    // no geometry until this runs.
    viewWillLayoutSubviews();
    m_tableView->reloadData();
}

void QNVideoCollectionViewController::clickedAll()
{
    if (!m_editing || !m_allBtn)
        return;
    // The button's selected state is the switch: it is flipped first, then copied to every loaded
    // record.
    m_allBtn->setSelected(!m_allBtn->isSelected());
    const bool all = m_allBtn->isSelected();
    for (const auto& record : m_dataArray) {
        record->isEdit = true;
        record->isSelect = all;
    }
    // With 7 records loaded the title becomes "删除(7)"; clearing the selection restores the title
    // without a number.
    if (all)
        setDeleteCount(int(m_dataArray.size()));
    else if (m_delBtn)
        m_delBtn->setTitle(QStringLiteral("删除"));
    m_tableView->reloadData();
}

void QNVideoCollectionViewController::clicekdDel()
{
    if (!m_editing)
        return;
    QStringList videos;
    QStringList groups;
    // Selected records are taken out while walking the list. erase returns the position after the
    // removed one, so the iterator moves forward only for records that stay.
    for (auto it = m_dataArray.begin(); it != m_dataArray.end();) {
        if (!(*it)->isSelect) {
            ++it;
            continue;
        }
        // Anything that is not a programme goes with the groups.
        ((*it)->collection_type.toInt() == 1 ? videos : groups).append((*it)->collection_id);
        it = m_dataArray.erase(it);
    }
    // Both lists empty means nothing was selected and nothing was erased, so the page is left as
    // it was.
    if (videos.isEmpty() && groups.isEmpty()) {
        QNHUD::showHint(QStringLiteral("没有要删除的数据."));
        return;
    }
    setDeleteCount(0);
    // The tiles disappear before the station answers; a failed request shows a hint and does not
    // put them back.
    m_tableView->reloadData();
    // Sends one kind of id as a comma-separated list, such as "12,15". Neither this lambda nor its
    // failure handler captures the page, so an answer may arrive after the page is gone.
    const auto send = [](const QStringList& ids, const QString& flag) {
        QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/edition_collect")),
                                {{QStringLiteral("user_id"), QNUserTool::user_ID()},
                                 {QStringLiteral("type"), QStringLiteral("1")},
                                 {QStringLiteral("ids"), ids.join(QLatin1Char(','))},
                                 {QStringLiteral("flag"), flag}},
                                {}, [](const platform::Error&) { QNHUD::showHint(QNUserTool::userDesp()); });
    };
    // Each kind has its own request, skipped when it has no ids, so a deletion sends one or two.
    if (!videos.isEmpty())
        send(videos, QStringLiteral("1"));
    if (!groups.isEmpty())
        send(groups, QStringLiteral("2"));
}

bool QNVideoCollectionViewController::videoCollectionCell(QNVideoCollectionCell* cell)
{
    // The row's position gives the record's index: row 2, tile 1 is 2 × 3 + 1 = 7. If the table
    // has no path for the cell, the cell's own slice is used.
    const std::optional<platform::IndexPath> path = m_tableView ? m_tableView->indexPathForCell(cell) : std::nullopt;
    const std::shared_ptr<QNVideoCollectionModel> record =
        path ? m_dataArray.value(path->row * 3 + cell->selectIndex()) : cell->dataArray().value(cell->selectIndex());
    // value() yields a null pointer for an index outside the list, which ends the tap here.
    if (!record)
        return true;
    if (m_editing) {
        record->isSelect = !record->isSelect;
        // Tiles read isSelect when they are built, so the flipped mark appears through a reload.
        // The count is then taken from the records, not adjusted by one.
        m_tableView->reloadData();
        setDeleteCount(selectedCount());
        return true;
    }
    platform::NavigationController* navigation = navigationController();
    if (!navigation)
        return true;
    // Type 2 opens as a group, with its id passed as "videoType"; any other type opens in the
    // pager, with the id as "video_id".
    if (record->collection_type.toInt() == 2) {
        navigation->pushViewController(QNPageFactory::makePage(QStringLiteral("QNVideoListViewController"), {},
                                                               {{QStringLiteral("videoType"), record->collection_id}}),
                                       true);
    } else {
        navigation->pushViewController(QNPageFactory::makePage(QStringLiteral("QNVideoPageViewController"), {},
                                                               {{QStringLiteral("video_id"), record->collection_id}}),
                                       true);
    }
    return true;
}

int QNVideoCollectionViewController::numberOfRowsInSection(platform::TableView*, int)
{
    // Rounds up to whole rows: 7 records give 9 / 3 = 3 rows, and an empty list gives 2 / 3 = 0.
    return int((m_dataArray.size() + 2) / 3);
}

platform::TableViewCell* QNVideoCollectionViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                                const platform::IndexPath& indexPath)
{
    QNVideoCollectionCell* cell = QNVideoCollectionCell::cellWithTableView(tableView, this);
    // mid() shortens the slice at the end of the list: with 7 records, row 2 starts at 6 and gets
    // a single one. The slice must start at row × 3 to match the index worked out in
    // videoCollectionCell.
    cell->setDataArray(m_dataArray.mid(qsizetype(indexPath.row) * 3, 3));
    return cell;
}

std::optional<double> QNVideoCollectionViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                               const platform::IndexPath&)
{
    return QNVideoCollectionCell::heightWithContent();
}
