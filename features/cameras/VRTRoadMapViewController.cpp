/*
 * Runs a page of three tables and a map, fed by two camera requests, the file of collected cameras
 * and the device's position. This object is data source and delegate of all three tables, and
 * camerasOf turns a table and section into the list behind it. In the areas table section n stands
 * for area n and header n, and the header's open flag decides whether its rows are counted, so
 * lists and headers must be rebuilt together. Changes to a list or a flag are followed by a
 * reload. Replies hold the page weakly and do nothing once it is gone.
 */
#include "features/cameras/VRTRoadMapViewController.h"

#include "base/GWImageService.h"
#include "base/VRTButtonsSwitchViewScrollView.h"
#include "base/ZRAppConfig.h"
#include "features/cameras/CamerasLogging.h"
#include "features/cameras/VRTRoadAreaHeadView.h"
#include "features/cameras/VRTRoadCollectListFile.h"
#include "features/cameras/VRTRoadSearchViewController.h"
#include "features/cameras/VRTRoadVideoViewCell.h"
#include "features/cameras/VRTRoadVizoPlayViewController.h"
#include "platform/AnalyticsService.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/MapView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ReverseGeocoder.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/camera/LumoraSceneNetworkEngine.h"
#include "services/camera/VRTCameraAnnotation.h"
#include "services/camera/VRTMapLocation.h"
#include "services/platformserver/ZRAppData.h"

#include <QLabel>
#include <cmath>

PLATFORM_REGISTER_VIEW_CONTROLLER(VRTRoadMapViewController)

namespace VRTRoadMapLook {

const QString Bundle = QStringLiteral("VRTRoadViewImage");

QImage bundlePicture(const char* name)
{
    return GWImageService::imageNamedInBundle(QString::fromLatin1(name), Bundle);
}

// A camera's text coordinate as a number; nullopt when it is empty or no number.
std::optional<double> degrees(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The region of side metres centred on a coordinate.
platform::MapCoordinateRegion regionAround(const QGeoCoordinate& center, double metres)
{
    constexpr double MetresPerDegree = 111320.0;
    // A degree of longitude shrinks with the cosine of the latitude, so its span must grow to
    // cover the same metres. For 10000 metres at latitude 40 the spans are about 0.090 degrees of
    // latitude and 0.090 / 0.766 = 0.117 of longitude. The floor of 0.01 keeps the division finite
    // at the poles.
    const double cosine = std::max(0.01, std::cos(qDegreesToRadians(center.latitude())));
    return {center, {metres / MetresPerDegree, metres / (MetresPerDegree * cosine)}};
}

} // namespace VRTRoadMapLook

VRTRoadMapViewController::VRTRoadMapViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

QList<VRTRoadAreaHeadView*> VRTRoadMapViewController::headViewArray() const
{
    // A header that has been destroyed appears as a null entry, so positions still match the
    // sections.
    QList<VRTRoadAreaHeadView*> headers;
    for (const QPointer<VRTRoadAreaHeadView>& header : m_headViewArray)
        headers.append(header.data());
    return headers;
}

platform::TableView* VRTRoadMapViewController::makeTable()
{
    const int W = platform::Screen::mainScreen().width();
    const int H = platform::Screen::mainScreen().height();
    auto* table = new platform::TableView;
    // What is left of the screen below the bars and the row of tabs, the same height the map gets
    // in viewDidLoad.
    table->setGeometry(0, 0, W, H - contentFrameBelowBars().top() - TabHeight);
    table->setDataSource(this);
    table->setDelegate(this);
    // Every table gets this class under this identifier, and the cast in cellForRowAtIndexPath
    // depends on it.
    table->registerClass<VRTRoadVideoViewCell>(VRTRoadVideoViewCell::ReuseIdentifier);
    platform::ViewColors::setBackgroundColor(table, Qt::transparent);
    return table;
}

void VRTRoadMapViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    const int W = platform::Screen::mainScreen().width();
    const int H = platform::Screen::mainScreen().height();
    const int T = contentFrameBelowBars().top();
    setTitle(QStringLiteral("路况视频"));
    // The interface file's link to the search page, as a bar item.
    QPointer<VRTRoadMapViewController> self(this);
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(QStringLiteral("搜索"), [self] {
        if (self && self->navigationController())
            self->navigationController()->pushViewController(new VRTRoadSearchViewController, true);
    }));

    // Tables and map have to exist before the requests below are sent, because the reply handlers
    // and reloadTables use them without a null check.
    m_roadVizoTableView = makeTable();
    m_allRoadVizoTableView = makeTable();
    m_collectRoadVizoTableView = makeTable();
    platform::ViewColors::setBackgroundColor(m_roadVizoTableView, QColor::fromRgbF(0.996f, 0.996f, 0.996f));
    m_mapView = new platform::MapView;
    m_mapView->setGeometry(0, 0, W, H - T - TabHeight);
    m_mapView->setMapType(platform::MapView::MapType::Standard);
    // Camera coordinates are measured against the device's position, so the map shows both in
    // the device's datum.
    m_mapView->setDatum(platform::CoordinateConverter::Datum::Device);
    m_mapView->setDelegate(this);

    m_switchView = new VRTButtonsSwitchViewScrollView(view());
    m_switchView->setGeometry(0, T, W, H - T);
    m_switchView->initCameraTabs(QColor(252, 113, 36),
                                 {{QStringLiteral("全部"), m_allRoadVizoTableView},
                                  {QStringLiteral("附近"), m_mapView},
                                  {QStringLiteral("常常堵"), m_roadVizoTableView},
                                  {QStringLiteral("收藏"), m_collectRoadVizoTableView}});
    m_switchView->show();

    // Belongs to the congested cameras request alone: both of its outcomes remove the loading
    // view, while the road areas may arrive before or after that.
    showLoadingViewInContent();
    requestCongestedCameras();
    requestRoadAreas();
    // This stored position is the one passed to the cells when they are bound. It is not updated
    // later, whereas the geocoding below reads the current location afresh.
    m_myLocation = ZRAppData::shareInstance().currentLocation();
    reverseGeocodeMyLocation();
}

