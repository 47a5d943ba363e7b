/*
 * Draws a slippy map and keeps widgets for its annotations. The camera is a centre in map points
 * plus a zoom level; moves by setters, wheel or animation end in setCamera, which lays out the
 * annotation views, places the callout and repaints. Painting itself asks MapTileLoader for the
 * tiles in view, and each finished tile brings another repaint and another check whether the first
 * load is over. Annotation views are made when their points come near the view and go back to a
 * reuse pool when they leave it. Selection, dragging and clicks are reported through a delegate,
 * which is fetched anew around callbacks because it may change.
 */
#include "platform/MapView.h"

#include "platform/Animation.h"
#include "platform/Clock.h"
#include "platform/MapCalloutView.h"
#include "platform/MapGeometry.h"
#include "platform/MapLocationService.h"
#include "platform/MapManager.h"
#include "platform/MapTileLoader.h"
#include "platform/MapViewDelegate.h"
#include "platform/PinAnnotationView.h"
#include "platform/TapGestureRecognizer.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace platform {

namespace mapview {

// Compared with the Manhattan distance from the press: a move of 2 across and 2 down makes 4 and
// starts a drag, while 2 and 1 still counts as a click.
constexpr int DragThreshold = 4;
// Views are made for annotations up to this far outside the view.
constexpr double ViewMargin = 96;
// Reuse key of the pins made when the delegate offers no view. They share the pool with the
// delegate's own views, so a delegate must not use this identifier for another kind of view.
const QString DefaultPinIdentifier = QStringLiteral("platform.MapView.defaultPin");
const QColor LandColor(0xf2, 0xef, 0xe9);
const QColor GridColor(0xdd, 0xd8, 0xcf);
const QColor LocationColor(0x2f, 0x80, 0xed);

// Picks the longest round length that fits in maxPoints. At 3 metres per point and 100 points, 200
// m takes 67 points and fits while 500 m takes 167, so the answer is 200. When not even 5 m fits,
// 5 is returned all the same and the bar grows longer than maxPoints.
int metersOfScaleBar(double metersPerPoint, int maxPoints)
{
    static const int lengths[] = {5,    10,    20,    50,    100,    200,    500,    1000,   2000,
                                  5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000};
    int best = lengths[0];
    for (int length : lengths) {
        if (length / metersPerPoint <= maxPoints)
            best = length;
    }
    return best;
}

} // namespace mapview

MapView::MapView(QWidget* parent)
    : QWidget(parent)
{
    // Move events come only while a button is held, which is all that panning and dragging need.
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_tileTemplate = MapManager::tileURLTemplate();
    m_trafficTemplate = MapManager::trafficTileURLTemplate();
    m_center = MapGeometry::mapPointForCoordinate(QGeoCoordinate(39.9087, 116.3975));
    m_callout = new MapCalloutView(this);
    m_callout->hide();
    connect(m_callout, &MapCalloutView::clicked, this, [this] {
        if (MapViewDelegate* delegate = m_delegate.get(); delegate && m_selectedView)
            delegate->annotationViewForBubble(this, m_selectedView);
    });
    // The loader is shared, so this also runs for tiles that other maps asked for. The repaint
    // picks up the new image and asks for whatever is still wanted, and the check may find that
    // the first load is now complete.
    connect(&MapTileLoader::shared(), &MapTileLoader::tileFinished, this, [this] {
        update();
        checkLoaded();
    });
}

MapView::~MapView()
{
    // The animation's step calls back into this object, so it has to stop before the members go.
    Animation::stop(this, "camera");
    if (m_selectedView && m_callout)
        m_callout->releaseAccessory(m_selectedView);
}

// --- settings -------------------------------------------------------------------------------

void MapView::setDatum(CoordinateConverter::Datum datum)
{
    // Only the tile layers depend on the datum, through tileOffset. The annotations' map points
    // stay as they are, so a repaint is enough and no layout is needed.
    m_datum = datum;
    if (m_locationService)
        m_locationService->setDatum(datum);
    update();
}

void MapView::setTileURLTemplate(const QString& urlTemplate)
{
    m_tileTemplate = urlTemplate;
    // A new template counts as a new map: the delegate hears again when its tiles have loaded.
    // Until this is cleared, checkLoaded returns at once.
    m_finishedReported = false;
    update();
    checkLoaded();
}

void MapView::setTrafficTileURLTemplate(const QString& urlTemplate)
{
    m_trafficTemplate = urlTemplate;
    update();
}

void MapView::setTrafficEnabled(bool enabled)
{
    m_trafficEnabled = enabled;
    update();
}

// --- camera ---------------------------------------------------------------------------------

double MapView::scale() const
{
    return MapGeometry::scaleForZoomLevel(m_zoom);
}

// Inverse of viewPointForMapPoint: the view's middle always shows m_center, and the scale is view
// points per map point. With scale 0.5, a point 100 to the right of the middle lies 200 map points
// east of the centre.
QPointF MapView::mapPointForViewPoint(const QPointF& point) const
{
    return (point - QPointF(width() / 2.0, height() / 2.0)) / scale() + m_center;
}

QPointF MapView::viewPointForMapPoint(const QPointF& mapPoint) const
{
    return (mapPoint - m_center) * scale() + QPointF(width() / 2.0, height() / 2.0);
}

// Gives the point in this view's own coordinates, or goes through global coordinates when another
// widget is named, so the two widgets need not be related.
QPointF MapView::convertCoordinateToPoint(const QGeoCoordinate& coordinate, const QWidget* toView) const
{
    const QPointF point = viewPointForMapPoint(MapGeometry::mapPointForCoordinate(coordinate));
    if (!toView || toView == this)
        return point;
    return QPointF(toView->mapFromGlobal(mapToGlobal(point)));
}

QGeoCoordinate MapView::convertPointToCoordinate(const QPointF& point, const QWidget* fromView) const
{
    QPointF local = point;
    if (fromView && fromView != this)
        local = mapFromGlobal(fromView->mapToGlobal(point));
    return MapGeometry::coordinateForMapPoint(mapPointForViewPoint(local));
}

QGeoCoordinate MapView::centerCoordinate() const
{
    return MapGeometry::coordinateForMapPoint(m_center);
}

QRectF MapView::visibleMapRect() const
{
    const double s = scale();
    return QRectF(m_center.x() - width() / 2.0 / s, m_center.y() - height() / 2.0 / s, width() / s, height() / s);
}

// The latitudes are read at the top and bottom edges because the projection is not linear in
// latitude, so the centre need not lie halfway between them. Longitude is linear, so its span is
// simply the visible share of the world's width times 360.
MapCoordinateRegion MapView::region() const
{
    const QRectF rect = visibleMapRect();
    const QGeoCoordinate topLeft = MapGeometry::coordinateForMapPoint(rect.topLeft());
    const QGeoCoordinate bottomRight = MapGeometry::coordinateForMapPoint(rect.bottomRight());
    MapCoordinateRegion region;
    region.center = centerCoordinate();
    region.span.latitudeDelta = topLeft.latitude() - bottomRight.latitude();
    region.span.longitudeDelta = rect.width() / MapGeometry::WorldSize * 360.0;
    return region;
}

