/*
 * Runs a map page that ties together a map view, a location service, a reverse geocoder and the
 * shared road-condition state. Loading the page builds the views and requests data; when the
 * shared nearby store signals a change, the markers are replaced, and selecting a marker adds a
 * second annotation that serves as its callout. Location updates replace the stored user position,
 * while a region change stores the map centre and asks for its address, which lands in a label
 * above the centre pin. Map and location callbacks are attached while the page is showing and
 * detached when it goes. Several handlers use the map and the service without a null check, so
 * viewDidLoad has to run before them.
 */
#include "features/traffic/ZRRoadBroadcastMainViewController.h"

#include "app/ZRRoadConditionAppData.h"
#include "base/GWImageService.h"
#include "features/traffic/TrafficLogging.h"
#include "features/traffic/ZRBroadcastLocationNavigationView.h"
#include "features/traffic/ZRBroadcastZoomInOutView.h"
#include "features/traffic/ZRRoadConditionCastButton.h"
#include "features/traffic/ZRRoadConditionInfoCalloutView.h"
#include "features/traffic/ZRRoadConditionLoginGate.h"
#include "features/traffic/ZRRoadConditionRequests.h"
#include "features/traffic/ZRRoadDetailTableViewCell.h"
#include "platform/AnalyticsService.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NavigationService.h"
#include "platform/NotificationCenter.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/PinAnnotationView.h"
#include "platform/ReverseGeocoder.h"
#include "platform/Screen.h"
#include "platform/Storyboard.h"
#include "platform/TapGestureRecognizer.h"
#include "services/platformserver/ZRAppData.h"

#include <QFontMetrics>
#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRoadBroadcastMainViewController)

namespace zrroadbroadcastmain {

// Height left free above the map. The map starts at this y and is shorter by the same amount, so
// pinTop() has to add it back to get a position in the page's view.
constexpr int BarHeight = 64;
// Used for both sides of the region, after loading and by the location button, so both bring the
// map to the same zoom.
constexpr double RegionSpan = 0.02;

// One entry of the status panel. The title is more than a caption: roadConditionPublishAction()
// reads it back from the button and hands it to the publish page. Column and row are grid cells,
// not pixels.
struct StatusButton {
    const char* title;
    const char* icon;
    int column;
    int row;
};
// The order here is also the order of m_statusButtons. Columns 0 to 2 and rows 0 to 1 fill the
// panel exactly; a further row or column needs a larger panel in buildTools().
const StatusButton StatusButtons[] = {
    {"顺畅", "Roadcondition_smoothRoadImageIcon", 0, 0},
    {"缓慢", "Roadcondition_SlowRoadImageIcon", 1, 0},
    {"交通拥堵", "Roadcondition_TrafficJamImageIcon", 2, 0},
    {"道路封闭", "Roadcondition_RoadClosedImageIcon", 0, 1},
    {"事故", "Roadcondition_AccidentImageIcon", 1, 1},
    {"警察执法", "Roadcondition_PolicelawEnforcementImageIcon", 2, 1},
};

} // namespace zrroadbroadcastmain

ZRRoadBroadcastMainViewController::ZRRoadBroadcastMainViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRRoadBroadcastMainViewController::~ZRRoadBroadcastMainViewController()
{
    // Null when the view was never loaded or the map went first. Otherwise the map must not call
    // back into a page that is being destroyed.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    // The speech belongs to shared state that outlives the page, so it is stopped here as well as
    // in didMoveToParentViewController(), which covers a page destroyed without being taken out of
    // its parent first.
    state.stopRoadConditionVoice();
    state.setNeedPlayRoadCondition(false);
    removeObserverForRoadCondition();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

bool ZRRoadBroadcastMainViewController::popToRoadMap(platform::NavigationController* navigation)
{
    if (!navigation)
        return false;
    const QList<platform::ViewController*> stack = navigation->viewControllers();
    // Walks from the top down. With the stack map A, detail, map B, detail, the walk meets map B
    // first and stops there. A map that is already on top counts as found too.
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if (qobject_cast<ZRRoadBroadcastMainViewController*>(*it)) {
            navigation->popToViewController(*it, true);
            return true;
        }
    }
    return false;
}