void VRTRoadMapViewController::viewWillAppear(bool animated)
{
    GWAppBaseViewController::viewWillAppear(animated);
    // Read again at each appearance, since the search page can change the same file while this
    // page is covered. Skipping it would let the next write from here put the old list back.
    m_collectRoadList = VRTRoadCollectListFile::readroadCollectInfoToFile();
    reloadTables();
}

void VRTRoadMapViewController::viewWillDisappear(bool animated)
{
    GWAppBaseViewController::viewWillDisappear(animated);
    // Saves the list in memory before another page reads the file.
    VRTRoadCollectListFile::writeroadCollectInfoToFile(m_collectRoadList);
}

void VRTRoadMapViewController::reloadTables()
{
    m_collectRoadVizoTableView->reloadData();
    m_roadVizoTableView->reloadData();
    m_allRoadVizoTableView->reloadData();
}

void VRTRoadMapViewController::requestCongestedCameras()
{
    VRTInterfaceArgumentsPanvizorList arguments;
    arguments.typeCode = QStringLiteral("1024");
    arguments.cityCode = ZRAppConfig::shareInstance().roadCameraCityCode();
    QPointer<VRTRoadMapViewController> self(this);
    // Replies may come after the page is closed, so both handlers capture a QPointer, which turns
    // null when the page is destroyed, and test it before touching a member.
    LumoraSceneNetworkEngine::shareInstance().panvizorListWithArguments(
        arguments,
        [self](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            // The new list replaces the old one even when it is empty, and the table is reloaded
            // in either case so that it never shows rows of a list that is gone.
            self->m_panvizorsList = result.returnObjectAs<QList<VRTPanvizor>>();
            if (self->m_panvizorsList.isEmpty())
                self->showTipWithContent(QStringLiteral("暂时没有该城市的路况数据"));
            self->m_roadVizoTableView->reloadData();
            qCDebug(lcCameras) << "congested cameras:" << self->m_panvizorsList.size();
            self->removeLoadingView();
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            self->showTipWithContent(QStringLiteral("数据加载失败"));
            self->removeLoadingView();
        });
}

