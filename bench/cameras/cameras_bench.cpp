// The road cameras: the time from a tap on a row to the first picture on the play page, through
// the camera stand-in and live streams of the RTSP helper (ten taps), and the time to write the
// collected cameras' archive holding 200 cameras.
#include "CameraBenchHome.h"
#include "CameraBenchStreams.h"
#include "features/cameras/VRTRoadCollectListFile.h"
#include "features/cameras/VRTRoadMapViewController.h"
#include "features/cameras/VRTRoadVizoPlayViewController.h"
#include "features/cameras/VRTVideoPlayerView.h"
#include "platform/Application.h"
#include "platform/FileCredentialStore.h"
#include "platform/NavigationController.h"
#include "platform/RecordMapper.h"
#include "platform/TableView.h"
#include "platform/Window.h"
#include "services/platformserver/ZRAppData.h"
#include "tests/support/TestHelpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The field order matters: figuresOf() fills this by position.
struct Figures {
    double median = 0;
    double p90 = 0;
    double min = 0;
    double max = 0;
};

// Sorts its own copy, so the caller's samples keep their order. The median is the upper middle
// value: of 10 samples it is index 5, the sixth smallest. The 90th percentile is index size * 9 /
// 10, which is 9 (the maximum) for 10 samples and 18 for 20. No samples give all zeros.
Figures figuresOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return {};
    return {values[values.size() / 2], values[std::min(values.size() - 1, values.size() * 9 / 10)], values.front(),
            values.back()};
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede QApplication, which reads the platform plugin's name from the environment as
    // it is constructed.
    CameraBenchHome home;
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cameras-bench"));
    platform::CredentialStore::setShared(std::make_unique<platform::FileCredentialStore>());
    // Text that is not a number reads as 0 and is raised to 1, so there is at least one tap to
    // report.
    const int taps = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    // The congested cameras' streams, as ./run serves them.
    const QStringList ids{"2003", "2006", "2002", "2004"};
    CameraBenchStreams streams(ids);
    if (!streams.ok())
        return 1;
    // Qt counts a position as valid only with both a coordinate and a timestamp, hence the current
    // time.
    ZRAppData::shareInstance().setCurrentLocation(
        QGeoPositionInfo(QGeoCoordinate(24.49, 118.084), QDateTime::currentDateTime()));

    auto* page = new VRTRoadMapViewController;
    auto* navigation = new platform::NavigationController(page);
    platform::Window window;
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    // Waits for exactly as many rows as there are streams, because the taps below index rows 0 to
    // ids.size() - 1.
    if (!testsupport::waitUntil([&] { return page->panvizorsList().size() == ids.size(); }, 10000)) {
        std::fprintf(stderr, "no congested cameras\n");
        return 1;
    }

    std::vector<double> firstPicture;
    for (int i = 0; i < taps; ++i) {
        QElapsedTimer clock;
        // Started before the tap, so building and pushing the play page is part of the figure.
        clock.start();
        // The rows are taken in turn: ten taps on four rows hit rows 0 and 1 three times, rows 2
        // and 3 twice.
        page->didSelectRowAtIndexPath(page->roadVizoTableView(), {0, i % int(ids.size())});
        // Read straight after the tap, so the play page must already be on top when the selection
        // returns; any other page gives null and ends the run.
        auto* play = qobject_cast<VRTRoadVizoPlayViewController*>(navigation->topViewController());
        if (!play
            || !testsupport::waitUntil([&] { return !play->videoPlayView()->imageFromVideo().isNull(); }, 30000)) {
            std::fprintf(stderr, "no picture after tap %d\n", i + 1);
            return 1;
        }
        // Taken before the pop, so leaving the page is not counted.
        firstPicture.push_back(clock.nsecsElapsed() / 1e6);
        navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
    const Figures tap = figuresOf(firstPicture);
    std::printf("tap to first picture over %d taps: median %.0f ms, p90 %.0f ms, min %.0f ms, max %.0f ms\n", taps,
                tap.median, tap.p90, tap.min, tap.max);

    // 200 collected cameras, as a long-time user might have.
    const QList<VRTPanvizor> samples = page->allPanvizorsList2();
    QList<VRTPanvizor> collected;
    for (int i = 0; i < 200; ++i) {
        VRTPanvizor camera = samples.value(i % samples.size());
        // Samples repeat, but the ids 10000 to 10199 keep the 200 entries distinct.
        camera.vizoId = 10000 + i;
        camera.isCollect = true;
        collected.append(camera);
    }
    std::vector<double> writes;
    std::vector<double> reads;
    // Each round writes the archive and reads that same file back, with the clock restarted in
    // between. A failed write or a count other than 200 ends the benchmark, so no figure comes
    // from an incomplete archive.
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!VRTRoadCollectListFile::writeroadCollectInfoToFile(collected))
            return 1;
        writes.push_back(clock.nsecsElapsed() / 1e6);
        clock.restart();
        if (VRTRoadCollectListFile::readroadCollectInfoToFile().size() != 200)
            return 1;
        reads.push_back(clock.nsecsElapsed() / 1e6);
    }
    const Figures write = figuresOf(writes);
    const Figures read = figuresOf(reads);
    std::printf(
        "archive of 200 cameras (%lld bytes): write median %.2f ms (p90 %.2f), read median %.2f ms (p90 %.2f)\n",
        QFileInfo(VRTRoadCollectListFile::accessCollectRoadInfoFilePath()).size(), write.median, write.p90, read.median,
        read.p90);
    // The window is local to main, so the shared application must let go of it before it is
    // destroyed on return.
    platform::Application::shared().setKeyWindow(nullptr);
    return 0;
}
