#pragma once

#include "base/QNBaseViewController.h"
#include "features/route/QNCouMapSelHeaderView2Delegate.h"
#include "platform/Directions.h"
#include "platform/PointAnnotation.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QGeoCoordinate>
#include <QVariant>
#include <memory>

class QNCouMapSelHeaderView2;
class QNCouponTransitQuery;

namespace platform {
class TableView;
}

// The route choice list ("线路选择") between the user and a shop for one route kind (0 walking,
// 1 bus, 2 driving): walking and driving routes of the directions service, bus plans of the web
// direction service. The header swaps the ends, picks another start on a map (this page's own
// copy of the start) and switches the kind; each change asks again and only the latest query's
// answer fills the list. A row opens the route map page.
class QNCouMapSelController : public QNBaseViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public QNCouMapSelHeaderView2Delegate {
    Q_OBJECT
public:
    static constexpr int HeaderHeight = 140;

    Q_INVOKABLE explicit QNCouMapSelController(QObject* parent = nullptr);
    ~QNCouMapSelController() override;

    // Before the page is shown: the start and the destination (GCJ-02) and the kind.
    void setUserLocation(const QGeoCoordinate& coordinate) { m_start = coordinate; }
    QGeoCoordinate userLocation() const { return m_start; }
    void setToPointAnnotation(std::shared_ptr<platform::PointAnnotation> annotation)
    {
        m_toPointAnnotation = std::move(annotation);
    }
    std::shared_ptr<platform::PointAnnotation> toPointAnnotation() const { return m_toPointAnnotation; }
    int routeType() const { return m_routeType; }
    void setRouteType(int kind) { m_routeType = kind; }
    int sortIndex() const { return m_sortIndex; }

    platform::TableView* tableView();
    QNCouMapSelHeaderView2* header() const { return m_header; }
    // RouteLine values (walking, driving) or plan objects (bus).
    const QList<QVariant>& routes() const { return m_routes; }
    const platform::Directions::Response& response() const { return m_response; }

    void refreshDataSource();

    // QNCouMapSelHeaderView2Delegate
    void couMapSelHeaderViewLocation(QNCouMapSelHeaderView2* header) override;
    void couMapSelHeaderViewSelectedIndex(int kind) override;

    // TableViewDataSource, TableViewDelegate
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didHighlightRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didUnhighlightRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void transitRoute();
    void setRows(const QList<QVariant>& rows);

    QGeoCoordinate m_start;
    std::shared_ptr<platform::PointAnnotation> m_toPointAnnotation;
    int m_routeType = 0;
    int m_sortIndex = 0;
    platform::TableView* m_tableView = nullptr;
    QNCouMapSelHeaderView2* m_header = nullptr;
    QNCouponTransitQuery* m_transitQuery = nullptr;
    QList<QVariant> m_routes;
    platform::Directions::Response m_response;
    int m_queryNumber = 0;
    int m_transitNumber = 0;
};
