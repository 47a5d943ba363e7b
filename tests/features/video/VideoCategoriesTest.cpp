// The category grid and its earlier table form over the loopback station: tile sizes by
// screen width, colours, the video and audio modes and the pages their tiles open.
#include "features/video/QNVidelCategoryCell.h"
#include "features/video/QNVidelCategoryCollectionViewCell.h"
#include "features/video/QNVidelCategoryCollectionViewController.h"
#include "features/video/QNVidelCategoryViewController.h"
#include "platform/Button.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewFlowLayout.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHUD.h"
#include "platform/TableView.h"
#include "platform/ViewFrame.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/features/video/VideoTestSupport.h"
#include "tests/services/station/support/StationTestSupport.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/AudioApiStandIn.h"
#include "tools/standin/VideoApiStandIn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <gtest/gtest.h>

using standin::HttpRequest;
using standin::HttpResponse;

namespace {

// Runs the category pages against a loopback station inside a navigation window. A test opens a
// page, waits until the reply has filled it, then reads cells or selects one and looks at the page
// now on top. Members are destroyed in reverse order, so the window goes before the station that
// answers its requests.
class VideoCategories : public ::testing::Test {
protected:
    void SetUp() override
    {
        api = standin::StationApiStandIn::install(station.server, station.keys);
        standin::AudioApiStandIn::install(station.server, *api);
        standin::VideoApiStandIn::install(station.server, *api);
    }
    // Sets the mode before the page is pushed, so that the choice is in place when the category
    // request goes out. The reply arrives later, which is why callers wait before they read items.
    QNVidelCategoryCollectionViewController* openGrid(bool isAudio)
    {
        auto* grid = new QNVidelCategoryCollectionViewController;
        grid->setIsAudio(isAudio);
        navigation->pushViewController(grid, false);
        grid->view();
        return grid;
    }

    videotest::ScreenWidth screen{375};
    stationtest::StationFixture station;
    standin::StationApiStandIn* api = nullptr;
    featuretest::NavigationWindow shown;
    // Copied from shown, so it must stay declared after it; members are initialised in declaration
    // order.
    platform::NavigationController* navigation = shown.navigation;
};

} // namespace

TEST_F(VideoCategories, TilesAreAThirdOfTheWidthLessTwoThirdsAndFifteenSixteenthsHigh)
{
    // Three tiles and the two gaps of 1 between them fill the width, so a tile is (width - 2) / 3
    // wide and 15/16 of that high. At 320 that is 318 / 3 = 106 and 106 * 15 / 16 = 99.375.
    const std::tuple<int, double, double> cases[] = {
        {320, 106, 99.375}, {375, 124.333, 116.5625}, {414, 137.333, 128.75}};
    for (const auto& [width, w, h] : cases) {
        SCOPED_TRACE(width);
        // Takes the place of the fixture's 375 for one pass and must exist before the grid below
        // is constructed, since the layout is checked without the page ever being opened.
        videotest::ScreenWidth narrow(width);
        const QSizeF size = QNVidelCategoryCollectionViewController::itemSize(width);
        EXPECT_NEAR(size.width(), w, 1e-3);
        EXPECT_NEAR(size.height(), h, 1e-3);
        QNVidelCategoryCollectionViewController grid;
        EXPECT_EQ(grid.title(), "全部分组");
        EXPECT_EQ(grid.layout()->itemSize(), size);
        EXPECT_EQ(grid.layout()->minimumInteritemSpacing(), 1);
        EXPECT_EQ(grid.layout()->minimumLineSpacing(), 1);
        EXPECT_EQ(grid.layout()->headerReferenceSize(), QSizeF(width, 17));
        EXPECT_EQ(grid.layout()->footerReferenceSize(), QSizeF(width, 17));
    }
}

TEST_F(VideoCategories, TheVideoGridColoursItsTilesAndOpensTheGroupList)
{
    QNVidelCategoryCollectionViewController* grid = openGrid(false);
    platform::CollectionView* view = grid->collectionView();
    // The list is empty until the reply has been handled. A timeout must end the test here,
    // because the lines below index into the items.
    ASSERT_TRUE(testsupport::waitUntil([view] { return view->numberOfItemsInSection(0) == 5; }));
    const QUrlQuery form = station.server.requestsTo("/api/video/category.json").first().form();
    EXPECT_EQ(form.queryItemValue("is_all"), "0");
    // Lays the tiles out so that there are cells to fetch by index path.
    view->layoutIfNeeded();
    auto* second = qobject_cast<QNVidelCategoryCollectionViewCell*>(view->cellForItemAtIndexPath({0, 1}));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->label()->text(), "综艺");
    EXPECT_TRUE(second->label()->styleSheet().contains("#5a9be0"));
    // The first row starts right below the header strip, which is 17 high.
    EXPECT_EQ(view->layoutAttributesForItemAtIndexPath({0, 0})->frame.y(), 17);

    // Calls the selection handler directly instead of clicking. Item 2 is the third category, and
    // its id travels to the opened page as the property videoType. A property that was never set
    // would read as an empty string and fail the check.
    grid->didSelectItemAtIndexPath(view, {0, 2});
    platform::ViewController* list = navigation->topViewController();
    EXPECT_EQ(list->title(), "纪录片");
    EXPECT_EQ(list->property("videoType").toString(), "33");
}