// Made on first use, so callers need no null check. The page keeps ownership; the returned pointer
// must not be deleted.
ZRMyAnnotation* ZRRoadBroadcastMainViewController::myAnnotation()
{
    if (!m_myAnnotation)
        m_myAnnotation = std::make_shared<ZRMyAnnotation>();
    return m_myAnnotation.get();
}

int ZRRoadBroadcastMainViewController::pinTop() const
{
    const int height = platform::Screen::mainScreen().height();
    // Halving the literal 64 takes off 32, the pin's height, so that its tip and not its top sits
    // on the map's middle. On a screen 800 high this gives (800 - 64 - 64) / 2 + 64 = 400; the pin
    // ends at 432, and the map, running from 64 to 800, has its middle at 432.
    return (height - zrroadbroadcastmain::BarHeight - 64) / 2 + zrroadbroadcastmain::BarHeight;
}

void ZRRoadBroadcastMainViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("路况爆料"));
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_trafficBroadcast_trafficBrokeClick"));
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, QColor(248, 248, 248));
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(
        GWImageService::imageNamed(QStringLiteral("TopRoadConditionListImage")),
        [this] { moreRoadBroadDetailButtonAction(); }, this));

    // Created here but started in viewWillAppear(), once its delegate is set.
    m_locService = new platform::MapLocationService(this);

    const QSize screen = platform::Screen::mainScreen().size();
    m_mapView = new platform::MapView(view());
    m_mapView->setGeometry(0, zrroadbroadcastmain::BarHeight, screen.width(),
                           screen.height() - zrroadbroadcastmain::BarHeight);
    m_mapView->setDelegate(this);
    // Both only watch: the map still gets every touch.
    m_tapRecognizer = new platform::TapGestureRecognizer(
        [this](platform::TapGestureRecognizer*) {
            hideToolViews();
            if (m_locationNameLabel)
                m_locationNameLabel->hide();
        },
        this);
    m_tapRecognizer->addToView(m_mapView);
    m_panRecognizer = new platform::PanGestureRecognizer(
        [this](platform::PanGestureRecognizer*) {
            hideToolViews();
            if (m_locationNameLabel)
                m_locationNameLabel->hide();
        },
        this);
    m_panRecognizer->addToView(m_mapView);
    m_mapView->setMapType(platform::MapView::MapType::Standard);
    m_mapView->setShowsScale(true);
    m_mapView->setScaleBarPosition(QPoint(14, screen.height() - 124));
    m_mapView->setShowsUserLocation(true);
    m_mapView->setUserTrackingMode(platform::MapView::UserTrackingMode::Follow);

    // Has to follow the creation of the map: later child widgets of a parent lie above earlier
    // ones, so tools built first would end up underneath it.
    buildTools();

    auto& center = platform::NotificationCenter::defaultCenter();
    // These handlers capture the page itself, which is why the destructor removes it from the
    // notification center.
    center.addObserver(RefreshNotification, this, [this](const platform::Notification&) { refreshRoadData(); });
    center.addObserver(QString::fromLatin1(ZRRoadConditionLoginGate::RefreshCollectNotification), this,
                       [this](const platform::Notification&) { loadUserCollectRoadCondition(); });

    refreshRoadData();
    // Connecting does not replay earlier changes: markers appear with the first change signal sent
    // after this point.
    addObserverForRoadCondition();
    loadUserCollectRoadCondition();
}

