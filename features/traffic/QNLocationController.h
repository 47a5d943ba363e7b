#pragma once

#include "features/traffic/QNCoorModel.h"
#include "platform/MapViewDelegate.h"
#include "platform/ViewController.h"

#include <QGeoCoordinate>
#include <QList>
#include <QPointer>
#include <memory>

namespace platform {
class MapView;
class PointAnnotation;
} // namespace platform

// A map page in three uses: the user's own position with its address ("定位"), one destination
// handed to the maps application for driving ("位置信息", navigation mode), or a set of points
// (coorArray) whose titles may first be found by reverse geocoding, each opening the route page.
// No page of the application opens it.
class QNLocationController : public platform::ViewController, public platform::MapViewDelegate {
    Q_OBJECT
public:
    static constexpr double PointSpan = 0.01;
    static constexpr double PointsSpan = 0.05;

    explicit QNLocationController(QObject* parent = nullptr);
    // A destination: navigation mode.
    explicit QNLocationController(const QGeoCoordinate& location, QObject* parent = nullptr);

    QString locationTitle;
    QString subtitle;
    QString phoneNumber;
    QString urlString;
    QString addressString;
    QList<std::shared_ptr<QNCoorModel>> coorArray;
    bool isGetTitleByGeocoder = false;

    bool isDaohang() const { return m_isDaohang; }
    QGeoCoordinate currentLocationCoordinate() const { return m_currentLocationCoordinate; }
    platform::MapView* mapView() const { return m_mapView; }
    std::shared_ptr<platform::PointAnnotation> annotation() const { return m_annotation; }

    // The hand-off to the maps application for a model; false (with the hint "not available"
    // shown) where it cannot open.
    static bool daohangWithCoorModel(const std::shared_ptr<QNCoorModel>& model);
    bool daohang();
    // The place name of a model for the maps application.
    static QString placeNameOf(const QNCoorModel& model);
    void clickedAnnotationView(const std::shared_ptr<QNCoorModel>& model);

    void removeToLocation(const QGeoCoordinate& coordinate);
    void createAnnotationWithCoords(const QGeoCoordinate& coordinate);
    void location();

    platform::MapAnnotationView* viewForAnnotation(platform::MapView* mapView,
                                                   const std::shared_ptr<platform::MapAnnotation>& annotation) override;
    void didSelectAnnotationView(platform::MapView* mapView, platform::MapAnnotationView* view) override;
    void didUpdateUserLocation(platform::MapView* mapView, const platform::UserLocation& userLocation) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void geocoder();
    void startLocation();

    bool m_isDaohang = false;
    QGeoCoordinate m_currentLocationCoordinate;
    QPointer<platform::MapView> m_mapView;
    std::shared_ptr<platform::PointAnnotation> m_annotation;
    bool m_located = false;
};
