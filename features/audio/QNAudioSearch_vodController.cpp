/*
 * Runs the audio search page and feeds its table. viewDidLoad builds the bar and the table, lays
 * them out and sets up the pager. The bar hands a keyword to searchBy, which empties the list,
 * gives the pager the key and starts a pull-down. The answer's records reach the callback made in
 * setupRefresh, which fills m_dataArray and rebuilds the header; the row methods read that same
 * list. Building the header also decides whether the no-result picture is visible.
 */
#include "features/audio/QNAudioSearch_vodController.h"

#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "features/audio/QNAudioPageView2Controller.h"
#include "features/audio/QNAudioSearch_vodCell.h"
#include "platform/AttributedLabel.h"
#include "platform/AttributedText.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/TextField.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNPagedList.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAudioSearch_vodController)

QNAudioSearch_vodController::QNAudioSearch_vodController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("搜索"));
}

QNAudioSearch_vodController::~QNAudioSearch_vodController() = default;

// The position belongs to the pager; 0 stands in until setupRefresh has made one, and isEnd() is
// false for as long.
int QNAudioSearch_vodController::start() const
{
    return m_paging ? m_paging->start() : 0;
}

int QNAudioSearch_vodController::count() const
{
    return QNPagedList::PageSize;
}

bool QNAudioSearch_vodController::isEnd() const
{
    return m_paging && m_paging->isEnd();
}

// The order matters: viewWillLayoutSubviews returns early unless both the bar and the table exist,
// so they are made and shown first, and setupRefresh comes last because the pager is attached to
// the table.
void QNAudioSearch_vodController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    searchBar()->show();
    tableView()->show();
    viewWillLayoutSubviews();
    searchBar()->becomeFirstResponder();
    QNHUD::setupForDismissKeyboard(this);
    setupRefresh();
}

// Made on first use as a child of the page's view. The QPointer goes null if that widget is
// destroyed, so a later call makes a new one instead of returning a dangling pointer.
QNSearchBar* QNAudioSearch_vodController::searchBar()
{
    if (m_searchBar)
        return m_searchBar;
    auto* bar = new QNSearchBar(view());
    bar->setMyDelegate(this);
    m_searchBar = bar;
    return bar;
}

platform::TableView* QNAudioSearch_vodController::tableView()
{
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->setTableFooterView(new QWidget);
    // Both the viewport and the frame are made transparent, so the page's grey background shows
    // between and below the rows.
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_tableView->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
    return m_tableView;
}

// Stacks the bar, an 8-point gap and the table. Without a navigation controller on a 375-point
// screen the bar takes 0 to 44 and the table starts at 52; from 414 points on the bar is 50 high
// and the table starts at 58. The no-result view follows the table's frame, since it lies over the
// table and is not inside it.
void QNAudioSearch_vodController::viewWillLayoutSubviews()
{
    if (!m_tableView || !m_searchBar)
        return;
    const int W = view()->width();
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    const int barHeight = platform::Screen::mainScreen().width() >= 414 ? 50 : 44;
    m_searchBar->setGeometry(0, top, W, barHeight);
    const int tableTop = top + barHeight + 8;
    // A view shorter than tableTop would give a negative height; it is held at 0.
    m_tableView->setGeometry(0, tableTop, W, std::max(0, view()->height() - tableTop));
    if (m_noDataView)
        m_noDataView->setGeometry(m_tableView->geometry());
}

