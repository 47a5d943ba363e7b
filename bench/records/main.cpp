// Archiving and reading back the application state with 1,000 collected news items (and reading
// its tree alone, beside QDataStream's own reading as the anchor), and the push message store
// with 5,000 messages, and crafted stores of many tiny entries. Runs in a temporary home;
// prints the figures (medians, the push store's also for the first call of a fresh process).
// "--large" measures the crafted stores alone.
#include "services/platformserver/ZRPushMessageStore.h"
#include "bench/support/ResidentMemory.h"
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
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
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

ZRHomePageAppItemInfo pushItem(int i)
{
    ZRHomePageAppItemInfo item;
    item.itemName = QStringLiteral("推送消息 %1").arg(i);
    item.itemDesc = QStringLiteral("提醒内容");
    item.itemType = ZRHomePageAppItemInfo::ItemTypeWap;
    item.wapUrl = QStringLiteral("http://push.example.invalid/%1").arg(i);
    return item;
}

constexpr int PushOperations = 6;
constexpr const char* PushOperationNames[PushOperations] = {
    "anchor: reading the file alone",
    "listing: keys and the first screen (13) decoded",
    "every message decoded (what a listing did before)",
    "receipt of one message (its second taken)",
    "listing, after a receipt read the file",
    "every message decoded, after a receipt read the file",
};
constexpr int FirstScreenRows = 13; // 603 points of 48-point rows

void receivePush(int& received)
{
    ZRHomePageAppItemInfo item = pushItem(received++);
    ZRPushMessageStore::saveMessage(item, QDateTime(QDate(2016, 3, 5), QTime(14, 7, 9)));
}

// Milliseconds of one push store operation (what comes before it is not counted).
double pushOperation(int op, int& received)
{
    switch (op) {
    case 0:
        return timed([] { platform::PropertyList::readFile(GWDocumentService::shareInstance().getPushMessagePath()); });
    case 1:
        return timed([] {
            const QStringList keys = ZRPushMessageStore::messageKeys();
            for (qsizetype row = 0; row < std::min<qsizetype>(FirstScreenRows, keys.size()); ++row)
                ZRPushMessageStore::message(keys.at(row));
        });
    case 2:
        return timed([] { ZRPushMessageStore::readMessages(); });
    case 3:
        return timed([&] { receivePush(received); });
    default:
        receivePush(received);
        return pushOperation(op - 3, received);
    }
}

} // namespace

// Crafted stores of tiny entries (short keys, empty data), opened by the message centre's
// listing in a fresh process: its time and peak resident memory, beside reading the file alone
// in another fresh process. A million entries (about 33 MB), and as many as the store's bound
// lets through.
void largeStores(const QString& storePath)
{
    constexpr int EntryBytes = 35;
    for (const int entries : {1000000, int(ZRPushMessageStore::MaxFileBytes / EntryBytes) - 10}) {
        QFile file(storePath);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n");
        for (int i = 0; i < entries; ++i)
            file.write(QStringLiteral("\t<key>%1</key>\n\t<data></data>\n").arg(i, 7, 10, QLatin1Char('0')).toLatin1());
        file.write("</dict>\n</plist>\n");
        file.close();
        for (int op : {0, 1}) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--push-large"), QString::number(op)});
            child.waitForFinished(-1);
            std::printf("Crafted store, %d entries (file %lld bytes), %s, fresh process: %s\n", entries,
                        QFileInfo(storePath).size(), PushOperationNames[op],
                        child.readAllStandardOutput().trimmed().constData());
        }
    }
}

int main(int argc, char** argv)
{
    const bool pushChild = argc == 3 && QByteArray(argv[1]) == "--push";
    const bool largeChild = argc == 3 && QByteArray(argv[1]) == "--push-large";
    const bool largeOnly = argc == 2 && QByteArray(argv[1]) == "--large";
    QTemporaryDir home;
    if (!pushChild && !largeChild) { // a child works in its parent's home
        setenv("HOME", home.path().toUtf8().constData(), 1);
        setenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8().constData(), 1);
        setenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8().constData(), 1);
        setenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8().constData(), 1);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("citymedia"));
    QCoreApplication::setApplicationName(QStringLiteral("citymedia-bench"));
    if (pushChild) {
        // One cold push store operation on the file the parent left; prints its milliseconds.
        int received = 90000;
        const int op = QByteArray(argv[2]).toInt();
        GWDocumentService::shareInstance(); // seeds nothing: the file is there
        std::printf("%.3f\n", pushOperation(op, received));
        return 0;
    }
    if (largeChild) {
        int received = 0;
        const long before = residentKilobytes();
        const double ms = pushOperation(QByteArray(argv[2]).toInt(), received);
        const long peak = peakResidentKilobytes();
        std::printf("%.0f ms, peak resident %ld MB (%ld MB before)\n", ms, peak / 1024, before / 1024);
        return 0;
    }
    if (largeOnly) {
        largeStores(GWDocumentService::shareInstance().getPushMessagePath());
        return 0;
    }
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
    // one at a time, and the listing of the message centre: the keys newest first and the
    // messages of its first screen decoded. Cold figures are the first call of a fresh process
    // (this program started again on the same file); the anchor is reading the file alone.
    const QDateTime start(QDate(2016, 3, 5), QTime(14, 7, 9));
    const QString storePath = GWDocumentService::shareInstance().getPushMessagePath();
    QVariantMap store;
    for (int i = 0; i < 5000; ++i) {
        ZRHomePageAppItemInfo item = pushItem(i);
        item.recordTime = start.addSecs(i).toString(ZRPushMessageStore::KeyFormat);
        store.insert(item.recordTime, platform::CompactCoder::encodeObject(item));
    }
    platform::PropertyList::writeFile(storePath, store);
    const QByteArray stored = [&] {
        QFile file(storePath);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    const qint64 recordBytes = platform::CompactCoder::encodeObject(pushItem(0)).size();

    std::vector<double> cold[PushOperations];
    for (int r = 0; r < 11; ++r) {
        for (int op = 0; op < PushOperations; ++op) {
            QFile file(storePath); // each starts from the same file, written anew
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(stored);
            file.close();
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--push"), QString::number(op)});
            child.waitForFinished(-1);
            cold[op].push_back(child.readAllStandardOutput().trimmed().toDouble());
        }
    }
    std::vector<double> warm[PushOperations];
    int received = 5000;
    for (int r = 0; r < rounds; ++r) {
        for (int op = 0; op < PushOperations; ++op)
            warm[op].push_back(pushOperation(op, received));
    }
    std::printf("Push store, %d messages (file %lld bytes, one coded record %lld bytes), medians cold (first of a "
                "process) / warm:\n",
                int(ZRPushMessageStore::messageKeys().size()), QFileInfo(storePath).size(), recordBytes);
    for (int op = 0; op < PushOperations; ++op)
        std::printf("  %-52s %7.2f ms / %7.2f ms\n", PushOperationNames[op], median(cold[op]), median(warm[op]));
    largeStores(storePath);
    return 0;
}
