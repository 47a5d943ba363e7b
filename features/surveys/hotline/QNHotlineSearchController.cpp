/*
 * Searches the hotline directory while the user types and lists the matches. Each text change
 * stores the key and runs reloadDataSource, which refills m_dataArray from m_dataSource, builds a
 * header with the count and reloads the table. The table callbacks read their rows from
 * m_dataArray, so a change to it has to be followed by a reload. Rows report star taps back here,
 * where the shared hotline is changed and the change sent; a tap on the row itself starts a call.
 */
#include "features/surveys/hotline/QNHotlineSearchController.h"

#include "base/ProgressHUDVQ.h"
#include "base/QNContactTool.h"
#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "features/surveys/hotline/QNHotlineCell.h"
#include "features/surveys/hotline/QNHotlineTool.h"
#include "platform/AnalyticsService.h"
#include "platform/ClassRegistry.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"

#include <QSet>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNHotlineSearchController)

QNHotlineSearchController::QNHotlineSearchController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("搜索"));
}

void QNHotlineSearchController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    view()->setAttribute(Qt::WA_StyledBackground);
    view()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    // These two calls create the views. They come before the layout call, which returns early
    // while either one is missing.
    searchBar();
    tableView();
    viewWillLayoutSubviews();
    QNHUD::setupForDismissKeyboard(this);
}

void QNHotlineSearchController::viewWillAppear(bool animated)
{
    QNBaseViewController::viewWillAppear(animated);
    // The hotlines are shared with other pages, so a star changed elsewhere shows after this
    // reload.
    tableView()->reloadData();
}

void QNHotlineSearchController::viewDidAppear(bool animated)
{
    QNBaseViewController::viewDidAppear(animated);
    // The keyboard comes up on the first appearance only, not when the user returns from another
    // page.
    if (!m_focusedOnce) {
        m_focusedOnce = true;
        searchBar()->becomeFirstResponder();
    }
}

void QNHotlineSearchController::viewWillLayoutSubviews()
{
    if (!m_searchBar || !m_tableView)
        return;
    // Inside a navigation controller the content starts below the status and navigation bars,
    // otherwise at 0.
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    // A view that has no size yet is laid out with the screen's size.
    const int width = view()->width() > 0 ? view()->width() : platform::Screen::mainScreen().width();
    const int height = view()->height() > 0 ? view()->height() : platform::Screen::mainScreen().height();
    // Screens 414 wide or wider get the taller bar. Without a navigation controller the table then
    // starts at 50 + 8 = 58, otherwise at 44 + 8 = 52.
    const int barHeight = platform::Screen::mainScreen().width() >= 414 ? 50 : 44;
    m_searchBar->setGeometry(0, top, width, barHeight);
    const int tableTop = top + barHeight + 8;
    // A view shorter than the bars gives the table height 0 instead of a negative one.
    m_tableView->setGeometry(0, tableTop, width, std::max(0, height - tableTop));
}

// Creates the bar on the first call and returns the same one afterwards, so callers need not care
// who comes first.
QNSearchBar* QNHotlineSearchController::searchBar()
{
    if (m_searchBar)
        return m_searchBar;
    auto* bar = new QNSearchBar(view());
    bar->setPlaceholder(QStringLiteral("输入关键词搜索"));
    bar->setMyDelegate(this);
    bar->setDelegate(this);
    m_searchBar = bar;
    return bar;
}

// Made on first use like the search bar, with this page as data source and delegate.
platform::TableView* QNHotlineSearchController::tableView()
{
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setTableFooterView(new QWidget);
    QNHotlineCell::setSeparatorsOf(m_tableView);
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return m_tableView;
}

// Walks the groups in directory order and keeps the first of any matches that share a name or a
// number. If "A" with 110 and "B" with 110 both match, only "A" is listed. An empty key finds
// nothing; contains() would otherwise accept every entry.
QList<std::shared_ptr<QNHotline>> QNHotlineSearchController::search(const QNHotlineDirectory& directory,
                                                                    const QString& key)
{
    QList<std::shared_ptr<QNHotline>> results;
    if (key.isEmpty())
        return results;
    QSet<QString> names; // of the results so far, for the each-number-once rule
    QSet<QString> tels;
    for (const std::shared_ptr<QNHotlineGroup>& group : directory) {
        for (const std::shared_ptr<QNHotline>& hotline : group->objects) {
            // A hit in either the name or the number is enough, so "12" finds both a name with 12
            // in it and the number 5123.
            if (!hotline->num_name.contains(key, Qt::CaseInsensitive)
                && !hotline->tel.contains(key, Qt::CaseInsensitive))
                continue;
            // Only hotlines already accepted are in the sets, so an entry that did not match the
            // key cannot push out a later one.
            if (names.contains(hotline->num_name) || tels.contains(hotline->tel))
                continue;
            names.insert(hotline->num_name);
            tels.insert(hotline->tel);
            results.append(hotline);
        }
    }
    return results;
}

QString QNHotlineSearchController::resultText(int count)
{
    // Rich text folds runs of spaces, so white-space: pre is needed to keep the indent at the
    // start. The inner span colours just the count.
    return QStringLiteral(
               "<span style=\"white-space: pre\">      共搜索到<span style=\"color: #ff7e00\"> %1 </span>个结果</span>")
        .arg(count);
}

void QNHotlineSearchController::searchBarTextDidChange(platform::SearchBar*, const QString& text)
{
    // The old matches go first because reloadDataSource does not search for an empty key; the
    // table then reloads with no rows.
    m_dataArray.clear();
    m_key = text;
    reloadDataSource();
}

