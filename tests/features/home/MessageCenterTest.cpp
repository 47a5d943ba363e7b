/*
 * Tests the message list page together with the store file behind it, under a fixed clock.
 * Messages are saved with chosen times, the page is pushed onto a navigation window, and its rows,
 * time labels and the file are compared after deletes, selections and a refresh notification. The
 * file maps a time string to an encoded message, and that key sets the row order and identifies
 * what a delete removes. Some tests write entries straight into the file to get states that saving
 * would not produce.
 */
#include "base/GWDocumentService.h"
#include "features/home/ZRMessageCenterViewController.h"
#include "platform/CompactCoder.h"
#include "platform/ImageView.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewTag.h"
#include "tests/features/FeatureStandIn.h"

#include <QFile>
#include <QLabel>

namespace {

// Noon on a fixed day: the expected time texts depend on it, and so does the distance to the
// default date of undated messages.
const QDateTime Now(QDate(2016, 3, 5), QTime(12, 0));

// Leaves recordTime unset; saving through the store fills it in. With an empty text the name still
// gets a fallback while the description stays empty, which is the case where the row shows its
// stock sentence.
ZRHomePageAppItemInfo message(const QString& text, const QString& wap = {}, const QString& app = {})
{
    ZRHomePageAppItemInfo item;
    item.itemDesc = text;
    item.itemName = text.isEmpty() ? QStringLiteral("推送详情") : text;
    item.wapUrl = wap;
    item.schemeName = app;
    return item;
}

// A missing cell or label gives an empty string, so a wrong row or tag shows up as a failed
// comparison and not as a crash.
QString labelText(platform::TableView* table, int row, int tag)
{
    platform::TableViewCell* cell = table->cellForRowAtIndexPath({0, row});
    auto* label = cell ? qobject_cast<QLabel*>(platform::ViewTag::viewWithTag(cell->contentView(), tag)) : nullptr;
    return label ? label->text() : QString();
}

QStringList rowTexts(ZRMessageCenterViewController* page)
{
    QStringList texts;
    for (int row = 0; row < page->tableView()->numberOfRowsInSection(0); ++row)
        texts << labelText(page->tableView(), row, ZRMessageCenterViewController::MessageLabelTag);
    return texts;
}

class MessageCenter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store is a real file on disk, so messages from an earlier run would otherwise appear
        // as extra rows.
        QFile::remove(GWDocumentService::shareInstance().getPushMessagePath());
        ZRMessageCenterViewController::setNowProvider([] { return Now; });
    }
    void TearDown() override
    {
        // The clock is static and would stay fixed for tests outside this fixture.
        ZRMessageCenterViewController::setNowProvider(nullptr);
        QFile::remove(GWDocumentService::shareInstance().getPushMessagePath());
    }

    ZRMessageCenterViewController* open()
    {
        auto* page = new ZRMessageCenterViewController;
        window.push(page);
        return page;
    }

    // Takes the item by value, so callers can pass a temporary and saving cannot alter an item
    // they hold.
    static void store(ZRHomePageAppItemInfo item, const QDateTime& at) { ZRPushMessageStore::saveMessage(item, at); }

    featuretest::NavigationWindow window;
};

} // namespace

// The cases sit on the unit borders, and units are cut down, not rounded: 86399 seconds is still
// 23 hours. A month counts as 30 days and a year as 360, so 359 days gives 359 / 30 = 11 months
// and 360 days gives 1 year.
TEST(MessageCenterTimes, RelativeTimesByWholeUnits)
{
    const struct {
        qint64 secondsAgo;
        const char* text;
    } cases[] = {
        {30, "刚刚"},           {59, "刚刚"},
        {60, "1分钟前"},        {5 * 60, "5分钟前"},
        {3600, "1小时前"},      {86399, "23小时前"},
        {86400, "1天前"},       {29 * 86400, "29天前"},
        {45 * 86400, "1月前"},  {359 * 86400, "11月前"},
        {360 * 86400, "1年前"}, {800 * 86400, "2年前"},
    };
    for (const auto& c : cases) {
        ZRHomePageAppItemInfo item;
        item.recordTime = Now.addSecs(-c.secondsAgo).toString(ZRPushMessageStore::KeyFormat);
        EXPECT_EQ(ZRMessageCenterViewController::timeTextOf(item, Now), QString::fromUtf8(c.text)) << c.secondsAgo;
    }
    // Without a usable time the message dates from 4 November 2015 (122 days before).
    ZRHomePageAppItemInfo undated;
    EXPECT_EQ(ZRMessageCenterViewController::timeTextOf(undated, Now), "4月前");
    undated.recordTime = "yesterday";
    EXPECT_EQ(ZRMessageCenterViewController::timeTextOf(undated, Now), "4月前");
}

