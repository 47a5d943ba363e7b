/*
 * Shows the hotline directory as a grouped table and turns taps into calls, favourite changes or a
 * search. The refresh header and footer run loadHotlineData, whose answer replaces m_hotlines,
 * reloads the table and ends the refresh; the table methods then read groups and rows straight
 * from m_hotlines. A star tap flips the shared hotline object, sends the new state and, once that
 * succeeds, loads the directory again under the same window-wide spinner. The load and star
 * handlers reach the page through a QPointer, as an answer may come after it is gone.
 */
#include "features/surveys/hotline/QNHotlineTableViewController.h"

#include "base/ProgressHUDVQ.h"
#include "base/QNColorTools.h"
#include "base/QNContactTool.h"
#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "features/surveys/hotline/QNHotlineCell.h"
#include "features/surveys/hotline/QNHotlineSearchController.h"
#include "features/surveys/hotline/QNHotlineTool.h"
#include "platform/AnalyticsService.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Dispatch.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"

#include <QFontMetricsF>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNHotlineTableViewController)

namespace qnhotlinetable {

// The grey bottom tip under a loaded list.
QLabel* bottomTipLabel()
{
    // Made without a parent, so whoever takes the label must give it an owner; the load handler
    // passes it to the table.
    auto* label = new QLabel(QNUserTool::listBottomTipByFlag(0));
    label->resize(platform::Screen::mainScreen().width(), 44);
    label->setFont(platform::systemFont(13));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #aaaaaa; background: transparent;"));
    return label;
}

} // namespace qnhotlinetable

QNHotlineTableViewController::QNHotlineTableViewController(QObject* parent)
    : QNBaseViewController(parent)
{
}

QNHotlineTableViewController::~QNHotlineTableViewController() = default;

void QNHotlineTableViewController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("便民热线"));
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_HotLineFragment_hotLineClick"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    view()->setAttribute(Qt::WA_StyledBackground);
    view()->setStyleSheet(QStringLiteral("background: #eeeeee;"));

    auto* container = new QWidget;
    container->resize(44, 44);
    auto* search = new platform::Button(container);
    search->setGeometry(10, 0, 44, 44);
    search->setImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_search")));
    // The same picture for the pressed state, so a press does not change the icon.
    search->setImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_search")),
                     platform::ControlState::Highlighted);
    connect(search, &QAbstractButton::clicked, this, &QNHotlineTableViewController::rightAction);
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(container, this));

    platform::TableView* table = tableView();
    // Header and footer share this handler. A successful load hides the footer, so it is shown
    // again here before the next load starts.
    auto load = [this] {
        if (platform::RefreshFooter* footer = platform::RefreshFooter::of(m_tableView))
            footer->setHidden(false);
        loadHotlineData();
    };
    platform::RefreshHeader::attach(table, load);
    platform::RefreshFooter::attach(table, load);
    // The first load is left to the header, with no direct call to loadHotlineData here. The
    // header must be attached by now, since the result of of(table) is used unchecked.
    platform::RefreshHeader::of(table)->beginRefreshing();
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_hotLineClick"));
}

void QNHotlineTableViewController::viewWillAppear(bool animated)
{
    QNBaseViewController::viewWillAppear(animated);
    // The search page is given the same hotline objects through shared_ptr, so a status changed
    // there while this page was covered shows after this reload.
    tableView()->reloadData();
}

void QNHotlineTableViewController::viewWillLayoutSubviews()
{
    // Without a navigation controller there are no bars to clear, so the table starts at 0.
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    const platform::Screen& screen = platform::Screen::mainScreen();
    tableView()->setGeometry(0, top, screen.width(), screen.height() - 64);
}

platform::TableView* QNHotlineTableViewController::tableView()
{
    // Built on first use. The QPointer reads null again if the table has been deleted, and a new
    // one is then made.
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setContentInset(platform::EdgeInsets{0, 0, 5, 0});
    // An empty footer until a successful load puts the bottom tip there.
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setSeparatorColor(QNColorTools::colorWithHexString(QStringLiteral("#d7d7d7")));
    QNHotlineCell::setSeparatorsOf(m_tableView);
    // Must come after m_tableView is set: viewWillLayoutSubviews calls tableView() again, and with
    // the pointer still null the two would call each other without end.
    viewWillLayoutSubviews();
    return m_tableView;
}

QString QNHotlineTableViewController::failureText(const platform::Error& error)
{
    return QNHotlineTool::isDatabaseError(error) ? DatabaseFailureText
                                                 : QNUserTool::userDesp(QVariant::fromValue(error));
}

QWidget* QNHotlineTableViewController::tableFooterView()
{
    return qnhotlinetable::bottomTipLabel();
}

void QNHotlineTableViewController::endRefreshing()
{
    // Tests the pointer instead of calling tableView(), which would build a table just to stop its
    // refresh.
    if (!m_tableView)
        return;
    if (platform::RefreshHeader* header = platform::RefreshHeader::of(m_tableView))
        header->endRefreshing();
    if (platform::RefreshFooter* footer = platform::RefreshFooter::of(m_tableView))
        footer->endRefreshing();
}

