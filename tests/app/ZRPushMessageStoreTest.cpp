#include "services/platformserver/ZRPushMessageStore.h"
#include "base/GWDocumentService.h"
#include "platform/CompactCoder.h"
#include "platform/FileLock.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "services/platformserver/ZRAppData.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

ZRHomePageAppItemInfo message(const QString& title)
{
    ZRHomePageAppItemInfo item;
    item.itemName = title;
    item.itemDesc = title + QStringLiteral(" text");
    item.itemType = ZRHomePageAppItemInfo::ItemTypeWap;
    item.wapUrl = QStringLiteral("http://example.invalid/") + title;
    return item;
}

const QDateTime kReceived(QDate(2016, 3, 5), QTime(14, 7, 9));

class PushStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QFileInfo store(GWDocumentService::shareInstance().getPushMessagePath());
        QFile::remove(store.filePath());
        for (const QFileInfo& aside : store.dir().entryInfoList({store.fileName() + QStringLiteral(".unreadable*")}))
            QFile::remove(aside.filePath());
    }
};

} // namespace

TEST(GWDocumentService, FoldersAreMadeOnRequestAndTheStoreIsSeeded)
{
    GWDocumentService service; // a fresh instance seeds the store when it is missing
    QDir(service.collectPath()).removeRecursively();
    const QString news = service.getNewsCollectListDir();
    EXPECT_EQ(news, service.docPath() + "/collect/NewsCollectList");
    EXPECT_TRUE(QFileInfo(news).isDir());
    EXPECT_TRUE(service.getAppDataLocalDir().endsWith("/collect/AppDataLocal"));
    EXPECT_TRUE(QFileInfo(service.getNewsDetailHtmlDir()).isDir());

    EXPECT_FALSE(QFileInfo::exists(service.getPushMessagePath()));
    GWDocumentService seeded;
    EXPECT_EQ(platform::PropertyList::readFile(seeded.getPushMessagePath()), QVariant(QVariantMap()));

    service.clearAllDirectories();
    EXPECT_FALSE(QFileInfo::exists(service.collectPath()));
    EXPECT_FALSE(QFileInfo::exists(service.htmlWebPath()));
}

TEST_F(PushStore, KeysAreTheReceiptTimeAndTheSameSecondMovesToTheNextFreeOne)
{
    ZRHomePageAppItemInfo first = message("one");
    ZRHomePageAppItemInfo second = message("two");
    ZRHomePageAppItemInfo third = message("three");
    EXPECT_EQ(ZRPushMessageStore::saveMessage(first, kReceived), "2016年03月05 14:07:09");
    EXPECT_EQ(first.recordTime, "2016年03月05 14:07:09");
    EXPECT_EQ(ZRPushMessageStore::saveMessage(second, kReceived), "2016年03月05 14:07:10");
    EXPECT_EQ(ZRPushMessageStore::saveMessage(third, kReceived.addSecs(1)), "2016年03月05 14:07:11");

    const auto entries = ZRPushMessageStore::readMessages();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].item.itemName, "three"); // newest first
    EXPECT_EQ(entries[2].item.itemName, "one");
    EXPECT_EQ(entries[2].item.recordTime, entries[2].key);
    EXPECT_EQ(entries[2].item.wapUrl, "http://example.invalid/one");
    EXPECT_EQ(entries[2].item.itemType, ZRHomePageAppItemInfo::ItemTypeWap);
}

TEST_F(PushStore, DeletingThenReceivingKeepsOnlyTheNewMessage)
{
    ZRHomePageAppItemInfo old = message("old");
    const QString key = ZRPushMessageStore::saveMessage(old, kReceived);
    EXPECT_TRUE(ZRPushMessageStore::removeMessage(key));
    EXPECT_FALSE(ZRPushMessageStore::removeMessage(key));
    ZRHomePageAppItemInfo fresh = message("new");
    ZRPushMessageStore::saveMessage(fresh, kReceived);
    const auto entries = ZRPushMessageStore::readMessages();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].item.itemName, "new");
    EXPECT_EQ(entries[0].key, key);
}

