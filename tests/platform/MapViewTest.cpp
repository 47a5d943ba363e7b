// The map view: projection and regions, zoom limits, fitting, view reuse, selection and the
// callout, gestures beside other recognisers, polylines, the user location, and tiles from the
// stand-in map service (drawn as they come, a grid where one is missing, asked again when stale).
#include "platform/MapView.h"
#include "platform/MapCalloutView.h"
#include "platform/ManualClock.h"
#include "platform/MapGeometry.h"
#include "platform/MapManager.h"
#include "platform/MapTileLoader.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/PinAnnotationView.h"
#include "platform/PointAnnotation.h"
#include "platform/TapGestureRecognizer.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/EndlessAnswerServer.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/MapApiStandIn.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLocale>
#include <QPushButton>
#include <QTest>

using namespace platform;

namespace {

const QGeoCoordinate City(24.5, 118.1);

class RecordingMapDelegate : public MapViewDelegate {
public:
    QStringList events;
    int viewsMade = 0;
    QString reuseIdentifier = QStringLiteral("pin");
    std::optional<MapPolylineRenderer> renderer;
    QGeoCoordinate blankTap;

    MapAnnotationView* viewForAnnotation(MapView* mapView, const std::shared_ptr<MapAnnotation>& annotation) override
    {
        MapAnnotationView* view = mapView->dequeueReusableAnnotationViewWithIdentifier(reuseIdentifier);
        if (!view) {
            ++viewsMade;
            auto* pin = new PinAnnotationView(annotation, reuseIdentifier);
            pin->setCanShowCallout(true);
            view = pin;
        }
        return view;
    }
    std::optional<MapPolylineRenderer> rendererForPolyline(MapView*, const std::shared_ptr<MapPolyline>&) override
    {
        return renderer;
    }
    void didSelectAnnotationView(MapView*, MapAnnotationView* view) override
    {
        events << QStringLiteral("select ") + view->annotation()->title();
    }
    void didDeselectAnnotationView(MapView*, MapAnnotationView* view) override
    {
        events << QStringLiteral("deselect ") + (view->annotation() ? view->annotation()->title() : QString());
    }
    void regionWillChangeAnimated(MapView*, bool animated) override
    {
        events << QStringLiteral("will %1").arg(animated);
    }
    void regionDidChangeAnimated(MapView*, bool animated) override { events << QStringLiteral("did %1").arg(animated); }
    void mapViewDidFinishLoading(MapView*) override { events << QStringLiteral("loaded"); }
    void mapViewDidFailLoadingMap(MapView*, const Error&) override { events << QStringLiteral("failed"); }
    void onClickedMapBlank(MapView*, const QGeoCoordinate& coordinate) override
    {
        blankTap = coordinate;
        events << QStringLiteral("blank");
    }
    void calloutAccessoryControlTapped(MapView*, MapAnnotationView* view) override
    {
        events << QStringLiteral("accessory ") + view->annotation()->title();
    }
    void annotationViewForBubble(MapView*, MapAnnotationView* view) override
    {
        events << QStringLiteral("bubble ") + view->annotation()->title();
    }
};

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        map.setTileURLTemplate({});
        map.resize(375, 600);
        map.setDelegate(&delegate);
        map.show();
        map.setCenterCoordinate(City);
        map.setZoomLevel(15);
        testsupport::processEvents();
        delegate.events.clear();
    }
    std::shared_ptr<PointAnnotation> point(double dLat, double dLng, const QString& title)
    {
        return std::make_shared<PointAnnotation>(QGeoCoordinate(City.latitude() + dLat, City.longitude() + dLng),
                                                 title);
    }
    // Runs an animated change to its end on the animation clock.
    void finishAnimations()
    {
        driver.advance(1000);
        testsupport::processEvents();
    }

    ManualClock clock;
    testsupport::ManualAnimationDriver driver{clock};
    RecordingMapDelegate delegate;
    MapView map;
};

} // namespace

TEST_F(MapViewTest, CoordinatesAndViewPointsRoundTripAtEveryZoom)
{
    for (double zoom : {3.0, 8.5, 12.0, 15.0, 19.0}) {
        map.setZoomLevel(zoom);
        EXPECT_DOUBLE_EQ(map.zoomLevel(), zoom);
        // The centre sits in the middle of the view.
        EXPECT_NEAR(map.convertCoordinateToPoint(map.centerCoordinate()).x(), 187.5, 1e-6);
        EXPECT_NEAR(map.convertCoordinateToPoint(map.centerCoordinate()).y(), 300, 1e-6);
        for (const QPointF& p : {QPointF(0, 0), QPointF(10, 590), QPointF(374, 3)}) {
            const QPointF back = map.convertCoordinateToPoint(map.convertPointToCoordinate(p));
            EXPECT_NEAR(back.x(), p.x(), 1e-4);
            EXPECT_NEAR(back.y(), p.y(), 1e-4);
        }
        // The visible rectangle is the view's size in map points.
        EXPECT_NEAR(map.visibleMapRect().width(), 375 / MapGeometry::scaleForZoomLevel(zoom), 1e-6);
    }
    // Points are given in another widget's coordinates too.
    QWidget parent;
    map.setParent(&parent);
    map.move(10, 20);
    EXPECT_NEAR(map.convertCoordinateToPoint(map.centerCoordinate(), &parent).x(), 197.5, 1e-6);
    EXPECT_NEAR(map.convertPointToCoordinate(QPointF(197.5, 320), &parent).latitude(),
                map.centerCoordinate().latitude(), 1e-9);
    map.setParent(nullptr);
}

