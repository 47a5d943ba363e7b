// The on-demand lists over the loopback station: the short-video list, the group list, the
// favourites and the search, each with its paging rule, and the favourites' edit mode.
#include "features/account/QNUserTool.h"
#include "features/video/QNVidelShortCell.h"
#include "features/video/QNVidelShortView.h"
#include "features/video/QNVidelShortViewController.h"
#include "features/video/QNVideoCollectionCell.h"
#include "features/video/QNVideoCollectionView.h"
#include "features/video/QNVideoCollectionViewController.h"
#include "features/video/QNVideoListCell.h"
#include "features/video/QNVideoListViewController.h"
#include "features/video/QNVideoSearchCell.h"
#include "features/video/QNVideoSearchController.h"
#include "features/video/QNVideoSearchViewController.h"
#include "platform/BarButtonItem.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationItem.h"
#include "platform/RefreshFooter.h"
#include "platform/Screen.h"
#include "tests/features/community/CommunityTestSupport.h"
#include "tests/features/video/VideoTestSupport.h"
#include "tools/standin/VideoApiStandIn.h"

#include <QLabel>

namespace {

using communitytest::Station;

class VideoLists : public ::testing::Test {
protected:
    // Tests replace single routes with station.answer and call this same install again to get the
    // normal lists back.
    void SetUp() override { standin::VideoApiStandIn::install(station.server, *station.station); }
    // The start values sent to one path, in order of arrival and including requests that were
    // refused, which makes the paging rule of a list readable as one sequence.
    QStringList starts(const QString& path) const
    {
        QStringList list;
        for (const standin::HttpRequest& request : station.requestsTo(path))
            list << request.form().queryItemValue("start");
        return list;
    }
    bool waitForStarts(const QString& path, int n) const
    {
        return testsupport::waitUntil([&] { return starts(path).size() >= n; });
    }
    // A negative pendingStart means that no page is being asked for. Waiting for it proves that
    // the answer was handled, where counting requests would only prove that one was sent.
    bool settled(QNPagedList* paging) const
    {
        return testsupport::waitUntil([paging] { return paging->pendingStart() < 0; });
    }

    // Declared first, so it is in place before the window can show a page with a player and is
    // destroyed after the window.
    videotest::ScriptedPlayers players;
    Station station;
    featuretest::NavigationWindow window;
};

} // namespace

// The start moves on only after an accepted page: 0 brings ten records, 10 is refused, 10 is asked
// again and brings the last two.
TEST_F(VideoLists, TheShortListAdvancesByCountOnlyOnAnAcceptedPage)
{
    auto* page = new QNVidelShortViewController;
    // Set before the push, so the first request already carries the group.
    page->setGroup_id(QStringLiteral("21"));
    window.push(page);
    EXPECT_EQ(page->title(), "短视频");
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->dataArray().size() == 10; }));
    EXPECT_EQ(station.lastForm("video/short_list").value("group_id"), "21");

    station.answer("video/short_list", R"({"ret":1,"desp":"稍后再试"})");
    page->paging()->pullUp();
    // The refusal has to be handled before the real route returns; otherwise the request might
    // still get the real list, or the next pull could meet one that is pending.
    ASSERT_TRUE(settled(page->paging()));
    standin::VideoApiStandIn::install(station.server, *station.station); // the real list again
    page->paging()->pullUp();
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->dataArray().size() == 12; }));
    EXPECT_EQ(starts("video/short_list"), (QStringList{"0", "10", "10"}));
    EXPECT_TRUE(page->paging()->isEnd());

    // A praise raises the row's record, so the next layout still shows it.
    Station::logIn();
    // Made without a table, so nothing else owns the cell and the test deletes it below.
    auto* cell = QNVidelShortCell::cellWithTableView(nullptr, page);
    cell->setModel(page->dataArray().first());
    const qint64 before = page->dataArray().first()->praise_times.toLongLong();
    page->videlShortCellPraise(cell);
    // The record goes up at once: no event loop runs between the tap and this check, so no answer
    // is needed for it.
    EXPECT_EQ(page->dataArray().first()->praise_times.toLongLong(), before + 1);
    delete cell;

    // Another page over the list leaves no short video playing.
    QNVidelShortView::sharedMoviePlayController()->play();
    window.push(new platform::ViewController);
    testsupport::processEvents();
    EXPECT_FALSE(QNVidelShortView::hasSharedMoviePlayController());
}