TEST_F(PushStore, MissingOrUnreadableStoresStartEmpty)
{
    const QString path = GWDocumentService::shareInstance().getPushMessagePath();
    EXPECT_TRUE(ZRPushMessageStore::readMessages().isEmpty());
    ZRHomePageAppItemInfo a = message("a");
    EXPECT_FALSE(ZRPushMessageStore::saveMessage(a, kReceived).isEmpty());

    for (const QByteArray& broken : {QByteArray("not a plist"), QByteArray("<plist><array/></plist>")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(broken);
        file.close();
        EXPECT_TRUE(ZRPushMessageStore::readMessages().isEmpty());
        ZRHomePageAppItemInfo b = message("b");
        EXPECT_FALSE(ZRPushMessageStore::saveMessage(b, kReceived).isEmpty());
        ASSERT_EQ(ZRPushMessageStore::readMessages().size(), 1);
    }

    // An entry whose data cannot be decoded is skipped; the others are listed.
    QVariantMap store = platform::PropertyList::readFile(path)->toMap();
    store.insert("2016年03月05 14:07:30", QByteArray("garbage"));
    // So is one whose field holds 30,000 nested lists in stream form.
    QByteArray nested;
    for (int i = 0; i < 30000; ++i)
        nested += QByteArray::fromHex("00000009" "00" "00000001");
    nested += QByteArray::fromHex("00000002" "00" "00000007");
    const QCborMap crafted{{QStringLiteral("$class"), QStringLiteral("ZRHomePageAppItemInfo")},
                           {QStringLiteral("itemName"), QCborValue(QCborTag(0x434d0001), nested)}};
    store.insert("2016年03月05 14:07:31", QByteArray::fromHex("434d434300000001") + QCborValue(crafted).toCbor());
    ASSERT_TRUE(platform::PropertyList::writeFile(path, store));
    EXPECT_EQ(ZRPushMessageStore::readMessages().size(), 1);
}

TEST_F(PushStore, AStoreOfAnEarlierBuildIsListedAndItsEntriesStayAsTheyWere)
{
    const QString path = GWDocumentService::shareInstance().getPushMessagePath();
    const QByteArray earlier = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
	<dict>
		<key>2016年03月05 14:07:09</key>
		<data>Q01DQwAAAAGuZiRjbGFzc3VaUkhvbWVQYWdlQXBwSXRlbUluZm9oJHZlcnNpb24BZ2FwcFNpemUAamNsaWNrQ291bnQAbGNvbGxlY3RDb3VudABraXNFaWdodFNob3f0Z2lzR3JvdXD0bGlzVXNlU2Vzc2lvbvRoaXRlbURlc2Ns6YGT6Lev5o+Q56S6aGl0ZW1OYW1lbOaOqOmAgeivpuaDhWhpdGVtVHlwZQNqcmVjb3JkVGltZXcyMDE25bm0MDPmnIgwNSAxNDowNzowOWhzdWJNZW51c4Bmd2FwVXJseBhodHRwOi8vZXhhbXBsZS5pbnZhbGlkL2E=</data>
		<key>2016年03月05 14:07:10</key>
		<data>Q01DQwAAAAGtZiRjbGFzc3VaUkhvbWVQYWdlQXBwSXRlbUluZm9oJHZlcnNpb24BZ2FwcFNpemUAamNsaWNrQ291bnQAbGNvbGxlY3RDb3VudABraXNFaWdodFNob3f0Z2lzR3JvdXD0bGlzVXNlU2Vzc2lvbvRoaXRlbU5hbWVjYXBwaGl0ZW1UeXBlAmpyZWNvcmRUaW1ldzIwMTblubQwM+aciDA1IDE0OjA3OjEwanNjaGVtZU5hbWVqc2NoZW1lOi8veGhzdWJNZW51c4A=</data>
	</dict>
</plist>
)";
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
    file.close();

    auto entries = ZRPushMessageStore::readMessages();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].key, "2016年03月05 14:07:10");
    EXPECT_EQ(entries[0].item.schemeName, "scheme://x");
    EXPECT_EQ(entries[0].item.itemType, ZRHomePageAppItemInfo::ItemTypeApp);
    EXPECT_EQ(entries[1].item.itemName, "推送详情");
    EXPECT_EQ(entries[1].item.itemDesc, "道路提示");
    EXPECT_EQ(entries[1].item.wapUrl, "http://example.invalid/a");
    EXPECT_EQ(entries[1].item.recordTime, entries[1].key);

    // A receipt rewrites the store: the earlier entries keep their bytes.
    const QVariantMap before = platform::PropertyList::fromXml(earlier)->toMap();
    ZRHomePageAppItemInfo later = message("later");
    ZRPushMessageStore::saveMessage(later, kReceived);
    const QVariantMap after = platform::PropertyList::readFile(path)->toMap();
    ASSERT_EQ(after.size(), 3);
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()).toByteArray(), it.value().toByteArray());
    EXPECT_EQ(after.firstKey(), "2016年03月05 14:07:09");
}