TEST_F(MapViewTest, RegionsFitTheirSpanAndZoomStopsAtItsLimits)
{
    map.setRegion({City, {0.02, 0.02}});
    const MapCoordinateRegion region = map.region();
    EXPECT_NEAR(region.center.latitude(), City.latitude(), 1e-9);
    // The span fits: the narrow side shows it whole, the other at least as much.
    EXPECT_NEAR(region.span.longitudeDelta, 0.02, 1e-9);
    EXPECT_GE(region.span.latitudeDelta, 0.02 - 1e-9);
    // Far too wide or too small a span stops at the limits.
    map.setRegion({City, {80, 170}});
    EXPECT_EQ(map.zoomLevel(), MapView::MinimumZoomLevel);
    map.setRegion({City, {1e-7, 1e-7}});
    EXPECT_EQ(map.zoomLevel(), MapView::MaximumZoomLevel);

    // At the top a step in is refused and nothing moves; a step out animates a whole level.
    delegate.events.clear();
    EXPECT_FALSE(map.zoomIn());
    EXPECT_TRUE(delegate.events.isEmpty());
    EXPECT_TRUE(map.zoomOut());
    EXPECT_EQ(delegate.events, QStringList{QStringLiteral("will 1")});
    finishAnimations();
    EXPECT_DOUBLE_EQ(map.zoomLevel(), 18);
    EXPECT_EQ(delegate.events.last(), QStringLiteral("did 1"));
    // Two steps in a row count from where the first one goes.
    map.setZoomLevel(MapView::MinimumZoomLevel + 0.4);
    EXPECT_TRUE(map.zoomOut());
    finishAnimations();
    EXPECT_DOUBLE_EQ(map.zoomLevel(), MapView::MinimumZoomLevel);
    EXPECT_FALSE(map.zoomOut());
    EXPECT_TRUE(map.zoomIn());
    EXPECT_TRUE(map.zoomIn());
    finishAnimations();
    EXPECT_DOUBLE_EQ(map.zoomLevel(), MapView::MinimumZoomLevel + 2);
}

TEST_F(MapViewTest, ShowAnnotationsFitsThemAllInTheView)
{
    const auto a = point(0.05, -0.04, "a");
    const auto b = point(-0.03, 0.06, "b");
    const auto c = point(0.0, 0.0, "c");
    map.addAnnotations({a, b, c});
    map.showAnnotations({a, b, c}, false);
    for (const auto& annotation : {a, b, c}) {
        const QPointF p = map.convertCoordinateToPoint(annotation->coordinate());
        EXPECT_TRUE(QRectF(0, 0, 375, 600).contains(p)) << annotation->title().toStdString();
    }
    // Snugly: one level closer would lose one.
    map.setZoomLevel(map.zoomLevel() + 1);
    bool allInside = true;
    for (const auto& annotation : {a, b, c})
        allInside =
            allInside && QRectF(0, 0, 375, 600).contains(map.convertCoordinateToPoint(annotation->coordinate()));
    EXPECT_FALSE(allInside);
    // A single point is shown close up.
    map.showAnnotations({a}, false);
    EXPECT_DOUBLE_EQ(map.zoomLevel(), 16);
    EXPECT_NEAR(map.centerCoordinate().latitude(), a->coordinate().latitude(), 1e-9);
}

