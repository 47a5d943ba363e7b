/*
 * Shows the travel home: strategy rows under the gallery header, with m_travelContentFrames
 * holding a computed layout for each row. viewDidLoad makes the table and then the pager, which
 * empties and extends that list through two closures and reloads the table; the row callbacks only
 * read the list. Category buttons and rows both open their pages through push, which pauses the
 * banner. viewWillAppear starts it again, and leaving the navigation stack ends it.
 */
#include "features/travel/QNTravelHomeViewController.h"

#include "features/travel/QNTravelContentCell.h"
#include "features/travel/QNTravelContentPager.h"
#include "features/travel/QNTravelHeaderView.h"
#include "features/travel/QNTravelListViewController.h"
#include "features/travel/QNTravelStrategyDetailViewController.h"
#include "features/travel/QNTravelViews.h"
#include "platform/AnalyticsService.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNTravelHomeViewController)

QNTravelHomeViewController::QNTravelHomeViewController(QObject* parent)
    : QNBaseViewController(parent)
{
}

QNTravelHomeViewController::~QNTravelHomeViewController()
{
    // Covers a controller destroyed without a viewDidDisappear that ended the timer.
    if (m_header)
        m_header->endTimer();
}

void QNTravelHomeViewController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_travelClick"));
    setTitle(QStringLiteral("旅游资讯"));
    platform::ViewColors::setBackgroundColor(view(), QNTravelViews::color("#eeeeee"));
    // The table must exist first, because the pager attaches its header and footer to it. This
    // call also creates the gallery header.
    platform::TableView* table = tableView();
    QPointer<QNTravelHomeViewController> self(this);
    m_pager = new QNTravelContentPager(table, 0,
                                       {[self] {
                                            if (self)
                                                self->m_travelContentFrames.clear();
                                        },
                                        [self](const QNAssistTool& data) {
                                            if (!self)
                                                return;
                                            // The layout is measured once, when the page arrives,
                                            // so heightForRowAtIndexPath only reads a stored
                                            // number while the table scrolls.
                                            for (const QNTravel& travel : data.travel_list) {
                                                QNTravelContentFrames frames;
                                                frames.setTravel(travel);
                                                self->m_travelContentFrames.append(frames);
                                            }
                                        }},
                                       this);
    // The refresh ends in the pager's pullDown, so the first page takes the same path as a pull by
    // hand.
    m_pager->beginRefreshing();
}

platform::TableView* QNTravelHomeViewController::tableView()
{
    // The first call builds the table and its header, which sends the gallery request; while that
    // table lives, later calls return it and send nothing.
    if (m_tableView)
        return m_tableView;
    const QSize screen = platform::Screen::mainScreen().size();
    m_tableView = QNTravelViews::table(this, QRect(QPoint(0, 0), screen), 6);
    m_header = QNTravelHeaderView::headerView();
    m_header->setDelegate(this);
    m_tableView->setTableHeaderView(m_header);
    return m_tableView;
}

int QNTravelHomeViewController::start() const
{
    // Before viewDidLoad there is no pager; 0 here and 10 in count() are the values its first
    // request will use.
    return m_pager ? m_pager->start() : 0;
}

int QNTravelHomeViewController::count() const
{
    return m_pager ? m_pager->count() : 10;
}

void QNTravelHomeViewController::loadTravelContent()
{
    // Asks for the next page as the footer does, so the call sends nothing while a request is in
    // flight.
    if (m_pager)
        m_pager->pullUp();
}

void QNTravelHomeViewController::viewWillAppear(bool animated)
{
    QNBaseViewController::viewWillAppear(animated);
    // On the first appearance the gallery has usually not arrived and this does nothing. On a
    // return from an opened page it resumes the banner that push paused.
    if (m_header)
        m_header->startTimer();
}

void QNTravelHomeViewController::viewDidDisappear(bool animated)
{
    QNBaseViewController::viewDidDisappear(animated);
    // Covered by a page it opened, the banner only pauses; gone from the stack, it ends.
    platform::NavigationController* navigation = navigationController();
    // A missing navigation controller counts as gone, so the timer ends then too. While the page
    // stays on the stack nothing is done here, because push has already paused the banner.
    const bool stays = navigation && navigation->viewControllers().contains(this);
    if (m_header && !stays)
        m_header->endTimer();
}