TEST_F(PushStore, ListingsKeptInMemoryMatchTheFileAndAnotherWritersChanges)
{
    const QString path = GWDocumentService::shareInstance().getPushMessagePath();
    const auto keysOf = [](const QList<ZRPushMessageStore::Entry>& entries) {
        QStringList keys;
        for (const auto& e : entries)
            keys.append(e.key);
        return keys;
    };
    ZRHomePageAppItemInfo first = message("first");
    ZRPushMessageStore::saveMessage(first, kReceived.addSecs(30));
    const auto once = ZRPushMessageStore::readMessages(); // kept from here on
    for (int offset : {0, 60, 30, 30, -3600}) {
        ZRHomePageAppItemInfo item = message(QString::number(offset));
        ZRPushMessageStore::saveMessage(item, kReceived.addSecs(offset));
    }
    const QStringList kept = keysOf(ZRPushMessageStore::readMessages());
    EXPECT_EQ(once.size(), 1); // a listing already handed out does not change

    // The same file written by another writer is read again and lists the same.
    const QVariant content = *platform::PropertyList::readFile(path);
    ASSERT_TRUE(platform::PropertyList::writeFile(path, content));
    EXPECT_EQ(keysOf(ZRPushMessageStore::readMessages()), kept);
    EXPECT_EQ(kept,
              QStringList({"2016年03月05 14:08:09", "2016年03月05 14:07:41", "2016年03月05 14:07:40",
                           "2016年03月05 14:07:39", "2016年03月05 14:07:09", "2016年03月05 13:07:09"}));

    // What another writer changed is seen; so is a removed file.
    QVariantMap changed = content.toMap();
    changed.remove("2016年03月05 14:07:09");
    ASSERT_TRUE(platform::PropertyList::writeFile(path, changed));
    EXPECT_EQ(ZRPushMessageStore::readMessages().size(), kept.size() - 1);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(ZRPushMessageStore::readMessages().isEmpty());
}

TEST_F(PushStore, KeysAreListedWithoutDecodingAndAMessageIsDecodedWhenAskedFor)
{
    const QString path = GWDocumentService::shareInstance().getPushMessagePath();
    ZRHomePageAppItemInfo older = message("older");
    ZRHomePageAppItemInfo newer = message("newer");
    ZRPushMessageStore::saveMessage(older, kReceived);
    ZRPushMessageStore::saveMessage(newer, kReceived.addSecs(60));
    QVariantMap store = platform::PropertyList::readFile(path)->toMap();
    store.insert("2016年03月05 14:07:30", QByteArray("garbage"));
    store.insert("no time", platform::CompactCoder::encodeObject(message("undated")));
    ASSERT_TRUE(platform::PropertyList::writeFile(path, store));

    EXPECT_EQ(ZRPushMessageStore::messageKeys(),
              QStringList({"2016年03月05 14:08:09", "2016年03月05 14:07:30", "2016年03月05 14:07:09", "no time"}));
    EXPECT_FALSE(ZRPushMessageStore::message("2016年03月05 14:07:30"));
    EXPECT_FALSE(ZRPushMessageStore::message("2016年03月05 14:07:31"));
    const auto undated = ZRPushMessageStore::message("no time");
    ASSERT_TRUE(undated);
    EXPECT_EQ(undated->itemName, "undated");

    // A receipt and a removal keep the listing in step with the store.
    ZRHomePageAppItemInfo latest = message("latest");
    const QString key = ZRPushMessageStore::saveMessage(latest, kReceived.addSecs(30));
    EXPECT_EQ(key, "2016年03月05 14:07:39");
    EXPECT_TRUE(ZRPushMessageStore::removeMessage("2016年03月05 14:07:30"));
    EXPECT_EQ(ZRPushMessageStore::messageKeys(),
              QStringList({"2016年03月05 14:08:09", key, "2016年03月05 14:07:09", "no time"}));
    EXPECT_EQ(ZRPushMessageStore::message(key)->itemName, "latest");
}