// The one place where the camera's members change, which keeps the zoom within its limits and the
// centre on the world. Tiles repeat past the east and west edges, but the centre itself does not
// wrap around. It sends no region callbacks; callers do that around it.
void MapView::setCamera(const QPointF& center, double zoom)
{
    m_zoom = std::clamp(zoom, MinimumZoomLevel, MaximumZoomLevel);
    m_center = QPointF(std::clamp(center.x(), 0.0, MapGeometry::WorldSize),
                       std::clamp(center.y(), 0.0, MapGeometry::WorldSize));
    cameraChanged();
}

// The callout is placed from the geometry of the selected view, so the views have to be laid out
// before it.
void MapView::cameraChanged()
{
    layoutAnnotations();
    placeCallout();
    update();
    checkLoaded();
}

void MapView::regionWillChange(bool animated)
{
    if (MapViewDelegate* delegate = m_delegate.get())
        delegate->regionWillChangeAnimated(this, animated);
}

void MapView::regionDidChangeNow(bool animated)
{
    if (MapViewDelegate* delegate = m_delegate.get())
        delegate->regionDidChangeAnimated(this, animated);
    emit regionDidChange();
}

// Common path of the programmatic moves. It reports the coming change, then either jumps and
// reports the end at once, or animates and reports the end when the run completes. A move that
// replaces a running one reports its own start, while the replaced one never reports an end.
void MapView::animateCamera(const QPointF& center, double zoom, bool animated)
{
    zoom = std::clamp(zoom, MinimumZoomLevel, MaximumZoomLevel);
    Animation::stop(this, "camera");
    // Reset by hand, because the end callback below leaves the flag alone when a run is cut short.
    m_animating = false;
    regionWillChange(animated);
    if (!animated) {
        setCamera(center, zoom);
        regionDidChangeNow(false);
        return;
    }
    // Read after the delegate was told, so a camera it changed in that call is where the animation
    // starts from.
    const QPointF fromCenter = m_center;
    const double fromZoom = m_zoom;
    m_animating = true;
    // Kept so that the next zoom or centring step can build on where the camera is going instead
    // of where it happens to be.
    m_targetCenter = center;
    m_targetZoom = zoom;
    Animation::animateKeyed(
        this, "camera", AnimationSeconds,
        [this, fromCenter, fromZoom, center, zoom](double progress) {
            // Centre and zoom both move linearly, so halfway from level 10 to 12 the map is at
            // level 11.
            setCamera(fromCenter + (center - fromCenter) * progress, fromZoom + (zoom - fromZoom) * progress);
        },
        [this](bool finished) {
            if (!finished)
                return;
            m_animating = false;
            regionDidChangeNow(true);
        });
}

// Takes the centre as it is now. During a running move the map therefore stops travelling and only
// zooms.
void MapView::setZoomLevel(double zoomLevel, bool animated)
{
    animateCamera(m_center, zoomLevel, animated);
}

// Goes to the next whole level, counted from the target of a running animation so that quick
// clicks add up: a second click while the map goes from 14 to 15 leads to 16. Returns false, and
// reports nothing, when the highest level is already reached or on its way.
bool MapView::zoomIn()
{
    const double current = m_animating ? m_targetZoom : m_zoom;
    if (current >= MaximumZoomLevel - 1e-6)
        return false;
    // From 14.4 this goes to 15. The small addition makes 14.9999999 count as 15 and go on to 16,
    // instead of a step too small to see.
    animateCamera(m_animating ? m_targetCenter : m_center, std::min(MaximumZoomLevel, std::floor(current + 1e-6) + 1),
                  true);
    return true;
}

bool MapView::zoomOut()
{
    const double current = m_animating ? m_targetZoom : m_zoom;
    if (current <= MinimumZoomLevel + 1e-6)
        return false;
    // The mirror of zoomIn: 14.4 goes to 14, because the ceiling is 15 and one is taken off, and
    // 14 goes to 13.
    animateCamera(m_animating ? m_targetCenter : m_center, std::max(MinimumZoomLevel, std::ceil(current - 1e-6) - 1),
                  true);
    return true;
}

void MapView::setCenterCoordinate(const QGeoCoordinate& coordinate, bool animated)
{
    if (!coordinate.isValid())
        return;
    // Keeps the zoom a running animation is heading for, so centring in the middle of a zoom does
    // not freeze it at a level in between.
    animateCamera(MapGeometry::mapPointForCoordinate(coordinate), m_animating ? m_targetZoom : m_zoom, animated);
}

// Finds the camera that shows all of rect within the view less its padding, as far as the zoom
// limits allow. It changes nothing; callers pass the result on to animateCamera.
std::pair<QPointF, double> MapView::cameraFittingMapRect(const QRectF& rect, const QMarginsF& padding) const
{
    // At least one point of room, so that padding larger than the view cannot make the fit zero or
    // negative and break the logarithm.
    const QSizeF room(std::max(1.0, width() - padding.left() - padding.right()),
                      std::max(1.0, height() - padding.top() - padding.bottom()));
    double zoom = m_zoom;
    if (rect.width() > 0 || rect.height() > 0) {
        // The tighter axis decides. An axis without extent gets a huge value so that it never
        // does; a rectangle without any extent skips this and keeps the present zoom.
        const double fit = std::min(rect.width() > 0 ? room.width() / rect.width() : 1e300,
                                    rect.height() > 0 ? room.height() / rect.height() : 1e300);
        // Inverts a scale that is 1 at level 20 and halves with each level below. A rectangle 1200
        // map points wide in 300 points of room gives 0.25, whose logarithm is -2, so level 18.
        zoom = 20.0 + std::log2(fit);
    }
    zoom = std::clamp(zoom, MinimumZoomLevel, MaximumZoomLevel);
    // The padding moves the rectangle's middle off the view's middle.
    const double s = MapGeometry::scaleForZoomLevel(zoom);
    // Half the difference of opposite paddings, in map points. With 100 on the right and none on
    // the left the centre moves 50 view points east, so the rectangle shows 50 points left of the
    // middle, in the centre of the free room.
    const QPointF shift((padding.right() - padding.left()) / 2.0 / s, (padding.bottom() - padding.top()) / 2.0 / s);
    return {rect.center() + shift, zoom};
}

void MapView::setRegion(const MapCoordinateRegion& region, bool animated)
{
    if (!region.center.isValid())
        return;
    const QPointF center = MapGeometry::mapPointForCoordinate(region.center);
    // Without a usable span only the centre moves. When just one of the two is positive, that one
    // alone decides the zoom, as the fit ignores an axis without extent.
    if (region.span.latitudeDelta <= 0 && region.span.longitudeDelta <= 0) {
        animateCamera(center, m_zoom, animated);
        return;
    }
    const double lat = region.center.latitude();
    const double halfLat = region.span.latitudeDelta / 2;
    // The edges are projected one by one, because a degree of latitude has more map points the
    // farther it is from the equator. Stopping at 89 degrees keeps them clear of the poles, where
    // the projection runs to infinity.
    const QPointF north =
        MapGeometry::mapPointForCoordinate(QGeoCoordinate(std::min(lat + halfLat, 89.0), region.center.longitude()));
    const QPointF south =
        MapGeometry::mapPointForCoordinate(QGeoCoordinate(std::max(lat - halfLat, -89.0), region.center.longitude()));
    const double width = region.span.longitudeDelta / 360.0 * MapGeometry::WorldSize;
    const QRectF rect(center.x() - width / 2, north.y(), width, south.y() - north.y());
    // Only the zoom is taken. The rectangle's middle differs from the projected centre, for the
    // same reason, and the caller asked for that centre.
    const double zoom = cameraFittingMapRect(rect, {}).second;
    animateCamera(center, zoom, animated);
}

