// The category lists and both row kinds: the fields each list sends, paging and its end, rows
// typed by the answer, the badge and the recommend corner also in reused rows, the detail titles
// by category; the strategy and category row layouts measured once with a fixed measure. A picture
// of a list.
#include "features/travel/QNTravelContentCell.h"
#include "features/travel/QNTravelContentDetailViewController.h"
#include "features/travel/QNTravelContentFrames.h"
#include "features/travel/QNTravelContentPager.h"
#include "features/travel/QNTravelListViewController.h"
#include "features/travel/QNTravelSceneCell.h"
#include "features/travel/QNTravelSceneFrames.h"
#include "platform/RefreshFooter.h"
#include "platform/TableView.h"
#include "tests/features/travel/TravelTestSupport.h"

#include <QJsonArray>

namespace {

// Covers the category list page from request to row, then the row layouts without a page. `open`
// gives the page its type before pushing it, since the push sends the first request with that
// type, and returns when the answer has been taken. Paging then goes through the list's pager,
// `pullUp` for the next page and `pullDown` to start over, and is checked both in the station's
// requests and in the list's row frames. The layout tests build a `QNTravel` with `item` and hand
// it to the frame classes directly.
class TravelLists : public traveltest::TravelPageTest {
protected:
    QNTravelListViewController* open(int type, const QString& title = {})
    {
        auto* list = new QNTravelListViewController;
        list->setType(type);
        list->setTitle(title);
        // Read before the push, so an answer that comes back quickly is still counted as new.
        const int before = listAnswers.count();
        window.push(list);
        EXPECT_TRUE(testsupport::waitUntil([&] { return station.requestsTo("travel/content_list").size() >= 1; }));
        EXPECT_TRUE(listAnswers.waitFor(before + 1));
        settle();
        return list;
    }
};

QNTravel item(const QString& id, const QString& tag, int recommend)
{
    QNTravel travel;
    travel.travel_id = id;
    travel.title = QStringLiteral("标题") + id;
    travel.subtitle = QStringLiteral("副标题");
    travel.tag = tag;
    travel.is_recommend = recommend;
    return travel;
}

} // namespace

TEST_F(TravelLists, ACategoryPagesByTenThenEndsAndOpensDetailsTitledByCategory)
{
    QNTravelListViewController* list = open(3, QStringLiteral("餐饮美食"));
    EXPECT_EQ(station.lastForm("travel/content_list"),
              (communitytest::Form{{"count", "10"}, {"start", "0"}, {"type", "3"}}));
    ASSERT_EQ(list->travelSceneFrames().size(), 10);
    EXPECT_EQ(list->tableView()->tableFooterView(), nullptr);
    // The 92 are the 9 points above the card and the card's own 83, as the layout test at the end
    // measures them.
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath({0, 4}).height(), 92);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("travel-list"));

    list->pager()->pullUp();
    // The station counts requests over the whole test, so 2 means the opening one and this
    // pull-up, and the pull-down further on waits for 3.
    ASSERT_TRUE(station.waitForRequests("travel/content_list", 2));
    ASSERT_TRUE(testsupport::waitUntil([list] { return list->travelSceneFrames().size() == 13; }));
    EXPECT_EQ(station.lastForm("travel/content_list").value("start"), "10");
    EXPECT_EQ(station.lastForm("travel/content_list").value("type"), "3");
    EXPECT_TRUE(platform::RefreshFooter::of(list->tableView())->isHidden());
    EXPECT_NE(list->tableView()->tableFooterView(), nullptr);

    // The type belongs to the rows as well as to the page, because a row's detail page is titled
    // and loaded by it.
    for (const QNTravelSceneFrames& frames : list->travelSceneFrames())
        EXPECT_EQ(frames.type(), 3);
    // Row 11 lies on the second page, so the selection has to look in the joined list and not in
    // the last answer.
    list->didSelectRowAtIndexPath(list->tableView(), {0, 11});
    auto* detail = qobject_cast<QNTravelContentDetailViewController*>(window.top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->sceneFrame().travel().travel_id, list->travelSceneFrames().at(11).travel().travel_id);

    // A pull-down starts over and replaces the rows.
    window.navigation->popViewControllerAnimated(false);
    list->pager()->pullDown();
    ASSERT_TRUE(station.waitForRequests("travel/content_list", 3));
    // The rows drop from 13 to 10, which happens only when the refresh replaces them; adding the
    // page would give 23.
    ASSERT_TRUE(testsupport::waitUntil([list] { return list->travelSceneFrames().size() == 10; }));
    EXPECT_EQ(station.lastForm("travel/content_list").value("start"), "0");
    EXPECT_EQ(list->start(), 0);
}

