// The web command bridge in the real engine: round trips of command 20 (the page loads
// "api:{"func_id":20}", the bridge refuses the load, runs the command and answers through
// civra_func), timed inside the page from the request to the answer, by address and by hidden
// frame; then the memory one more base web page costs, in this process and in the engine's
// processes together.
#include "bench/support/ResidentMemory.h"
#include "features/web-news/VRTWebViewController.h"
#include "platform/CredentialStore.h"
#include "platform/FileCredentialStore.h"
#include "platform/NavigationController.h"
#include "platform/WebView.h"
#include "platform/Window.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/StandInWebPages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The engine throttles a page that navigates more than 200 times within 10 s, so the round
// trips by address stay below that.
constexpr int AddressRoundTrips = 150;
constexpr int FrameRoundTrips = 500;
// These pages are pushed on top of the first one, so the memory table runs from 1 page to 6.
constexpr int ExtraPages = 5;

// Polls the condition while the event loop runs. The condition is tested before the clock, so one
// that already holds returns true without running the loop at all. Conditions may themselves call
// waitFor, as loaded does through evaluate, and the timeout here is looked at only once such an
// inner wait has returned.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // A short nested loop rather than a sleep: the engine's signals and script callbacks
        // arrive on this thread through the event loop, and a blocked thread would never see the
        // condition change.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

QVariant evaluate(platform::WebView* view, const QString& script)
{
    QVariant result;
    bool done = false;
    // The engine answers a script asynchronously. The callback stores the value and raises done,
    // and the wait below turns that into an ordinary return value, so other events of the
    // application can run inside this call.
    view->evaluateJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    waitFor([&] { return done; });
    return result;
}

bool loaded(platform::WebView* view)
{
    return waitFor([&] {
        // The loading flag is tested first, so no script is sent while a load is running. The
        // document's own state must then be "complete", which it reaches only after its
        // subresources have loaded.
        return !view->isLoading()
            && evaluate(view, QStringLiteral("document.readyState")).toString() == QLatin1String("complete");
    });
}

// Resident kilobytes of the process and of every process below it (the engine's helpers).
long treeResidentKilobytes(qint64 pid)
{
    // Resident size includes shared pages, so memory shared between the engine's processes is
    // counted once for each of them. Callers print differences between two totals taken the same
    // way.
    long total = 0;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        // Files under /proc report a size of 0, so the text is read in one go instead of looping
        // until atEnd, which would be true at once.
        for (const QByteArray& line : status.readAll().split('\n')) {
            // For "VmRSS:   1234 kB" the six characters of the label are cut, the rest is trimmed
            // and the first word gives 1234. A process without this line adds nothing.
            if (line.startsWith("VmRSS:"))
                total += line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    // A process names its parent but not its children here, so each level of the recursion scans
    // all of /proc for entries whose parent is pid.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 child = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
        // A process can end between the listing and this open, and is then left out of the sum.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The command name stands in parentheses and may hold spaces or parentheses itself, so the
        // split starts after the last one. "77 (a) b) S 42 ..." becomes "S 42 ...", where field 0
        // is the state and field 1 the parent's id, 42.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.value(1).toLongLong() == pid)
            total += treeResidentKilobytes(child);
    }
    return total;
}

struct Spread {
    double median = 0, p95 = 0, mean = 0;
};

// Takes its own copy because it sorts. No values give all zeros, and returning early also keeps
// the index arithmetic and the division below away from a size of 0.
Spread spreadOf(std::vector<double> values)
{
    Spread s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    // With an even count this is the upper of the two middle values: 150 values give index 75, the
    // 76th smallest.
    s.median = values[values.size() / 2];
    // The index rounds down: 150 values give 142 and 500 give 475.
    s.p95 = values[std::min(values.size() - 1, values.size() * 95 / 100)];
    for (double v : values)
        s.mean += v;
    s.mean /= double(values.size());
    return s;
}

