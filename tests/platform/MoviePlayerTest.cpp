// The movie player: its prepared state, load-state and finish notices and address rules over a
// scripted backend, then real playback through Qt Multimedia of the stand-in's media on loopback.
#include "platform/MoviePlayer.h"
#include "platform/Application.h"
#include "platform/ManualClock.h"
#include "platform/MoviePlayerStreamGuard.h"
#include "platform/MoviePlayerView.h"
#include "platform/MoviePlayerWorker.h"
#include "platform/MoviePlayerWorkerBackend.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "tests/support/EndlessAnswerServer.h"
#include "tests/support/ScriptedPlayerBackend.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/MediaStandIn.h"

#include <gtest/gtest.h>

#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QMutex>
#include <QTemporaryDir>
#include <QTimer>

#include <dlfcn.h>
#include <malloc.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using platform::MoviePlayer;
using platform::MoviePlayerBackend;
using testsupport::ScriptedPlayerBackend;
using Status = MoviePlayerBackend::MediaStatus;

namespace {

// The notices one player posts, as "load" and "finish <reason>".
struct PlayerNotices {
    explicit PlayerNotices(MoviePlayer* player)
    {
        auto& center = platform::NotificationCenter::defaultCenter();
        center.addObserver(
            MoviePlayer::LoadStateDidChangeNotification, &ctx,
            [this](const platform::Notification& n) {
                names << QStringLiteral("load");
                senders << n.sender();
            },
            player);
        center.addObserver(
            MoviePlayer::PlaybackDidFinishNotification, &ctx,
            [this](const platform::Notification& n) {
                names << QStringLiteral("finish %1")
                             .arg(n.userInfo.value(MoviePlayer::PlaybackDidFinishReasonUserInfoKey).toInt());
                senders << n.sender();
            },
            player);
    }
    int count(const QString& name) const { return int(names.count(name)); }
    QObject ctx;
    QStringList names;
    QList<QObject*> senders;
};

const QString FinishedEnded = QStringLiteral("finish 0");
const QString FinishedFailed = QStringLiteral("finish 1");
const QString FinishedStopped = QStringLiteral("finish 2");

struct ScriptedPlayer {
    ScriptedPlayer()
    {
        auto made = std::make_unique<ScriptedPlayerBackend>();
        backend = made.get();
        player = std::make_unique<MoviePlayer>(std::move(made));
    }
    ScriptedPlayerBackend* backend;
    std::unique_ptr<MoviePlayer> player;
};

} // namespace

