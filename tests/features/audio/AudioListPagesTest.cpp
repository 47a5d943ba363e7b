// The three station lists of on-demand audio (a group's programmes, the search, the favourites)
// page alike: ten at a time, the end from the inverted "is_end", a refused load-more asked for
// again at the same start, a pull-down after the end starting over. Then what each list adds.
#include "features/audio/QNAudioCollectionCell.h"
#include "features/audio/QNAudioCollectionViewController.h"
#include "features/audio/QNAudioListController.h"
#include "features/audio/QNAudioPageView2Controller.h"
#include "features/audio/QNAudioSearch_vodCell.h"
#include "features/audio/QNAudioSearch_vodController.h"
#include "features/audio/QNAudioVod_listCell.h"
#include "platform/AttributedLabel.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/CollectionView.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/TableView.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNPagedList.h"
#include "tests/features/audio/AudioTestSupport.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

using audiotest::AudioStation;

namespace {

const QString Keyword = standin::AudioVodApiStandIn::SearchKeyword;

// Adds favourites for the user at the station and waits for the answer.
bool addFavourites(const QString& ids, const QString& flag)
{
    // Set by the success and the failure callback alike, so a true result means that an answer
    // came, not that the station accepted the edit.
    bool done = false;
    // Type "0" adds and "1" removes. Flag "1" means the ids are programmes, "2" that they are
    // groups.
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("audio/edit_favorites")),
        {{"user_id", "7"}, {"ids", ids}, {"type", "0"}, {"flag", flag}}, [&done](const QJsonObject&) { done = true; },
        [&done](const platform::Error&) { done = true; });
    return testsupport::waitUntil([&done] { return done; });
}

} // namespace

