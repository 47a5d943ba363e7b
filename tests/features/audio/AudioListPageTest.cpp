// The audio list of generated items: three per load, the header from the first item, the end
// from 11 items, the pull-down starting again, the broadcast look, and rows that open nothing
// without an id.
#include "features/audio/QNAudioCategoryCollectionViewCell.h"
#include "features/audio/QNAudioCategoryViewController.h"
#include "features/audio/QNAudioListCell.h"
#include "features/audio/QNAudioListViewController.h"
#include "platform/AttributedLabel.h"
#include "platform/BarButtonItem.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewFlowLayout.h"
#include "platform/NavigationItem.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/TableView.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/support/TestHelpers.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Drives the audio list and the category grid through a real navigation stack, with items the
// pages generate themselves. The fixture pushes a list and waits for its first three items; the
// tests then call the page's data source and actions directly or start its refresh header. Item 0
// feeds the table header, so row n shows item n + 1 throughout. The category test works without
// the fixture, and its loads are checked right after the call, with no waiting.
class AudioList : public ::testing::Test {
protected:
    QNAudioListViewController* open(bool broadcast = false)
    {
        page = new QNAudioListViewController;
        // Title and broadcast flag are set before the push, so the page has both when it is shown.
        page->setTitle(QStringLiteral("音乐"));
        page->setIsBroadcast(broadcast);
        window.push(page);
        // A fatal assertion cannot be used in a function that returns a value, so this one only
        // records a failure.
        EXPECT_TRUE(testsupport::waitUntil([this] { return page->audios().size() == 3; }));
        return page;
    }
    // Expects the total after the load, not the number added. A fatal failure here leaves only
    // this helper, and the calling test goes on.
    void loadMore(int expected)
    {
        page->loadMore();
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->audios().size() == expected; }));
    }
    int rows() const { return page->numberOfRowsInSection(page->tableView(), 0); }
    platform::RefreshFooter* footer() const { return platform::RefreshFooter::of(page->tableView()); }
    // Gives an empty string both when the table has no footer view and when that view is not a
    // label.
    QString footerText() const
    {
        auto* label = qobject_cast<QLabel*>(page->tableView()->tableFooterView());
        return label ? label->text() : QString();
    }

    // Members are built in this order, so the screen width is in force before the window exists.
    testsupport::ScreenWidth screen{320};
    featuretest::NavigationWindow window;
    // Null until open() has run; the helpers above use it unchecked, so each test calls open()
    // first.
    QNAudioListViewController* page = nullptr;
};

} // namespace

TEST_F(AudioList, LoadsThreeAtATimeUntilElevenItemsThenStartsAgainOnAPullDown)
{
    open();
    // Without a touch: a header from item 0 and two rows.
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(page->audios().at(0)->audioName, "栖川夜话0");
    EXPECT_EQ(page->audios().at(2)->playCount, 609);
    EXPECT_EQ(page->audios().at(2)->audio_zan_num, 1254);
    EXPECT_EQ(page->audios().at(2)->comment_num, 364);
    EXPECT_EQ(page->audios().at(0)->desc.size(), 58);
    EXPECT_TRUE(page->audios().at(1)->desc.isEmpty());
    auto* description = page->tableView()->tableHeaderView()->findChild<platform::AttributedLabel*>();
    ASSERT_TRUE(description);
    EXPECT_EQ(description->text(), page->audios().at(0)->desc);
    EXPECT_EQ(description->geometry().top(), 140 + 12);
    EXPECT_EQ(page->heightForRowAtIndexPath(page->tableView(), {0, 1}), 111);
    auto* row = qobject_cast<QNAudioListCell*>(page->cellForRowAtIndexPath(page->tableView(), {0, 1}));
    ASSERT_TRUE(row);
    // Row 1 shows item 2, since item 0 is not a row.
    EXPECT_EQ(row->audio(), page->audios().at(2));
    EXPECT_TRUE(row->zanBtn()->isVisibleTo(row));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("audio-generated-list"));

    // Both totals stay below 11. Loads of three never hit 11 exactly, so the end comes at 12.
    for (int expected : {6, 9})
        loadMore(expected);
    EXPECT_FALSE(page->isLast());
    EXPECT_TRUE(footer()->isVisible());
    EXPECT_TRUE(footerText().isEmpty());
    loadMore(12);
    EXPECT_EQ(rows(), 11);
    EXPECT_TRUE(page->isLast());
    // The refresh footer and the closing text exclude each other: up to 9 items only the first is
    // there, at 12 only the second.
    EXPECT_FALSE(footer()->isVisible());
    EXPECT_EQ(footerText(), "已显示全部内容");

    // A pull-down starts again from three and brings the footer back.
    platform::RefreshHeader::of(page->tableView())->beginRefreshing();
    // Dropping from 12 to 3 shows that the items are replaced; appending would give 15.
    ASSERT_TRUE(testsupport::waitUntil([this] { return page->audios().size() == 3; }));
    EXPECT_EQ(page->start(), 0);
    EXPECT_FALSE(page->isLast());
    EXPECT_TRUE(footer()->isVisible());
    EXPECT_EQ(rows(), 2);
}

