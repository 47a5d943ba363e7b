/*
 * Asks for routes between the user's place and the shop and lists them, opening the chosen one on
 * its own page. Changes of kind, direction or starting point store their value and then call
 * refreshDataSource, which starts a walking or driving request or hands over to transitRoute.
 * Answers come back later and end in setRows, which reloads the table. m_queryNumber goes up with
 * each refresh, and an answer carrying another number is dropped, so a slow reply cannot replace
 * the rows of a newer choice.
 */
#include "features/coupons/QNCouMapSelController.h"

#include "base/QNHUD.h"
#include "features/coupons/QNCouMapRouController.h"
#include "features/coupons/QNCouMapSelCell.h"
#include "features/coupons/QNCouponChoiceLocationController.h"
#include "features/coupons/QNCouponMaps.h"
#include "features/coupons/QNCouponTransitQuery.h"
#include "features/coupons/QNCouponTransitStepModel.h"
#include "features/coupons/QNCouponViews.h"
#include "features/route/QNCouMapSelHeaderView2.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCouMapSelController)

QNCouMapSelController::QNCouMapSelController(QObject* parent)
    : QNBaseViewController(parent)
    , m_transitQuery(new QNCouponTransitQuery(this))
{
    setTitle(QStringLiteral("线路选择"));
    connect(m_transitQuery, &QNCouponTransitQuery::finished, this, [this](const QNCouponTransitQuery::Result& result) {
        // m_transitNumber is the query number at the last transit start. If transit was query 3
        // and the user has since switched to walking, query 4, the numbers differ and the transit
        // answer is ignored.
        if (m_transitNumber != m_queryNumber)
            return;
        // No value means there is nothing to put in the table, and the present rows stay; an empty
        // list would clear them.
        if (const std::optional<QList<QVariant>> rows = QNCouponMaps::transitRows(this, result.hint, result.plans))
            setRows(*rows);
    });
}

QNCouMapSelController::~QNCouMapSelController() = default;

platform::TableView* QNCouMapSelController::tableView()
{
    if (!m_tableView) {
        m_tableView = QNCouponViews::table(view(), nullptr, nullptr);
        m_tableView->registerClass<QNCouMapSelCell>(QStringLiteral("Cell"));
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->setContentInset({});
        // The header is made together with the table and takes over the page's present start,
        // destination, kind and direction, so these should be set before the first call.
        m_header = new QNCouMapSelHeaderView2(QRect(0, 0, platform::Screen::mainScreen().width(), HeaderHeight));
        m_header->setDelegate(this);
        m_header->setFromPointAnnotation(
            std::make_shared<platform::PointAnnotation>(m_start, QStringLiteral("我的位置")));
        m_header->setToPointAnnotation(m_toPointAnnotation);
        m_header->setSelIndex(m_routeType);
        m_header->setSortIndex(m_sortIndex);
        // The header reports a swap of the two ends as the new sort index; it is stored first
        // because the refresh reads it to order the request.
        m_header->setExchangeFinish([this](int sortIndex) {
            m_sortIndex = sortIndex;
            refreshDataSource();
        });
        m_tableView->setTableHeaderView(m_header);
    }
    return m_tableView;
}

void QNCouMapSelController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNCouponViews::color("#eeeeee"));
    tableView()->show();
    // Places the table by hand, so it has its frame before the first query puts up the progress
    // display.
    viewDidLayoutSubviews();
    m_routes.clear();
    refreshDataSource();
}

