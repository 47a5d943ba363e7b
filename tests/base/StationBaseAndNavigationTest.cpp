/*
 * Checks the navigation stack, the base page controller and the factories for bar button items.
 * Controllers are pushed without animation, so the stack and the bars can be read right after each
 * call. Back buttons are reached as the custom view of a page's left bar item and clicked there,
 * which runs the same path as a tap. Sizes and insets are compared with numbers worked out from
 * the font and the image.
 */
#include "base/BarButtonItemBackButton.h"
#include "base/QNBarButtonItemExtension.h"
#include "base/QNBaseViewController.h"
#include "base/QNNavigationController.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"
#include "platform/TabBar.h"
#include "platform/TabBarController.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPointer>

// Covers what QNNavigationController adds to a page on its way onto the stack. A plain root keeps
// no left item and leaves the tab bar visible, while a page pushed above it gets a back button and
// hides the bar.
TEST(QNNavigationController, ThemesOnceBackButtonsAndBottomBarOnlyAbovetheRoot)
{
    platform::Window window;
    auto* root = new platform::ViewController;
    auto* navigation = new QNNavigationController(root);
    // The navigation sits inside a tab controller in a visible window, so that hiding the bottom
    // bar has a real tab bar to act on.
    auto* tabs = new platform::TabBarController;
    tabs->setViewControllers({navigation});
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();

    // The theme is read from the shared appearance object, not from this controller's own bar.
    EXPECT_EQ(platform::NavigationBar::appearance().barButtonTitleColor, QColor("#f97070"));
    EXPECT_FALSE(platform::NavigationBar::appearance().backIndicatorImage.isNull());
    EXPECT_EQ(root->navigationItem()->leftBarButtonItem(), nullptr) << "the root gets no back button";
    EXPECT_FALSE(root->hidesBottomBarWhenPushed());
    EXPECT_FALSE(tabs->tabBar()->isHidden());

    auto* second = new platform::ViewController;
    navigation->pushViewController(second, false);
    EXPECT_TRUE(second->hidesBottomBarWhenPushed());
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    platform::BarButtonItem* back = second->navigationItem()->leftBarButtonItem();
    ASSERT_NE(back, nullptr);
    auto* button = qobject_cast<platform::Button*>(back->customView());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSize(34, 34));
    EXPECT_FALSE(button->image(platform::ControlState::Highlighted).isNull());

    navigation->pushViewController(new platform::ViewController, false);
    // The stack holds three pages here, so the drop to one shows that toRoot goes past the middle
    // page, where a single pop would leave two.
    navigation->toRoot();
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    // A fresh page is needed, since toRoot has just left only the root, which has no back button
    // to click.
    navigation->pushViewController(new platform::ViewController, false);
    qobject_cast<platform::Button*>(
        navigation->topViewController()->navigationItem()->leftBarButtonItem()->customView())
        ->click();
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "the back button pops";
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    window.setRootViewController(nullptr);
}

// Unlike the plain root in the test above, a QNBaseViewController carries its own back button even
// at the bottom of the stack.
TEST(QNBaseViewController, PutsItsBackButtonEvenAtTheRootAndPopsWithIt)
{
    auto* root = new QNBaseViewController;
    QNNavigationController navigation(root);
    // The calls to view() are made for their effect: they load the views, and the bar item and the
    // white background are read only after that.
    navigation.view();
    root->view();
    EXPECT_NE(root->navigationItem()->leftBarButtonItem(), nullptr);
    auto* page = new QNBaseViewController;
    navigation.pushViewController(page, false);
    page->view();
    EXPECT_EQ(navigation.view()->palette().color(QPalette::Window), QColor(Qt::white));
    auto* button = qobject_cast<platform::Button*>(page->navigationItem()->leftBarButtonItem()->customView());
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(navigation.viewControllers(), QList<platform::ViewController*>{root});
}

TEST(BarButtonItems, SizesOfTheImageButtonAndTheTitledBackItem)
{
    QObject target;
    int taps = 0;
    // The caller owns the returned item, hence the unique_ptr here and below.
    std::unique_ptr<platform::BarButtonItem> item(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("gw_error_refresh"), QStringLiteral("no_such_image"), &target, [&] { ++taps; }));
    auto* button = qobject_cast<platform::Button*>(item->customView());
    EXPECT_EQ(button->size(), QSize(34, 34)) << "whatever the image's size";
    button->click();
    EXPECT_EQ(taps, 1);

    QImage image(12, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    std::unique_ptr<platform::BarButtonItem> back(BarButtonItemBackButton::gw_backBarButtonItemWithTitle(
        QStringLiteral("返回首页"), image, &target, [&] { ++taps; }));
    QFont bold;
    bold.setPixelSize(17);
    bold.setBold(true);
    // The item is as wide as the bold 17 pixel title, the 12 wide image and a gap of 5 together,
    // rounded up. A title of 68 points would give 68 + 12 + 5 = 85.
    const int title = int(std::ceil(QFontMetricsF(bold).horizontalAdvance(QStringLiteral("返回首页")) + 12 + 5));
    EXPECT_EQ(back->customView()->size(), QSize(title, 44));
    auto* backButton = qobject_cast<platform::Button*>(back->customView());
    EXPECT_EQ(backButton->imageEdgeInsets(), (platform::EdgeInsets{0, -5, 0, 0}));
    EXPECT_EQ(backButton->titleEdgeInsets(), (platform::EdgeInsets{0, 0, 0, -5}));
    // The insets part image and title by 5 points: the image at the left edge, the title
    // ending at the right one.
    const QRectF bounds(backButton->rect());
    const QRectF imageRect = backButton->imageRectForContentRect(bounds);
    const QRectF titleRect = backButton->titleRectForContentRect(bounds);
    // The edges may be off by half a point, because rounding the width up leaves a fraction of a
    // point to spare. The gap does not depend on that rounding, so it is held to 0.01.
    EXPECT_NEAR(imageRect.left(), 0, 0.5);
    EXPECT_NEAR(titleRect.left() - imageRect.right(), 5, 0.01);
    EXPECT_NEAR(titleRect.right(), bounds.right(), 0.5);
    const QImage drawn = backButton->grab().toImage();
    // Scans the row at y = 22, the middle of the 44 high button, for the first pixel that is
    // strongly red and low in green, which rules out a white background. It stays -1 if no such
    // pixel exists, and the check then fails.
    int firstRed = -1;
    for (int x = 0; x < drawn.width() && firstRed < 0; ++x)
        if (QColor(drawn.pixel(x, 22)).red() > 200 && QColor(drawn.pixel(x, 22)).green() < 150)
            firstRed = x;
    EXPECT_EQ(firstRed, 0) << "the image is drawn from the left edge";
    backButton->click();
    EXPECT_EQ(taps, 2);

    std::unique_ptr<platform::BarButtonItem> named(
        BarButtonItemBackButton::gw_backBarButtonItemWithTitle(QStringLiteral("返回"), &target, {}));
    // The overload without an image argument must supply one itself. Its handler is empty, so this
    // button is not clicked.
    EXPECT_FALSE(qobject_cast<platform::Button*>(named->customView())->image().isNull()) << "gw_backButtonImage";
}