// A store larger than the bound (a million tiny entries) reads as empty without being parsed; the
// next receipt sets it aside and starts a new store. A store that would grow past the bound
// loses its oldest messages first, so what is written always reads back.
TEST_F(PushStore, TheFileStaysWithinItsBoundAndALargerOneIsSetAside)
{
    const QString path = GWDocumentService::shareInstance().getPushMessagePath();
    QByteArray large = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (int i = 0; i < 1000000; ++i)
        large += "<key>" + QByteArray::number(i) + "</key><data></data>\n";
    large += "</dict>\n</plist>\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(large);
    }
    ASSERT_GT(large.size(), ZRPushMessageStore::MaxFileBytes);
    EXPECT_TRUE(ZRPushMessageStore::messageKeys().isEmpty());
    ZRHomePageAppItemInfo received = message("received");
    EXPECT_FALSE(ZRPushMessageStore::saveMessage(received, kReceived).isEmpty());
    EXPECT_EQ(ZRPushMessageStore::messageKeys().size(), 1);
    QFile aside(path + QStringLiteral(".unreadable"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), large) << "set aside, not deleted";
    aside.remove();

    // Dated entries up to just under the bound: a receipt drops the oldest to make room.
    const QDateTime first = kReceived.addDays(-30);
    const auto dated = [&](int count) {
        QVariantMap store;
        for (int i = 0; i < count; ++i)
            store.insert(first.addSecs(i).toString(ZRPushMessageStore::KeyFormat), QByteArray());
        return store;
    };
    // Every key has the same length: the file grows by the same bytes with each entry.
    const qsizetype thousand = platform::PropertyList::toXml(dated(1000)).size();
    const qsizetype perThousand = platform::PropertyList::toXml(dated(2000)).size() - thousand;
    const int entries = int(1000 + (ZRPushMessageStore::MaxFileBytes - thousand) * 1000 / perThousand);
    ASSERT_TRUE(platform::PropertyList::writeFile(path, dated(entries)));
    ASSERT_LE(QFileInfo(path).size(), ZRPushMessageStore::MaxFileBytes);
    ASSERT_EQ(ZRPushMessageStore::messageKeys().size(), entries);
    ZRHomePageAppItemInfo newest = message("newest");
    const QString key = ZRPushMessageStore::saveMessage(newest, kReceived);
    EXPECT_EQ(key, kReceived.toString(ZRPushMessageStore::KeyFormat));
    EXPECT_LE(QFileInfo(path).size(), ZRPushMessageStore::MaxFileBytes);
    const QStringList keys = ZRPushMessageStore::messageKeys();
    EXPECT_EQ(keys.first(), key);
    EXPECT_LT(keys.size(), entries + 1);
    EXPECT_EQ(keys.last(), first.addSecs(entries + 1 - keys.size()).toString(ZRPushMessageStore::KeyFormat));
    EXPECT_EQ(ZRPushMessageStore::message(key)->itemName, "newest");
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".unreadable")));
}

namespace {

// What a child process does to the store, named in its environment.
constexpr char ChildWorkVariable[] = "CITYMEDIA_PUSH_STORE_CHILD";

// Starts this test program as a child that runs the child test below with the given work, in
// this program's home; true once it is ready to begin.
bool startStoreChild(QProcess& child, const QString& work)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(testsupport::SharedHomeVariable), QDir::homePath());
    environment.insert(QString::fromLatin1(ChildWorkVariable), work);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=PushStoreChild.DISABLED_WorksOnTheSharedStore")});
    QByteArray said;
    while (!said.contains("ready") && child.waitForReadyRead(60000))
        said += child.readAllStandardOutput();
    return said.contains("ready");
}

