/*
 * Drives the navigation stack through pushes and pops, then checks the stack contents, callback
 * order, bar title and buttons, tab bar visibility, focus, stacking and scroll insets. Tests that
 * care about appearance put the controller in a visible key Window; others only call view() so
 * that it loads. Pages of the logging kind write their lifecycle callbacks to a list owned by the
 * test and remember the bottom guide they saw. The stack is expected to change within the call,
 * while animated views settle later, so those tests run the event loop until a visible condition
 * holds.
 */
#include "platform/NavigationController.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"
#include "platform/TabBar.h"
#include "platform/ScrollView.h"
#include "platform/TabBarController.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>

using namespace platform;

namespace {
// Pages of one test share a single log, which is what makes the order of callbacks across pages
// comparable. The list is not owned and must outlive the pages, so tests declare it before the
// window or controller: locals are destroyed in reverse order, and a callback during teardown
// still has a list to write to.
class LoggingPage : public ViewController {
public:
    LoggingPage(const QString& name, QStringList* log)
        : m_name(name)
        , m_log(log)
    {
        setTitle(name);
    }
    // Clear this for a page whose view loads outside a navigation controller, such as a plain tab
    // page. It is read only in viewDidLoad(), so it must be set before anything asks for the view.
    bool expectsNavigation = true;
    // The -1 start value means "callback never ran", so a later check against 0 fails if the page
    // was not called at all.
    int bottomGuideWhenAppearing = -1; // what the page read as it appeared last
    int bottomGuideWhenLoaded = -1; // ... as its view loaded
    int bottomGuideWhenLaidOut = -1; // ... as it laid out last

protected:
    void viewDidLoad() override
    {
        m_log->append(m_name + QStringLiteral(":didLoad"));
        bottomGuideWhenLoaded = bottomLayoutGuideLength();
        if (expectsNavigation) {
            EXPECT_NE(navigationController(), nullptr)
                << "a page in a stack knows its navigation controller when its view loads";
        }
    }
    void viewWillAppear(bool) override
    {
        m_log->append(m_name + QStringLiteral(":willAppear"));
        bottomGuideWhenAppearing = bottomLayoutGuideLength();
    }
    // Reads the guide again and expects the value from viewWillAppear(), so in every test using
    // this page the bars must have settled before the page starts to appear, not during the
    // transition.
    void viewDidAppear(bool) override
    {
        m_log->append(m_name + QStringLiteral(":didAppear"));
        EXPECT_EQ(bottomLayoutGuideLength(), bottomGuideWhenAppearing);
    }
    void viewWillDisappear(bool) override { m_log->append(m_name + QStringLiteral(":willDisappear")); }
    void viewDidDisappear(bool) override { m_log->append(m_name + QStringLiteral(":didDisappear")); }
    // Layout can run several times; only the last value is kept.
    void viewWillLayoutSubviews() override { bottomGuideWhenLaidOut = bottomLayoutGuideLength(); }

private:
    QString m_name;
    QStringList* m_log;
};
} // namespace

TEST(NavigationController, PushAndPopUpdateTheStackAndCallAppearanceInOrder)
{
    QStringList log;
    auto* a = new LoggingPage(QStringLiteral("A"), &log);
    auto* nav = new NavigationController(a);
    Window window;
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    EXPECT_EQ(
        log, QStringList({QStringLiteral("A:didLoad"), QStringLiteral("A:willAppear"), QStringLiteral("A:didAppear")}));
    // Drops the callbacks of the first display so that the next comparison covers the push alone.
    log.clear();

    auto* b = new LoggingPage(QStringLiteral("B"), &log);
    nav->pushViewController(b, true);
    EXPECT_EQ(nav->viewControllers(), QList<ViewController*>({a, b}));
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_EQ(b->parentViewController(), nav);
    // The new page loads before the old one hears that it will disappear, and both "will" calls
    // come before either "did" call. The log is compared with no event loop in between, so even an
    // animated push has to deliver all five entries before it returns.
    EXPECT_EQ(
        log,
        QStringList({QStringLiteral("B:didLoad"), QStringLiteral("A:willDisappear"), QStringLiteral("B:willAppear"),
                     QStringLiteral("A:didDisappear"), QStringLiteral("B:didAppear")}));
    log.clear();

    // QPointer turns null when its object is destroyed. The popped page must still be alive for
    // the checks right after the pop and be gone within two seconds, so the raw pointers b and
    // popped must not be used after that wait.
    QPointer<ViewController> bGuard(b);
    ViewController* popped = nav->popViewControllerAnimated(true);
    EXPECT_EQ(popped, b);
    EXPECT_EQ(nav->viewControllers(), QList<ViewController*>({a}));
    EXPECT_EQ(b->navigationController(), nullptr);
    EXPECT_EQ(log,
              QStringList({QStringLiteral("B:willDisappear"), QStringLiteral("A:willAppear"),
                           QStringLiteral("B:didDisappear"), QStringLiteral("A:didAppear")}));
    EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr); // the root stays
    EXPECT_TRUE(testsupport::waitUntil([&] { return bGuard.isNull(); }, 2000));
    EXPECT_TRUE(a->view()->isVisible());
    // The page fills the whole window and runs under the bar; its frame is not shortened by the
    // bar's height.
    EXPECT_EQ(a->view()->geometry(), QRect(0, 0, 375, 667));
}

