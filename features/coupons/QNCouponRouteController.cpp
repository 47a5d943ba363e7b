/*
 * Lists the routes between the user and a shop by transit, car or foot, and opens a row's details.
 * refreshDataSource runs on load and when the mode changes; it takes a new query number and starts
 * either the transit query or a directions request, so an answer overtaken by another mode can be
 * dropped. An accepted answer fills m_routes and sets m_listMode, which tells the cells and the
 * selection whether rows hold JSON plans or RouteLine values. The direction is not stored
 * separately: it follows from whether m_source equals MyPosition.
 */
#include "features/coupons/QNCouponRouteController.h"

#include "base/GWImageService.h"
#include "base/QNHUD.h"
#include "features/coupons/QNCouponChoiceLocationController.h"
#include "features/coupons/QNCouponMaps.h"
#include "features/coupons/QNCouponRouteStepController.h"
#include "features/coupons/QNCouponTransitDetailViewController.h"
#include "features/coupons/QNCouponTransitQuery.h"
#include "features/coupons/QNCouponTransitStepModel.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/SegmentedControl.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/ViewColors.h"

#include <QJsonArray>
#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCouponRouteController)

QNCouponRouteController::QNCouponRouteController(QObject* parent)
    : QNBaseViewController(parent)
    , m_transitQuery(new QNCouponTransitQuery(this))
{
    setTitle(QStringLiteral("路线"));
    connect(m_transitQuery, &QNCouponTransitQuery::finished, this, [this](const QNCouponTransitQuery::Result& result) {
        // If transit started as number 1 and driving then took number 2, the late transit answer
        // stops here. It must stop before transitRows, which would hide the HUD that now belongs
        // to the driving request.
        if (m_transitNumber != m_queryNumber)
            return;
        const std::optional<QList<QVariant>> rows = QNCouponMaps::transitRows(this, result.hint, result.plans);
        // Without plans both the rows and m_listMode stay as they were, so an earlier driving list
        // is still read as RouteLine values.
        if (!rows)
            return;
        m_routes = *rows;
        m_listMode = Transit;
        m_tableView->reloadData();
    });
}

QNCouponRouteController::~QNCouponRouteController() = default;

void QNCouponRouteController::setUserLocation(const QGeoCoordinate& coordinate, const QString& subtitle)
{
    m_start = coordinate;
    m_userSubtitle = subtitle;
}

// Has to run before updateAddMes and refreshDataSource, which use the labels and the segmented
// control made here without null checks.
QWidget* QNCouponRouteController::makeHeader(int width)
{
    auto* header = new QWidget;
    header->resize(width, 120);
    m_from = new QLabel(header);
    m_from->setGeometry(0, 5, width - 50, 35);
    m_to = new QLabel(header);
    m_to->setGeometry(0, 40, width - 50, 35);
    for (QLabel* line : {m_from, m_to}) {
        auto* tap = new platform::TapGestureRecognizer(
            [this, line](platform::TapGestureRecognizer*) { tapAction(line); }, line);
        tap->addToView(line);
    }
    m_exchangeButton = new platform::Button(header);
    m_exchangeButton->setGeometry(width - 45, 20, 40, 40);
    m_exchangeButton->setImage(GWImageService::imageNamed(QStringLiteral("map_swap")));
    connect(m_exchangeButton, &platform::Button::clicked, this, &QNCouponRouteController::swop);
    m_segmentedControl = new platform::SegmentedControl(
        {QStringLiteral("公交"), QStringLiteral("驾车"), QStringLiteral("步行")}, header);
    m_segmentedControl->setGeometry(0, 80, width, 40);
    // Set before the signal is connected, so the initial choice starts no query; viewDidLoad
    // starts the first one itself once the two ends are known.
    m_segmentedControl->setSelectedSegmentIndex(m_selectedSegmentIndex);
    connect(m_segmentedControl, &platform::SegmentedControl::valueChanged, this,
            &QNCouponRouteController::refreshDataSource);
    return header;
}

