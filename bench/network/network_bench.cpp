// The application's HTTP readers against endless answers: the peak resident memory of each
// scenario, each run in a process of its own, beside a plain Qt reply with a 1 MB read buffer as
// the anchor. Scenarios: five API exchanges at once as at start-up (three posts, two gets), with
// the window thread free and with it held while the server pushes (as when start-up is busy);
// the same five on a plain QNetworkAccessManager with the read buffer set after the request is
// sent (how the exchanges were made before); 8 pictures, 8 map tiles and 3 map-service requests
// (two route searches, one reverse geocoding); and the time to refuse a picture that states a
// 2 GiB length. "endless-header": a host that answers with a header line without end beside a
// healthy host, both on the API manager: the time the healthy answer took, the time the hostile
// exchange took to fail, and the peak memory; "endless-header-plain", the same on a plain
// QNetworkAccessManager (how the exchanges were made before).
#include "platform/BoundedNetworkAccessManager.h"
#include "platform/HttpEngine.h"
#include "platform/HttpOperation.h"
#include "platform/HttpReverseGeocoder.h"
#include "platform/HttpRouteSearch.h"
#include "platform/ImageLoader.h"
#include "platform/MapManager.h"
#include "platform/MapTileLoader.h"
#include "tests/support/EndlessAnswerServer.h"
#include "tests/support/ProcessMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <sys/resource.h>

using testsupport::EndlessAnswerServer;

