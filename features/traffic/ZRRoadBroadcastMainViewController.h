#pragma once

#include "base/GWAppBaseViewController.h"
#include "features/traffic/ZRBroadcastLocationNavigationViewDelegate.h"
#include "features/traffic/ZRMyAnnotation.h"
#include "features/traffic/ZRRoadConditionCalloutAnnotation.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/MapLocationService.h"
#include "platform/MapView.h"

#include <QGeoCoordinate>
#include <QPointer>
#include <memory>

class QLabel;
class ZRBroadcastLocationNavigationView;
class ZRBroadcastZoomInOutView;

namespace platform {
class NavigationController;
class ImageView;
class PanGestureRecognizer;
class TapGestureRecognizer;
} // namespace platform

// "路况爆料": the road-condition reports near the user as status markers on the map kit's map
// (with its traffic layer), their callouts with a road cell that open the report's detail, and
// the tools over the map: the status panel behind the camera button (a status opens the publish
// page behind the login gate), the centre pin with the address of the map centre, the read-out,
// location and navigation column, the zoom column and the list button. Opening the page turns
// the read-out on; leaving it stops the speech.
//
// Positions: the map works in the map kit's datum. The device fix stays in the application
// state; the page shows and asks for the reports near that fix as the map kit sees it, and
// follows the map kit's location service on the map without writing anything back.
class ZRRoadBroadcastMainViewController : public GWAppBaseViewController,
                                          public platform::MapViewDelegate,
                                          public platform::MapLocationServiceDelegate,
                                          public ZRBroadcastLocationNavigationViewDelegate {
    Q_OBJECT
public:
    static inline const QString RefreshNotification = QStringLiteral("RefreshZRRoadBroadcastMainViewController");
    static inline const QString StoryboardName = QStringLiteral("ZRRoadCondition");
    static inline const QString CalloutReuseIdentifier = QStringLiteral("ZRRoadConditionCalloutAnnotation");
    static inline const QString MarkerReuseIdentifier = QStringLiteral("ZRRoadConditionInfo");

    explicit ZRRoadBroadcastMainViewController(QObject* parent = nullptr);
    ~ZRRoadBroadcastMainViewController() override;

    // Pops, animated, to the road map nearest the top of the stack; false (nothing happens) when
    // the stack holds none.
    static bool popToRoadMap(platform::NavigationController* navigation);

    // --- data
    void refreshRoadData();
    void loadNearbyRoadCondition();
    void loadUserCollectRoadCondition();
    void addObserverForRoadCondition();
    void removeObserverForRoadCondition();

    platform::MapView* mapView() const { return m_mapView; }
    QGeoCoordinate myLocation() const { return m_myLocation; }
    std::optional<QGeoCoordinate> mapCenterLocation() const { return m_mapCenterLocation; }
    ZRMyAnnotation* myAnnotation();
    std::shared_ptr<ZRRoadConditionCalloutAnnotation> calloutAnnotation() const { return m_calloutAnnotation; }
    // The status markers placed for the current records.
    QList<std::shared_ptr<ZRRoadConditionInfoAnnotation>> markers() const { return m_markers; }

    // --- tools
    ZRBroadcastLocationNavigationView* broadcastSwitchView();
    ZRBroadcastZoomInOutView* zoomInOutView();
    QLabel* locationNameLabel(); // made by the first answer for the map centre
    bool hasLocationNameLabel() const { return !m_locationNameLabel.isNull(); }
    platform::ImageView* cameraPublishView() const { return m_cameraPublishView; }
    platform::Button* cameraButton() const { return m_cameraButton; }
    platform::Button* centerPinButton() const { return m_centerPinButton; }
    QList<platform::Button*> statusButtons() const { return m_statusButtons; }

    void cameraButtonAction();
    void roadConditionPublishAction(platform::Button* button);
    void locationBtnAction();
    void hideToolViews();
    void moreRoadBroadDetailButtonAction();
    void zoomInTouched();
    void zoomOutTouched();
    void calloutViewTapHandler();

    // --- map view
    platform::MapAnnotationView* viewForAnnotation(platform::MapView* mapView,
                                                   const std::shared_ptr<platform::MapAnnotation>& annotation) override;
    void didSelectAnnotationView(platform::MapView* mapView, platform::MapAnnotationView* view) override;
    void didDeselectAnnotationView(platform::MapView* mapView, platform::MapAnnotationView* view) override;
    void regionDidChangeAnimated(platform::MapView* mapView, bool animated) override;
    void mapViewDidFinishLoading(platform::MapView* mapView) override;

    // --- location service
    void willStartLocatingUser(platform::MapLocationService* service) override;
    void didStopLocatingUser(platform::MapLocationService* service) override;
    void didUpdateUserLocation(platform::MapLocationService* service,
                               const platform::UserLocation& userLocation) override;
    void didUpdateUserHeading(platform::MapLocationService* service,
                              const platform::UserLocation& userLocation) override;
    void didFailToLocateUserWithError(platform::MapLocationService* service, const platform::Error& error) override;

    // --- the button column
    void locationButtonTouched(QAbstractButton* button) override;
    void navigationButtonTouched(QAbstractButton* button) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didMoveToParentViewController(platform::ViewController* parent) override;

private:
    void buildTools();
    platform::Button* createRroadConditionCastButtonFrame(const QRectF& frame, const QString& title,
                                                          const QImage& icon);
    void placeMarkers();
    void showCenterAddress(const QString& address);
    void reverseGeocodeMyLocation();
    void reverseGeocodeCenter(const QGeoCoordinate& center);
    int pinTop() const;

    QPointer<platform::MapView> m_mapView;
    QGeoCoordinate m_myLocation;
    std::optional<QGeoCoordinate> m_mapCenterLocation;
    std::shared_ptr<ZRMyAnnotation> m_myAnnotation;
    QPointer<QLabel> m_locationNameLabel;
    QPointer<platform::ImageView> m_cameraPublishView;
    QPointer<platform::Button> m_cameraButton;
    QPointer<platform::Button> m_centerPinButton;
    QList<platform::Button*> m_statusButtons;
    QPointer<ZRBroadcastLocationNavigationView> m_broadcastSwitchView;
    QPointer<ZRBroadcastZoomInOutView> m_zoomInOutView;
    std::shared_ptr<ZRRoadConditionCalloutAnnotation> m_calloutAnnotation;
    QList<std::shared_ptr<ZRRoadConditionInfoAnnotation>> m_markers;
    platform::MapLocationService* m_locService = nullptr;
    platform::TapGestureRecognizer* m_tapRecognizer = nullptr;
    platform::PanGestureRecognizer* m_panRecognizer = nullptr;
    QMetaObject::Connection m_storeObservation;
};
