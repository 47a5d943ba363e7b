/*
 * Drives the loading overlay, the tip label and the error view, both directly and through the page
 * controller that offers them. The manager tests pair shows with removes and read the count, the
 * host view and the lock on touches between the steps. The page tests use real widgets, and the
 * tip test replaces the current clock with a manual one, so two seconds pass by advancing it and
 * then processing events. Widgets that are expected to be deleted are held in a QPointer, which
 * turns null when they go.
 */
#include "base/GWAppBaseViewController.h"
#include "base/GWErrorRefreshView.h"
#include "base/GWLoadingView.h"
#include "base/GWLoadingViewManager.h"
#include "base/GWTipLabel.h"
#include "platform/Application.h"
#include "platform/ManualClock.h"
#include "platform/Screen.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

struct Page : GWAppBaseViewController {
    int reloads = 0;
    void reloadWhenError() override { ++reloads; }
};

// isVisibleTo asks whether the overlay would show if its host did. The hosts passed in here are
// never shown, so isVisible would be false throughout.
bool overlayShownIn(GWLoadingViewManager& manager, QWidget* view)
{
    return manager.loadingView()->parentWidget() == view && manager.loadingView()->isVisibleTo(view);
}

} // namespace

TEST(GWLoadingViewManager, ShowsAreCountedAndExtraRemovesCannotStrandALaterOverlay)
{
    QWidget view;
    view.resize(320, 480);
    GWLoadingViewManager manager;
    manager.showLoadingViewInView(&view);
    manager.showLoadingViewInView(&view);
    EXPECT_EQ(manager.showCount(), 2);
    EXPECT_EQ(manager.loadingView()->geometry(), view.rect()) << "fills its host";
    EXPECT_EQ(manager.loadingView()->contentLabel()->text(), QStringLiteral("加载中..."));
    EXPECT_TRUE(manager.loadingView()->takesTouches());
    manager.removeLoadingView();
    EXPECT_TRUE(overlayShownIn(manager, &view)) << "one show is still pending";
    manager.removeLoadingView();
    // The second remove brings the count to 0 and detaches the overlay, but the manager keeps the
    // object for the next show.
    EXPECT_EQ(manager.superViewOfLoadingView(), nullptr);
    EXPECT_EQ(manager.loadingView()->parentWidget(), nullptr);

    // A stray extra remove (an error and a completion for one request) leaves the count at 0,
    manager.removeLoadingView();
    EXPECT_EQ(manager.showCount(), 0);
    // so the next request's overlay goes with its own remove.
    manager.showLoadingViewInView(&view);
    manager.removeLoadingView();
    EXPECT_EQ(manager.loadingView()->parentWidget(), nullptr);

    manager.showLoadingViewInView(nullptr);
    EXPECT_EQ(manager.showCount(), 0) << "no view: nothing counted";
}

TEST(GWLoadingViewManager, MovesBetweenViewsButStaysOnTheWindow)
{
    platform::Window window;
    window.makeKeyAndVisible();
    // Declared after the window, the two views are destroyed before it, so the window does not try
    // to delete objects that live on the stack.
    QWidget first(&window);
    QWidget second(&window);
    GWLoadingViewManager manager;

    manager.showLoadingViewInView(&first);
    // One overlay moves to the newest view and both shows share its count, so two removes are
    // needed before the next part.
    manager.showLoadingViewInView(&second);
    EXPECT_EQ(manager.superViewOfLoadingView(), &second);
    EXPECT_EQ(manager.showCount(), 2);
    manager.removeLoadingView();
    manager.removeLoadingView();

    manager.showLoadingViewInView(&window);
    manager.showLoadingViewInView(&first);
    EXPECT_EQ(manager.superViewOfLoadingView(), &window) << "a full-screen overlay stays on the window";
    manager.removeLoadingView();
    // The show for first is still counted, although the overlay never went there.
    EXPECT_EQ(manager.superViewOfLoadingView(), &window);
    manager.removeLoadingView();
    EXPECT_EQ(manager.superViewOfLoadingView(), nullptr);
}

TEST(GWLoadingViewManager, UnlockedOptionPassesTouchesUntilSomeShowLocks)
{
    QWidget view;
    GWLoadingViewManager manager;
    GWLoadingViewOption option;
    option.setLoadingText(QStringLiteral("登录中..."));
    // Just the text was set: an option does not lock by default, while a show without an option
    // does.
    manager.showLoadingViewInView(&view, option);
    EXPECT_FALSE(manager.loadingView()->takesTouches());
    EXPECT_EQ(manager.loadingView()->contentLabel()->text(), QStringLiteral("登录中..."));
    QWidget other;
    manager.showLoadingViewInView(&other); // locks
    QWidget third;
    manager.showLoadingViewInView(&third, option);
    EXPECT_TRUE(manager.loadingView()->takesTouches()) << "a show never unlocks";
}