TEST(NavigationController, PopToRootAndSetViewControllers)
{
    QStringList log;
    auto* a = new LoggingPage(QStringLiteral("A"), &log);
    auto* b = new LoggingPage(QStringLiteral("B"), &log);
    auto* c = new LoggingPage(QStringLiteral("C"), &log);
    NavigationController nav(a);
    nav.view();
    nav.pushViewController(b, false);
    nav.pushViewController(c, false);
    // Not on screen: no appearance callbacks, only loading.
    EXPECT_FALSE(log.contains(QStringLiteral("C:willAppear")));
    // The removed pages come back in stack order, lowest first: [a, b, c] popped to the root gives
    // {b, c}.
    const QList<ViewController*> popped = nav.popToRootViewControllerAnimated(false);
    EXPECT_EQ(popped, QList<ViewController*>({b, c}));
    EXPECT_EQ(nav.topViewController(), a);

    // A page kept by the caller survives.
    c->setParent(nullptr);
    // The page was detached from its parent before any events ran, which marks it as kept by the
    // caller. It can therefore go back into a stack, and the event processing below must not take
    // it out again.
    nav.setViewControllers({a, c});
    EXPECT_EQ(nav.viewControllers(), QList<ViewController*>({a, c}));
    EXPECT_EQ(nav.visibleViewController(), c);
    testsupport::processEvents();
    EXPECT_EQ(nav.viewControllers().size(), 2);
}

TEST(NavigationController, BackButtonAppearsForASecondPageAndPops)
{
    QStringList log;
    auto* a = new LoggingPage(QStringLiteral("首页"), &log);
    auto* nav = new NavigationController(a);
    Window window;
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    NavigationBar* bar = nav->navigationBar();
    EXPECT_EQ(bar->geometry(), QRect(0, 20, 375, 44));
    EXPECT_EQ(bar->displayedTitle(), QStringLiteral("首页"));
    EXPECT_FALSE(bar->isBackButtonShown());

    auto* b = new LoggingPage(QStringLiteral("详情"), &log);
    nav->pushViewController(b, false);
    EXPECT_EQ(bar->displayedTitle(), QStringLiteral("详情"));
    ASSERT_TRUE(bar->isBackButtonShown());
    EXPECT_EQ(bar->backButton()->text(), QStringLiteral("返回"));

    // A left item replaces the back button; removing it brings the back button back.
    int tapped = 0;
    // The page is already on top, so the bar has to follow a change to the item it is showing,
    // without another push.
    b->navigationItem()->setLeftBarButtonItem(new BarButtonItem(QStringLiteral("关闭"), [&] { ++tapped; }));
    EXPECT_FALSE(bar->isBackButtonShown());
    ASSERT_EQ(bar->leftItemWidgets().size(), 1);
    // The size check above guarantees that first() has an element. The unchecked cast relies on an
    // item made from a title being shown by a QAbstractButton.
    static_cast<QAbstractButton*>(bar->leftItemWidgets().first())->click();
    EXPECT_EQ(tapped, 1);
    b->navigationItem()->setLeftBarButtonItem(nullptr);
    ASSERT_TRUE(bar->isBackButtonShown());

    // A title change shows at once.
    b->setTitle(QStringLiteral("新标题"));
    EXPECT_EQ(bar->displayedTitle(), QStringLiteral("新标题"));

    // The click must pop within the call: the stack, the button and the title are all read
    // straight afterwards.
    bar->backButton()->click();
    EXPECT_EQ(nav->viewControllers(), QList<ViewController*>({a}));
    EXPECT_FALSE(bar->isBackButtonShown());
    EXPECT_EQ(bar->displayedTitle(), QStringLiteral("首页"));
}