TEST(MoviePlayer, TakesOnlyNetworkStreamAddresses)
{
    const std::pair<const char*, bool> cases[] = {
        {"http://h/live.m3u8", true},  {"HTTPS://h/a.mp3", true},      {"rtsp://h/s", true}, {"rtmp://h/s", true},
        {"file:///etc/passwd", false}, {"ftp://h/a", false},           {"", false},          {"/local/path", false},
        {"http:///no-host", false},    {"javascript:alert(1)", false},
    };
    for (const auto& [address, ok] : cases)
        EXPECT_EQ(MoviePlayer::isStreamURL(QUrl(QString::fromLatin1(address))), ok) << address;

    // A refused address leaves the player without content; playing it fails after the call.
    ScriptedPlayer s;
    PlayerNotices notices(s.player.get());
    s.player->setContentURL(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_TRUE(s.player->contentURL().isEmpty());
    EXPECT_TRUE(s.backend->source.isEmpty());
    s.player->play();
    EXPECT_FALSE(s.backend->calls.contains(QStringLiteral("play")));
    EXPECT_FALSE(notices.names.contains(FinishedFailed));
    testsupport::processEvents();
    EXPECT_EQ(notices.count(FinishedFailed), 1);

    // A stream address given before that failure arrives is not failed by it.
    s.player->play();
    s.player->setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/a.mp3")));
    s.player->play();
    testsupport::processEvents();
    EXPECT_EQ(notices.count(FinishedFailed), 1);
    s.backend->reportStatus(Status::Loaded);
    EXPECT_TRUE(s.player->isPreparedToPlay());
}

TEST(MoviePlayer, PreparedOnceTheNewAddressLoadsNotAfterStopOrAnError)
{
    ScriptedPlayer s;
    MoviePlayer& player = *s.player;
    PlayerNotices notices(&player);
    player.setInitialPlaybackTime(12.5);
    player.setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/a.mp3")));
    EXPECT_FALSE(player.isPreparedToPlay());
    player.play();
    s.backend->reportStatus(Status::Loaded);
    EXPECT_TRUE(player.isPreparedToPlay());
    EXPECT_TRUE(s.backend->calls.contains(QStringLiteral("seek 12500"))) << s.backend->calls.join(',').toStdString();
    s.backend->reportStatus(Status::Buffered);
    EXPECT_EQ(player.loadState(), MoviePlayer::LoadStatePlayable | MoviePlayer::LoadStatePlaythroughOK);

    // Stopped: not prepared, although the backend reads loaded and buffered again.
    player.stop();
    s.backend->reportStatus(Status::Loaded);
    s.backend->reportStatus(Status::Buffered);
    EXPECT_FALSE(player.isPreparedToPlay());
    EXPECT_EQ(player.loadState(), MoviePlayer::LoadStateUnknown);
    player.play();
    EXPECT_TRUE(player.isPreparedToPlay());

    // A new address: what the backend still reports of the old one does not count.
    player.setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/b.mp3")));
    EXPECT_FALSE(player.isPreparedToPlay());
    s.backend->reportStatus(Status::Buffered);
    EXPECT_TRUE(player.isPreparedToPlay()); // it passed through loading: the scripted backend loads at once

    s.backend->reportError(QStringLiteral("gone"));
    s.backend->reportError(QStringLiteral("gone again"));
    EXPECT_FALSE(player.isPreparedToPlay());

    // One load-state notice per status change and per failure; one failure per address; stop
    // while running.
    EXPECT_EQ(notices.count(FinishedFailed), 1);
    EXPECT_EQ(notices.count(FinishedStopped), 1);
    EXPECT_EQ(notices.count(QStringLiteral("load")), 9);
    for (QObject* sender : std::as_const(notices.senders))
        EXPECT_EQ(sender, &player);
}

TEST(MoviePlayer, AFailedOrNeverOpeningStreamStopsThePlayerAndItsPictureSaysSo)
{
    platform::ManualClock clock;
    platform::Clock::setCurrent(&clock);
    // How the stream fails: an error of its own, or no load within the opening deadline.
    const std::pair<const char*, std::function<void(ScriptedPlayer&)>> failures[] = {
        {"error", [](ScriptedPlayer& s) { s.backend->reportError(QStringLiteral("gone")); }},
        {"deadline",
         [&clock](ScriptedPlayer& s) {
             clock.advance(MoviePlayer::OpeningDeadlineMs - 1);
             EXPECT_EQ(s.player->playbackState(), MoviePlayer::PlaybackState::Playing);
             clock.advance(1);
         }},
    };
    for (const auto& [name, fail] : failures) {
        SCOPED_TRACE(name);
        ScriptedPlayer s;
        PlayerNotices notices(s.player.get());
        s.player->setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/a.mp4")));
        s.player->play();
        fail(s);
        EXPECT_EQ(notices.names.mid(notices.names.size() - 2), (QStringList{"load", FinishedFailed}));
        EXPECT_EQ(s.player->playbackState(), MoviePlayer::PlaybackState::Stopped);
        EXPECT_EQ(s.backend->calls.last(), "stop");
        EXPECT_EQ(s.player->view()->message(), MoviePlayer::FailureText);
        // A play tries again, with nothing said over the picture.
        s.player->play();
        EXPECT_EQ(s.player->playbackState(), MoviePlayer::PlaybackState::Playing);
        EXPECT_TRUE(s.player->view()->message().isEmpty());
    }

    // A stream that loads in time, or a player stopped meanwhile, meets no deadline.
    for (const bool loads : {true, false}) {
        ScriptedPlayer s;
        PlayerNotices notices(s.player.get());
        s.player->setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/a.mp4")));
        s.player->play();
        clock.advance(1000);
        if (loads)
            s.backend->reportStatus(Status::Loaded);
        else
            s.player->stop();
        clock.advance(MoviePlayer::OpeningDeadlineMs);
        EXPECT_EQ(notices.count(FinishedFailed), 0) << loads;
    }
    platform::Clock::setCurrent(nullptr);
}

TEST(MoviePlayer, EndOfMediaFinishesWithEndedAndStoppingAStoppedPlayerPostsNothing)
{
    ScriptedPlayer s;
    PlayerNotices notices(s.player.get());
    s.player->stop();
    EXPECT_TRUE(notices.names.isEmpty());
    s.player->setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/a.mp3")));
    s.player->play();
    s.backend->reportStatus(Status::EndOfMedia);
    EXPECT_EQ(notices.count(FinishedEnded), 1);
}

// --- Worker threads ------------------------------------------------------------------------

namespace {

// A player over the worker backend whose scripted backends hold their stop at the gate.
std::unique_ptr<MoviePlayer> gatedPlayer(const std::shared_ptr<ScriptedPlayerBackend::StopGate>& gate)
{
    return std::make_unique<MoviePlayer>(std::make_unique<platform::MoviePlayerWorkerBackend>([gate] {
        auto backend = std::make_unique<ScriptedPlayerBackend>();
        backend->stopGate = gate;
        return backend;
    }));
}

// The event loop turns: a timer of the application's thread fires.
bool eventLoopTurns()
{
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    return testsupport::waitUntil([&fired] { return fired; });
}

} // namespace

TEST(MoviePlayerWorkers, StopAndReleaseNeverWaitForAPipelineThatHoldsThem)
{
    EXPECT_NE(dynamic_cast<platform::MoviePlayerWorkerBackend*>(MoviePlayer().backend()), nullptr)
        << "the default backend runs on worker threads";

    auto gate = std::make_shared<ScriptedPlayerBackend::StopGate>();
    const int threadsBefore = platform::MoviePlayerWorker::runningThreads();
    auto player = gatedPlayer(gate);
    PlayerNotices notices(player.get());
    player->setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/live.m3u8")));
    player->play();
    EXPECT_EQ(player->playbackState(), MoviePlayer::PlaybackState::Playing);

    // A stop: the player is stopped at once; its backend's stop waits on a worker.
    player->stop();
    EXPECT_EQ(player->playbackState(), MoviePlayer::PlaybackState::Stopped);
    EXPECT_EQ(notices.count(FinishedStopped), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return gate->waiting() == 1; }));
    // Played again, the address loads in a new backend while the old one still waits.
    player->play();
    EXPECT_EQ(player->playbackState(), MoviePlayer::PlaybackState::Playing);
    EXPECT_TRUE(eventLoopTurns());

    // Released while playing: gone at once, the loop goes on, both stops wait.
    player.reset();
    ASSERT_TRUE(testsupport::waitUntil([&] { return gate->waiting() == 2; }));
    EXPECT_TRUE(eventLoopTurns());
    EXPECT_EQ(platform::MoviePlayerWorker::runningThreads(), threadsBefore + 2);

    gate->open();
    EXPECT_TRUE(testsupport::waitUntil([&] { return platform::MoviePlayerWorker::runningThreads() == threadsBefore; }));
    EXPECT_EQ(gate->stopsOnApplicationThread(), 0);
}

