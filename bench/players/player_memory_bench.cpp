// Resident memory while movie players start and go one after another, as a user opens and
// leaves the live TV page: a live HLS channel and an mp3 of the stand-in on loopback, each
// played until its position moves, then released; the figure every 10 rounds.
//   player_memory_bench [rounds, default 50] [--default-pools]
// --default-pools leaves glibc's memory pools unbounded (the anchor: as before the bound).
#include "bench/support/MediaServer.h"
#include "bench/support/ResidentMemory.h"
#include "bench/support/SpinUntil.h"
#include "platform/MoviePlayer.h"
#include "platform/MoviePlayerWorker.h"
#include "tools/standin/HttpServer.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    bool bounded = true;
    int rounds = 50;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--default-pools") == 0)
            bounded = false;
        else
            rounds = std::atoi(argv[i]);
    }
    if (bounded)
        platform::MoviePlayerWorker::boundMemoryPools();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    standin::HttpServer server;
    const QString base = serveMedia(server);
    if (base.isEmpty())
        return 1;
    const QStringList paths = {QStringLiteral("/live/live1/playlist.m3u8"), QStringLiteral("/media/long.mp3")};

    std::printf("memory pools %s\n", bounded ? "bounded" : "as glibc sets them");
    std::printf("before the first player: %ld kB\n", residentKilobytes());
    int started = 0;
    for (int round = 1; round <= rounds; ++round) {
        for (const QString& path : paths) {
            auto player = std::make_unique<platform::MoviePlayer>();
            player->setContentURL(QUrl(base + path));
            player->play();
            if (spinUntil([&] { return player->currentPlaybackTime() > 0; }, 30000))
                ++started;
            player.reset();
        }
        // The released players' workers end before the next round.
        spinUntil([] { return platform::MoviePlayerWorker::runningThreads() <= 1; }, 10000);
        if (round % 10 == 0 || round == 1)
            std::printf("round %3d: %ld kB resident, %d of %d plays started\n", round, residentKilobytes(), started,
                        2 * round);
        std::fflush(stdout);
    }
    return 0;
}
