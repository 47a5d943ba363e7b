// The route pages' figures: the step cell's row height for 1,000 instructions of varied length,
// and reloading the planning page's table with 50 routes of each kind.
#include "features/route/QNCouMapRouCell2.h"
#include "features/route/QNMapRouteLineController.h"
#include "platform/ReverseGeocoder.h"
#include "platform/RouteSearch.h"
#include "platform/TableView.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Searches that never answer, so that the page shows only what the benchmark gives it.
struct SilentSearch : platform::RouteSearch, platform::ReverseGeocoder {
    bool search(platform::RouteKind, const platform::RouteNode&, const platform::RouteNode&, const QString&,
                platform::CoordinateConverter::Datum, const QObject*, platform::RouteSearch::Completion) override
    {
        return true;
    }
    bool reverseGeocode(const QGeoCoordinate&, platform::CoordinateConverter::Datum, const QObject*,
                        platform::ReverseGeocoder::Completion) override
    {
        return true;
    }
};

// Builds the same step for the same index on each run, so figures from different runs compare like
// with like. The index also spreads kind, distance, title and instruction length.
platform::RouteStep step(int i)
{
    platform::RouteStep s;
    s.kind = platform::RouteKind(i % 3);
    s.stepType = i % 3;
    s.distance = 100 + i % 700;
    // The middle run is 4 + (i * 37) % 120 characters long, from 4 to 123: index 1 gives 41, index
    // 2 gives 78, index 4 gives 32. As 37 and 120 share no factor, 120 successive indices give
    // each length once.
    s.vehicleTitle = QStringLiteral("%1路").arg(i % 90 + 1);
    // From a few characters to several lines.
    s.instruction = QStringLiteral("沿") + QString(4 + (i * 37) % 120, QChar(0x8def + i % 7))
        + QStringLiteral("行驶%1米").arg(s.distance);
    return s;
}

// Sorts its own copy, so the caller's order survives. The vector must not be empty. An even count
// takes the upper of the two middle values: 60 reloads give index 30.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so this has to come first;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QElapsedTimer clock;
    clock.start();
    double total = 0;
    for (int i = 0; i < 1000; ++i)
        total += QNCouMapRouCell2::heightWithContent(step(i));
    // Nanoseconds to microseconds, then per step: 50,000,000 ns in all would be 50 us. Building
    // each step is inside the timed loop too.
    const double perStepUs = clock.nsecsElapsed() / 1e3 / 1000;
    std::printf("heightWithContent: %.1f us per step (1000 steps, mean height %.1f pt)\n", perStepUs, total / 1000);

    // One object fills both roles, and is installed before the page exists so that the page's
    // searches find it.
    auto silent = std::make_shared<SilentSearch>();
    platform::RouteSearch::setShared(silent);
    platform::ReverseGeocoder::setShared(silent);
    QNMapRouteLineController page;
    page.setFromPointAnnotation(
        std::make_shared<platform::PointAnnotation>(QGeoCoordinate(24.497, 118.1), QStringLiteral("我的位置")));
    page.setToPointAnnotation(
        std::make_shared<platform::PointAnnotation>(QGeoCoordinate(24.511, 118.116), QStringLiteral("目的地")));
    page.view()->resize(375, 667);
    page.view()->show();
    // The cast to RouteKind and the choice of setter below both rest on 0, 1, 2 being walking,
    // transit, driving; keep them in step with the enum.
    for (int kind = 0; kind < 3; ++kind) {
        platform::RouteSearchResult result;
        result.kind = platform::RouteKind(kind);
        for (int r = 0; r < 50; ++r) {
            platform::RouteLine line;
            line.kind = result.kind;
            line.distance = 800 + r * 97;
            line.duration = platform::RouteDuration::fromSeconds(300 + r * 61);
            // Three to eight steps a route, as r % 6 runs from 0 to 5.
            for (int s = 0; s < 3 + r % 6; ++s) {
                platform::RouteStep routeStep = step(r * 7 + s);
                // step() varies the kind with its index, so it is overwritten to match the route
                // it belongs to.
                routeStep.kind = result.kind;
                line.steps.append(routeStep);
            }
            result.routes.append(line);
        }
        if (kind == 0)
            page.setWalkingRouteResult(result);
        else if (kind == 1)
            page.setTransitRouteResult(result);
        else
            page.setDrivingRouteResult(result);
    }
    std::vector<double> reloads;
    for (int i = 0; i < 60; ++i) {
        page.couMapSelHeaderViewSelectedIndex(i % 3); // sets the kind and reloads
        // Restarting here leaves the kind switch, with its own reload, out of the figure. The
        // events are processed before the clock is read, so work the reload queues is counted.
        clock.restart();
        page.tableView()->reloadData();
        QCoreApplication::processEvents();
        reloads.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("planning table, 50 routes: %.3f ms per reload (median of 60), %d cells made\n", median(reloads),
                page.tableView()->numberOfCellsMade());
    platform::RouteSearch::setShared(nullptr);
    platform::ReverseGeocoder::setShared(nullptr);
    return 0;
}