TEST(MoviePlayerWorkers, ReportsReachThePlayerAsTheyComeButNotThoseOfARetiredBackend)
{
    MoviePlayer player(std::make_unique<platform::MoviePlayerWorkerBackend>(
        [] { return std::make_unique<ScriptedPlayerBackend>(); }));
    auto* backend = static_cast<platform::MoviePlayerWorkerBackend*>(player.backend());
    PlayerNotices notices(&player);
    // Runs on the worker's thread with its scripted backend.
    const auto script = [](quint64 worker, std::function<void(ScriptedPlayerBackend&)> report) {
        return platform::MoviePlayerWorker::send(worker, 0, [report](MoviePlayerBackend& b) {
            report(static_cast<ScriptedPlayerBackend&>(b));
        });
    };
    player.setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/live.m3u8")));
    player.play();
    const quint64 first = backend->workerId();
    ASSERT_NE(first, 0u);
    script(first, [](ScriptedPlayerBackend& b) {
        b.reportStatus(Status::Loaded);
        b.reportPosition(1500);
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return player.isPreparedToPlay() && player.currentPlaybackTime() == 1.5; }));

    // A stalled stream shows as stalled, not as playing through; buffered again, it plays through.
    script(first, [](ScriptedPlayerBackend& b) { b.reportStatus(Status::Stalled); });
    EXPECT_TRUE(testsupport::waitUntil([&] { return player.loadState() == MoviePlayer::LoadStateStalled; }));
    script(first, [](ScriptedPlayerBackend& b) { b.reportStatus(Status::Buffered); });
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return player.loadState() == (MoviePlayer::LoadStatePlayable | MoviePlayer::LoadStatePlaythroughOK);
    }));

    // A new address plays in a new backend; the old one takes nothing more and its late reports
    // do not reach the player.
    script(first, [](ScriptedPlayerBackend& b) { b.reportError(QStringLiteral("late")); });
    player.setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/b.mp3")));
    EXPECT_EQ(player.currentPlaybackTime(), 0.0);
    EXPECT_FALSE(script(first, [](ScriptedPlayerBackend&) {}));
    const quint64 second = backend->workerId();
    EXPECT_NE(second, first);
    script(second, [](ScriptedPlayerBackend& b) { b.reportStatus(Status::Loaded); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return player.isPreparedToPlay(); }));
    EXPECT_EQ(notices.count(FinishedFailed), 0);
}