namespace {

constexpr qint64 MB = 1024 * 1024;
constexpr int Exchanges = 5;
// How much a held window thread lets the server push before it is released anyway.
constexpr qint64 HoldLimit = 1536 * MB;
// The address space of a scenario's process: the plain manager's exchanges grew past 15 GB.
constexpr rlim_t AddressSpaceLimit = rlim_t(4096) * MB;

void spin(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Five exchanges on the given manager (three posts, two gets); with `held`, the window thread
// waits while the server pushes. `plain`: a QNetworkReply whose read buffer is set after it is
// sent, read on readyRead and aborted past 20 MB, as HttpOperation did.
QString exchanges(QNetworkAccessManager& manager, bool held, bool plain)
{
    EndlessAnswerServer server({}, true);
    int ended = 0;
    for (int i = 0; i < Exchanges; ++i) {
        QNetworkRequest request(server.url(QStringLiteral("/%1").arg(i)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        if (plain) {
            QNetworkReply* reply = i < 3 ? manager.post(request, QByteArray("{\"a\":1}")) : manager.get(request);
            reply->setReadBufferSize(MB);
            auto* taken = new qint64(0);
            QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, taken] {
                *taken += reply->readAll().size();
                if (*taken > platform::HttpOperation::DefaultMaximumResponseBytes)
                    reply->abort();
            });
            QObject::connect(reply, &QNetworkReply::finished, reply, [reply, taken, &ended] {
                delete taken;
                reply->deleteLater();
                ++ended;
            });
            continue;
        }
        auto* operation = new platform::HttpOperation(request, i < 3 ? "POST" : "GET", i < 3 ? "{\"a\":1}" : "");
        operation->addCompletionHandler([&ended](platform::HttpOperation*) { ++ended; },
                                        [&ended](platform::HttpOperation*, const platform::Error&) { ++ended; });
        operation->start(&manager);
    }
    spin([&] { return server.requestCount() == Exchanges; });
    testsupport::resetPeakResident();
    server.go();
    QString note;
    if (held)
        note = server.holdUntilHeldUp(Exchanges, HoldLimit) ? QStringLiteral(" (held up)")
                                                             : QStringLiteral(" (not held up: 1.5 GB pushed)");
    spin([&] { return ended == Exchanges; });
    return QStringLiteral("%1 MB pushed on the busiest connection%2")
        .arg(server.mostPushedOnOneConnection() / MB)
        .arg(note);
}

EndlessAnswerServer::Answer picture(const QByteArray&)
{
    EndlessAnswerServer::Answer answer;
    answer.head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nTransfer-Encoding: chunked\r\n\r\n";
    return answer;
}

// A host that sends a header line without end while a healthy host answers, on one manager.
QString endlessHeader(QNetworkAccessManager& manager)
{
    constexpr qint64 Patience = 30000;
    EndlessAnswerServer hostile([](const QByteArray&) {
        EndlessAnswerServer::Answer answer;
        answer.head = "HTTP/1.1 200 OK\r\nX-Filler: ";
        answer.filler = QByteArray(64 * 1024, 'a');
        return answer;
    });
    EndlessAnswerServer healthy([](const QByteArray&) {
        EndlessAnswerServer::Answer answer;
        answer.head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n";
        answer.body = "{}";
        answer.endless = false;
        return answer;
    });
    const auto start = [&manager](const QUrl& url, qint64* endedAt, int* code, const QElapsedTimer& timer) {
        auto* operation = new platform::HttpOperation(QNetworkRequest(url), "GET", {});
        operation->addCompletionHandler([=, &timer](platform::HttpOperation*) { *endedAt = timer.elapsed(); },
                                        [=, &timer](platform::HttpOperation*, const platform::Error& error) {
                                            *endedAt = timer.elapsed();
                                            *code = error.code;
                                        });
        operation->start(&manager);
    };
    QElapsedTimer timer;
    timer.start();
    qint64 hostileEnded = -1;
    int hostileCode = 0;
    start(hostile.url(QStringLiteral("/h")), &hostileEnded, &hostileCode, timer);
    spin([&] { return hostile.pushed() > MB; });
    testsupport::resetPeakResident();
    const qint64 healthyStarted = timer.elapsed();
    qint64 healthyEnded = -1;
    int healthyCode = 0;
    start(healthy.url(QStringLiteral("/ok")), &healthyEnded, &healthyCode, timer);
    spin([&] { return healthyEnded >= 0 || timer.elapsed() > Patience; });
    spin([&] { return hostileEnded >= 0 || timer.elapsed() > Patience; });
    const QString healthyText = healthyEnded >= 0
        ? QStringLiteral("healthy answered in %1 ms").arg(healthyEnded - healthyStarted)
        : QStringLiteral("healthy not answered in %1 s").arg(Patience / 1000);
    const QString hostileText = hostileEnded >= 0
        ? QStringLiteral("hostile failed after %1 ms (error %2)").arg(hostileEnded).arg(hostileCode)
        : QStringLiteral("hostile still running after %1 s").arg(Patience / 1000);
    return healthyText + QStringLiteral(", ") + hostileText
        + QStringLiteral(", %1 MB pushed").arg(hostile.pushed() / MB);
}

QString run(const QString& scenario)
{
    if (scenario == QLatin1String("anchor")) {
        // One plain reply per picture slot, 1 MB read buffer, read and dropped, ended at 20 MB.
        QNetworkAccessManager manager;
        EndlessAnswerServer server;
        testsupport::resetPeakResident();
        int ended = 0;
        for (int i = 0; i < 6; ++i) {
            QNetworkReply* reply = manager.get(QNetworkRequest(server.url(QStringLiteral("/%1").arg(i))));
            reply->setReadBufferSize(MB);
            auto* taken = new qint64(0);
            QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, taken] {
                *taken += reply->readAll().size();
                if (*taken > 20 * MB)
                    reply->abort();
            });
            QObject::connect(reply, &QNetworkReply::finished, reply, [taken, &ended] {
                delete taken;
                ++ended;
            });
        }
        spin([&] { return ended == 6; });
        return {};
    }
    if (scenario == QLatin1String("api"))
        return exchanges(*platform::HttpEngine::networkAccessManager(), false, false);
    if (scenario == QLatin1String("api-held"))
        return exchanges(*platform::HttpEngine::networkAccessManager(), true, false);
    if (scenario == QLatin1String("plain-held")) {
        QNetworkAccessManager manager;
        return exchanges(manager, true, true);
    }
    if (scenario == QLatin1String("bounded-plain-held")) {
        platform::BoundedNetworkAccessManager manager;
        return exchanges(manager, true, true);
    }
    if (scenario == QLatin1String("pictures")) {
        EndlessAnswerServer server(picture);
        QTemporaryDir dir;
        platform::ImageLoader loader(dir.path());
        testsupport::resetPeakResident();
        int ended = 0;
        for (int i = 0; i < 8; ++i)
            loader.loadImage(server.url(QStringLiteral("/%1.png").arg(i)), platform::ImageLoader::NoOptions,
                             [&](const QImage&, const platform::Error&, platform::ImageLoader::CacheType,
                                 const QUrl&) { ++ended; });
        spin([&] { return ended == 8; });
        return QStringLiteral("%1 MB pushed in all").arg(server.pushed() / MB);
    }
    if (scenario == QLatin1String("tiles")) {
        EndlessAnswerServer server(picture);
        platform::MapTileLoader loader;
        testsupport::resetPeakResident();
        const QString urlTemplate = server.url().toString() + QStringLiteral("{z}/{x}/{y}.png");
        for (int x = 0; x < 8; ++x)
            loader.tile(urlTemplate, 4, x, 0);
        spin([&] { return loader.loadingCount() == 0 && loader.queuedCount() == 0; });
        return QStringLiteral("%1 MB pushed in all").arg(server.pushed() / MB);
    }
    if (scenario == QLatin1String("map-service")) {
        EndlessAnswerServer server;
        platform::MapManager::setServiceAddress(server.url(QStringLiteral("/mapapi")));
        testsupport::resetPeakResident();
        int ended = 0;
        const platform::RouteNode from{QGeoCoordinate(24.49, 118.08), {}};
        const platform::RouteNode to{QGeoCoordinate(24.5, 118.1), {}};
        const auto routed = [&ended](const platform::RouteSearchResult&) { ++ended; };
        const auto datum = platform::CoordinateConverter::Datum::Device;
        platform::RouteSearch::shared()->walkingSearch(from, to, datum, nullptr, routed);
        platform::RouteSearch::shared()->drivingSearch(from, to, datum, nullptr, routed);
        platform::ReverseGeocoder::shared()->reverseGeocode(
            to.location, datum, nullptr,
            [&ended](const platform::ReverseGeocodeResult&, platform::MapSearchErrorCode) { ++ended; });
        spin([&] { return ended == 3; });
        return QStringLiteral("%1 MB pushed in all").arg(server.pushed() / MB);
    }
    if (scenario == QLatin1String("endless-header"))
        return endlessHeader(*platform::HttpEngine::networkAccessManager());
    if (scenario == QLatin1String("endless-header-plain")) {
        QNetworkAccessManager manager;
        return endlessHeader(manager);
    }
    if (scenario == QLatin1String("stated-2GiB")) {
        EndlessAnswerServer server([](const QByteArray&) {
            EndlessAnswerServer::Answer answer;
            answer.head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 2147483648\r\n\r\n";
            answer.endless = false;
            return answer;
        });
        QTemporaryDir dir;
        platform::ImageLoader loader(dir.path());
        QElapsedTimer timer;
        timer.start();
        bool ended = false;
        loader.loadImage(server.url(QStringLiteral("/big.png")), platform::ImageLoader::NoOptions,
                         [&](const QImage&, const platform::Error&, platform::ImageLoader::CacheType, const QUrl&) {
                             ended = true;
                         });
        spin([&] { return ended; });
        return QStringLiteral("refused after %1 ms").arg(timer.elapsed());
    }
    return QStringLiteral("unknown scenario");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1) {
        const rlimit limit{AddressSpaceLimit, AddressSpaceLimit};
        setrlimit(RLIMIT_AS, &limit);
        const qint64 base = testsupport::residentBytes();
        QElapsedTimer timer;
        timer.start();
        const QString note = run(arguments.at(1));
        std::printf("%-20s peak %5lld MB (start %3lld MB) %6lld ms  %s\n", qPrintable(arguments.at(1)),
                    testsupport::peakResidentBytes() / MB, base / MB, timer.elapsed(), qPrintable(note));
        return 0;
    }
    const char* scenarios[] = {"anchor", "api", "api-held", "plain-held", "bounded-plain-held",
                               "pictures", "tiles", "map-service", "stated-2GiB", "endless-header-plain",
                               "endless-header"};
    for (const char* scenario : scenarios) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(scenario)});
        child.waitForFinished(-1);
        if (child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0)
            std::printf("%-20s ended by its %llu MB address-space limit\n", scenario,
                        static_cast<unsigned long long>(AddressSpaceLimit / MB));
        std::fflush(stdout);
    }
    return 0;
}