void ZRRoadBroadcastMainViewController::buildTools()
{
    const QSize screen = platform::Screen::mainScreen().size();
    // The read-out, location and navigation column; the zoom column.
    broadcastSwitchView()->move(14, 125);
    broadcastSwitchView()->show();
    // Placed by its lower edge, 64 above the bottom of the screen, whatever its height. A column
    // 80 high on a screen 800 high starts at 656 and ends at 736.
    zoomInOutView()->move(14, screen.height() - 64 - zoomInOutView()->height());
    zoomInOutView()->show();
    // The centre pin, its lower edge on the middle of the map.
    m_centerPinButton = new platform::Button(view());
    m_centerPinButton->setImage(GWImageService::imageNamed(QStringLiteral("Roadcondition_MapCenterPointLocation")));
    m_centerPinButton->setGeometry((screen.width() - 32) / 2, pinTop(), 32, 32);
    connect(m_centerPinButton, &QAbstractButton::clicked, this, &ZRRoadBroadcastMainViewController::locationBtnAction);
    // The camera button and the status panel over its upper left corner.
    const QRect camera(screen.width() - 28 - 66, screen.height() - 28 - 66, 66, 66);
    m_cameraButton = new platform::Button(view());
    m_cameraButton->setGeometry(camera);
    // Half of the 66 side, which makes the button a circle.
    m_cameraButton->setCornerRadius(33);
    m_cameraButton->setImage(GWImageService::imageNamed(QStringLiteral("Roadcondition_CameraNormal")));
    m_cameraButton->setImage(GWImageService::imageNamed(QStringLiteral("Roadcondition_CameraPressed")),
                             platform::ControlState::Highlighted);
    connect(m_cameraButton, &QAbstractButton::clicked, this, &ZRRoadBroadcastMainViewController::cameraButtonAction);
    m_cameraPublishView = new platform::ImageView(
        GWImageService::imageNamed(QStringLiteral("Roadcodition_RoadBroadcastSelect_bgImage")), view());
    // The panel's lower right corner meets the camera button's upper left one. On a 400 by 800
    // screen the button is at (306, 706) and the panel at (124, 570), ending where the button
    // begins. The status buttons are its children, so it must exist before the loop below.
    m_cameraPublishView->setGeometry(camera.x() - 182, camera.y() - 136, 182, 136);
    // The panel is 182 wide; two margins and two gaps of 6 leave 158 for three columns, about
    // 52.67 each. The 158.0 keeps the division from being cut to 52.
    const double width = 158.0 / 3;
    for (const auto& status : zrroadbroadcastmain::StatusButtons) {
        // Second column, second row: x = 6 + 58.67 = 64.67 and y = 6 + 59 = 65, relative to the
        // panel.
        const QRectF frame(6 + status.column * (width + 6), 6 + status.row * (53 + 6), width, 53);
        m_statusButtons.append(createRroadConditionCastButtonFrame(
            frame, QString::fromUtf8(status.title), GWImageService::imageNamed(QLatin1String(status.icon))));
    }
    // Closed at first; cameraButtonAction() opens it.
    m_cameraPublishView->hide();
}

platform::Button* ZRRoadBroadcastMainViewController::createRroadConditionCastButtonFrame(const QRectF& frame,
                                                                                         const QString& title,
                                                                                         const QImage& icon)
{
    // A child of the panel, so it is placed relative to it and is shown, hidden and destroyed
    // along with it.
    auto* button = new ZRRoadConditionCastButton(m_cameraPublishView);
    // Rounds outward to whole pixels, so no part of the frame is cut off. The middle column, from
    // 64.67 to 117.33, becomes 64 to 118 and is 54 wide, while its neighbours are 53.
    button->setGeometry(frame.toAlignedRect());
    button->setTitle(title);
    button->setImage(icon);
    connect(button, &QAbstractButton::clicked, this, [this, button] { roadConditionPublishAction(button); });
    return button;
}

ZRBroadcastLocationNavigationView* ZRRoadBroadcastMainViewController::broadcastSwitchView()
{
    // The guarded pointer turns null if the view is destroyed, in which case the next call builds
    // a new one. As its delegate, the page receives locationButtonTouched() and
    // navigationButtonTouched().
    if (!m_broadcastSwitchView) {
        m_broadcastSwitchView = new ZRBroadcastLocationNavigationView(view());
        m_broadcastSwitchView->setDelegate(this);
    }
    return m_broadcastSwitchView;
}

ZRBroadcastZoomInOutView* ZRRoadBroadcastMainViewController::zoomInOutView()
{
    // The connections are made together with the view, so repeated calls cannot connect a button
    // twice and zoom two steps per press.
    if (!m_zoomInOutView) {
        m_zoomInOutView = new ZRBroadcastZoomInOutView(view());
        connect(m_zoomInOutView->zoomInButton(), &QAbstractButton::clicked, this,
                &ZRRoadBroadcastMainViewController::zoomInTouched);
        connect(m_zoomInOutView->zoomOutButton(), &QAbstractButton::clicked, this,
                &ZRRoadBroadcastMainViewController::zoomOutTouched);
    }
    return m_zoomInOutView;
}

