// The scenery search against the camera stand-in: the grid, the level and keyword lists and the
// city paths.
#include "base/VRTSearchTextFieldAndButtonView.h"
#include "features/cameras/VRTHotCitySceneryViewController.h"
#include "features/cameras/VRTKeySearchSceneryViewController.h"
#include "features/cameras/VRTSceneryActionVizosViewController.h"
#include "features/cameras/VRTScenerySearchCollectionViewCell.h"
#include "features/cameras/VRTScenerySearchViewController.h"
#include "features/cameras/VRTScenerySupplementaryView.h"
#include "features/cameras/VRTSceneryTableViewCell.h"
#include "features/cameras/VRTSceneryViewController.h"
#include "features/cameras/VRTScenicSpotLevelActionViewController.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewFlowLayout.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRCityInfo.h"
#include "tests/features/cameras/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

// The tests start from the search page and follow it to the lists it opens. Those lists send their
// first request when pushed, so a test notes the answer count, triggers the push and then calls
// topAfterAnswer(), in that order.
class ScenerySearchTest : public ::testing::Test {
protected:
    VRTScenerySearchViewController* openSearch()
    {
        const int before = answers.count();
        auto* page = new VRTScenerySearchViewController;
        window.push(page);
        // One answer is awaited, the one for the hot cities. The levels need no request.
        EXPECT_TRUE(answers.waitFor(before + 1));
        testsupport::processEvents();
        // Lays the grid out at once, because the tests read item frames and cells straight after
        // opening.
        page->scenerySearchCollectionView()->layoutIfNeeded();
        return page;
    }
    // Lets a pushed list page's first request come back.
    template <typename Page>
    Page* topAfterAnswer(int before)
    {
        // The caller must have read the count before the action that pushed the page; read
        // afterwards, it could already include the answer and the wait would ask for one too many.
        EXPECT_TRUE(answers.waitFor(before + 1));
        testsupport::processEvents();
        // Gives null when the top page is of another type, so callers check the result before
        // using it.
        return qobject_cast<Page*>(window.top());
    }
    QString sent(const QString& method, const QString& key) const
    {
        const QList<standin::HttpRequest> calls = cameras.calls(method);
        // Fully decoded, so that a keyword of two spaces compares as typed and not in its
        // percent-encoded form.
        return calls.isEmpty() ? QStringLiteral("<none>") : calls.last().query.queryItemValue(key, QUrl::FullyDecoded);
    }

    cameratest::CameraStandIn cameras;
    cameratest::AnswerCounter answers;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(ScenerySearchTest, TheGridHoldsTheLevelsAndTheHotCities)
{
    VRTScenerySearchViewController* page = openSearch();
    EXPECT_EQ(page->title(), QStringLiteral("找景点"));
    // Both widths fit four columns with margins of 14 and gaps of 8, which take 2 * 14 + 3 * 8 =
    // 52: (320 - 52) / 4 = 67 and (375 - 52) / 4 = 80.75. The fraction is kept, not rounded.
    EXPECT_DOUBLE_EQ(VRTScenerySearchViewController::itemWidthForScreenWidth(320), 67);
    EXPECT_DOUBLE_EQ(VRTScenerySearchViewController::itemWidthForScreenWidth(375), 80.75);

    platform::CollectionView* grid = page->scenerySearchCollectionView();
    // Section 0 holds the levels and section 1 the hot cities. The index paths in this file rely
    // on that order.
    ASSERT_EQ(grid->numberOfSections(), 2);
    EXPECT_EQ(grid->numberOfItemsInSection(0), 2);
    ASSERT_EQ(grid->numberOfItemsInSection(1), 2);
    const auto item = grid->layoutAttributesForItemAtIndexPath({0, 1});
    ASSERT_TRUE(item);
    EXPECT_DOUBLE_EQ(item->frame.width(), 80.75);
    EXPECT_DOUBLE_EQ(item->frame.height(), 34);
    const auto first = grid->layoutAttributesForItemAtIndexPath({0, 0});
    EXPECT_DOUBLE_EQ(first->frame.x(), 14);
    // The first row starts below the section header, which is 34 high, plus a gap of 8.
    EXPECT_DOUBLE_EQ(first->frame.y(), 34 + 8);

    auto* level = qobject_cast<VRTScenerySearchCollectionViewCell*>(grid->cellForItemAtIndexPath({0, 1}));
    auto* city = qobject_cast<VRTScenerySearchCollectionViewCell*>(grid->cellForItemAtIndexPath({1, 0}));
    ASSERT_TRUE(level && city);
    EXPECT_EQ(level->titleLabel()->text(), QStringLiteral("5A级景点"));
    EXPECT_EQ(city->titleLabel()->text(), QStringLiteral("枫城"));
    // Taken from section 1, whose title must be there as well as its cities.
    auto* header = qobject_cast<VRTScenerySupplementaryView*>(
        grid->supplementaryViewForElementKind(platform::CollectionViewLayout::ElementKindSectionHeader, {1, 0}));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->titleLabel()->text(), QStringLiteral("热门城市"));
    EXPECT_EQ(header->size(), QSize(375, 34));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("scenery-search"));

    // A failed hot-city request leaves the section empty, without a tip.
    cameras.refuse("area/hotarea");
    // A second search page is pushed over the first, since the cities are asked for once on
    // opening; the first page keeps the cities it already has.
    VRTScenerySearchViewController* failed = openSearch();
    EXPECT_EQ(failed->scenerySearchCollectionView()->numberOfItemsInSection(1), 0);
    // Tips are read for the whole window, so this also covers the first page.
    EXPECT_TRUE(featuretest::tipTexts(&window.window).isEmpty());
}

