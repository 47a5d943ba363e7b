/*
 * Lists the logged-in user's reports and opens the tapped one. The loader asks for pages through
 * one callback and delivers them through another, which turns reports into layout objects in
 * m_myCommunityFrames; the table methods then read that list by row for count, height, cell and
 * selection. A change of user triggers the loader's pull-down, so the list is fetched anew under
 * the current user id. Table insets have to be set before the loader starts its first refresh.
 */
#include "features/community/QNMyCommunityController.h"

#include "features/account/QNUserTool.h"
#include "features/community/QNCommunityDetailPageViewController.h"
#include "features/community/QNCommunityStyle.h"
#include "features/community/QNMyCommunityCell.h"
#include "platform/Animation.h"
#include "platform/ClassRegistry.h"
#include "platform/Dispatch.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

#include <cmath>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNMyCommunityController)

QNMyCommunityController::QNMyCommunityController(QObject* parent)
    : QNBaseViewController(parent)
{
}

platform::TableView* QNMyCommunityController::tableView()
{
    // Created on first use with this controller as data source and delegate, so the table may ask
    // for rows before anything is loaded; the empty list then answers 0.
    if (!m_tableView) {
        auto* table = new platform::TableView(view());
        platform::ViewColors::setBackgroundColor(table->contentView(),
                                                 QNCommunityStyle::color(QStringLiteral("#eeeeee")));
        table->setDataSource(this);
        table->setDelegate(this);
        m_tableView = table;
    }
    return m_tableView;
}

void QNMyCommunityController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("我的爆料"));
    tableView()->setGeometry(platform::Screen::mainScreen().bounds());
    // The table's own insets first: the refresh that starts at once adds to them.
    setupTableView();
    setupRefresh();
    platform::ViewColors::setBackgroundColor(view(), QNCommunityStyle::color(QStringLiteral("#eeeeee")));
    tableView()->show();
}

void QNMyCommunityController::setupTableView()
{
    platform::TableView* table = tableView();
    table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setContentInset({0, 0, 6, 0});
    auto* footer = new QWidget;
    footer->resize(0, 0);
    table->setTableFooterView(footer);
}

void QNMyCommunityController::setupRefresh()
{
    // The callbacks below can run after the controller is gone, so they check this guarded pointer
    // before touching it.
    QPointer<QNMyCommunityController> self(this);
    m_loader = new QNCommunityListLoader(
        tableView(), QNCommunityParameters(), EndLabelHeight,
        [](const QNCommunityParameters& parameters, QNCommunityTool::CommunityList success,
           QNCommunityTool::Failure failure) {
            if (!QNUserTool::isLogin()) { // nobody's reports: an empty list that asks for a login
                // The empty answer goes through dispatchMain() instead of a direct call from
                // within the request, so it reaches the loader the way a later reply would.
                platform::dispatchMain([success] { success(QList<QNCommunity>()); });
                return;
            }
            QNCommunityParameters mine = parameters;
            // The user id is read at each request, not when the loader is made, so a request after
            // a change of login asks for the new user's reports.
            mine.user_id = QNUserTool::user_ID();
            QNCommunityTool::myCommunitysWithParameters(mine, std::move(success), std::move(failure));
        },
        [self](const QList<QNCommunity>& reports, bool replace) {
            if (!self)
                return;
            // A refresh replaces the list, while load-more appends: 10 rows plus a page of 10
            // gives 20. The layouts are computed here, once per report, so scrolling just reads
            // them.
            if (replace)
                self->m_myCommunityFrames.clear();
            for (const QNCommunity& report : reports)
                self->m_myCommunityFrames.append(std::make_shared<QNMyCommunityFrames>(report));
            self->tableView()->reloadData();
        },
        this);
    m_loader->setEndTip(&QNUserTool::ownListBottomTip);
    m_loader->setupRefresh();
    QNUserTool::reloadOnUserChange(this, [self] {
        if (self && self->m_loader)
            self->m_loader->pullDown();
    });
}

void QNMyCommunityController::viewDidAppear(bool animated)
{
    QNBaseViewController::viewDidAppear(animated);
    // Opened while nobody is logged in: the login page is offered once; a login brings the
    // user's reports (see reloadOnUserChange).
    if (!m_offeredLogin && !QNUserTool::isLogin()) {
        // Set before the login page opens, because this method runs again when that page closes; a
        // user who cancels is not sent straight back to it.
        m_offeredLogin = true;
        QNUserTool::login(this);
    }
}

int QNMyCommunityController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_myCommunityFrames.size());
}

platform::TableViewCell* QNMyCommunityController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                        const platform::IndexPath& indexPath)
{
    QNMyCommunityCell* cell = QNMyCommunityCell::cellWithTableView(tableView);
    // value() gives a null pointer for a row outside the list instead of failing; the card then
    // keeps its earlier content.
    cell->setMyCommunityFrame(m_myCommunityFrames.value(indexPath.row));
    return cell;
}