void MapView::setVisibleMapRect(const QRectF& mapRect, bool animated)
{
    setVisibleMapRect(mapRect, {}, animated);
}

void MapView::setVisibleMapRect(const QRectF& mapRect, const QMarginsF& edgePadding, bool animated)
{
    // Ignores a default-constructed rectangle. One of no size elsewhere on the map is accepted and
    // centres the map there at the present zoom.
    if (mapRect.isNull() && mapRect.topLeft().isNull())
        return;
    // A rectangle given with negative width or height is turned round first; otherwise the fit
    // would take that axis for one without extent.
    const auto [center, zoom] = cameraFittingMapRect(mapRect.normalized(), edgePadding);
    animateCamera(center, zoom, animated);
}

// Shows the annotations passed in, whether or not they were added to the map. Null ones and those
// without a valid coordinate are left out, and when none remains the camera stays.
void MapView::showAnnotations(const QList<std::shared_ptr<MapAnnotation>>& annotations, bool animated)
{
    std::optional<QRectF> bounds;
    for (const auto& annotation : annotations) {
        if (!annotation || !annotation->coordinate().isValid())
            continue;
        const QPointF point = MapGeometry::mapPointForCoordinate(annotation->coordinate());
        if (!bounds) {
            bounds = QRectF(point, QSizeF(0, 0));
            continue;
        }
        // Grown by hand, since QRectF::united ignores a rectangle of no size, and the bounds of a
        // single point are one.
        bounds = QRectF(QPointF(std::min(bounds->left(), point.x()), std::min(bounds->top(), point.y())),
                        QPointF(std::max(bounds->right(), point.x()), std::max(bounds->bottom(), point.y())));
    }
    if (!bounds)
        return;
    // One point, or several at the same place, has no extent to fit, so a fixed level is used
    // instead.
    if (bounds->width() <= 0 && bounds->height() <= 0) {
        animateCamera(bounds->topLeft(), 16, animated);
        return;
    }
    // Room for the views above their points and for their sides.
    setVisibleMapRect(*bounds, QMarginsF(30, 60, 30, 20), animated);
}

void MapView::zoomAround(const QPointF& viewPoint, double zoom)
{
    zoom = std::clamp(zoom, MinimumZoomLevel, MaximumZoomLevel);
    const QPointF anchor = mapPointForViewPoint(viewPoint);
    const double s = MapGeometry::scaleForZoomLevel(zoom);
    // Solves for the centre that keeps the map point under viewPoint where it is. When the scale
    // goes from 1 to 2 around a point 100 right of the middle, the centre moves 100 - 50 = 50 map
    // points east. This holds for the final camera.
    const QPointF center = anchor - (viewPoint - QPointF(width() / 2.0, height() / 2.0)) / s;
    animateCamera(center, zoom, true);
}

// --- annotations ----------------------------------------------------------------------------

MapView::AnnotationEntry* MapView::entryFor(const MapAnnotation* annotation)
{
    // Looked up by address in m_entryOf, which has to change together with m_annotations. Each
    // entry has an allocation of its own, so these pointers survive the list growing, but not the
    // removal of their annotation.
    return m_entryOf.value(annotation, nullptr);
}

const MapView::AnnotationEntry* MapView::entryFor(const MapAnnotation* annotation) const
{
    return m_entryOf.value(annotation, nullptr);
}

QList<std::shared_ptr<MapAnnotation>> MapView::annotations() const
{
    QList<std::shared_ptr<MapAnnotation>> list;
    list.reserve(qsizetype(m_annotations.size()));
    for (const auto& entry : m_annotations)
        list.append(entry->annotation);
    return list;
}

void MapView::addAnnotation(const std::shared_ptr<MapAnnotation>& annotation)
{
    addAnnotations({annotation});
}

// Skips null annotations and those already on the map. Each is entered in m_entryOf at once, so
// one listed twice in the same call is also added just once.
void MapView::addAnnotations(const QList<std::shared_ptr<MapAnnotation>>& annotations)
{
    bool added = false;
    for (const auto& annotation : annotations) {
        if (!annotation || m_entryOf.contains(annotation.get()))
            continue;
        auto entry = std::make_unique<AnnotationEntry>();
        entry->annotation = annotation;
        entry->mapPoint = MapGeometry::mapPointForCoordinate(annotation->coordinate());
        MapAnnotation* raw = annotation.get();
        // Looks the entry up on each signal instead of keeping a pointer to it, and does nothing
        // once the annotation is off the map. The callout moves after the layout because it hangs
        // on the view's new place.
        connect(raw, &MapAnnotation::coordinateChanged, this, [this, raw] {
            AnnotationEntry* e = entryFor(raw);
            if (!e)
                return;
            e->mapPoint = MapGeometry::mapPointForCoordinate(raw->coordinate());
            layoutAnnotations();
            placeCallout();
        });
        m_entryOf.insert(raw, entry.get());
        m_annotations.push_back(std::move(entry));
        added = true;
    }
    if (added)
        layoutAnnotations();
}

void MapView::removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation)
{
    removeAnnotations({annotation});
}

// Takes annotations off the map and ignores those not on it. Removing the selected one ends the
// selection without a deselect callback to the delegate.
void MapView::removeAnnotations(const QList<std::shared_ptr<MapAnnotation>>& annotations)
{
    for (const auto& annotation : annotations) {
        if (!annotation)
            continue;
        AnnotationEntry* entry = entryFor(annotation.get());
        if (!entry)
            continue;
        if (m_selected == annotation) {
            // Has to come before m_selectedView is cleared, because hiding the callout releases
            // its accessory to that view.
            hideCallout();
            if (entry->view)
                entry->view->setSelected(false, false);
            m_selected.reset();
            m_selectedView = nullptr;
        }
        disconnect(annotation.get(), nullptr, this, nullptr);
        // The entry is still needed here and in the search below; the erase at the end destroys
        // it.
        recycleView(*entry);
        m_entryOf.remove(annotation.get());
        m_annotations.erase(std::find_if(m_annotations.begin(), m_annotations.end(),
                                         [entry](const auto& e) { return e.get() == entry; }));
    }
}

// Null for an annotation that is not on the map, and also for one that is but has no view because
// it lies outside the visible area.
MapAnnotationView* MapView::viewForAnnotation(const std::shared_ptr<MapAnnotation>& annotation) const
{
    const AnnotationEntry* entry = annotation ? entryFor(annotation.get()) : nullptr;
    return entry ? entry->view.data() : nullptr;
}

