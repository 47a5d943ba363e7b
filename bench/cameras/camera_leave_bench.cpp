// Leaving a road camera's play page: the longest gap in the main thread's event loop from the
// back tap until the page is gone, with a live stream playing and with its server frozen (it
// stops answering and sending, so the TEARDOWN goes unanswered). Anchor: the same page left
// without a stream. "as before" waits for the session's stop right after the page is released,
// as the face's destructor used to.
//   camera_leave_bench [runs, default 10]   (figures on standard error)
#include "CameraBenchHome.h"
#include "CameraBenchStreams.h"
#include "FreezableProxy.h"
#include "features/cameras/VRTRoadVizoPlayViewController.h"
#include "features/cameras/VRTVideoPlayerView.h"
#include "platform/Application.h"
#include "platform/FileCredentialStore.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "rtsp/RTSPSessionReaper.h"
#include "services/camera/VRTPanvizor.h"
#include "tests/support/TestHelpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Row {
    const char* name;
    QString vizoId;
    bool freeze = false;
    bool waitAsBefore = false;
    std::vector<double> gaps;
};

double at(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size() - 1) + 0.5))];
}

// Runs the event loop for ms and returns its longest gap between 1 ms ticks, from `start` on.
double longestGap(const std::function<void()>& start, int ms)
{
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start(1);
    clock.start();
    start();
    testsupport::runEventLoop(ms);
    return double(std::max(longest, clock.nsecsElapsed() - last)) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    CameraBenchHome home;
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("citymedia.rtsp.info=false"));
    QCoreApplication::setApplicationName(QStringLiteral("camera-leave-bench"));
    platform::CredentialStore::setShared(std::make_unique<platform::FileCredentialStore>());
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    CameraBenchStreams streams({"2003"});
    if (!streams.ok())
        return 1;
    FreezableProxy proxy(uint16_t(streams.streamPort()));
    const QString live = streams.streamUrl(QStringLiteral("2003"));
    streams.answerPlay(QStringLiteral("2004"), QString());
    streams.answerPlay(QStringLiteral("2005"),
                       QString(live).replace(QString::number(streams.streamPort()), QString::number(proxy.port())));

    auto* root_page = new platform::ViewController;
    auto* navigation = new platform::NavigationController(root_page);
    platform::Window window;
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();

    std::vector<Row> rows{{"no stream (anchor)", "2004"},
                          {"live stream", "2003"},
                          {"live stream, waiting for the stop as before", "2003", false, true},
                          {"frozen server", "2005", true},
                          {"frozen server, waiting for the stop as before", "2005", true, true}};
    for (int i = 0; i < runs; ++i) {
        for (Row& row : rows) {
            VRTPanvizor camera;
            camera.vizoId = row.vizoId.toInt();
            camera.puName = QStringLiteral("栖禾路口");
            auto* page = new VRTRoadVizoPlayViewController(camera);
            navigation->pushViewController(page, false);
            if (row.vizoId == QLatin1String("2004")) {
                testsupport::runEventLoop(300);
            } else if (!testsupport::waitUntil([&] { return !page->videoPlayView()->imageFromVideo().isNull(); },
                                               30000)) {
                std::fprintf(stderr, "no picture for %s\n", row.name);
                return 1;
            }
            if (row.freeze) {
                proxy.freeze();
                testsupport::runEventLoop(200);
            }
            QPointer<platform::ViewController> gone(page);
            row.gaps.push_back(longestGap(
                [&] {
                    navigation->popViewControllerAnimated(false);
                    if (row.waitAsBefore) {
                        testsupport::waitUntil([&] { return gone.isNull(); }, 5000);
                        RTSPSessionReaper::shared().waitIdle();
                    }
                },
                1500));
            if (!gone.isNull())
                std::fprintf(stderr, "the page of %s was not released\n", row.name);
            RTSPSessionReaper::shared().waitIdle();
            proxy.reset();
        }
    }
    // The client core logs to standard output; the figures go to standard error.
    std::fprintf(stderr,
                 "leaving a camera play page, %d runs each: longest event-loop gap from the back tap on (1.5 s)\n",
                 runs);
    for (const Row& row : rows)
        std::fprintf(stderr, "  %-48s median %7.1f ms, 90th percentile %7.1f ms, max %7.1f ms\n", row.name,
                     at(row.gaps, 0.5), at(row.gaps, 0.9), at(row.gaps, 1.0));
    platform::Application::shared().setKeyWindow(nullptr);
    return 0;
}
