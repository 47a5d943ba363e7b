// The video pages against the stand-in on loopback: the time from opening the video home to
// its fourth request's section (the categories) in the table, the time per scroll step over
// the filled home, the time from opening a live channel page to its first video frame beside a
// bare Qt player's first frame of the same streams, and on the on-demand pager the time from
// the push to the first frame and from an episode tap to that episode's first frame (median
// and range of several runs each). Then the longest time the application's thread spends in
// one step of its event loop when a live channel page or the pager is left while its stream
// plays: with the players' Qt Multimedia backend driven on that thread (as before players ran
// on worker threads) and with the players as they are. Prints the figures.
#include "bench/stations/BenchStations.h"
#include "bench/support/SpinUntil.h"
#include "features/video/QNVideoBroadDetail2Controller.h"
#include "features/video/QNVideoDetailCell.h"
#include "features/video/QNVideoDetailController.h"
#include "features/video/QNVideoHomeViewController.h"
#include "features/video/QNVideoPagePlayer.h"
#include "features/video/QNVideoPageViewController.h"
#include "platform/MoviePlayer.h"
#include "platform/MoviePlayerView.h"
#include "platform/QtMultimediaPlayerBackend.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"

#include <QApplication>
#include <QAudioOutput>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QPointer>
#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool hasCategories(const QNVideoHomeViewController* page)
{
    const auto sections = page->dataArray();
    return std::any_of(sections.begin(), sections.end(), [](const auto& s) { return s->type == 3; });
}

// The longest single step of the application thread's work from leave() on until the page has
// gone and settleMs more have passed: leave() itself, then each event-processing call.
double longestStepLeaving(const std::function<void()>& leave, const QPointer<QObject>& page, int settleMs)
{
    QElapsedTimer step;
    step.start();
    leave();
    double longest = double(step.nsecsElapsed()) / 1e6;
    QElapsedTimer settled;
    bool gone = false;
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (!gone && page.isNull()) {
            gone = true;
            settled.start();
        }
        if (gone && settled.elapsed() >= settleMs)
            break;
        step.restart();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        longest = std::max(longest, double(step.nsecsElapsed()) / 1e6);
        QThread::usleep(200);
    }
    return longest;
}