void QNCouMapSelController::viewDidLayoutSubviews()
{
    QNBaseViewController::viewDidLayoutSubviews();
    if (!m_tableView)
        return;
    const int top = topLayoutGuideLength();
    m_tableView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

// Replaces the whole list. For walking and driving, m_response has to be set before this, as the
// reloaded cells take their titles from it.
void QNCouMapSelController::setRows(const QList<QVariant>& rows)
{
    m_routes = rows;
    tableView()->reloadData();
}

void QNCouMapSelController::refreshDataSource()
{
    // Counted up before the kind is looked at, so a transit query also makes a pending walking or
    // driving answer stale.
    const int number = ++m_queryNumber;
    // Kind 1 is transit and has its own query; below, 0 is walking and anything else is driving.
    if (m_routeType == 1) {
        transitRoute();
        return;
    }
    QNHUD::showHudInView(this, view(), QString());
    const QString destinationName = m_toPointAnnotation ? m_toPointAnnotation->title() : QString();
    const platform::MapItem start{m_start, QStringLiteral("我的位置"), true};
    // Without a destination annotation the request is still made, with an invalid coordinate and
    // an empty name.
    const platform::MapItem destination{m_toPointAnnotation ? m_toPointAnnotation->coordinate() : QGeoCoordinate(),
                                        destinationName};
    // Sort index 0 runs from the user's place to the shop, any other value the opposite way.
    const platform::Directions::Request request{m_sortIndex == 0 ? start : destination,
                                                m_sortIndex == 0 ? destination : start,
                                                m_routeType == 0 ? platform::Directions::TransportType::Walking
                                                                 : platform::Directions::TransportType::Automobile,
                                                true};
    platform::Directions::calculate(
        request, this, [this, number](const platform::Directions::Response& response, const platform::Error& error) {
            // Returns before hideHud on purpose of order: the progress display now belongs to the
            // newer query and has to stay until that one is answered.
            if (number != m_queryNumber)
                return;
            QNHUD::hideHud(this);
            if (!error.isNull()) {
                QNHUD::showHint(error.description);
                // A failure empties the list, so rows of the former kind or direction do not
                // remain under the new choice; m_response keeps the last good answer.
                setRows({});
                return;
            }
            m_response = response;
            QList<QVariant> rows;
            for (const platform::RouteLine& route : response.routes)
                rows.append(QVariant::fromValue(route));
            setRows(rows);
        });
}

// The transit query takes BD-09, while m_start and the destination are held in GCJ-02, so both are
// converted just before the call and the stored values stay as they are.
void QNCouMapSelController::transitRoute()
{
    const QGeoCoordinate start = QNCouponTransitStepModel::bd_encrypt(m_start);
    const QGeoCoordinate destination = QNCouponTransitStepModel::bd_encrypt(
        m_toPointAnnotation ? m_toPointAnnotation->coordinate() : QGeoCoordinate());
    const QNCouponTransitQuery::End from{std::nullopt, start.latitude(), start.longitude()};
    const QNCouponTransitQuery::End to{std::nullopt, destination.latitude(), destination.longitude()};
    QNHUD::showHudInView(this, view(), QString());
    // Noted before start(), so that an answer would match even if it came during the call.
    m_transitNumber = m_queryNumber;
    m_transitQuery->start(m_sortIndex == 1 ? to : from, m_sortIndex == 1 ? from : to);
}

void QNCouMapSelController::couMapSelHeaderViewLocation(QNCouMapSelHeaderView2*)
{
    if (!navigationController())
        return;
    auto* choice = new QNCouponChoiceLocationController;
    choice->setUserLocation(m_start);
    // The block is kept by the other page and may run after this one has gone; the QPointer then
    // reads null and the choice is dropped.
    QPointer<QNCouMapSelController> self(this);
    choice->setViewDidLoadBlock([self](const QGeoCoordinate& coordinate) {
        if (!self)
            return;
        // The new place has to be in GCJ-02 like the old one, because transitRoute converts it
        // again. The refresh then uses it for whichever kind is selected.
        self->m_start = coordinate;
        self->refreshDataSource();
    });
    navigationController()->pushViewController(choice, true);
}

void QNCouMapSelController::couMapSelHeaderViewSelectedIndex(int kind)
{
    m_routeType = kind;
    refreshDataSource();
}

int QNCouMapSelController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_routes.size());
}

platform::TableViewCell* QNCouMapSelController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                      const platform::IndexPath& indexPath)
{
    auto* cell = static_cast<QNCouMapSelCell*>(tableView->dequeueReusableCell(QStringLiteral("Cell"), indexPath));
    // The response goes in first, since setData lays the cell out immediately and builds the title
    // from it.
    cell->setResponse(m_response);
    cell->setData(m_routes.value(indexPath.row));
    return cell;
}

std::optional<double> QNCouMapSelController::heightForRowAtIndexPath(platform::TableView*,
                                                                     const platform::IndexPath& indexPath)
{
    return QNCouMapSelCell::heightWithContent(m_routes.value(indexPath.row));
}

void QNCouMapSelController::didHighlightRowAtIndexPath(platform::TableView* tableView,
                                                       const platform::IndexPath& indexPath)
{
    // The cast gives null when the table has no cell for the row, and the colour change is then
    // skipped.
    if (auto* cell = qobject_cast<QNCouMapSelCell*>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->setCardColor(QNCouponViews::color("#e2e2e2"));
}

void QNCouMapSelController::didUnhighlightRowAtIndexPath(platform::TableView* tableView,
                                                         const platform::IndexPath& indexPath)
{
    if (auto* cell = qobject_cast<QNCouMapSelCell*>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->setCardColor(Qt::white);
}

void QNCouMapSelController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // The bounds check is needed because at() below requires a valid index, unlike the value()
    // calls above, which give an empty route.
    if (!navigationController() || indexPath.row >= m_routes.size())
        return;
    auto* page = new QNCouMapRouController;
    // Both are handed over before the push, as the page builds its header and markers when its
    // view loads. For a transit plan m_response may still be that of an earlier walking or driving
    // query; this does no harm, because the page reads the response only for plain routes.
    page->setResponse(m_response);
    page->setRoute(m_routes.at(indexPath.row));
    navigationController()->pushViewController(page, true);
}
