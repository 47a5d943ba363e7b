// The recent photo feed with 300 photos: the time to put them into the table, each scroll step
// of 100 points through the whole list (median and largest), and the memory before and after;
// then writing and reading the section state holding them (and a hot list of 300). Prints the
// figures.
#include "app/ZRAppCache.h"
#include "bench/support/ResidentMemory.h"
#include "features/photos/ZRRarUzudOvoAppData.h"
#include "features/photos/ZRRarUzudOvoPhotoInfoStore.h"
#include "features/photos/ZRRarUzudOvoRecentPhotosViewController.h"
#include "platform/Application.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/Window.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "tools/standin/HttpServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The guids run on from first, so the two calls in main, from 500000 and from 600000 with 300
// each, share no guid. The counts and the length of the text follow from i alone, which gives
// every run of the bench the same list.
ZRRarUzudOvoSharedPhotoInfo::Photos makePhotos(int first, int count)
{
    ZRRarUzudOvoSharedPhotoInfo::Photos photos;
    for (int i = 0; i < count; ++i) {
        ZRRarUzudOvoPhotoInfo info;
        info.guid = QString::number(first + i);
        info.userName = QStringLiteral("晨跑的人");
        info.pubDate = QStringLiteral("2015-04-01 08:30:00");
        // The text cycles through one to six phrases: i = 0 gives one, i = 5 gives six, i = 6 one
        // again.
        info.desc = QStringLiteral("清晨的栖湖，").repeated(1 + i % 6);
        info.locationName = QStringLiteral("栖湖公园");
        info.voteCount = i % 23;
        info.collectCount = i % 5;
        info.commentCount = i % 7;
        photos << ZRRarUzudOvoSharedPhotoInfo::photoInfo(info);
    }
    return photos;
}

// Taken from nanoseconds because elapsed() counts whole milliseconds: 2,350,000 ns comes out as
// 2.35.
double ms(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // The home and XDG paths are redirected before the application object and the shared instances
    // exist, so what they look up through these variables lands in a directory that is removed
    // when main ends.
    QTemporaryDir home;
    setenv("HOME", home.path().toUtf8().constData(), 1);
    setenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8().constData(), 1);
    setenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8().constData(), 1);
    QApplication app(argc, argv);

    // The page's own request never answers, so the 300 kept photos stay listed.
    standin::HttpServer server;
    server.route(QByteArray(), QStringLiteral("/*"), [](const standin::HttpRequest&) {
        standin::HttpResponse response = standin::HttpResponse::json("{}");
        // Ten minutes, in milliseconds.
        response.delayMs = 600000;
        return response;
    });
    server.listen();
    ZRCivraFirstTermNetworkEngine::shareInstance().setPortNumber(server.port());

    const auto photos = makePhotos(500000, 300);
    ZRRarUzudOvoAppData& state = ZRRarUzudOvoAppData::shareInstance();
    state.recentPhotosAppendSubPhotos(photos);

    // Read once the 300 photos are already in the state, so the growth printed later is that of
    // the page and its scrolling, not of the photo records.
    const long before = residentKilobytes();
    platform::Window window;
    auto* feed = new ZRRarUzudOvoRecentPhotosViewController;
    auto* navigation = new platform::NavigationController(feed);
    window.setRootViewController(navigation);
    QElapsedTimer timer;
    // Started after the controllers are constructed: the figure covers showing the window, the
    // events this queues and one repaint.
    timer.start();
    window.makeKeyAndVisible();
    QCoreApplication::processEvents();
    window.repaint();
    const double shown = ms(timer);
    platform::TableView* table = feed->tableView();
    std::printf("feed: 300 photos listed and painted in %.1f ms (%d rows)\n", shown, table->numberOfRowsInSection(0));

    std::vector<double> steps;
    // The last offset that still fills the table: content of 5000 points in a table of 600 gives
    // 4400, hence 44 steps. Content less than 100 points taller than the table gives no step,
    // which the empty check below allows for.
    const double bottom = table->contentSize().height() - table->height();
    for (double y = 100; y <= bottom; y += 100) {
        timer.restart();
        table->setContentOffset(QPointF(0, y));
        // Work queued by the new offset runs before the repaint, so both count towards the step.
        QCoreApplication::processEvents();
        window.repaint();
        steps.push_back(ms(timer));
    }
    // The figures are picked by index from the sorted times: with 44 steps the median is entry 22
    // and the 90th percentile entry 39, counted from 0.
    std::sort(steps.begin(), steps.end());
    if (!steps.empty())
        std::printf("scroll: %zu steps of 100 pt, median %.2f ms, 90th %.2f ms, max %.2f ms\n", steps.size(),
                    steps[steps.size() / 2], steps[steps.size() * 9 / 10], steps.back());
    std::printf("memory: %ld kB before the page, %ld kB after scrolling (+%ld kB)\n", before, residentKilobytes(),
                residentKilobytes() - before);

    // The section state: 300 recent photos and a hot list of 300.
    auto* hot = ZRRarUzudOvoPhotoInfoStore::createHotPhotoInfoStoreWithIterfaceParams(
        std::make_shared<ZRRarUzudOvoPhotoListInterfaceParams>());
    hot->photosAppendSubPhotos(makePhotos(600000, 300));
    state.setHotPhotosInfoStore(hot);
    ZRAppCache& cache = ZRAppCache::shareInstance();
    std::vector<double> writes, reads;
    for (int run = 0; run < 10; ++run) {
        timer.restart();
        state.saveToDisk();
        // The wait is inside the timed span, so work the disk cache still has pending counts as
        // writing and does not run into the read timed next.
        cache.diskCache().waitForPendingWork();
        writes.push_back(ms(timer));
        timer.restart();
        // Builds a separate state object from the cache, which the pointer frees at the end of the
        // run; the shared state stays as it was for the next write.
        std::unique_ptr<ZRRarUzudOvoAppData> read(ZRRarUzudOvoAppData::fromCache(cache));
        reads.push_back(ms(timer));
        if (read->recentPhotosArray().size() != 300 || !read->hotPhotosInfoStore())
            std::printf("state read back incomplete\n");
    }
    // With ten runs the median printed is entry 5, the sixth smallest.
    std::sort(writes.begin(), writes.end());
    std::sort(reads.begin(), reads.end());
    std::printf("section state (600 photos): write %.1f ms median (max %.1f), read %.1f ms median (max %.1f)\n",
                writes[writes.size() / 2], writes.back(), reads[reads.size() / 2], reads.back());
    // The window is a local of main, so the shared application must let go of it before it is
    // destroyed.
    platform::Application::shared().setKeyWindow(nullptr);
    return 0;
}
