#pragma once

#include "base/QNBaseViewController.h"
#include "platform/MapViewDelegate.h"
#include "platform/RouteLine.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>

class QLabel;

namespace platform {
class MapView;
class TableView;
} // namespace platform

// One route on a map, with start, end and step markers and the route line, above a table of
// its steps headed by the route's summary. A row fits the map to its step; "概览" fits the
// whole route. The page sends no request.
class QNMapRouteStepController : public QNBaseViewController,
                                 public platform::MapViewDelegate,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int TableHeight = 220;

    Q_INVOKABLE explicit QNMapRouteStepController(QObject* parent = nullptr);
    ~QNMapRouteStepController() override;

    const platform::RouteLine& routeLine() const { return m_routeLine; }
    // Before the view loads.
    void setRouteLine(const platform::RouteLine& routeLine) { m_routeLine = routeLine; }

    platform::MapView* mapView();
    platform::TableView* tableView();
    QLabel* headerLabel() const { return m_headerLabel; }

    // The header's summary texts of a route: the vehicle line (transit only) and
    // "time   |   distance".
    static QString vehicleLine(const platform::RouteLine& routeLine);
    static QString summaryLine(const platform::RouteLine& routeLine);
    // The table header of a route: the title (when there is one) over the summary, line spacing
    // 10, on white above a rule; label receives the header's label.
    static QWidget* headerView(const QString& vehicles, const QString& summary, QLabel** label = nullptr);

    void showPolyline();

    // MapViewDelegate
    void mapViewDidFinishLoading(platform::MapView* mapView) override;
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
    void refreshDataSource();
    QWidget* makeHeader();
    void fitPoints(const QList<QGeoCoordinate>& points);
    void addMarker(int type, const QGeoCoordinate& coordinate, const QString& title, int degree = 0);

    platform::RouteLine m_routeLine;
    QPointer<platform::MapView> m_mapView;
    QPointer<platform::TableView> m_tableView;
    QPointer<QLabel> m_headerLabel;
};