// Item 0 is level 4 and item 1 is level 5, so the item index is the level minus 4, while the
// request carries the level itself as its rank.
TEST_F(ScenerySearchTest, LevelsOpenTheirListsAndAskWithTheirRank)
{
    VRTScenerySearchViewController* page = openSearch();
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        // Read anew in each round, before the tap, because every list sends a request of its own.
        const int before = answers.count();
        page->didSelectItemAtIndexPath(page->scenerySearchCollectionView(), {0, level - 4});
        auto* list = topAfterAnswer<VRTScenicSpotLevelActionViewController>(before);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->title(), QStringLiteral("%1A级景区").arg(level));
        EXPECT_EQ(sent("action/listStarRank", "starRank"), QString::number(level));
        EXPECT_EQ(sent("action/listStarRank", "typeCode"), QStringLiteral("1001"));
        ASSERT_EQ(list->actionList().size(), 1);
        // The list fills the page below the top 64: 667 - 64 = 603.
        EXPECT_EQ(list->actionTableView()->geometry(), QRect(0, 64, 375, 667 - 64));
        auto* row = qobject_cast<VRTSceneryTableViewCell*>(list->actionTableView()->cellForRowAtIndexPath({0, 0}));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->titleLabel()->text(), list->actionList().first().actionName);
        EXPECT_EQ(list->loadingViewManager()->showCount(), 0);
        // Back to the search page, so that the next level is opened from there and not from on top
        // of this list.
        window.navigation->popViewControllerAnimated(false);
    }

    // A failing level list: "加载失败" and an empty list; a tap on it does nothing.
    cameras.refuse("action/listStarRank");
    const int before = answers.count();
    // The list is opened even though its request will be refused; the failure is shown on the list
    // page and not on the search page.
    page->didSelectItemAtIndexPath(page->scenerySearchCollectionView(), {0, 0});
    auto* list = topAfterAnswer<VRTScenicSpotLevelActionViewController>(before);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("加载失败")));
    EXPECT_TRUE(list->actionList().isEmpty());
    // Row 0 does not exist in an empty list, so the page has to check the index before it reads
    // the scenery.
    list->didSelectRowAtIndexPath(list->actionTableView(), {0, 0});
    EXPECT_EQ(window.top(), list);
}