// Pages of 10, 10 and 3 records give the starts 0, 10 and 20. Pulling down asks for the first page
// again, and the 23 rows stay until it arrives.
TEST_F(VideoLists, TheGroupListAdvancesByTheRecordsReceivedAndKeepsOldRowsUntilPageOne)
{
    auto* page = new QNVideoListViewController;
    page->setVideoType(QStringLiteral("11"));
    window.push(page);
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->group().childs.size() == 10; }));
    EXPECT_EQ(page->group().group_name, "热播节目");
    auto* picture = page->tableView()->tableHeaderView()->findChild<QWidget*>("groupPicture");
    ASSERT_TRUE(picture);
    // The header picture is 7/16 of the screen width, about 164 for a width of 375; whole pixels
    // explain the tolerance of 1.
    EXPECT_NEAR(picture->height(), platform::Screen::mainScreen().width() * 7.0 / 16, 1);
    // A row as the table shows it: the whole width, the picture, the name beside it, the counts
    // at the foot, none over another.
    testsupport::processEvents();
    auto* row = qobject_cast<QNVideoListCell*>(page->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    // The height of 126 is the picture's 102 with 12 above and 12 below.
    EXPECT_EQ(row->contentView()->size(), QSize(375, 126));
    EXPECT_EQ(row->picImageView()->pos(), QPoint(7, 12));
    // Three quarters of the height of 102, which is not a whole number, hence the tolerance.
    EXPECT_NEAR(row->picImageView()->width(), 76.5, 1);
    EXPECT_EQ(row->picImageView()->height(), 102);
    // QRect::right() is one less than the true edge, so 1 is added before the gap of 9. A picture
    // 76 wide at x = 7 has right() = 82, its edge at 83 and the name at 92.
    EXPECT_EQ(row->nameLabel()->x(), row->picImageView()->geometry().right() + 1 + 9);
    EXPECT_EQ(row->nameLabel()->geometry().right() + 1, 375 - 9);
    EXPECT_EQ(row->zanBtn()->x(), 375 - 132);
    EXPECT_FALSE(row->zanBtn()->geometry().intersects(row->commentBtn()->geometry()));
    EXPECT_FALSE(row->playCountBtn()->geometry().intersects(row->zanBtn()->geometry()));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("video-group-list"));
    page->paging()->pullUp();
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->group().childs.size() == 20; }));
    page->paging()->pullUp();
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->group().childs.size() == 23; }));
    EXPECT_EQ(starts("video/play_list"), (QStringList{"0", "10", "20"}));
    EXPECT_TRUE(page->paging()->isEnd());
    // The footer is hidden at the end of the list, so there is nothing left to pull; the new first
    // page brings it back below.
    EXPECT_TRUE(page->paging()->footer()->isHidden());

    page->paging()->pullDown();
    EXPECT_EQ(page->group().childs.size(), 23); // until page one answers
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->group().childs.size() == 10; }));
    EXPECT_FALSE(page->paging()->footer()->isHidden());

    // Praise: only with a user, and every tap counts.
    QNVideoListCell cell;
    // The cell works on the page's own record and not on a copy, which is why its taps can be read
    // back through the group.
    cell.setData(page->group().child<QNVideo>(0));
    const int likes = page->group().child<QNVideo>(0)->audio_zan_num;
    cell.praiseAction();
    // Nobody is logged in yet, so this tap leaves the count alone. After the login the two taps
    // add two.
    EXPECT_EQ(page->group().child<QNVideo>(0)->audio_zan_num, likes);
    Station::logIn();
    cell.praiseAction();
    cell.praiseAction();
    EXPECT_EQ(page->group().child<QNVideo>(0)->audio_zan_num, likes + 2);
    EXPECT_EQ(cell.zanBtn()->title(), QString::number(likes + 2));

    // The group's favourite: "type" "2" for the question, "flag" "2" for the change.
    page->collectionAction();
    ASSERT_TRUE(station.waitForRequests("video/edition_collect", 1));
    const communitytest::Form form = station.lastForm("video/edition_collect");
    // The type is "0" when adding a favourite and "1" when the favourites page deletes. The flag
    // tells the kind of the ids: "2" for groups, "1" for programmes.
    EXPECT_EQ(form.value("type"), "0");
    EXPECT_EQ(form.value("flag"), "2");
    EXPECT_EQ(form.value("ids"), "11");
    EXPECT_TRUE(page->rightBtn()->isSelected());
}

