// The road map's tiles when the tile server sends pictures far larger than a tile: a 375 x 667
// map shown for a while, each scenario in a process of its own, every tile of a scenario the same
// PNG (fresh for an hour). Reports the tile pictures decoded, the tile answers taken, the longest
// stall of the window thread (the gap between ticks of a 10 ms timer) and the peak resident memory,
// beside usual 256 x 256 tiles as the anchor.
#include "platform/MapTileLoader.h"
#include "platform/MapView.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/ProcessMemory.h"
#include "tools/standin/HttpServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr qint64 MB = 1024 * 1024;
constexpr int ShownMs = 20000;

struct Scenario {
    const char* name;
    QSize side;
    QImage::Format format;
};

const Scenario Scenarios[] = {
    {"anchor-256", {256, 256}, QImage::Format_RGB32},
    {"rgb-2048", {2048, 2048}, QImage::Format_RGB32},
    {"rgb-4096", {4096, 4096}, QImage::Format_RGB32},
    {"palette-4096", {4096, 4096}, QImage::Format_Indexed8},
};

void run(const Scenario& scenario)
{
    const QByteArray picture = testsupport::encodedPicture(scenario.side, scenario.format, "PNG");
    standin::HttpServer server;
    server.route(QStringLiteral("/tiles/*"), [&picture](const standin::HttpRequest&) {
        standin::HttpResponse r;
        r.body = picture;
        r.contentType = "image/png";
        r.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("max-age=3600")});
        return r;
    });
    server.listen();
    platform::MapTileLoader& loader = platform::MapTileLoader::shared();
    int answers = 0;
    QObject::connect(&loader, &platform::MapTileLoader::tileFinished, [&answers] { ++answers; });

    testsupport::resetPeakResident();
    const qint64 start = testsupport::residentBytes();
    platform::MapView map;
    map.setTileURLTemplate(server.baseUrl().toString() + QStringLiteral("/tiles/{z}/{x}/{y}.png"));
    map.resize(375, 667);
    map.setCenterCoordinate(QGeoCoordinate(24.5034, 130.1115));
    map.setZoomLevel(15);
    map.show();

    QElapsedTimer shown;
    shown.start();
    qint64 lastTick = 0;
    qint64 longestStall = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = shown.elapsed();
        longestStall = std::max(longestStall, now - lastTick - ticks.interval());
        lastTick = now;
    });
    ticks.start(10);
    while (shown.elapsed() < ShownMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("%-14s %6lld bytes a tile  %4lld requests  %5d answers  %5d decoded  stall %5lld ms  "
                "peak %4lld MB (start %3lld MB)\n",
                scenario.name, qint64(picture.size()), qint64(server.requests().size()), answers,
                loader.decodeCount(), longestStall, testsupport::peakResidentBytes() / MB, start / MB);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A disk cache of the run's own, new for each scenario.
    QTemporaryDir home;
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1) {
        for (const Scenario& scenario : Scenarios) {
            if (arguments.at(1) == QLatin1String(scenario.name))
                run(scenario);
        }
        return 0;
    }
    std::printf("each scenario shows the map for %d s\n", ShownMs / 1000);
    std::fflush(stdout);
    for (const Scenario& scenario : Scenarios) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(scenario.name)});
        child.waitForFinished(-1);
        std::fflush(stdout);
    }
    return 0;
}