TEST_F(AudioStation, TheThreeListsPageAlike)
{
    // Favourites are kept per user, so the login comes before they are added and listed.
    logIn();
    QStringList ids;
    for (int id = 303; id <= 324; ++id)
        ids << QString::number(id);
    ASSERT_TRUE(addFavourites(ids.join(','), QStringLiteral("1"))); // 22 + the 3 every user has

    // Holds what differs between the lists: the request path, how the page is opened, where its
    // rows are counted, and whether the refresh footer disappears at the end.
    struct List {
        const char* path;
        std::function<QNPagedList*()> open;
        std::function<int()> rows;
        bool footerHiddenAtTheEnd;
    };
    // Declared outside the table because open assigns each pointer and rows reads it later; the
    // lambdas capture by reference for that reason. A QPointer turns null once its page is
    // destroyed.
    QPointer<QNAudioListController> group;
    QPointer<QNAudioSearch_vodController> search;
    QPointer<QNAudioCollectionViewController> favourites;
    const List lists[] = {
        {"audio/vod_list",
         [&] {
             group = new QNAudioListController;
             // The group id must be there before the push, since showing the page starts its first
             // load.
             group->setGroup_id(QStringLiteral("31"));
             shown.push(group);
             return group->paging();
         },
         [&] { return group->group() ? int(group->group()->childs.size()) : 0; }, true},
        {"audio/search_vod",
         [&] {
             search = new QNAudioSearch_vodController;
             shown.push(search);
             // Unlike the other two, the search loads nothing when shown; it needs a keyword
             // first.
             search->searchBy(Keyword);
             return search->paging();
         },
         [&] { return int(search->dataArray().size()); }, true},
        {"audio/my_favorites",
         [&] {
             favourites = new QNAudioCollectionViewController;
             shown.push(favourites);
             return favourites->paging();
         },
         [&] { return int(favourites->dataArray().size()); }, false},
    };
    for (const List& list : lists) {
        const QString path = QString::fromLatin1(list.path);
        QNPagedList* paging = list.open();
        ASSERT_TRUE(paging) << list.path;
        // Waits until no load is pending, which a negative start signals, and the rows match. The
        // count alone is not enough: a refused load leaves it at 10, so only the pending start
        // tells that the refusal has been handled.
        const auto settled = [&](int rows) {
            return testsupport::waitUntil([&] { return paging->pendingStart() < 0 && list.rows() == rows; });
        };
        ASSERT_TRUE(settled(10)) << list.path;
        EXPECT_FALSE(paging->isEnd()) << list.path; // "is_end" 1: more follows
        EXPECT_FALSE(paging->footer()->isHidden()) << list.path;

        // Only the next request on this path is refused, so the second pull-up below succeeds.
        vod->refuseNext(path);
        paging->pullUp();
        ASSERT_TRUE(testsupport::waitUntil([&] { return hints().contains("系统繁忙"); })) << list.path;
        ASSERT_TRUE(settled(10)) << list.path;
        paging->pullUp();
        ASSERT_TRUE(settled(20)) << list.path;
        paging->pullUp();
        // The third page brings 5 of 10, for 25 in all.
        ASSERT_TRUE(settled(25)) << list.path;
        EXPECT_TRUE(paging->isEnd()) << list.path;
        EXPECT_EQ(paging->footer()->isHidden(), list.footerHiddenAtTheEnd) << list.path;
        // The refused request asked for 10, and so does the one after it: the start moves on only
        // with a successful answer. The four requests are the first load, the refusal, its repeat
        // and the last page.
        EXPECT_EQ(sent(path, "start"), (QStringList{"0", "10", "10", "20"})) << list.path;
        EXPECT_EQ(sent(path, "count"), (QStringList{"10", "10", "10", "10"})) << list.path;
        paging->pullUp(); // after the end: nothing
        testsupport::processEvents();
        // Still four requests, so the pull-up at the end never reached the station.
        EXPECT_EQ(requestsTo(path).size(), 4) << list.path;

        paging->pullDown();
        // Checked before the answer is in: the pull-down itself brings the footer back.
        EXPECT_FALSE(paging->footer()->isHidden()) << list.path;
        ASSERT_TRUE(settled(10)) << list.path;
        // Falling from 25 rows to 10 shows that the list starts over instead of growing.
        EXPECT_EQ(sent(path, "start").last(), "0") << list.path;
        EXPECT_FALSE(paging->isEnd()) << list.path;
        // Takes the page off the stack, so the next list is pushed from the same starting point.
        navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

TEST_F(AudioStation, AGroupsListKeepsItsFirstHeaderAndOpensTheDetailPager)
{
    auto* page = new QNAudioListController;
    page->setGroup_id(QStringLiteral("32"));
    page->setTitle(QStringLiteral("精选节目"));
    shown.push(page);
    platform::TableView* table = page->tableView();
    // Five programmes are fewer than a full page of ten, so this list reaches its end with the
    // first answer.
    ASSERT_TRUE(testsupport::waitUntil([table] { return table->numberOfRowsInSection(0) == 5; }));
    EXPECT_TRUE(page->isEnd());
    ASSERT_TRUE(page->group());
    EXPECT_EQ(page->group()->group_name, "新节目");
    QWidget* header = table->tableHeaderView();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->findChild<platform::AttributedLabel*>("groupDescription")->text(), page->group()->group_desp());
    // The picture is 7/16 as high as the width: 375 * 7 / 16 = 164.06, rounded to 164.
    EXPECT_EQ(header->findChild<platform::ImageView*>("groupPicture")->geometry().height(), std::round(375 * 7 / 16.0));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height(), QNAudioVodRowCell::rowHeight());
    auto* tip = qobject_cast<QLabel*>(table->tableFooterView());
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text(), "已显示全部内容");
    // Logged out: an unselected star that opens the login page and sends nothing.
    EXPECT_FALSE(page->rightBtn()->isSelected());
    // Logged out, the page does not even ask whether the group is a favourite.
    EXPECT_TRUE(requestsTo("audio/isfavorite").isEmpty());
    testsupport::processEvents();
    testsupport::saveWidgetPicture(&shown.window, QStringLiteral("audio-group-list"));

    // A refresh keeps the header made from the first answer.
    page->paging()->pullDown();
    // The row count is 5 before and after the refresh and would prove nothing, so the wait is for
    // the second request and the end of the load.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return requestsTo("audio/vod_list").size() == 2 && page->paging()->pendingStart() < 0; }));
    // Compares the widget itself, not its contents: a rebuilt header with the same text would
    // fail.
    EXPECT_EQ(table->tableHeaderView(), header);

    page->didSelectRowAtIndexPath(table, {0, 1});
    auto* pager = qobject_cast<QNAudioPageView2Controller*>(navigation->topViewController());
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->audio_id(), "310");
    EXPECT_EQ(pager->audio_name(), "城市脉搏");
    // The group's description travels with the programme's id and name.
    EXPECT_EQ(pager->group_desp(), page->group()->group_desp());
}