// One deletion is sent as two requests, since a request carries ids of one flag only.
TEST_F(VideoLists, FavouritesDeleteProgrammesFirstThenGroups)
{
    Station::logIn();
    // Two programmes of kind 1, a group of kind 2 and a record of kind 3, so that the deletion
    // also meets a kind it does not know.
    station.answer("video/my_collection", R"({"ret":0,"data":{"is_end":0,"collection_list":[
        {"collection_id":"12","collection_type":"1","collection_name":"老街故事"},
        {"collection_id":"5","collection_type":"2","collection_name":"热播节目"},
        {"collection_id":"7","collection_type":"1","collection_name":"海湾纪录"},
        {"collection_id":"9","collection_type":"3","collection_name":"别的"}]}})");
    auto* page = new QNVideoCollectionViewController;
    window.push(page);
    EXPECT_EQ(page->title(), "我的视频");
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->dataArray().size() == 4; }));
    // Three tiles to a row, so four records need two rows.
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 2);
    // The last row's single tile sits at x = 7.
    auto* last = QNVideoCollectionCell::cellWithTableView(nullptr, page);
    // A cell made outside the table gets no size from it and has to be given one before its tiles
    // are laid out.
    last->resize(375, 200);
    // mid(3, 3) starts at the fourth record and stops at the end of the list, so the cell gets a
    // single record.
    last->setDataArray(page->dataArray().mid(3, 3));
    // Only direct children are tiles; a search in depth would count the pictures and labels inside
    // them too.
    const QList<QWidget*> tiles = last->contentView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(tiles.first()->x(), 7);
    delete last;
    // A row as the table shows it: tiles of a third of the width, each with its picture above
    // its name and the check mark in the picture's corner.
    testsupport::processEvents();
    platform::TableViewCell* shown = page->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->contentView()->width(), 375);
    const auto shownTiles = shown->contentView()->findChildren<QNVideoCollectionView*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(shownTiles.size(), 3);
    for (QNVideoCollectionView* tile : shownTiles) {
        // A third of the width after 26 for the margins and gaps: (375 - 26) / 3 is about 116.3.
        EXPECT_NEAR(tile->width(), (375 - 26) / 3.0, 1);
        // A group shows its picture in backgroundImageView and a programme in imageView, so the
        // check picks the one in use.
        EXPECT_GT(tile->isGroup() ? tile->backgroundImageView()->height() : tile->imageView()->height(), 100);
        EXPECT_EQ(tile->label()->width(), tile->width());
        EXPECT_EQ(tile->imageView2()->x(), tile->width() - 28);
    }

    page->clicekdDel(); // outside edit mode nothing happens
    // Entering edit mode replaces the table, as the missing footer below shows. The cell and tiles
    // taken above belong to the old table and are not used after this.
    page->rightAction();
    EXPECT_TRUE(page->isEditing());
    EXPECT_EQ(page->navigationItem()->rightBarButtonItem()->title(), "完成");
    EXPECT_FALSE(page->toolbar()->isHidden());
    EXPECT_EQ(page->paging()->footer(), nullptr); // a new table without the refresh controls
    // With nothing selected a HUD appears and no request goes out; the first recorded change
    // further down is already the real deletion.
    page->clicekdDel();
    EXPECT_TRUE(testsupport::waitUntil([&] { return window.window.findChild<platform::ProgressHUD*>() != nullptr; }));

    // The first tap selects the four records and the second clears them again. With nothing
    // selected the button carries no number.
    page->clickedAll();
    EXPECT_EQ(page->delBtn()->title(), "删除(4)");
    page->clickedAll();
    EXPECT_EQ(page->delBtn()->title(), "删除");
    // A loose cell over the first three records. It marks the page's own records, so the page sees
    // the selection although its table does not hold this cell.
    auto* row = QNVideoCollectionCell::cellWithTableView(nullptr, page);
    row->setDataArray(page->dataArray().mid(0, 3));
    for (int i : {0, 1}) { // 12 and 5 from the first row
        row->clicedSel(i);
    }
    // This record is in the second row, which the loose cell does not show, so it is marked
    // directly.
    page->dataArray().at(3)->isSelect = true; // 9, whose kind is neither
    page->clicekdDel();
    EXPECT_EQ(page->delBtn()->title(), "删除(0)");
    // The records leave the list at once, before the event loop can deliver an answer; 7 was the
    // only one not marked.
    ASSERT_EQ(page->dataArray().size(), 1);
    EXPECT_EQ(page->dataArray().first()->collection_id, "7");
    ASSERT_TRUE(station.waitForRequests("video/edition_collect", 2));
    const QList<standin::HttpRequest> sent = station.requestsTo("video/edition_collect");
    // Fully decoded, so that a comma sent in percent encoding reads as a comma in the list of ids.
    EXPECT_EQ(sent.at(0).form().queryItemValue("ids", QUrl::FullyDecoded), "12");
    EXPECT_EQ(sent.at(0).form().queryItemValue("flag"), "1");
    // Record 9 of kind 3 goes along with the group 5, so an unknown kind is sent with flag "2" and
    // not dropped.
    EXPECT_EQ(sent.at(1).form().queryItemValue("ids", QUrl::FullyDecoded), "5,9");
    EXPECT_EQ(sent.at(1).form().queryItemValue("flag"), "2");
    EXPECT_EQ(sent.at(1).form().queryItemValue("type"), "1");
    delete row;
}