TEST_F(TravelLists, APullUpDuringARefreshWaitsSoPagesComeInOrderAndOnce)
{
    QNTravelListViewController* list = open(3);
    list->pager()->pullDown();
    list->pager()->pullUp(); // the page it would follow has not come yet: not sent
    ASSERT_TRUE(station.waitForRequests("travel/content_list", 2));
    ASSERT_TRUE(testsupport::waitUntil([list] { return list->travelSceneFrames().size() == 10; }));
    list->pager()->pullUp();
    ASSERT_TRUE(testsupport::waitUntil([list] { return list->travelSceneFrames().size() == 13; }));
    QStringList starts;
    for (const standin::HttpRequest& request : station.requestsTo("travel/content_list"))
        starts << request.form().queryItemValue(QStringLiteral("start"));
    // Opening, pull-down and the second pull-up make three requests. The early pull-up is dropped,
    // not kept for later, or there would be a fourth.
    EXPECT_EQ(starts, (QStringList{"0", "0", "10"}));
    QStringList ids;
    for (const QNTravelSceneFrames& frames : list->travelSceneFrames())
        ids << frames.travel().travel_id;
    // As many different ids as rows: a page added twice would leave 13 or more rows but fewer ids.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 13) << "no page twice";
    EXPECT_EQ(list->start(), 10);
}