TEST_F(MapViewTest, ViewsExistOnlyOnScreenAndAreReusedByIdentifier)
{
    // 200 annotations on a line running far east of the view.
    QList<std::shared_ptr<MapAnnotation>> annotations;
    for (int i = 0; i < 200; ++i)
        annotations.append(point(0, i * 0.002, QString::number(i)));
    map.addAnnotations(annotations);
    const int shown = int(map.annotationViews().size());
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 40);
    EXPECT_EQ(delegate.viewsMade, shown);
    EXPECT_TRUE(map.viewForAnnotation(annotations[0]));
    EXPECT_FALSE(map.viewForAnnotation(annotations[199]));
    // Placed with the pin's tip on its point.
    MapAnnotationView* first = map.viewForAnnotation(annotations[0]);
    const QPointF tip = map.convertCoordinateToPoint(annotations[0]->coordinate());
    EXPECT_NEAR(first->geometry().center().x(), tip.x(), 1);
    EXPECT_NEAR(first->geometry().bottom(), tip.y(), 2);

    // Panning east along the line hands the views of the west to the east.
    for (int step = 1; step <= 10; ++step)
        map.setCenterCoordinate(QGeoCoordinate(City.latitude(), City.longitude() + step * 0.04));
    EXPECT_FALSE(map.viewForAnnotation(annotations[0]));
    EXPECT_TRUE(map.viewForAnnotation(annotations[199]));
    EXPECT_LT(delegate.viewsMade, shown + 20);
    EXPECT_EQ(map.annotationViews().size() + map.reusableViewCount(), delegate.viewsMade);

    // A removed annotation's view goes back to the pool and comes out for the next one.
    MapAnnotationView* last = map.viewForAnnotation(annotations[199]);
    map.removeAnnotation(annotations[199]);
    EXPECT_EQ(map.annotations().size(), 199);
    const int made = delegate.viewsMade;
    const auto newcomer = point(0, 199 * 0.002, "new");
    map.addAnnotation(newcomer);
    EXPECT_EQ(map.viewForAnnotation(newcomer), last);
    EXPECT_EQ(delegate.viewsMade, made);
    // Adding the same annotation twice keeps one.
    map.addAnnotation(newcomer);
    EXPECT_EQ(map.annotations().size(), 200);
}

TEST_F(MapViewTest, AnnotationsAddedWhileTheMapIsAwayGetTheDelegatesViewsWhenItShows)
{
    // A page behind another clears its delegate and still reloads its annotations.
    map.hide();
    map.setDelegate(nullptr);
    const auto annotation = point(0, 0, "away");
    map.addAnnotation(annotation);
    EXPECT_FALSE(map.viewForAnnotation(annotation));
    map.setDelegate(&delegate);
    map.show();
    testsupport::processEvents();
    MapAnnotationView* view = map.viewForAnnotation(annotation);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->reuseIdentifier(), delegate.reuseIdentifier);
    EXPECT_EQ(delegate.viewsMade, 1);

    // The same while the map still shows (the page is being pushed away or popped back to):
    // the default pin made meanwhile gives way to the delegate's view.
    map.setDelegate(nullptr);
    const auto shownMeanwhile = point(0.001, 0.001, "meanwhile");
    map.addAnnotation(shownMeanwhile);
    ASSERT_TRUE(map.viewForAnnotation(shownMeanwhile));
    EXPECT_NE(map.viewForAnnotation(shownMeanwhile)->reuseIdentifier(), delegate.reuseIdentifier);
    map.setDelegate(&delegate);
    ASSERT_TRUE(map.viewForAnnotation(shownMeanwhile));
    EXPECT_EQ(map.viewForAnnotation(shownMeanwhile)->reuseIdentifier(), delegate.reuseIdentifier);
    EXPECT_EQ(map.viewForAnnotation(annotation), view) << "a view the delegate gave stays";
}