// The search shares the paging rule of the short list, but it asks for nothing until it has a
// keyword.
TEST_F(VideoLists, SearchNeedsAKeywordAndCountsItsResults)
{
    auto* page = new QNVideoSearchController;
    window.push(page);
    EXPECT_EQ(page->title(), "搜索");
    page->paging()->pullDown(); // before any search: nothing to ask for
    page->searchBy(QString());
    testsupport::processEvents();
    EXPECT_TRUE(station.requestsTo("video/search_vod").isEmpty());

    page->searchBy(QStringLiteral("栖川"));
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->dataArray().size() == 10; }));
    EXPECT_EQ(station.lastForm("video/search_vod").value("key"), "栖川");
    auto* count = page->tableView()->tableHeaderView()->findChild<QLabel*>("resultCount");
    ASSERT_TRUE(count);
    // The spaces keep a longer number such as 100 from matching.
    EXPECT_TRUE(count->text().contains(" 10 "));
    EXPECT_TRUE(page->noDataView()->isHidden());
    // A failed load-more keeps the page it asked for.
    station.answer("video/search_vod", R"({"ret":1,"desp":"稍后再试"})");
    page->paging()->pullUp();
    // As in the short list, the refusal has to be handled before the normal route is put back.
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->paging()->pendingStart() < 0; }));
    standin::VideoApiStandIn::install(station.server, *station.station);
    page->paging()->pullUp();
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->dataArray().size() == 20; }));
    EXPECT_EQ(starts("video/search_vod"), (QStringList{"0", "10", "10"}));

    // Another search empties the list at once; no result shows the picture.
    page->searchBy(QStringLiteral("没有这个"));
    // Checked before the event loop runs, so the old results are gone without waiting for the new
    // answer.
    EXPECT_TRUE(page->dataArray().isEmpty());
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return starts("video/search_vod").size() == 4; }));
    // The fourth request has been received by now; this waits for its answer, since the picture
    // for no results depends on it.
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->paging()->pendingStart() < 0; }));
    EXPECT_FALSE(page->noDataView()->isHidden());

    // Anybody may praise a result, every tap again.
    auto entry = std::make_shared<QNVideoSearchVodModel>();
    entry->video_id = QStringLiteral("5002");
    entry->likes = QStringLiteral("3");
    QNVideoSearchCell cell;
    // The cell shares the entry, so two taps raise its likes from "3" to "5" while the count stays
    // a string.
    cell.setModel(entry);
    cell.praiseAction();
    cell.praiseAction();
    EXPECT_EQ(entry->likes, "5");
    ASSERT_TRUE(station.waitForRequests("video/like", 2));
    // Compared with what the user tool returns, as this test never logs anybody in.
    EXPECT_EQ(station.lastForm("video/like").value("user_id"), QNUserTool::user_ID());
}

TEST_F(VideoLists, TheTwoMediumSearchShowsVideosOrAudioItemsWithoutPaging)
{
    auto* page = new QNVideoSearchViewController;
    window.push(page);
    EXPECT_EQ(page->title(), "搜索");
    page->searchBy(QStringLiteral("栖川"));
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->videos().size() == 10; }));
    // The separator follows the medium: none for videos, a single line for audio items.
    EXPECT_EQ(page->tableView()->separatorStyle(), platform::TableView::SeparatorStyle::None);
    EXPECT_TRUE(page->noDataView()->isHidden());
    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    EXPECT_EQ(window.navigation->topViewController()->property("video_id").toString(),
              page->videos().first()->video_id);
    window.navigation->popToViewController(page, false);

    auto* audio = new QNVideoSearchViewController;
    // The medium is chosen before the push, so the page is an audio search from the start.
    audio->setIsAudio(true);
    window.push(audio);
    audio->searchBy(QString()); // an empty text is searched like any other
    // The picture shows right after the call, with no event loop in between, and the empty text
    // did not stop the search.
    EXPECT_FALSE(audio->noDataView()->isHidden());
    // The results are handed to the page directly, so this part needs no audio answer from the
    // station.
    audio->setAudioResults({QJsonObject{{"name", "栖川之声"}, {"category_id", "61"}}});
    EXPECT_EQ(audio->tableView()->separatorStyle(), platform::TableView::SeparatorStyle::SingleLine);
    audio->didSelectRowAtIndexPath(audio->tableView(), {0, 0});
    EXPECT_EQ(window.navigation->topViewController()->property("audio_id").toString(), "61"); // the category id
}
