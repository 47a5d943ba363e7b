/*
 * Finds the user once, posts the position with the coupon id and turns the answer into a list of
 * shop rows. Control runs from viewDidLoad through the location callbacks to refreshDataSource and
 * then answered, which rebuilds m_shopArray, the header and the table together. Row methods index
 * m_shopArray directly, so its order is the order on screen. The coupon id must be set before the
 * first position arrives, or the page shows a hint and sends no request.
 */
#include "features/coupons/QNCouponShopListController.h"

#include "base/QNHUD.h"
#include "base/QNNavigationController.h"
#include "features/account/QNUserTool.h"
#include "features/coupons/QNCouponLocationController.h"
#include "features/coupons/QNCouponShopListCell.h"
#include "features/coupons/QNCouponShopMapListController.h"
#include "features/coupons/QNCouponUrlMapController.h"
#include "features/coupons/QNCouponViews.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QJsonArray>
#include <QLabel>
#include <algorithm>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCouponShopListController)

QNCouponShopListController::QNCouponShopListController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(Title);
}

platform::TableView* QNCouponShopListController::tableView()
{
    // Built on first use, with view() as its parent. Layout and headerLabel test the field instead
    // of calling this method, so they do not create the table themselves.
    if (!m_tableView) {
        m_tableView = QNCouponViews::table(view(), this, this);
        m_tableView->setContentInset({4, 0, 4, 0});
        m_tableView->setBounces(true);
    }
    return m_tableView;
}

QLabel* QNCouponShopListController::headerLabel() const
{
    return m_tableView ? qobject_cast<QLabel*>(m_tableView->tableHeaderView()) : nullptr;
}

void QNCouponShopListController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNCouponViews::color("#eeeeee"));
    setTitle(Title);
    tableView()->show();
    // Places the table at once instead of waiting for the next layout pass.
    viewDidLayoutSubviews();
    QNHUD::showHudInView(this, view(), QString());
    m_locationManager = new platform::LocationManager(this);
    // Set before the request, so that its result finds a receiver.
    m_locationManager->setDelegate(this);
    m_locationManager->requestLocation();
}

void QNCouponShopListController::viewDidLayoutSubviews()
{
    QNBaseViewController::viewDidLayoutSubviews();
    // The page does not extend under the bars.
    if (m_tableView) {
        const int top = topLayoutGuideLength();
        const int bottom = bottomLayoutGuideLength();
        m_tableView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top - bottom));
    }
}

void QNCouponShopListController::didUpdateLocations(platform::LocationManager* manager,
                                                    const QList<QGeoPositionInfo>& locations)
{
    // One fix is enough: without this flag each further update would post the request again. An
    // empty batch does not use up the chance.
    if (m_located || locations.isEmpty())
        return;
    m_located = true;
    manager->stopUpdatingLocation();
    refreshDataSource(locations.last().coordinate());
}

void QNCouponShopListController::didFailWithError(platform::LocationManager*, const platform::Error&)
{
    // An error after the first fix is ignored, since the list is already being loaded. An error
    // before it leaves m_located false, so a later fix still loads the list.
    if (m_located)
        return;
    QNHUD::hideHud(this);
    QNHUD::showHint(QStringLiteral("亲，定位失败！"));
}

void QNCouponShopListController::refreshDataSource(const QGeoCoordinate& position)
{
    if (m_coupon_id.isEmpty()) {
        // No request follows on this path, so the progress display has to be taken down here.
        QNHUD::hideHud(this);
        QNHUD::showHint(QStringLiteral("无优惠券ID"));
        return;
    }
    // Coordinates travel as text with six decimals, so a latitude of 31.2304161 is sent as
    // "31.230416".
    QNCouponViews::postForPage(
        this, QStringLiteral("coupon/merchant_list"),
        {{QStringLiteral("user_id"), QNUserTool::user_ID()},
         {QStringLiteral("coupon_id"), m_coupon_id},
         {QStringLiteral("lat"), QString::asprintf("%f", position.latitude())},
         {QStringLiteral("lnt"), QString::asprintf("%f", position.longitude())}},
        [this](const QJsonObject& answer) { answered(answer.value(QLatin1String("data")).toObject()); });
}