// Creates the label as a side effect. Code that merely wants to hide or toggle it tests
// m_locationNameLabel instead, so that no empty label appears before an address is known.
QLabel* ZRRoadBroadcastMainViewController::locationNameLabel()
{
    if (!m_locationNameLabel) {
        auto* label = new QLabel(view());
        QFont font = label->font();
        font.setPixelSize(12);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 230); color: rgb(120, 120, 120); "
                                            "border: 0.5px solid rgb(200, 200, 200); border-radius: 6px;"));
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        label->show();
        m_locationNameLabel = label;
    }
    return m_locationNameLabel;
}

// --- data --------------------------------------------------------------------------------------

void ZRRoadBroadcastMainViewController::refreshRoadData()
{
    // The device fix converted once into the map kit's datum; the fix itself stays as it is.
    m_myLocation = ZRAppData::shareInstance().currentMapCoordinate();
    // Reads m_myLocation, so it has to come after the assignment above. The address ends up in
    // myAnnotation()->streetAddress, which the publish page is given later.
    reverseGeocodeMyLocation();
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    state.setNeedPlayRoadCondition(true);
    state.setVoiceBroadcastEnabled(true);
    loadNearbyRoadCondition();
    // This method is public and may run before viewDidLoad() has made the map.
    if (m_mapView)
        m_mapView->setTrafficEnabled(true);
}

void ZRRoadBroadcastMainViewController::loadNearbyRoadCondition()
{
    ZRRoadConditionRequests::loadNearbyStore(QStringLiteral("3"), QStringLiteral("3"));
}

void ZRRoadBroadcastMainViewController::loadUserCollectRoadCondition()
{
    ZRUserCollectRoadConditionInterfaceStore* store =
        ZRRoadConditionAppData::shareInstance().userCollectionRoadConditionStore();
    store->setParams(ZRRoadConditionRequests::collectedParams());
    // Both handlers are empty: neither success nor failure changes anything on this page directly.
    store->loadDataWithCompletionHandler([](const QVariant&) {}, [](const platform::Error&) {});
}

void ZRRoadBroadcastMainViewController::addObserverForRoadCondition()
{
    // Keeps a single connection however often this is called; with two, every change would rebuild
    // the markers twice.
    removeObserverForRoadCondition();
    m_storeObservation = connect(ZRRoadConditionAppData::shareInstance().nearbyRoadConditionStore(),
                                 &ZRInterfaceDataStore::interfaceResultDataChanged, this,
                                 &ZRRoadBroadcastMainViewController::placeMarkers);
}

void ZRRoadBroadcastMainViewController::removeObserverForRoadCondition()
{
    // Harmless when nothing is connected: Qt just returns false for an empty or already broken
    // connection.
    disconnect(m_storeObservation);
}

void ZRRoadBroadcastMainViewController::placeMarkers()
{
    if (!m_mapView)
        return;
    // The markers of earlier publications go; an open callout stays.
    QList<std::shared_ptr<platform::MapAnnotation>> old;
    // Copied one by one because a list of derived pointers does not convert to the list of base
    // pointers that the map takes.
    for (const auto& marker : std::as_const(m_markers))
        old.append(marker);
    m_mapView->removeAnnotations(old);
    m_markers.clear();
    QList<std::shared_ptr<platform::MapAnnotation>> added;
    for (const QVariant& record :
         ZRRoadConditionAppData::shareInstance().nearbyRoadConditionStore()->interfaceResultData()) {
        const ZRRoadConditionBroadcastInfo* report = ZRRoadConditionBroadcastInfo::reportIn(record);
        // A record without a report in it gets no marker; the rest are still placed.
        if (!report)
            continue;
        auto marker = std::make_shared<ZRRoadConditionInfoAnnotation>(
            QGeoCoordinate(report->latitude.toDouble(), report->longtitude.toDouble()), record);
        // Remembered so that the next run can remove exactly these. The callout is held separately
        // in m_calloutAnnotation and is therefore not touched.
        m_markers.append(marker);
        added.append(marker);
    }
    m_mapView->addAnnotations(added);
}

