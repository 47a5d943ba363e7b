// Scrolls a table of rows of varying height from top to bottom and reports the time per
// scroll step, the cells made and the resident memory, for growing row counts.
#include "bench/support/ResidentMemory.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Rows : platform::TableViewDataSource, platform::TableViewDelegate {
    int count = 0;
    int numberOfRowsInSection(platform::TableView*, int) override { return count; }
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override
    {
        platform::TableViewCell* cell = table->dequeueReusableCell(QStringLiteral("row"), path);
        cell->textLabel()->setText(QStringLiteral("第 %1 行").arg(path.row));
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& path) override
    {
        return 44 + (path.row * 37 % 5) * 16; // 44 to 108 points
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("%8s %8s %12s %12s %12s %8s %14s %14s\n", "rows", "steps", "median_us", "p95_us", "reload_ms", "cells",
                "rss_before_kB", "rss_after_kB");
    for (int count : {1000, 10000, 100000}) {
        Rows rows;
        rows.count = count;
        platform::TableView table;
        table.resize(375, 667);
        table.registerClass<platform::TableViewCell>(QStringLiteral("row"));
        table.show();
        table.setDelegate(&rows);
        QElapsedTimer reload;
        reload.start();
        table.setDataSource(&rows); // reloads: every row's height, the first screen of cells
        const long before = residentKilobytes();
        const double reloadMs = reload.nsecsElapsed() / 1e6;

        // One step is a third of a screen, as a quick flick moves; each step also paints and runs
        // the events it posted.
        std::vector<double> steps;
        const double end = table.maximumContentOffset().y();
        QElapsedTimer clock;
        for (double y = 0; y <= end; y += 222) {
            clock.start();
            table.setContentOffset(QPointF(0, y));
            table.viewport()->repaint();
            // What the event loop does between two frames (posted moves and updates).
            QCoreApplication::processEvents();
            steps.push_back(clock.nsecsElapsed() / 1e3);
        }
        std::sort(steps.begin(), steps.end());
        std::printf("%8d %8zu %12.1f %12.1f %12.1f %8d %14ld %14ld\n", count, steps.size(), steps[steps.size() / 2],
                    steps[size_t(steps.size() * 0.95)], reloadMs, table.numberOfCellsMade(), before,
                    residentKilobytes());
    }
    return 0;
}
