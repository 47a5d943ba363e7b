// How long the shared audio player takes from playUrl to a position above 0, for a live HLS
// channel and an mp3 of the stand-in on loopback (median and range of 10), beside a bare
// GStreamer playbin (one pipeline for the run, given the address and set playing, its position
// polled the same way; runs interleaved), with the ratio, also with the player's Qt Multimedia
// backend on the application's thread (as before players ran on worker threads); the memory that four
// movie players with loaded media take, and the CPU and memory of the process while the shared
// player, the sound tool and the class player of the dial with its own player play live
// channels side by side (CPU as a share of one core over 2-second windows: median, min and max
// of 7). Prints the figures.
#include "bench/support/MediaServer.h"
#include "bench/support/ResidentMemory.h"
#include "bench/support/SpinUntil.h"
#include "features/radio/QNAudioPlayWidget.h"
#include "features/radio/QNAudioTools.h"
#include "features/radio/QNMusicManager.h"
#include "platform/MoviePlayer.h"
#include "platform/QtMultimediaPlayerBackend.h"
#include "tools/standin/HttpServer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gst/gst.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void printTimes(const char* what, std::vector<double> times)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    std::printf("%-44s to position > 0: median %.0f ms (min %.0f, max %.0f, %zu runs)\n", what, median(times),
                times.front(), times.back(), times.size());
}

// The anchor: the playbin stopped, given the address and set playing; ms to a position above 0.
double playbinStart(GstElement* playbin, const QString& url)
{
    gst_element_set_state(playbin, GST_STATE_NULL);
    g_object_set(playbin, "uri", url.toUtf8().constData(), nullptr);
    QElapsedTimer timer;
    timer.start();
    gst_element_set_state(playbin, GST_STATE_PLAYING);
    const bool started = spinUntil(
        [&] {
            gint64 position = 0;
            return gst_element_query_position(playbin, GST_FORMAT_TIME, &position) && position > 0;
        },
        30000);
    return started ? double(timer.nsecsElapsed()) / 1e6 : -1;
}

void startupTimes(const char* what, const QString& url, bool onThisThread = false)
{
    QNMusicManager& manager = QNMusicManager::sharedManager();
    // Before players ran on worker threads: the Qt Multimedia backend on this thread.
    if (onThisThread)
        manager.moviePlayer().setBackend(std::make_unique<platform::QtMultimediaPlayerBackend>());
    std::vector<double> times;
    std::vector<double> anchor;
    GstElement* playbin = gst_element_factory_make("playbin", "anchor");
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
        manager.stop();
        const double ms = playbinStart(playbin, url);
        if (ms >= 0)
            anchor.push_back(ms);
        else
            std::printf("%s: playbin run %d did not start within 30 s\n", what, run + 1);
    }
    manager.stop();
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(playbin);
    if (onThisThread)
        manager.moviePlayer().setBackend(platform::MoviePlayer::makeMediaBackend());
    printTimes((std::string(what) + ": playUrl").c_str(), times);
    printTimes((std::string(what) + ": anchor playbin").c_str(), anchor);
    if (!times.empty() && !anchor.empty())
        std::printf("%-44s ratio of the medians %.2f\n", what, median(times) / median(anchor));
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU share of one core over windows of windowMs while the event loop runs.
void measure(const char* what, const std::function<bool()>& allPlaying)
{
    std::vector<double> shares;
    for (int window = 0; window < 7; ++window) {
        const double cpuBefore = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        spinUntil([] { return false; }, 2000);
        shares.push_back(100.0 * (cpuSeconds() - cpuBefore) / (double(wall.nsecsElapsed()) / 1e9));
    }
    std::sort(shares.begin(), shares.end());
    std::printf("%-34s CPU median %5.1f %% (min %5.1f, max %5.1f) of one core; resident %ld kB; %s\n", what,
                shares[shares.size() / 2], shares.front(), shares.back(), residentKilobytes(),
                allPlaying() ? "all playing" : "NOT all playing");
}

bool startAndWait(const char* what, const std::function<void()>& start, const std::function<double()>& position)
{
    QElapsedTimer timer;
    timer.start();
    start();
    const bool started = spinUntil([&] { return position() > 0; }, 30000);
    std::printf("%-34s %s after %.0f ms\n", what, started ? "playing" : "NOT playing",
                double(timer.nsecsElapsed()) / 1e6);
    return started;
}

// The shared player, the sound tool and the dial's own player on three live channels, started
// one after the other, with the CPU and memory of each step.
void playersSideBySide(const QString& base)
{
    QNMusicManager& manager = QNMusicManager::sharedManager();
    QNAudioTools& tools = QNAudioTools::sharedAudioTools();
    platform::MoviePlayer& dialPlayer = QNAudioPlayWidget::sharedPlayer();
    auto managerPosition = [&] { return double(manager.currentPlaybackTime()); };
    auto toolPosition = [&] { return tools.player() ? tools.player()->currentPlaybackTime() : 0.0; };
    auto dialPosition = [&] { return dialPlayer.currentPlaybackTime(); };

    measure("idle", [] { return true; });
    startAndWait(
        "shared player (live1)",
        [&] {
            QNMusicModel item;
            item.channel_name = QStringLiteral("bench");
            item.live = base + QStringLiteral("/live/live1/playlist.m3u8");
            manager.musicArray = {item};
            manager.currentPage = 0;
            manager.currentMusic = item;
            manager.playUrl();
        },
        managerPosition);
    measure("shared player", [&] { return managerPosition() > 0; });

    startAndWait(
        "sound tool (live2)", [&] { tools.playWithUrl2(base + QStringLiteral("/live/live2/playlist.m3u8")); },
        toolPosition);
    measure("shared player + sound tool", [&] { return managerPosition() > 0 && toolPosition() > 0; });

    startAndWait(
        "dial's own player (live3)",
        [&] {
            dialPlayer.setContentURL(QUrl(base + QStringLiteral("/live/live3/playlist.m3u8")));
            dialPlayer.play();
        },
        dialPosition);
    double positions[3] = {managerPosition(), toolPosition(), dialPosition()};
    measure("all three", [&] { return managerPosition() > 0 && toolPosition() > 0 && dialPosition() > 0; });
    std::printf("positions moved over the windows: shared %+.1f s, sound tool %+.1f s, dial %+.1f s\n",
                managerPosition() - positions[0], toolPosition() - positions[1], dialPosition() - positions[2]);

    manager.stop();
    tools.stop();
    dialPlayer.stop();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gst_init(nullptr, nullptr);
    standin::HttpServer server;
    const QString base = serveMedia(server);
    if (base.isEmpty())
        return 1;

    startupTimes("live HLS", base + QStringLiteral("/live/live1/playlist.m3u8"));
    startupTimes("mp3", base + QStringLiteral("/media/long.mp3"));
    startupTimes("live HLS, player on this thread", base + QStringLiteral("/live/live1/playlist.m3u8"), true);
    startupTimes("mp3, player on this thread", base + QStringLiteral("/media/long.mp3"), true);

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
    players.clear();

    playersSideBySide(base);
    return 0;
}