TEST_F(MapViewTest, ClicksSelectDeselectAndReportTheBlankMap)
{
    const auto a = point(0.001, -0.002, "a");
    const auto b = point(-0.001, 0.002, "b");
    map.addAnnotations({a, b});
    MapAnnotationView* viewA = map.viewForAnnotation(a);
    MapAnnotationView* viewB = map.viewForAnnotation(b);
    ASSERT_TRUE(viewA && viewB);

    QTest::mouseClick(viewA, Qt::LeftButton, {}, viewA->rect().center());
    EXPECT_EQ(delegate.events, QStringList{"select a"});
    EXPECT_EQ(map.selectedAnnotations(), QList<std::shared_ptr<MapAnnotation>>{a});
    EXPECT_TRUE(viewA->isSelected());
    // The map's own callout stands over the selected view with its title.
    ASSERT_TRUE(map.calloutView()->isVisible());
    EXPECT_EQ(map.calloutView()->title(), QStringLiteral("a"));
    EXPECT_LE(map.calloutView()->geometry().bottom(), viewA->geometry().top());

    // Clicking it again changes nothing; another view moves the selection.
    QTest::mouseClick(viewA, Qt::LeftButton, {}, viewA->rect().center());
    QTest::mouseClick(viewB, Qt::LeftButton, {}, viewB->rect().center());
    EXPECT_EQ(delegate.events, (QStringList{"select a", "deselect a", "select b"}));
    EXPECT_FALSE(viewA->isSelected());

    // The blank map deselects and tells the coordinate clicked.
    delegate.events.clear();
    QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(20, 30));
    EXPECT_EQ(delegate.events, (QStringList{"deselect b", "blank"}));
    EXPECT_NEAR(delegate.blankTap.latitude(), map.convertPointToCoordinate(QPointF(20, 30)).latitude(), 1e-9);
    EXPECT_FALSE(map.calloutView()->isVisible());

    // A view that handles its own taps keeps the map's selection as it is (its recogniser wins).
    int ownTaps = 0;
    TapGestureRecognizer own([&](TapGestureRecognizer*) { ++ownTaps; });
    own.addToView(viewA);
    delegate.events.clear();
    QTest::mouseClick(viewA, Qt::LeftButton, {}, viewA->rect().center());
    testsupport::processEvents();
    EXPECT_EQ(ownTaps, 1);
    EXPECT_TRUE(delegate.events.isEmpty());

    // Selecting from code, and the accessory of the callout.
    auto* accessory = new QPushButton(QStringLiteral(">"));
    accessory->resize(30, 30);
    viewB->setRightCalloutAccessoryView(accessory);
    map.selectAnnotation(b, false);
    ASSERT_EQ(map.calloutView()->accessory(), accessory);
    accessory->click();
    EXPECT_EQ(delegate.events, (QStringList{"select b", "accessory b"}));
    // A click on the bubble beside the accessory is the bubble's own.
    QTest::mouseClick(map.calloutView(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(delegate.events, (QStringList{"select b", "accessory b", "bubble b"}));
    // Removing the selected annotation ends its selection without a deselection call.
    map.removeAnnotation(b);
    EXPECT_TRUE(map.selectedAnnotations().isEmpty());
    EXPECT_FALSE(map.calloutView()->isVisible());
}

TEST_F(MapViewTest, DragsPanTheMapBesideAddedRecognisersAndDraggableViewsMove)
{
    int taps = 0;
    QList<PanGestureRecognizer::State> pans;
    TapGestureRecognizer tap([&](TapGestureRecognizer*) { ++taps; });
    PanGestureRecognizer pan([&](PanGestureRecognizer* r) { pans.append(r->state()); });
    tap.addToView(&map);
    pan.addToView(&map);
    map.setUserTrackingMode(MapView::UserTrackingMode::Follow);

    const QGeoCoordinate before = map.centerCoordinate();
    QTest::mousePress(&map, Qt::LeftButton, {}, QPoint(200, 300));
    QTest::mouseMove(&map, QPoint(180, 300));
    QTest::mouseMove(&map, QPoint(100, 300));
    QTest::mouseRelease(&map, Qt::LeftButton, {}, QPoint(100, 300));
    testsupport::processEvents();
    // The map moved by the drag: what was 100 points right of the middle is in the middle now.
    EXPECT_GT(map.centerCoordinate().longitude(), before.longitude());
    EXPECT_NEAR(map.convertCoordinateToPoint(before).x(), 187.5 - 100, 0.5);
    EXPECT_EQ(delegate.events, (QStringList{"will 0", "did 0"}));
    // Both recognisers watched; the drag was no tap, and following the user ended.
    EXPECT_EQ(pans.first(), PanGestureRecognizer::State::Began);
    EXPECT_EQ(pans.last(), PanGestureRecognizer::State::Ended);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(map.userTrackingMode(), MapView::UserTrackingMode::None);

    // A draggable view is dragged instead of the map.
    const auto a = point(0, 0, "a");
    map.addAnnotation(a);
    map.setCenterCoordinate(a->coordinate());
    MapAnnotationView* view = map.viewForAnnotation(a);
    view->setDraggable(true);
    const QGeoCoordinate center = map.centerCoordinate();
    const QPoint start = view->geometry().center();
    QTest::mousePress(view, Qt::LeftButton, {}, view->rect().center());
    QTest::mouseMove(&map, start + QPoint(10, 0));
    QTest::mouseMove(&map, start + QPoint(50, 0));
    QTest::mouseRelease(&map, Qt::LeftButton, {}, start + QPoint(50, 0));
    EXPECT_EQ(map.centerCoordinate(), center);
    EXPECT_NEAR(view->geometry().center().x(), start.x() + 50, 1);
    EXPECT_GT(a->coordinate().longitude(), center.longitude());
}

TEST_F(MapViewTest, PolylinesUseTheDelegatesLookAndTheUserLocationFollows)
{
    // A red line straight across the middle of the view.
    QList<QGeoCoordinate> line;
    for (int i = 0; i <= 2000; ++i)
        line.append(QGeoCoordinate(City.latitude(), City.longitude() - 0.02 + i * 0.00002));
    auto polyline = std::make_shared<MapPolyline>(line);
    map.addOverlay(polyline);
    delegate.renderer = MapPolylineRenderer{QColor(255, 0, 0), 6, 1};
    EXPECT_EQ(map.overlays().size(), 1);
    QImage picture = map.grab().toImage();
    EXPECT_EQ(QColor(picture.pixel(100, 300)), QColor(255, 0, 0));
    EXPECT_NE(QColor(picture.pixel(100, 280)), QColor(255, 0, 0));
    map.removeOverlay(polyline);
    picture = map.grab().toImage();
    EXPECT_NE(QColor(picture.pixel(100, 300)), QColor(255, 0, 0));

    // Following: each position moves the map; without following it stays.
    map.setUserTrackingMode(MapView::UserTrackingMode::Follow);
    UserLocation here;
    here.location.setCoordinate(QGeoCoordinate(24.51, 118.11));
    here.heading = 90;
    map.updateLocationData(here);
    EXPECT_NEAR(map.centerCoordinate().latitude(), 24.51, 1e-9);
    EXPECT_EQ(map.userLocation().heading, 90);
    map.setUserTrackingMode(MapView::UserTrackingMode::None);
    here.location.setCoordinate(QGeoCoordinate(24.52, 118.12));
    map.updateLocationData(here);
    EXPECT_NEAR(map.centerCoordinate().latitude(), 24.51, 1e-9);
    EXPECT_EQ(map.userLocation().coordinate(), QGeoCoordinate(24.52, 118.12));
}

TEST_F(MapViewTest, ScaleBarShowsARoundLengthOfAtMostAHundredPoints)
{
    const struct {
        double zoom;
        QString text;
    } cases[] = {{19, QStringLiteral("20米")},
                 {15, QStringLiteral("200米")},
                 {12, QStringLiteral("2公里")},
                 {5, QStringLiteral("200公里")}};
    for (const auto& c : cases) {
        map.setZoomLevel(c.zoom);
        EXPECT_EQ(map.scaleBarText(), c.text) << c.zoom;
    }
}

TEST(MapViewTiles, TilesArriveFromTheMapServiceAndAMissingOneIsAGrid)
{
    standin::HttpServer server;
    standin::MapApiStandIn::install(server);
    ASSERT_TRUE(server.listen());
    MapManager::setServiceAddress(QUrl(server.baseUrl().toString() + QStringLiteral("/mapapi")));
    MapTileLoader::shared().clearMemory();

    RecordingMapDelegate delegate;
    MapView map;
    EXPECT_EQ(map.tileURLTemplate(), server.baseUrl().toString() + QStringLiteral("/mapapi/tile/{z}/{x}/{y}.png"));
    map.resize(375, 600);
    map.setDelegate(&delegate);
    map.setShowsScale(true);
    map.setCenterCoordinate(QGeoCoordinate(24.5034, 130.1115));
    map.setZoomLevel(15);
    map.setTrafficEnabled(true);
    map.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.events.contains(QStringLiteral("loaded")); }));
    EXPECT_FALSE(delegate.events.contains(QStringLiteral("failed")));
    testsupport::waitUntil([&] { return MapTileLoader::shared().loadingCount() == 0; });
    EXPECT_FALSE(server.requestsTo(QStringLiteral("/mapapi/tile/15/28226/14082.png")).isEmpty()
                 && server.requestsTo(QStringLiteral("/mapapi/tile/15/28227/14082.png")).isEmpty());
    EXPECT_FALSE(server.requestsTo(QStringLiteral("/mapapi/traffic/15/28226/14082.png")).isEmpty()
                 && server.requestsTo(QStringLiteral("/mapapi/traffic/15/28227/14082.png")).isEmpty());
    testsupport::saveWidgetPicture(&map, QStringLiteral("map-view-tiles"));

    // Each view has its datum: a view in the device datum centred on the same place draws the
    // same streets there; centred on the map kit's numbers it is off by the datum shift.
    const auto drawnAt = [&](CoordinateConverter::Datum datum, const QGeoCoordinate& center) {
        MapView other;
        other.setDatum(datum);
        other.resize(375, 600);
        other.setCenterCoordinate(center);
        other.setZoomLevel(15);
        other.show();
        testsupport::waitUntil([&] { return other.isFinishedLoading(); });
        testsupport::waitUntil([&] { return MapTileLoader::shared().loadingCount() == 0; });
        return other.grab().toImage();
    };
    const auto differing = [](const QImage& a, const QImage& b) {
        int count = 0;
        for (int y = 100; y < 500; y += 2) {
            for (int x = 0; x < 375; x += 2)
                count += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 40;
        }
        return count;
    };
    const QImage reference = drawnAt(CoordinateConverter::Datum::MapKit, map.centerCoordinate());
    const QGeoCoordinate device = CoordinateConverter::mapKitToDevice(map.centerCoordinate());
    EXPECT_LT(differing(reference, drawnAt(CoordinateConverter::Datum::Device, device)), 200);
    EXPECT_GT(differing(reference, drawnAt(CoordinateConverter::Datum::Device, map.centerCoordinate())), 500);

    // Tiles the service lacks fail once, the map reports the failure and still finishes, and
    // the grid is drawn in their place.
    RecordingMapDelegate other;
    MapView missing;
    missing.setTileURLTemplate(server.baseUrl().toString() + QStringLiteral("/mapapi/none/{z}/{x}/{y}.png"));
    missing.resize(200, 200);
    missing.setDelegate(&other);
    missing.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return other.events.contains(QStringLiteral("loaded")); }));
    EXPECT_EQ(other.events, (QStringList{"failed", "loaded"}));
    const QImage grid = missing.grab().toImage();
    int land = 0, lines = 0;
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            land += QColor(grid.pixel(x, y)) == QColor(0xf2, 0xef, 0xe9);
            lines += QColor(grid.pixel(x, y)) == QColor(0xdd, 0xd8, 0xcf);
        }
    }
    EXPECT_GT(land, 200 * 200 * 8 / 10);
    EXPECT_GT(lines, 200 * 4);
    MapManager::setServiceAddress({});
}

