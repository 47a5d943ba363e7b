// The scenery video page switching to a related camera (ten switches by default): the time from
// the switch to the new camera's first picture, through the camera stand-in and live streams of
// the RTSP helper, and the longest main-thread stall seen while each switch is under way.
#include "CameraBenchHome.h"
#include "CameraBenchStreams.h"
#include "features/cameras/VRTSceneryVideoPlayViewController.h"
#include "features/cameras/VRTVideoPlayerView.h"
#include "platform/Application.h"
#include "platform/FileCredentialStore.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

// Each switch goes through three stages: wait untimed for the related list, start both clocks and
// switch, then run the event loop until the new camera's picture is there. A timeout at either
// wait ends the run with 1 and prints no figures.
int main(int argc, char** argv)
{
    CameraBenchHome home;
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("scenery-switch-bench"));
    platform::CredentialStore::setShared(std::make_unique<platform::FileCredentialStore>());
    // At least one switch, since the figures below index into the samples without checking for
    // none.
    const int switches = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    // The opening camera and its two related cameras, as ./run serves them.
    CameraBenchStreams streams(QStringList{"1003", "1001", "1002"});
    if (!streams.ok())
        return 1;

    VRTPanvizor opening;
    opening.vizoId = 1003;
    opening.puName = QStringLiteral("起点");
    opening.latitude = QStringLiteral("30.2703");
    opening.longitude = QStringLiteral("120.1503");
    auto* page = new VRTSceneryVideoPlayViewController(opening);
    auto* navigation = new platform::NavigationController(page);
    platform::Window window;
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();

    // The main thread's longest gap between ticks of a 1 ms timer.
    QElapsedTimer tickClock;
    // Shared with the tick handler below and set back to zero for each switch. A blocked event
    // loop delays the tick, so the time since the previous one shows the stall.
    qint64 longestGapNs = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGapNs = std::max(longestGapNs, tickClock.nsecsElapsed());
        tickClock.restart();
    });

    std::vector<double> firstPicture;
    std::vector<double> stalls;
    for (int i = 0; i < switches; ++i) {
        // Two entries are needed because the row chosen below may be 1.
        if (!testsupport::waitUntil([&] { return page->relevantVizosList().size() >= 2; }, 10000)) {
            std::fprintf(stderr, "no related cameras before switch %d\n", i + 1);
            return 1;
        }
        // Picks a camera other than the open one: with 1001 and 1002 listed and 1001 open, row 0
        // matches, so row 1 is taken. Switching to the open camera could meet the wait's condition
        // at once.
        const int row = page->relevantVizosList().at(0).vizoIdText() == page->panvizor().vizoIdText() ? 1 : 0;
        // Worked out before the switch, while the row still refers to the list it was chosen from.
        const QString target = QStringLiteral("vizo/") + page->relevantVizosList().at(row).vizoIdText();
        longestGapNs = 0;
        // Must run before the ticker starts, or the first tick would measure from the previous
        // switch.
        tickClock.start();
        ticker.start();
        QElapsedTimer clock;
        clock.start();
        page->switchToRelevantVizo(row);
        const bool shown = testsupport::waitUntil(
            [&] {
                // Both conditions are needed: a picture alone could still be the previous
                // camera's, and the address alone does not show that a frame has arrived.
                VRTVideoPlayerView* player = page->videoPlayView();
                return player->playingURLString().endsWith(target) && !player->imageFromVideo().isNull();
            },
            30000);
        const double elapsed = clock.nsecsElapsed() / 1e6;
        ticker.stop();
        if (!shown) {
            std::fprintf(stderr, "no picture after switch %d\n", i + 1);
            return 1;
        }
        firstPicture.push_back(elapsed);
        // Adds the gap still open since the last tick, which no tick has recorded. With a longest
        // tick gap of 12 ms and 40 ms since the last tick, the stall is 40 ms.
        stalls.push_back(std::max(longestGapNs, tickClock.nsecsElapsed()) / 1e6);
    }
    std::sort(firstPicture.begin(), firstPicture.end());
    std::printf("switch to first picture over %d switches: median %.0f ms, min %.0f ms, max %.0f ms\n", switches,
                firstPicture[firstPicture.size() / 2], firstPicture.front(), firstPicture.back());
    std::printf("longest main-thread stall during a switch: %.1f ms (median of the switches' longest %.1f ms)\n",
                *std::max_element(stalls.begin(), stalls.end()), [&] {
                    // Sorts a copy, as the enclosing call also reads stalls and argument order is
                    // not fixed.
                    std::vector<double> sorted = stalls;
                    std::sort(sorted.begin(), sorted.end());
                    return sorted[sorted.size() / 2];
                }());
    // Detaches the local window from the shared application before main's objects are destroyed.
    platform::Application::shared().setKeyWindow(nullptr);
    return 0;
}