// --- map view ----------------------------------------------------------------------------------

platform::MapAnnotationView* ZRRoadBroadcastMainViewController::viewForAnnotation(
    platform::MapView* mapView, const std::shared_ptr<platform::MapAnnotation>& annotation)
{
    // The callout first: it is a marker too.
    if (auto callout = std::dynamic_pointer_cast<ZRRoadConditionCalloutAnnotation>(annotation)) {
        // The cast gives null both when no view is waiting for reuse and when the waiting one is
        // of another class; either way a new one is built.
        auto* view = qobject_cast<ZRRoadConditionInfoCalloutView*>(
            mapView->dequeueReusableAnnotationViewWithIdentifier(CalloutReuseIdentifier));
        // The cell and the tap recognizer are added just once, with the new view. A reused view
        // still has them, and a second recognizer would open the detail page twice per tap.
        if (!view) {
            view = new ZRRoadConditionInfoCalloutView(annotation, CalloutReuseIdentifier);
            auto* cell = new ZRRoadDetailTableViewCell();
            cell->setParent(view->contentView());
            cell->setGeometry(view->rect());
            cell->show();
            view->setCell(cell);
            auto* tap = new platform::TapGestureRecognizer(
                [this](platform::TapGestureRecognizer*) { calloutViewTapHandler(); }, view);
            tap->addToView(view);
        }
        // Needed for new and reused views alike, as a reused one still shows the report of an
        // earlier callout.
        view->cell()->bindData(callout->roadConditionBroadcastInfo());
        return view;
    }
    if (auto marker = std::dynamic_pointer_cast<ZRRoadConditionInfoAnnotation>(annotation)) {
        auto* view = qobject_cast<platform::PinAnnotationView*>(
            mapView->dequeueReusableAnnotationViewWithIdentifier(MarkerReuseIdentifier));
        if (!view) {
            view = new platform::PinAnnotationView(annotation, MarkerReuseIdentifier);
            view->setPinColor(platform::PinAnnotationView::PinColor::Green);
            // The built-in callout is turned off because didSelectAnnotationView() adds the page's
            // own as a separate annotation.
            view->setCanShowCallout(false);
        }
        // Set on every pass: a reused pin may still carry the image of another marker.
        view->setImage(marker->image());
        return view;
    }
    return nullptr;
}

void ZRRoadBroadcastMainViewController::didSelectAnnotationView(platform::MapView* mapView,
                                                                platform::MapAnnotationView* view)
{
    auto selected = std::dynamic_pointer_cast<ZRRoadConditionInfoAnnotation>(view->annotation());
    if (!selected)
        return;
    const QGeoCoordinate at = selected->coordinate();
    // The callout for this spot is already open, so it is left as it is instead of being rebuilt.
    // Exact comparison works because the callout is created from the marker's own coordinate, with
    // no arithmetic in between.
    if (m_calloutAnnotation && m_calloutAnnotation->coordinate().latitude() == at.latitude()
        && m_calloutAnnotation->coordinate().longitude() == at.longitude())
        return;
    // Keeps at most one callout on the map; the old one has to be removed before its pointer is
    // replaced, or nothing here could take it off later.
    if (m_calloutAnnotation) {
        mapView->removeAnnotation(m_calloutAnnotation);
        m_calloutAnnotation.reset();
    }
    m_calloutAnnotation =
        std::make_shared<ZRRoadConditionCalloutAnnotation>(at, selected->roadConditionBroadcastInfo());
    mapView->addAnnotation(m_calloutAnnotation);
    // Selecting is a tap on the map: the centre's address goes, so it never covers the callout.
    hideToolViews();
    if (m_locationNameLabel)
        m_locationNameLabel->hide();
}

