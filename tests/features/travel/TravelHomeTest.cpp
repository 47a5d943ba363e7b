// The travel home over the station stand-in: its header's geometry at two widths, the category
// buttons and their events, the banner's timer as the page is covered and left, and the paging
// of the strategies (a full page, a short one, a failed pull-up, a refusal). A picture of it.
#include "base/CycleScrollView.h"
#include "features/travel/QNFunctionButton.h"
#include "features/travel/QNTravelContentPager.h"
#include "features/travel/QNTravelHeaderView.h"
#include "features/travel/QNTravelHomeViewController.h"
#include "features/travel/QNTravelListViewController.h"
#include "features/travel/QNTravelStrategyDetailViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/RefreshFooter.h"
#include "platform/TableView.h"
#include "platform/Timer.h"
#include "tests/features/travel/TravelTestSupport.h"

#include <QJsonArray>
#include <QTest>

namespace {

QByteArray strategies(int first, int count)
{
    // Ids run on from `first`, so strategies(10, 3) gives s10, s11 and s12 and follows
    // strategies(0, 10) without overlap. A count of 0 skips the loop and still sends an empty
    // travel_list array, not a missing one.
    QJsonArray list;
    for (int i = first; i < first + count; ++i)
        list.append(QJsonObject{{"travel_id", QStringLiteral("s%1").arg(i)},
                                {"title", QStringLiteral("线路 %1").arg(i)},
                                {"subtitle", "sub"},
                                {"is_recommend", i % 2}});
    return QJsonDocument(QJsonObject{{"ret", 0}, {"data", QJsonObject{{"type", 0}, {"travel_list", list}}}})
        .toJson(QJsonDocument::Compact);
}

class TravelHome : public traveltest::TravelPageTest {
protected:
    QNTravelHomeViewController* open()
    {
        // The page is made from its class name, so a missing registration fails here and not in
        // some later check.
        auto* home = qobject_cast<QNTravelHomeViewController*>(
            platform::ClassRegistry::shared().create(QStringLiteral("QNTravelHomeViewController")));
        EXPECT_NE(home, nullptr);
        // Taken before the push, because one test opens the page twice: the wait below must be met
        // by this page's answer and not by one counted earlier.
        const int before = listAnswers.count();
        window.push(home);
        EXPECT_TRUE(station.waitForRequests("travel/content_list", 1));
        EXPECT_TRUE(listAnswers.waitFor(before + 1));
        // The banner's scroll view may still be null when the list answer is in, so it gets a wait
        // of its own. Tests call it without checking for null.
        EXPECT_TRUE(testsupport::waitUntil([home] { return home->header()->scrollView() != nullptr; }));
        settle();
        return home;
    }
    QStringList starts() const
    {
        QStringList list;
        for (const standin::HttpRequest& request : station.requestsTo("travel/content_list"))
            list << communitytest::formOf(request).value("start");
        return list;
    }
};

} // namespace

