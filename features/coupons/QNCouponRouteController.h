#pragma once

#include "base/QNBaseViewController.h"
#include "features/coupons/QNCouponChoiceLocationControllerDelegate.h"
#include "platform/Directions.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/station/QNCouponShopModel.h"

#include <QGeoCoordinate>
#include <QJsonObject>
#include <QVariant>

class QLabel;
class QNCouponTransitQuery;

namespace platform {
class Button;
class SegmentedControl;
class TableView;
} // namespace platform

// Planning a trip between the user and a coupon shop ("路线"): bus plans of the web direction
// service, driving or walking routes of the directions service, listed by the mode that filled
// the list; a row opens the plan's or the route's details. The ends can be exchanged and the
// user's end replaced by a point chosen on a map (this page's own copy of the start). Only the
// latest query's answer fills the list.
class QNCouponRouteController : public QNBaseViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate,
                                public QNCouponChoiceLocationControllerDelegate {
    Q_OBJECT
public:
    enum Mode { Transit = 0, Driving = 1, Walking = 2 };
    static inline const QString MyPosition = QStringLiteral("我的位置 >");

    Q_INVOKABLE explicit QNCouponRouteController(QObject* parent = nullptr);
    ~QNCouponRouteController() override;

    // Before the page is shown: the user's position (GCJ-02) and its subtitle line, the mode
    // chosen and the shop.
    void setUserLocation(const QGeoCoordinate& coordinate, const QString& subtitle);
    QGeoCoordinate userLocation() const { return m_start; }
    void setSelectedSegmentIndex(int index) { m_selectedSegmentIndex = index; }
    void setShopModel(const QNCouponShopModel& shop) { m_shopModel = shop; }

    QString source() const { return m_source; }
    QString destination() const { return m_destination; }
    QLabel* from() const { return m_from; }
    QLabel* to() const { return m_to; }
    platform::Button* exchangeButton() const { return m_exchangeButton; }
    platform::SegmentedControl* segmentedControl() const { return m_segmentedControl; }
    platform::TableView* tableView() const { return m_tableView; }
    // The rows: RouteLine values (driving, walking) or plan objects (transit), by listMode().
    const QList<QVariant>& routes() const { return m_routes; }
    int listMode() const { return m_listMode; }
    const platform::Directions::Response& response() const { return m_response; }

    // The row texts of a transit plan and of a system route.
    static std::pair<QString, QString> transitTexts(const QJsonObject& plan);
    static std::pair<QString, QString> routeTexts(const platform::RouteLine& route);

    void refreshDataSource();
    void swop();
    void tapAction(QLabel* line);

    void couponChoiceLocationController(const QGeoCoordinate& coordinate) override;

    // TableViewDataSource, TableViewDelegate
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void transitRoute();
    void updateAddMes();
    QWidget* makeHeader(int width);

    QGeoCoordinate m_start;
    QString m_userSubtitle;
    int m_selectedSegmentIndex = Transit;
    QNCouponShopModel m_shopModel;
    QString m_source;
    QString m_destination;
    QLabel* m_from = nullptr;
    QLabel* m_to = nullptr;
    platform::Button* m_exchangeButton = nullptr;
    platform::SegmentedControl* m_segmentedControl = nullptr;
    platform::TableView* m_tableView = nullptr;
    QNCouponTransitQuery* m_transitQuery = nullptr;
    platform::Directions::Response m_response;
    QList<QVariant> m_routes;
    int m_listMode = Transit;
    int m_queryNumber = 0;
    int m_transitNumber = 0;
};