void ZRRoadBroadcastMainViewController::didDeselectAnnotationView(platform::MapView* mapView,
                                                                  platform::MapAnnotationView* view)
{
    // Deselecting the callout's own view must not close it; that is left to the marker underneath.
    if (!m_calloutAnnotation || qobject_cast<ZRRoadConditionInfoCalloutView*>(view) || !view->annotation())
        return;
    const QGeoCoordinate at = view->annotation()->coordinate();
    // Closes the callout only if it belongs to the marker losing its selection. If marker B is
    // selected before marker A's deselection arrives, the callout already stands at B, so A does
    // not match and B's callout stays open.
    if (at.latitude() == m_calloutAnnotation->coordinate().latitude()
        && at.longitude() == m_calloutAnnotation->coordinate().longitude()) {
        mapView->removeAnnotation(m_calloutAnnotation);
        m_calloutAnnotation.reset();
    }
}

void ZRRoadBroadcastMainViewController::calloutViewTapHandler()
{
    if (!m_calloutAnnotation || !navigationController())
        return;
    const ZRRoadConditionBroadcastInfo* report = m_calloutAnnotation->report();
    std::shared_ptr<platform::Storyboard> storyboard = platform::Storyboard::storyboardWithName(StoryboardName);
    platform::ViewController* detail = storyboard
        ? storyboard->instantiateViewControllerWithIdentifier(QStringLiteral("ZRRoadConditionDetailViewController"))
        : nullptr;
    if (!detail)
        return;
    // Set before the push, so the page has its report's identifier by the time it is shown.
    // Without a report an invalid QVariant is passed.
    detail->setProperty("roadID", report ? report->identifier : QVariant());
    navigationController()->pushViewController(detail, true);
}

void ZRRoadBroadcastMainViewController::regionDidChangeAnimated(platform::MapView* mapView, bool)
{
    // Empty until the first region change, which is why navigationButtonTouched() checks it before
    // planning a route.
    m_mapCenterLocation = mapView->centerCoordinate();
    reverseGeocodeCenter(*m_mapCenterLocation);
}

void ZRRoadBroadcastMainViewController::mapViewDidFinishLoading(platform::MapView* mapView)
{
    myAnnotation()->setCoordinate(m_myLocation);
    mapView->setRegion({m_myLocation, {zrroadbroadcastmain::RegionSpan, zrroadbroadcastmain::RegionSpan}}, true);
}

// --- geocoding ---------------------------------------------------------------------------------

void ZRRoadBroadcastMainViewController::reverseGeocodeMyLocation()
{
    // The answer comes later, when the page may be gone. The guarded pointer is then null and the
    // address is dropped.
    QPointer<ZRRoadBroadcastMainViewController> self(this);
    const bool sent = platform::ReverseGeocoder::shared()->reverseGeocode(
        m_myLocation, platform::CoordinateConverter::Datum::MapKit, this,
        [self](const platform::ReverseGeocodeResult& result, platform::MapSearchErrorCode code) {
            // On an error the previous street address stays in place.
            if (code != platform::MapSearchErrorCode::NoError) {
                qCInfo(lcTraffic) << "抱歉，未找到结果";
                return;
            }
            if (self)
                self->myAnnotation()->streetAddress = result.address;
        });
    qCInfo(lcTraffic) << (sent ? "反geo检索发送成功" : "反geo检索发送失败");
}

void ZRRoadBroadcastMainViewController::reverseGeocodeCenter(const QGeoCoordinate& center)
{
    QPointer<ZRRoadBroadcastMainViewController> self(this);
    const bool sent = platform::ReverseGeocoder::shared()->reverseGeocode(
        center, platform::CoordinateConverter::Datum::MapKit, this,
        [self](const platform::ReverseGeocodeResult& result, platform::MapSearchErrorCode code) {
            // On an error the label keeps the last address; if there has been none yet, it is
            // still not created.
            if (code != platform::MapSearchErrorCode::NoError) {
                qCInfo(lcTraffic) << "抱歉，未找到结果";
                return;
            }
            if (self)
                self->showCenterAddress(result.address);
        });
    qCInfo(lcTraffic) << (sent ? "反geo检索发送成功" : "反geo检索发送失败");
}

