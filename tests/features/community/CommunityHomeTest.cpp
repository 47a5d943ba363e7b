// The community home: the column menu's tabs, its offsets and underline, pages and tabs following
// each other, the compose button behind the login; the second home and its page source.
#include "CommunityTestSupport.h"

#include "features/account/ZRLoginViewController.h"
#include "features/community/QNCommunityController.h"
#include "features/community/QNCommunityDataController.h"
#include "features/community/QNCommunityHomeController.h"
#include "features/community/QNCommunityMenuView.h"
#include "features/community/QNCommunityModelController.h"
#include "features/community/QNComposeViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/PageViewController.h"
#include "platform/ScrollView.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

using communitytest::PageTest;
using communitytest::ScreenWidth;

namespace {

// Ids count from 1 while list positions count from 0: the first name gets the id "1". An empty
// list of names gives an empty list of columns.
QList<QNColumn> columnsNamed(const QStringList& names)
{
    QList<QNColumn> columns;
    for (int i = 0; i < names.size(); ++i) {
        QNColumn column;
        column.column_id = QString::number(i + 1);
        column.column_name = names[i];
        columns.append(column);
    }
    return columns;
}

// The fourth name is long on purpose: the scrolling test relies on index 3 being wider than an 80
// point slot. The first three are short enough to share a strip.
const QStringList SixNames = {QStringLiteral("身边事"), QStringLiteral("随手拍"),
                              QStringLiteral("求助"),   QStringLiteral("交通出行与城市管理"),
                              QStringLiteral("曝光台"), QStringLiteral("其他")};

// Keeps the pages in the order they were announced, repeats included, so a tap on the tab already
// chosen can be told from no call.
struct MenuObserver : QNCommunityMenuViewDelegate {
    QList<int> pages;
    void communityMenuViewCurrentPage(QNCommunityMenuView*, int page) override { pages << page; }
};

} // namespace

class MenuTest : public PageTest {
protected:
    // A member, so the width is in force before SetUp runs and until the fixture is gone. The
    // numbers in these tests, such as 80 for a slot, hold for 320.
    ScreenWidth screen{320};
};

// Up to the strip's width the tabs divide the space evenly, 320 / 3 or about 106.7 each, and the
// content is exactly as wide as the strip, which leaves nothing to scroll.
TEST_F(MenuTest, ThreeColumnsShareTheStripAndItDoesNotScroll)
{
    QNCommunityMenuView menu(QRect(0, 0, 320, 32));
    menu.reloadDataSource(columnsNamed(SixNames.mid(0, 3)));
    const QList<QLabel*> tabs = menu.tabs();
    ASSERT_EQ(tabs.size(), 3);
    for (QLabel* tab : tabs)
        EXPECT_NEAR(menu.frameInContent(tab).width(), 320.0 / 3, 1);
    EXPECT_TRUE(QNCommunityMenuView::isHighlighted(tabs[0]));
    EXPECT_FALSE(QNCommunityMenuView::isHighlighted(tabs[1]));
    EXPECT_NEAR(menu.contentSize().width(), 320, 0.01);
    // The underline takes the last 2 of the strip's 32 points and the first tab's width, 106.7
    // rounded to 107.
    EXPECT_EQ(menu.frameInContent(menu.lineView()), QRect(0, 30, 107, 2));
    EXPECT_EQ(menu.numberOfPages(), 3);
    EXPECT_EQ(menu.currentPage(), 0);

    // A tap on the chosen tab moves nothing; one on the third moves the underline in 0.25 s.
    MenuObserver observer;
    menu.setMyDelegate(&observer);
    // The tabs begin at about 0, 107 and 213, so x = 50 hits the first and x = 250 the third.
    menu.tapAction(QPointF(50, 16));
    advance(300);
    EXPECT_EQ(menu.frameInContent(menu.lineView()).x(), 0);
    menu.tapAction(QPointF(250, 16));
    // 120 of 250 ms puts the underline strictly between start and goal, which shows that it slides
    // and does not jump. With 200 more the time is up and it rests at 2 * 320 / 3, about 213.
    advance(120);
    EXPECT_GT(menu.frameInContent(menu.lineView()).x(), 0);
    EXPECT_LT(menu.frameInContent(menu.lineView()).x(), 213);
    advance(200);
    EXPECT_NEAR(menu.frameInContent(menu.lineView()).x(), 213, 1);
    EXPECT_TRUE(QNCommunityMenuView::isHighlighted(tabs[2]));
    // The tap on the chosen tab moves nothing but is still announced, hence the 0 in front of the
    // 2.
    EXPECT_EQ(observer.pages, (QList<int>{0, 2}));
    EXPECT_EQ(menu.contentOffset().x(), 0);

    // No columns: no tabs, nothing divided by zero.
    menu.reloadDataSource({});
    EXPECT_TRUE(menu.tabs().isEmpty());
    EXPECT_EQ(menu.numberOfPages(), 0);
    // After the tabs are gone, a page number or a tap has nothing to refer to; both calls must
    // simply return.
    menu.setCurrentPage(1);
    menu.tapAction(QPointF(10, 10));
}

