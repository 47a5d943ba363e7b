/*
 * Runs a map page whose mode viewDidLoad picks: a filled coorArray wins, then a destination given
 * to the constructor, and otherwise the user's own position is looked up. Both single-position
 * modes end in removeToLocation, which moves the map and places one pin that is kept and reused. A
 * set of points passes through geocoder to location, which adds a pin for each model. The map's
 * delegate calls then build the pins and lead taps to the maps application or the route page. The
 * mode depends on coorArray, so it has to be filled before the view loads.
 */
#include "features/traffic/QNLocationController.h"

#include "base/QNHUD.h"
#include "features/traffic/QNAnnotationButton.h"
#include "features/traffic/QNPointAnnotation.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/MapGeometry.h"
#include "platform/MapView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NavigationService.h"
#include "platform/PinAnnotationView.h"
#include "platform/ReverseGeocoder.h"

#include <QVBoxLayout>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNLocationController)

namespace qnlocation {

// Used both to look up a reusable pin and to create one. The two uses must stay equal, or no pin
// is ever found for reuse.
const QString PinIdentifier = QStringLiteral("annotationViewID");

// The map works in the map kit's datum; the points are given in it.
constexpr auto Datum = platform::CoordinateConverter::Datum::MapKit;

} // namespace qnlocation

QNLocationController::QNLocationController(QObject* parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("定位"));
}

// The coordinate is only stored here, because the map does not exist until loadView; viewDidLoad
// moves the map to it.
QNLocationController::QNLocationController(const QGeoCoordinate& location, QObject* parent)
    : platform::ViewController(parent)
    , m_isDaohang(true)
    , m_currentLocationCoordinate(location)
{
    setTitle(QStringLiteral("位置信息"));
}

void QNLocationController::loadView()
{
    platform::ViewController::loadView();
    view()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    m_mapView = new platform::MapView(view());
    m_mapView->setGeometry(view()->rect()); // sized before the first region is set
    m_mapView->setMapType(platform::MapView::MapType::Standard);
    // Set before viewDidLoad adds pins or turns on the user's position, so that the calls these
    // cause already reach this page.
    m_mapView->setDelegate(this);
    layout->addWidget(m_mapView);
}

void QNLocationController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    if (!coorArray.isEmpty()) {
        geocoder();
    } else if (m_isDaohang) {
        // An optional button, switched off until the destination is on the map; removeToLocation
        // switches it on again.
        if (platform::BarButtonItem* right = navigationItem()->rightBarButtonItem())
            right->setEnabled(false);
        removeToLocation(m_currentLocationCoordinate);
    } else {
        // Positions come back through didUpdateUserLocation. The HUD put up by startLocation is
        // taken down in removeToLocation.
        m_mapView->setShowsUserLocation(true);
        startLocation();
    }
}

void QNLocationController::startLocation()
{
    QNHUD::showHudInView(this, view(), QStringLiteral("正在定位..."));
}

void QNLocationController::geocoder()
{
    // Nothing to name: the points are placed at once.
    if (!isGetTitleByGeocoder || coorArray.isEmpty()) {
        location();
        return;
    }
    QNHUD::showHudInView(this, view(), QStringLiteral("正在地理编码..."));
    // Every model's answer (or failure) is awaited before the points are placed.
    auto pending = std::make_shared<int>(int(coorArray.size()));
    // The answers may come after the page is gone, so the page is reached through a guarded
    // pointer. The counter is shared because each request holds its own copy of the lambda: with
    // three models it starts at 3, and the third answer brings it to 0 and places the points.
    QPointer<QNLocationController> self(this);
    const auto arrived = [self, pending] {
        if (--*pending == 0 && self) {
            QNHUD::hideHud(self);
            self->location();
        }
    };
    for (const std::shared_ptr<QNCoorModel>& model : std::as_const(coorArray)) {
        const bool sent = platform::ReverseGeocoder::shared()->reverseGeocode(
            model->coor, qnlocation::Datum, this,
            [model, arrived](const platform::ReverseGeocodeResult& result, platform::MapSearchErrorCode code) {
                // A failed or nameless answer keeps the title the model already had. The model is
                // shared with coorArray, so location sees a title written here.
                if (code == platform::MapSearchErrorCode::NoError && !result.name().isEmpty())
                    model->title = result.name();
                arrived();
            });
        // A request that was not sent is counted as answered here; without this the counter would
        // stay above zero and the points would not be placed.
        if (!sent)
            arrived();
    }
}

