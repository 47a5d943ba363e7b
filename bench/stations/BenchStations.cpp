/*
 * Gives a benchmark a private home and two local servers, and points the application's settings at
 * them. The constructor only changes the environment, which Qt reads when the application object
 * is made. start() then brings up the servers and stores their host, keys and ports in the
 * application's shared objects, so it must succeed before a page sends a request. report() is
 * independent of both and prints the spread of a set of samples.
 */
#include "bench/stations/BenchStations.h"

#include "base/ZRAppConfig.h"
#include "platform/CredentialStore.h"
#include "platform/UserDefaults.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/station/QNHttpTool.h"
#include "tools/standin/PlatformSignatureVerifier.h"
#include "tools/standin/StandInApis.h"

#include <algorithm>
#include <cstdio>

BenchStations::BenchStations()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // All four point at one temporary directory, which is removed with this object.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, m_home.path().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent-citymedia-bench-bus"); // the owner-only file there
}

bool BenchStations::start()
{
    // The handlers go in before listen(), so no request can arrive ahead of them.
    stationApi = standin::StandInApis::installStation(station);
    standin::StandInApis::installPlatform(platformServer);
    if (!station.listen() || !platformServer.listen())
        return false;
    const standin::StationApiStandIn::Keys keys = standin::StationApiStandIn::sampleKeys();
    const standin::PlatformSignatureVerifier platformKeys = standin::PlatformSignatureVerifier::fromSampleData();
    ZRAppConfig::shareInstance();
    platform::CredentialStore& store = platform::CredentialStore::shared();
    store.setSecret(ZRAppConfig::StationHostSecret, station.host());
    store.setSecret(ZRAppConfig::StationSignSecretSecret, keys.secret);
    store.setSecret(ZRAppConfig::StationCaptchaSecret, keys.captcha);
    store.setSecret(ZRAppConfig::StationPlaceholderPasswordSecret, keys.passwords.value(QStringLiteral("－1")));
    store.setSecret(ZRAppConfig::MD5KeySecret, platformKeys.md5Key());
    store.setSecret(ZRAppConfig::DESKeySecret, platformKeys.desKey());
    // The ports are read only once both servers are listening.
    QNHttpTool::setStationPort(station.port());
    ZRCivraFirstTermNetworkEngine::shareInstance().setPortNumber(platformServer.port());
    platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("wifi"),
                                                             QStringLiteral("platform/networkStatus"));
    return true;
}

void BenchStations::report(const char* what, std::vector<double> values, const char* unit)
{
    if (values.empty()) {
        std::printf("%s: no run finished\n", what);
        return;
    }
    std::sort(values.begin(), values.end());
    // Indexes are rounded down: with 12 samples the median is values[6], the upper of the middle
    // two, and p95 is values[10], from 11 * 0.95 = 10.45.
    std::printf("%-48s median %8.1f %s (min %.1f, p95 %.1f, max %.1f, %zu samples)\n", what, values[values.size() / 2],
                unit, values.front(), values[size_t(double(values.size() - 1) * 0.95)], values.back(), values.size());
}
