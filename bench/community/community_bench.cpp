// Lays out 1,000 comments and 500 report cards (the row layouts measure every text once) and
// scrolls a list of each from top to bottom: the layout time, the time per scroll step, the rows
// made and the resident memory.
#include "bench/support/ResidentMemory.h"
#include "features/community/QNCommentCell.h"
#include "features/community/QNCommentFrames.h"
#include "features/community/QNCommunityCell.h"
#include "features/community/QNCommunityFrames.h"
#include "platform/TableView.h"
#include "platform/TableViewDelegate.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Six names, one of them empty, so rows without a name are laid out too.
const QStringList kNames = {QStringLiteral("晨跑的人"),
                            QStringLiteral("江畔听风"),
                            QStringLiteral("老街坊"),
                            QStringLiteral("夜归人"),
                            QString(),
                            QStringLiteral("骑车上班族的一天")};
// From one short sentence to a paragraph repeated three times, for rows of very different heights.
// Four texts against six names give twelve pairings as the index runs.
const QStringList kTexts = {
    QStringLiteral("说得对。"),
    QStringLiteral("这个问题反映好几次了，希望这次能解决。"),
    QStringLiteral("昨天路过也看到了，确实是这样，附近的居民都很着急，希望相关部门早点处理，谢谢小编关注！"),
    QStringLiteral(
        "公交站台的顶棚漏水好几天了，下雨天等车的人只能撑伞，希望有关部门尽快来修一下。联系电话13900000001。")
        .repeated(3),
};

// Data source and delegate in one, answering both content and height from the same precomputed
// frames. Rows are looked up without a range check, so the vector must not shrink while a table
// uses it.
struct Comments : platform::TableViewDataSource, platform::TableViewDelegate {
    std::vector<std::shared_ptr<QNCommentFrames>> rows;
    int numberOfRowsInSection(platform::TableView*, int) override { return int(rows.size()); }
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override
    {
        QNCommentCell* cell = QNCommentCell::cellWithTableView(table);
        cell->setCommentFrame(rows[size_t(path.row)]);
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& path) override
    {
        return rows[size_t(path.row)]->cellHeight();
    }
};

struct Cards : platform::TableViewDataSource, platform::TableViewDelegate {
    std::vector<std::shared_ptr<QNCommunityFrames>> rows;
    int numberOfRowsInSection(platform::TableView*, int) override { return int(rows.size()); }
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override
    {
        QNCommunityCell* cell = QNCommunityCell::cellWithTableView(table);
        cell->setCommunityFrame(rows[size_t(path.row)]);
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& path) override
    {
        // The row is 3 points lower than the frame's own height: a frame of 100 gives a row of 97.
        return rows[size_t(path.row)]->cellHeight() - 3;
    }
};

// Units differ: scroll steps are in microseconds, the reload in milliseconds.
struct Scroll {
    size_t steps = 0;
    double medianUs = 0;
    double p95Us = 0;
    double reloadMs = 0;
    int cells = 0;
};

