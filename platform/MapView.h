#pragma once

#include "platform/CoordinateConverter.h"
#include "platform/MapAnnotationView.h"
#include "platform/MapCoordinateRegion.h"
#include "platform/MapPolyline.h"
#include "platform/MapViewDelegate.h"
#include "platform/UserLocation.h"
#include "platform/WeakDelegate.h"

#include <QGeoCoordinate>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <memory>
#include <vector>

namespace platform {

class MapCalloutView;
class MapLocationService;

// The map kit's map view, our own widget: a Web-Mercator map at zoom levels 3 to 19 drawn from
// XYZ tiles of the configured address (MapManager), each drawn as it arrives, a plain grid where
// one is missing, and an optional traffic layer over them. The view draws itself again when a
// tile it shows goes stale, so that tiles (live traffic above all) are asked for again. Annotations show as views from the
// delegate (reused by identifier, made only for the annotations on screen), polylines under
// them, the user's location as a dot with its heading, and a scale bar.
//
// Each map view has a datum (CoordinateConverter): the coordinates of its region, annotations,
// polylines, conversions and the user location are in that datum, and its map points are the
// Mercator points of those coordinates; the tiles, which are in the device datum, are moved by
// the datum shift at the middle of the view. The map-kit pages use the map kit's datum (the
// default), the system map the shifted one.
//
// Gestures: a drag pans (and ends following the user), the wheel and a double click zoom in or
// out one level, a click selects the annotation view under it or, on the map itself, deselects
// and reports the coordinate (onClickedMapBlank). A draggable annotation view is dragged instead
// of the map. Recognisers that others add to the map watch the same events and take none of
// them. Region changes report regionWillChange/regionDidChange to the delegate; animated ones
// take 0.3 s on the animation clock.
class MapView : public QWidget {
    Q_OBJECT
public:
    enum class MapType { Standard = 1, Satellite = 2 };
    enum class UserTrackingMode { None = 0, Follow = 1, FollowWithHeading = 2 };

    static constexpr double MinimumZoomLevel = 3;
    static constexpr double MaximumZoomLevel = 19;
    static constexpr double AnimationSeconds = 0.3;

    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    MapViewDelegate* delegate() const { return m_delegate.get(); }
    // A new delegate is asked for the views of the annotations shown meanwhile with default pins.
    void setDelegate(MapViewDelegate* delegate);

    CoordinateConverter::Datum datum() const { return m_datum; }
    void setDatum(CoordinateConverter::Datum datum);

    MapType mapType() const { return m_mapType; }
    void setMapType(MapType type)
    {
        m_mapType = type;
        update();
    }

    // Tiles (default: the map service's templates; empty: the grid only).
    QString tileURLTemplate() const { return m_tileTemplate; }
    void setTileURLTemplate(const QString& urlTemplate);
    QString trafficTileURLTemplate() const { return m_trafficTemplate; }
    void setTrafficTileURLTemplate(const QString& urlTemplate);
    bool isTrafficEnabled() const { return m_trafficEnabled; }
    void setTrafficEnabled(bool enabled);

    // --- camera
    double zoomLevel() const { return m_zoom; }
    void setZoomLevel(double zoomLevel, bool animated = false);
    // One level closer or farther; false (and nothing changes) at the limit.
    bool zoomIn();
    bool zoomOut();
    QGeoCoordinate centerCoordinate() const;
    void setCenterCoordinate(const QGeoCoordinate& coordinate, bool animated = false);
    MapCoordinateRegion region() const;
    // Centres on the region and zooms so that its span fits the view (within the zoom limits).
    void setRegion(const MapCoordinateRegion& region, bool animated = false);
    QRectF visibleMapRect() const;
    void setVisibleMapRect(const QRectF& mapRect, bool animated = false);
    void setVisibleMapRect(const QRectF& mapRect, const QMarginsF& edgePadding, bool animated);
    // Fits the annotations (with a margin for their views).
    void showAnnotations(const QList<std::shared_ptr<MapAnnotation>>& annotations, bool animated);

    // --- conversions (points in the given widget's coordinates; nullptr: this view's)
    QPointF convertCoordinateToPoint(const QGeoCoordinate& coordinate, const QWidget* toView = nullptr) const;
    QGeoCoordinate convertPointToCoordinate(const QPointF& point, const QWidget* fromView = nullptr) const;
    QPointF mapPointForViewPoint(const QPointF& point) const;
    QPointF viewPointForMapPoint(const QPointF& mapPoint) const;

    // --- scale bar
    bool showsScale() const { return m_showsScale; }
    void setShowsScale(bool shows)
    {
        m_showsScale = shows;
        update();
    }
    // The scale bar's top left corner (default: 10 points in from the bottom left).
    QPoint scaleBarPosition() const;
    void setScaleBarPosition(const QPoint& position)
    {
        m_scalePosition = position;
        update();
    }
    // The length the scale bar stands for at the current zoom, in metres, and its text.
    int scaleBarMeters() const;
    QString scaleBarText() const;