TEST(MoviePlayerWorkers, APlayTakesTheWorkerMadeAheadForItsKindAndHasTheNextOneMade)
{
    // Scripted backends named after the play during which they were made (on their workers).
    auto made = std::make_shared<std::atomic<int>>(0);
    auto play = std::make_shared<std::atomic<int>>(0);
    const auto makePlayer = [made, play] {
        return std::make_unique<MoviePlayer>(std::make_unique<platform::MoviePlayerWorkerBackend>(
            [made, play] {
                auto backend = std::make_unique<ScriptedPlayerBackend>();
                backend->setObjectName(QStringLiteral("made in play %1").arg(play->load()));
                ++*made;
                return backend;
            },
            std::function<void()>(), QStringLiteral("scripted")));
    };
    // Which backend the player's worker drives, and the address it was given.
    const auto driven = [](MoviePlayer& player) {
        auto seen = std::make_shared<std::pair<QMutex, QString>>();
        const quint64 worker = static_cast<platform::MoviePlayerWorkerBackend*>(player.backend())->workerId();
        platform::MoviePlayerWorker::send(worker, 0, [seen](MoviePlayerBackend& b) {
            QMutexLocker lock(&seen->first);
            seen->second = b.objectName() + QLatin1Char(' ') + static_cast<ScriptedPlayerBackend&>(b).source.path();
        });
        QString answer;
        testsupport::waitUntil([&] {
            QMutexLocker lock(&seen->first);
            answer = seen->second;
            return !answer.isEmpty();
        });
        return answer;
    };
    const auto playAt = [play](MoviePlayer& player, const QString& path) {
        ++*play;
        player.setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9") + path));
        player.play();
    };
    // The worker's backend reports that it plays.
    const auto starts = [](MoviePlayer& player) {
        const quint64 worker = static_cast<platform::MoviePlayerWorkerBackend*>(player.backend())->workerId();
        platform::MoviePlayerWorker::send(
            worker, 0, [](MoviePlayerBackend& b) { static_cast<ScriptedPlayerBackend&>(b).reportPosition(40); });
        return testsupport::waitUntil([&] { return player.currentPlaybackTime() > 0; });
    };

    // The first play makes its own worker; once it plays, one is made ahead for the next play.
    auto first = makePlayer();
    playAt(*first, QStringLiteral("/a.m3u8"));
    EXPECT_EQ(driven(*first), QStringLiteral("made in play 1 /a.m3u8"));
    EXPECT_EQ(made->load(), 1);
    ASSERT_TRUE(starts(*first));
    ASSERT_TRUE(testsupport::waitUntil([&] { return *made == 2; }));

    // Another player of the kind takes that one and has the next made; so does a new address
    // of the first player, also when the second's never started.
    auto second = makePlayer();
    playAt(*second, QStringLiteral("/b.mp3"));
    EXPECT_EQ(driven(*second), QStringLiteral("made in play 1 /b.mp3"));
    ASSERT_TRUE(starts(*second));
    ASSERT_TRUE(testsupport::waitUntil([&] { return *made == 3; }));
    playAt(*first, QStringLiteral("/c.mp3"));
    EXPECT_EQ(driven(*first), QStringLiteral("made in play 2 /c.mp3"));
    playAt(*first, QStringLiteral("/d.mp3"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return *made == 4; }));
    EXPECT_EQ(second->playbackState(), MoviePlayer::PlaybackState::Playing);
}

namespace {

// What the child processes run, skipped unless asked for by name.
bool inChild(const char* test)
{
    return qEnvironmentVariable("CITYMEDIA_MOVIE_PLAYER_CHILD") == QLatin1String(test);
}

// Runs this executable's test of that name (Suite.Case) in a process of its own, with the
// environment given.
std::pair<int, QString> runChild(const QString& test, QList<QPair<QString, QString>> environment = {})
{
    environment.append({QStringLiteral("CITYMEDIA_MOVIE_PLAYER_CHILD"), test.section(QLatin1Char('.'), 1)});
    return testsupport::runInChildProcess(test, environment);
}

// The value after "name: " on a line of output.
QString reported(const QString& output, const QString& name)
{
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(name + QStringLiteral(": ")))
            return line.mid(name.size() + 2).trimmed();
    }
    return {};
}

// Threads that start after the bound on memory pools.
constexpr int PoolTestThreads = 24;

// The memory pools (arenas) of glibc's allocator in the process.
int memoryPools()
{
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    malloc_info(0, out);
    std::fclose(out);
    const int pools = int(QByteArray(text, qsizetype(size)).count("<heap nr="));
    std::free(text);
    return pools;
}

} // namespace