TEST(NavigationController, BackIndicatorImageAndProcessAppearance)
{
    // The appearance is shared by the whole process, so a copy is taken here and written back at
    // the end; otherwise the red arrow and the title colour would leak into later tests.
    NavigationBarAppearance saved = NavigationBar::appearance();
    QImage arrow(12, 20, QImage::Format_ARGB32);
    arrow.fill(Qt::red);
    NavigationBar::appearance().backIndicatorImage = arrow;
    NavigationBar::appearance().barButtonTitleColor = QColor(QStringLiteral("#f97070"));
    NavigationController nav(new ViewController);
    nav.view();
    nav.pushViewController(new ViewController, false);
    NavigationBar* bar = nav.navigationBar();
    ASSERT_TRUE(bar->isBackButtonShown());
    // With an indicator image set, the button shows the image in place of the back text.
    EXPECT_EQ(bar->backButton()->text(), QString());
    EXPECT_FALSE(bar->backButton()->image().isNull());
    EXPECT_EQ(bar->effectiveItemTitleColor(), QColor(QStringLiteral("#f97070")));
    // The saved values go back first and the change is announced second, so whoever reacts to the
    // announcement finds the restored settings.
    NavigationBar::appearance() = saved;
    NavigationBar::appearanceChanged();
}

TEST(NavigationController, HidesBottomBarWhenPushedHidesAndRestoresTheTabBar)
{
    QStringList log;
    auto* home = new LoggingPage(QStringLiteral("首页"), &log);
    auto* nav = new NavigationController(home);
    auto* other = new LoggingPage(QStringLiteral("发现"), &log);
    other->expectsNavigation = false;
    auto* tabs = new TabBarController;
    // The order matters further down: index 0 is the navigation stack and index 1 the plain page.
    tabs->setViewControllers({nav, other});
    Window window;
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();
    TabBar* bar = tabs->tabBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(nav->tabBarController(), tabs);

    auto* detail = new LoggingPage(QStringLiteral("详情"), &log);
    detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, true);
    EXPECT_FALSE(bar->isVisible());
    // The bar is gone before the page loads and is placed: nothing lays out around it.
    EXPECT_EQ(detail->bottomGuideWhenLoaded, 0);
    EXPECT_EQ(detail->bottomGuideWhenLaidOut, 0);
    EXPECT_EQ(detail->bottomGuideWhenAppearing, 0);

    auto* deeper = new LoggingPage(QStringLiteral("更深"), &log);
    // This page does not ask for a hidden tab bar itself. The flag of a page lower in the stack
    // still counts: home, detail, deeper stays hidden, home, detail stays hidden, and only home
    // alone shows the bar again.
    nav->pushViewController(deeper, false);
    EXPECT_FALSE(bar->isVisible()) << "a page above keeps the tab bar hidden";

    nav->popViewControllerAnimated(false);
    EXPECT_FALSE(bar->isVisible());
    nav->popViewControllerAnimated(true);
    EXPECT_TRUE(bar->isVisible());
    // The tab bar is back before the page appears, so the page lays out above it.
    EXPECT_EQ(home->bottomGuideWhenAppearing, TabBar::barHeight);

    // The visibility follows the selected tab.
    auto* hiding = new LoggingPage(QStringLiteral("隐藏2"), &log);
    hiding->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(hiding, false);
    EXPECT_FALSE(bar->isVisible());
    // The other tab has no hiding page, so the bar returns; going back to index 0 finds the hiding
    // page still on top and hides it again.
    tabs->setSelectedIndex(1);
    EXPECT_TRUE(bar->isVisible());
    tabs->setSelectedIndex(0);
    EXPECT_FALSE(bar->isVisible());
}