TEST_F(MenuTest, SixColumnsScrollAndTheChosenTabStaysInView)
{
    QNCommunityMenuView menu(QRect(0, 0, 320, 32));
    menu.reloadDataSource(columnsNamed(SixNames));
    const QList<QLabel*> tabs = menu.tabs();
    ASSERT_EQ(tabs.size(), 6);
    // The expected width is measured with the tab's own font, because the fonts installed on a
    // machine decide how wide the name comes out. Everything below is derived from this value.
    const QFontMetricsF metrics(tabs[3]->font());
    const double wide = std::ceil(metrics.horizontalAdvance(SixNames[3])) + 8;
    EXPECT_NEAR(menu.frameInContent(tabs[3]).width(), wide, 1) << "a name wider than its slot: its width + 8";
    EXPECT_EQ(menu.frameInContent(tabs[0]).width(), 80);
    const double content = 5 * 80 + wide;
    EXPECT_NEAR(menu.contentSize().width(), content, 1);

    struct Step {
        int page;
        double offset;
    };
    // The steps run on one menu, and each starts from the offset the last one left, so their order
    // matters. If the wide tab were 150, the content would be 550 and the offsets 160, 230, 230,
    // 0, 70, 70: tab 3 starts at 240, still in view at 230, but from 0 its right edge at 390 needs
    // a shift of 70.
    const Step steps[] = {
        {4, 160}, // the fifth: the widths of tabs five and six
        {5, content - 320}, // the last: the strip's end
        {3, content - 320}, // a middle tab in view: the strip stays
        {0, 0}, // the first: the start
        {3, 240 + wide - 320}, // a middle tab past the strip's edge: just brought into view
        {1, 240 + wide - 320}, // in view: stays
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.page);
        menu.setCurrentPage(step.page);
        advance(300);
        EXPECT_NEAR(menu.contentOffset().x(), step.offset, 1);
        const QRect tab = menu.frameInContent(tabs[step.page]);
        // The underline is positioned in the content and not in the visible strip, so it matches
        // its tab whatever the offset is.
        EXPECT_EQ(menu.frameInContent(menu.lineView()).x(), tab.x());
        EXPECT_NEAR(menu.frameInContent(menu.lineView()).width(), tab.width(), 1);
    }

    // The snapping rule at the end of a drag (nothing calls it).
    menu.setContentOffset(QPointF(100, 0));
    // The offset goes to the nearest whole slot of 80: 100 is 1.25 slots and falls back to 80, 150
    // is 1.875 and goes on to 160.
    menu.scrollViewDidEndDragging(false);
    EXPECT_EQ(menu.contentOffset().x(), 80);
    menu.setContentOffset(QPointF(150, 0));
    menu.scrollViewDidEndDragging(false);
    EXPECT_EQ(menu.contentOffset().x(), 160);
}

class HomeTest : public PageTest {
protected:
    // Creates the home by its class name, as a page that is known just by name would be opened.
    // Each call pushes a new one over what is already there.
    QNCommunityHomeController* openHome()
    {
        auto* home = qobject_cast<QNCommunityHomeController*>(
            platform::ClassRegistry::shared().create(QStringLiteral("QNCommunityHomeController")));
        window.push(home);
        return home;
    }
};

