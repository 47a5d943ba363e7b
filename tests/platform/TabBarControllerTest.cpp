/*
 * Checks the tab bar controller from layout to taps. Pages are handed over as a list, the bar
 * draws one button for each, and selecting a tab loads that page's view the first time only.
 * Button looks are read back as colours, fonts and single pixels, combining shared appearance, the
 * item's own attributes and the bar's tint. Taps go through a delegate that may refuse them, while
 * the page counters show which pages loaded and appeared.
 */
#include "platform/TabBarController.h"
#include "platform/NavigationController.h"
#include "platform/TabBar.h"
#include "platform/TabBarControllerDelegate.h"
#include "platform/TabBarItem.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

using namespace platform;

namespace {
// Counts its callbacks, so a test can tell a page loaded once from one loaded again on each
// selection.
class TabPage : public ViewController {
public:
    int loads = 0;
    int appears = 0;

protected:
    void viewDidLoad() override { ++loads; }
    void viewDidAppear(bool) override { ++appears; }
};

// An opaque square from 4 to 19 in both directions on a transparent 24 by 24 image. The tests
// sample pixel (10, 10), which lies well inside it, so edges do not blur the colour.
QImage square(const QColor& color)
{
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 4; y < 20; ++y)
        for (int x = 4; x < 20; ++x)
            image.setPixelColor(x, y, color);
    return image;
}

// allow is the answer to every tap, and selected lists the pages reported after an accepted one.
class Delegate : public TabBarControllerDelegate {
public:
    bool allow = true;
    QList<ViewController*> selected;
    bool shouldSelectViewController(TabBarController*, ViewController*) override { return allow; }
    void didSelectViewController(TabBarController*, ViewController* c) override { selected.append(c); }
};
} // namespace

TEST(TabBar, TitlesAndIconsDoNotOverlapWhateverTheTitleFont)
{
    // The editions' tab titles in their 14-point Helvetica (a Chinese fallback with tall line
    // metrics) and smaller, over a 30-point icon, in buttons as wide as four or five tabs give.
    for (int pointSize : {10, 14, 17}) {
        for (const QString& title : {QStringLiteral("首页"), QStringLiteral("个人中心"), QStringLiteral("沐采")}) {
            QFont font(QStringLiteral("Helvetica"));
            font.setPixelSize(pointSize);
            // A width of 75 is what five tabs get on a 375-point screen, which puts the middle at
            // 37.5.
            const auto layout = platform::TabBar::itemLayout(QSize(75, 49), QSizeF(30, 30), font, title);
            EXPECT_LT(layout.image.bottom(), layout.titleGlyphs.top()) << pointSize << title.toStdString();
            EXPECT_GE(layout.image.top(), 0);
            EXPECT_LE(layout.titleGlyphs.bottom(), 49);
            EXPECT_NEAR(layout.image.center().x(), 37.5, 0.01);
            // The icon may shrink from 30 points to make room for the title, but not below 18.
            EXPECT_GE(layout.image.height(), 18) << "the icon stays recognisable";
        }
    }
}

TEST(TabBarController, PagesLoadOnlyWhenFirstSelected)
{
    auto* a = new TabPage;
    auto* b = new TabPage;
    auto* c = new TabPage;
    TabBarController tabs;
    tabs.setViewControllers({a, b, c});
    EXPECT_EQ(tabs.selectedIndex(), 0);
    EXPECT_FALSE(a->isViewLoaded()) << "nothing loads before the controller's view";
    // Asking for the view builds the bar and loads the selected page, index 0, and no other.
    tabs.view();
    EXPECT_TRUE(a->isViewLoaded());
    EXPECT_FALSE(b->isViewLoaded());
    EXPECT_FALSE(c->isViewLoaded());
    tabs.setSelectedIndex(1);
    EXPECT_TRUE(b->isViewLoaded());
    EXPECT_FALSE(c->isViewLoaded());
    EXPECT_EQ(tabs.selectedViewController(), b);
    // Leaves b and comes back to it, so the load count of 1 covers a second selection too.
    tabs.setSelectedViewController(a);
    tabs.setSelectedIndex(1);
    EXPECT_EQ(b->loads, 1);
    EXPECT_EQ(a->tabBarController(), &tabs);
    EXPECT_EQ(tabs.tabBar()->count(), 3);
}