// Meant to be called from the delegate while it answers viewForAnnotation. The view leaves the
// pool, stays hidden and has no annotation until makeView gives it one and shows it; null when
// none with this identifier waits.
MapAnnotationView* MapView::dequeueReusableAnnotationViewWithIdentifier(const QString& identifier)
{
    auto it = m_reusable.find(identifier);
    if (it == m_reusable.end())
        return nullptr;
    MapAnnotationView* view = it.value();
    m_reusable.erase(it);
    view->prepareForReuse();
    return view;
}

QList<MapAnnotationView*> MapView::annotationViews() const
{
    QList<MapAnnotationView*> views;
    for (const auto& entry : m_annotations) {
        if (entry->view)
            views.append(entry->view);
    }
    return views;
}

int MapView::reusableViewCount() const
{
    return int(m_reusable.size());
}

void MapView::setDelegate(MapViewDelegate* delegate)
{
    m_delegate.set(delegate);
    if (!delegate)
        return;
    // A page clears its delegate while it is away, yet its map may still show (a push or pop
    // under way) and its annotations change: their default pins give way to the delegate's views.
    bool dropped = false;
    for (auto& entry : m_annotations) {
        // The selected annotation keeps its default pin, since the callout and the selection are
        // tied to that very view.
        if (entry->view && entry->defaultView && entry->annotation != m_selected) {
            recycleView(*entry);
            dropped = true;
        }
    }
    if (dropped)
        layoutAnnotations();
}

// Gets a view for the entry, from the delegate first and else a default pin, then attaches and
// shows it. Placing it is left to the caller.
MapAnnotationView* MapView::makeView(AnnotationEntry& entry)
{
    MapAnnotationView* view = nullptr;
    if (MapViewDelegate* delegate = m_delegate.get())
        view = delegate->viewForAnnotation(this, entry.annotation);
    // Remembered so that setDelegate can tell which views to replace later.
    entry.defaultView = !view;
    if (!view) {
        view = dequeueReusableAnnotationViewWithIdentifier(mapview::DefaultPinIdentifier);
        if (!view)
            view = new PinAnnotationView(entry.annotation, mapview::DefaultPinIdentifier);
        // Decided by the title as it is now; showCallout checks the title again at the time of the
        // selection.
        view->setCanShowCallout(!entry.annotation->title().isEmpty());
    }
    view->setAnnotation(entry.annotation);
    // A view the delegate handed out again while another annotation still shows it moves over.
    for (auto& other : m_annotations) {
        if (other.get() != &entry && other->view == view)
            other->view = nullptr;
    }
    if (view->parentWidget() != this)
        view->setParent(this);
    // A view comes through here each time it is reused. The mark lets it connect only once;
    // otherwise one change of placement would run as many handlers as the view had uses.
    if (!view->property("platform.MapView.placed").toBool()) {
        view->setProperty("platform.MapView.placed", true);
        // Searches for the entry that has the view at that moment, because the view serves
        // different annotations over its life.
        connect(view, &MapAnnotationView::placementChanged, this, [this, view] {
            for (auto& e : m_annotations) {
                if (e->view == view) {
                    placeView(*e);
                    break;
                }
            }
        });
    }
    entry.view = view;
    // Needed both for a new view, as QWidget::setParent hides the widget, and for one from the
    // pool, which recycleView hid.
    view->show();
    return view;
}

// Takes the view off its entry and puts it in the pool under its identifier. One without an
// identifier could never be asked for again, so it is deleted once control is back in the event
// loop.
void MapView::recycleView(AnnotationEntry& entry)
{
    MapAnnotationView* view = entry.view;
    entry.view = nullptr;
    if (!view)
        return;
    view->hide();
    if (view->reuseIdentifier().isEmpty()) {
        view->deleteLater();
        return;
    }
    view->setAnnotation(nullptr);
    m_reusable.insert(view->reuseIdentifier(), view);
}

void MapView::placeView(AnnotationEntry& entry)
{
    MapAnnotationView* view = entry.view;
    if (!view)
        return;
    // The middle of the view, not its corner, goes to the point plus the offset. A view of 20 by
    // 30 with offset (0, -15) at point (100, 200) is moved to (90, 170), so its lower edge touches
    // the point.
    const QPointF point = viewPointForMapPoint(entry.mapPoint) + view->centerOffset();
    view->move(int(std::lround(point.x() - view->width() / 2.0)), int(std::lround(point.y() - view->height() / 2.0)));
}

// Brings the views in line with the camera: moves those that exist, recycles those that left,
// makes those that came near. While the map is hidden or has no size it does nothing, and
// showEvent or resizeEvent catches up.
void MapView::layoutAnnotations()
{
    // Views are asked for when they are about to show: a page that is away has no delegate.
    if (width() <= 0 || height() <= 0 || !isVisible())
        return;
    // With a width of 400 this reaches from -96 to 496, so a pin is there before its point scrolls
    // in, and one whose point is just outside still shows the part that reaches in.
    const QRectF visible =
        QRectF(rect()).adjusted(-mapview::ViewMargin, -mapview::ViewMargin, mapview::ViewMargin, mapview::ViewMargin);
    bool made = false;
    for (auto& entry : m_annotations) {
        const QPointF point = viewPointForMapPoint(entry->mapPoint);
        const bool isSelected = entry->annotation == m_selected;
        if (entry->view) {
            placeView(*entry);
            // Tested with the view's real rectangle after the move, as a wide view may still show
            // when its point does not. The selected view is kept wherever it is, because the
            // callout hangs on it.
            if (!isSelected && !visible.intersects(QRectF(entry->view->geometry())))
                recycleView(*entry);
            continue;
        }
        if (visible.contains(point) || isSelected) {
            makeView(*entry);
            placeView(*entry);
            made = true;
        }
    }
    // Moving or recycling views does not change the order of the rest, so the restacking is done
    // only after a new view came in.
    if (!made)
        return;
    // Stack: z position, then north to south, the selected view on top, the callout above all.
    QList<AnnotationEntry*> shown;
    for (auto& entry : m_annotations) {
        if (entry->view)
            shown.append(entry.get());
    }
    // Map y grows to the south, so at equal z positions a southern pin covers a northern one. The
    // stable sort leaves pins at the same latitude in the order they were added.
    std::stable_sort(shown.begin(), shown.end(), [](const AnnotationEntry* a, const AnnotationEntry* b) {
        if (a->view->zPosition() != b->view->zPosition())
            return a->view->zPosition() < b->view->zPosition();
        return a->mapPoint.y() < b->mapPoint.y();
    });
    // Each raise puts the view above all its siblings, so after going through the list in order
    // the last one is on top.
    for (AnnotationEntry* entry : shown)
        entry->view->raise();
    if (m_selectedView)
        m_selectedView->raise();
    m_callout->raise();
}

void MapView::selectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated)
{
    AnnotationEntry* entry = annotation ? entryFor(annotation.get()) : nullptr;
    if (entry)
        selectEntry(entry, animated);
}