TEST_F(VideoCategories, TheAudioGridAsksTheRadioSideAndWrapsItsColours)
{
    QNVidelCategoryCollectionViewController* grid = openGrid(true);
    platform::CollectionView* view = grid->collectionView();
    ASSERT_TRUE(testsupport::waitUntil([view] { return view->numberOfItemsInSection(0) == 8; }));
    EXPECT_EQ(station.server.requestsTo("/api/audio/category.json").first().form().queryItemValue("is_all"), "0");
    // Audio mode replaces the video request and does not add a second one.
    EXPECT_TRUE(station.server.requestsTo("/api/video/category.json").isEmpty());
    view->layoutIfNeeded();
    // Item 6 exists only in this mode: the audio list has eight entries, the video list five.
    auto* seventh = qobject_cast<QNVidelCategoryCollectionViewCell*>(view->cellForItemAtIndexPath({0, 6}));
    ASSERT_TRUE(seventh);
    EXPECT_TRUE(seventh->label()->styleSheet().contains("#52ccb4"));
    grid->didSelectItemAtIndexPath(view, {0, 1});
    platform::ViewController* list = navigation->topViewController();
    EXPECT_EQ(list->title(), "音乐");
    // The page opened from the audio grid carries its id as group_id, where the video grid uses
    // videoType.
    EXPECT_EQ(list->property("group_id").toString(), "42");
}

TEST_F(VideoCategories, AnEmptyListShowsAnEmptyGridWithoutAHint)
{
    station.server.route(QStringLiteral("/api/video/category.json"), [](const HttpRequest&) {
        return HttpResponse::json(R"({"ret":0,"desp":"成功","data":{"category_list":[]}})");
    });
    QNVidelCategoryCollectionViewController* grid = openGrid(false);
    ASSERT_TRUE(
        testsupport::waitUntil([this] { return !station.server.requestsTo("/api/video/category.json").isEmpty(); }));
    // The grid counts 0 items before the reply as well, so the test first waits for the request
    // and then for the progress display to be gone. A window without any such display passes at
    // once.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return shown.window.findChildren<platform::ProgressHUD*>().isEmpty()
            || !shown.window.findChild<platform::ProgressHUD*>()->isShowing();
    }));
    // Gives a late hint the chance to appear before the checks.
    testsupport::processEvents();
    EXPECT_EQ(grid->collectionView()->numberOfItemsInSection(0), 0);
    // A hint would be a showing display in text mode; one that is hidden or in another mode is
    // accepted.
    for (auto* hud : shown.window.findChildren<platform::ProgressHUD*>())
        EXPECT_FALSE(hud->isShowing() && hud->mode() == platform::ProgressHUD::Mode::Text);
}

TEST_F(VideoCategories, TheEarlierTableShowsRowsOfThreeAndOpensTheList)
{
    // Ten entries make three full rows and a fourth with a single one, so the last row covers the
    // partly filled case. Ids run from 100 to 109 and names from 0 to 9, so a wrong index shows in
    // both.
    QJsonArray ten;
    for (int i = 0; i < 10; ++i)
        ten.append(
            QJsonObject{{"category_id", QString::number(100 + i)}, {"category_name", QStringLiteral("分类%1").arg(i)}});
    const QByteArray body = QJsonDocument(QJsonObject{{"ret", 0}, {"data", QJsonObject{{"category_list", ten}}}})
                                .toJson(QJsonDocument::Compact);
    // The handler keeps its own copy of the body, as it is called later, when the page sends its
    // request.
    station.server.route(QStringLiteral("/api/video/category.json"),
                         [body](const HttpRequest&) { return HttpResponse::json(body); });
    auto* page = new QNVidelCategoryViewController;
    navigation->pushViewController(page, false);
    page->view();
    platform::TableView* table = page->tableView();
    ASSERT_TRUE(testsupport::waitUntil([table] { return table->numberOfRowsInSection(0) == 4; }));
    EXPECT_EQ(page->title(), "全部分类");
    auto* last = qobject_cast<QNVidelCategoryCell*>(page->cellForRowAtIndexPath(table, {0, 3}));
    ASSERT_TRUE(last);
    // One button and its bottom line a third of the width long.
    EXPECT_EQ(last->contentView()->findChildren<platform::Button*>().size(), 1);
    double longest = 0;
    // Thin direct children that are not buttons are the separator lines. The longest is taken
    // because upright lines may be among them. One button should be underlined for 375 / 3 = 125,
    // not across the whole row.
    for (QWidget* child : last->contentView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<platform::Button*>(child) && platform::ViewFrame::frame(child).height() <= 1)
            longest = std::max(longest, platform::ViewFrame::frame(child).width());
    }
    EXPECT_NEAR(longest, 125, 0.5);
    // The row has one button, so the search can only find that one. Row 3 starts at entry 3 * 3 =
    // 9, hence the name ending in 9 and the id 109.
    last->contentView()->findChild<platform::Button*>()->click();
    platform::ViewController* list = navigation->topViewController();
    EXPECT_EQ(list->title(), "分类9");
    EXPECT_EQ(list->property("videoType").toString(), "109");
}
