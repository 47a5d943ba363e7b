#pragma once

#include "base/QNBaseViewController.h"
#include "features/coupons/QNCouponChoiceLocationControllerDelegate.h"
#include "platform/MapViewDelegate.h"
#include "platform/PointAnnotation.h"
#include "platform/WeakDelegate.h"

#include <QGeoCoordinate>
#include <QPointer>
#include <functional>

namespace platform {
class MapView;
}

// Setting a shop route's start by hand ("我的位置"): a draggable pin at the current start on the
// system map, a tap on the map moves it there, and "选择" hands the pin's coordinate to the
// handler, else to the delegate, and leaves; with neither the page stays.
class QNCouponChoiceLocationController : public QNBaseViewController, public platform::MapViewDelegate {
    Q_OBJECT
public:
    using ViewDidLoadBlock = std::function<void(const QGeoCoordinate& coordinate)>;

    Q_INVOKABLE explicit QNCouponChoiceLocationController(QObject* parent = nullptr);
    ~QNCouponChoiceLocationController() override;

    // The start (GCJ-02), before the view loads.
    QGeoCoordinate userLocation() const { return m_userLocation; }
    void setUserLocation(const QGeoCoordinate& coordinate) { m_userLocation = coordinate; }
    void setViewDidLoadBlock(ViewDidLoadBlock block) { m_viewDidLoadBlock = std::move(block); }
    void setDelegate(QNCouponChoiceLocationControllerDelegate* delegate) { m_delegate.set(delegate); }

    platform::MapView* mapView();
    platform::MapAnnotationView* pinAnnotationView() const { return m_pinAnnotationView; }
    // The one pin, the chosen point.
    std::shared_ptr<platform::PointAnnotation> pin() const { return m_pin; }

    void tapAction(const QGeoCoordinate& coordinate);
    void send();

    // MapViewDelegate
    platform::MapAnnotationView* viewForAnnotation(platform::MapView* mapView,
                                                   const std::shared_ptr<platform::MapAnnotation>& annotation) override;
    void onClickedMapBlank(platform::MapView* mapView, const QGeoCoordinate& coordinate) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    QGeoCoordinate m_userLocation;
    ViewDidLoadBlock m_viewDidLoadBlock;
    platform::WeakDelegate<QNCouponChoiceLocationControllerDelegate> m_delegate;
    QPointer<platform::MapView> m_mapView;
    QPointer<platform::MapAnnotationView> m_pinAnnotationView;
    std::shared_ptr<platform::PointAnnotation> m_pin;
    bool m_pinShown = false;
};