TEST(NavigationController, AnimatedPushAndPopSettleOnTheNewTopPage)
{
    QStringList log;
    auto* a = new LoggingPage(QStringLiteral("A"), &log);
    auto* nav = new NavigationController(a);
    Window window;
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    auto* b = new LoggingPage(QStringLiteral("B"), &log);
    nav->pushViewController(b, true);
    EXPECT_EQ(nav->topViewController(), b) << "the stack is updated at once";
    // The old page's view becoming hidden is taken as the end of the slide.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !a->view()->isVisible(); }, 2000));
    EXPECT_EQ(b->view()->geometry(), QRect(0, 0, 375, 667));
    // A pop while the push still slides finishes the push first.
    auto* c = new LoggingPage(QStringLiteral("C"), &log);
    nav->pushViewController(c, true);
    // No events run between the two calls, so the push of C cannot have finished by itself. B must
    // be visible and at its full frame immediately after the pop.
    nav->popViewControllerAnimated(true);
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_TRUE(b->view()->isVisible());
    EXPECT_EQ(b->view()->geometry(), QRect(0, 0, 375, 667));
    // Gives an animation left over from the interrupted push time to act; one still running could
    // move or hide B after the checks above passed.
    testsupport::runEventLoop(400);
    EXPECT_TRUE(b->view()->isVisible());
    EXPECT_EQ(b->view()->pos(), QPoint(0, 0));
    EXPECT_EQ(nav->navigationBar()->displayedTitle(), QStringLiteral("B"));
}

TEST(NavigationController, TheFocusOfALeavingPageGoesToNoInputOfTheNextPage)
{
    QStringList log;
    auto* a = new LoggingPage(QStringLiteral("设置"), &log);
    auto* nav = new NavigationController(a);
    Window window;
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    window.activateWindow();
    auto* field = new QLineEdit(a->view());
    field->show();
    field->setFocus();
    // Window activation arrives through the event loop, so focus has to be waited for. Without it
    // the later checks for lost focus would pass without proving anything.
    ASSERT_TRUE(testsupport::waitUntil([&] { return field->hasFocus(); }));

    // A page with a text box of its own: it opens without the focus (and without the keyboard).
    auto* b = new LoggingPage(QStringLiteral("意见反馈"), &log);
    b->expectsNavigation = false; // its view loads before the push
    auto* box = new QTextEdit(b->view());
    box->show();
    nav->pushViewController(b, false);
    // Qt hands focus to the next widget in the focus chain when the focused one is hidden, which
    // could land in this box.
    EXPECT_FALSE(box->hasFocus());
    EXPECT_FALSE(field->hasFocus());

    // The same check in the other direction: the earlier field must not pick up the focus on the
    // way back, although it had it before.
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    nav->popViewControllerAnimated(false);
    EXPECT_FALSE(field->hasFocus());
}

TEST(NavigationController, ACustomButtonWithoutATitleColourTakesTheBarsTint)
{
    QStringList log;
    auto* page = new LoggingPage(QStringLiteral("网页"), &log);
    auto* nav = new NavigationController(page);
    Window window;
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    auto* plain = new Button;
    plain->setTitle(QStringLiteral("返回"));
    auto* coloured = new Button;
    coloured->setTitle(QStringLiteral("完成"));
    coloured->setTitleColor(Qt::green);
    page->navigationItem()->setLeftBarButtonItem(new BarButtonItem(plain, page));
    page->navigationItem()->setRightBarButtonItem(new BarButtonItem(coloured, page));
    testsupport::processEvents();
    // Compares pointers, so the bar must hold the very button that was passed in.
    ASSERT_TRUE(nav->navigationBar()->leftItemWidgets().contains(plain));
    EXPECT_NE(plain->titleColor(), QColor(Qt::white)); // the default would vanish on the light bar
    EXPECT_EQ(coloured->titleColor(), QColor(Qt::green));
}

