#pragma once

#include "platform/Error.h"
#include "platform/MapAnnotationView.h"
#include "platform/MapPolylineRenderer.h"
#include "platform/UserLocation.h"

#include <QGeoCoordinate>
#include <memory>
#include <optional>

namespace platform {

class MapPolyline;
class MapView;

// What a map view asks of and tells its delegate; every call is optional.
class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;

    // The view for an annotation, as a rule a reused one (MapView::dequeueReusable...) or a new
    // one; nullptr gives the map's own pin.
    virtual MapAnnotationView* viewForAnnotation(MapView* mapView, const std::shared_ptr<MapAnnotation>& annotation)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(annotation);
        return nullptr;
    }
    // How a polyline is drawn; nullopt: the map's default.
    virtual std::optional<MapPolylineRenderer> rendererForPolyline(MapView* mapView,
                                                                   const std::shared_ptr<MapPolyline>& polyline)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(polyline);
        return std::nullopt;
    }
    virtual void didSelectAnnotationView(MapView* mapView, MapAnnotationView* view)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(view);
    }
    virtual void didDeselectAnnotationView(MapView* mapView, MapAnnotationView* view)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(view);
    }
    // The right accessory of the map's callout of view was clicked.
    virtual void calloutAccessoryControlTapped(MapView* mapView, MapAnnotationView* view)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(view);
    }
    // The callout bubble of view was clicked (outside its accessory).
    virtual void annotationViewForBubble(MapView* mapView, MapAnnotationView* view)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(view);
    }
    virtual void didChangeDragState(MapView* mapView, MapAnnotationView* view, MapAnnotationView::DragState newState,
                                    MapAnnotationView::DragState oldState)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(view);
        Q_UNUSED(newState);
        Q_UNUSED(oldState);
    }
    virtual void regionWillChangeAnimated(MapView* mapView, bool animated)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(animated);
    }
    virtual void regionDidChangeAnimated(MapView* mapView, bool animated)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(animated);
    }
    // Once, when the tiles of the first shown region have arrived (or failed).
    virtual void mapViewDidFinishLoading(MapView* mapView) { Q_UNUSED(mapView); }
    // Once, when none of those tiles could be had while a tile source is set.
    virtual void mapViewDidFailLoadingMap(MapView* mapView, const Error& error)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(error);
    }
    // A tap on the map outside every annotation view, with the coordinate tapped.
    virtual void onClickedMapBlank(MapView* mapView, const QGeoCoordinate& coordinate)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(coordinate);
    }
    // The map's own location display received a position.
    virtual void didUpdateUserLocation(MapView* mapView, const UserLocation& userLocation)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(userLocation);
    }
};

} // namespace platform