// Scrolls the table by a third of a screen at a time, painting and running the posted events.
Scroll scroll(platform::TableView& table, platform::TableViewDataSource* source)
{
    Scroll result;
    QElapsedTimer reload;
    reload.start();
    table.setDataSource(source);
    result.reloadMs = reload.nsecsElapsed() / 1e6;
    std::vector<double> steps;
    // Read only after the data source is set, since the scrollable range depends on the rows.
    const double end = table.maximumContentOffset().y();
    QElapsedTimer clock;
    // Goes on while the offset is within range, so the last stop can fall short of the end: a
    // range of 1000 gives 0, 222, 444, 666 and 888, five steps.
    for (double y = 0; y <= end; y += 222) {
        clock.start();
        table.setContentOffset(QPointF(0, y));
        // repaint() paints at once, inside the timed step; update() would only schedule it.
        table.viewport()->repaint();
        QCoreApplication::processEvents();
        steps.push_back(clock.nsecsElapsed() / 1e3);
    }
    std::sort(steps.begin(), steps.end());
    result.steps = steps.size();
    result.medianUs = steps[steps.size() / 2];
    // The index is cut to a whole number and stays below the size: 100 steps give index 95, a
    // single step gives 0.
    result.p95Us = steps[size_t(steps.size() * 0.95)];
    result.cells = table.numberOfCellsMade();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Taken after QApplication exists, so the baseline already includes Qt's own start-up memory.
    const long start = residentKilobytes();

    // Declared before the tables, so the rows outlive the table that points at them.
    Comments comments;
    QElapsedTimer layout;
    layout.start();
    for (int i = 0; i < 1000; ++i) {
        QNComment comment;
        comment.comment_id = QString::number(i);
        comment.user_name = kNames[i % kNames.size()];
        // Days run from 01 to 28 and start again, with a leading zero: index 27 gives 28, index 28
        // gives 01.
        comment.create_time = QStringLiteral("2015-06-%1 20:15").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        comment.content = kTexts[i % kTexts.size()];
        comment.comment_zan_num = i % 37;
        // Every fifth comment, from index 0 on, gets status "0": 200 of the 1,000.
        comment.status = i % 5 ? QStringLiteral("1") : QStringLiteral("0");
        // The frame is built inside the timed loop, so the layout figure also includes filling in
        // the record.
        comments.rows.push_back(std::make_shared<QNCommentFrames>(comment));
    }
    const double commentLayoutMs = layout.nsecsElapsed() / 1e6;

    Cards cards;
    layout.restart();
    for (int i = 0; i < 500; ++i) {
        QNCommunity report;
        report.community_id = QString::number(5000 + i);
        report.user_name = kNames[i % kNames.size()];
        report.date_publish = QStringLiteral("2015-06-01 20:15");
        // Shifted by one against the names, so cards pair names and texts differently from the
        // comments above.
        report.content = kTexts[(i + 1) % kTexts.size()];
        report.comment_num = i % 80;
        // Addresses the image loader does not fetch: the layout and the drawing, not the network.
        for (int p = 0; p < i % 13; ++p)
            report.previews << QStringLiteral("standin:photo-%1-%2.jpg").arg(i).arg(p);
        // The previews were filled before this, as the frame is built from the finished report.
        // Their number cycles from 0 to 12: card 25 has twelve, card 26 none.
        cards.rows.push_back(std::make_shared<QNCommunityFrames>(report));
    }
    const double cardLayoutMs = layout.nsecsElapsed() / 1e6;
    // Covers the frames of both lists, before either table exists.
    const long afterLayout = residentKilobytes();

    std::printf("%-9s %6s %10s %8s %10s %10s %10s %6s %12s\n", "list", "rows", "layout_ms", "steps", "median_us",
                "p95_us", "reload_ms", "cells", "rss_after_kB");
    platform::TableView commentTable;
    commentTable.resize(375, 667 - 64 - 45);
    // Set ahead of scroll(), which sets the data source and so needs the row heights.
    commentTable.setDelegate(&comments);
    commentTable.show();
    const Scroll c = scroll(commentTable, &comments);
    // Memory is read after the scroll, with this table's cells still alive.
    std::printf("%-9s %6zu %10.1f %8zu %10.1f %10.1f %10.1f %6d %12ld\n", "comments", comments.rows.size(),
                commentLayoutMs, c.steps, c.medianUs, c.p95Us, c.reloadMs, c.cells, residentKilobytes());

    platform::TableView cardTable;
    cardTable.resize(375, 667 - 64 - 30);
    cardTable.setDelegate(&cards);
    cardTable.show();
    const Scroll r = scroll(cardTable, &cards);
    // The comment table still exists here, so this memory figure includes both tables and is not
    // the cards' alone.
    std::printf("%-9s %6zu %10.1f %8zu %10.1f %10.1f %10.1f %6d %12ld\n", "cards", cards.rows.size(), cardLayoutMs,
                r.steps, r.medianUs, r.p95Us, r.reloadMs, r.cells, residentKilobytes());
    std::printf("rss at start %ld kB, after the layouts %ld kB\n", start, afterLayout);
    return 0;
}