void QNCouponRouteController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), Qt::white);
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setBounces(false);
    platform::ViewColors::setBackgroundColor(m_tableView, Qt::transparent);
    m_tableView->setTableHeaderView(makeHeader(platform::Screen::mainScreen().width()));
    // The ends must be set before refreshDataSource: a source that is not MyPosition is taken to
    // mean that the trip starts at the shop.
    m_source = MyPosition;
    m_destination = m_shopModel.name();
    updateAddMes();
    viewDidLayoutSubviews();
    refreshDataSource();
}

void QNCouponRouteController::viewDidLayoutSubviews()
{
    QNBaseViewController::viewDidLayoutSubviews();
    if (!m_tableView)
        return;
    const int top = topLayoutGuideLength();
    // The lower bound keeps the height from going negative when the view is shorter than the top
    // inset.
    m_tableView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

void QNCouponRouteController::updateAddMes()
{
    m_from->setText(QStringLiteral("  起: %1").arg(m_source));
    m_to->setText(QStringLiteral("  终: %1").arg(m_destination));
}

void QNCouponRouteController::swop()
{
    // The queries read the direction from m_source, so swapping the two texts is enough for the
    // next one to run the other way; no query is started here.
    std::swap(m_source, m_destination);
    updateAddMes();
}

void QNCouponRouteController::tapAction(QLabel* line)
{
    // Only the line that stands for the user can be changed, whichever of the two it is after a
    // swap. The test is for containment because updateAddMes puts a prefix before the name.
    if (!line || !line->text().contains(MyPosition) || !navigationController())
        return;
    auto* choice = new QNCouponChoiceLocationController;
    choice->setUserLocation(m_start);
    choice->setDelegate(this);
    navigationController()->pushViewController(choice, true);
}

void QNCouponRouteController::couponChoiceLocationController(const QGeoCoordinate& coordinate)
{
    // Replaces the user's coordinate while the header text stays MyPosition, so the direction test
    // still holds and the next query uses the new point.
    m_start = coordinate;
}

void QNCouponRouteController::refreshDataSource()
{
    const int mode = m_segmentedControl->selectedSegmentIndex();
    // The callback below keeps this copy while m_queryNumber moves on: if request 3 answers after
    // request 4 has begun, 3 differs from 4 and the answer is dropped.
    const int number = ++m_queryNumber;
    if (mode == Transit) {
        transitRoute();
        return;
    }
    // Directions work in the map's own datum, so the converted shop position is needed here,
    // unlike in transitRoute.
    const std::optional<QGeoCoordinate> shop = QNCouponMaps::shopCoordinate(m_shopModel);
    if (!shop) {
        QNHUD::showHint(QStringLiteral("亲，店铺经纬度不合法"));
        return;
    }
    QNHUD::showHudInView(this, view(), QString());
    const platform::MapItem user{m_start, QStringLiteral("我的位置"), true};
    const platform::MapItem shopItem{*shop, m_shopModel.name()};
    const bool fromUser = m_source == MyPosition;
    // Both ends swap together when the trip starts at the shop. Any mode other than Driving that
    // gets this far is requested as walking.
    platform::Directions::Request request{fromUser ? user : shopItem, fromUser ? shopItem : user,
                                          mode == Driving ? platform::Directions::TransportType::Automobile
                                                          : platform::Directions::TransportType::Walking,
                                          true};
    platform::Directions::calculate(
        request, this,
        [this, number, mode](const platform::Directions::Response& response, const platform::Error& error) {
            // Checked before the HUD is hidden, because after a newer request the HUD is no longer
            // this one's to hide.
            if (number != m_queryNumber)
                return;
            QNHUD::hideHud(this);
            if (!error.isNull()) {
                QNHUD::showHint(error.description);
                return;
            }
            // Kept whole because the step page opened from a row is given the response as well as
            // the chosen route. An error returned above, leaving the old response, rows and mode
            // together.
            m_response = response;
            m_routes.clear();
            for (const platform::RouteLine& route : response.routes)
                m_routes.append(QVariant::fromValue(route));
            // Uses the mode the request was made with, not the segment selected now, and is set
            // before the reload because the cells depend on it.
            m_listMode = mode;
            m_tableView->reloadData();
        });
}

void QNCouponRouteController::transitRoute()
{
    const auto shop = m_shopModel.position();
    if (!shop) {
        QNHUD::showHint(QStringLiteral("亲，店铺经纬度不合法"));
        return;
    }
    // The transit query works in BD-09: the shop's stored position goes in unconverted, and the
    // user's map position is converted to match it.
    const QGeoCoordinate start = QNCouponTransitStepModel::bd_encrypt(m_start);
    const QNCouponTransitQuery::End user{m_userSubtitle, start.latitude(), start.longitude()};
    const QNCouponTransitQuery::End shopEnd{m_shopModel.add(), shop->first, shop->second};
    const bool fromUser = m_source == MyPosition;
    QNHUD::showHudInView(this, view(), QString());
    // Recorded before the start, since the finished handler compares it; an answer that came at
    // once would otherwise be judged by the number of an earlier query.
    m_transitNumber = m_queryNumber;
    m_transitQuery->start(fromUser ? user : shopEnd, fromUser ? shopEnd : user);
}

std::pair<QString, QString> QNCouponRouteController::transitTexts(const QJsonObject& plan)
{
    // The duration is divided by 60 for minutes and the distance by 1000 for kilometres: 1500 and
    // 8250 with 7 stops read "25分钟 7站地 约8.25公里". A missing field counts as 0.
    int stops = 0;
    const QString title = QNCouponMaps::vehicleNames(plan, QStringLiteral("->"), &stops);
    return {title,
            QString::asprintf("%.0f分钟 %d站地 约%.2f公里", plan.value(QLatin1String("duration")).toDouble() / 60,
                              stops, plan.value(QLatin1String("distance")).toDouble() / 1000)};
}

std::pair<QString, QString> QNCouponRouteController::routeTexts(const platform::RouteLine& route)
{
    // A travel time of 900 and a distance of 1500 read "15 分钟  约 1.50 公里". Dividing by 1000.0
    // keeps the decimals even for a whole-number distance.
    return {route.title,
            QString::asprintf("%.0f 分钟  约 %.2f 公里", platform::Directions::expectedTravelTime(route) / 60,
                              route.distance / 1000.0)};
}

int QNCouponRouteController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_routes.size());
}