// A bare Qt player (player, audio output, video sink) made for the address: to its first frame.
double barePlayerFirstFrame(const QUrl& url)
{
    QElapsedTimer timer;
    timer.start();
    QMediaPlayer player;
    QAudioOutput output;
    QVideoSink sink;
    player.setAudioOutput(&output);
    player.setVideoSink(&sink);
    bool framed = false;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, [&framed](const QVideoFrame& f) { framed |= f.isValid(); });
    player.setSource(url);
    player.play();
    if (!spinUntil([&] { return framed; }, 30000))
        return -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    BenchStations stations;
    QApplication app(argc, argv);
    if (!stations.start()) {
        std::printf("cannot listen on loopback\n");
        return 1;
    }

    platform::Window window;
    auto* navigation = new platform::NavigationController(new platform::ViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();

    // The home: open to the categories' section, then scroll it in steps of a third of a screen.
    std::vector<double> homeTimes;
    std::vector<double> scrollSteps;
    for (int run = 0; run < 10; ++run) {
        auto* page = new QNVideoHomeViewController;
        QElapsedTimer timer;
        timer.start();
        navigation->pushViewController(page, false);
        page->view();
        if (!spinUntil([&] { return hasCategories(page); }, 30000)) {
            std::printf("home: run %d did not fill within 30 s\n", run + 1);
        } else {
            page->tableView()->viewport()->repaint();
            homeTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
            platform::TableView* table = page->tableView();
            const double end = table->maximumContentOffset().y();
            for (int pass = 0; pass < 2; ++pass) {
                for (double y = 0; y <= end; y += 222) {
                    QElapsedTimer step;
                    step.start();
                    table->setContentOffset(QPointF(0, pass == 0 ? y : end - y));
                    table->viewport()->repaint();
                    QCoreApplication::processEvents();
                    scrollSteps.push_back(double(step.nsecsElapsed()) / 1e3);
                }
            }
        }
        navigation->popToRootViewControllerAnimated(false);
        QCoreApplication::processEvents();
    }
    BenchStations::report("video home: open to the 4th section shown", homeTimes, "ms");
    BenchStations::report("video home: one scroll step (222 points)", scrollSteps, "us");

    // The live channel page: open to the first frame of the channel's H.264 picture.
    std::vector<double> frameTimes;
    std::vector<double> answerTimes;
    for (int run = 0; run < 5; ++run) {
        auto* page = new QNVideoBroadDetail2Controller;
        page->setChannel_id(run % 2 ? QStringLiteral("202") : QStringLiteral("201"));
        QElapsedTimer timer;
        timer.start();
        navigation->pushViewController(page, false);
        page->view();
        if (spinUntil([&] { return page->model().has_value(); }, 30000))
            answerTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (spinUntil([&] { return page->headerView() && !page->headerView()->view()->currentFrame().isNull(); },
                      30000))
            frameTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
        else
            std::printf("live page: run %d showed no frame within 30 s\n", run + 1);
        navigation->popToRootViewControllerAnimated(false);
        QCoreApplication::processEvents();
    }
    BenchStations::report("live page: open to the channel's answer", answerTimes, "ms");
    BenchStations::report("live page: open to the first video frame", frameTimes, "ms");

    // Anchor: a bare Qt player on the same two streams.
    std::vector<double> bareTimes;
    for (int run = 0; run < 5; ++run) {
        const QString tv = run % 2 ? QStringLiteral("tv2") : QStringLiteral("tv1");
        const double ms =
            barePlayerFirstFrame(QUrl(stations.station.baseUrl().toString() + QStringLiteral("/live/%1/playlist.m3u8").arg(tv)));
        if (ms >= 0)
            bareTimes.push_back(ms);
        else
            std::printf("bare player: run %d showed no frame within 30 s\n", run + 1);
    }
    BenchStations::report("anchor: bare Qt player to the first frame", bareTimes, "ms");

    // The on-demand pager over the three-episode series: push to the first frame of episode 1,
    // then a tap on episode 2 to its first frame.
    std::vector<double> pagerTimes;
    std::vector<double> episodeTimes;
    for (int run = 0; run < 5; ++run) {
        auto* pager = new QNVideoPageViewController;
        pager->setVideo_id(QStringLiteral("5001"));
        QElapsedTimer timer;
        timer.start();
        navigation->pushViewController(pager, false);
        pager->view();
        QNVideoDetailController* detail = pager->detailPage();
        platform::MoviePlayer* player = detail->pagePlayer()->player();
        int frames = 0;
        QObject::connect(player->view(), &platform::MoviePlayerView::frameChanged, [&frames] { ++frames; });
        if (spinUntil([&] { return frames > 0; }, 30000))
            pagerTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
        else
            std::printf("pager: run %d showed no frame within 30 s\n", run + 1);
        if (detail->model() && detail->model()->playArray.size() >= 2) {
            QNVideoDetailCell cell;
            cell.setData(detail->model());
            cell.setDelegate(detail);
            timer.restart();
            cell.episodeClicked(2);
            frames = 0;
            if (spinUntil([&] { return frames > 0 && player->contentURL().fileName() == "short-video-2.mp4"; }, 30000))
                episodeTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
            else
                std::printf("pager: run %d showed no frame of episode 2 within 30 s\n", run + 1);
        }
        navigation->popToRootViewControllerAnimated(false);
        QCoreApplication::processEvents();
    }
    BenchStations::report("on-demand pager: push to the first frame", pagerTimes, "ms");
    BenchStations::report("on-demand pager: episode tap to its first frame", episodeTimes, "ms");

    // Leaving a page while its stream plays: the longest step of the application's thread.
    for (const bool onThisThread : {true, false}) {
        if (onThisThread)
            platform::MoviePlayer::setDefaultBackendFactory(
                [] { return std::make_unique<platform::QtMultimediaPlayerBackend>(); });
        else
            platform::MoviePlayer::setDefaultBackendFactory({});
        const char* how = onThisThread ? "players on this thread" : "players on workers";
        std::vector<double> popGaps;
        std::vector<double> backGaps;
        std::vector<double> pagerGaps;
        for (int run = 0; run < 4; ++run) {
            for (const bool byBackButton : {false, true}) {
                auto* page = new QNVideoBroadDetail2Controller;
                page->setChannel_id(run % 2 ? QStringLiteral("202") : QStringLiteral("201"));
                navigation->pushViewController(page, false);
                page->view();
                if (!spinUntil([&] { return page->headerView() && page->headerView()->currentPlaybackTime() > 1.0; },
                               30000)) {
                    std::printf("live page (%s): run %d did not play within 30 s\n", how, run + 1);
                }
                const QPointer<QObject> gone(page);
                const double ms = longestStepLeaving(
                    [&] {
                        if (byBackButton)
                            page->videoDetailPlayView(0);
                        else
                            navigation->popToRootViewControllerAnimated(false);
                    },
                    gone, 300);
                (byBackButton ? backGaps : popGaps).push_back(ms);
                spinUntil([] { return false; }, 200);
            }
            auto* pager = new QNVideoPageViewController;
            pager->setVideo_id(QStringLiteral("5001"));
            navigation->pushViewController(pager, false);
            pager->view();
            platform::MoviePlayer* player = pager->detailPage()->pagePlayer()->player();
            if (!spinUntil([&] { return player->currentPlaybackTime() > 1.0; }, 30000))
                std::printf("pager (%s): run %d did not play within 30 s\n", how, run + 1);
            const QPointer<QObject> gone(pager);
            pagerGaps.push_back(
                longestStepLeaving([&] { navigation->popToRootViewControllerAnimated(false); }, gone, 300));
            spinUntil([] { return false; }, 200);
        }
        std::printf("-- %s\n", how);
        BenchStations::report("live page popped to the root: longest step", popGaps, "ms");
        BenchStations::report("live page by its back button: longest step", backGaps, "ms");
        BenchStations::report("on-demand pager popped: longest step", pagerGaps, "ms");
    }
    platform::MoviePlayer::setDefaultBackendFactory({});
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("platform/networkStatus"));
    return 0;
}