TEST_F(AudioStation, TheGroupStarAddsAndRemovesTheGroupForALoggedInUser)
{
    logIn();
    auto* page = new QNAudioListController;
    page->setGroup_id(QStringLiteral("31")); // a favourite of every new user
    shown.push(page);
    // The star starts unselected and changes once the station has answered, hence the wait.
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->rightBtn()->isSelected(); }));
    EXPECT_EQ(sent("audio/isfavorite", "type"), QStringList{"2"});
    page->rightBtn()->click();
    // The star changes with the click, before the station has answered the edit.
    EXPECT_FALSE(page->rightBtn()->isSelected());
    ASSERT_TRUE(testsupport::waitUntil([this] { return requestsTo("audio/edit_favorites").size() == 1; }));
    EXPECT_EQ(sent("audio/edit_favorites", "type"), QStringList{"1"});
    // The edit carries the "2" for a group in flag and uses type for removing, while the question
    // above carries that "2" in type.
    EXPECT_EQ(sent("audio/edit_favorites", "flag"), QStringList{"2"});
    EXPECT_EQ(sent("audio/edit_favorites", "ids"), QStringList{"31"});
}

TEST_F(AudioStation, RowPraiseCountsEveryTap)
{
    auto* page = new QNAudioListController;
    page->setGroup_id(QStringLiteral("32"));
    shown.push(page);
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->tableView()->numberOfRowsInSection(0) == 5; }));
    testsupport::processEvents();
    auto* listed = qobject_cast<QNAudioVod_listCell*>(page->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(listed);
    // Likes are held as text, so they are converted before counting.
    const int likes = listed->model()->likes.toInt();
    listed->zanBtn()->click(); // logged out: nothing
    EXPECT_EQ(listed->model()->likes.toInt(), likes);
    logIn();
    listed->zanBtn()->click();
    listed->zanBtn()->click();
    // Two taps add two; praise does not toggle back.
    EXPECT_EQ(listed->model()->likes.toInt(), likes + 2);
    EXPECT_EQ(listed->zanBtn()->title(), QString::number(likes + 2));
    EXPECT_TRUE(listed->zanBtn()->isSelected());
    // The list keeps the praised entry: a new row for it shows the same.
    EXPECT_EQ(page->group()->child<QNAudioVod_listModel>(0)->likes.toInt(), likes + 2);
    // Three clicks but two requests: the one made while logged out sent nothing.
    ASSERT_TRUE(testsupport::waitUntil([this] { return requestsTo("audio/like").size() == 2; }));
    // The search rows are tapped without a user, to show that they count praise where the group's
    // rows refuse it.
    stationtest::StationFixture::logOut();

    auto* search = new QNAudioSearch_vodController;
    shown.push(search);
    search->searchBy(Keyword);
    ASSERT_TRUE(testsupport::waitUntil([search] { return search->tableView()->numberOfRowsInSection(0) == 10; }));
    testsupport::processEvents();
    auto* found = qobject_cast<QNAudioSearch_vodCell*>(search->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(found);
    const int foundLikes = found->model()->likes.toInt();
    for (int i = 0; i < 3; ++i)
        found->zanBtn()->click();
    EXPECT_EQ(found->model()->likes.toInt(), foundLikes + 3);
    // The two requests from the group list plus three from here.
    ASSERT_TRUE(testsupport::waitUntil([this] { return requestsTo("audio/like").size() == 5; }));
    // The user id sent when logged out starts with a full-width minus sign, so a plain "-1" would
    // not compare equal.
    EXPECT_EQ(sent("audio/like", "user_id").last(), "－1");
}

TEST_F(AudioStation, TheSearchCountsItsResultsAndShowsWhenThereAreNone)
{
    auto* page = new QNAudioSearch_vodController;
    shown.push(page);
    EXPECT_EQ(page->title(), "搜索");
    page->searchBy(QString());
    EXPECT_TRUE(hints().contains("请输入关键词."));
    page->paging()->pullDown(); // no keyword yet: nothing to ask for
    testsupport::processEvents();
    // The pull-down has nothing to load, so the header must stop by itself; no answer will come to
    // end it.
    EXPECT_FALSE(page->paging()->header()->isRefreshing());
    EXPECT_TRUE(requestsTo("audio/search_vod").isEmpty());

    // An answer for an older keyword is dropped.
    page->searchBy(Keyword);
    // Started while the first search is still unanswered, so two answers are on their way and only
    // the second may fill the list.
    page->searchBy(QStringLiteral("天气"));
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0); // emptied at once
    // Both requests must have gone out and the later one must be finished before an empty list
    // means anything.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return requestsTo("audio/search_vod").size() == 2 && page->paging()->pendingStart() < 0; }));
    testsupport::processEvents();
    EXPECT_TRUE(page->dataArray().isEmpty());
    auto* count = page->tableView()->tableHeaderView()->findChild<platform::AttributedLabel*>("resultCount");
    ASSERT_TRUE(count);
    // The leading spaces are part of the text and must match.
    EXPECT_EQ(count->text(), "      共搜索到 0 个结果");
    ASSERT_TRUE(page->noDataView());
    EXPECT_TRUE(page->noDataView()->isVisible());
    EXPECT_TRUE(testsupport::labelTexts(page->noDataView()).contains("亲，再尝试一下其他的关键字吧"));
    testsupport::saveWidgetPicture(&shown.window, QStringLiteral("audio-search-none"));

    // A shortened keyword does find entries, which shows the empty view going away again.
    page->searchBy(Keyword.left(2));
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->dataArray().size() == 10; }));
    testsupport::processEvents();
    EXPECT_FALSE(page->noDataView()->isVisible());
    // The number equals the entries held after this one page. The label is looked up again instead
    // of reusing the earlier pointer.
    EXPECT_EQ(page->tableView()->tableHeaderView()->findChild<platform::AttributedLabel*>("resultCount")->text(),
              "      共搜索到 10 个结果");
    EXPECT_EQ(sent("audio/search_vod", "key").last(), Keyword.left(2));
    testsupport::saveWidgetPicture(&shown.window, QStringLiteral("audio-search"));

    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    auto* pager = qobject_cast<QNAudioPageView2Controller*>(navigation->topViewController());
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->audio_id(), "301");
    EXPECT_EQ(pager->commentCount(), 8);
}

