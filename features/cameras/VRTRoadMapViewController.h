#pragma once

#include "base/GWAppBaseViewController.h"
#include "features/cameras/AreaViewDelegate.h"
#include "features/cameras/RoadVideoViewCellDelegate.h"
#include "features/cameras/VRTRoadAreaHeadView.h"
#include "platform/MapViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/camera/VRTAction.h"
#include "services/camera/VRTPanvizor.h"

#include <QGeoPositionInfo>
#include <QList>
#include <QPointer>
#include <memory>

class VRTButtonsSwitchViewScrollView;
class VRTMapLocation;

namespace platform {
class MapView;
class TableView;
} // namespace platform

// "路况视频": the road cameras of the configured city in four tabs, 全部 (the road areas, each a
// section that opens and closes), 附近 (a map with a pin per camera that has coordinates and
// the user's pin), 常常堵 (often congested spots) and 收藏 (the collected cameras). A row or a
// pin's call-out button plays its camera; a row's button collects it into the shared file,
// which is written at every change and whenever the page goes.
class VRTRoadMapViewController : public GWAppBaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate,
                                 public platform::MapViewDelegate,
                                 public AreaViewDelegate,
                                 public RoadVideoViewCellDelegate {
    Q_OBJECT
public:
    static constexpr int TabHeight = 47;
    static inline const QString PinIdentifier = QStringLiteral("PIN_ANNOTATION");

    Q_INVOKABLE explicit VRTRoadMapViewController(QObject* parent = nullptr);

    QList<VRTPanvizor> panvizorsList() const { return m_panvizorsList; }
    QList<VRTAction> allPanvizorsList() const { return m_allPanvizorsList; }
    QList<VRTPanvizor> allPanvizorsList2() const { return m_allPanvizorsList2; }
    QList<VRTRoadAreaHeadView*> headViewArray() const;
    VRTRoadAreaHeadView* currentClientHeadView() const { return m_currentClientHeadView; }
    QList<VRTPanvizor> collectRoadList() const { return m_collectRoadList; }
    QGeoPositionInfo myLocation() const { return m_myLocation; }
    std::shared_ptr<VRTMapLocation> myAnnotation() const { return m_myAnnotation; }
    VRTButtonsSwitchViewScrollView* switchView() const { return m_switchView; }
    platform::MapView* mapView() const { return m_mapView; }
    platform::TableView* roadVizoTableView() const { return m_roadVizoTableView; }
    platform::TableView* allRoadVizoTableView() const { return m_allRoadVizoTableView; }
    platform::TableView* collectRoadVizoTableView() const { return m_collectRoadVizoTableView; }

    // A pin for every camera of every area whose latitude and longitude are numbers, carrying
    // its camera.
    void addCameraAnnotation();
    // The call-out button of a camera pin: plays the pin's own camera.
    void buttonAction(platform::MapAnnotationView* annotationView);
    // Opens the play page of a camera.
    void playCamera(const VRTPanvizor& camera);

    void selectedWith(VRTRoadAreaHeadView* headView) override;
    void isCollectRoadVidio(bool isCollect, const VRTPanvizor& panvizor) override;

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    platform::MapAnnotationView* viewForAnnotation(platform::MapView* mapView,
                                                   const std::shared_ptr<platform::MapAnnotation>& annotation) override;
    void mapViewDidFailLoadingMap(platform::MapView* mapView, const platform::Error& error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void requestCongestedCameras();
    void requestRoadAreas();
    void reverseGeocodeMyLocation();
    // The cameras of a row's table and section.
    const QList<VRTPanvizor>* camerasOf(platform::TableView* tableView, int section) const;
    platform::TableView* makeTable();
    void reloadTables();

    QList<VRTPanvizor> m_panvizorsList;
    QList<VRTAction> m_allPanvizorsList;
    QList<VRTPanvizor> m_allPanvizorsList2;
    QList<QPointer<VRTRoadAreaHeadView>> m_headViewArray;
    QPointer<VRTRoadAreaHeadView> m_currentClientHeadView;
    QList<VRTPanvizor> m_collectRoadList;
    QGeoPositionInfo m_myLocation;
    std::shared_ptr<VRTMapLocation> m_myAnnotation;
    QList<std::shared_ptr<platform::MapAnnotation>> m_cameraAnnotations;
    VRTButtonsSwitchViewScrollView* m_switchView = nullptr;
    platform::MapView* m_mapView = nullptr;
    platform::TableView* m_roadVizoTableView = nullptr;
    platform::TableView* m_allRoadVizoTableView = nullptr;
    platform::TableView* m_collectRoadVizoTableView = nullptr;
};