void MapView::deselectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated)
{
    if (annotation && annotation == m_selected)
        deselectCurrent(animated);
}

QList<std::shared_ptr<MapAnnotation>> MapView::selectedAnnotations() const
{
    if (!m_selected)
        return {};
    return {m_selected};
}

// Ends the present selection first, then selects the entry, shows its callout and tells the
// delegate last, when everything is in place. Selecting what is selected already does nothing, so
// a second click on a pin sends no callback.
void MapView::selectEntry(AnnotationEntry* entry, bool animated)
{
    if (!entry || entry->annotation == m_selected)
        return;
    deselectCurrent(animated);
    // The deselection may have removed this very annotation.
    entry = entryFor(entry->annotation.get());
    if (!entry)
        return;
    m_selected = entry->annotation;
    // The annotation may lie outside the visible area and have no view yet; the selection needs
    // one.
    if (!entry->view) {
        makeView(*entry);
        placeView(*entry);
    }
    m_selectedView = entry->view;
    m_selectedView->setSelected(true, animated);
    m_selectedView->raise();
    showCallout();
    if (MapViewDelegate* delegate = m_delegate.get())
        delegate->didSelectAnnotationView(this, m_selectedView);
}

// Clears the selection before it tells the delegate, so a delegate that selects something from its
// callback finds nothing selected.
void MapView::deselectCurrent(bool animated)
{
    if (!m_selected)
        return;
    // Kept aside because m_selectedView is cleared before the view and the delegate are told; the
    // guarded pointer turns null if the view is deleted in between.
    QPointer<MapAnnotationView> view = m_selectedView;
    hideCallout();
    m_selected.reset();
    m_selectedView = nullptr;
    if (view)
        view->setSelected(false, animated);
    if (MapViewDelegate* delegate = m_delegate.get(); delegate && view)
        delegate->didDeselectAnnotationView(this, view);
    // The view was kept while selected even outside the visible area; now it can be recycled.
    layoutAnnotations();
}

// Fills and shows the callout for the selection, or hides it when the view allows none or the
// title is empty.
void MapView::showCallout()
{
    MapAnnotationView* view = m_selectedView;
    if (!view || !view->canShowCallout() || !m_selected || m_selected->title().isEmpty()) {
        m_callout->hide();
        return;
    }
    QWidget* accessory = view->rightCalloutAccessoryView();
    m_callout->setContent(m_selected->title(), m_selected->subtitle(), accessory);
    if (auto* button = qobject_cast<QAbstractButton*>(accessory)) {
        QPointer<MapAnnotationView> guard(view);
        // Drops what an earlier showing connected, so that one click is not reported twice. It
        // touches only connections whose receiver is the callout and leaves the page's own ones
        // alone.
        disconnect(button, nullptr, m_callout, nullptr);
        connect(button, &QAbstractButton::clicked, m_callout, [this, guard] {
            if (MapViewDelegate* delegate = m_delegate.get(); delegate && guard)
                delegate->calloutAccessoryControlTapped(this, guard);
        });
    }
    // Shown before it is placed, since placeCallout does nothing for a hidden callout.
    m_callout->show();
    m_callout->raise();
    placeCallout();
}

// Call it while m_selectedView is still set: the accessory is released to that view, and to the
// map only when there is none.
void MapView::hideCallout()
{
    if (m_callout->accessory()) {
        if (auto* button = qobject_cast<QAbstractButton*>(m_callout->accessory()))
            disconnect(button, nullptr, m_callout, nullptr);
        m_callout->releaseAccessory(m_selectedView ? static_cast<QWidget*>(m_selectedView) : this);
    }
    m_callout->hide();
}

void MapView::placeCallout()
{
    if (!m_callout->isVisible() || !m_selectedView)
        return;
    const QRect viewRect = m_selectedView->geometry();
    const QPointF offset = m_selectedView->calloutOffset();
    // Centred above the view, its lower edge at the view's top plus the offset. For a view at (90,
    // 170) that is 20 wide, and a callout of 120 by 40 without offset, the middle is 99 and the
    // callout goes to (39, 130).
    m_callout->move(int(viewRect.center().x() + offset.x() - m_callout->width() / 2.0),
                    int(viewRect.top() + offset.y() - m_callout->height()));
}

MapAnnotationView* MapView::annotationViewAt(const QPoint& position) const
{
    // childAt gives the deepest widget, which may be a label or button inside an annotation view,
    // so the search climbs from there to the map. Reaching the callout ends it with null.
    QWidget* child = childAt(position);
    while (child && child != this) {
        if (auto* view = qobject_cast<MapAnnotationView*>(child))
            return view;
        if (child == m_callout)
            return nullptr;
        child = child->parentWidget();
    }
    return nullptr;
}

// --- polylines ------------------------------------------------------------------------------

QList<std::shared_ptr<MapPolyline>> MapView::overlays() const
{
    QList<std::shared_ptr<MapPolyline>> list;
    for (const auto& entry : m_polylines)
        list.append(entry.polyline);
    return list;
}