void ZRRoadBroadcastMainViewController::showCenterAddress(const QString& address)
{
    // Has to be read before the next line, because locationNameLabel() creates the label and the
    // pointer would then no longer be null.
    const bool first = !m_locationNameLabel;
    QLabel* label = locationNameLabel();
    // A first address that comes while a callout is open waits hidden, as after a tap.
    if (first && m_calloutAnnotation)
        label->hide();
    const int screenWidth = platform::Screen::mainScreen().width();
    const QFontMetrics metrics(label->font());
    // Shortened with an ellipsis at the end if wider than the screen; the label is then sized from
    // the shortened text, not the full address.
    const QString shown = metrics.elidedText(address, Qt::ElideRight, screenWidth);
    const QSize text(metrics.horizontalAdvance(shown), metrics.height());
    // Leaves 14 on each side and 8 above and below the text. For text 120 by 15 on a screen 400
    // wide, x = (400 - 120 - 28) / 2 = 126 and the width is 148. With pinTop() at 400 the label
    // runs from 365 to 396, 4 above the pin.
    label->setGeometry((screenWidth - text.width() - 28) / 2, pinTop() - text.height() - 20, text.width() + 28,
                       text.height() + 16);
    // Text and place are updated even while the label is hidden. Nothing here shows it again, so a
    // label hidden by a tap stays hidden until the centre pin is pressed.
    label->setText(shown);
    label->raise();
}

// --- location service --------------------------------------------------------------------------

void ZRRoadBroadcastMainViewController::willStartLocatingUser(platform::MapLocationService*)
{
    qCInfo(lcTraffic) << "start locate";
}

void ZRRoadBroadcastMainViewController::didStopLocatingUser(platform::MapLocationService*)
{
    qCInfo(lcTraffic) << "stop locate";
}

void ZRRoadBroadcastMainViewController::didUpdateUserLocation(platform::MapLocationService*,
                                                              const platform::UserLocation& userLocation)
{
    m_mapView->updateLocationData(userLocation);
    // Replaces the position taken in refreshRoadData(), so the location button and route planning
    // use the latest update. The street address is not looked up again here; it remains that of
    // the last refresh.
    m_myLocation = userLocation.coordinate();
}

void ZRRoadBroadcastMainViewController::didUpdateUserHeading(platform::MapLocationService*,
                                                             const platform::UserLocation& userLocation)
{
    m_mapView->updateLocationData(userLocation);
    // The heading is optional; -1 in the log means there was none. The stored position is left
    // alone.
    qCInfo(lcTraffic) << "heading is" << userLocation.heading.value_or(-1);
}

void ZRRoadBroadcastMainViewController::didFailToLocateUserWithError(platform::MapLocationService*,
                                                                     const platform::Error&)
{
    qCInfo(lcTraffic) << "location error";
}

// --- tools -------------------------------------------------------------------------------------

void ZRRoadBroadcastMainViewController::hideToolViews()
{
    // Uses the members and not the creating getters, so hiding never builds a view. The address
    // label is not included: map taps, pans and marker selection hide it themselves.
    if (m_cameraPublishView)
        m_cameraPublishView->hide();
    if (m_broadcastSwitchView)
        m_broadcastSwitchView->hideBroadcastSwitchView();
}

void ZRRoadBroadcastMainViewController::locationBtnAction()
{
    // A press before the first address does nothing. isHidden() looks at the label's own flag, so
    // the toggle is right even while the page's view is not on screen.
    if (m_locationNameLabel)
        m_locationNameLabel->setVisible(m_locationNameLabel->isHidden());
}

void ZRRoadBroadcastMainViewController::cameraButtonAction()
{
    m_cameraPublishView->setVisible(m_cameraPublishView->isHidden());
    // showCenterAddress() raises its label on each answer, so the panel has to be brought to the
    // front again when it opens.
    if (m_cameraPublishView->isVisible())
        m_cameraPublishView->raise();
}

void ZRRoadBroadcastMainViewController::roadConditionPublishAction(platform::Button* button)
{
    // Without a login the page asks for one and stops. The chosen status is not passed along.
    if (!ZRAppData::shareInstance().isLogin) {
        ZRRoadConditionLoginGate::askForLogin(this);
        return;
    }
    std::shared_ptr<platform::Storyboard> storyboard = platform::Storyboard::storyboardWithName(StoryboardName);
    platform::ViewController* publish = storyboard
        ? storyboard->instantiateViewControllerWithIdentifier(QStringLiteral("ZRRoadBroadcastPublishViewControllerID"))
        : nullptr;
    if (!publish || !navigationController()) {
        // A controller that was never pushed has no owner yet and must be deleted here; deleting
        // null does nothing.
        delete publish;
        return;
    }
    publish->setProperty("roadCondition", button->title());
    // The address of the user's position, not the one shown for the map centre, as left by the
    // last successful lookup.
    publish->setProperty("locationString", myAnnotation()->streetAddress);
    navigationController()->pushViewController(publish, true);
}

