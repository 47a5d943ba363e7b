// The same coupon detail page opened and closed 50 times over loopback: the time from the push to
// the row measured with its description page (the answer, the off-screen load, the 0.1 s wait and
// the height script), and the resident memory once each closed page is gone, in this process.
#include "bench/stations/BenchStations.h"
#include "bench/support/ResidentMemory.h"
#include "features/coupons/QNCouponDetailController.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Has to stay above 5: the summary at the end divides by Opens - 5, here 45.
constexpr int Opens = 50;

// Tests the condition before the clock, so one that already holds returns true at once. Between
// tests it runs a nested event loop for about 1 ms, which lets loads, timers and deletions go on
// while main waits; a measured time can therefore be late by about one such step.
bool waitUntilTrue(const std::function<bool()>& condition, int timeoutMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    BenchStations stations;
    // Flags the caller has set are kept. The defaults must be in the environment before the web
    // engine starts.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    // Qt reads this attribute when the application object is built, so it has to be set before the
    // next line.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (!stations.start())
        return 1;

    standin::HttpServer& server = stations.station;
    const QString page = server.baseUrl().toString() + QStringLiteral("/desc.html");
    server.route(QStringLiteral("/desc.html"), [](const standin::HttpRequest&) {
        // The fixed 900 px block gives the height script a value above 0, which is what the timed
        // wait looks for.
        standin::HttpResponse response = standin::HttpResponse::text(
            "<html><body style='margin:0'><div style='height:900px'>详情</div></body></html>");
        response.contentType = "text/html; charset=utf-8";
        return response;
    });
    // The page address is captured by value, and the answer echoes the coupon_id of the request.
    stations.stationApi->action(
        QStringLiteral("coupon/content_detail"), [page](const standin::StationApiStandIn::Call& call) {
            const QJsonObject data{{"coupon_id", call.field("coupon_id")},
                                   {"status", 0},
                                   {"title", "下午茶"},
                                   {"add", "中山路 8 号"},
                                   {"is_more", 0},
                                   {"count", 3},
                                   {"content", page}};
            return standin::HttpResponse::json(QJsonDocument(QJsonObject{{"ret", 0}, {"data", data}}).toJson());
        });

    platform::Window window;
    auto* navigation = new platform::NavigationController(new platform::ViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    // The condition cannot become true, so this just runs events for 300 ms before the starting
    // memory is read.
    waitUntilTrue([] { return false; }, 300);

    std::vector<double> times;
    long lastRss = residentKilobytes();
    const long startRss = lastRss;
    long rssAfter5 = 0;
    std::printf("%-5s %12s %10s %10s\n", "open", "measured_ms", "rss_kB", "delta_kB");
    for (int i = 1; i <= Opens; ++i) {
        // QPointer turns null when the controller is destroyed, which is how the loop learns that
        // the popped page is gone.
        QPointer<QNCouponDetailController> detail = new QNCouponDetailController;
        detail->setCoupon_id(QStringLiteral("1"));
        // Started after construction, so the time covers the push up to a height above 0.
        QElapsedTimer timer;
        timer.start();
        navigation->pushViewController(detail, false);
        if (!waitUntilTrue([detail] { return detail->couponWebViewHeight() > 0; }))
            return 1;
        times.push_back(timer.nsecsElapsed() / 1e6);
        navigation->popViewControllerAnimated(false);
        if (!waitUntilTrue([detail] { return detail.isNull(); }))
            return 1;
        // Settling time before memory is read; the open's own time is already stored.
        waitUntilTrue([] { return false; }, 200);
        const long rss = residentKilobytes();
        std::printf("%-5d %12.1f %10ld %+10ld\n", i, times.back(), rss, rss - lastRss);
        lastRss = rss;
        // Splits the first opens, which also pay for one-time set-up, from the later growth.
        if (i == 5)
            rssAfter5 = rss;
    }
    std::printf("resident memory: %+ld kB over the first 5 opens, %+ld kB over the next %d (%.1f kB an open)\n",
                rssAfter5 - startRss, lastRss - rssAfter5, Opens - 5, double(lastRss - rssAfter5) / (Opens - 5));
    std::sort(times.begin(), times.end());
    // For 50 sorted times this is index 25, the upper of the two middle values.
    std::printf("time to the measured row: median %.1f ms, max %.1f ms over %d opens\n", times[times.size() / 2],
                times.back(), Opens);
    return 0;
}
