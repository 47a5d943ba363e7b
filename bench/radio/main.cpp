// How long the shared audio player takes from playUrl to a position above 0, for a live HLS
// channel and an mp3 of the stand-in on loopback (median and range of 10), and the memory that
// four movie players with loaded media take. Prints the figures.
#include "bench/support/ResidentMemory.h"
#include "bench/support/SpinUntil.h"
#include "features/radio/QNMusicManager.h"
#include "platform/MoviePlayer.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/MediaStandIn.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

void startupTimes(const char* what, const QString& url)
{
    QNMusicManager& manager = QNMusicManager::sharedManager();
    std::vector<double> times;
    for (int run = 0; run < 10; ++run) {
        manager.stop();
        QNMusicModel item;
        item.channel_name = QStringLiteral("bench");
        item.live = url;
        manager.musicArray = {item};
        manager.currentPage = 0;
        manager.currentMusic = item;
        QElapsedTimer timer;
        timer.start();
        manager.playUrl();
        if (!spinUntil([&] { return manager.currentPlaybackTime() > 0; }, 30000)) {
            std::printf("%s: run %d did not start within 30 s\n", what, run + 1);
            continue;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    manager.stop();
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    std::printf("%-10s playUrl to position > 0: median %.0f ms (min %.0f, max %.0f, %zu runs)\n", what,
                times[times.size() / 2], times.front(), times.back(), times.size());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    standin::HttpServer server;
    if (!server.listen()) {
        std::printf("cannot listen on loopback\n");
        return 1;
    }
    standin::MediaStandIn::install(server);
    const QString base = server.baseUrl().toString();

    startupTimes("live HLS", base + QStringLiteral("/live/live1/playlist.m3u8"));
    startupTimes("mp3", base + QStringLiteral("/media/long.mp3"));

    const long before = residentKilobytes();
    std::vector<std::unique_ptr<platform::MoviePlayer>> players;
    const QStringList paths = {QStringLiteral("/live/live2/playlist.m3u8"), QStringLiteral("/live/live3/playlist.m3u8"),
                               QStringLiteral("/media/long.mp3"), QStringLiteral("/media/short-1.mp3")};
    for (const QString& path : paths) {
        players.push_back(std::make_unique<platform::MoviePlayer>());
        players.back()->setContentURL(QUrl(base + path));
        players.back()->play();
    }
    const bool loaded = spinUntil(
        [&] {
            return std::all_of(players.begin(), players.end(),
                               [](const auto& p) { return p->currentPlaybackTime() > 0; });
        },
        30000);
    const long after = residentKilobytes();
    std::printf("four players %s: resident memory %ld kB before, %ld kB after (%ld kB, %ld kB a player)\n",
                loaded ? "loaded and playing" : "NOT all playing", before, after, after - before, (after - before) / 4);
    return 0;
}
