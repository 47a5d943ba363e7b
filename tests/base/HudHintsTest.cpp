/*
 * Checks the progress and hint pop-ups: which window or view they appear in, how long they stay,
 * and that they are deleted afterwards. Tests on HudClock move the time themselves and can check
 * the exact millisecond, while the plain QNHUD tests run on real time and wait for a result.
 * Hiding and deleting are two steps, so shownHUDs tells what is up and a QPointer tells what still
 * exists. The last test covers a tap that ends text editing and the observer behind it.
 */
#include "base/ProgressHUDVQ.h"
#include "base/QNHUD.h"
#include "platform/KeyboardNotifier.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// The HUD times run on a manual clock.
struct HudClock : ::testing::Test {
    platform::ManualClock clock;
    HudClock() { platform::Clock::setCurrent(&clock); }
    ~HudClock() override { platform::Clock::setCurrent(nullptr); }
};

// Counts only pop-ups lying directly in the view and still showing. One that has been hidden can
// remain a child until it is deleted, so looking for children alone would find too many.
QList<platform::ProgressHUD*> shownHUDs(QWidget* view)
{
    QList<platform::ProgressHUD*> shown;
    for (auto* hud : view->findChildren<platform::ProgressHUD*>(Qt::FindDirectChildrenOnly)) {
        if (hud->isShowing())
            shown << hud;
    }
    return shown;
}
} // namespace

TEST(QNHUD, ASecondHudReplacesTheFirstInsteadOfStrandingIt)
{
    platform::ViewController page;
    QWidget* view = page.view();
    view->show();
    QNHUD::showHudInView(&page, view, QStringLiteral("刷新数据..."));
    // Turns null when the pop-up is deleted, which is how the end of the test sees that the
    // replaced one is gone.
    QPointer<platform::ProgressHUD> first = QNHUD::HUD(&page);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->label()->text(), QStringLiteral("刷新数据..."));
    EXPECT_EQ(first->mode(), platform::ProgressHUD::Mode::Indeterminate);
    QNHUD::showHudInView(&page, view, QStringLiteral("刷新数据..."));
    EXPECT_NE(QNHUD::HUD(&page), first.data());
    // A single hide must clear the view. Had the second pop-up left the first one up, nobody would
    // hold it any more and the list would never become empty.
    QNHUD::hideHud(&page);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownHUDs(view).isEmpty(); }, 2000)) << "no HUD stays up";
    testsupport::processEvents();
    EXPECT_TRUE(first.isNull());
    QNHUD::hideHud(&page); // nothing kept up: nothing happens
}

TEST_F(HudClock, HintSitsBelowTheCentreTakesNoTouchesAndGoesAfterTwoSeconds)
{
    struct Case {
        const char* screen;
        int offset;
    };
    for (const Case& c : {Case{"320x568", 200}, Case{"320x480", 150}, Case{"375x667", 150}}) {
        qputenv("CITYMEDIA_SCREEN_SIZE", c.screen);
        // Made inside the loop, after the size is set, so that each case gets a window of its own
        // size.
        platform::Window window;
        window.makeKeyAndVisible();
        QNHUD::showHint(QStringLiteral("已收藏"));
        QList<platform::ProgressHUD*> huds = shownHUDs(&window);
        ASSERT_EQ(huds.size(), 1) << c.screen;
        platform::ProgressHUD* hud = huds.first();
        // Compares the centre of the box with the middle of the window: at a height of 568 that is
        // 284 + 200 = 484, at 667 it is 333.5 + 150 = 483.5. The 1 px of tolerance covers such
        // halves.
        EXPECT_NEAR(QRectF(hud->boxRect()).center().y() - window.height() / 2.0, c.offset, 1.0) << c.screen;
        EXPECT_FALSE(hud->isUserInteractionEnabled());
        EXPECT_EQ(hud->mode(), platform::ProgressHUD::Mode::Text);
        QPointer<platform::ProgressHUD> guard(hud);
        clock.advance(1999);
        EXPECT_TRUE(guard && guard->isShowing()) << c.screen;
        clock.advance(1);
        // At 2000 ms it is hidden but still exists; the deletion follows later, so it is waited
        // for.
        EXPECT_TRUE(guard && !guard->isShowing()) << c.screen;
        ASSERT_TRUE(testsupport::waitUntil([&] { return guard.isNull(); }, 2000)) << c.screen;
    }
    qunsetenv("CITYMEDIA_SCREEN_SIZE");
}