void VRTRoadMapViewController::requestRoadAreas()
{
    VRTInterfaceArgumentsPanvizorClassification arguments;
    arguments.cityCode = ZRAppConfig::shareInstance().roadCameraCityCode();
    arguments.typeCode = QStringLiteral("1031");
    QPointer<VRTRoadMapViewController> self(this);
    // A failure here is silent: the lists, headers and pins stay as they were, and no tip is
    // shown.
    LumoraSceneNetworkEngine::shareInstance().panvizorClassificationWithArguments(
        arguments,
        [self](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            const int W = platform::Screen::mainScreen().width();
            self->m_allPanvizorsList = result.returnObjectAs<QList<VRTAction>>();
            // Headers are rebuilt with the areas, one for each in the same order, because the
            // table callbacks use the section number as index into both. New headers start closed,
            // so a fresh reply shows headers without rows.
            self->m_headViewArray.clear();
            self->m_allPanvizorsList2.clear();
            // as_const keeps the loop from detaching the shared list, which could copy it.
            for (const VRTAction& area : std::as_const(self->m_allPanvizorsList)) {
                auto* header = new VRTRoadAreaHeadView(QRect(0, 0, W, VRTRoadAreaHeadView::Height), area);
                header->setDelegate(self);
                self->m_headViewArray.append(header);
                // An area without a camera list still got its header above. Leaving that header
                // out would shift all later sections against their areas.
                if (area.panvizorList)
                    self->m_allPanvizorsList2.append(*area.panvizorList);
            }
            self->m_allRoadVizoTableView->reloadData();
            self->addCameraAnnotation();
        },
        [](const platform::Error&) {});
}

void VRTRoadMapViewController::addCameraAnnotation()
{
    // The map is given the same annotation objects it was given before, so they must be removed
    // before the list that holds them is cleared.
    m_mapView->removeAnnotations(m_cameraAnnotations);
    m_cameraAnnotations.clear();
    for (const VRTAction& area : std::as_const(m_allPanvizorsList)) {
        if (!area.panvizorList)
            continue;
        for (const VRTPanvizor& camera : *area.panvizorList) {
            const std::optional<double> latitude = VRTRoadMapLook::degrees(camera.latitude);
            const std::optional<double> longitude = VRTRoadMapLook::degrees(camera.longitude);
            // A missing number becomes 0 here only so that the object can be built. An empty
            // latitude with longitude 116.4 would give 0, 116.4, which isValid accepts, hence the
            // separate tests of both optionals. isValid then rejects values out of range, such as
            // latitude 95.
            const QGeoCoordinate place(latitude.value_or(0), longitude.value_or(0));
            if (!latitude || !longitude || !place.isValid())
                continue;
            m_cameraAnnotations.append(std::make_shared<VRTCameraAnnotation>(camera, place));
        }
    }
    m_mapView->addAnnotations(m_cameraAnnotations);
}

void VRTRoadMapViewController::reverseGeocodeMyLocation()
{
    const QGeoCoordinate here = ZRAppData::shareInstance().currentLocation().coordinate();
    // Without a valid position no request is made, so the map gets no pin for the user and is not
    // moved.
    if (!here.isValid())
        return;
    QPointer<VRTRoadMapViewController> self(this);
    platform::ReverseGeocoder::shared()->reverseGeocode(
        here, platform::CoordinateConverter::Datum::Device, this,
        [self](const platform::ReverseGeocodeResult& place, platform::MapSearchErrorCode code) {
            if (!self || code != platform::MapSearchErrorCode::NoError)
                return;
            // The earlier pin goes first, so that the map holds at most one pin for the user.
            if (self->m_myAnnotation)
                self->m_mapView->removeAnnotation(self->m_myAnnotation);
            auto pin = std::make_shared<VRTMapLocation>();
            pin->name = place.name();
            pin->streetAddress = place.subLocality();
            pin->city = place.locality();
            pin->zip = place.postalCode;
            pin->state = place.administrativeArea();
            // The position is read again, so the pin stands where the device is when the reply
            // comes, while the address belongs to the position that was sent.
            pin->setCoordinate(ZRAppData::shareInstance().currentLocation().coordinate());
            // Must be set before addAnnotation: viewForAnnotation compares with this member to
            // choose the red picture, and a pin it does not recognise gets the camera picture and
            // a play button.
            self->m_myAnnotation = pin;
            self->m_mapView->setRegion(VRTRoadMapLook::regionAround(pin->coordinate(), 10000), true);
            self->m_mapView->addAnnotation(pin);
        });
}