void QNLocationController::didUpdateUserLocation(platform::MapView* mapView, const platform::UserLocation& userLocation)
{
    // Only the first valid position counts; later reports are ignored.
    if (m_located || !userLocation.location.isValid())
        return;
    // Set before the request goes out, so a second report arriving while the address is awaited
    // starts no second lookup.
    m_located = true;
    mapView->setShowsUserLocation(false);
    const QGeoCoordinate at = userLocation.location.coordinate();
    QPointer<QNLocationController> self(this);
    const bool sent = platform::ReverseGeocoder::shared()->reverseGeocode(
        at, qnlocation::Datum, this,
        [self, at](const platform::ReverseGeocodeResult& result, platform::MapSearchErrorCode code) {
            if (!self)
                return;
            // The address must be stored before removeToLocation, which reads it as the pin's
            // title.
            self->addressString = code == platform::MapSearchErrorCode::NoError && !result.name().isEmpty()
                ? result.name()
                : QStringLiteral("当前位置");
            self->removeToLocation(at);
        });
    // With no request under way the fallback title is used at once, so the pin still appears and
    // the HUD is still hidden.
    if (!sent) {
        addressString = QStringLiteral("当前位置");
        removeToLocation(at);
    }
}

void QNLocationController::removeToLocation(const QGeoCoordinate& coordinate)
{
    QNHUD::hideHud(this);
    // Kept because daohang later uses this coordinate as its destination.
    m_currentLocationCoordinate = coordinate;
    m_mapView->setRegion({coordinate, {PointSpan, PointSpan}}, true);
    if (m_isDaohang) {
        if (platform::BarButtonItem* right = navigationItem()->rightBarButtonItem())
            right->setEnabled(true);
    }
    createAnnotationWithCoords(coordinate);
}

// Keeps a single annotation for the page: a later call takes it off the map, changes it and adds
// it again, so the old place does not stay behind as a second pin.
void QNLocationController::createAnnotationWithCoords(const QGeoCoordinate& coordinate)
{
    if (m_annotation)
        m_mapView->removeAnnotation(m_annotation);
    else
        m_annotation = std::make_shared<platform::PointAnnotation>();
    m_annotation->setCoordinate(coordinate);
    // Clears what an earlier call left, since only one branch below sets a subtitle.
    m_annotation->setSubtitle({});
    if (m_isDaohang) {
        if (!locationTitle.isEmpty()) {
            m_annotation->setTitle(locationTitle);
            if (!subtitle.isEmpty())
                m_annotation->setSubtitle(subtitle);
        } else {
            // Without a locationTitle the subtitle moves up to be the title: a subtitle "B" alone
            // gives a pin titled "B" with no second line.
            m_annotation->setTitle(!subtitle.isEmpty() ? subtitle : QStringLiteral("目的地"));
        }
    } else {
        m_annotation->setTitle(addressString);
    }
    m_mapView->addAnnotation(m_annotation);
}

void QNLocationController::location()
{
    QList<std::shared_ptr<platform::MapAnnotation>> points;
    std::shared_ptr<QNCoorModel> center;
    for (const std::shared_ptr<QNCoorModel>& model : std::as_const(coorArray)) {
        auto point = std::make_shared<QNPointAnnotation>(model->coor);
        // Same rule as for the single pin, but a model with neither text keeps an untitled pin,
        // which didSelectAnnotationView treats specially.
        if (!model->title.isEmpty()) {
            point->setTitle(model->title);
            if (!model->subtitle.isEmpty())
                point->setSubtitle(model->subtitle);
        } else if (!model->subtitle.isEmpty()) {
            point->setTitle(model->subtitle);
        }
        // Lets the delegate calls get from a pin back to its model.
        point->coorModel = model;
        points.append(point);
        // If several models are marked as centre, the first in the list wins.
        if (!center && model->isCenter)
            center = model;
    }
    m_mapView->addAnnotations(points);
    // Must come before the branches below, which take the first element.
    if (coorArray.isEmpty())
        return;
    if (coorArray.size() < 2) {
        m_mapView->setRegion({coorArray.first()->coor, {PointsSpan, PointsSpan}}, true);
    } else if (center) {
        m_mapView->setRegion({center->coor, {PointsSpan, PointsSpan}}, true);
        m_mapView->setCenterCoordinate(center->coor, true);
    } else {
        QRectF bounds;
        for (const std::shared_ptr<QNCoorModel>& model : std::as_const(coorArray)) {
            const QRectF point(platform::MapGeometry::mapPointForCoordinate(model->coor), QSizeF(0, 0));
            bounds = bounds.isNull() ? point : bounds.united(point);
        }
        m_mapView->setVisibleMapRect(bounds, false);
    }
}