TEST_F(MessageCenter, ListsNewestFirstAndDeletesFromTheStore)
{
    const QDate day(2016, 3, 5);
    // Saved out of time order on purpose, so the order of the rows must come from sorting and not
    // from the order of saving.
    store(message("九点"), QDateTime(day, QTime(9, 0)));
    store(message("十一点"), QDateTime(day, QTime(11, 0)));
    store(message(""), QDateTime(day, QTime(11, 55)));
    store(message("十点"), QDateTime(day, QTime(10, 0)));

    ZRMessageCenterViewController* page = open();
    platform::TableView* table = page->tableView();
    EXPECT_TRUE(table->isVisibleTo(page->view()));
    EXPECT_FALSE(page->emptyLabel()->isVisibleTo(page->view()));
    EXPECT_EQ(rowTexts(page), (QStringList{"您有一条消息", "十一点", "十点", "九点"}));
    // With the clock at 12:00, the 11:55 message is 5 minutes old and the 11:00 one exactly 1
    // hour.
    EXPECT_EQ(labelText(table, 0, ZRMessageCenterViewController::TimeLabelTag), "5分钟前");
    EXPECT_EQ(labelText(table, 1, ZRMessageCenterViewController::TimeLabelTag), "1小时前");
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 48);
    testsupport::saveWidgetPicture(page->view(), "message-centre");

    page->commitEditingStyle(table, platform::TableViewDataSource::EditingStyle::Delete, {0, 1});
    EXPECT_EQ(rowTexts(page), (QStringList{"您有一条消息", "十点", "九点"}));
    EXPECT_EQ(ZRPushMessageStore::readMessages().size(), 3);
    // Row 0 is deleted each time because the remaining rows move up; the third delete empties the
    // list and must swap the table for the empty label and image.
    for (int i = 0; i < 3; ++i)
        page->commitEditingStyle(table, platform::TableViewDataSource::EditingStyle::Delete, {0, 0});
    EXPECT_FALSE(table->isVisibleTo(page->view()));
    EXPECT_TRUE(page->emptyLabel()->isVisibleTo(page->view()));
    EXPECT_TRUE(page->emptyImgView()->isVisibleTo(page->view()));
    EXPECT_TRUE(ZRPushMessageStore::readMessages().isEmpty());

    window.navigation->popViewControllerAnimated(false);
    // A second page reads the file afresh, which shows that the deletes reached the store and not
    // just the first page's list.
    ZRMessageCenterViewController* again = open();
    EXPECT_FALSE(again->tableView()->isVisibleTo(again->view()));
}

TEST_F(MessageCenter, AMessageStoredWithoutItsTimeIsDeletedByItsKey)
{
    store(message("有时间"), Now.addSecs(-120));
    // An entry seeded with no recordTime, under a key of its own.
    const QString path = GWDocumentService::shareInstance().getPushMessagePath();
    // Editing the file directly avoids saveMessage, which would have added the time.
    QVariantMap plist = platform::PropertyList::readFile(path)->toMap();
    plist.insert(Now.addSecs(-60).toString(ZRPushMessageStore::KeyFormat),
                 platform::CompactCoder::encodeObject(message("无时间")));
    ASSERT_TRUE(platform::PropertyList::writeFile(path, plist));

    ZRMessageCenterViewController* page = open();
    ASSERT_EQ(rowTexts(page), (QStringList{"无时间", "有时间"}));
    EXPECT_EQ(labelText(page->tableView(), 0, ZRMessageCenterViewController::TimeLabelTag), "4月前");
    // The row sorts first by its key, 60 seconds back, though its label falls back to the default
    // date. A delete that looked for the message by its recordTime would find nothing to remove.
    page->commitEditingStyle(page->tableView(), platform::TableViewDataSource::EditingStyle::Delete, {0, 0});
    EXPECT_EQ(rowTexts(page), (QStringList{"有时间"}));
    const auto left = ZRPushMessageStore::readMessages();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.at(0).item.itemDesc, "有时间");
}