void VRTRoadMapViewController::selectedWith(VRTRoadAreaHeadView* headView)
{
    if (!headView)
        return;
    // The flag has to flip before the reload, because numberOfRowsInSection reads it to show or
    // hide the rows.
    headView->toggleOpen();
    m_currentClientHeadView = headView;
    m_allRoadVizoTableView->reloadData();
}

void VRTRoadMapViewController::isCollectRoadVidio(bool isCollect, const VRTPanvizor& panvizor)
{
    VRTRoadCollectListFile::isCollectRoadVidio(m_collectRoadList, isCollect, panvizor);
    // All three tables are reloaded because one camera can be listed in several tabs, and each
    // cell is bound against the collected list.
    reloadTables();
}

const QList<VRTPanvizor>* VRTRoadMapViewController::camerasOf(platform::TableView* tableView, int section) const
{
    // The result points into this object's own lists and holds only until that list is changed or
    // replaced, so callers use it at once and don't keep it. The section matters for the areas
    // table alone.
    if (tableView == m_roadVizoTableView)
        return &m_panvizorsList;
    if (tableView == m_collectRoadVizoTableView)
        return &m_collectRoadList;
    if (tableView == m_allRoadVizoTableView && section >= 0 && section < m_allPanvizorsList.size()) {
        const std::optional<QList<VRTPanvizor>>& cameras = m_allPanvizorsList.at(section).panvizorList;
        // The address of the list inside the optional, not of a copy. An area without a list gives
        // nullptr, which callers treat as no rows.
        return cameras ? &*cameras : nullptr;
    }
    return nullptr;
}

int VRTRoadMapViewController::numberOfSectionsInTableView(platform::TableView* tableView)
{
    return tableView == m_allRoadVizoTableView ? int(m_allPanvizorsList.size()) : 1;
}

int VRTRoadMapViewController::numberOfRowsInSection(platform::TableView* tableView, int section)
{
    const QList<VRTPanvizor>* cameras = camerasOf(tableView, section);
    if (!cameras)
        return 0;
    if (tableView == m_allRoadVizoTableView) {
        // value gives a null pointer for a section out of range. An area with 12 cameras reports 0
        // rows while its header is closed or gone, and 12 once it is open.
        const VRTRoadAreaHeadView* header = m_headViewArray.value(section);
        return header && header->open() ? int(cameras->size()) : 0;
    }
    return int(cameras->size());
}

platform::TableViewCell* VRTRoadMapViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                         const platform::IndexPath& indexPath)
{
    auto* cell = static_cast<VRTRoadVideoViewCell*>(
        tableView->dequeueReusableCell(VRTRoadVideoViewCell::ReuseIdentifier, indexPath));
    // Set at every dequeue, so that new and reused cells alike report their collect button to this
    // page.
    cell->setDelegate(this);
    const QList<VRTPanvizor>* cameras = camerasOf(tableView, indexPath.section);
    // A row beyond the list gets the cell without binding a camera, since a cell has to be
    // returned in any case.
    if (!cameras || indexPath.row >= cameras->size())
        return cell;
    const VRTPanvizor& camera = cameras->at(indexPath.row);
    cell->bindCamera(camera, m_collectRoadList, m_myLocation.coordinate());
    return cell;
}

std::optional<double> VRTRoadMapViewController::heightForRowAtIndexPath(platform::TableView* tableView,
                                                                        const platform::IndexPath& indexPath)
{
    Q_UNUSED(indexPath);
    // Rows under an area are 55 high, the same as its header; the other two tables use the cell's
    // own height.
    return tableView == m_allRoadVizoTableView ? 55 : VRTRoadVideoViewCell::Height;
}

