// The audio home against the stand-in on loopback: the time per scroll step from the top of the
// filled home to its bottom and back, each step a scroll event (the header is laid out again only
// when a pull changes its shape), then the header laid out alone, alternating between pulled and
// at rest (median and range over all steps of ten runs). Prints the figures.
#include "bench/stations/BenchStations.h"
#include "bench/support/SpinUntil.h"
#include "features/audio/QNAudioHomeViewController.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/Window.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool hasCategories(const QNAudioHomeViewController* page)
{
    const auto rows = page->dataArray();
    return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row->type == 3; });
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
    BenchStations::report("audio home: one scroll step (30 points)", scrollSteps, "us");
    BenchStations::report("audio home: header build alone", headerBuilds, "us");
    return 0;
}
