/*
 * Runs a keyword search for videos and lists the results page by page. searchBy() takes the text
 * from the search bar, stores it as the key and starts the pager, whose answers fill m_dataArray;
 * the rows, their heights and the taps are all served from that list. Each answer also rebuilds
 * the result header, which shows or hides the "no result" view on the way. viewDidLoad() makes the
 * pager, so it has to run before the first search. The header, the "no result" view and the page
 * layout are static helpers that need no instance.
 */
#include "features/video/QNVideoSearchController.h"

#include "app/QNPageFactory.h"
#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "features/video/QNVideoSearchCell.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/RefreshFooter.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/TextField.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "services/station/QNPagedList.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoSearchController)

QNVideoSearchController::QNVideoSearchController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("搜索"));
}

QNVideoSearchController::~QNVideoSearchController() = default;

void QNVideoSearchController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    m_dataArray.clear();
    searchBar()->show();
    tableView()->show();
    // Gives the bar and the table their frames now; the "no result" view later copies its frame
    // from the table's.
    viewWillLayoutSubviews();
    QNHUD::setupForDismissKeyboard(this);

    QNPagedList::Options options;
    options.modulePath = QStringLiteral("video/search_vod");
    options.listKey = QStringLiteral("videos");
    options.advance = QNPagedList::Advance::ByCount;
    options.endOfList = QNPagedList::EndOfList::FooterHiddenWithTip;
    options.failureHint = QNUserTool::userDesp();
    options.endTip = QNUserTool::listBottomTipByFlag(0);
    // False until a first keyword has been searched, as an empty text never gets into m_key.
    options.mayLoad = [this] { return !m_key.isEmpty(); };
    // Takes down the progress display that searchBy() puts up.
    options.finished = [this] { QNHUD::hideHud(this); };
    m_paging = new QNPagedList(
        m_tableView, options,
        [this](const QJsonObject&, const QJsonArray& records, bool replace) {
            // A replacing answer starts the list afresh and any other is added to its end: 10
            // entries held and 10 more received make 20.
            if (replace)
                m_dataArray.clear();
            for (const QJsonValue& record : records)
                m_dataArray.append(std::make_shared<QNVideoSearchVodModel>(record.toObject()));
            // The count is fixed in the header's text when it is made, so each answer needs a new
            // header.
            if (m_tableView)
                m_tableView->setTableHeaderView(tableHeaderView());
        },
        {}, this);
    m_paging->setupRefresh(false);
}

void QNVideoSearchController::viewWillLayoutSubviews()
{
    // Both views must exist: viewDidLoad() makes the bar before the table, and a layout pass in
    // between has nothing to place yet.
    if (m_tableView && m_searchBar)
        layoutSearchPage(this, m_searchBar, m_tableView, m_noDataView);
}

QNSearchBar* QNVideoSearchController::searchBar()
{
    // Made on first use and kept. The QPointer turns null when the bar is destroyed, so a stale
    // pointer is never handed out.
    if (m_searchBar)
        return m_searchBar;
    auto* bar = new QNSearchBar(view());
    bar->setMyDelegate(this);
    bar->becomeFirstResponder();
    m_searchBar = bar;
    return bar;
}

platform::TableView* QNVideoSearchController::tableView()
{
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_tableView->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
    return m_tableView;
}

void QNVideoSearchController::searchBy(const QString& text)
{
    if (text.isEmpty()) {
        QNHUD::showHint(QStringLiteral("请输入关键词."));
        return;
    }
    // Stored before the pull below, because mayLoad reads it to decide whether a request may go
    // out.
    m_key = text;
    // The old results go at once, so no row beyond the list is ever read.
    m_dataArray.clear();
    if (m_tableView)
        m_tableView->reloadData();
    // The fields go in before pullDown(), so that the request it starts carries the new keyword.
    m_paging->setFields({{QStringLiteral("key"), m_key}});
    QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
    m_paging->pullDown();
}

QWidget* QNVideoSearchController::resultHeader(qsizetype count)
{
    const double W = platform::Screen::mainScreen().width();
    // Made without a parent: the caller has to hand it on, as tableHeaderView()'s caller does by
    // giving it to the table.
    auto* header = new QWidget;
    platform::ViewColors::setBackgroundColor(header, Qt::white);
    header->resize(int(W), 44);
    auto* label = new QLabel(header);
    label->setObjectName(QStringLiteral("resultCount"));
    label->setFont(platform::systemFont(17));
    // Rich text lets the number alone be orange, while the style sheet colours the rest.
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("      共搜索到<span style=\"color:#ff7e00\"> %1 </span>个结果").arg(count));
    label->setStyleSheet(QStringLiteral("color: #333333; background: transparent;"));
    platform::ViewFrame::setFrame(label, QRectF(0, 0, W, 43.5));
    auto* line = new QWidget(header);
    platform::ViewColors::setBackgroundColor(line, QColor(0xce, 0xce, 0xce));
    platform::ViewFrame::setFrame(line, QRectF(8, 43.5, W - 16, 1));
    return header;
}