TEST_F(HomeTest, ColumnsBecomeTabsAndPagesThatFollowEachOther)
{
    QNCommunityHomeController* home = openHome();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->title(), QStringLiteral("爆料社区"));
    const int W = platform::Screen::mainScreen().width();
    const int H = platform::Screen::mainScreen().height();
    EXPECT_NEAR(home->menuView()->height(), W / 10.0, 0.5);
    // The columns come in an answer from the station, so tabs and pages do not exist until the
    // event loop has handled it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return home->columnPages().size() == 6; }));
    EXPECT_EQ(home->menuView()->tabs().size(), 6);
    platform::ScrollView* scroll = home->scrollView();
    // Pages lie side by side, page i at i * W, in the height left by the 64 of the bars and the
    // menu. An offset divided by W is therefore the page's index.
    EXPECT_EQ(scroll->contentSize().width(), 6 * W);
    EXPECT_EQ(scroll->height(), H - 64 - home->menuView()->height());
    EXPECT_EQ(home->columnPages()[2]->view()->geometry().x(), 2 * W);
    EXPECT_EQ(home->columnPages()[2]->column().column_name, QStringLiteral("求助"));

    // The compose button: centred, its bottom 79 points above the screen's in the view under the bars.
    platform::Button* compose = home->composeBtn();
    EXPECT_EQ(compose->geometry().center().x(), W / 2);
    // QRect::bottom() is y + height - 1, so the 1 is added to get the real lower edge.
    EXPECT_NEAR(compose->geometry().bottom() + 1, H - 79, 1);

    // A tab shows its page; a page swiped to shows its tab.
    home->menuView()->tapAction(home->menuView()->frameInContent(home->menuView()->tabs()[4]).center());
    EXPECT_EQ(scroll->contentOffset().x(), 4 * W);
    scroll->setContentOffset(QPointF(2 * W, 0));
    // Setting the offset does not by itself count as a finished swipe. The test calls the end of
    // the slowing down by hand, and that is where the menu learns its page.
    home->scrollViewDidEndDecelerating(scroll);
    EXPECT_EQ(home->menuView()->currentPage(), 2);
    advance(300);
    EXPECT_TRUE(QNCommunityMenuView::isHighlighted(home->menuView()->tabs()[2]));
}

TEST_F(HomeTest, NoColumnsNoTabsAndAFailureSaysSo)
{
    station.answer(QStringLiteral("community/column_list"), R"({"ret":0,"data":{}})");
    QNCommunityHomeController* empty = openHome();
    ASSERT_TRUE(station.waitForRequests(QStringLiteral("community/column_list"), 1));
    // The result expected here looks the same as the state before the answer, so there is no
    // change to wait for. The short run gives the answer time to be handled before the checks.
    testsupport::runEventLoop(50);
    EXPECT_TRUE(empty->menuView()->tabs().isEmpty());
    EXPECT_TRUE(empty->columnPages().isEmpty());

    // The first home already has its answer, so the new route meets the second one alone. A status
    // of 502 must lead to the notice and not to an empty strip without a word.
    station.server.route(QStringLiteral("/api/community/column_list.json"),
                         [](const standin::HttpRequest&) { return standin::HttpResponse::text("down", 502); });
    QNCommunityHomeController* failed = openHome();
    EXPECT_TRUE(waitForHud(QStringLiteral("网络不给力!")));
    EXPECT_TRUE(failed->columnPages().isEmpty());
}