std::optional<double> QNMyCommunityController::heightForRowAtIndexPath(platform::TableView*,
                                                                       const platform::IndexPath& indexPath)
{
    const std::shared_ptr<QNMyCommunityFrames> frames = m_myCommunityFrames.value(indexPath.row);
    // A layout height of 144.5 gives a row of 141.5. The card is laid out to end at 144.5, 3 into
    // the next row, whose own card starts at 9, so 6 remain between them. A row without a layout
    // gets height 0.
    return frames ? frames->cellHeight() - 3 : 0;
}

void QNMyCommunityController::didHighlightRowAtIndexPath(platform::TableView* tableView,
                                                         const platform::IndexPath& indexPath)
{
    QNCardView::highlightCardOfRow(tableView, indexPath, true);
}

void QNMyCommunityController::didUnhighlightRowAtIndexPath(platform::TableView* tableView,
                                                           const platform::IndexPath& indexPath)
{
    QNCardView::highlightCardOfRow(tableView, indexPath, false);
}

void QNMyCommunityController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                      const platform::IndexPath& indexPath)
{
    // Deselected before the checks, so the row does not stay selected when there is nothing to
    // open or nowhere to push.
    tableView->deselectRowAtIndexPath(indexPath);
    const std::shared_ptr<QNMyCommunityFrames> frames = m_myCommunityFrames.value(indexPath.row);
    platform::NavigationController* navigation = navigationController();
    if (!frames || !navigation)
        return;
    QNCommunityParameters parameters;
    // The pager receives just the report's id, taken from my_id, and not the report already held
    // here.
    parameters.community_id = frames->myCommunity().my_id;
    auto* pager = new QNCommunityDetailPageViewController;
    pager->setCommunityIden(QNCommunityDetailPageViewController::MyCommunity);
    pager->setTitle(QStringLiteral("爆料详情"));
    pager->setParameter(parameters);
    navigation->pushViewController(pager, true);
}

// Returns null when the controller is in no navigation controller. Otherwise the label deletes
// itself about 2 seconds later (0.5 in, 1 waiting, 0.5 out), so a caller that keeps the result
// needs a guarded pointer.
QLabel* QNMyCommunityController::showNewMyCommunityCount(int count)
{
    platform::NavigationController* navigation = navigationController();
    if (!navigation)
        return nullptr;
    QWidget* host = navigation->view();
    auto* label = new QLabel(
        count < 1 ? QStringLiteral("没有更多新爆料数据") : QStringLiteral("更新了%1条新爆料数据").arg(count), host);
    const int height = 35;
    label->setGeometry(0, 30, platform::Screen::mainScreen().width(), height);
    label->setAlignment(Qt::AlignCenter);
    platform::ViewColors::setBackgroundColor(label, QColor(Qt::lightGray));
    platform::ViewColors::setTextColor(label, Qt::white);
    // Made transparent before show(), so the strip does not flash at full strength ahead of the
    // first animation step.
    platform::Animation::setOpacity(label, 0);
    label->show();
    // Beneath the navigation bar.
    if (platform::NavigationBar* bar = navigation->navigationBar())
        label->stackUnder(bar);
    QPointer<QLabel> guard(label);
    // Runs one half of the movement: from and to are fractions of the strip's height, 0 for the
    // start position and 1 for fully down. The label may be destroyed with its host at any moment,
    // hence the guard in every step.
    const auto slide = [guard, height](double from, double to, double opacity0, double opacity1, QEasingCurve curve,
                                       platform::Animation::Completion done) {
        platform::Animation::animate(
            guard, 0.5,
            [guard, from, to, opacity0, opacity1, height](double t) {
                if (!guard)
                    return;
                // Sliding in, y goes from 30 to 65; halfway it is 30 + 35 * 0.5 = 47.5, rounded to
                // 48. Sliding out runs the same way back.
                guard->move(0, int(std::lround(30 + height * (from + (to - from) * t))));
                platform::Animation::setOpacity(guard, opacity0 + (opacity1 - opacity0) * t);
            },
            std::move(done), curve);
    };
    // The stages are chained by completion callbacks, each starting the next. slide is captured by
    // value because these callbacks run after this function has returned.
    slide(0, 1, 0, 1, QEasingCurve::InOutQuad, [guard, slide](bool) {
        if (!guard)
            return;
        platform::dispatchAfter(1000, guard, [guard, slide] {
            slide(1, 0, 1, 0, QEasingCurve::Linear, [guard](bool) {
                if (guard)
                    guard->deleteLater();
            });
        });
    });
    return label;
}
