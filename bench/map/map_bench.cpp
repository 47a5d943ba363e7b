// The road map under load: 500 report markers and a 2,000-point polyline on a map with the stand-in
// service's tiles in memory. Reports the time per pan frame and per zoom frame (camera change and
// paint), and per publication pair of the nearby store (removal, then the same 500 reports appended)
// with the road map page replacing its markers, beside the store alone.
#include "app/ZRRoadConditionAppData.h"
#include "bench/support/ResidentMemory.h"
#include "features/traffic/ZRRoadBroadcastMainViewController.h"
#include "platform/CoordinateConverter.h"
#include "platform/MapManager.h"
#include "platform/MapTileLoader.h"
#include "platform/MapView.h"
#include "platform/PinAnnotationView.h"
#include "platform/PointAnnotation.h"
#include "services/platformserver/ZRNearbyRoadConditionBroadcastInfo.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/MapApiStandIn.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Initialised before main runs. The region, markers, polyline and reports are all placed relative
// to this converted point, so they stay together if it is moved.
const QGeoCoordinate Centre = platform::CoordinateConverter::deviceToMapKit(QGeoCoordinate(24.5, 130.1));

// The icon is painted once here and handed to each view, so drawing it adds nothing to the frame
// times.
struct Pins : platform::MapViewDelegate {
    QImage icon;
    Pins()
        : icon(30, 36, QImage::Format_ARGB32_Premultiplied)
    {
        // A new QImage has undefined pixels; without the fill the area round the circle would hold
        // garbage.
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0, 204, 51));
        painter.drawEllipse(2, 2, 26, 26);
    }
    platform::MapAnnotationView* viewForAnnotation(platform::MapView* map,
                                                   const std::shared_ptr<platform::MapAnnotation>& a) override
    {
        // Asks the map for a view it can reuse and builds one when there is none. The identifier
        // must be the same in both calls, or views built here would not be found again.
        platform::MapAnnotationView* view = map->dequeueReusableAnnotationViewWithIdentifier(QStringLiteral("pin"));
        if (!view)
            view = new platform::PinAnnotationView(a, QStringLiteral("pin"));
        view->setImage(icon);
        return view;
    }
};

// In microseconds, as both callers divide nanoseconds by 1e3.
struct Stats {
    double median = 0;
    double p95 = 0;
};

// Needs at least one sample. 200 pan frames give index 100 for the median and 190 for p95; 30
// publication pairs give 15 and 28, so there p95 is the second slowest.
Stats statsOf(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples[std::min(samples.size() - 1, samples.size() * 95 / 100)]};
}

// A report every so often on a 5 km square around the centre.
QGeoCoordinate spread(int i, int count)
{
    // Lays the points on a square grid, row by row, using whole-number division. For 500 points
    // side is 23, so point 499 falls in row 21, column 16: about 0.0182 degrees north and 0.0094
    // east of the centre.
    const int side = int(std::ceil(std::sqrt(count)));
    return QGeoCoordinate(Centre.latitude() - 0.022 + 0.044 * (i / side) / side,
                          Centre.longitude() - 0.024 + 0.048 * (i % side) / side);
}