TEST_F(TravelHome, HeaderAndButtonsFollowTheScreenWidth)
{
    // The four buttons are 54 wide with 20 points kept free at both sides, and the rest is split
    // evenly. At 320 the step is (320 - 40 - 54) / 3 = 75.3333, which gives 20, 95.3333, 170.6667
    // and 246. The banner is 0.625 of the width high: 200 at 320 and 234.375 at 375.
    const struct {
        int width;
        double bannerHeight;
        double buttonX[4];
    } cases[] = {
        {320, 200, {20, 95.3333, 170.6667, 246}},
        {375, 234.375, {20, 113.6667, 207.3333, 301}},
    };
    for (const auto& c : cases) {
        // In force before the page is built and for one pass only, so the second width starts with
        // a fresh page instead of resizing the first.
        communitytest::ScreenWidth width(c.width);
        QNTravelHomeViewController* home = open();
        QNTravelHeaderView* header = home->header();
        EXPECT_EQ(home->title(), QStringLiteral("旅游资讯"));
        // The table fills the page to its foot: no empty band under the list.
        EXPECT_EQ(home->tableView()->geometry(), QRect(0, 0, c.width, c.width == 320 ? 568 : 667));
        EXPECT_NEAR(header->height(), c.bannerHeight + 110, 1) << c.width;
        EXPECT_NEAR(header->scrollView()->height(), c.bannerHeight, 1);
        EXPECT_EQ(header->scrollView()->totalPageCount(), 3);
        const QList<QNFunctionButton*> buttons = header->functionButtons();
        ASSERT_EQ(buttons.size(), 4);
        const QStringList titles{"景区景点", "餐饮美食", "演出活动", "本地特产"};
        for (int i = 0; i < 4; ++i) {
            // The computed frame keeps its fractions and is held to 0.001. The button itself
            // stands on whole widget coordinates, so the next check allows it half a point.
            EXPECT_NEAR(QNTravelHeaderView::functionButtonFrame(i).x(), c.buttonX[i], 0.001) << i;
            EXPECT_NEAR(buttons[i]->x(), c.buttonX[i], 0.5);
            EXPECT_EQ(buttons[i]->size(), QSize(54, 72));
            EXPECT_EQ(buttons[i]->title(), titles[i]);
        }
        EXPECT_NEAR(QNTravelHeaderView::functionButtonFrame(3).right(), c.width - 20, 0.001);
        if (c.width == 375)
            testsupport::saveWidgetPicture(&window.window, QStringLiteral("travel-home"));
        window.navigation->popToRootViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

TEST_F(TravelHome, CategoryButtonsOpenTheirListsWithTheirEvents)
{
    QNTravelHomeViewController* home = open();
    // The types do not follow the button order: the second button opens type 3 and the third type
    // 2. A category's type therefore cannot be taken from its button's position.
    const struct {
        int button;
        int type;
        const char* title;
        const char* event;
    } cases[] = {
        {0, 1, "景区景点", "E_C_pageName_spotClick"},
        {1, 3, "餐饮美食", "E_C_pageName_foodClick"},
        {2, 2, "演出活动", "E_C_pageName_showClick"},
        {3, 4, "本地特产", "E_C_pageName_specialityClick"},
    };
    for (const auto& c : cases) {
        // The click happens inside the recording, so the list holds just what this click sent.
        // Comparing the whole list also fails when an event is sent twice.
        const QStringList events = testsupport::analyticsEventsDuring(
            [&] { QTest::mouseClick(home->header()->functionButtons()[c.button], Qt::LeftButton); });
        auto* list = qobject_cast<QNTravelListViewController*>(window.top());
        ASSERT_NE(list, nullptr) << c.title;
        EXPECT_EQ(list->type(), c.type);
        EXPECT_EQ(list->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(events, QStringList{QString::fromLatin1(c.event)});
        // Without this pop the next click would go to a home page lying under the list, and
        // `window.top()` could still be the previous list.
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
    // 7 is none of the four categories. The list page still opens, but it has no title and no
    // event is sent.
    const QStringList none = testsupport::analyticsEventsDuring([&] { home->clickFunctionBtnWithTravelType(7); });
    auto* other = qobject_cast<QNTravelListViewController*>(window.top());
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->title().isEmpty());
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(TravelHome, BannerRunsWhileShownPausesUnderAPageAndEndsWhenLeft)
{
    QNTravelHomeViewController* home = open();
    CycleScrollView* banner = home->header()->scrollView();
    advance(5600); // a period and the slide
    EXPECT_EQ(banner->currentPageIndex(), 1);
    home->clickFunctionBtnWithTravelType(1);
    // Nearly twice the wait that moved the banner one page before, so a timer still running under
    // the list would show up as a changed index.
    advance(10500);
    EXPECT_EQ(banner->currentPageIndex(), 1) << "paused under the list";
    window.navigation->popViewControllerAnimated(false);
    advance(5600);
    EXPECT_NE(banner->currentPageIndex(), 1) << "running again";

    // A picture browser's close shows the page before the one it names.
    const struct {
        // The banner has three pages and the shown one is index - 1, wrapped at the front: 3 gives
        // 2, 1 gives 0, and 0 gives -1, which becomes the last page, 2.
        int index;
        int shown;
    } closes[] = {{3, 2}, {1, 0}, {0, 2}};
    for (const auto& c : closes) {
        home->header()->fullScreenImageBrowserWillDisappear(c.index);
        EXPECT_EQ(banner->currentPageIndex(), c.shown) << c.index;
    }
    window.navigation->popViewControllerAnimated(false);
    // No timer and an invalid timer both count as ended.
    EXPECT_FALSE(banner->animationTimer() && banner->animationTimer()->isValid()) << "ended with the page";
}

TEST_F(TravelHome, StrategiesPageByTenAndEndWithAShortPage)
{
    station.answer("travel/content_list", strategies(0, 10));
    QNTravelHomeViewController* home = open();
    EXPECT_EQ(communitytest::formOf(station.requestsTo("travel/content_list").first()),
              (communitytest::Form{{"count", "10"}, {"start", "0"}, {"type", "0"}}));
    EXPECT_EQ(home->travelContentFrames().size(), 10);
    // Ten rows are a full page, so more may follow: the end label stays away and the pull-up
    // footer stays visible.
    EXPECT_EQ(home->tableView()->tableFooterView(), nullptr);
    EXPECT_FALSE(platform::RefreshFooter::of(home->tableView())->isHidden());
    EXPECT_NE(home->tableView()->headerViewForSection(0), nullptr) << "线路攻略 with strategies";

    // A failed pull-up keeps start; the next asks for the same page.
    station.station->action("travel/content_list", [](const standin::StationApiStandIn::Call&) {
        standin::HttpResponse dropped;
        dropped.dropConnection = true;
        return dropped;
    });
    home->loadTravelContent();
    ASSERT_TRUE(waitForHud(QStringLiteral("网络不给力!")));
    // The failed request asked for start 10, yet the page still reports 0: start moves only when a
    // page has been taken.
    EXPECT_EQ(home->start(), 0);

    // A refusal shows its text and keeps the footer.
    station.answer("travel/content_list", R"({"ret": 2, "desp": "栏目维护中"})");
    home->loadTravelContent();
    ASSERT_TRUE(waitForHud(QStringLiteral("栏目维护中")));
    EXPECT_EQ(home->start(), 0);
    EXPECT_EQ(home->travelContentFrames().size(), 10);
    EXPECT_FALSE(platform::RefreshFooter::of(home->tableView())->isHidden());

    // Three rows are fewer than the ten asked for, and that is what ends the list below.
    station.answer("travel/content_list", strategies(10, 3));
    home->loadTravelContent();
    ASSERT_TRUE(testsupport::waitUntil([home] { return home->travelContentFrames().size() == 13; }));
    const QStringList asked = starts();
    EXPECT_EQ(asked.first(), "0");
    // The number of requests after the first is left open; what counts is that they all ask for
    // 10. A start moved forward by a failure would show here as 20.
    EXPECT_EQ(asked.mid(1), QStringList(asked.size() - 1, QStringLiteral("10")))
        << "a failed or refused page keeps start";
    // start names the offset of the last page taken, not of the next one: 13 rows are loaded and
    // it is 10.
    EXPECT_EQ(home->start(), 10);
    EXPECT_TRUE(platform::RefreshFooter::of(home->tableView())->isHidden());
    auto* end = qobject_cast<QLabel*>(home->tableView()->tableFooterView());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->text(), QStringLiteral("已显示全部内容"));

    // A row opens its strategy.
    home->didSelectRowAtIndexPath(home->tableView(), {0, 12});
    // Row 12 is the third row of the second page, s12, so this also shows that the new rows were
    // added behind the first ten.
    auto* detail = qobject_cast<QNTravelStrategyDetailViewController*>(window.top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->contentFrame().travel().travel_id, "s12");
}

TEST_F(TravelHome, AnEmptyListHasNoSectionHeaderAndEnds)
{
    // An empty first page is shorter than ten, so the list ends at once, and without rows the
    // section title is left out.
    station.answer("travel/content_list", strategies(0, 0));
    QNTravelHomeViewController* home = open();
    EXPECT_EQ(home->tableView()->headerViewForSection(0), nullptr);
    auto* end = qobject_cast<QLabel*>(home->tableView()->tableFooterView());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->text(), QStringLiteral("已显示全部内容"));
}