namespace {

struct TileClock {
    ManualClock clock{1000};
    TileClock() { Clock::setCurrent(&clock); }
    ~TileClock() { Clock::setCurrent(nullptr); }
};

QByteArray pngOf(const QColor& color)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray httpDate(const QDateTime& time)
{
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

} // namespace

TEST(MapTileFreshness, ATileIsAskedAgainWithItsValidatorsOnceItsAnswerSaysItIsStale)
{
    TileClock time;
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    MapTileLoader loader;
    struct Case {
        const char* name;
        QList<QPair<QByteArray, QByteArray>> headers;
        qint64 freshMs;
    };
    const Case cases[] = {
        {"max-age", {{"Cache-Control", "max-age=60"}}, 60000},
        {"no-cache", {{"Cache-Control", "no-cache"}}, MapTileLoader::MinRefreshMs},
        {"short max-age", {{"Cache-Control", "public, max-age=2"}}, MapTileLoader::MinRefreshMs},
        {"aged", {{"Cache-Control", "max-age=60"}, {"Age", "30"}}, 30000},
        {"expires", {{"Expires", "+120"}}, 120000}, // seconds after the answer's Date
        {"nothing stated", {}, MapTileLoader::HeuristicFreshMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("/tiles/%1/1/0/0.png").arg(QString::fromLatin1(c.name).replace(' ', '-'));
        QColor color = Qt::red;
        server.route(path, [&color, &c](const standin::HttpRequest& request) {
            const QByteArray tag = '"' + color.name().toLatin1() + '"';
            standin::HttpResponse r;
            r.headers = c.headers;
            const QDateTime date = QDateTime::currentDateTimeUtc();
            for (auto& [name, value] : r.headers) {
                if (value.startsWith('+'))
                    value = httpDate(date.addSecs(value.mid(1).toInt()));
            }
            r.headers.append({"Date", httpDate(date)});
            r.headers.append({"ETag", tag});
            if (request.header("If-None-Match") == tag) {
                r.status = 304;
                r.contentType.clear();
                return r;
            }
            r.body = pngOf(color);
            r.contentType = "image/png";
            return r;
        });
        const QString urlTemplate = server.baseUrl().toString() + path;
        const auto requests = [&] { return server.requestsTo(path).size(); };
        const auto shown = [&] { return loader.tile(urlTemplate, 1, 0, 0).pixelColor(5, 5); };

        EXPECT_TRUE(loader.tile(urlTemplate, 1, 0, 0).isNull());
        ASSERT_TRUE(testsupport::waitUntil([&] { return loader.loadingCount() == 0; }));
        ASSERT_EQ(shown(), QColor(Qt::red));

        // Fresh: served from memory without a request (dates count whole seconds).
        time.clock.advance(c.freshMs - 2000);
        EXPECT_EQ(shown(), QColor(Qt::red));
        EXPECT_EQ(loader.loadingCount(), 0);
        EXPECT_EQ(requests(), 1);

        // Stale and unchanged: still shown while asked again; a 304 keeps it.
        time.clock.advance(2000);
        EXPECT_EQ(shown(), QColor(Qt::red));
        ASSERT_TRUE(testsupport::waitUntil([&] { return requests() == 2 && loader.loadingCount() == 0; }));
        EXPECT_EQ(server.requestsTo(path).last().header("If-None-Match"), "\"#ff0000\"");
        EXPECT_EQ(shown(), QColor(Qt::red));
        EXPECT_EQ(requests(), 2);

        // Changed on the server: the next time it is stale the new tile replaces it.
        color = Qt::green;
        time.clock.advance(c.freshMs);
        shown();
        ASSERT_TRUE(testsupport::waitUntil([&] { return requests() == 3 && loader.loadingCount() == 0; }));
        EXPECT_EQ(shown(), QColor(Qt::green));
    }
}

// Stated past the limit (refused when the headers come), endless, or slightly over and arriving
// in one piece before anything looks at it: refused all the same.
TEST(MapTileFreshness, TileAnswersOverTheLimitAreRefused)
{
    QByteArray over = pngOf(Qt::blue); // a picture that decodes, then padding up past the limit
    over.append(QByteArray(MapTileLoader::MaxTileBytes + 1 - over.size(), '\0'));
    testsupport::EndlessAnswerServer server(testsupport::EndlessAnswerServer::oversized("image/png", over));
    MapTileLoader loader;
    const char* kinds[] = {"stated", "endless", "chunked", "closed"};
    const auto urlTemplate = [&](const char* kind) {
        return server.url().toString() + QStringLiteral("%1/{z}/{x}/{y}.png").arg(QLatin1String(kind));
    };
    for (const char* kind : kinds)
        loader.tile(urlTemplate(kind), 1, 0, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return loader.loadingCount() == 0; }));
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(loader.state(urlTemplate(kind), 1, 0, 0), MapTileLoader::State::Failed);
        EXPECT_TRUE(loader.cachedTile(urlTemplate(kind), 1, 0, 0).isNull());
    }
}

