// The audio home against the stand-in on loopback: the time per scroll step from the top of the
// filled home to its bottom and back, each step a scroll event that builds the table header anew
// (banner holder, dial, search bar), then the header build alone (median and range over all
// steps of ten runs). Prints the figures.
#include "base/ZRAppConfig.h"
#include "bench/support/SpinUntil.h"
#include "features/audio/QNAudioHomeViewController.h"
#include "platform/CredentialStore.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/station/QNHttpTool.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/PlatformSignatureVerifier.h"
#include "tools/standin/StandInApis.h"
#include "tools/standin/StationApiStandIn.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void report(const char* what, std::vector<double> values, const char* unit)
{
    if (values.empty()) {
        std::printf("%s: no run finished\n", what);
        return;
    }
    std::sort(values.begin(), values.end());
    std::printf("%-48s median %8.1f %s (min %.1f, p95 %.1f, max %.1f, %zu samples)\n", what, values[values.size() / 2],
                unit, values.front(), values[size_t(double(values.size() - 1) * 0.95)], values.back(), values.size());
}

bool hasCategories(const QNAudioHomeViewController* page)
{
    const auto rows = page->dataArray();
    return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row->type == 3; });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and secrets of this run only, never the user's.
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.path().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent-citymedia-bench-bus"); // the owner-only file there
    QApplication app(argc, argv);

    standin::HttpServer station;
    standin::HttpServer platformServer;
    standin::StandInApis::installStation(station);
    standin::StandInApis::installPlatform(platformServer);
    if (!station.listen() || !platformServer.listen()) {
        std::printf("cannot listen on loopback\n");
        return 1;
    }
    // The application's settings pointed at the stand-ins, with their keys.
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
    QNHttpTool::setStationPort(station.port());
    ZRCivraFirstTermNetworkEngine::shareInstance().setPortNumber(platformServer.port());
    platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("wifi"),
                                                             QStringLiteral("platform/networkStatus"));

    platform::Window window;
    auto* navigation = new platform::NavigationController(new platform::ViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();

    constexpr double Step = 30; // points per scroll event
    std::vector<double> scrollSteps;
    std::vector<double> headerBuilds;
    for (int run = 0; run < 10; ++run) {
        auto* page = new QNAudioHomeViewController;
        navigation->pushViewController(page, false);
        page->view();
        if (!spinUntil([&] { return hasCategories(page); }, 30000)) {
            std::printf("audio home: run %d did not fill within 30 s\n", run + 1);
        } else {
            platform::TableView* table = page->tableView();
            table->viewport()->repaint();
            const double end = table->maximumContentOffset().y();
            for (int pass = 0; pass < 2; ++pass) {
                for (double y = 0; y <= end; y += Step) {
                    QElapsedTimer step;
                    step.start();
                    table->setContentOffset(QPointF(0, pass == 0 ? y : end - y));
                    table->viewport()->repaint();
                    QCoreApplication::processEvents();
                    scrollSteps.push_back(double(step.nsecsElapsed()) / 1e3);
                }
                page->scrollViewDidEndDecelerating(table);
            }
            for (int i = 0; i < 50; ++i) {
                QElapsedTimer build;
                build.start();
                page->headerViewBy(i % 2 ? 40 : 0);
                headerBuilds.push_back(double(build.nsecsElapsed()) / 1e3);
            }
        }
        navigation->popToRootViewControllerAnimated(false);
        QCoreApplication::processEvents();
    }
    report("audio home: one scroll step (30 points)", scrollSteps, "us");
    report("audio home: header build alone", headerBuilds, "us");
    return 0;
}