TEST(MoviePlayerWorkers, ChildQuitsWithAPlayerHeld)
{
    if (!inChild("ChildQuitsWithAPlayerHeld"))
        GTEST_SKIP() << "run by AQuitWithAPlayerHeldEndsTheProcessAtOnceWithTheDefaultsWritten";
    // Torn down with the process's globals: that must not happen under a held pipeline.
    static struct Globals {
        ~Globals() { std::printf("globals torn down\n"); }
    } globals;
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(QStringLiteral("kept"), QStringLiteral("QuitTest"));
    std::printf("defaults: %s\nhome: %s\n", qPrintable(defaults.fileName()), qPrintable(QDir::homePath()));
    auto gate = std::make_shared<ScriptedPlayerBackend::StopGate>();
    auto* player = gatedPlayer(gate).release();
    player->setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/live.m3u8")));
    player->play();
    // As at the end of the application, whose main then finishes the process.
    platform::MoviePlayerWorker::setExitWait(platform::MoviePlayerWorker::QuitWaitMs);
    ASSERT_FALSE(platform::MoviePlayerWorker::finishAll(platform::MoviePlayerWorker::QuitWaitMs));
    std::printf("held at the end\n");
    std::fflush(stdout);
    const int code = platform::Application::finishProcess(3);
    std::printf("the process went on with %d\n", code);
}

TEST(MoviePlayerWorkers, AQuitWithAPlayerHeldEndsTheProcessAtOnceWithTheDefaultsWritten)
{
    if (inChild("ChildQuitsWithAPlayerHeld"))
        GTEST_SKIP();
    const auto [code, output] = runChild(QStringLiteral("MoviePlayerWorkers.ChildQuitsWithAPlayerHeld"));
    // The child's temporary home stays when its process ends at once.
    const QString home = reported(output, QStringLiteral("home"));
    QFile defaults(reported(output, QStringLiteral("defaults")));
    const bool read = defaults.open(QIODevice::ReadOnly);
    const QByteArray stored = defaults.readAll();
    if (home.contains(QStringLiteral("citymedia-test-")))
        QDir(home).removeRecursively();
    EXPECT_TRUE(output.contains(QStringLiteral("held at the end"))) << qPrintable(output);
    EXPECT_EQ(code, 3) << qPrintable(output);
    EXPECT_FALSE(output.contains(QStringLiteral("went on"))) << qPrintable(output);
    EXPECT_FALSE(output.contains(QStringLiteral("globals torn down"))) << qPrintable(output);
    EXPECT_TRUE(read && stored.contains("QuitTest=kept")) << stored.toStdString();
}