// Runs the round trips in the page, each started when the previous answer came.
std::vector<double> roundTrips(platform::WebView* view, const QString& how, int count)
{
    // The page's answer function is replaced by one that ignores answers to other commands, stores
    // the elapsed time and starts the next request, so only one is under way at a time. The
    // request sends 20 as a number, but the answer is matched with it as a string. The closing 1
    // gives the evaluation a plain result.
    evaluate(view,
             QStringLiteral("window.rt = []; window.rtDone = false;"
                            "(function () {"
                            "  var n = 0, t0 = 0;"
                            "  function start() { t0 = performance.now(); %1; }"
                            "  window.civra_func = function (text) {"
                            "    if (text.indexOf('\"func_id\":\"20\"') < 0) return;"
                            "    rt.push(performance.now() - t0);"
                            "    if (++n < %2) start(); else rtDone = true;"
                            "  };"
                            "  start();"
                            "})(); 1")
                 .arg(how)
                 .arg(count));
    // Polling only asks whether the page has finished; the times are taken by the page's own
    // clock. If the two minutes run out, the times gathered so far are returned, and the printed
    // count shows how many there were.
    waitFor([&] { return evaluate(view, QStringLiteral("rtDone")).toBool(); }, 120000);
    std::vector<double> times;
    // The array crosses as JSON text. Text that does not parse yields an empty array and so no
    // times.
    for (const QJsonValue& value :
         QJsonDocument::fromJson(evaluate(view, QStringLiteral("JSON.stringify(rt)")).toString().toUtf8()).array())
        times.push_back(value.toDouble());
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    // The environment is set before the application object exists, because Qt and the engine read
    // it as they start. The temporary home keeps settings and caches out of the user's own, and
    // being declared first it is removed last.
    QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.path().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent-citymedia-bench-bus");
    // This and the engine flags below are defaults only: a value already in the environment wins.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").isEmpty())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    // Qt requires this attribute to be set before the application object is constructed, and Qt
    // WebEngine relies on the shared contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("citymedia-bench"));
    QCoreApplication::setApplicationName(QStringLiteral("web-bridge-bench"));
    platform::CredentialStore::setShared(std::make_unique<platform::FileCredentialStore>());

    standin::HttpServer server;
    if (!server.listen())
        return 1;
    standin::StandInWebPages::install(server);
    const QString bridgePage =
        server.baseUrl().toString() + standin::StandInWebPages::RoutePrefix + QStringLiteral("bridge.html");

    platform::Window window;
    // Read after the server and the window exist, so the first page's figures leave those out but
    // include the engine's own start.
    const long rssEmpty = residentKilobytes();
    const long treeEmpty = treeResidentKilobytes(QCoreApplication::applicationPid());
    auto* first = new VRTWebViewController(bridgePage, QStringLiteral("bench"));
    auto* navigation = new platform::NavigationController(first);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    if (!loaded(first->webView())) {
        std::fprintf(stderr, "the bridge page did not load\n");
        return 1;
    }
    // A condition that never holds makes this a one-second pause with events running, letting
    // memory settle before it is read.
    waitFor([] { return false; }, 1000);
    std::printf("first web page: process %+ld kB, with the engine's processes %+ld kB\n",
                residentKilobytes() - rssEmpty, treeResidentKilobytes(QCoreApplication::applicationPid()) - treeEmpty);

    std::printf("%-16s %6s %10s %10s %10s %10s\n", "round trip", "count", "median_ms", "p95_ms", "mean_ms", "total_ms");
    struct Way {
        const char* name;
        QString script;
        int count;
    };
    for (const Way& way :
         {Way{"by address", QStringLiteral("location.href = 'api:{\"func_id\":20}'"), AddressRoundTrips},
          Way{"by hidden frame", QStringLiteral("ask({func_id: 20})"), FrameRoundTrips}}) {
        // The wall time also covers installing the script, polling and fetching the results, so it
        // exceeds the sum of the single trips.
        QElapsedTimer wall;
        wall.start();
        const std::vector<double> times = roundTrips(first->webView(), way.script, way.count);
        const double total = wall.nsecsElapsed() / 1e6;
        const Spread s = spreadOf(times);
        std::printf("%-16s %6zu %10.3f %10.3f %10.3f %10.1f\n", way.name, times.size(), s.median, s.p95, s.mean, total);
    }

    std::printf("%-6s %12s %12s %16s %16s\n", "pages", "rss_kB", "delta_kB", "with_engine_kB", "delta_kB");
    // Read afresh, since the round trips may have changed the first page's memory and that would
    // otherwise be charged to page 2.
    long lastRss = residentKilobytes();
    long lastTree = treeResidentKilobytes(QCoreApplication::applicationPid());
    std::printf("%-6d %12ld %12s %16ld %16s\n", 1, lastRss, "", lastTree, "");
    // Here i is the number of pages on the stack. None is popped, so each delta is the cost of the
    // page just added.
    for (int i = 2; i <= ExtraPages + 1; ++i) {
        auto* page = new VRTWebViewController(bridgePage, QStringLiteral("bench %1").arg(i));
        navigation->pushViewController(page, false);
        if (!loaded(page->webView()))
            return 1;
        waitFor([] { return false; }, 1000);
        const long rss = residentKilobytes();
        const long tree = treeResidentKilobytes(QCoreApplication::applicationPid());
        std::printf("%-6d %12ld %+12ld %16ld %+16ld\n", i, rss, rss - lastRss, tree, tree - lastTree);
        lastRss = rss;
        lastTree = tree;
    }
    return 0;
}