TEST_F(AudioList, BroadcastListsHaveNoFavouriteButtonAndPlainRows)
{
    open(true);
    EXPECT_FALSE(page->navigationItem()->rightBarButtonItem());
    auto* row = qobject_cast<QNAudioListCell*>(page->cellForRowAtIndexPath(page->tableView(), {0, 0}));
    ASSERT_TRUE(row);
    // The cell comes straight from the data source, so the test gives it the list's width and its
    // row height of 111.
    row->resize(320, 111);
    row->show();
    testsupport::processEvents();
    // Visibility is asked relative to the row, so it does not depend on the windows around it.
    EXPECT_FALSE(row->zanBtn()->isVisibleTo(row));
    EXPECT_FALSE(row->commentBtn()->isVisibleTo(row));
    EXPECT_TRUE(row->playCountBtn()->isVisibleTo(row));
}

TEST_F(AudioList, TheFavouriteButtonIsNotReadyAndRowsWithoutAnIdOpenNothing)
{
    open();
    ASSERT_TRUE(page->navigationItem()->rightBarButtonItem());
    page->collectionAction();
    EXPECT_TRUE(testsupport::labelTexts(&window.window).contains("开发中"));
    EXPECT_EQ(page->audios().size(), 3);
    // Row 0 is item 1, which has no id yet, so nothing is pushed.
    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    EXPECT_EQ(window.top(), page);
    // An item given an id opens the detail container with it.
    page->audios().at(1)->category_id = QStringLiteral("301");
    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    ASSERT_NE(window.top(), page);
    // Reading the id as a property by name spares the test from knowing the class of the page that
    // opened.
    EXPECT_EQ(window.top()->property("audio_id").toString(), "301");
}

TEST(QNAudioCategoryViewController, FiveMorePerStepCompleteAtTwentyFiveAndATileOpensItsList)
{
    testsupport::ScreenWidth screen(320);
    featuretest::NavigationWindow window;
    auto* page = new QNAudioCategoryViewController;
    EXPECT_EQ(page->title(), "音频分类");
    window.push(page);
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->dataArray().size() == 5; }));
    // Steps 2 to 5 give 10, 15, 20 and 25 items. The flag is checked before each load, so 20 must
    // not yet count as complete.
    for (int step = 2; step <= 5; ++step) {
        EXPECT_FALSE(page->isLast()) << step;
        page->loadMore();
        EXPECT_EQ(page->dataArray().size(), 5 * step);
    }
    EXPECT_TRUE(page->isLast());
    page->loadMore(); // complete: nothing more
    EXPECT_EQ(page->dataArray().size(), 25);
    EXPECT_EQ(page->collectionView()->numberOfItemsInSection(0), 25);

    auto* layout = qobject_cast<platform::CollectionViewFlowLayout*>(page->collectionView()->collectionViewLayout());
    ASSERT_TRUE(layout);
    // Three columns share two gaps of 1 point, so each gives up 2/3: 106.67 - 0.67 = 106, and the
    // height is 106 * 298 / 414, about 76.3.
    const double w = 320.0 / 3 - 2.0 / 3;
    EXPECT_DOUBLE_EQ(layout->itemSize().width(), w);
    EXPECT_DOUBLE_EQ(layout->itemSize().height(), w * 298 / 414);

    // The newest step stands first; a tile opens the audio list titled with its name.
    const auto first = page->dataArray().first();
    auto* cell =
        qobject_cast<QNAudioCategoryCollectionViewCell*>(page->cellForItemAtIndexPath(page->collectionView(), {0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->customView()->label()->text(), first->category_name);
    page->didSelectItemAtIndexPath(page->collectionView(), {0, 0});
    auto* list = qobject_cast<QNAudioListViewController*>(window.top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), first->category_name);

    // A pull-down starts again from five.
    window.navigation->popToViewController(page, false);
    page->refresh();
    EXPECT_EQ(page->dataArray().size(), 5);
    EXPECT_FALSE(page->isLast());
}