TEST(MoviePlayerWorkers, ChildBoundsItsMemoryPoolsThenStartsThreads)
{
    if (!inChild("ChildBoundsItsMemoryPoolsThenStartsThreads"))
        GTEST_SKIP() << "run by ThreadsStartedAfterTheBoundShareAFewMemoryPools";
    // As the application's start does, before its own threads.
    platform::MoviePlayerWorker::boundMemoryPools();
    std::printf("pools before: %d\n", memoryPools());
    // Threads that all allocate at once, as a play's worker and pipeline threads do.
    std::barrier allocated(PoolTestThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < PoolTestThreads; ++i) {
        threads.emplace_back([&allocated] {
            std::unique_ptr<char[]> block(new char[4096]);
            block[0] = 1;
            allocated.arrive_and_wait();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::printf("pools after: %d\n", memoryPools());
}

TEST(MoviePlayerWorkers, ThreadsStartedAfterTheBoundShareAFewMemoryPools)
{
    if (inChild("ChildBoundsItsMemoryPoolsThenStartsThreads"))
        GTEST_SKIP();
    // In a process of its own: in this one, the threads of earlier tests have fixed the
    // allocator's limit already, and their pools are counted.
    const auto [code, output] =
        runChild(QStringLiteral("MoviePlayerWorkers.ChildBoundsItsMemoryPoolsThenStartsThreads"));
    ASSERT_EQ(code, 0) << qPrintable(output);
    bool read = false;
    const int before = reported(output, QStringLiteral("pools before")).toInt(&read);
    ASSERT_TRUE(read) << qPrintable(output);
    const int after = reported(output, QStringLiteral("pools after")).toInt();
    ASSERT_LT(before, PoolTestThreads) << "the threads could share the pools already there";
    EXPECT_LE(after, std::max(before, platform::MoviePlayerWorker::MemoryPools)) << qPrintable(output);
}

TEST(MoviePlayerWorkers, TheEndOfTheApplicationWaitsABoundedTimeForAHeldPipeline)
{
    auto gate = std::make_shared<ScriptedPlayerBackend::StopGate>();
    auto player = gatedPlayer(gate);
    player->setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/live.m3u8")));
    player->play();
    // Every worker is retired; the one held at its stop is given up after the bound.
    EXPECT_FALSE(platform::MoviePlayerWorker::finishAll(50));
    EXPECT_EQ(gate->waiting(), 1);
    gate->open();
    EXPECT_TRUE(platform::MoviePlayerWorker::finishAll(5000));
    // The player whose worker went plays no more and takes commands without harm.
    player->play();
    player->stop();
    player.reset();
    EXPECT_EQ(gate->stopsOnApplicationThread(), 0);
}

// --- Real playback -------------------------------------------------------------------------

namespace {

class MoviePlayerMedia : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        standin::MediaStandIn::install(server);
    }
    QUrl url(const QString& path) const { return QUrl(server.baseUrl().toString() + path); }

    standin::HttpServer server;
};

} // namespace

TEST_F(MoviePlayerMedia, ThreePlayersPlayAtOnceAndLiveHasNoDuration)
{
    const QStringList paths = {QStringLiteral("/live/live1/playlist.m3u8"), QStringLiteral("/live/live2/playlist.m3u8"),
                               QStringLiteral("/media/long.mp3")};
    std::vector<std::unique_ptr<MoviePlayer>> players;
    for (const QString& path : paths) {
        players.push_back(std::make_unique<MoviePlayer>());
        players.back()->setContentURL(url(path));
        players.back()->play();
    }
    const bool progressed = testsupport::waitUntil(
        [&] {
            return std::all_of(players.begin(), players.end(),
                               [](const auto& p) { return p->currentPlaybackTime() > 1.0; });
        },
        30000);
    for (const auto& p : players)
        EXPECT_GT(p->currentPlaybackTime(), 1.0) << p->contentURL().toString().toStdString();
    ASSERT_TRUE(progressed);
    EXPECT_TRUE(players[0]->isPreparedToPlay());
    EXPECT_EQ(players[0]->duration(), 0.0);
    EXPECT_EQ(players[1]->duration(), 0.0);
    EXPECT_NEAR(players[2]->duration(), 180.0, 1.0);
    EXPECT_EQ(players[0]->playbackState(), MoviePlayer::PlaybackState::Playing);
    // The streams are read through libsoup 2.4, whose sources survive a pipeline going mid-read.
    EXPECT_EQ(dlopen("libsoup-3.0.so.0", RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST(MoviePlayerHttpLibrary, HoldsWhenGStreamerLoadsEveryPluginIntoTheProcess)
{
    // A registry to build and no scanner helper: GStreamer's start loads every plugin into the
    // process that starts it, libsoup 3 with the WebRTC plugin's libraries among them.
    QTemporaryDir registry;
    ASSERT_TRUE(registry.isValid());
    const auto [code, output] = runChild(QStringLiteral("MoviePlayerMedia.ThreePlayersPlayAtOnceAndLiveHasNoDuration"),
                                         {{QStringLiteral("GST_REGISTRY_FORK"), QStringLiteral("no")},
                                          {QStringLiteral("GST_REGISTRY"), registry.filePath(QStringLiteral("reg.bin"))}});
    EXPECT_EQ(code, 0) << qPrintable(output);
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << qPrintable(output);
    EXPECT_TRUE(output.contains(QStringLiteral("HTTP streams are read through libsoup 2.4"))) << qPrintable(output);
    EXPECT_TRUE(QFileInfo::exists(registry.filePath(QStringLiteral("reg.bin"))));
}

TEST_F(MoviePlayerMedia, AnMp3SeeksNearItsTargetAndIsNotPreparedAfterStop)
{
    MoviePlayer player;
    PlayerNotices notices(&player);
    player.setContentURL(url(QStringLiteral("/media/long.mp3")));
    player.play();
    ASSERT_TRUE(testsupport::waitUntil([&] { return player.isPreparedToPlay() && player.duration() > 0; }, 20000));
    player.setCurrentPlaybackTime(90);
    ASSERT_TRUE(testsupport::waitUntil([&] { return player.currentPlaybackTime() >= 90; }, 20000));
    EXPECT_LT(player.currentPlaybackTime(), 95);
    EXPECT_GE(player.playableDuration(), player.currentPlaybackTime());

    const int loadNotices = notices.count(QStringLiteral("load"));
    player.stop();
    EXPECT_FALSE(player.isPreparedToPlay());
    // The backend reports its status again after a stop; the player stays unprepared.
    testsupport::waitUntil([&] { return notices.count(QStringLiteral("load")) > loadNotices + 1; }, 3000);
    EXPECT_FALSE(player.isPreparedToPlay());
    EXPECT_EQ(notices.count(FinishedStopped), 1);
    player.play();
    EXPECT_TRUE(testsupport::waitUntil([&] { return player.isPreparedToPlay(); }, 10000));
}

TEST_F(MoviePlayerMedia, StoppedWhileLoadingAndPlayedAgainItPlaysFromTheStart)
{
    for (const QString& path : {QStringLiteral("/media/long.mp3"), QStringLiteral("/live/live3/playlist.m3u8")}) {
        MoviePlayer player;
        player.setContentURL(url(path));
        player.play();
        ASSERT_TRUE(testsupport::waitUntil([&] { return player.currentPlaybackTime() > 0; }, 20000))
            << path.toStdString();
        player.stop();
        player.setContentURL(url(path)); // the same address, as the radio gives it again
        player.play();
        EXPECT_LT(player.currentPlaybackTime(), 0.5) << path.toStdString();
        EXPECT_TRUE(testsupport::waitUntil([&] { return player.currentPlaybackTime() > 1.0; }, 20000))
            << path.toStdString();
        player.stop();
        player.play(); // and without giving it again
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return player.isPreparedToPlay() && player.currentPlaybackTime() > 0.2; }, 20000))
            << path.toStdString();
    }
}

TEST_F(MoviePlayerMedia, FinishNoticesCarryThePlayerAndTheReason)
{
    MoviePlayer ends;
    MoviePlayer missing;
    PlayerNotices endNotices(&ends);
    PlayerNotices missingNotices(&missing);
    ends.setContentURL(url(QStringLiteral("/media/short-1.mp3")));
    missing.setContentURL(url(QStringLiteral("/media/missing.mp3")));
    ends.play();
    missing.play();
    ASSERT_TRUE(testsupport::waitUntil([&] { return endNotices.names.contains(FinishedEnded); }, 20000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return missingNotices.names.contains(FinishedFailed); }, 20000));
    EXPECT_EQ(missingNotices.count(FinishedFailed), 1);
    EXPECT_FALSE(missing.isPreparedToPlay());
    EXPECT_FALSE(endNotices.names.contains(FinishedFailed));
    for (QObject* sender : std::as_const(endNotices.senders))
        EXPECT_EQ(sender, &ends);
    for (QObject* sender : std::as_const(missingNotices.senders))
        EXPECT_EQ(sender, &missing);
}