// Tiles that drip on hold every slot only until their deadline on the current Clock; then they
// fail and the tile waiting behind them loads.
TEST(MapTileFreshness, ATileStillComingAtItsDeadlineFailsAndFreesItsSlot)
{
    TileClock time;
    testsupport::EndlessAnswerServer dripping([](const QByteArray&) {
        testsupport::EndlessAnswerServer::Answer answer;
        answer.head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nTransfer-Encoding: chunked\r\n\r\n";
        answer.body = "1\r\n\x89\r\n"; // one byte, then the next one later
        answer.endless = false;
        return answer;
    });
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    server.route(QStringLiteral("/healthy/*"), [](const standin::HttpRequest&) {
        standin::HttpResponse r;
        r.body = pngOf(Qt::green);
        r.contentType = "image/png";
        return r;
    });
    MapTileLoader loader;
    const QString drip = dripping.url().toString() + QStringLiteral("{z}/{x}/{y}.png");
    const QString healthy = server.baseUrl().toString() + QStringLiteral("/healthy/{z}/{x}/{y}.png");
    for (int x = 0; x < MapTileLoader::MaxInFlight; ++x)
        loader.tile(drip, 3, x, 0);
    loader.tile(healthy, 3, 0, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return dripping.requestCount() == MapTileLoader::MaxInFlight; }))
        << dripping.requestCount();
    testsupport::processEvents();
    EXPECT_EQ(loader.queuedCount(), 1);
    EXPECT_TRUE(server.requests().isEmpty());

    time.clock.advance(MapTileLoader::DeadlineMs - 1);
    EXPECT_EQ(loader.state(drip, 3, 0, 0), MapTileLoader::State::Loading);
    time.clock.advance(1);
    for (int x = 0; x < MapTileLoader::MaxInFlight; ++x)
        EXPECT_EQ(loader.state(drip, 3, x, 0), MapTileLoader::State::Failed) << x;
    ASSERT_TRUE(testsupport::waitUntil([&] { return loader.state(healthy, 3, 0, 0) == MapTileLoader::State::Loaded; }));
    EXPECT_EQ(loader.cachedTile(healthy, 3, 0, 0).pixelColor(5, 5), QColor(Qt::green));
}

