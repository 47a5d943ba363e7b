// The route-strategy detail in a real web view over the station stand-in: the spot links
// ("A - B - C") and a tap on one, the page's measured height (reloading the row once for a
// height, never the page), a page whose height changes from load to load, a strategy without
// spots or page, the spot map without positionless spots, and sharing while logged out. A
// picture of a strategy.
#include "features/route/QNMapListController.h"
#include "features/travel/QNNaverButton.h"
#include "features/travel/QNTravelContentDetailCell.h"
#include "features/travel/QNTravelContentDetailViewController.h"
#include "features/travel/QNTravelStrategyDetailViewController.h"
#include "platform/AttributedLabel.h"
#include "platform/TableView.h"
#include "platform/WebView.h"
#include "tests/features/travel/TravelTestSupport.h"

#include <QTest>

namespace {

class TravelStrategy : public traveltest::TravelPageTest {
protected:
    QNTravelStrategyDetailViewController* push(const QString& id)
    {
        // Only the id is filled in, as the page needs no more to ask for the strategy. The title
        // set below differs from the one the page is expected to show.
        QNTravel travel;
        travel.travel_id = id;
        QNTravelContentFrames row;
        row.setTravel(travel);
        auto* page = new QNTravelStrategyDetailViewController;
        page->setContentFrame(row);
        page->setTitle(QStringLiteral("攻略详情"));
        window.push(page);
        return page;
    }
    QNTravelStrategyDetailViewController* open(const QString& id)
    {
        QNTravelStrategyDetailViewController* page = push(id);
        EXPECT_TRUE(testsupport::waitUntil([page] { return page->strategy().has_value(); })) << id.toStdString();
        return page;
    }
    // Waits for the page's first height.
    bool measured(QNTravelStrategyDetailViewController* page)
    {
        // A real web view has to load and lay out the page first, so the limit is far above what
        // the other waits need.
        return testsupport::waitUntil([page] { return page->webHeight() > 0; }, 30000);
    }
    QNTravelContentDetailCellView* card(QNTravelStrategyDetailViewController* page)
    {
        // Gives null when the row has no cell or one of another class.
        auto* cell = dynamic_cast<QNTravelContentDetailCell*>(page->tableView()->cellForRowAtIndexPath({0, 0}));
        return cell ? cell->cellView() : nullptr;
    }
};

} // namespace

TEST_F(TravelStrategy, SpotLinksOpenTheirDetailsAndThePageIsMeasuredOnce)
{
    QNTravelStrategyDetailViewController* page = open(QStringLiteral("s1"));
    EXPECT_EQ(page->title(), QStringLiteral("线路攻略"));
    EXPECT_EQ(page->tableView()->geometry(), page->view()->rect()) << "no empty band under the list";
    EXPECT_EQ(station.lastForm("travel/strategy_detail"),
              (communitytest::Form{{"count", "0"}, {"start", "0"}, {"strategy_id", "s1"}, {"type", "0"}}));
    QNTravelContentDetailCellView* view = card(page);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->scenceLabel()->text(), QStringLiteral("栖湖公园 - 夜市演出 - 老字号面馆"));
    EXPECT_TRUE(view->showScenceLabel()->isVisibleTo(view));
    EXPECT_TRUE(view->showMapBtn()->isVisibleTo(view));
    // The strategy has arrived but the page's height has not, and the loading HUD stays up until
    // it does.
    EXPECT_TRUE(huds().contains(QStringLiteral("正在加载...")));

    ASSERT_TRUE(measured(page));
    EXPECT_EQ(page->webHeight(), 900);
    // The first height changes the row, so the table reloads it once. That reload must reuse the
    // loaded web view; if it loaded the page again, a new height could start the next reload.
    EXPECT_EQ(page->heightReloads(), 1);
    EXPECT_FALSE(huds().contains(QStringLiteral("正在加载...")));
    // The table's row is 9 points higher than the height the frame works out for the cell.
    EXPECT_EQ(page->tableView()->rectForRowAtIndexPath({0, 0}).height(),
              page->travelContentDetailFrame()->cellHeight() + 9);
    EXPECT_EQ(view->strategyWebView()->height(), 900);
    EXPECT_FALSE(view->strategyWebView()->isLoading()) << "the row's reload loads no page";
    // The same height again changes nothing.
    page->travelContentDetailFrame()->setWebViewHeight(900);
    // Setting 900 again must be ignored. Answering an unchanged height with a reload could go on
    // without end, as a reloaded row sets its height again.
    EXPECT_EQ(page->heightReloads(), 1);
    EXPECT_EQ(travel->pageLoads(QStringLiteral("s1")), 1);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("travel-strategy"));

    // Tapping the second name opens that spot, titled by its type.
    platform::AttributedLabel* names = view->scenceLabel();
    // The point to tap is searched for, because the width of the names depends on the font. The
    // scan goes along the line in steps of 2 at a height of 8, and -1 means not found yet, which
    // also ends the loop at the first hit.
    QPoint spot(-1, -1);
    for (int x = 0; x < names->width() && spot.x() < 0; x += 2)
        if (names->attributedText().linkAt(QPointF(x, 8), names->width()) == QLatin1String("201,2"))
            spot = QPoint(x + 1, 8);
    // Stops here if no link was found, so the click is not sent to a point outside the label.
    ASSERT_GE(spot.x(), 0);
    QTest::mouseClick(names, Qt::LeftButton, {}, spot);
    auto* detail = qobject_cast<QNTravelContentDetailViewController*>(window.top());
    ASSERT_NE(detail, nullptr);
    // The link "201,2" carries the spot's id and its type: 201 goes into the request, and 2 picks
    // the title and is sent as the type.
    EXPECT_EQ(detail->sceneFrame().travel().travel_id, "201");
    EXPECT_EQ(detail->sceneFrame().type(), 2);
    EXPECT_EQ(detail->title(), QStringLiteral("演出活动详情"));
    ASSERT_TRUE(station.waitForRequests("travel/content_detail", 1));
    EXPECT_EQ(station.lastForm("travel/content_detail").value("type"), "2");
    window.navigation->popViewControllerAnimated(false);

    // All three spots on the map, latitude after the comma.
    QTest::mouseClick(view->showMapBtn(), Qt::LeftButton);
    auto* map = qobject_cast<QNMapListController*>(window.top());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->title(), QStringLiteral("景点地图"));
    ASSERT_EQ(map->annotations().size(), 3);
    EXPECT_DOUBLE_EQ(map->annotations().first()->coordinate().latitude(), 24.5006);
    EXPECT_DOUBLE_EQ(map->annotations().first()->coordinate().longitude(), 130.068);
}