// Projects the points once, so a paint only has to scale them. The same polyline object is added
// just once, and one without points is listed in overlays but not drawn.
void MapView::addOverlay(const std::shared_ptr<MapPolyline>& polyline)
{
    if (!polyline)
        return;
    for (const auto& entry : m_polylines) {
        if (entry.polyline == polyline)
            return;
    }
    PolylineEntry entry;
    entry.polyline = polyline;
    entry.mapPoints.reserve(size_t(polyline->pointCount()));
    for (const QGeoCoordinate& coordinate : polyline->coordinates())
        entry.mapPoints.push_back(MapGeometry::mapPointForCoordinate(coordinate));
    if (!entry.mapPoints.empty()) {
        double left = entry.mapPoints.front().x(), right = left;
        double top = entry.mapPoints.front().y(), bottom = top;
        for (const QPointF& p : entry.mapPoints) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        entry.bounds = QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    m_polylines.push_back(std::move(entry));
    update();
}

void MapView::removeOverlay(const std::shared_ptr<MapPolyline>& polyline)
{
    removeOverlays({polyline});
}

void MapView::removeOverlays(const QList<std::shared_ptr<MapPolyline>>& polylines)
{
    std::erase_if(m_polylines, [&polylines](const PolylineEntry& entry) { return polylines.contains(entry.polyline); });
    update();
}

// --- user location --------------------------------------------------------------------------

void MapView::setShowsUserLocation(bool shows)
{
    // Without this check a repeated call with true would create a second service and lose the
    // pointer to the first.
    if (shows == m_showsUserLocation)
        return;
    m_showsUserLocation = shows;
    if (shows) {
        m_locationService = new MapLocationService(this);
        m_locationService->setDatum(m_datum);
        connect(m_locationService, &MapLocationService::userLocationUpdated, this, &MapView::updateLocationData);
        m_locationService->startUserLocationService();
    } else {
        delete m_locationService;
        m_locationService = nullptr;
    }
    update();
}

// Centres at once on a location already known; otherwise the next update does it. Panning by hand
// sets the mode back to None.
void MapView::setUserTrackingMode(UserTrackingMode mode)
{
    m_trackingMode = mode;
    if (mode != UserTrackingMode::None && m_userLocation.isValid())
        setCenterCoordinate(m_userLocation.coordinate(), true);
}

void MapView::updateLocationData(const UserLocation& userLocation)
{
    if (!userLocation.isValid())
        return;
    const bool first = !m_userLocation.isValid();
    m_userLocation = userLocation;
    update();
    if (m_trackingMode != UserTrackingMode::None) {
        const QPointF point = MapGeometry::mapPointForCoordinate(userLocation.coordinate());
        // The first location is jumped to, later ones are animated. One already within a point of
        // the middle moves nothing, which spares the delegate region callbacks for changes nobody
        // can see.
        if (first || QLineF(viewPointForMapPoint(point), QPointF(width() / 2.0, height() / 2.0)).length() > 1)
            setCenterCoordinate(userLocation.coordinate(), !first);
    }
    if (MapViewDelegate* delegate = m_delegate.get())
        delegate->didUpdateUserLocation(this, m_userLocation);
}

bool MapView::isUserLocationVisible() const
{
    // Tests the location's point alone: the accuracy circle may reach into the view while this is
    // false.
    return m_showsUserLocation && m_userLocation.isValid()
        && rect().contains(
            viewPointForMapPoint(MapGeometry::mapPointForCoordinate(m_userLocation.coordinate())).toPoint());
}

void MapView::viewWillAppear()
{
    if (m_locationService && m_showsUserLocation)
        m_locationService->startUserLocationService();
}

void MapView::viewWillDisappear()
{
    // Cuts a running camera move short where it is, without an end report, and so the flag has to
    // be cleared here.
    Animation::stop(this, "camera");
    m_animating = false;
    if (m_locationService)
        m_locationService->stopUserLocationService();
}

// --- scale bar ------------------------------------------------------------------------------

QPoint MapView::scaleBarPosition() const
{
    // Worked out at each call unless a position was set, so the bar stays near the bottom when the
    // height changes.
    return m_scalePosition.value_or(QPoint(10, height() - 30));
}

int MapView::scaleBarMeters() const
{
    const double metersPerPoint = MapGeometry::metersPerMapPointAtLatitude(centerCoordinate().latitude()) / scale();
    return mapview::metersOfScaleBar(metersPerPoint, 100);
}

QString MapView::scaleBarText() const
{
    const int meters = scaleBarMeters();
    // The label is in Chinese, metres below 1000 and kilometres from there. The division loses
    // nothing, as every length in the table from 1000 up is a whole number of kilometres.
    return meters < 1000 ? QStringLiteral("%1米").arg(meters) : QStringLiteral("%1公里").arg(meters / 1000);
}

// --- drawing --------------------------------------------------------------------------------

int MapView::tileZoom() const
{
    // Tiles exist for whole levels only, so the nearest is drawn stretched or shrunk: 14.4 uses
    // level 14 enlarged by 2^0.4, about 1.32, and 14.5 already uses level 15.
    return std::clamp(int(std::lround(m_zoom)), int(MinimumZoomLevel), int(MaximumZoomLevel));
}

// The shift from the map's datum to the device datum in which the tiles are addressed, in map
// points. It is taken at the centre and used for the whole view, so drawTiles and checkLoaded
// agree on the tiles in view.
QPointF MapView::tileOffset() const
{
    const QGeoCoordinate center = centerCoordinate();
    const QGeoCoordinate device = CoordinateConverter::convert(center, m_datum, CoordinateConverter::Datum::Device);
    return MapGeometry::mapPointForCoordinate(device) - m_center;
}

// Draws one layer and, by asking the loader for each tile, also starts what is missing. With
// fallbackGrid gaps are filled with a coarser tile or a grid; without it they stay untouched, so
// the layer below shows through.
void MapView::drawTiles(QPainter& painter, const QString& urlTemplate, bool fallbackGrid)
{
    MapTileLoader& loader = MapTileLoader::shared();
    const int z = tileZoom();
    const int n = 1 << z;
    const double tileMapSize = MapGeometry::WorldSize / n;
    const QPointF offset = tileOffset();
    const QRectF visible = visibleMapRect().translated(offset);
    // Columns are not limited, since the world repeats to the east and west; rows are, since there
    // is nothing past the top and bottom.
    const int x0 = int(std::floor(visible.left() / tileMapSize));
    const int x1 = int(std::floor(visible.right() / tileMapSize));
    const int y0 = std::max(0, int(std::floor(visible.top() / tileMapSize)));
    const int y1 = std::min(n - 1, int(std::floor(visible.bottom() / tileMapSize)));
    // Turns a tile edge into a whole view coordinate, taking the datum shift back out. Neighbours
    // round the very same edge and thus meet exactly; rounding position and size apart would leave
    // seams or overlaps.
    const auto edge = [&](double mapCoordinate, bool horizontal) {
        const QPointF point =
            viewPointForMapPoint(horizontal ? QPointF(mapCoordinate, 0) - offset : QPointF(0, mapCoordinate) - offset);
        return int(std::lround(horizontal ? point.x() : point.y()));
    };
    for (int ty = y0; ty <= y1; ++ty) {
        const int top = edge(ty * tileMapSize, false);
        const int bottom = edge((ty + 1) * tileMapSize, false);
        for (int tx = x0; tx <= x1; ++tx) {
            const int left = edge(tx * tileMapSize, true);
            const int right = edge((tx + 1) * tileMapSize, true);
            const QRect target(left, top, right - left, bottom - top);
            // Brings a column past either side back into the world. With 8 columns, -1 becomes 7
            // and 8 becomes 0; the added n is needed because % keeps the sign in C++.
            const int wx = ((tx % n) + n) % n;
            const QImage image = urlTemplate.isEmpty() ? QImage() : loader.tile(urlTemplate, z, wx, ty);
            if (!image.isNull()) {
                painter.drawImage(target, image);
                const qint64 staleAt = loader.staleAt(urlTemplate, z, wx, ty);
                if (staleAt > Clock::current().now()) // a stale one is asked for already
                    m_nextStale = std::min(m_nextStale, staleAt);
                continue;
            }
            if (!fallbackGrid)
                continue;
            // A coarser tile in memory stands in, else the grid.
            bool covered = false;
            for (int up = 1; up <= 4 && z - up >= 0 && !urlTemplate.isEmpty(); ++up) {
                const QImage parent = loader.cachedTile(urlTemplate, z - up, wx >> up, ty >> up);
                if (parent.isNull())
                    continue;
                const int parts = 1 << up;
                const double side = parent.width() / double(parts);
                // The part of the parent that covers this tile. Tile (13, 6) seen from two levels
                // up lies in parent (3, 1), at column 13 % 4 = 1 and row 6 % 4 = 2; in a parent
                // 256 wide that is the square of 64 at (64, 128).
                const QRectF source((wx % parts) * side, (ty % parts) * side, side, side);
                painter.drawImage(QRectF(target), parent, source);
                covered = true;
                break;
            }
            if (covered)
                continue;
            painter.fillRect(target, mapview::LandColor);
            painter.setPen(QPen(mapview::GridColor, 1));
            // Draws the left and top edge and the three inner quarters; the right and bottom edges
            // come from the neighbouring tiles.
            for (int i = 0; i < 4; ++i) {
                const int x = left + (right - left) * i / 4;
                const int y = top + (bottom - top) * i / 4;
                painter.drawLine(x, top, x, bottom);
                painter.drawLine(left, y, right, y);
            }
        }
    }
}

void MapView::drawPolylines(QPainter& painter)
{
    if (m_polylines.empty())
        return;
    const QRectF visible = visibleMapRect();
    const double s = scale();
    const QPointF origin(width() / 2.0, height() / 2.0);
    MapViewDelegate* delegate = m_delegate.get();
    for (const PolylineEntry& entry : m_polylines) {
        // The bounds are widened by one because QRectF::intersects is false for a rectangle
        // without width or height, and a line running exactly north to south has no width.
        if (entry.mapPoints.size() < 2 || !entry.bounds.adjusted(-1, -1, 1, 1).intersects(visible))
            continue;
        const MapPolylineRenderer renderer =
            (delegate ? delegate->rendererForPolyline(this, entry.polyline) : std::nullopt)
                .value_or(MapPolylineRenderer());
        QPolygonF polygon;
        polygon.reserve(qsizetype(entry.mapPoints.size()));
        // Far from any real position, so the first point is always kept.
        QPointF last(1e300, 1e300);
        for (size_t i = 0; i < entry.mapPoints.size(); ++i) {
            const QPointF p = (entry.mapPoints[i] - m_center) * s + origin;
            // Points closer than half a point to the last one drawn add nothing.
            if (i + 1 < entry.mapPoints.size() && std::abs(p.x() - last.x()) < 0.5 && std::abs(p.y() - last.y()) < 0.5)
                continue;
            // The last point always gets here too, however close it is, so the line ends where the
            // route does.
            polygon.append(p);
            last = p;
        }
        QColor color = renderer.strokeColor;
        // The renderer's alpha works on top of the colour's own: 0.5 on a colour of 0.5 gives
        // 0.25.
        color.setAlphaF(float(color.alphaF() * std::clamp(renderer.alpha, 0.0, 1.0)));
        painter.setPen(QPen(color, renderer.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(polygon);
    }
}

void MapView::drawUserLocation(QPainter& painter)
{
    if (!m_showsUserLocation && !m_userLocation.isValid())
        return;
    if (!m_userLocation.isValid())
        return;
    const QPointF point = viewPointForMapPoint(MapGeometry::mapPointForCoordinate(m_userLocation.coordinate()));
    if (m_userLocation.location.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)) {
        const double metersPerPoint =
            MapGeometry::metersPerMapPointAtLatitude(m_userLocation.coordinate().latitude()) / scale();
        // The accuracy radius in view points: 30 m at 2 metres per point gives 15. At 8 or less
        // the circle would hardly show around the dot of radius 7, so it is left out.
        const double radius = m_userLocation.location.attribute(QGeoPositionInfo::HorizontalAccuracy) / metersPerPoint;
        if (radius > 8) {
            QColor halo = mapview::LocationColor;
            halo.setAlpha(40);
            painter.setPen(Qt::NoPen);
            painter.setBrush(halo);
            painter.drawEllipse(point, radius, radius);
        }
    }
    if (m_userLocation.heading) {
        painter.save();
        painter.translate(point);
        // The cone is drawn pointing up, which is north on this map, and QPainter turns clockwise
        // in degrees, so the heading is used as it is.
        painter.rotate(*m_userLocation.heading);
        QPainterPath cone;
        cone.moveTo(0, 0);
        cone.lineTo(-9, -22);
        cone.quadTo(0, -26, 9, -22);
        cone.closeSubpath();
        QColor coneColor = mapview::LocationColor;
        coneColor.setAlpha(110);
        painter.setPen(Qt::NoPen);
        painter.setBrush(coneColor);
        painter.drawPath(cone);
        painter.restore();
    }
    painter.setPen(QPen(Qt::white, 2.5));
    painter.setBrush(mapview::LocationColor);
    painter.drawEllipse(point, 7, 7);
}

void MapView::drawScaleBar(QPainter& painter)
{
    if (!m_showsScale)
        return;
    const double metersPerPoint = MapGeometry::metersPerMapPointAtLatitude(centerCoordinate().latitude()) / scale();
    const int meters = scaleBarMeters();
    const int length = int(std::lround(meters / metersPerPoint));
    const QPoint origin = scaleBarPosition();
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(QColor(60, 60, 60));
    // The label gets at least 60 points of width, so a short bar does not cut it off.
    painter.drawText(QRect(origin.x(), origin.y(), std::max(length, 60), 12), Qt::AlignLeft | Qt::AlignVCenter,
                     scaleBarText());
    QPen pen(QColor(60, 60, 60), 2);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const int y = origin.y() + 16;
    painter.drawLine(origin.x(), y, origin.x() + length, y);
    // Set in by one from each end, so that the strokes, two wide, stay within the bar's length.
    painter.drawLine(origin.x() + 1, y - 4, origin.x() + 1, y);
    painter.drawLine(origin.x() + length - 1, y - 4, origin.x() + length - 1, y);
}

// Paints from the ground up: tiles, traffic, lines, location, scale bar. Both tile passes lower
// m_nextStale to the earliest moment a drawn tile goes stale, and a repaint is scheduled for then,
// because only a paint asks for tiles again.
void MapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_nextStale = Clock::DistantFuture;
    drawTiles(painter, m_tileTemplate, true);
    if (m_trafficEnabled && !m_trafficTemplate.isEmpty())
        drawTiles(painter, m_trafficTemplate, false);
    // Most repaints find the same moment and leave the timer alone; it is replaced only when the
    // moment differs.
    if (m_nextStale != m_redrawAt) {
        Clock& clock = Clock::current();
        clock.cancel(m_redrawId);
        m_redrawAt = m_nextStale;
        m_redrawId = m_redrawAt == Clock::DistantFuture ? 0 : clock.schedule(m_redrawAt, [this] {
            // Forgets the moment that has passed, so the repaint it brings on schedules the next
            // one.
            m_redrawAt = 0;
            update();
        }, this);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    drawPolylines(painter);
    drawUserLocation(painter);
    drawScaleBar(painter);
}

// Finds out whether every tile in view has loaded or failed, and reports that once for each tile
// template. It runs from the event loop, and the flag folds the many calls of a camera move into
// one check. An empty template has nothing to wait for and reports success.
void MapView::checkLoaded()
{
    if (m_finishedReported || m_checkQueued || width() <= 0 || height() <= 0)
        return;
    m_checkQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_checkQueued = false;
        if (m_finishedReported || width() <= 0 || height() <= 0)
            return;
        bool allFailed = !m_tileTemplate.isEmpty();
        if (!m_tileTemplate.isEmpty()) {
            MapTileLoader& loader = MapTileLoader::shared();
            const int z = tileZoom();
            const int n = 1 << z;
            const double tileMapSize = MapGeometry::WorldSize / n;
            const QRectF visible = visibleMapRect().translated(tileOffset());
            for (int ty = std::max(0, int(std::floor(visible.top() / tileMapSize)));
                 ty <= std::min(n - 1, int(std::floor(visible.bottom() / tileMapSize))); ++ty) {
                for (int tx = int(std::floor(visible.left() / tileMapSize));
                     tx <= int(std::floor(visible.right() / tileMapSize)); ++tx) {
                    const int wx = ((tx % n) + n) % n;
                    switch (loader.state(m_tileTemplate, z, wx, ty)) {
                    // Asks for the tile here as well, so loading goes on even when no paint does
                    // it. This and the next case give up for now; the loader's tileFinished starts
                    // another check.
                    case MapTileLoader::State::Missing: loader.tile(m_tileTemplate, z, wx, ty); return;
                    case MapTileLoader::State::Loading: return;
                    case MapTileLoader::State::Loaded: allFailed = false; break;
                    case MapTileLoader::State::Failed: break;
                    }
                }
            }
        }
        // Set before the delegate is told, so a camera change in its callback cannot start a
        // second report.
        m_finishedReported = true;
        MapViewDelegate* delegate = m_delegate.get();
        if (allFailed && delegate)
            delegate->mapViewDidFailLoadingMap(
                this, Error{QStringLiteral("MapViewErrorDomain"), 1, QStringLiteral("map tiles could not be loaded")});
        // Fetched again, since the failure callback may have replaced or cleared the delegate. The
        // finish is reported after a failure too.
        if ((delegate = m_delegate.get()))
            delegate->mapViewDidFinishLoading(this);
    });
}