void QNTravelHomeViewController::push(platform::ViewController* page)
{
    // Pages of this controller must be opened through here; pushed directly, they would leave the
    // banner turning underneath, as viewDidDisappear does not stop it for a page still on the
    // stack.
    if (m_header)
        m_header->pauseTimer();
    QNTravelViews::push(this, page);
}

void QNTravelHomeViewController::clickFunctionBtnWithTravelType(int type)
{
    static const struct {
        int type;
        const char* title;
        const char* event;
    } categories[] = {
        {1, "景区景点", "E_C_pageName_spotClick"},
        {3, "餐饮美食", "E_C_pageName_foodClick"},
        {2, "演出活动", "E_C_pageName_showClick"},
        {4, "本地特产", "E_C_pageName_specialityClick"},
    };
    auto* list = new QNTravelListViewController;
    list->setType(type);
    // A type outside the table still opens a list, but without a title or an analytics event. The
    // titles are decoded as UTF-8 because they are Chinese; the event names are plain ASCII.
    for (const auto& category : categories) {
        if (category.type != type)
            continue;
        list->setTitle(QString::fromUtf8(category.title));
        platform::AnalyticsService::shared().event(QString::fromLatin1(category.event));
    }
    push(list);
}

int QNTravelHomeViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_travelContentFrames.size());
}

platform::TableViewCell* QNTravelHomeViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                           const platform::IndexPath& indexPath)
{
    QNTravelContentCell* cell = QNTravelContentCell::cellWithTableView(tableView);
    // A pull-down empties the list before the table reloads, so the table can still ask for a row
    // that is gone. Such a row gets a cell with no new content and, in heightForRowAtIndexPath, a
    // height of 0.
    if (indexPath.row < m_travelContentFrames.size())
        cell->setTravelContentFrame(m_travelContentFrames.at(indexPath.row));
    return cell;
}

std::optional<double> QNTravelHomeViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                          const platform::IndexPath& indexPath)
{
    return indexPath.row < m_travelContentFrames.size() ? m_travelContentFrames.at(indexPath.row).cellHeight() : 0;
}

std::optional<double> QNTravelHomeViewController::heightForHeaderInSection(platform::TableView*, int)
{
    // The height is given even while there are no rows; only the view is left out then, so the
    // space does not jump when the first page arrives.
    return 18;
}

QWidget* QNTravelHomeViewController::viewForHeaderInSection(platform::TableView*, int)
{
    if (m_travelContentFrames.isEmpty())
        return nullptr;
    auto* header = new QWidget;
    header->resize(platform::Screen::mainScreen().width(), 18);
    auto* bar = new QWidget(header);
    // The bar starts at 7, in line with the left edge of the cards. Bar and label are 16 high with
    // 1 above and 1 below, which fills the 18 of the section header.
    bar->setGeometry(7, 1, 7, 16);
    bar->setAutoFillBackground(true);
    platform::ViewColors::setBackgroundColor(bar, QNTravelViews::color("#f97070"));
    QLabel* label = QNTravelViews::label(header, 14, "#111111");
    label->setGeometry(20, 1, 200, 16);
    label->setText(QStringLiteral("线路攻略"));
    return header;
}

void QNTravelHomeViewController::didHighlightRowAtIndexPath(platform::TableView* tableView,
                                                            const platform::IndexPath& indexPath)
{
    // The cast gives null both for no cell and for a cell of another class, so neither is touched.
    if (auto* cell = dynamic_cast<QNTravelContentCell*>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->cellView()->setPressed(true);
}

void QNTravelHomeViewController::didUnhighlightRowAtIndexPath(platform::TableView* tableView,
                                                              const platform::IndexPath& indexPath)
{
    // The cell is looked up again, not remembered from the highlight, because the table may have
    // reloaded in between.
    if (auto* cell = dynamic_cast<QNTravelContentCell*>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->cellView()->setPressed(false);
}

void QNTravelHomeViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // Ignores a tap on an old row whose strategy a pull-down has already cleared.
    if (indexPath.row >= m_travelContentFrames.size())
        return;
    auto* detail = new QNTravelStrategyDetailViewController;
    // The detail page receives the row's whole layout, which carries the strategy with it.
    detail->setContentFrame(m_travelContentFrames.at(indexPath.row));
    detail->setTitle(QStringLiteral("攻略详情"));
    push(detail);
}