void QNCouponShopListController::answered(const QJsonObject& data)
{
    // Missing or mistyped data gives an empty array, which ends in an empty table under the header
    // "0店通用".
    const QJsonArray merchants = data.value(QLatin1String("merchants")).toArray();
    // Each answer replaces the former list; without this a second refresh would append the shops
    // again.
    m_shopArray.clear();
    // Building a frame also measures its texts, so the row heights are ready before reloadData
    // asks for them.
    for (const QJsonValue& merchant : merchants)
        m_shopArray.append(QNCouponShopFrame(QNCouponShopModel(merchant.toObject())));
    auto* header = new QLabel(QStringLiteral("     %1店通用").arg(m_shopArray.size()));
    header->resize(platform::Screen::mainScreen().width(), 36);
    header->setFont(platform::systemFont(16));
    header->setAutoFillBackground(true);
    platform::ViewColors::setTextColor(header, QNCouponViews::color("#333333"));
    platform::ViewColors::setBackgroundColor(header, QNCouponViews::color("#f5f5f5"));
    tableView()->setTableHeaderView(header);
    tableView()->reloadData();
}

int QNCouponShopListController::numberOfRowsInSection(platform::TableView*, int)
{
    return m_shopArray.size();
}

platform::TableViewCell* QNCouponShopListController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                           const platform::IndexPath& indexPath)
{
    auto* cell = qobject_cast<QNCouponShopListCell*>(
        tableView->dequeueReusableCellWithIdentifier(QNCouponShopListCell::ReuseIdentifier));
    if (!cell)
        cell = new QNCouponShopListCell;
    // value() gives an empty frame for a row out of range, where at() would be invalid.
    cell->setShopFrame(m_shopArray.value(indexPath.row));
    // A reused cell may still have the highlight colour of its former row.
    cell->setCardHighlighted(false);
    return cell;
}

std::optional<double> QNCouponShopListController::heightForRowAtIndexPath(platform::TableView*,
                                                                          const platform::IndexPath& indexPath)
{
    // Guards at(), which requires a valid index.
    if (indexPath.row < 0 || indexPath.row >= m_shopArray.size())
        return 0.0;
    return QNCouponShopListCell::heightWithContent(m_shopArray.at(indexPath.row));
}

void QNCouponShopListController::setCardHighlighted(const platform::IndexPath& indexPath, bool highlighted)
{
    // The table is asked for its cell here, not the data source method of the same name, which
    // would set up another one. A null result or another cell type fails the cast and is skipped.
    if (auto* cell = qobject_cast<QNCouponShopListCell*>(tableView()->cellForRowAtIndexPath(indexPath)))
        cell->setCardHighlighted(highlighted);
}

void QNCouponShopListController::didHighlightRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    setCardHighlighted(indexPath, true);
}

void QNCouponShopListController::didUnhighlightRowAtIndexPath(platform::TableView*,
                                                              const platform::IndexPath& indexPath)
{
    setCardHighlighted(indexPath, false);
}

void QNCouponShopListController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_shopArray.size())
        return;
    // The reference points into m_shopArray and holds only while the array is not rebuilt.
    const QNCouponShopModel& shop = m_shopArray.at(indexPath.row).model();
    QNCouponViews::openShopRoute(this, shop.add(), shop.position());
}

void QNCouponShopListController::actionSheetClickedButton(int row, const QString& title)
{
    // The navigation controller is checked before a page is created, so no page is made that
    // nothing could push.
    if (row < 0 || row >= m_shopArray.size() || !navigationController())
        return;
    const QNCouponShopModel& shop = m_shopArray.at(row).model();
    if (title == QStringLiteral("高德")) {
        auto* location = new QNCouponLocationController;
        location->setShopModel(shop);
        navigationController()->pushViewController(location, true);
        return;
    }
    if (title != QStringLiteral("谷歌"))
        return;
    const auto position = shop.position();
    // The position is dereferenced below only after this check, and the map page is created only
    // for a shop that passes it.
    if (!QNCouponViews::isValidShopPosition(position))
        return;
    auto* map = new QNCouponUrlMapController;
    map->setUrlString(QNCouponUrlMapController::directionsAddress(shop.add(), position->first, position->second));
    navigationController()->pushViewController(map, true);
}

void QNCouponShopListController::mapList()
{
    auto* map = new QNCouponShopMapListController;
    // The map page takes plain shops, so the row layout is dropped and the list order kept.
    QList<QNCouponShopModel> shops;
    for (const QNCouponShopFrame& frame : m_shopArray)
        shops.append(frame.model());
    map->setShopArray(shops);
    // Set before the page is presented, so that its request to close reaches
    // couponShopMapListController.
    map->setDelegate(this);
    presentViewController(new QNNavigationController(map), true);
}

void QNCouponShopListController::couponShopMapListController(QNCouponShopMapListController*)
{
    // The completion may run after this page is gone; the guarded pointer then reads null and
    // nothing is popped. Popping inside the completion keeps the order: first the map closes, then
    // this page leaves.
    QPointer<QNCouponShopListController> self(this);
    dismissViewController(false, [self] {
        if (self && self->navigationController())
            self->navigationController()->popViewControllerAnimated(true);
    });
}