std::optional<double> VRTRoadMapViewController::heightForHeaderInSection(platform::TableView* tableView, int section)
{
    Q_UNUSED(section);
    return tableView == m_allRoadVizoTableView ? VRTRoadAreaHeadView::Height : 0;
}

QWidget* VRTRoadMapViewController::viewForHeaderInSection(platform::TableView* tableView, int section)
{
    if (tableView != m_allRoadVizoTableView)
        return nullptr;
    // The same header object is handed out at each reload, which is how its open flag and arrow
    // survive reloadData.
    return m_headViewArray.value(section).data();
}

void VRTRoadMapViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                       const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_home_homeTrafficListClick"));
    const QList<VRTPanvizor>* cameras = camerasOf(tableView, indexPath.section);
    // The row is checked against the current list once more before at, which requires a valid
    // index.
    if (cameras && indexPath.row >= 0 && indexPath.row < cameras->size())
        playCamera(cameras->at(indexPath.row));
}

void VRTRoadMapViewController::playCamera(const VRTPanvizor& camera)
{
    // The play page is created only when there is a navigation controller to push it on.
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(new VRTRoadVizoPlayViewController(camera), true);
}

void VRTRoadMapViewController::buttonAction(platform::MapAnnotationView* annotationView)
{
    if (!annotationView)
        return;
    // The cast yields null for the user's own pin, which carries no camera, so nothing is played
    // for it.
    if (const auto pin = std::dynamic_pointer_cast<VRTCameraAnnotation>(annotationView->annotation()))
        playCamera(pin->camera());
}

platform::MapAnnotationView* VRTRoadMapViewController::viewForAnnotation(
    platform::MapView* mapView, const std::shared_ptr<platform::MapAnnotation>& annotation)
{
    // A reused view may have served either kind of pin, so picture, offset and accessory are all
    // set again below.
    platform::MapAnnotationView* view = mapView->dequeueReusableAnnotationViewWithIdentifier(PinIdentifier);
    if (view)
        view->setAnnotation(annotation);
    else
        view = new platform::MapAnnotationView(annotation, PinIdentifier);
    view->setCanShowCallout(true);
    // Both pictures point at their place with their bottom tip.
    const auto showPicture = [view](const QImage& picture) {
        view->setImage(picture);
        // The view is centred on its coordinate by default. A picture 40 high is moved up by 20,
        // which brings its bottom edge to the place.
        view->setCenterOffset(QPointF(0, -picture.height() / 2.0));
    };
    if (annotation == m_myAnnotation) {
        showPicture(GWImageService::imageNamed(QStringLiteral("pin_red")));
        // Takes away the play button that a reused view may still have from a camera pin.
        view->setRightCalloutAccessoryView(nullptr);
        return view;
    }
    showPicture(GWImageService::imageNamed(QStringLiteral("CameraAnnotation")));
    auto* accessory = new QWidget;
    accessory->resize(44, 44);
    auto* button = new platform::Button(accessory);
    button->setGeometry(0, 0, 44, 44);
    button->setImage(VRTRoadMapLook::bundlePicture("RoadButton_vidio"));
    // The click keeps the view and not the camera. buttonAction asks the view for its annotation
    // at the time of the click, so the camera played is the one the view shows then, and a
    // destroyed view arrives there as null.
    QPointer<platform::MapAnnotationView> pinView(view);
    QPointer<VRTRoadMapViewController> self(this);
    connect(button, &QAbstractButton::clicked, this, [self, pinView] {
        if (self)
            self->buttonAction(pinView);
    });
    view->setRightCalloutAccessoryView(accessory);
    return view;
}

void VRTRoadMapViewController::mapViewDidFailLoadingMap(platform::MapView* mapView, const platform::Error& error)
{
    Q_UNUSED(mapView);
    // Only logged: the three tables don't depend on the map and go on working.
    qCWarning(lcCameras).noquote() << QStringLiteral("error: %1").arg(error.description);
}
