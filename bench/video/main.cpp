// The video pages against the stand-in on loopback: the time from opening the video home to
// its fourth request's section (the categories) in the table, the time per scroll step over
// the filled home, the time from opening a live channel page to its first video frame, and on
// the on-demand pager the time from the push to the first frame and from an episode tap to
// that episode's first frame (median and range of several runs each). Prints the figures.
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
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool hasCategories(const QNVideoHomeViewController* page)
{
    const auto sections = page->dataArray();
    return std::any_of(sections.begin(), sections.end(), [](const auto& s) { return s->type == 3; });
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
    for (int run = 0; run < 5; ++run) {
        auto* page = new QNVideoBroadDetail2Controller;
        page->setChannel_id(run % 2 ? QStringLiteral("202") : QStringLiteral("201"));
        QElapsedTimer timer;
        timer.start();
        navigation->pushViewController(page, false);
        page->view();
        if (spinUntil([&] { return page->headerView() && !page->headerView()->view()->currentFrame().isNull(); },
                      30000))
            frameTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
        else
            std::printf("live page: run %d showed no frame within 30 s\n", run + 1);
        navigation->popToRootViewControllerAnimated(false);
        QCoreApplication::processEvents();
    }
    BenchStations::report("live page: open to the first video frame", frameTimes, "ms");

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
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("platform/networkStatus"));
    return 0;
}