platform::TableViewCell* QNCouponRouteController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                        const platform::IndexPath& indexPath)
{
    static const QString identifier = QStringLiteral("Cell");
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Subtitle, identifier);
        cell->setAccessoryType(platform::TableViewCell::AccessoryType::DisclosureIndicator);
    }
    const QVariant& row = m_routes.at(indexPath.row);
    // Follows m_listMode and not the selected segment, which may already have changed while the
    // old rows are still shown. Reading a row as the wrong type would give a default value and so
    // an empty text.
    const auto [title, detail] =
        m_listMode == Transit ? transitTexts(row.value<QJsonObject>()) : routeTexts(row.value<platform::RouteLine>());
    cell->textLabel()->setText(title);
    cell->detailTextLabel()->setText(detail);
    return cell;
}

void QNCouponRouteController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                      const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The bounds check covers a selection that arrives after the rows have been replaced by a
    // shorter list.
    if (!navigationController() || indexPath.row >= m_routes.size())
        return;
    const QVariant& row = m_routes.at(indexPath.row);
    // A transit row is complete in itself, so its page needs just the "steps" array; a driving or
    // walking row also needs the shop and the stored response.
    if (m_listMode == Transit) {
        auto* detail = new QNCouponTransitDetailViewController;
        detail->setSteps(row.value<QJsonObject>().value(QLatin1String("steps")).toArray());
        navigationController()->pushViewController(detail, true);
        return;
    }
    auto* steps = new QNCouponRouteStepController;
    steps->setShopModel(m_shopModel);
    steps->setResponse(m_response);
    steps->setRoute(row.value<platform::RouteLine>());
    navigationController()->pushViewController(steps, true);
}