void QNHotlineTableViewController::loadHotlineData(const QString& flag)
{
    QNHotlineParameters parameters;
    parameters.user_id = QNUserTool::user_ID();
    // The flag changes only the spinner and the success message; the request is the same with or
    // without it.
    const bool collection = flag == CollectionFlag;
    QPointer<QNHotlineTableViewController> self(this);
    QNHotlineTool::hotlineWithParameters(
        parameters,
        [self, collection](const QNHotlineDirectory& hotlines) {
            // The window-wide spinner goes even when the page has gone meanwhile.
            if (collection)
                ProgressHUDVQ::hideHUD();
            if (!self)
                return;
            // The new directory must be in place before reloadData, because the section, row and
            // header methods read m_hotlines.
            self->m_hotlines = hotlines;
            // Shown 200 ms after the spinner is hidden. The lambda captures nothing, so it can run
            // even if the page goes in between.
            if (collection)
                platform::dispatchAfter(200, [] { ProgressHUDVQ::showSuccess(QStringLiteral("操作成功")); });
            self->tableView()->reloadData();
            self->endRefreshing();
            // The directory arrives whole, so there is no further page to pull for.
            if (platform::RefreshFooter* footer = platform::RefreshFooter::of(self->m_tableView))
                footer->setHidden(true);
            self->tableView()->setTableFooterView(self->tableFooterView());
        },
        [self, collection](const platform::Error& error) {
            if (collection)
                ProgressHUDVQ::hideHUD();
            if (!self)
                return;
            // m_hotlines is left alone, so a list loaded earlier stays on screen.
            self->endRefreshing();
            QNHUD::showHint(failureText(error));
        });
}

void QNHotlineTableViewController::refreshCollectionWithHotline(const std::shared_ptr<QNHotline>& hotline,
                                                                platform::Button* button)
{
    (void)button;
    if (!hotline)
        return;
    // The tap is not kept for after the login; the star has to be tapped again.
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    const bool wasFavourite = QNHotlineCell::isFavourite(hotline->status);
    ProgressHUDVQ::showMessage(wasFavourite ? QStringLiteral("正在取消收藏...") : QStringLiteral("正在收藏..."));
    // The flip is made on the shared object first, and the request takes its type from there: a
    // favourite becomes 1 and is sent as type 1, any other hotline becomes 0 and is sent as type
    // 0.
    hotline->status = wasFavourite ? 1 : 0;

    QNHotlineParameters parameters;
    parameters.user_id = QNUserTool::user_ID();
    parameters.number_id = hotline->item_id;
    parameters.type = hotline->status;
    QPointer<QNHotlineTableViewController> self(this);
    QNHotlineTool::modifyCollectionHotline(
        parameters,
        [self](int) {
            // The returned status is not used, as the reload reads the directory anew. The spinner
            // stays up for that load, whose handlers hide it; with the page gone no load follows,
            // so it is hidden here.
            if (self)
                self->loadHotlineData(CollectionFlag);
            else
                ProgressHUDVQ::hideHUD();
        },
        [](const platform::Error&) {
            ProgressHUDVQ::hideHUD();
            platform::dispatchAfter(200,
                                    [] { ProgressHUDVQ::showError(QStringLiteral("操作失败,请检查网络是否可用!")); });
        });
}

void QNHotlineTableViewController::call(const QString& tel)
{
    QNContactTool::call(tel);
}

void QNHotlineTableViewController::rightAction()
{
    if (m_hotlines.isEmpty())
        return;
    // One search page is reused across openings; the pointer is null before the first one and
    // after a deletion.
    if (!m_serachVC)
        m_serachVC = new QNHotlineSearchController;
    // The current directory at each opening, so a reloaded list is what is searched.
    m_serachVC->setDataSource(m_hotlines);
    if (!navigationController())
        return;
    navigationController()->pushViewController(m_serachVC, true);
    m_serachVC->setParent(this); // kept by this page, so a pop does not release it
}

int QNHotlineTableViewController::numberOfSectionsInTableView(platform::TableView*)
{
    return int(m_hotlines.size());
}

int QNHotlineTableViewController::numberOfRowsInSection(platform::TableView*, int section)
{
    // A section past the end has no rows.
    return section < m_hotlines.size() ? int(m_hotlines.at(section)->objects.size()) : 0;
}

platform::TableViewCell* QNHotlineTableViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                             const platform::IndexPath& indexPath)
{
    // The indexes are not checked here, so they hold only while the table has been reloaded since
    // m_hotlines last changed.
    QNHotlineCell* cell = QNHotlineCell::cellWithTableView(tableView);
    cell->setDelegate(this);
    cell->setHotline(m_hotlines.at(indexPath.section)->objects.at(indexPath.row));
    return cell;
}

std::optional<double> QNHotlineTableViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                            const platform::IndexPath&)
{
    return 56;
}

std::optional<double> QNHotlineTableViewController::heightForHeaderInSection(platform::TableView*, int)
{
    return 30;
}

QWidget* QNHotlineTableViewController::viewForHeaderInSection(platform::TableView*, int section)
{
    if (section >= m_hotlines.size())
        return nullptr;
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("hfid"));
    auto* label = new QLabel(m_hotlines.at(section)->group_name, header);
    // Without PlainText a QLabel guesses the format and would render a group name that looks like
    // HTML as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(platform::systemFont(14, true));
    label->setStyleSheet(QStringLiteral("color: #666666; background: transparent;"));
    // Centres the line in the header height of 30 that heightForHeaderInSection returns: with h =
    // 20 the label starts at (30 - 20) / 2 = 5. The two values must change together.
    const double h = std::ceil(QFontMetricsF(platform::systemFont(14)).height());
    label->setGeometry(QRectF(12, (30 - h) / 2, platform::Screen::mainScreen().width(), h).toRect());
    return header;
}

void QNHotlineTableViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                           const platform::IndexPath& indexPath)
{
    // Cleared at once, so the row does not stay highlighted after the call.
    tableView->deselectRowAtIndexPath(indexPath);
    const QString tel = m_hotlines.at(indexPath.section)->objects.at(indexPath.row)->tel;
    call(tel);
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_hotLineItemClick"),
                                               {{QStringLiteral("A_hotLine_pageName_hotLineName"), tel}});
}