// Ties the pager to the table and to this page's list. The pager does the asking; the callback
// only turns records into models, so m_dataArray is the one store the table reads.
void QNAudioSearch_vodController::setupRefresh()
{
    QNPagedList::Options options;
    options.modulePath = QStringLiteral("audio/search_vod");
    options.listKey = QStringLiteral("audios");
    options.failureHint = QNUserTool::userDesp();
    options.endTip = QNUserTool::listBottomTipByFlag(0);
    // Nothing to ask for without a keyword; the HUD covers the page while a request runs.
    options.mayLoad = [this] { return !m_key.isEmpty(); };
    options.willLoad = [this] { QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据...")); };
    options.finished = [this] { QNHUD::hideHud(this); };
    m_paging = new QNPagedList(
        tableView(), options,
        [this](const QJsonObject&, const QJsonArray& records, bool replace) {
            // With replace set the answer takes the place of the list; otherwise it is appended,
            // so 10 held results and 10 new ones give 20.
            if (replace)
                m_dataArray.clear();
            for (const QJsonValue& record : records)
                m_dataArray.append(std::make_shared<QNAudioSearch_vodModel>(record.toObject()));
            // Rebuilt after the loop, because the header prints the list's size and shows the
            // no-result picture by its emptiness.
            tableView()->setTableHeaderView(tableHeaderView());
        },
        {}, this);
    m_paging->setupRefresh(false);
}

// An empty text only shows a hint and leaves the current key and results as they are.
void QNAudioSearch_vodController::searchBy(const QString& text)
{
    if (text.isEmpty()) {
        QNHUD::showHint(QStringLiteral("请输入关键词."));
        return;
    }
    m_dataArray.clear();
    // The table has to count its rows again right after the list is emptied, or it would go on
    // showing rows that have no record.
    tableView()->reloadData();
    // Stored before pullDown, because mayLoad refuses a request while m_key is empty. The fields
    // are also set first, so that the request carries the new keyword.
    m_key = text;
    if (m_paging) {
        m_paging->setFields({{QStringLiteral("key"), m_key}});
        m_paging->pullDown();
    }
}

void QNAudioSearch_vodController::reloadDataSourceTest()
{
    // Only the first batch starts from an empty list; later calls append from where the last one
    // stopped.
    if (m_testStart == 0)
        m_dataArray.clear();
    QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
    for (int i = m_testStart; i < m_testStart + QNPagedList::PageSize; ++i) {
        auto result = std::make_shared<QNAudioSearch_vodModel>();
        result->ID = QString::number(i);
        result->pic = QStringLiteral("default");
        result->name = QStringLiteral("栖川夜话 %1").arg(i);
        result->time = QStringLiteral("01:29:22");
        result->plays = QString::number(10 * i + 589);
        result->likes = QString::number(10 * i + 1234);
        result->comments = QString::number(10 * i + 344);
        m_dataArray.append(result);
    }
    tableView()->setTableHeaderView(tableHeaderView());
    tableView()->reloadData();
    QNHUD::hideHud(this);
    // Tested against the start of the batch just added: with ten a page the starts run 0, 10, 20,
    // 30, so the fourth call is the first to hide the footer and put the end tip in its place.
    if (m_testStart > 20) {
        if (m_paging && m_paging->footer())
            m_paging->footer()->hide();
        tableView()->setTableFooterView(QNPagedList::endTipLabel(QNUserTool::listBottomTipByFlag(0), 44));
    }
    m_testStart += QNPagedList::PageSize;
}

// Returns a new header at every call, while the no-result view is made once and then only shown or
// hidden. Calling this therefore changes the page as well as giving the table its header.
QWidget* QNAudioSearch_vodController::tableHeaderView()
{
    const int W = platform::Screen::mainScreen().width();
    auto* header = new QWidget;
    header->resize(W, 44);
    platform::ViewColors::setBackgroundColor(header, Qt::white);
    auto* label = new platform::AttributedLabel(header);
    label->setObjectName(QStringLiteral("resultCount"));
    platform::AttributedText text;
    const QColor dark(0x33, 0x33, 0x33);
    text.append(QStringLiteral("      共搜索到"), platform::systemFont(17), dark);
    // Counts the results loaded so far, not a total from the station: after two full pages it says
    // 20.
    text.append(QStringLiteral(" %1 ").arg(m_dataArray.size()), platform::systemFont(17), QColor(0xff, 0x7e, 0x00));
    text.append(QStringLiteral("个结果"), platform::systemFont(17), dark);
    label->setAttributedText(text);
    // One line, centred in the header's height above the line.
    const int textHeight = text.heightForWidth(W);
    // A text 24 high starts at (44 - 24) / 2 = 10; one higher than 44 starts at 0 instead of above
    // the header.
    label->setGeometry(0, std::max(0, (44 - textHeight) / 2), W, textHeight);
    auto* line = new QWidget(header);
    // The last point of the 44-point header, 8 points in from either side.
    line->setGeometry(8, 43, W - 16, 1);
    platform::ViewColors::setBackgroundColor(line, QColor(0xce, 0xce, 0xce));

    if (!m_noDataView) {
        auto* noData = new QWidget(view());
        noData->setObjectName(QStringLiteral("noDataView"));
        const QRect frame = tableView()->geometry();
        noData->setGeometry(frame);
        const int w = frame.width();
        const int h = frame.height();
        auto* picture = new platform::ImageView(
            QNImageExtension::imageWithName(QStringLiteral("common_icon_wusousuojieguo")), noData);
        picture->setGeometry((w - 82) / 2, frame.y() + (h - 149) / 2 - 20, 82, 109);
        auto* hint = new QLabel(QStringLiteral("亲，再尝试一下其他的关键字吧"), noData);
        hint->setFont(platform::systemFont(17));
        hint->setAlignment(Qt::AlignCenter);
        hint->setStyleSheet(QStringLiteral("color: #f58181; background: transparent;"));
        hint->setGeometry(10, picture->geometry().bottom() + 1 + 10, w - 20, 30);
        // Lets touches through to the table underneath, so an empty list can still be pulled down.
        noData->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_noDataView = noData;
    }
    m_noDataView->setVisible(m_dataArray.isEmpty());
    // It is a sibling of the table in the page's view, so it has to be raised to be seen over it.
    m_noDataView->raise();
    return header;
}

int QNAudioSearch_vodController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_dataArray.size());
}

// value() gives a null pointer for a row outside the list, which setModel ignores;
// heightForRowAtIndexPath gets a height of 0 in the same way.
platform::TableViewCell* QNAudioSearch_vodController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                            const platform::IndexPath& indexPath)
{
    QNAudioSearch_vodCell* cell = QNAudioSearch_vodCell::cellWithTableView(tableView);
    cell->setModel(m_dataArray.value(indexPath.row));
    return cell;
}

std::optional<double> QNAudioSearch_vodController::heightForRowAtIndexPath(platform::TableView*,
                                                                           const platform::IndexPath& indexPath)
{
    return QNAudioSearch_vodCell::heightWithContent(m_dataArray.value(indexPath.row).get());
}

void QNAudioSearch_vodController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // Holds its own reference to the result, so the record outlives a change of the list while the
    // pager is being set up.
    const std::shared_ptr<QNAudioSearch_vodModel> result = m_dataArray.value(indexPath.row);
    platform::NavigationController* navigation = navigationController();
    if (!result || !navigation)
        return;
    auto* pager = new QNAudioPageView2Controller;
    pager->setAudio_id(result->ID);
    // The count is kept as text in the record, so it is parsed to a number for the pager.
    pager->setCommentCount(int(QNJsonText(result->comments).integerValue()));
    navigation->pushViewController(pager, true);
}