QWidget* QNVideoSearchController::makeNoDataView(QWidget* parent, const QRect& frame)
{
    auto* noData = new QWidget(parent);
    noData->setObjectName(QStringLiteral("noDataView"));
    noData->setGeometry(frame);
    platform::ViewColors::setBackgroundColor(noData, QColor(0xee, 0xee, 0xee));
    const double w = frame.width();
    const double h = frame.height();
    auto* picture = new platform::ImageView(noData);
    picture->setImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_wusousuojieguo")));
    // Measured with the view's own y, as the picture is placed.
    const QRectF pictureFrame((w - 82) / 2, frame.y() + (h - 149) / 2 - 20, 82, 109);
    // The 149 is the whole group's height: picture 109, gap 10, hint 30. For a frame at y 120, 320
    // wide and 400 high, the picture gets x (320 - 82) / 2 = 119 and y 120 + 125.5 - 20 = 225.5.
    // Its bottom is then 334.5, which puts the hint at 344.5.
    platform::ViewFrame::setFrame(picture, pictureFrame);
    auto* hint = new QLabel(QStringLiteral("亲，再尝试一下其他的关键字吧"), noData);
    hint->setFont(platform::systemFont(17));
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet(QStringLiteral("color: #f58181; background: transparent;"));
    platform::ViewFrame::setFrame(hint, QRectF(10, pictureFrame.bottom() + 10, w - 20, 30));
    return noData;
}

void QNVideoSearchController::layoutSearchPage(platform::ViewController* page, QWidget* bar, QWidget* table,
                                               QWidget* noData)
{
    // Without a navigation controller there are no bars to keep clear of, and the search bar
    // starts at the very top.
    const int top =
        page->navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    const int barHeight = platform::Screen::mainScreen().width() >= 414 ? 50 : 44;
    const int width = page->view()->width();
    bar->setGeometry(0, top, width, barHeight);
    // Leaves a gap of 8 under the search bar. With top 0 the table starts at 58 on a screen 414 or
    // wider and at 52 on a narrower one.
    const int tableTop = top + barHeight + 8;
    // A view shorter than tableTop would give a negative height; the table gets 0 instead.
    table->setGeometry(0, tableTop, width, std::max(0, page->view()->height() - tableTop));
    // Only the position follows the table; the size stays as it was when the view was made.
    if (noData)
        noData->move(table->pos());
}

QWidget* QNVideoSearchController::tableHeaderView()
{
    // Made once, over the table's frame at that moment, so the table must have been laid out by
    // then. Later calls only switch its visibility.
    if (!m_noDataView && m_tableView)
        m_noDataView = makeNoDataView(view(), m_tableView->geometry());
    if (m_noDataView) {
        m_noDataView->setVisible(m_dataArray.isEmpty());
        // The view is a sibling of the table and has to be on top of it to cover it.
        m_noDataView->raise();
    }
    return resultHeader(m_dataArray.size());
}

int QNVideoSearchController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_dataArray.size());
}

platform::TableViewCell* QNVideoSearchController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                        const platform::IndexPath& indexPath)
{
    QNVideoSearchCell* cell = QNVideoSearchCell::cellWithTableView(tableView);
    // value() gives a null pointer for a row beyond the list, where at() would not allow the
    // index. setModel() ignores null, and the height of such a row is 0.
    cell->setModel(m_dataArray.value(indexPath.row));
    return cell;
}

std::optional<double> QNVideoSearchController::heightForRowAtIndexPath(platform::TableView*,
                                                                       const platform::IndexPath& indexPath)
{
    return QNVideoSearchCell::heightWithContent(m_dataArray.value(indexPath.row).get());
}

void QNVideoSearchController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                      const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Holding the shared pointer keeps the entry alive here even if the list is emptied meanwhile.
    const std::shared_ptr<QNVideoSearchVodModel> entry = m_dataArray.value(indexPath.row);
    platform::NavigationController* navigation = navigationController();
    if (!entry || !navigation)
        return;
    navigation->pushViewController(QNPageFactory::makePage(QStringLiteral("QNVideoPageViewController"), {},
                                                           {{QStringLiteral("video_id"), entry->video_id}}),
                                   true);
}