TEST(GWAppBaseViewController, OverlaysAndTheirLockGoWithThePage)
{
    platform::Window window;
    window.makeKeyAndVisible();
    QWidget part(&window);
    part.resize(100, 100);
    QPointer<GWLoadingView> onWindow;
    QPointer<GWLoadingView> inPart;
    {
        Page fullScreen;
        fullScreen.showLoadingViewInFullScreen();
        // Taken now, since the page and its manager are gone after the block.
        onWindow = fullScreen.loadingViewManager()->loadingView();
        Page partial;
        partial.showLoadingViewInSpecificView(&part);
        inPart = partial.loadingViewManager()->loadingView();
        ASSERT_EQ(onWindow->parentWidget(), &window);
        EXPECT_TRUE(onWindow->takesTouches()) << "the window is locked";
        ASSERT_EQ(inPart->parentWidget(), &part);
        // Both pages go without removing their overlays (a request that never answered).
    }
    EXPECT_TRUE(onWindow.isNull());
    EXPECT_TRUE(inPart.isNull());
    EXPECT_TRUE(window.findChildren<GWLoadingView*>().isEmpty()) << "nothing locks the window any more";
}

TEST(GWAppBaseViewController, OverlayOverTheContentAndFullScreen)
{
    platform::Window window;
    Page page;
    window.setRootViewController(&page);
    window.makeKeyAndVisible();
    page.showLoadingViewInContent();
    page.showLoadingViewInContent();
    EXPECT_EQ(page.loadingViewManager()->superViewOfLoadingView(), page.view());
    page.removeLoadingView();
    page.removeLoadingView();
    page.showLoadingViewInFullScreen();
    EXPECT_EQ(page.loadingViewManager()->superViewOfLoadingView(), &window);
    page.removeLoadingView();
    // The page is a local object, so the window lets go of it before it is destroyed.
    window.setRootViewController(nullptr);
}

TEST(GWAppBaseViewController, TipShowsItsTextAboveTheBottomAndLeavesAfterTwoSeconds)
{
    platform::ManualClock clock;
    platform::Clock::setCurrent(&clock);
    Page page;
    page.view()->resize(320, 568);
    page.showTipWithContent(QStringLiteral("网络不给力"));
    QPointer<GWTipLabel> tip = page.view()->findChild<GWTipLabel*>();
    ASSERT_TRUE(tip) << "no window: the tip goes into the page's view";
    EXPECT_EQ(tip->text(), QStringLiteral("网络不给力"));
    // bottom() is the last row inside the rectangle, hence the + 1: the tip ends at 504, which is
    // 64 above the bottom edge at 568.
    EXPECT_EQ(tip->geometry().bottom() + 1, 568 - 64);
    // An odd remainder cannot be split evenly: a tip 101 wide at x 109 gives 218 + 101 = 319 for a
    // view of 320, so a difference of 1 is allowed.
    EXPECT_LE(std::abs(2 * tip->x() + tip->width() - 320), 1) << "centred";
    EXPECT_EQ(tip->width(), tip->fontMetrics().size(0, tip->text()).width() + 40);
    clock.advance(1000);
    page.showTipWithContent(QStringLiteral("再试一次"));
    // The first tip is now 1999 ms old and the second 999. One more millisecond ends the first,
    // and the second needs another 1000 after that.
    clock.advance(999);
    testsupport::processEvents();
    EXPECT_EQ(page.view()->findChildren<GWTipLabel*>().size(), 2) << "tips stack, each with its own time";
    clock.advance(1);
    testsupport::processEvents();
    EXPECT_TRUE(tip.isNull());
    EXPECT_EQ(page.view()->findChildren<GWTipLabel*>().size(), 1);
    clock.advance(1000);
    testsupport::processEvents();
    EXPECT_TRUE(page.view()->findChildren<GWTipLabel*>().isEmpty());

    // A view that goes first leaves its tip to the timer, which ends it on time.
    auto* host = new QWidget;
    host->resize(320, 568);
    tip = new GWTipLabel;
    tip->showInSuperView(host, QStringLiteral("已保存"));
    delete host;
    // A QWidget deletes its children, so a tip still alive here was taken out of the host before
    // that.
    ASSERT_FALSE(tip.isNull());
    clock.advance(2000);
    testsupport::processEvents();
    EXPECT_TRUE(tip.isNull());
    // The clock is a local object and must not stay current after the test.
    platform::Clock::setCurrent(nullptr);

    GWTipLabel empty;
    EXPECT_EQ(empty.sizeHint(), QSize(40, 40)) << "an empty tip is a 40 by 40 box";
    empty.showInSuperView(nullptr, QStringLiteral("x"));
    EXPECT_EQ(empty.parentWidget(), nullptr);
}

TEST(GWAppBaseViewController, ErrorViewSitsBelowTheBarsAndATapReloads)
{
    Page page;
    page.view()->resize(platform::Screen::mainScreen().size());
    // isVisible is false while a parent is hidden, so the page's view has to be shown first.
    page.view()->show();
    GWErrorRefreshView* errorView = page.errorRefreshView();
    const int width = platform::Screen::mainScreen().width();
    EXPECT_EQ(errorView->geometry(), QRect(0, 64, width, width));
    EXPECT_FALSE(errorView->isVisible());
    page.showErrorFreshView();
    EXPECT_TRUE(errorView->isVisible());
    QTest::mouseClick(errorView, Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.reloads == 1; }, 1000));
    page.removeErrorFreshView();
    EXPECT_FALSE(errorView->isVisible());
    EXPECT_EQ(errorView->parentWidget(), page.view()) << "kept for the next use";

    GWAppBaseViewController plain; // does not override the reload
    plain.view()->show();
    plain.showErrorFreshView();
    // No expectation follows: the test passes when a tap on a page with the default reload is
    // handled without a crash.
    QTest::mouseClick(plain.errorRefreshView(), Qt::LeftButton, {}, QPoint(10, 10));
    testsupport::processEvents();
}