// Camera changes, each followed by one synchronous paint of the map.
template <typename Change>
Stats frames(platform::MapView& map, int count, Change change)
{
    // Allocated once, outside the timed part, and painted over by each frame.
    QImage target(map.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        change(i);
        // Draws straight into the image instead of scheduling an update, so the paint falls inside
        // the sample along with the change.
        map.render(&target);
        samples.push_back(timer.nsecsElapsed() / 1e3);
    }
    return statsOf(samples);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    standin::HttpServer server;
    standin::MapApiStandIn::install(server);
    server.listen();
    // Built from the server's address, so it follows listen(), and it comes before the first map
    // so that its requests go to the local service.
    platform::MapManager::setServiceAddress(QUrl(server.baseUrl().toString() + QStringLiteral("/mapapi")));

    constexpr int Markers = 500;
    constexpr int LinePoints = 2000;
    // Declared before the map, which is given its address as delegate; locals are destroyed in
    // reverse order, so the delegate outlives the map.
    Pins pins;
    platform::MapView map;
    map.resize(375, 603);
    map.setDelegate(&pins);
    map.setTrafficEnabled(true);
    map.setShowsScale(true);
    map.setRegion({Centre, {0.03, 0.03}});
    map.show();
    QList<std::shared_ptr<platform::MapAnnotation>> annotations;
    for (int i = 0; i < Markers; ++i)
        annotations.append(std::make_shared<platform::PointAnnotation>(spread(i, Markers), QString::number(i)));
    map.addAnnotations(annotations);
    QList<QGeoCoordinate> line;
    for (int i = 0; i < LinePoints; ++i) {
        // A spiral of three turns whose radius grows from 0 to 0.02 degrees. At i = 1000, t is 3π
        // and the radius 0.01, which puts the point 0.01 degrees west of the centre.
        const double t = i / double(LinePoints) * 6 * M_PI;
        line.append(QGeoCoordinate(Centre.latitude() + 0.02 * std::sin(t) * t / (6 * M_PI),
                                   Centre.longitude() + 0.02 * std::cos(t) * t / (6 * M_PI)));
    }
    map.addOverlay(std::make_shared<platform::MapPolyline>(line));

    // Warm the tiles of every place and zoom the frames pass through.
    const auto warm = [&] {
        // Repaints, then runs events until the loader has nothing loading or queued, for at most
        // 20 s. The further rounds pick up tiles that a later paint asks for.
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer wait;
            wait.start();
            map.repaint();
            while ((platform::MapTileLoader::shared().loadingCount() > 0
                    || platform::MapTileLoader::shared().queuedCount() > 0)
                   && wait.elapsed() < 20000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    };
    // Seven zoom levels by seven centres, 49 views in total. Steps of 0.5 are exact in a double,
    // so level 16 is included.
    for (double zoom = 13; zoom <= 16.01; zoom += 0.5) {
        map.setZoomLevel(zoom);
        for (int dx = -3; dx <= 3; ++dx) {
            map.setCenterCoordinate(QGeoCoordinate(Centre.latitude(), Centre.longitude() + dx * 0.004));
            warm();
        }
    }
    map.setRegion({Centre, {0.03, 0.03}});
    // Cut down to a whole level, the base from which the zoom frames count.
    const int zoomStart = int(map.zoomLevel());
    map.setZoomLevel(zoomStart);

    std::printf("map view %dx%d, %d markers (%d views on screen), %d-point polyline, tiles and traffic in memory\n",
                map.width(), map.height(), Markers, int(map.annotationViews().size()), LinePoints);
    const Stats pan = frames(map, 200, [&](int i) {
        // Fifty steps east, then fifty back west: the 200 frames make two round trips and end
        // where they began, up to rounding.
        const double step = (i % 100 < 50 ? 1 : -1) * 0.0005;
        const QGeoCoordinate c = map.centerCoordinate();
        map.setCenterCoordinate(QGeoCoordinate(c.latitude(), c.longitude() + step));
    });
    std::printf("%-34s median %8.0f us   p95 %8.0f us\n", "pan frame (20 points)", pan.median, pan.p95);
    const Stats zoom = frames(map, 120, [&](int i) {
        // A triangle wave over 60 frames: frame 15 is 1 level above the start, frame 30 is 2
        // above, and frame 59 is back to 1/15. Consecutive frames differ by 1/15 level, also where
        // the wave turns or starts again.
        const double level = zoomStart + 2.0 * (i % 60 < 30 ? (i % 30) : (30 - i % 30)) / 30.0;
        map.setZoomLevel(level);
    });
    std::printf("%-34s median %8.0f us   p95 %8.0f us\n", "zoom frame (1/15 level)", zoom.median, zoom.p95);

    // The nearby store's publication pair: alone, then with the road map page placing markers.
    QVariantList reports;
    for (int i = 0; i < Markers; ++i) {
        ZRNearbyRoadConditionBroadcastInfo r;
        r.identifier = 10000 + i;
        r.title = QStringLiteral("road %1").arg(i);
        // Cycles through 1 to 6, so the reports carry mixed statuses.
        r.status = 1 + i % 6;
        const QGeoCoordinate at = spread(i, Markers);
        r.latitude = QString::number(at.latitude(), 'f', 6);
        r.longtitude = QString::number(at.longitude(), 'f', 6);
        reports.append(QVariant::fromValue(r));
    }
    // One sample covers a removal of what the store holds at that moment and the append of the
    // same reports. The loop processes no events itself, so work that a listener leaves to the
    // event loop is not in the figure.
    const auto pairs = [&](ZRInterfaceDataStore* store, int count) {
        std::vector<double> samples;
        for (int i = 0; i < count; ++i) {
            QElapsedTimer timer;
            timer.start();
            store->dataStoreRemoveData(store->interfaceResultData());
            store->dataStoreAppendData(reports);
            samples.push_back(timer.nsecsElapsed() / 1e3);
        }
        return statsOf(samples);
    };
    // A store of its own, apart from the shared one used below, gives the cost without the page.
    ZRNearbyRoadConditionInterfaceStore alone;
    const Stats storeOnly = pairs(&alone, 30);
    std::printf("%-34s median %8.0f us   p95 %8.0f us\n", "publication pair, store alone", storeOnly.median,
                storeOnly.p95);

    // Read before the page is built, so the difference printed at the end covers its views and
    // markers, and whatever else the process gained meanwhile, such as the reports in the shared
    // store.
    const long before = residentKilobytes();
    auto* page = new ZRRoadBroadcastMainViewController;
    page->view()->resize(375, 667);
    page->view()->show();
    page->mapView()->setRegion({Centre, {0.03, 0.03}});
    // Lets the events pending from showing the page run before the timing starts.
    QCoreApplication::processEvents();
    ZRNearbyRoadConditionInterfaceStore* shared = ZRRoadConditionAppData::shareInstance().nearbyRoadConditionStore();
    const Stats withPage = pairs(shared, 30);
    std::printf("%-34s median %8.0f us   p95 %8.0f us   (%d markers, %d views)\n", "publication pair, road map page",
                withPage.median, withPage.p95, int(page->markers().size()),
                int(page->mapView()->annotationViews().size()));
    std::printf("resident memory of the page with its markers: %ld kB\n", residentKilobytes() - before);
    // Deleted by hand while the application object still exists, which its widgets need.
    delete page;
    return 0;
}