// --- events ---------------------------------------------------------------------------------

void MapView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The centre and zoom stay, but view points are measured from the view's middle, so everything
    // on the map has to be placed anew.
    cameraChanged();
}

void MapView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // While hidden the layout did nothing; this makes the views for all that changed meanwhile.
    layoutAnnotations();
    checkLoaded();
}

// Only notes where the press began and on which view; whether it is a click, a drag of the view or
// a pan is decided by the moves and the release.
void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_panning = false;
    m_pressPosition = event->position().toPoint();
    m_lastPosition = m_pressPosition;
    m_pressView = annotationViewAt(m_pressPosition);
    event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const QPoint position = event->position().toPoint();
    // Runs once per press, when the threshold is crossed. A draggable annotation is then dragged;
    // anything else pans the map, which stops a running camera move and the following of the user.
    // m_lastPosition is still the press position, so the distance covered up to here is not lost.
    if (!m_panning) {
        if ((position - m_pressPosition).manhattanLength() < mapview::DragThreshold)
            return;
        m_panning = true;
        if (m_pressView && m_pressView->isDraggable()) {
            m_pressView->setDragState(MapAnnotationView::DragState::Starting);
            if (MapViewDelegate* delegate = m_delegate.get())
                delegate->didChangeDragState(this, m_pressView, MapAnnotationView::DragState::Starting,
                                             MapAnnotationView::DragState::None);
        } else {
            m_pressView = nullptr;
            Animation::stop(this, "camera");
            m_animating = false;
            m_trackingMode = UserTrackingMode::None;
            // Paired with the report that mouseReleaseEvent sends when the pan ends.
            regionWillChange(false);
        }
    }
    const QPoint delta = position - m_lastPosition;
    m_lastPosition = position;
    if (m_pressView && m_pressView->isDraggable()) {
        const auto annotation = m_pressView->annotation();
        if (annotation) {
            const QPointF point =
                viewPointForMapPoint(MapGeometry::mapPointForCoordinate(annotation->coordinate())) + delta;
            // The state before this move is Starting at first and Dragging after that, so the
            // delegate hears of Dragging once and not at every move.
            const MapAnnotationView::DragState old = m_pressView->dragState();
            m_pressView->setDragState(MapAnnotationView::DragState::Dragging);
            // The movement is added to the annotation's own position, so the pin keeps its
            // distance from the cursor. The view follows through coordinateChanged, which updates
            // the entry and lays it out.
            annotation->setCoordinate(MapGeometry::coordinateForMapPoint(mapPointForViewPoint(point)));
            if (old != MapAnnotationView::DragState::Dragging) {
                if (MapViewDelegate* delegate = m_delegate.get())
                    delegate->didChangeDragState(this, m_pressView, MapAnnotationView::DragState::Dragging, old);
            }
        }
        return;
    }
    // Moves the centre against the mouse: dragging 10 to the right at scale 0.5 takes it 20 map
    // points west, and the map stays under the cursor.
    setCamera(m_center - QPointF(delta) / scale(), m_zoom);
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    QPointer<MapAnnotationView> pressView = m_pressView;
    m_pressView = nullptr;
    if (m_panning) {
        m_panning = false;
        if (pressView && pressView->isDraggable()) {
            pressView->setDragState(MapAnnotationView::DragState::None);
            if (MapViewDelegate* delegate = m_delegate.get())
                delegate->didChangeDragState(this, pressView, MapAnnotationView::DragState::Ending,
                                             MapAnnotationView::DragState::Dragging);
            return;
        }
        regionDidChangeNow(false);
        return;
    }
    if (pressView) {
        // A recogniser of the view itself claims the tap, as on the phone.
        if (TapGestureRecognizer::claimsTap(pressView, event->timestamp()))
            return;
        if (AnnotationEntry* entry = pressView->annotation() ? entryFor(pressView->annotation().get()) : nullptr)
            selectEntry(entry, true);
        return;
    }
    // Worked out before the deselection, as the delegate may move the camera in its callback and
    // the point would then mean another place.
    const QGeoCoordinate coordinate = convertPointToCoordinate(event->position());
    deselectCurrent(true);
    if (MapViewDelegate* delegate = m_delegate.get())
        delegate->onClickedMapBlank(this, coordinate);
}