// Starts the children, lets them begin together, and waits for them to end; true when each ended well.
bool runTogether(const QStringList& works)
{
    std::vector<std::unique_ptr<QProcess>> children;
    for (const QString& work : works) {
        children.push_back(std::make_unique<QProcess>());
        if (!startStoreChild(*children.back(), work))
            return false;
    }
    for (const auto& child : children) {
        child->write("go\n");
        child->waitForBytesWritten();
    }
    bool ok = true;
    for (const auto& child : children)
        ok = child->waitForFinished(300000) && child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0
            && ok;
    return ok;
}

QSet<QString> storedTitles()
{
    QSet<QString> titles;
    for (const auto& entry : ZRPushMessageStore::readMessages())
        titles.insert(entry.item.itemName);
    return titles;
}

QSet<QString> titles(const QString& prefix, int count)
{
    QSet<QString> set;
    for (int i = 0; i < count; ++i)
        set.insert(prefix + QString::number(i));
    return set;
}

} // namespace

// Run by the test below in a child process: "save <prefix> <count>" receives that many messages,
// "remove <prefix>" removes every message whose title starts with the prefix, one at a time.
TEST(PushStoreChild, DISABLED_WorksOnTheSharedStore)
{
    const QStringList work = qEnvironmentVariable(ChildWorkVariable).split(u' ');
    ASSERT_GE(work.size(), 2);
    const QStringList toRemove = [&] {
        QStringList keys;
        for (const auto& entry : ZRPushMessageStore::readMessages()) {
            if (entry.item.itemName.startsWith(work.at(1)))
                keys.append(entry.key);
        }
        return keys;
    }();
    QTextStream out(stdout);
    out << "ready" << Qt::endl;
    QTextStream in(stdin);
    ASSERT_EQ(in.readLine(), "go");
    if (work.at(0) == "save") {
        // A message that comes while the other process holds the store is kept for the lock.
        for (int i = 0, n = work.value(2).toInt(); i < n; ++i) {
            ZRHomePageAppItemInfo item = message(work.at(1) + QString::number(i));
            const QString key = ZRPushMessageStore::saveMessage(item, kReceived);
            ASSERT_TRUE(!key.isEmpty() || ZRPushMessageStore::pendingMessageCount() > 0);
        }
        ASSERT_TRUE(testsupport::waitUntil([] { return ZRPushMessageStore::pendingMessageCount() == 0; }, 60000));
    } else {
        // A removal gives up while the other holds the store; the user tries again.
        for (const QString& key : toRemove)
            ASSERT_TRUE(testsupport::waitUntil([&] { return ZRPushMessageStore::removeMessage(key); }, 60000));
    }
}

// Two processes share the store (only the newest takes the push socket, but both write): neither
// ever writes over the other's changes.
TEST_F(PushStore, TwoProcessesChangingTheStoreAtOnceKeepEachOthersChanges)
{
    ASSERT_TRUE(runTogether({QStringLiteral("save a 200"), QStringLiteral("save b 200")}));
    const QSet<QString> both = storedTitles();
    EXPECT_EQ(both.size(), 400);
    EXPECT_TRUE(both == titles("a", 200) + titles("b", 200));

    QFile::remove(GWDocumentService::shareInstance().getPushMessagePath());
    for (int i = 0; i < 200; ++i) {
        ZRHomePageAppItemInfo item = message(QStringLiteral("old") + QString::number(i));
        ZRPushMessageStore::saveMessage(item, kReceived);
    }
    ASSERT_TRUE(runTogether({QStringLiteral("save new 200"), QStringLiteral("remove old")}));
    const QSet<QString> received = storedTitles();
    EXPECT_EQ(received.size(), 200);
    EXPECT_TRUE(received == titles("new", 200));
}

namespace {

constexpr char LockHolderVariable[] = "CITYMEDIA_PUSH_STORE_LOCK_HOLDER";

} // namespace

// Run by the test below in a process of its own: holds the store's lock until it is killed.
TEST(PushStoreLockHolder, Child)
{
    if (qEnvironmentVariableIsEmpty(LockHolderVariable))
        GTEST_SKIP() << "run by PushStore.ALockLeftByAKilledProcessIsTakenAtOnce";
    platform::FileLock lock(GWDocumentService::shareInstance().getPushMessagePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.tryLock());
    QTextStream(stdout) << "holding" << Qt::endl;
    QTextStream(stdin).readLine(); // never comes
}