void ZRRoadBroadcastMainViewController::moreRoadBroadDetailButtonAction()
{
    std::shared_ptr<platform::Storyboard> storyboard = platform::Storyboard::storyboardWithName(StoryboardName);
    platform::ViewController* lists = storyboard
        ? storyboard->instantiateViewControllerWithIdentifier(QStringLiteral("ZRAuthorityBroadcastViewControllerID"))
        : nullptr;
    // Pushing needs both a controller and a navigation stack; if either is absent, a controller
    // already created is deleted because nobody else would own it.
    if (lists && navigationController())
        navigationController()->pushViewController(lists, true);
    else
        delete lists;
}

void ZRRoadBroadcastMainViewController::zoomInTouched()
{
    // A false result is taken to mean that the map cannot zoom further, and the user is told so.
    if (!m_mapView->zoomIn())
        showTipWithContent(QStringLiteral("无法再放大了"));
}

void ZRRoadBroadcastMainViewController::zoomOutTouched()
{
    if (!m_mapView->zoomOut())
        showTipWithContent(QStringLiteral("无法再缩小了"));
}

void ZRRoadBroadcastMainViewController::locationButtonTouched(QAbstractButton*)
{
    // Works with the last known position and requests no new one. Setting the region also resets
    // whatever zoom the user had chosen.
    myAnnotation()->setCoordinate(m_myLocation);
    m_mapView->setRegion({m_myLocation, {zrroadbroadcastmain::RegionSpan, zrroadbroadcastmain::RegionSpan}}, true);
}

void ZRRoadBroadcastMainViewController::navigationButtonTouched(QAbstractButton*)
{
    // Only with both ends known: the user's position and the map centre.
    if (!m_myLocation.isValid() || !m_mapCenterLocation || !m_mapCenterLocation->isValid())
        return;
    // Both points come from the map, so they are passed as map kit coordinates. Guidance opens
    // from the success callback, after the route has been planned; if planning fails, nothing
    // happens.
    platform::NavigationService::shared().startRoutePlan(
        {platform::RouteNode{m_myLocation, QStringLiteral("我的位置")}, platform::RouteNode{*m_mapCenterLocation, {}}},
        platform::CoordinateConverter::Datum::MapKit, this,
        [] { platform::NavigationService::shared().showGuidance(true); }, [](const platform::Error&) {});
}

// --- lifecycle ---------------------------------------------------------------------------------

void ZRRoadBroadcastMainViewController::viewWillAppear(bool animated)
{
    GWAppBaseViewController::viewWillAppear(animated);
    m_mapView->viewWillAppear();
    // Restores what viewWillDisappear() took away; without it the map would stop asking this page
    // for marker views after the first return from another page.
    m_mapView->setDelegate(this);
    m_locService->setDelegate(this);
    // Closes a status panel left open when a publish page was pushed.
    hideToolViews();
    // Started after the delegate is set, so that callbacks sent on starting reach the page.
    m_locService->startUserLocationService();
}

void ZRRoadBroadcastMainViewController::viewWillDisappear(bool animated)
{
    GWAppBaseViewController::viewWillDisappear(animated);
    m_mapView->viewWillDisappear();
    m_mapView->setDelegate(nullptr);
    // The service keeps running; its fixes reach nobody until the page is back.
    m_locService->setDelegate(nullptr);
}

void ZRRoadBroadcastMainViewController::didMoveToParentViewController(platform::ViewController* parent)
{
    GWAppBaseViewController::didMoveToParentViewController(parent);
    // A parent means the page was added somewhere; null means it was taken out, and only then does
    // the read-out end. viewWillDisappear() leaves the speech alone, so covering this page with
    // another does not silence it from here.
    if (parent)
        return;
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    state.setNeedPlayRoadCondition(false);
    state.stopRoadConditionVoice();
}
