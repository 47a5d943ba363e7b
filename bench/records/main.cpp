// Archiving and reading back the application state with 1,000 collected news items (and reading
// its tree alone, beside QDataStream's own reading as the anchor), and the push message store
// with 5,000 messages. Runs in a temporary home; prints the figures (medians, and apart from them
// the first call of a run where it reads what an earlier run left).
#include "services/platformserver/ZRPushMessageStore.h"
#include "base/GWDocumentService.h"
#include "platform/ArchiveTreeReader.h"
#include "platform/CompactCoder.h"
#include "platform/FileCredentialStore.h"
#include "platform/KeyedArchiver.h"
#include "platform/PropertyList.h"
#include "services/platformserver/ZRAppData.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

ZRNewsInfo newsItem(int i)
{
    ZRNewsInfo news;
    news.id = i;
    news.chnl_id = i % 20;
    news.chnl_name = QStringLiteral("本地新闻");
    news.source_name = QStringLiteral("城市广播电视台");
    news.wap_url = QStringLiteral("http://news.example.invalid/detail?id=%1").arg(i);
    news.type = QStringLiteral("news");
    news.create_time = QStringLiteral("2016-03-05 14:07:09");
    news.subtitle = QStringLiteral("副标题 %1").arg(i);
    news.content = QString(200, QChar(u'文'));
    news.isCollect = true;
    news.newsInfoDetail->title = QStringLiteral("新闻标题第 %1 条").arg(i);
    news.newsInfoDetail->type = 1 + i % 5;
    return news;
}

// Milliseconds of one call of f.
template <typename F>
double timed(F&& f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    setenv("HOME", home.path().toUtf8().constData(), 1);
    setenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8().constData(), 1);
    setenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8().constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("citymedia"));
    QCoreApplication::setApplicationName(QStringLiteral("citymedia-bench"));
    platform::CredentialStore::setShared(std::make_unique<platform::FileCredentialStore>());

    // Application state with 1,000 collected news items.
    ZRAppData& state = ZRAppData::shareInstance();
    state.isLogin = true;
    state.userInfo->mobile = QStringLiteral("13800000000");
    for (int i = 0; i < 1000; ++i)
        state.userCollectNewsList.append(newsItem(i));
    const int rounds = 21;
    std::vector<double> saves, reads;
    int readItems = 0;
    for (int r = 0; r < rounds; ++r) {
        saves.push_back(timed([] { ZRAppData::saveToDisk(); }));
        reads.push_back(timed([&] { readItems = int(ZRAppData::readFromDisk()->userCollectNewsList.size()); }));
    }
    const double saveMs = median(saves);
    const double readMs = median(reads);
    std::printf("ZRAppData, 1000 collected news: save %.2f ms, read %.2f ms (%d items back), file %lld bytes\n", saveMs,
                readMs, readItems, QFileInfo(ZRAppData::appDataFilePath()).size());

    // The archive's tree read by the bounded reader, beside QDataStream reading it as a QVariant.
    {
        QFile file(ZRAppData::appDataFilePath());
        file.open(QIODevice::ReadOnly);
        const QByteArray payload = file.readAll().sliced(4 + 4 + 4 + 32);
        std::vector<double> bounded, streamed;
        for (int r = 0; r < rounds; ++r) {
            bounded.push_back(timed([&] { platform::ArchiveTreeReader::read(payload); }));
            streamed.push_back(timed([&] {
                QDataStream in(payload);
                in.setVersion(QDataStream::Qt_6_4);
                QVariant tree;
                in >> tree;
            }));
        }
        std::printf("Archive tree of that file: bounded reader %.2f ms, QDataStream >> QVariant (anchor) %.2f ms\n",
                    median(bounded), median(streamed));
    }

    // Push store: 5,000 stored messages (written in one go), then further messages received
    // one at a time, and the listing of the message centre.
    const QDateTime start(QDate(2016, 3, 5), QTime(14, 7, 9));
    const auto pushItem = [](int i) {
        ZRHomePageAppItemInfo item;
        item.itemName = QStringLiteral("推送消息 %1").arg(i);
        item.itemDesc = QStringLiteral("提醒内容");
        item.itemType = ZRHomePageAppItemInfo::ItemTypeWap;
        item.wapUrl = QStringLiteral("http://push.example.invalid/%1").arg(i);
        return item;
    };
    const QString storePath = GWDocumentService::shareInstance().getPushMessagePath();
    QVariantMap store;
    for (int i = 0; i < 5000; ++i) {
        ZRHomePageAppItemInfo item = pushItem(i);
        item.recordTime = start.addSecs(i).toString(ZRPushMessageStore::KeyFormat);
        store.insert(item.recordTime, platform::CompactCoder::encodeObject(item));
    }
    platform::PropertyList::writeFile(storePath, store);
    const qint64 recordBytes = platform::CompactCoder::encodeObject(pushItem(0)).size();
    int received = 5000;
    const auto receive = [&] {
        ZRHomePageAppItemInfo item = pushItem(received++);
        ZRPushMessageStore::saveMessage(item, start); // always a taken second: the worst case
    };
    int listed = 0;
    const auto list = [&] { listed = int(ZRPushMessageStore::readMessages().size()); };
    const double firstReceiptMs = timed(receive); // reads the store that the earlier run left
    std::vector<double> receipts;
    for (int r = 0; r < rounds; ++r)
        receipts.push_back(timed(receive));
    const double firstListingMs = timed(list); // decodes every message
    std::vector<double> listings;
    for (int r = 0; r < rounds; ++r) {
        receive();
        listings.push_back(timed(list));
    }
    std::printf("Push store, 5000 messages: one receipt %.1f ms (the first of a run, reading the file, %.1f ms), "
                "listing after a receipt %.1f ms (the first of a run, decoding every message, %.1f ms; %d listed), "
                "file %lld bytes, one coded record %lld bytes\n",
                median(receipts), firstReceiptMs, median(listings), firstListingMs, listed, QFileInfo(storePath).size(),
                recordBytes);
    return 0;
}