// A process killed while it held the store (1 in 20 left the lock file empty) made the next one
// wait 10 s on the window thread and then drop the message: its lock is now taken at once,
// whatever it left in the file.
TEST_F(PushStore, ALockLeftByAKilledProcessIsTakenAtOnce)
{
    const QString lockPath = GWDocumentService::shareInstance().getPushMessagePath() + QStringLiteral(".lock");
    const auto leaveFile = [&](const QByteArray& bytes) {
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    const auto killHolder = [&] {
        QProcess holder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(testsupport::SharedHomeVariable), QDir::homePath());
        environment.insert(QString::fromLatin1(LockHolderVariable), QStringLiteral("1"));
        holder.setProcessEnvironment(environment);
        holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PushStoreLockHolder.Child")});
        QByteArray said;
        while (!said.contains("holding") && holder.waitForReadyRead(60000))
            said += holder.readAllStandardOutput();
        ASSERT_TRUE(said.contains("holding")) << said.toStdString();
        holder.kill(); // kill -9
        holder.waitForFinished();
    };
    const QList<std::pair<const char*, std::function<void()>>> leftBy{
        {"an empty lock file", [&] { leaveFile({}); }},
        {"a lock file naming a process that is gone", [&] { leaveFile("999999999\ncitymedia\nhost\n"); }},
        {"a holder killed with kill -9", killHolder},
    };
    int n = 0;
    for (const auto& [what, leave] : leftBy) {
        SCOPED_TRACE(what);
        leave();
        ZRHomePageAppItemInfo item = message(QStringLiteral("after %1").arg(++n));
        EXPECT_FALSE(ZRPushMessageStore::saveMessage(item, kReceived).isEmpty());
        EXPECT_EQ(ZRPushMessageStore::pendingMessageCount(), 0);
        EXPECT_EQ(storedTitles().size(), n);
    }
}

// While another process holds the store, a received message is kept (the window thread does not
// wait for the lock), and written with those after it, in the order received, once the lock comes.
TEST_F(PushStore, MessagesReceivedWhileTheStoreIsHeldAreKeptAndWrittenWhenTheLockComes)
{
    platform::ManualClock clock;
    platform::Clock::setCurrent(&clock);
    int refreshes = 0;
    QObject context;
    platform::NotificationCenter::defaultCenter().addObserver(NSNotification_RefreshV7MessageCenter, &context,
                                                              [&](const platform::Notification&) { ++refreshes; });
    auto otherProcess = std::make_unique<platform::FileLock>(GWDocumentService::shareInstance().getPushMessagePath()
                                                             + QStringLiteral(".lock"));
    ASSERT_TRUE(otherProcess->tryLock());

    ZRHomePageAppItemInfo first = message("first");
    ZRHomePageAppItemInfo second = message("second");
    EXPECT_EQ(ZRPushMessageStore::saveMessage(first, kReceived), QString());
    EXPECT_EQ(ZRPushMessageStore::saveMessage(second, kReceived), QString());
    EXPECT_EQ(ZRPushMessageStore::pendingMessageCount(), 2);
    clock.advance(ZRPushMessageStore::RetryMs);
    EXPECT_TRUE(storedTitles().isEmpty());
    EXPECT_EQ(refreshes, 0);

    otherProcess.reset();
    clock.advance(ZRPushMessageStore::RetryMs);
    EXPECT_EQ(ZRPushMessageStore::pendingMessageCount(), 0);
    EXPECT_EQ(refreshes, 1);
    const auto entries = ZRPushMessageStore::readMessages();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].item.itemName, "first");
    EXPECT_EQ(entries[1].key, "2016年03月05 14:07:09");
    EXPECT_EQ(entries[0].item.itemName, "second");
    EXPECT_EQ(entries[0].key, "2016年03月05 14:07:10");
    EXPECT_EQ(entries[0].item.recordTime, entries[0].key);
    clock.advance(10 * ZRPushMessageStore::RetryMs);
    EXPECT_EQ(refreshes, 1);
}