TEST_F(HomeTest, AColumnListTheStationRefusesSaysSoInsteadOfAnEmptyPage)
{
    // A logged-in user whose signature the station cannot verify: an account it does not know
    // (a new registration), or a record kept without its password.
    const struct {
        qint64 user;
        QString password;
    } cases[] = {{8001, QStringLiteral("123456")}, {7001, QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        communitytest::Station::logIn(c.user, c.password);
        QNCommunityHomeController* home = openHome();
        EXPECT_TRUE(waitForHud(QStringLiteral("网络不给力!")));
        // The notice of the failure has to replace the loading notice, or the page would seem to
        // be still at work.
        EXPECT_FALSE(huds().contains(QStringLiteral("正在加载栏目...")));
        EXPECT_TRUE(home->columnPages().isEmpty());
        // Both rounds expect the same words, so time moves on to keep a notice from the first
        // round from being taken for the second's.
        advance(3000);
    }
}

// The same button leads to two places: logged out it pushes the login on the navigation, logged in
// it presents the compose page inside a navigation controller of its own.
TEST_F(HomeTest, ComposingNeedsALogin)
{
    QNCommunityHomeController* home = openHome();
    home->composeBtn()->click();
    EXPECT_TRUE(qobject_cast<ZRLoginViewController*>(window.top()));
    EXPECT_FALSE(home->presentedViewController());

    // Back to the same home, so the second click shows that the login is looked up at each click
    // and not remembered from when the page was opened.
    window.navigation->popToViewController(home, false);
    communitytest::Station::logIn();
    home->composeBtn()->click();
    auto* navigation = qobject_cast<platform::NavigationController*>(home->presentedViewController());
    ASSERT_TRUE(navigation);
    auto* compose = qobject_cast<QNComposeViewController*>(navigation->topViewController());
    ASSERT_TRUE(compose);
    EXPECT_EQ(compose->title(), QStringLiteral("我要爆料"));
    home->dismissViewController(false);
}

TEST_F(HomeTest, TheSecondHomePagesThroughItsModelController)
{
    const QList<QNColumn> columns = columnsNamed(SixNames.mid(0, 3));
    // The model makes one page for each column and hands out those same objects, so pages can be
    // compared by pointer. Outside 0 to 2 it gives null.
    QNCommunityModelController model(columns);
    QList<QNCommunityDataController*> pages = model.pageDataVC();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(model.viewControllerAtIndex(1), pages[1]);
    EXPECT_FALSE(model.viewControllerAtIndex(3));
    EXPECT_FALSE(model.viewControllerAtIndex(-1));
    EXPECT_EQ(model.indexOfViewController(pages[2]), 2);
    // Null at either end stops the pager from turning further; the pages do not wrap around. The
    // pager argument can be null here.
    EXPECT_FALSE(model.viewControllerBeforeViewController(nullptr, pages[0]));
    EXPECT_EQ(model.viewControllerBeforeViewController(nullptr, pages[1]), pages[0]);
    EXPECT_EQ(model.viewControllerAfterViewController(nullptr, pages[1]), pages[2]);
    EXPECT_FALSE(model.viewControllerAfterViewController(nullptr, pages[2]));
    // A page the model did not make has index -1. Without a check for that, "after" would compute
    // -1 + 1 = 0 and return the first page.
    QNCommunityDataController stray(QVariant::fromValue(columnsNamed({QStringLiteral("别的")}).first()));
    EXPECT_EQ(model.indexOfViewController(&stray), -1);
    EXPECT_FALSE(model.viewControllerAfterViewController(nullptr, &stray));
    EXPECT_TRUE(QNCommunityModelController({}).pageDataVC().isEmpty());
    EXPECT_FALSE(QNCommunityModelController({}).viewControllerAtIndex(0));

    auto* second = new QNCommunityController;
    window.push(second);
    // The model controller is built when the columns have arrived, and the pager has no page to
    // show before that, so the test waits for it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return second->modelController() != nullptr; }));
    EXPECT_EQ(second->title(), QStringLiteral("爆料社区"));
    EXPECT_EQ(second->menuView()->height(), 32);
    platform::PageViewController* pager = second->pageViewController();
    EXPECT_EQ(pager->viewControllers().first(), second->modelController()->viewControllerAtIndex(0));
    // The menu drives the pager, and after a swipe the pager drives the menu; both ways must end
    // on the same index.
    second->menuView()->setCurrentPage(3);
    advance(600);
    EXPECT_EQ(pager->viewControllers().first(), second->modelController()->viewControllerAtIndex(3));
    // A finished swipe moves the tab.
    pager->beginSwipe();
    // Negative distances go to the left, towards the following page, here from 3 to 4.
    pager->swipeBy(-300);
    pager->endSwipe(-2000);
    advance(600);
    EXPECT_EQ(pager->viewControllers().first(), second->modelController()->viewControllerAtIndex(4));
    EXPECT_EQ(second->menuView()->currentPage(), 4);

    // Its compose button skips the login.
    second->composeBtn()->click();
    EXPECT_TRUE(qobject_cast<platform::NavigationController*>(second->presentedViewController()));
    second->dismissViewController(false);
}

// Events go to the native window, and Qt delivers them to whatever widget lies under the point.
// That covers the way lists, columns and strip share a drag, which calls on the scroll view would
// bypass.
TEST_F(HomeTest, MouseDragsTabClicksAndWheelTurnsSettleTheColumnsOnAPage)
{
    QNCommunityHomeController* home = openHome();
    ASSERT_TRUE(testsupport::waitUntil([&] { return home->columnPages().size() == 6; }));
    advance(1000);
    platform::ScrollView* scroll = home->scrollView();
    QNCommunityMenuView* menu = home->menuView();
    const int W = platform::Screen::mainScreen().width();
    QWindow* shown = window.window.windowHandle();
    ASSERT_TRUE(shown);
    // Gives the movement time to end, then asks for both halves: the offset exactly on a page's
    // edge and the menu on the same page. A stop between two pages fails the first.
    const auto settled = [&](int page) {
        advance(2000);
        return scroll->contentOffset().x() == page * W && menu->currentPage() == page;
    };

    // A drag to the left over a column's list turns one page, as a swipe does: the list it
    // starts on moves with the columns, the finger's way is measured on the screen.
    const QPoint middle = scroll->mapTo(&window.window, scroll->rect().center());
    QTest::mousePress(shown, Qt::LeftButton, {}, middle);
    // The points are in window coordinates. Measured on the moving list instead, the finger would
    // seem to stand still as the list follows it, and the offset would fall short of 250.
    for (int dx = 10; dx <= 250; dx += 10)
        QTest::mouseMove(shown, middle - QPoint(dx, 0));
    EXPECT_EQ(scroll->contentOffset().x(), 250) << "the columns follow the finger";
    QTest::mouseRelease(shown, Qt::LeftButton, {}, middle - QPoint(250, 0));
    EXPECT_TRUE(settled(1)) << scroll->contentOffset().x();

    // A click on a tab in view shows its column.
    for (int page : {3}) {
        SCOPED_TRACE(page);
        QLabel* tab = menu->tabs().at(page);
        QTest::mouseClick(shown, Qt::LeftButton, {}, tab->mapTo(&window.window, tab->rect().center()));
        EXPECT_TRUE(settled(page)) << scroll->contentOffset().x();
    }

    // A sideways wheel turn is a swipe of one page, and never stops between two.
    const auto turn = [&](int dx) {
        QWheelEvent wheel(QPointF(scroll->viewport()->rect().center()), QPointF(), QPoint(dx, 0), QPoint(4 * dx, 0),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &wheel);
    };
    turn(-30);
    EXPECT_TRUE(settled(4)) << scroll->contentOffset().x();
    turn(30);
    EXPECT_TRUE(settled(3)) << scroll->contentOffset().x();
    // From page 3 two turns reach page 5, the last; the other two have nowhere to go and must
    // leave it there.
    for (int i = 0; i < 4; ++i) {
        turn(-30);
        advance(2000);
    }
    EXPECT_TRUE(settled(5)) << scroll->contentOffset().x();

    // The strip now shows its end; a drag along it brings the first tabs back, and a click
    // on one reaches its column.
    QLabel* first = menu->tabs().at(0);
    // Makes sure the first tab really is out of sight; otherwise the click below would work
    // without the drag and prove nothing.
    ASSERT_FALSE(menu->viewport()->rect().intersects(QRect(first->mapTo(menu->viewport(), QPoint()), first->size())));
    const QPoint strip = menu->mapTo(&window.window, menu->rect().center());
    QTest::mousePress(shown, Qt::LeftButton, {}, strip);
    for (int dx = 10; dx <= 300; dx += 10)
        QTest::mouseMove(shown, strip + QPoint(dx, 0));
    QTest::mouseRelease(shown, Qt::LeftButton, {}, strip + QPoint(300, 0));
    // The strip gets time to come to rest, because the tab's place is worked out anew for the
    // click and must not change under it.
    advance(1000);
    EXPECT_EQ(menu->currentPage(), 5) << "a drag of the strip chooses nothing";
    QTest::mouseClick(shown, Qt::LeftButton, {}, first->mapTo(&window.window, first->rect().center()));
    EXPECT_TRUE(settled(0)) << scroll->contentOffset().x();
}
