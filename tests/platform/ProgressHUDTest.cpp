/*
 * Covers the overlay that a view shows while work is running: its layout, its timed and animated
 * hiding, and whether it takes clicks. A HUD is a child widget laid over its view, found again
 * through static calls that take the view. Hiding can finish later than the call, so tests hold a
 * QPointer and run the event loop until the HUD has been deleted. Timed hiding is measured on a
 * replaceable clock, which one test advances by hand.
 */
#include "platform/ProgressHUD.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/ManualClock.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace platform;

TEST(ProgressHUD, ShowsSpinnerAndTextOverItsViewAndTakesItsTouches)
{
    QWidget view;
    view.resize(320, 480);
    view.show();
    ProgressHUD* hud = ProgressHUD::showHUDAddedTo(&view, true);
    hud->setLabelText(QStringLiteral("刷新数据..."));
    EXPECT_TRUE(hud->isVisible());
    EXPECT_EQ(hud->geometry(), view.rect());
    EXPECT_TRUE(hud->indicator()->isAnimating());
    EXPECT_EQ(hud->label()->text(), QStringLiteral("刷新数据..."));
    // Half of the view's height of 480.
    EXPECT_EQ(hud->boxRect().center().y(), 240);
    EXPECT_TRUE(hud->isUserInteractionEnabled());
    EXPECT_EQ(ProgressHUD::HUDForView(&view), hud);
    // The view is visible, so Qt delivers the resize event within this call and the HUD can be
    // checked straight away.
    view.resize(320, 568);
    EXPECT_EQ(hud->height(), 568) << "follows its view";
}

TEST(ProgressHUD, TextModeWithOffsetAndTimedHideWithoutBlocking)
{
    QWidget view;
    view.resize(320, 568);
    view.show();
    QPointer<ProgressHUD> hud = new ProgressHUD(&view);
    hud->setMode(ProgressHUD::Mode::Text);
    hud->setLabelText(QStringLiteral("网络不给力!"));
    hud->setMargin(10);
    hud->setYOffset(200);
    hud->setUserInteractionEnabled(false);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(false);
    EXPECT_FALSE(hud->indicator()->isVisible());
    // The view's middle, 568 / 2 = 284, plus the offset; a positive offset moves the box down.
    EXPECT_EQ(hud->boxRect().center().y(), 284 + 200);
    EXPECT_EQ(hud->label()->geometry().top() - hud->boxRect().top(), 10) << "margin 10";

    ManualClock clock;
    // Installed before hide, so that the delay of 0.2 s is timed by this clock: at 199 ms the HUD
    // still shows, and at 200 ms it goes.
    Clock::setCurrent(&clock);
    hud->hide(true, 0.2);
    clock.advance(199);
    EXPECT_TRUE(hud->isShowing()) << "a timed hide returns at once and waits on the clock";
    clock.advance(1);
    EXPECT_FALSE(hud->isShowing());
    // The clock is a local variable, so the global pointer to it is cleared before the test ends.
    Clock::setCurrent(nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return hud.isNull(); }, 3000)) << "faded out, then removed";
}

TEST(ProgressHUD, TakesTouchesWhileShownAndLetsThemThroughOnceItGoes)
{
    QWidget view;
    view.resize(320, 480);
    auto* button = new QPushButton(QStringLiteral("返回"), &view);
    button->setGeometry(10, 10, 80, 40);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    view.show();
    // Clicks sent through the window need it to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QPointer<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(&view, false);
    testsupport::clickInWindow(button);
    EXPECT_EQ(clicks, 0) << "a shown HUD takes the touches of what it covers";
    hud->hide(true);
    // An animated hide keeps the object until the fade has ended; the pointer is checked before it
    // is used again.
    ASSERT_FALSE(hud.isNull());
    ASSERT_TRUE(hud->isVisible()) << "still fading out";
    testsupport::clickInWindow(button);
    EXPECT_EQ(clicks, 1) << "a HUD on its way out takes no click";
    // Showing a HUD in mid-fade brings the same object back, so the click count must stay at 1
    // from here.
    hud->show(false);
    testsupport::clickInWindow(button);
    EXPECT_EQ(clicks, 1) << "shown again, it takes them again";
}

TEST(ProgressHUD, HideForViewTakesTheTopmostShownHUD)
{
    QWidget view;
    view.resize(320, 480);
    view.show();
    ProgressHUD* first = ProgressHUD::showHUDAddedTo(&view, false);
    QPointer<ProgressHUD> second = ProgressHUD::showHUDAddedTo(&view, false);
    EXPECT_TRUE(ProgressHUD::hideHUDForView(&view, false));
    // Removal may be deferred to the event loop; running it lets the QPointer turn null.
    testsupport::processEvents();
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(ProgressHUD::HUDForView(&view), first);
    EXPECT_TRUE(ProgressHUD::hideHUDForView(&view, false));
    testsupport::processEvents();
    // The result tells whether there was a HUD to hide; no HUD and a null view both give false.
    EXPECT_FALSE(ProgressHUD::hideHUDForView(&view, false)) << "none left";
    EXPECT_FALSE(ProgressHUD::hideHUDForView(nullptr, false));
}

TEST(ProgressHUD, CustomViewAndDimming)
{
    QWidget view;
    view.resize(320, 480);
    auto* hud = new ProgressHUD(&view);
    auto* icon = new QLabel(QStringLiteral("✓"));
    icon->resize(37, 37);
    hud->setCustomView(icon);
    hud->setMode(ProgressHUD::Mode::CustomView);
    hud->setDimBackground(true);
    hud->show(false);
    // The icon was created without a parent, so this shows that the HUD has adopted it.
    EXPECT_EQ(icon->parentWidget(), hud);
    EXPECT_TRUE(hud->boxRect().contains(icon->geometry()));
    const QImage picture = hud->grab().toImage();
    EXPECT_LT(qGray(picture.pixel(5, 5)), 255) << "the background is dimmed";
}
