/*
 * Runs the map page on which a route's start is set by hand. viewDidLoad centres the map on the
 * given start and drops a pin; the map then asks viewForAnnotation for the pin's view, which also
 * unlocks taps. A tap replaces the pin, and send reads the coordinate from whichever pin m_pin
 * holds, so m_pin must stay the one on the map. The start has to be set before the view loads,
 * since it is read only there.
 */
#include "features/coupons/QNCouponChoiceLocationController.h"

#include "features/coupons/QNCouponMaps.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/MapView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/PinAnnotationView.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCouponChoiceLocationController)

QNCouponChoiceLocationController::QNCouponChoiceLocationController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("我的位置"));
}

QNCouponChoiceLocationController::~QNCouponChoiceLocationController()
{
    // The map must stop calling this page before it goes; the QPointer is null if no map was made
    // or it is already gone.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

platform::MapView* QNCouponChoiceLocationController::mapView()
{
    if (!m_mapView)
        m_mapView = QNCouponMaps::systemMapView(view(), this);
    return m_mapView;
}

void QNCouponChoiceLocationController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(
        QStringLiteral("选择"), [this] { send(); }, this));
    // Gives the map its frame before the region is set; without a valid start the map still shows,
    // but has no pin.
    viewWillLayoutSubviews();
    if (!m_userLocation.isValid())
        return;
    // 320 by 320 metres around the start.
    const double latitudeDelta = 320.0 / 111320.0;
    // Degrees of longitude shrink with the cosine of the latitude: at 60° the cosine is 0.5, so
    // the span doubles from about 0.0029 to 0.0057. The floor of 0.01 keeps the division finite
    // near the poles.
    const double longitudeDelta =
        latitudeDelta / std::max(0.01, std::cos(qDegreesToRadians(m_userLocation.latitude())));
    mapView()->setRegion(platform::MapCoordinateRegion{m_userLocation, {latitudeDelta, longitudeDelta}}, true);
    m_pin = std::make_shared<platform::PointAnnotation>(m_userLocation, title());
    mapView()->addAnnotation(m_pin);
}

void QNCouponChoiceLocationController::viewWillLayoutSubviews()
{
    QNBaseViewController::viewWillLayoutSubviews();
    const int top = topLayoutGuideLength();
    mapView()->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

platform::MapAnnotationView* QNCouponChoiceLocationController::viewForAnnotation(
    platform::MapView* mapView, const std::shared_ptr<platform::MapAnnotation>& annotation)
{
    static const QString identifier = QStringLiteral("annotationViewID");
    platform::MapAnnotationView* view = mapView->dequeueReusableAnnotationViewWithIdentifier(identifier);
    if (view)
        view->setAnnotation(annotation);
    else
        view = new platform::PinAnnotationView(annotation, identifier);
    view->setDraggable(true);
    view->setCanShowCallout(true);
    m_pinAnnotationView = view;
    // Opens the gate in tapAction.
    m_pinShown = true;
    return view;
}

void QNCouponChoiceLocationController::onClickedMapBlank(platform::MapView*, const QGeoCoordinate& coordinate)
{
    tapAction(coordinate);
}

void QNCouponChoiceLocationController::tapAction(const QGeoCoordinate& coordinate)
{
    // Taps before the map has shown its pin are ignored.
    if (!m_pinShown)
        return;
    // Clearing all annotations first keeps the map at one pin.
    mapView()->removeAnnotations(mapView()->annotations());
    m_pin = std::make_shared<platform::PointAnnotation>(coordinate, title());
    mapView()->addAnnotation(m_pin);
}

void QNCouponChoiceLocationController::send()
{
    if (!m_pin)
        return;
    // A dragged pin counts where it was dropped.
    const QGeoCoordinate chosen = m_pin->coordinate();
    if (m_viewDidLoadBlock) {
        // The copy keeps the handler alive during the call, even if it replaces the stored one.
        const ViewDidLoadBlock block = m_viewDidLoadBlock;
        block(chosen);
    } else if (QNCouponChoiceLocationControllerDelegate* delegate = m_delegate.get()) {
        delegate->couponChoiceLocationController(chosen);
    } else {
        return;
    }
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}