TEST_F(MoviePlayerMedia, VideoFramesArePaintedByAspectFitOrFill)
{
    MoviePlayer player;
    platform::MoviePlayerView* view = player.view();
    view->resize(100, 100);
    player.setContentURL(url(QStringLiteral("/media/clip.mp4")));
    player.play();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !view->currentFrame().isNull(); }, 20000));
    EXPECT_EQ(view->currentFrame().size(), QSize(160, 120));
    EXPECT_EQ(view->videoRect(), QRectF(0, 12.5, 100, 75));
    player.setScalingMode(MoviePlayer::ScalingMode::AspectFill);
    EXPECT_NEAR(view->videoRect().width(), 133.33, 0.01);
    EXPECT_EQ(view->videoRect().height(), 100);
    EXPECT_FALSE(view->grab().toImage().isNull());
    testsupport::saveWidgetPicture(view, QStringLiteral("movie-player-view-fill"));
}

// --- Hostile streams ------------------------------------------------------------------------

namespace {

// The times files in a folder are opened, as inotify tells, while this lives.
class FolderOpens {
public:
    explicit FolderOpens(const QString& folder)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
    }
    ~FolderOpens() { ::close(m_fd); }
    int count()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                ++m_opens;
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        return m_opens;
    }

private:
    int m_fd;
    int m_opens = 0;
};

// A playlist answer of the stand-in's, as HLS.
standin::HttpResponse playlistAnswer(const QByteArray& body)
{
    standin::HttpResponse response = standin::HttpResponse::text(body);
    response.contentType = "application/vnd.apple.mpegurl";
    return response;
}

} // namespace