TEST_F(TravelStrategy, APageWhoseHeightChangesFromLoadToLoadLoadsOnce)
{
    QNTravelStrategyDetailViewController* page = open(QStringLiteral("s4"));
    ASSERT_TRUE(measured(page));
    // The first height reported is the one that stays, though another load of this page would give
    // a different one.
    EXPECT_EQ(page->webHeight(), 500);
    QNTravelContentDetailCellView* view = card(page);
    EXPECT_FALSE(view->strategyWebView()->isLoading());
    // Ten rounds of five advances of 20, 1000 in all, leave time for a reload loop to show itself
    // before the counts are read.
    for (int i = 0; i < 10; ++i)
        settle();
    EXPECT_EQ(travel->pageLoads(QStringLiteral("s4")), 1);
    EXPECT_EQ(page->heightReloads(), 1);

    // A spot without a position gets no pin.
    QTest::mouseClick(view->showMapBtn(), Qt::LeftButton);
    auto* map = qobject_cast<QNMapListController*>(window.top());
    ASSERT_NE(map, nullptr);
    // This strategy has a spot without a position, so the map shows fewer pins than there are
    // spots. The remaining pin is checked by name, as a count alone could hide the wrong one being
    // dropped.
    ASSERT_EQ(map->annotations().size(), 1);
    EXPECT_EQ(map->annotations().first()->title(), QStringLiteral("江鲜酒家"));
}

TEST_F(TravelStrategy, WithoutSpotsOrPageNothingIsWaitedFor)
{
    QNTravelStrategyDetailViewController* page = open(QStringLiteral("s2"));
    QNTravelContentDetailCellView* view = card(page);
    EXPECT_FALSE(view->showScenceLabel()->isVisibleTo(view));
    EXPECT_FALSE(view->showMapBtn()->isVisibleTo(view));
    // Without spot names above it the detail label moves up to the top margin of 14, leaving no
    // gap for the hidden line.
    EXPECT_EQ(page->travelContentDetailFrame()->showDetailLabelF().y(), 14);
    window.navigation->popViewControllerAnimated(false);

    QNTravelStrategyDetailViewController* pageless = open(QStringLiteral("s3"));
    // The HUD normally waits for a height, so a strategy without a page has to take it down as
    // soon as the answer is in.
    EXPECT_FALSE(huds().contains(QStringLiteral("正在加载..."))) << "no page: no height will come";
    EXPECT_FALSE(card(pageless)->hasWebView());
    EXPECT_EQ(pageless->heightReloads(), 0);
    window.navigation->popViewControllerAnimated(false);

    // A refusal without a strategy: the HUD goes, the row stays empty.
    QNTravelStrategyDetailViewController* unknown = push(QStringLiteral("nope"));
    // The third request of this test, after those of s2 and s3. `push` is used because `open`
    // would wait for a strategy that never comes.
    ASSERT_TRUE(station.waitForRequests("travel/strategy_detail", 3));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !huds().contains(QStringLiteral("正在加载...")); }));
    EXPECT_FALSE(unknown->strategy().has_value());
}

TEST_F(TravelStrategy, ShareWhileLoggedOutOpensTheLogin)
{
    // s3 has no web page, so there is no height to wait for before sharing.
    QNTravelStrategyDetailViewController* page = open(QStringLiteral("s3"));
    page->shareStrategy();
    EXPECT_NE(window.top(), page);
    // The first check could be met by a second strategy page on top; the class name rules that
    // out.
    EXPECT_STRNE(window.top()->metaObject()->className(), "QNTravelStrategyDetailViewController");
}