TEST_F(AudioStation, FavouritesAreEditedAndDeletedInTwoRequests)
{
    logIn();
    // Adds group "32" to the three favourites every user has, which makes the four entries
    // expected below.
    ASSERT_TRUE(addFavourites(QStringLiteral("32"), QStringLiteral("2")));
    auto* page = new QNAudioCollectionViewController;
    shown.push(page);
    EXPECT_EQ(page->title(), "我的音频");
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->dataArray().size() == 4; }));
    EXPECT_TRUE(page->isEnd());
    testsupport::processEvents();
    testsupport::saveWidgetPicture(&shown.window, QStringLiteral("audio-favourites"));
    platform::CollectionView* grid = page->collectionView();
    EXPECT_EQ(grid->numberOfItemsInSection(0), 4);

    page->clicekdDel(); // outside edit mode: nothing
    // The same call inside edit mode does show this hint, so its absence here shows that the call
    // was ignored.
    EXPECT_FALSE(hints().contains("没有要删除的数据."));
    page->rightAction();
    EXPECT_TRUE(page->isEditing());
    EXPECT_EQ(page->rightItem()->title(), "完成");
    // Entering edit mode replaces the grid, so the collection view has to be fetched anew; the old
    // pointer serves only for this comparison.
    EXPECT_NE(page->collectionView(), grid); // a fresh grid without refresh controls
    EXPECT_FALSE(page->paging()->header());
    EXPECT_TRUE(page->toolbar()->isVisible());
    page->clicekdDel();
    EXPECT_TRUE(hints().contains("没有要删除的数据."));

    // The first call ticks all four and the second clears them. With nothing ticked the title has
    // no number.
    page->clickedAll();
    EXPECT_EQ(page->delBtn()->title(), "删除(4)");
    EXPECT_EQ(page->allBtn()->currentTitle(), "取消全选");
    page->clickedAll();
    EXPECT_EQ(page->delBtn()->title(), "删除");

    // Tick the two programmes "301", "302" and the group "32" (newest first: 32, 301, 302, 31).
    QStringList order;
    for (const auto& entry : page->dataArray())
        order << entry->ID;
    ASSERT_EQ(order, (QStringList{"32", "301", "302", "31"}));
    // While editing, a selection ticks the entry; outside edit mode the same call opens a page, as
    // at the end of this test.
    for (int row : {0, 1, 2})
        page->didSelectItemAtIndexPath(page->collectionView(), {0, row});
    EXPECT_EQ(page->delBtn()->title(), "删除(3)");
    testsupport::processEvents();
    auto* ticked = qobject_cast<QNAudioCollectionCell*>(page->collectionView()->cellForItemAtIndexPath({0, 1}));
    ASSERT_TRUE(ticked);
    EXPECT_TRUE(ticked->boxImageView()->isVisible());
    EXPECT_TRUE(ticked->boxImageView()->isHighlighted());
    // Three columns share 375 less 26, two margins of 7 and two gaps of 6, so each is about 116.3
    // wide and the second starts near 129.3. The tolerance of 1 covers whole-number geometry.
    EXPECT_NEAR(ticked->geometry().x(), 7 + (375 - 26) / 3.0 + 6, 1); // 7 free at the left, 6 between
    testsupport::saveWidgetPicture(&shown.window, QStringLiteral("audio-favourites-editing"));
    page->clicekdDel();
    // Checked without waiting: the entries leave the list at once, before the station answers.
    ASSERT_EQ(page->dataArray().size(), 1);
    EXPECT_EQ(page->dataArray().first()->ID, "31");
    // After a deletion the title keeps its number, even at zero, unlike after clearing all ticks.
    EXPECT_EQ(page->delBtn()->title(), "删除(0)");
    // One request from the setup and two from the deletion; mid(1) below skips the first.
    ASSERT_TRUE(testsupport::waitUntil([this] { return requestsTo("audio/edit_favorites").size() == 3; }));
    // One deletion with mixed ticks is split by kind, programmes first and then groups, because a
    // request has a single flag for all its ids.
    EXPECT_EQ(sent("audio/edit_favorites", "ids").mid(1), (QStringList{"301,302", "32"}));
    EXPECT_EQ(sent("audio/edit_favorites", "flag").mid(1), (QStringList{"1", "2"}));
    EXPECT_EQ(sent("audio/edit_favorites", "type").mid(1), (QStringList{"1", "1"}));

    page->rightAction();
    EXPECT_FALSE(page->isEditing());
    EXPECT_FALSE(page->toolbar()->isVisible());
    // Leaving edit mode brings the refresh controls back, and the pull-down below needs them.
    ASSERT_TRUE(page->paging()->header());
    page->paging()->pullDown(); // the station kept the edit
    // The list already holds one entry, so the second request and the end of the load are awaited
    // instead of a count.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return requestsTo("audio/my_favorites").size() == 2 && page->paging()->pendingStart() < 0; }));
    ASSERT_EQ(page->dataArray().size(), 1);
    EXPECT_FALSE(page->dataArray().first()->isEdit);

    // A programme opens the pager, a group its list.
    page->didSelectItemAtIndexPath(page->collectionView(), {0, 0});
    auto* list = qobject_cast<QNAudioListController*>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->group_id(), "31");
    EXPECT_TRUE(list->title().isEmpty());
    // The registry is asked by string, so each page has to be registered under exactly this name.
    for (const char* name : {"QNAudioCollectionViewController", "QNAudioSearch_vodController", "QNAudioListController"})
        EXPECT_TRUE(platform::ClassRegistry::shared().contains(QString::fromLatin1(name))) << name;
}
