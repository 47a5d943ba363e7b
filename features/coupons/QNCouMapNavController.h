#pragma once

#include "base/QNBaseViewController.h"
#include "features/coupons/QNCouMapNavBottomMenuViewDelegate.h"
#include "features/route/QNCouMapNavToolbarDelegate.h"
#include "platform/MapLocationService.h"
#include "platform/MapViewDelegate.h"
#include "platform/PointAnnotation.h"

#include <QGeoCoordinate>
#include <QPointer>
#include <memory>

class QNCouMapNavBottomMenuView;
class QNCouMapNavToolbar;
class QNCouponTransitQuery;

namespace platform {
class BarButtonItem;
class Button;
class MapView;
class MapPolyline;
} // namespace platform

// The shop route map page ("线路导航"): a shop given in BD-09 shown at its GCJ-02 place on the
// system map; each location fix takes the start, shows both and estimates the trip on foot
// (under 1000 metres, drawing the walk, an earlier walk taken away) or by bus in the toolbar.
// A toolbar kind opens the route choice list, "导航" the maps application; both wait for the
// first fix. The locate button starts or cancels locating.
class QNCouMapNavController : public QNBaseViewController,
                              public platform::MapViewDelegate,
                              public platform::MapLocationServiceDelegate,
                              public QNCouMapNavToolbarDelegate,
                              public QNCouMapNavBottomMenuViewDelegate {
    Q_OBJECT
public:
    static constexpr int ToolbarHeight = 60;

    Q_INVOKABLE explicit QNCouMapNavController(QObject* parent = nullptr);
    ~QNCouMapNavController() override;

    // The destination in BD-09 with the place's name, before the page loads; replaced by its
    // GCJ-02 form when it does.
    std::shared_ptr<platform::PointAnnotation> toPointAnnotation() const { return m_toPointAnnotation; }
    void setToPointAnnotation(std::shared_ptr<platform::PointAnnotation> annotation)
    {
        m_toPointAnnotation = std::move(annotation);
    }
    QGeoCoordinate from() const { return m_from; }
    QGeoCoordinate to() const { return m_to; }

    platform::MapView* mapView();
    QNCouMapNavToolbar* menuToolbar();
    // The three-item bar: made on first use, not interactive and not placed on the page.
    QNCouMapNavBottomMenuView* toolbar();
    platform::MapLocationService* locationService() const { return m_locService; }
    platform::Button* locationButton() const { return m_locationButton; }
    platform::BarButtonItem* navigationButton() const { return m_navigationButton; }
    std::shared_ptr<platform::MapPolyline> walkingLine() const { return m_walkingLine; }

    void locationAction();
    void addAnnotation(const QGeoCoordinate& from);
    void refreshDataSource();
    void refreshDataWalking();
    void refreshDataBus();
    void refreshDataDrive();
    void navigation();

    // QNCouMapNavToolbarDelegate
    void couMapNavToolbar(int kind) override;
    // QNCouMapNavBottomMenuViewDelegate: the same as the toolbar.
    void couMapNavBottomMenuView(int kind) override { couMapNavToolbar(kind); }
    // MapLocationServiceDelegate
    void didUpdateUserLocation(platform::MapLocationService* service, const platform::UserLocation& location) override;
    void didFailToLocateUserWithError(platform::MapLocationService* service, const platform::Error& error) override;
    // MapViewDelegate
    platform::MapAnnotationView* viewForAnnotation(platform::MapView* mapView,
                                                   const std::shared_ptr<platform::MapAnnotation>& annotation) override;
    std::optional<platform::MapPolylineRenderer> rendererForPolyline(
        platform::MapView* mapView, const std::shared_ptr<platform::MapPolyline>& polyline) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void setLocated(bool located);
    void estimate(double seconds, bool failed);

    std::shared_ptr<platform::PointAnnotation> m_toPointAnnotation;
    QGeoCoordinate m_from;
    QGeoCoordinate m_to;
    QPointer<platform::MapView> m_mapView;
    QNCouMapNavToolbar* m_menuToolbar = nullptr;
    QNCouMapNavBottomMenuView* m_toolbar = nullptr;
    platform::MapLocationService* m_locService = nullptr;
    platform::Button* m_locationButton = nullptr;
    platform::BarButtonItem* m_navigationButton = nullptr;
    QNCouponTransitQuery* m_transitQuery = nullptr;
    std::shared_ptr<platform::MapPolyline> m_walkingLine;
    int m_estimate = 0;
    int m_transitEstimate = 0;
};