// A lifetime past what the clock can count keeps the tile for good instead of wrapping round
// into the past (which asked for the tile again at every repaint).
TEST(MapTileFreshness, LifetimesPastTheClocksRangeSaturate)
{
    TileClock time;
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    const struct {
        const char* name;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool forGood; // else: an answer older than its lifetime, stale after the shortest refresh
    } cases[] = {
        {"max-age near the limit", {{"Cache-Control", "max-age=9223372036854775"}}, true},
        {"max-age past the limit", {{"Cache-Control", "max-age=99999999999999999999999"}}, true},
        {"age past the limit", {{"Cache-Control", "max-age=60"}, {"Age", "99999999999999999999"}}, false},
    };
    MapTileLoader loader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("/long/%1/{z}/{x}/{y}.png").arg(QString::fromLatin1(c.name).replace(' ', '-'));
        server.route(path.section(QLatin1Char('{'), 0, 0) + QLatin1Char('*'), [&c](const standin::HttpRequest&) {
            standin::HttpResponse r;
            r.headers = c.headers;
            r.body = pngOf(Qt::red);
            r.contentType = "image/png";
            return r;
        });
        const QString urlTemplate = server.baseUrl().toString() + path;
        loader.tile(urlTemplate, 1, 0, 0);
        ASSERT_TRUE(testsupport::waitUntil([&] { return loader.loadingCount() == 0; }));
        ASSERT_EQ(loader.state(urlTemplate, 1, 0, 0), MapTileLoader::State::Loaded);
        if (!c.forGood) {
            EXPECT_EQ(loader.staleAt(urlTemplate, 1, 0, 0), time.clock.now() + MapTileLoader::MinRefreshMs);
            continue;
        }
        EXPECT_GT(loader.staleAt(urlTemplate, 1, 0, 0), time.clock.now() + 365LL * 24 * 3600 * 1000);
        const qsizetype asked = server.requests().size();
        time.clock.advance(MapTileLoader::HeuristicFreshMs);
        EXPECT_FALSE(loader.tile(urlTemplate, 1, 0, 0).isNull());
        testsupport::processEvents();
        EXPECT_EQ(loader.loadingCount(), 0);
        EXPECT_EQ(server.requests().size(), asked);
    }
}