TEST(NavigationController, AControlAPagePutOverTheBarStaysOverItAfterAnAnimatedPop)
{
    auto* a = new ViewController;
    auto* nav = new NavigationController(a);
    Window window;
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    // A control of the first page on the navigation controller's view, over the bar.
    auto* onTheBar = new QWidget(nav->view());
    // Covers x 300 to 360 and y 20 to 64, so the point (330, 40) probed at the end lies inside it.
    onTheBar->setGeometry(300, 20, 60, 44);
    onTheBar->show();
    // Qt paints sibling widgets in the order of the parent's child list, and raise() moves a
    // widget to its end, so a higher index means nearer the front.
    const auto overTheBar = [&] {
        const QObjectList stacking = nav->view()->children();
        return stacking.indexOf(onTheBar) > stacking.indexOf(nav->navigationBar());
    };
    ASSERT_TRUE(overTheBar());
    auto* b = new ViewController;
    nav->pushViewController(b, true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !a->view()->isVisible(); }, 2000));
    EXPECT_TRUE(overTheBar());
    nav->popViewControllerAnimated(true);
    // The pop counts as finished once no QLabel sits directly on the controller's view. The
    // direct-children option leaves out labels nested inside the bar or a page.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return nav->view()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).isEmpty(); }, 2000));
    // childAt() returns the visible widget at that point, so this checks what a tap would hit,
    // beyond the order in the child list.
    EXPECT_EQ(window.childAt(330, 40), onTheBar);
    EXPECT_TRUE(overTheBar());
}

namespace {

// A page whose view is filled by one list, from the top of the screen, as the list pages lay out.
class ListPage : public ViewController {
public:
    // Both pointers stay null until the view has loaded, so read them only after the push.
    ScrollView* list = nullptr;
    ScrollView* pager = nullptr;

protected:
    void viewDidLoad() override
    {
        view()->setGeometry(0, 0, 375, 667);
        pager = new ScrollView(view());
        // The pager shares the list's top edge, so its position alone cannot account for an inset
        // of zero.
        pager->setPagingEnabled(true);
        pager->setGeometry(0, 0, 375, 300);
        list = new ScrollView(view());
        list->setGeometry(0, 0, 375, 667);
        list->setContentSize(QSizeF(375, 2000));
    }
};

// A page whose view is the list itself, as a table page is.
class TablePage : public ViewController {
protected:
    // Replaces the default view, so the scroll view is the page's root view and not a child of it.
    void loadView() override
    {
        auto* list = new ScrollView;
        list->setContentSize(QSizeF(375, 2000));
        setView(list);
    }
};

} // namespace

TEST(NavigationController, AListThatFillsAPageUnderTheBarStartsItsContentBelowTheBar)
{
    Window window;
    auto* root = new ViewController;
    auto* nav = new NavigationController(root);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();

    auto* page = new ListPage;
    nav->pushViewController(page, false);
    testsupport::processEvents();
    const int barsBottom = page->topLayoutGuideLength();
    // If the guide were 0, the inset comparisons below would hold even with no adjustment made.
    ASSERT_GT(barsBottom, 0);
    EXPECT_EQ(page->list->barsInset().top, barsBottom);
    // A row's place on screen is the list's top minus the content offset. With a guide of 64 and
    // the list at y 0, the resting offset is -64, and 0 - (-64) gives 64.
    EXPECT_EQ(page->list->mapTo(nav->view(), QPoint(0, 0)).y() - page->list->contentOffset().y(), barsBottom)
        << "the first row rests right under the bar";
    EXPECT_EQ(page->list->minimumContentOffset().y(), -barsBottom) << "and scrolling up reaches it";
    EXPECT_EQ(page->pager->barsInset().top, 0) << "a pager pages sideways and is left alone";

    // Without the bar nothing lies under it; a page that clears the bar itself turns it off.
    nav->setNavigationBarHidden(true, false);
    testsupport::processEvents();
    EXPECT_EQ(page->list->barsInset().top, 0);
    nav->setNavigationBarHidden(false, false);
    testsupport::processEvents();
    // The inset returns to the same value after hiding and showing the bar; it must not add up.
    EXPECT_EQ(page->list->barsInset().top, barsBottom);
    // Takes effect within the call: the inset is read with no event processing in between.
    page->setAutomaticallyAdjustsScrollViewInsets(false);
    EXPECT_EQ(page->list->barsInset().top, 0);

    // The setting was turned off on the previous page only, so this one still gets the default
    // adjustment.
    auto* table = new TablePage;
    nav->pushViewController(table, false);
    testsupport::processEvents();
    auto* list = qobject_cast<ScrollView*>(table->view());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->barsInset().top, barsBottom) << "a list that is the page's view clears the bar too";
    EXPECT_EQ(list->mapTo(nav->view(), QPoint(0, 0)).y() - list->contentOffset().y(), barsBottom);
}