// Zooms to the next whole level around the cursor. It does not mark a press, so the release that
// follows a double click is ignored and sends no second click.
void MapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || annotationViewAt(event->position().toPoint()))
        return;
    if (m_zoom < MaximumZoomLevel - 1e-6)
        zoomAround(event->position(), std::floor(m_zoom + 1e-6) + 1);
}

void MapView::wheelEvent(QWheelEvent* event)
{
    // Qt gives 120 for one notch of a common wheel, while finer devices send less. The parts add
    // up: three events of 50 make 150, which is one step with 30 left over. Downwards the division
    // also rounds towards zero, so -150 gives -1 and leaves -30.
    m_wheelRemainder += event->angleDelta().y();
    if (std::abs(m_wheelRemainder) < 120) {
        event->accept();
        return;
    }
    const int steps = int(m_wheelRemainder / 120);
    m_wheelRemainder -= steps * 120;
    const double base = m_animating ? m_targetZoom : m_zoom;
    // Lands on whole levels in both directions, counted from the target of a running move: from
    // 14.4 one notch up gives 15 and one down gives 14. zoomAround applies the limits.
    const double target = steps > 0 ? std::floor(base + 1e-6) + steps : std::ceil(base - 1e-6) + steps;
    zoomAround(event->position(), target);
    event->accept();
}

} // namespace platform
