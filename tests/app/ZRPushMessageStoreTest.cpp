#include "base/GWDocumentService.h"
#include "app/ZRPushMessageStore.h"
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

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
    void SetUp() override
    {
        QFile::remove(GWDocumentService::shareInstance().getPushMessagePath());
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
    ASSERT_TRUE(platform::PropertyList::writeFile(path, store));
    EXPECT_EQ(ZRPushMessageStore::readMessages().size(), 1);
}