TEST(TabBarController, SelectedTitleFollowsTintAndSelectedAttributes)
{
    // The appearance object is shared by all items, so this sets the default title font. It has to
    // be cleared at the end, or later tests would inherit it.
    TabBarItem::appearance()->setTitleTextAttributes({systemFont(14), QColor()}, ControlState::Normal);
    auto* home = new TabPage;
    auto* find = new TabPage;
    auto* mine = new TabPage;
    TabBarController tabs;
    tabs.tabBar()->setTintColor(QColor(252, 113, 36));
    // Blue for normal and green for selected, so a single pixel tells which image was drawn.
    auto* homeItem = new TabBarItem(QStringLiteral("首页"), square(Qt::blue), square(Qt::green));
    homeItem->setRenderingOriginal(true);
    // nullopt leaves the font alone, and only the selected colour is set.
    homeItem->setTitleTextAttributes({std::nullopt, QColor(10, 20, 30)}, ControlState::Selected);
    home->setTabBarItem(homeItem);
    // Both images are the same blue, so any other colour in the result comes from template
    // rendering.
    find->setTabBarItem(new TabBarItem(QStringLiteral("发现"), square(Qt::blue), square(Qt::blue)));
    // This page gets no item of its own, and the bar shows its title instead.
    mine->setTitle(QStringLiteral("个人中心"));
    // The item was set on home, not on the navigation controller that becomes the tab.
    auto* nav = new NavigationController(home);
    tabs.setViewControllers({nav, find, mine});
    tabs.view();
    TabBar* bar = tabs.tabBar();

    EXPECT_EQ(bar->buttonAt(0)->text(), QStringLiteral("首页")) << "a navigation controller shows its root's item";
    EXPECT_EQ(bar->buttonAt(2)->text(), QStringLiteral("个人中心"));
    EXPECT_EQ(bar->titleColorAt(0), QColor(10, 20, 30)) << "the selected-state attribute wins";
    EXPECT_EQ(bar->titleFontAt(1).pixelSize(), 14);
    EXPECT_NE(bar->titleColorAt(1), QColor(252, 113, 36));
    // Original rendering: the selected image in its own colours.
    EXPECT_EQ(bar->renderedImageAt(0).pixelColor(10, 10), QColor(Qt::green));
    // Template rendering: grey when not selected, the tint when selected.
    EXPECT_EQ(bar->renderedImageAt(1).pixelColor(10, 10), QColor(0x92, 0x92, 0x92));

    tabs.setSelectedIndex(1);
    EXPECT_EQ(bar->titleColorAt(1), QColor(252, 113, 36)) << "no selected attribute: the tint";
    EXPECT_EQ(bar->renderedImageAt(1).pixelColor(10, 10), QColor(252, 113, 36));
    // Tab 0 is no longer selected and goes back to its normal image, still in its own blue.
    EXPECT_EQ(bar->renderedImageAt(0).pixelColor(10, 10), QColor(Qt::blue));
    TabBarItem::appearance()->setTitleTextAttributes({}, ControlState::Normal);
}

TEST(TabBarController, TapsAskTheDelegateAndAppearanceFollowsSelection)
{
    auto* a = new TabPage;
    auto* b = new TabPage;
    auto* tabs = new TabBarController;
    tabs->setViewControllers({a, b});
    Window window;
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();
    EXPECT_EQ(a->appears, 1);
    // The window is 375 by 667, so a bar 49 high starts at 618 and spans the full width.
    EXPECT_EQ(tabs->tabBar()->geometry(), QRect(0, 667 - 49, 375, 49));
    Delegate delegate;
    // Set after the window is shown, so the list cannot contain the initial selection.
    tabs->setDelegate(&delegate);
    delegate.allow = false;
    tabs->tabBar()->buttonAt(1)->click();
    EXPECT_EQ(tabs->selectedIndex(), 0);
    delegate.allow = true;
    tabs->tabBar()->buttonAt(1)->click();
    EXPECT_EQ(tabs->selectedIndex(), 1);
    // Only the accepted tap is reported; the refused one left neither an entry nor a change of
    // index.
    EXPECT_EQ(delegate.selected, QList<ViewController*>({b}));
    EXPECT_EQ(b->appears, 1);
    EXPECT_FALSE(a->view()->isVisible());
    EXPECT_TRUE(b->view()->isVisible());
    // delegate is declared after window and so destroyed before it. Clearing the pointer keeps the
    // controller from holding a dead one.
    tabs->setDelegate(nullptr);
}