TEST_F(MessageCenter, ANewMessageShowsAtTheTopAtOnce)
{
    ZRMessageCenterViewController* page = open();
    EXPECT_FALSE(page->tableView()->isVisibleTo(page->view()));
    store(message("新消息"), Now.addSecs(-10));
    // Saving alone does not tell the open page; this notification makes it read the store again,
    // and the checks expect that to be done when post() returns.
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("NSNotification_RefreshV7MessageCenter"));
    EXPECT_TRUE(page->tableView()->isVisibleTo(page->view()));
    EXPECT_EQ(rowTexts(page), (QStringList{"新消息"}));
    EXPECT_EQ(labelText(page->tableView(), 0, ZRMessageCenterViewController::TimeLabelTag), "刚刚");
}

TEST_F(MessageCenter, ARowWithAnAddressOpensItsWebPage)
{
    store(message("无地址"), Now.addSecs(-300));
    store(message("只有应用", {}, "scheme://x"), Now.addSecs(-200));
    store(message("网页", "http://127.0.0.1:9/news"), Now.addSecs(-100));
    ZRMessageCenterViewController* page = open();
    platform::TableView* table = page->tableView();

    // Rows run newest first, the reverse of the saving order: 0 has the address, 1 only the
    // application, 2 neither. Row 2 must leave the page on top.
    page->didSelectRowAtIndexPath(table, {0, 2});
    EXPECT_EQ(window.top(), page);

    page->didSelectRowAtIndexPath(table, {0, 0});
    platform::ViewController* web = window.top();
    ASSERT_NE(web, page);
    // The page is identified by class name and read through Qt properties, so this test needs no
    // header of the web page class.
    EXPECT_EQ(QString(web->metaObject()->className()), "ZRAboutWebViewController");
    EXPECT_EQ(web->title(), "网页");
    EXPECT_EQ(web->property("webPageURLString").toString(), "http://127.0.0.1:9/news");
    EXPECT_TRUE(web->hidesBottomBarWhenPushed());
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();

    // An application name without an address still opens a page, unlike row 2, and its address is
    // empty.
    page->didSelectRowAtIndexPath(table, {0, 1});
    ASSERT_NE(window.top(), page);
    EXPECT_EQ(window.top()->property("webPageURLString").toString(), "");
}

TEST_F(MessageCenter, AMessageThatCannotBeReadLeavesTheListOnceItsRowIsShown)
{
    store(message("旧"), Now.addSecs(-300));
    store(message("新"), Now.addSecs(-100));
    const QString path = GWDocumentService::shareInstance().getPushMessagePath();
    QVariantMap plist = platform::PropertyList::readFile(path)->toMap();
    // Its key falls between the two good messages, so dropping it must close a gap in the middle
    // of the list and keep the others in order.
    plist.insert(Now.addSecs(-200).toString(ZRPushMessageStore::KeyFormat), QByteArray("garbage"));
    ASSERT_TRUE(platform::PropertyList::writeFile(path, plist));

    ZRMessageCenterViewController* page = open(); // shows its rows and lets the events run
    EXPECT_EQ(ZRPushMessageStore::messageKeys().size(), 3);
    // The page's own keys shrink to the 2 readable messages while the store still reports all 3.
    EXPECT_EQ(page->keys().size(), 2);
    EXPECT_EQ(rowTexts(page), (QStringList{"新", "旧"}));
    EXPECT_EQ(platform::PropertyList::readFile(path)->toMap().size(), 3) << "the store is left as it is";
}