TEST_F(TravelLists, DetailTitlesFollowTheCategory)
{
    // 0 and 5 lie just outside the known types 1 to 4 and give an empty title.
    const struct {
        int type;
        const char* title;
    } cases[] = {{1, "景点详情"}, {2, "演出活动详情"}, {3, "餐饮美食详情"}, {4, "本地特产详情"}, {0, ""}, {5, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(QNTravelContentDetailViewController::titleForType(c.type), QString::fromUtf8(c.title)) << c.type;

    QNTravelListViewController* list = open(2);
    list->didSelectRowAtIndexPath(list->tableView(), {0, 0});
    EXPECT_EQ(window.top()->title(), list->travelSceneFrames().first().travel().title)
        << "a titled item shows its own title once loaded";
}

TEST_F(TravelLists, AnUnknownTypeIsRefusedAndKeepsTheFooter)
{
    // A refusal also counts as a taken answer, so `open` returns normally. Unlike an empty page it
    // does not end the list: no end label appears and the footer stays for another try.
    QNTravelListViewController* list = open(9);
    EXPECT_TRUE(waitForHud(QStringLiteral("栏目不存在")));
    EXPECT_TRUE(list->travelSceneFrames().isEmpty());
    EXPECT_FALSE(platform::RefreshFooter::of(list->tableView())->isHidden());
    EXPECT_EQ(list->tableView()->tableFooterView(), nullptr);
}

TEST_F(TravelLists, CategoryRowsShowTheBadgeAndCornerOnlyWhenTheirItemAsksAlsoWhenReused)
{
    // The order matters because one cell takes all four items: the badge goes on, off, on, off and
    // the corner on, off, off, on. Anything left over from the item before would show. The corner
    // belongs to items whose recommend value is 0, not 1.
    const struct {
        const char* tag;
        int recommend;
    } cases[] = {{"免费", 0}, {"", 1}, {"热门", 1}, {"", 0}};
    // One cell refilled item after item, as the table reuses it.
    QNTravelSceneCell cell(platform::TableViewCell::Style::Subtitle, QNTravelSceneCell::ReuseIdentifier);
    QNTravelSceneCellView* view = cell.cellView();
    for (const auto& c : cases) {
        QNTravelSceneFrames frames;
        frames.setTravel(item("1", QString::fromUtf8(c.tag), c.recommend));
        frames.setType(1);
        EXPECT_EQ(frames.cellHeight(), 92);
        cell.setTravelSceneFrames(frames);
        // The cell is never put on screen, so plain visibility would be false throughout. Asking
        // relative to the view tells whether the badge itself was hidden.
        EXPECT_EQ(view->tagBtn()->isVisibleTo(view), *c.tag != 0) << c.tag;
        EXPECT_EQ(view->tagBtn()->title(), QString::fromUtf8(c.tag));
        // The image has to be emptied as well as hidden when the corner is not wanted.
        EXPECT_EQ(!view->is_recommendView()->image().isNull(), c.recommend == 0);
        EXPECT_EQ(view->is_recommendView()->isVisibleTo(view), c.recommend == 0);
    }
}

TEST_F(TravelLists, RowLayoutsAreMeasuredOnceAtTheScreenWidth)
{
    // Must be in force before any frames are built, since they are measured when the travel is
    // set. It makes the results independent of the installed fonts.
    traveltest::FixedMeasureInForce fixed;
    const QSizeF corner = QNTravelContentFrames::recommendCornerSize();
    for (int width : {320, 375}) {
        communitytest::ScreenWidth screen(width);
        const double textWidth = width - 36;
        QNTravel travel = item("s1", {}, 0);
        travel.title = QString(40, QLatin1Char('t')); // 40 characters: lines of textWidth / 10
        travel.subtitle = QStringLiteral("短");
        QNTravelContentFrames frames;
        frames.setTravel(travel);
        const int perLine = int(textWidth / 10);
        // Adding perLine - 1 rounds the division up. At 320 the text is 284 wide and holds 28
        // characters, so 40 need (40 + 27) / 28 = 2 lines and the title is 40 high and 280 wide.
        const double titleHeight = 20.0 * ((40 + perLine - 1) / perLine);
        EXPECT_EQ(frames.titleLabelF(), QRectF(11, 14, 10.0 * std::min(40, perLine), titleHeight)) << width;
        EXPECT_EQ(frames.iconViewF(), QRectF(11, 14 + titleHeight + 12, textWidth, textWidth * 142 / 284));
        EXPECT_EQ(frames.subTitleViewF().size(), QSizeF(10, 20));
        // At 320 this is 40 for the title, 20 for the subtitle, 142 for the picture and 56 of
        // spacing, 258 in all. At 375 the picture is 169.5 high and the row 285.5.
        EXPECT_EQ(frames.cellHeight(), titleHeight + 20 + 14 + 12 + textWidth * 142 / 284 + 12 + 12 + 6);
        EXPECT_EQ(frames.cellViewF(), QRectF(7, 6, width - 14, frames.cellHeight() - 6));
        // In the card's own coordinates, where the card is width - 14 wide: the corner sticks out
        // one point past the right edge and one above the top.
        EXPECT_EQ(frames.is_recommendViewF(), QRectF(QPointF(width - 14 - corner.width() + 1, -1), corner));
        if (width == 320) {
            EXPECT_EQ(frames.iconViewF().size(), QSizeF(284, 142));
        }

        QNTravelSceneFrames scene;
        scene.setTravel(travel);
        EXPECT_EQ(scene.iconViewF(), QRectF(6, 6, 92, 71));
        // Category rows do not grow with their text. The same 40 characters that took two lines
        // above get a fixed height of 16 here, and only the width follows the screen.
        EXPECT_EQ(scene.titleLabelF(), QRectF(110, 11, width - 130, 16));
        EXPECT_EQ(scene.tagBtnF(), QRectF(110, 33, 40, 14));
        EXPECT_EQ(scene.subTitleViewF(), QRectF(110, 59, 10, 12));
        EXPECT_EQ(scene.cellViewF(), QRectF(7, 9, width - 14, 83));
    }
}
