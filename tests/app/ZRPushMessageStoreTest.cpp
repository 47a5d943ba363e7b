#include "services/platformserver/ZRPushMessageStore.h"
#include "base/GWDocumentService.h"
#include "platform/CompactCoder.h"
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    void SetUp() override { QFile::remove(GWDocumentService::shareInstance().getPushMessagePath()); }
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