// Supplies the pin for an annotation. Callout buttons are made once, with the pin, and stay on it
// through reuse; whatever depends on the annotation is therefore set again after the branch.
platform::MapAnnotationView* QNLocationController::viewForAnnotation(
    platform::MapView* mapView, const std::shared_ptr<platform::MapAnnotation>& annotation)
{
    auto* pin = static_cast<platform::PinAnnotationView*>(
        mapView->dequeueReusableAnnotationViewWithIdentifier(qnlocation::PinIdentifier));
    if (!pin) {
        pin = new platform::PinAnnotationView(annotation, qnlocation::PinIdentifier);
        pin->setCanShowCallout(true);
        if (m_isDaohang) {
            auto* disclosure = new platform::Button;
            disclosure->setTitle(QStringLiteral("ⓘ"));
            // This button needs no model: daohang works from the page's own coordinate and title.
            connect(disclosure, &QAbstractButton::clicked, this, [this] { daohang(); });
            pin->setRightCalloutAccessoryView(disclosure);
        }
        if (!coorArray.isEmpty()) {
            auto* button = new QNAnnotationButton;
            button->setTitle(QStringLiteral("ⓘ"));
            QPointer<QNAnnotationButton> guard(button);
            // The model is read from the button at the time of the click, not captured, because a
            // reused pin's button is given another model later.
            connect(button, &QAbstractButton::clicked, this, [this, guard] {
                if (guard)
                    clickedAnnotationView(guard->coorModel);
            });
            pin->setRightCalloutAccessoryView(button);
        }
    } else {
        pin->setAnnotation(annotation);
    }
    if (!coorArray.isEmpty()) {
        // An annotation of another class gives a null model; its pin is red and
        // clickedAnnotationView ignores its button.
        const auto* point = dynamic_cast<const QNPointAnnotation*>(annotation.get());
        const std::shared_ptr<QNCoorModel> model = point ? point->coorModel : nullptr;
        if (auto* button = qobject_cast<QNAnnotationButton*>(pin->rightCalloutAccessoryView()))
            button->coorModel = model;
        using Color = platform::PinAnnotationView::PinColor;
        // The user's position is tested first, so a model that is both that and the centre is
        // green.
        pin->setPinColor(model && model->isCurrentLocation ? Color::Green
                             : model && model->isCenter    ? Color::Purple
                                                           : Color::Red);
    }
    return pin;
}

void QNLocationController::didSelectAnnotationView(platform::MapView* mapView, platform::MapAnnotationView* view)
{
    Q_UNUSED(mapView);
    // The page's single pin is a plain PointAnnotation, so the cast gives null and selecting it
    // does nothing here.
    const auto* point = dynamic_cast<const QNPointAnnotation*>(view->annotation().get());
    // A point without texts shows no callout: it hands off at once.
    if (point && point->coorModel && point->coorModel->title.isEmpty() && point->coorModel->subtitle.isEmpty())
        daohangWithCoorModel(point->coorModel);
}

void QNLocationController::clickedAnnotationView(const std::shared_ptr<QNCoorModel>& model)
{
    if (!model)
        return;
    const QGeoCoordinate at = model->coor;
    // Checked before the route page is made. An unset QGeoCoordinate holds NaN for both values and
    // ends here with the hint.
    if (!at.isValid()) {
        QNHUD::showHint(QStringLiteral("经纬度不合法(%1,%2)")
                            .arg(QString::asprintf("%f", at.latitude()), QString::asprintf("%f", at.longitude())));
        return;
    }
    // The route page to the model's point, made through the registry (another feature's page).
    const QString routePage = QStringLiteral("QNMapHomeController");
    // The arguments are positional: the title first, then the coordinate wrapped in a QVariant. An
    // unregistered page leaves the pointer null.
    platform::ViewController* route = platform::ClassRegistry::shared().contains(routePage)
        ? platform::ClassRegistry::shared().create(routePage, {model->title, QVariant::fromValue(at)})
        : nullptr;
    if (!route || !navigationController()) {
        // A page that was made but has no navigation controller to go to still belongs to this
        // method. Deleting null does nothing.
        delete route;
        QNHUD::showHint(QStringLiteral("not available"));
        return;
    }
    navigationController()->pushViewController(route, true);
}

// Never returns an empty name: title, then subtitle, then the fixed word for a destination.
QString QNLocationController::placeNameOf(const QNCoorModel& model)
{
    if (!model.title.isEmpty())
        return model.title;
    return !model.subtitle.isEmpty() ? model.subtitle : QStringLiteral("目的地");
}

bool QNLocationController::daohangWithCoorModel(const std::shared_ptr<QNCoorModel>& model)
{
    if (!model)
        return false;
    const bool opened = platform::NavigationService::shared().openMapsApplication({model->coor, placeNameOf(*model)},
                                                                                  qnlocation::Datum);
    if (!opened)
        QNHUD::showHint(QStringLiteral("not available"));
    return opened;
}

// Wraps the page's own destination in a temporary model so that it takes the same path as a point
// of the set.
bool QNLocationController::daohang()
{
    QNCoorModel destination;
    destination.coor = m_currentLocationCoordinate;
    destination.title = locationTitle.isEmpty() ? QStringLiteral("目的地") : locationTitle;
    destination.phoneNumber = phoneNumber;
    destination.urlString = urlString;
    return daohangWithCoorModel(std::make_shared<QNCoorModel>(destination));
}