TEST(MapTileFreshness, AShownMapAsksForLiveTrafficAgainOnItsOwn)
{
    TileClock time;
    standin::HttpServer server;
    standin::MapApiStandIn::install(server);
    ASSERT_TRUE(server.listen());
    MapManager::setServiceAddress(QUrl(server.baseUrl().toString() + QStringLiteral("/mapapi")));
    MapTileLoader::shared().clearMemory();
    MapView map;
    map.resize(300, 300);
    map.setCenterCoordinate(QGeoCoordinate(24.5034, 130.1115));
    map.setZoomLevel(15);
    map.setTrafficEnabled(true);
    map.show();
    const auto asked = [&](const char* layer) {
        qsizetype count = 0;
        for (const standin::HttpRequest& request : server.requests())
            count += request.path.startsWith(QStringLiteral("/mapapi/%1/").arg(QLatin1String(layer)));
        return count;
    };
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return map.isFinishedLoading() && MapTileLoader::shared().loadingCount() == 0 && asked("traffic") > 0;
    }));
    testsupport::processEvents();
    const qsizetype traffic = asked("traffic");
    const qsizetype streets = asked("tile");

    // Without any interaction: the traffic layer's minute passes and its tiles are asked again.
    time.clock.advance(59000);
    testsupport::processEvents();
    EXPECT_EQ(asked("traffic"), traffic);
    time.clock.advance(1000);
    ASSERT_TRUE(testsupport::waitUntil([&] { return asked("traffic") >= 2 * traffic; }));
    EXPECT_EQ(asked("tile"), streets);
    MapManager::setServiceAddress({});
}

namespace {

// Answers every tile under path with the same picture, fresh for an hour.
void serveTiles(standin::HttpServer& server, const QString& path, const QByteArray& picture)
{
    server.route(path + QStringLiteral("/*"), [picture](const standin::HttpRequest&) {
        standin::HttpResponse r;
        r.body = picture;
        r.contentType = "image/png";
        r.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("max-age=3600")});
        return r;
    });
}

} // namespace

// A tile past the pixel bound is decoded once and kept smaller where its format reads smaller, or
// fails without being decoded; either way repaints do not ask for it again. (The memory cache
// refused a tile that decoded past it, and every repaint had it asked for and decoded again.)
TEST(MapTileDecoding, ATilePastThePixelBoundIsKeptSmallerOrFailsAndIsNotAskedAgain)
{
    TileClock time;
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    const struct {
        const char* name;
        QByteArray picture;
        QSize kept; // 0 x 0: failed
    } cases[] = {
        {"usual", testsupport::encodedPicture({256, 256}, QImage::Format_RGB32, "PNG"), {256, 256}},
        {"large", testsupport::encodedPicture({4096, 4096}, QImage::Format_RGB32, "PNG"), {512, 512}},
        {"palette", testsupport::encodedPicture({4096, 4096}, QImage::Format_Indexed8, "PNG"), {0, 0}},
    };
    MapTileLoader loader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("/") + QLatin1String(c.name);
        serveTiles(server, path, c.picture);
        const QString urlTemplate = server.baseUrl().toString() + path + QStringLiteral("/{z}/{x}/{y}.png");
        const int decodes = loader.decodeCount();
        EXPECT_TRUE(loader.tile(urlTemplate, 1, 0, 0).isNull());
        ASSERT_TRUE(testsupport::waitUntil([&] { return loader.loadingCount() == 0; }));
        for (int repaint = 0; repaint < 3; ++repaint) {
            EXPECT_EQ(loader.tile(urlTemplate, 1, 0, 0).size(), c.kept);
            testsupport::processEvents();
            EXPECT_EQ(loader.loadingCount(), 0);
        }
        EXPECT_EQ(loader.state(urlTemplate, 1, 0, 0),
                  c.kept.isEmpty() ? MapTileLoader::State::Failed : MapTileLoader::State::Loaded);
        EXPECT_EQ(loader.decodeCount() - decodes, c.kept.isEmpty() ? 0 : 1);
        EXPECT_EQ(server.requestsTo(path + QStringLiteral("/1/0/0.png")).size(), 1);
    }
}

// Eight visible tiles of 2048 x 2048 (16 MB each decoded: more than the memory cache together) were
// decoded again and again without end. Each is now decoded once and the map settles.
TEST(MapTileDecoding, AMapOfOversizedTilesSettlesWithEachTileDecodedOnce)
{
    TileClock time;
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    serveTiles(server, QStringLiteral("/large"), testsupport::encodedPicture({2048, 2048}, QImage::Format_RGB32, "PNG"));
    MapTileLoader& loader = MapTileLoader::shared();
    loader.clearMemory();
    const int decodes = loader.decodeCount();
    MapView map;
    map.setTileURLTemplate(server.baseUrl().toString() + QStringLiteral("/large/{z}/{x}/{y}.png"));
    map.resize(375, 600);
    map.setCenterCoordinate(QGeoCoordinate(24.5034, 130.1115));
    map.setZoomLevel(15);
    map.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return map.isFinishedLoading() && loader.loadingCount() == 0; }));
    for (int repaint = 0; repaint < 3; ++repaint) {
        map.grab();
        testsupport::processEvents();
        EXPECT_EQ(loader.loadingCount(), 0);
    }
    const qsizetype tiles = server.requests().size();
    EXPECT_GE(tiles, 6);
    EXPECT_EQ(loader.decodeCount() - decodes, tiles);
}