// Follows one keyword page through its life: opened by a search, searched with nothing, then
// searched again. After that a second one is opened whose search finds nothing.
TEST_F(ScenerySearchTest, KeywordSearches)
{
    VRTScenerySearchViewController* page = openSearch();
    VRTSearchTextFieldAndButtonView* bar = page->searchTextFieldAndButtonView();
    EXPECT_EQ(bar->geometry(), QRect(0, 64, 375, 56));

    // An empty text only tips.
    page->searchButtonTouched(bar->searchButton(), QString());
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("请输入关键字")));
    // An empty text is stopped on the search page, so no list is pushed and no request goes out.
    EXPECT_EQ(window.top(), page);

    // Spaces are a keyword: the list opens with them as its placeholder and searches.
    int before = answers.count();
    page->searchButtonTouched(bar->searchButton(), QStringLiteral("  "));
    auto* results = topAfterAnswer<VRTKeySearchSceneryViewController>(before);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->title(), QStringLiteral("搜索"));
    // The two spaces arrive unchanged: the text is neither trimmed nor treated as empty.
    EXPECT_EQ(sent("action/search", "keyword"), QStringLiteral("  "));
    EXPECT_EQ(results->searchTextFieldAndButtonView()->searchField()->placeholderText(), QStringLiteral("  "));
    // The keyword is shown as placeholder only and the field itself stays empty. That is why
    // pressing the button on an untouched field delivers an empty text, the case tried further
    // down.
    EXPECT_TRUE(results->searchTextFieldAndButtonView()->searchField()->text().isEmpty());
    EXPECT_EQ(results->searchTextFieldAndButtonView()->geometry(), QRect(0, 64, 375, 56));
    // Starts where the search bar ends, at 64 + 56 = 120.
    EXPECT_EQ(results->actionTableView()->geometry(), QRect(0, 120, 375, 667 - 120));
    EXPECT_EQ(results->actionList().size(), 2);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("scenery-keyword-list"));

    // Searching with the untouched field sends nothing and keeps the results.
    const qsizetype calls = cameras.calls("action/search").size();
    // The page takes a null button here and below, so it must not depend on which button was
    // pressed.
    results->searchButtonTouched(nullptr, QString());
    // Gives a wrongly sent request the chance to go out before the calls are counted again.
    testsupport::processEvents();
    EXPECT_EQ(cameras.calls("action/search").size(), calls);
    EXPECT_EQ(results->actionList().size(), 2);

    // A new keyword replaces the results; a row opens the scenery's cameras.
    before = answers.count();
    results->searchButtonTouched(nullptr, QStringLiteral("云隐"));
    ASSERT_TRUE(answers.waitFor(before + 1));
    testsupport::processEvents();
    // The first search had two results. One remaining result shows that the new answer replaced
    // the old list instead of being added to it.
    ASSERT_EQ(results->actionList().size(), 1);
    EXPECT_EQ(results->actionList().first().actionName, QStringLiteral("云隐寺"));
    results->didSelectRowAtIndexPath(results->actionTableView(), {0, 0});
    // Checked without waiting for the camera list's answer, so the title has to come from the
    // tapped scenery and not from the network.
    auto* cameraList = qobject_cast<VRTSceneryActionVizosViewController*>(window.top());
    ASSERT_NE(cameraList, nullptr);
    EXPECT_EQ(cameraList->title(), QStringLiteral("云隐寺"));

    // Nothing found at first: the tip and an empty list.
    window.navigation->popToViewController(page, false);
    // The window is back at the search page by now, and the count is taken afresh for the request
    // of the next list.
    before = answers.count();
    page->searchButtonTouched(nullptr, QStringLiteral("无此景区"));
    auto* none = topAfterAnswer<VRTKeySearchSceneryViewController>(before);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("未找到符合条件的结果")));
    EXPECT_TRUE(none->actionList().isEmpty());
}

// A city can be reached from the grid or from the picker. Both ways must end in the same kind of
// page, filled with the chosen city's code and name.
TEST_F(ScenerySearchTest, CitiesOpenTheirHotCityPage)
{
    VRTScenerySearchViewController* page = openSearch();
    page->didSelectItemAtIndexPath(page->scenerySearchCollectionView(), {1, 1});
    // The page is checked right after the push, with no answer awaited: code and title come from
    // the grid item alone.
    auto* hot = qobject_cast<VRTHotCitySceneryViewController*>(window.top());
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(hot->cityInfo().code, QStringLiteral("990100"));
    EXPECT_EQ(hot->title(), QStringLiteral("栖川"));
    window.navigation->popViewControllerAnimated(false);

    // The picker's choice replaces the picker by the picked city's page; back leads to the search.
    window.push(new platform::ViewController);
    // The picker delivers its own kind of record. Its cityCode and cityName have to arrive as the
    // code and the title of the opened page.
    ZRCityInfo city;
    city.cityCode = QStringLiteral("990200");
    city.cityName = QStringLiteral("临溪");
    page->selectCity(city);
    // Runs what the switch of pages has left pending before the top page is read.
    testsupport::processEvents();
    hot = qobject_cast<VRTHotCitySceneryViewController*>(window.top());
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(hot->cityInfo().code, QStringLiteral("990200"));
    EXPECT_EQ(hot->title(), QStringLiteral("临溪"));
    window.navigation->popViewControllerAnimated(false);
    // A single step back reaches the search page. Had the city page merely been pushed over the
    // picker, the picker would be on top now.
    EXPECT_EQ(window.top(), page);
}

// Only the navigation is checked. No answer is awaited, so the search page has to open while the
// home's own requests are still unanswered.
TEST_F(ScenerySearchTest, TheSceneryHomeLeadsToTheSearch)
{
    cameras.refuse("bannerhomepage/getAllBanner");
    auto* home = new VRTSceneryViewController;
    window.push(home);
    home->openSearchPage();
    EXPECT_NE(qobject_cast<VRTScenerySearchViewController*>(window.top()), nullptr);
}
