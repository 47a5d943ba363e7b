#pragma once

#include "base/QNBaseViewController.h"
#include "platform/Directions.h"
#include "platform/MapViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QGeoCoordinate>
#include <QJsonObject>
#include <QPointer>
#include <QVariant>

class QLabel;

namespace platform {
class MapView;
class TableView;
} // namespace platform

// One route of the route choice list ("线路导航") on the system map with start, end and boarding
// markers and its line, above a table of its steps (a walking or driving route's steps, a
// transit plan's legs) under a summary header. A row zooms the map to its step and puts
// "概览", which shows the whole route again and goes.
class QNCouMapRouController : public QNBaseViewController,
                              public platform::MapViewDelegate,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int TableHeight = 220;

    Q_INVOKABLE explicit QNCouMapRouController(QObject* parent = nullptr);
    ~QNCouMapRouController() override;

    // GCJ-02 to BD-09 and back (the transit step record's conversion).
    static QGeoCoordinate bd_encrypt(const QGeoCoordinate& coordinate);
    static QGeoCoordinate bd_decrypt(const QGeoCoordinate& coordinate);

    // Before the page is shown: the answer holding a route, and the route (a RouteLine or a
    // transit plan object).
    void setResponse(const platform::Directions::Response& response) { m_response = response; }
    void setRoute(const QVariant& route) { m_route = route; }
    bool isTransit() const { return m_route.metaType() == QMetaType::fromType<QJsonObject>(); }

    platform::MapView* mapView();
    platform::TableView* tableView();
    QLabel* headerLabel() const { return m_headerLabel; }
    // The step of a row in the step cell's form.
    platform::RouteStep stepAt(int row) const;

    // The header's title line and summary.
    QString headerTitle() const;
    QString headerSummary() const;

    void addAO();
    void showPolyline();

    // MapViewDelegate
    platform::MapAnnotationView* viewForAnnotation(platform::MapView* mapView,
                                                   const std::shared_ptr<platform::MapAnnotation>& annotation) override;
    std::optional<platform::MapPolylineRenderer> rendererForPolyline(
        platform::MapView* mapView, const std::shared_ptr<platform::MapPolyline>& polyline) override;

    // TableViewDataSource, TableViewDelegate
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void addTransit();
    void addWalkingOrDrive();
    QWidget* makeHeader();

    platform::Directions::Response m_response;
    QVariant m_route;
    QPointer<platform::MapView> m_mapView;
    platform::TableView* m_tableView = nullptr;
    QLabel* m_headerLabel = nullptr;
};