TEST_F(MoviePlayerMedia, ARemotePlaylistOpensNothingButHttpWhileTheApplicationsOwnFilesPlay)
{
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    const QString segment = local.filePath(QStringLiteral("local.ts"));
    const QString key = local.filePath(QStringLiteral("key.bin"));
    ASSERT_TRUE(
        QFile::copy(standin::MediaStandIn::mediaDirectory() + QStringLiteral("/live/tv1/segment00000.ts"), segment));
    QFile keyFile(key);
    ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly) && keyFile.write(QByteArray(16, 'k')) == 16);
    keyFile.close();
    const QByteArray served = url(QStringLiteral("/live/tv1/0.ts")).toEncoded();
    const QByteArray head = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n";
    const std::pair<const char*, QByteArray> playlists[] = {
        {"segment", head + "#EXTINF:2.0,\n" + QUrl::fromLocalFile(segment).toEncoded() + "\n#EXT-X-ENDLIST\n"},
        {"key",
         head + "#EXT-X-KEY:METHOD=AES-128,URI=\"" + QUrl::fromLocalFile(key).toEncoded() + "\"\n#EXTINF:2.0,\n"
             + served + "\n#EXT-X-ENDLIST\n"},
    };
    FolderOpens opens(local.path());
    for (const auto& [name, playlist] : playlists) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral("/hostile/%1.m3u8").arg(QLatin1String(name));
        server.route(path, [body = playlist](const standin::HttpRequest&) { return playlistAnswer(body); });
        MoviePlayer player;
        PlayerNotices notices(&player);
        player.setContentURL(url(path));
        player.play();
        ASSERT_TRUE(testsupport::waitUntil([&] { return notices.names.contains(FinishedFailed); }, 60000));
        EXPECT_EQ(player.playbackState(), MoviePlayer::PlaybackState::Stopped);
        EXPECT_EQ(opens.count(), 0) << "a local file named by a remote playlist was opened";
    }

    // What the application itself plays from a file of its own (a page's sound) still plays.
    QMediaPlayer own;
    QAudioOutput output;
    own.setAudioOutput(&output);
    own.setSource(QUrl::fromLocalFile(standin::MediaStandIn::mediaDirectory() + QStringLiteral("/media/short-1.mp3")));
    own.play();
    EXPECT_TRUE(testsupport::waitUntil([&] { return own.position() > 0; }, 20000));
    EXPECT_EQ(own.error(), QMediaPlayer::NoError);
}

TEST(MoviePlayerHostileServers, APlaylistPastItsBoundFailsTheStreamWithMemoryKept)
{
    standin::HttpServer media;
    ASSERT_TRUE(media.listen());
    standin::MediaStandIn::install(media);
    const QByteArray live = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n";
    QByteArray segments = live;
    for (int i = 0; i < 3; ++i)
        segments += "#EXTINF:2.0,\n" + media.baseUrl().toEncoded() + "/live/tv1/" + QByteArray::number(i) + ".ts\n";
    // Playlists without end: at once, or on the first reload of a live playlist that played.
    for (const int endlessFrom : {1, 2}) {
        SCOPED_TRACE(endlessFrom);
        std::atomic<int> asked{0};
        testsupport::EndlessAnswerServer server([&](const QByteArray&) {
            testsupport::EndlessAnswerServer::Answer answer;
            answer.head = "HTTP/1.1 200 OK\r\nContent-Type: application/vnd.apple.mpegurl\r\nConnection: close\r\n";
            if (++asked >= endlessFrom) {
                answer.head += "Transfer-Encoding: chunked\r\n\r\n";
                answer.body = QByteArray::number(live.size(), 16) + "\r\n" + live + "\r\n";
            } else {
                answer.head += "Content-Length: " + QByteArray::number(segments.size()) + "\r\n\r\n";
                answer.body = segments;
                answer.endless = false;
                answer.closeAfter = true;
            }
            return answer;
        });
        MoviePlayer player;
        PlayerNotices notices(&player);
        player.setContentURL(server.url(QStringLiteral("/live.m3u8")));
        player.play();
        // Bounded for a reader that would take everything: it never fails, the server goes on.
        const qint64 enough = 64 * 1024 * 1024;
        testsupport::waitUntil([&] { return notices.names.contains(FinishedFailed) || server.pushed() > enough; },
                               60000);
        EXPECT_TRUE(notices.names.contains(FinishedFailed));
        EXPECT_LE(server.mostPushedOnOneConnection(),
                  platform::MoviePlayerStreamGuard::PlaylistBytes
                      + testsupport::EndlessAnswerServer::kernelBufferBytes() + 2 * 1024 * 1024);
    }
}

TEST(MoviePlayerHostileServers, AStreamThatNeverStartsFailsAtTheOpeningDeadline)
{
    // A length of 100 MB stated, then nothing.
    testsupport::EndlessAnswerServer server([](const QByteArray&) {
        testsupport::EndlessAnswerServer::Answer answer;
        answer.head = "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nContent-Length: 104857600\r\n\r\n";
        answer.endless = false;
        return answer;
    });
    platform::ManualClock clock;
    platform::Clock::setCurrent(&clock);
    MoviePlayer player;
    PlayerNotices notices(&player);
    player.setContentURL(server.url(QStringLiteral("/programme.mp4")));
    player.play();
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.requestCount() >= 1; }));
    EXPECT_FALSE(notices.names.contains(FinishedFailed));
    clock.advance(MoviePlayer::OpeningDeadlineMs);
    EXPECT_TRUE(notices.names.contains(FinishedFailed));
    EXPECT_EQ(player.playbackState(), MoviePlayer::PlaybackState::Stopped);
    EXPECT_EQ(player.view()->message(), MoviePlayer::FailureText);
    platform::Clock::setCurrent(nullptr);
}
