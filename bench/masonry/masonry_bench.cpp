// Scrolls a collection view of 1,000 masonry tiles whose pictures come from the stand-in's
// picture route: with empty caches (cold: what scrolls past too fast is never fetched), then,
// once every picture is on disk, with the memory cache emptied (warm disk) and again right
// after (warm: the pictures the bounded memory cache kept, the rest from disk); for comparison
// also with a memory cache that holds every picture. Reports the layout time, the time per
// scroll step (wall time, and the processor time of the application's thread: steadier on a
// busy machine), the pictures fetched and the memory.
#include "base/MKMasonryViewLayout.h"
#include "base/MKMasonryViewLayoutDelegate.h"
#include "bench/support/ResidentMemory.h"
#include "platform/CollectionView.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/StandInImages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int Tiles = 1000;

class Tile : public platform::CollectionViewCell {
public:
    explicit Tile(const QString& id)
        : platform::CollectionViewCell(id)
        , picture(new platform::ImageView(contentView()))
    {
        picture->setContentMode(platform::ImageView::ContentMode::AspectFill);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        platform::CollectionViewCell::resizeEvent(event);
        picture->setGeometry(rect());
    }
    platform::ImageView* picture;
};

struct Wall : platform::CollectionViewDataSource, MKMasonryViewLayoutDelegate {
    QString base;
    QImage placeholder;
    int numberOfItemsInSection(platform::CollectionView*, int) override { return Tiles; }
    platform::CollectionViewCell* cellForItemAtIndexPath(platform::CollectionView* view,
                                                         const platform::IndexPath& path) override
    {
        auto* tile = static_cast<Tile*>(view->dequeueReusableCell(QStringLiteral("tile"), path));
        tile->picture->setImageWithURL(QUrl(base + QStringLiteral("tile-%1.jpg").arg(path.row)), placeholder);
        return tile;
    }
    double heightForItemAtIndexPath(platform::CollectionView*, MKMasonryViewLayout*,
                                    const platform::IndexPath& path) override
    {
        return 80 + (path.row * 37 % 7) * 20; // 80 to 200 points
    }
};

// Processor time of the calling thread, in microseconds.
double threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

void settle(platform::ImageLoader& loader)
{
    QElapsedTimer wait;
    wait.start();
    while ((loader.pendingDownloads() > 0 || loader.pendingDiskReads() > 0) && wait.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("masonry-bench"));

    standin::HttpServer server;
    if (!server.listen())
        return 1;
    standin::StandInImages::install(server);
    platform::ImageLoader& loader = platform::ImageLoader::shared();

    Wall wall;
    wall.base = server.baseUrl().toString() + QStringLiteral("/standin/images/");
    wall.placeholder = QImage(8, 8, QImage::Format_RGB32);
    wall.placeholder.fill(Qt::lightGray);

    auto* layout = new MKMasonryViewLayout;
    platform::CollectionView view(layout);
    view.resize(375, 667);
    view.registerClass<Tile>(QStringLiteral("tile"));
    view.setDelegate(&wall);
    view.show();

    QElapsedTimer clock;
    clock.start();
    view.setDataSource(&wall); // prepares the layout of every tile and shows the first screen
    const double layoutMs = clock.nsecsElapsed() / 1e6;
    std::printf("tiles %d, content %.0f x %.0f points, layout and first screen %.2f ms, views made %d\n", Tiles,
                view.contentSize().width(), view.contentSize().height(), layoutMs, view.numberOfViewsMade());

    std::printf("%-12s %6s %11s %9s %8s %11s %9s %10s %12s %12s %14s\n", "run", "steps", "median_us", "p95_us",
                "max_us", "cpu_med_us", "cpu_p95_us",
                "fetched", "memory_kB", "disk_kB", "rss_kB");
    auto scroll = [&](const char* name) {
        view.setContentOffset(QPointF(0, 0));
        settle(loader);
        const int requestsBefore = int(server.requests().size());
        std::vector<double> steps;
        std::vector<double> cpu;
        const double end = view.maximumContentOffset().y();
        // A step is a third of a screen, as a quick flick moves; each paints and runs what it posted.
        for (double y = 0; y <= end; y += 222) {
            clock.restart();
            const double cpuBefore = threadCpuMicroseconds();
            view.setContentOffset(QPointF(0, y));
            view.viewport()->repaint();
            QCoreApplication::processEvents();
            steps.push_back(clock.nsecsElapsed() / 1e3);
            cpu.push_back(threadCpuMicroseconds() - cpuBefore);
        }
        settle(loader);
        std::sort(steps.begin(), steps.end());
        std::sort(cpu.begin(), cpu.end());
        std::printf("%-12s %6zu %11.1f %9.1f %8.1f %11.1f %10.1f %10d %12lld %12lld %14ld\n", name, steps.size(),
                    steps[steps.size() / 2], steps[size_t(steps.size() * 0.95)], steps.back(), cpu[cpu.size() / 2],
                    cpu[size_t(cpu.size() * 0.95)],
                    int(server.requests().size()) - requestsBefore, loader.memoryCacheCost() / 1024,
                    loader.diskCacheSize() / 1024, residentKilobytes());
    };
    scroll("cold");

    QList<QUrl> all;
    for (int i = 0; i < Tiles; ++i)
        all.append(QUrl(wall.base + QStringLiteral("tile-%1.jpg").arg(i)));
    const int requestsBefore = int(server.requests().size());
    clock.restart();
    loader.prefetchURLs(all);
    settle(loader);
    std::printf("prefetch of the rest: %d pictures in %.0f ms\n", int(server.requests().size()) - requestsBefore,
                clock.nsecsElapsed() / 1e6);

    loader.clearMemory();
    scroll("warm-disk");
    scroll("warm");
    // For comparison: a memory cache large enough for every picture, filled by one pass (which
    // leaves out the pictures that scrolled past before their turn) and then by reading the rest.
    loader.setMemoryCacheLimit(qint64(1) << 30);
    scroll("memory-fill");
    for (const QUrl& url : std::as_const(all))
        loader.imageFromCache(url);
    scroll("all-memory");
    return 0;
}