// Unlike typing, an explicit search with no text gives a hint and leaves the list as it is. Other
// text takes the same path as typing.
void QNHotlineSearchController::searchBy(const QString& text)
{
    if (text.isEmpty()) {
        QNHUD::showHint(QStringLiteral("请输入关键词."));
        return;
    }
    searchBarTextDidChange(searchBar(), text);
}

void QNHotlineSearchController::reloadDataSource()
{
    if (m_key.isEmpty()) {
        tableView()->reloadData();
        return;
    }
    m_dataArray = search(m_dataSource, m_key);
    // The header is built after the search because it reads the size of m_dataArray, both for the
    // count and to decide whether the empty-result view shows.
    tableView()->setTableHeaderView(tableHeaderView());
    tableView()->reloadData();
}

QWidget* QNHotlineSearchController::makeNoDataView()
{
    auto* noData = new QWidget(view());
    noData->setObjectName(QStringLiteral("noDataView"));
    // Takes the table's frame as it is now, so the table has to be laid out before the first
    // search.
    noData->setGeometry(tableView()->geometry());
    const int w = noData->width();
    const int h = noData->height();
    auto* image = new platform::ImageView(noData);
    image->setImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_wusousuojieguo")));
    image->setGeometry(QRectF((w - 82) / 2.0, noData->y() + (h - 149) / 2.0 - 20, 82, 109).toRect());
    auto* label = new QLabel(QStringLiteral("亲，再尝试一下其他的关键字吧"), noData);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the edge and
    // then 10 as the gap: an image at y 100, 109 high, has bottom() 208 and the label starts at
    // 219.
    label->setGeometry(10, image->geometry().bottom() + 1 + 10, w - 20, 30);
    label->setFont(platform::systemFont(17));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #f58181; background: transparent;"));
    noData->raise();
    return noData;
}

// Returns a new header for each search and, on the way, updates the empty-result view, which is
// made once and afterwards only shown or hidden.
QWidget* QNHotlineSearchController::tableHeaderView()
{
    const int width = platform::Screen::mainScreen().width();
    auto* header = new QWidget;
    header->resize(width, 44);
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("background: #ffffff;"));
    auto* label = new QLabel(header);
    label->setObjectName(QStringLiteral("resultLabel"));
    label->setGeometry(QRectF(0, 0, width, 43.5).toRect());
    label->setFont(platform::systemFont(17));
    label->setTextFormat(Qt::RichText);
    label->setText(resultText(int(m_dataArray.size())));
    label->setStyleSheet(QStringLiteral("color: #000000; background: transparent;"));
    auto* line = new QWidget(header);
    // toAlignedRect widens to whole pixels, so the line from 43.5 to 44 becomes one full row at y
    // 43, inside the 44-high header.
    line->setGeometry(QRectF(8, 43.5, width - 16, 0.5).toAlignedRect());
    line->setStyleSheet(QStringLiteral("background: #cecece;"));

    if (!m_noDataView)
        m_noDataView = makeNoDataView();
    m_noDataView->setVisible(m_dataArray.isEmpty());
    return header;
}

void QNHotlineSearchController::refreshCollectionWithHotline(const std::shared_ptr<QNHotline>& hotline,
                                                             platform::Button*)
{
    if (!hotline)
        return;
    // Changing a favourite needs a user; the tap ends with the login page and changes nothing.
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    // The shared record is changed before the request goes out, so the reloaded row and the type
    // sent below both carry the new status.
    hotline->status = hotline->status.toString().toInt() == 0 ? 1 : 0;
    tableView()->reloadData();
    QNHotlineParameters parameters;
    parameters.user_id = QNUserTool::user_ID();
    parameters.number_id = hotline->item_id;
    parameters.type = hotline->status;
    // The callback captures nothing of this page, so it can run after the page has been closed.
    // The error message follows the hiding of the HUD after a delay.
    QNHotlineTool::modifyCollectionHotline(parameters, {}, [](const platform::Error&) {
        ProgressHUDVQ::hideHUD();
        platform::dispatchAfter(200, [] { ProgressHUDVQ::showError(QStringLiteral("操作失败,请检查网络是否可用!")); });
    });
}

void QNHotlineSearchController::call(const QString& tel)
{
    QNContactTool::call(tel);
}

int QNHotlineSearchController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_dataArray.size());
}

platform::TableViewCell* QNHotlineSearchController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                          const platform::IndexPath& indexPath)
{
    QNHotlineCell* cell = QNHotlineCell::cellWithTableView(tableView);
    // Set for each row, as a new cell has no delegate and a reused one may carry another.
    cell->setDelegate(this);
    cell->setHotline(m_dataArray.at(indexPath.row));
    return cell;
}

std::optional<double> QNHotlineSearchController::heightForRowAtIndexPath(platform::TableView*,
                                                                         const platform::IndexPath&)
{
    // Must match the 56 in which QNHotlineCell centres its two labels.
    return 56;
}

std::optional<double> QNHotlineSearchController::heightForHeaderInSection(platform::TableView*, int)
{
    // The result count sits in the table's own header view, so the section needs no header.
    return 0;
}

void QNHotlineSearchController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                        const platform::IndexPath& indexPath)
{
    // Clears the selection straight away, so the row is not left selected after the call.
    tableView->deselectRowAtIndexPath(indexPath);
    call(m_dataArray.at(indexPath.row)->tel);
    // Sent after call(), which returns no result, so the event counts taps and not calls that went
    // through. Its label is a fixed text, not the hotline's name.
    platform::AnalyticsService::shared().event(
        QStringLiteral("E_C_pageName_hotLineItemClick"),
        {{QStringLiteral("label"), QStringLiteral("A_hotLine_pageName_hotLineName")}});
}