TEST_F(HudClock, SuccessComesLaterWithoutWaitingAndMessagesHideFromTheLastWindow)
{
    platform::Window window;
    window.makeKeyAndVisible();
    ProgressHUDVQ::showSuccess(QStringLiteral("发布成功"));
    EXPECT_TRUE(shownHUDs(&window).isEmpty()) << "the caller never waits";
    // Nothing at 299 ms, up at 300. It then stays for 700 ms, so it is gone 1000 ms after the
    // call.
    clock.advance(299);
    EXPECT_TRUE(shownHUDs(&window).isEmpty());
    clock.advance(1);
    ASSERT_EQ(shownHUDs(&window).size(), 1) << "0.3 s later";
    platform::ProgressHUD* icon = shownHUDs(&window).first();
    EXPECT_EQ(icon->mode(), platform::ProgressHUD::Mode::CustomView);
    EXPECT_EQ(icon->label()->text(), QStringLiteral("发布成功"));
    clock.advance(699);
    EXPECT_EQ(shownHUDs(&window).size(), 1);
    clock.advance(1);
    EXPECT_TRUE(shownHUDs(&window).isEmpty()) << "hiding after 0.7 s";

    platform::ProgressHUD* message = ProgressHUDVQ::showMessage(QStringLiteral("上传中..."));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->parentWidget(), &window);
    EXPECT_TRUE(message->dimBackground());
    QPointer<platform::ProgressHUD> guard(message);
    // Gets neither a view nor the pop-up, and still has to find the message in the window it was
    // put in.
    ProgressHUDVQ::hideHUD();
    ASSERT_TRUE(testsupport::waitUntil([&] { return guard.isNull(); }, 2000));
}

TEST(QNHUD, DismissKeyboardTapIsSetUpOncePerPageAndGoesWithIt)
{
    platform::Window window;
    auto* page = new platform::ViewController;
    window.setRootViewController(page);
    window.makeKeyAndVisible();
    auto* field = new platform::TextField(page->view());
    field->setGeometry(10, 80, 200, 30);
    field->show();
    auto* box = new QPlainTextEdit(page->view());
    box->setGeometry(10, 130, 200, 80);
    box->show();
    // The notification centre is shared by the whole program, so the test compares with the count
    // found here instead of expecting fixed numbers.
    const int before =
        platform::NotificationCenter::defaultCenter().observerCount(platform::KeyboardNotifier::WillShowNotification);
    QNHUD::setupForDismissKeyboard(page);
    QNHUD::setupForDismissKeyboard(page);
    EXPECT_EQ(
        platform::NotificationCenter::defaultCenter().observerCount(platform::KeyboardNotifier::WillShowNotification),
        before + 1);
    ASSERT_TRUE(field->becomeFirstResponder());
    // A tap on a text input leaves the keyboard to that input: the focused one keeps it,
    // another one takes it.
    QWidget* const fieldWidget = field;
    // Each input is tapped twice: once the field keeps the focus it has, then the box takes it
    // over and keeps it. The text box gets its clicks through its viewport but holds the focus
    // itself, hence the choice in the check below.
    for (QWidget* tapped : {fieldWidget, fieldWidget, box->viewport(), box->viewport()}) {
        QTest::mouseClick(tapped, Qt::LeftButton, {}, tapped->rect().center());
        testsupport::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), tapped == fieldWidget ? fieldWidget : box);
    }
    // Both inputs end at x 209, so this point lies outside them.
    QTest::mouseClick(page->view(), Qt::LeftButton, {}, QPoint(300, 500));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !box->hasFocus(); }, 1000)) << "a tap elsewhere ended editing";

    // Taking the page out of the window has to remove its observer too, which brings the count
    // back to where it began.
    window.setRootViewController(nullptr);
    testsupport::processEvents();
    EXPECT_EQ(
        platform::NotificationCenter::defaultCenter().observerCount(platform::KeyboardNotifier::WillShowNotification),
        before);
}
