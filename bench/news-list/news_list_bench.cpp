// Fills a news list with 300 items of every display type, their pictures from the stand-in's
// picture route, and reports: the time to compute every row height (and a whole reload), the
// time per scroll step while the pictures arrive and again once every picture-only row has its
// picture (each arrival reloads the table), and the memory after each pass.
#include "bench/support/ResidentMemory.h"
#include "features/web-news/ZRColumnInfoListView.h"
#include "features/web-news/ZRInfoListTableViewCell.h"
#include "platform/ImageLoader.h"
#include "platform/TableView.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/StandInImages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Items = 300;

// Gives the same items on every run. The type repeats every 10 items; as 2 and 5 divide 10,
// subtitles and missing tags fall on the same places of that cycle each time, while the empty
// source name (every third) and the long title (every fourth) wander over the types.
QList<std::shared_ptr<ZRNewsInfo>> newsItems(const QString& pictures)
{
    static const int types[] = {1, 3, 2, 5, 4, 999, 3, 5, 1, 999};
    static const int pictureCount[] = {0, 1, 3, 0, 2, 1};
    QList<std::shared_ptr<ZRNewsInfo>> items;
    for (int i = 0; i < Items; ++i) {
        auto news = std::make_shared<ZRNewsInfo>();
        const int type = types[i % 10];
        news->id = 1000 + i;
        news->type = QStringLiteral("news");
        news->source_name = i % 3 ? QStringLiteral("城市日报") : QString();
        news->subtitle =
            i % 2 ? QStringLiteral("记者从有关部门获悉，相关工作正在有序推进，市民可以关注后续进展。") : QString();
        news->is_top = i < 2 ? 1 : 0;
        news->click_count = 37 * i;
        news->newsInfoDetail->id = 5000 + i;
        news->newsInfoDetail->type = type;
        news->newsInfoDetail->title = QStringLiteral("第%1条新闻").arg(i)
            + (i % 4 ? QString() : QStringLiteral("，相关部门表示将持续跟进并及时发布最新消息，请广大市民留意"));
        news->newsInfoDetail->tagList =
            i % 5 ? QStringList{QStringLiteral("本地"), QStringLiteral("民生")} : QStringList();
        // pictureCount is indexed by type and ends at 5, so 999 has to be caught before the
        // lookup. One cycle of ten types gives 1+0+3+1+2+1+0+1+1+1 = 11 pictures, so 330 for 300
        // items, each with a URL of its own because the name holds both i and k.
        const int count = type == 999 ? 1 : pictureCount[type];
        for (int k = 0; k < count; ++k)
            news->newsInfoDetail->imageURLs.append(pictures + QStringLiteral("bench-news-%1-%2.jpg").arg(i).arg(k));
        items.append(news);
    }
    return items;
}

void settle(platform::ImageLoader& loader)
{
    QElapsedTimer wait;
    wait.start();
    // Handles events for at least 200 ms even when no download is pending yet, and gives up after
    // 60 s without telling the caller.
    while ((loader.pendingDownloads() > 0 || wait.elapsed() < 200) && wait.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

int rememberedSizes(const QList<std::shared_ptr<ZRNewsInfo>>& items)
{
    int count = 0;
    for (const auto& item : items)
        count += !item->newsInfoDetail->imageSizeForKey(item->newsInfoDetail->imageURLAtIndex(0)).isEmpty();
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    // Has to come before QApplication, which picks its platform plugin while it is constructed,
    // and before the first cache path is looked up.
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("news-list-bench"));

    standin::HttpServer server;
    if (!server.listen())
        return 1;
    standin::StandInImages::install(server);
    platform::ImageLoader& loader = platform::ImageLoader::shared();
    // Read once the application, server and loader exist, so the growth printed at the end leaves
    // them out.
    const long rssStart = residentKilobytes();
    const QList<std::shared_ptr<ZRNewsInfo>> items =
        newsItems(server.baseUrl().toString() + QStringLiteral("/standin/images/"));

    QElapsedTimer clock;
    constexpr int Passes = 20;
    clock.start();
    // Sums the heights of all 20 passes, so the content height printed below is total / Passes.
    double total = 0;
    for (int pass = 0; pass < Passes; ++pass)
        for (const auto& item : items)
            total += ZRInfoListTableViewCell::cellHeightWithData(*item);
    const double heightsMs = clock.nsecsElapsed() / 1e6 / Passes;
    std::printf("row heights of %d items: %.2f ms a pass (%.1f us a row), content %.0f points\n", Items, heightsMs,
                heightsMs * 1000 / Items, total / Passes);

    ZRColumnInfoListView list(QRect(0, 0, 375, 603));
    list.show();
    list.setVoInfoList(items);
    clock.restart();
    list.consultationListView()->reloadData();
    QCoreApplication::processEvents();
    std::printf("reload and first screen: %.2f ms, rows made %d\n", clock.nsecsElapsed() / 1e6,
                list.consultationListView()->numberOfCellsMade());

    std::printf("%-10s %6s %11s %9s %9s %9s %10s %12s\n", "run", "steps", "median_us", "p95_us", "max_us", "fetched",
                "remembered", "rss_kB");
    auto scroll = [&](const char* name) {
        platform::TableView* table = list.consultationListView();
        table->setContentOffset(QPointF(0, 0));
        // Lets the downloads of the first screen end before the requests are counted, so they
        // don't appear under "fetched".
        settle(loader);
        const int requestsBefore = int(server.requests().size());
        std::vector<double> steps;
        // The end is asked for again at each step: arriving pictures reload the table during
        // processEvents() and may change its height, so the number of steps can differ between
        // runs.
        for (double y = 0; y <= table->maximumContentOffset().y(); y += 200) {
            clock.restart();
            table->setContentOffset(QPointF(0, y));
            // repaint() paints at once, where update() would only post the work, so the painting
            // falls inside the timed step.
            table->viewport()->repaint();
            QCoreApplication::processEvents();
            steps.push_back(clock.nsecsElapsed() / 1e3);
        }
        settle(loader);
        std::sort(steps.begin(), steps.end());
        const int remembered = rememberedSizes(items);
        // With 100 sorted steps the median is element 50 and the 95th percentile element 95; the
        // cast rounds down, which keeps the index below the size.
        std::printf("%-10s %6zu %11.1f %9.1f %9.1f %9d %10d %12ld\n", name, steps.size(), steps[steps.size() / 2],
                    steps[size_t(steps.size() * 0.95)], steps.back(), int(server.requests().size()) - requestsBefore,
                    remembered, residentKilobytes());
    };
    // The order matters: each pass starts with the caches and remembered sizes the one before it
    // left.
    scroll("cold");
    scroll("warm");
    scroll("warm-2");

    std::printf("picture-only rows remembering their picture's size: %d; rss %ld kB (%ld kB more than at start); "
                "image memory cache %lld kB of %lld kB\n",
                rememberedSizes(items), residentKilobytes(), residentKilobytes() - rssStart,
                loader.memoryCacheCost() / 1024, loader.memoryCacheLimit() / 1024);
    return 0;
}