    // --- annotations
    QList<std::shared_ptr<MapAnnotation>> annotations() const;
    void addAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    void addAnnotations(const QList<std::shared_ptr<MapAnnotation>>& annotations);
    void removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    void removeAnnotations(const QList<std::shared_ptr<MapAnnotation>>& annotations);
    // The view shown for an annotation, nullptr while it has none (off screen).
    MapAnnotationView* viewForAnnotation(const std::shared_ptr<MapAnnotation>& annotation) const;
    MapAnnotationView* dequeueReusableAnnotationViewWithIdentifier(const QString& identifier);
    void selectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated);
    void deselectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated);
    QList<std::shared_ptr<MapAnnotation>> selectedAnnotations() const;
    // The views that exist now, and those waiting for reuse.
    QList<MapAnnotationView*> annotationViews() const;
    int reusableViewCount() const;
    MapCalloutView* calloutView() const { return m_callout; }

    // --- polylines
    QList<std::shared_ptr<MapPolyline>> overlays() const;
    void addOverlay(const std::shared_ptr<MapPolyline>& polyline);
    void removeOverlay(const std::shared_ptr<MapPolyline>& polyline);
    void removeOverlays(const QList<std::shared_ptr<MapPolyline>>& polylines);

    // --- user location
    bool showsUserLocation() const { return m_showsUserLocation; }
    // Starts (or stops) the map's own location display in the map's datum.
    void setShowsUserLocation(bool shows);
    UserTrackingMode userTrackingMode() const { return m_trackingMode; }
    void setUserTrackingMode(UserTrackingMode mode);
    // A position (in the map's datum) for the location display; moves the map when following.
    void updateLocationData(const UserLocation& userLocation);
    UserLocation userLocation() const { return m_userLocation; }
    bool isUserLocationVisible() const;

    // The kit's appearance hooks: the map pauses its location display while its page is away.
    void viewWillAppear();
    void viewWillDisappear();

    bool isFinishedLoading() const { return m_finishedReported; }

signals:
    void regionDidChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct AnnotationEntry {
        std::shared_ptr<MapAnnotation> annotation;
        QPointF mapPoint;
        QPointer<MapAnnotationView> view;
        bool defaultView = false; // the view is a default pin, no delegate gave one
    };
    struct PolylineEntry {
        std::shared_ptr<MapPolyline> polyline;
        std::vector<QPointF> mapPoints;
        QRectF bounds;
    };

    double scale() const;
    // Map points per view point of the tiles' datum, relative to this view's.
    QPointF tileOffset() const;
    void setCamera(const QPointF& center, double zoom);
    void animateCamera(const QPointF& center, double zoom, bool animated);
    void cameraChanged();
    void regionWillChange(bool animated);
    void regionDidChangeNow(bool animated);
    void zoomAround(const QPointF& viewPoint, double zoom);
    std::pair<QPointF, double> cameraFittingMapRect(const QRectF& rect, const QMarginsF& padding) const;

    AnnotationEntry* entryFor(const MapAnnotation* annotation);
    const AnnotationEntry* entryFor(const MapAnnotation* annotation) const;
    void layoutAnnotations();
    void placeView(AnnotationEntry& entry);
    MapAnnotationView* makeView(AnnotationEntry& entry);
    void recycleView(AnnotationEntry& entry);
    void selectEntry(AnnotationEntry* entry, bool animated);
    void deselectCurrent(bool animated);
    void showCallout();
    void hideCallout();
    void placeCallout();
    MapAnnotationView* annotationViewAt(const QPoint& position) const;

    void drawTiles(QPainter& painter, const QString& urlTemplate, bool fallbackGrid);
    void drawPolylines(QPainter& painter);
    void drawUserLocation(QPainter& painter);
    void drawScaleBar(QPainter& painter);
    void checkLoaded();
    int tileZoom() const;

    WeakDelegate<MapViewDelegate> m_delegate;
    CoordinateConverter::Datum m_datum = CoordinateConverter::Datum::MapKit;
    MapType m_mapType = MapType::Standard;
    QString m_tileTemplate;
    QString m_trafficTemplate;
    bool m_trafficEnabled = false;

    QPointF m_center; // map point at the middle of the view
    double m_zoom = 12;
    bool m_animating = false;
    QPointF m_targetCenter;
    double m_targetZoom = 12;

    bool m_showsScale = false;
    std::optional<QPoint> m_scalePosition;

    std::vector<std::unique_ptr<AnnotationEntry>> m_annotations;
    QHash<const MapAnnotation*, AnnotationEntry*> m_entryOf;
    QMultiHash<QString, MapAnnotationView*> m_reusable;
    QPointer<MapAnnotationView> m_selectedView;
    std::shared_ptr<MapAnnotation> m_selected;
    MapCalloutView* m_callout = nullptr;

    std::vector<PolylineEntry> m_polylines;

    bool m_showsUserLocation = false;
    UserTrackingMode m_trackingMode = UserTrackingMode::None;
    UserLocation m_userLocation;
    MapLocationService* m_locationService = nullptr;

    // Gestures.
    QPoint m_pressPosition;
    QPoint m_lastPosition;
    bool m_pressed = false;
    bool m_panning = false;
    QPointer<MapAnnotationView> m_pressView;
    double m_wheelRemainder = 0;

    bool m_finishedReported = false;
    bool m_checkQueued = false;

    // The earliest time a tile drawn in the last paint goes stale, and the redraw due then.
    qint64 m_nextStale = 0;
    qint64 m_redrawAt = 0;
    quint64 m_redrawId = 0;
};

} // namespace platform
