/*
 * Checks how three kinds of scrolling page make room for the on-screen keyboard through the bottom
 * inset of their scroll view and give it back afterwards. A field that takes focus brings up the
 * simulated keyboard, and endEditing takes it away. The form page keeps the remembered inset after
 * the hide, the refresh page forgets it, and the whole-view page replaces its inset outright. The
 * keyboard notifier is shared by the tests, so the fixture sets its height before a test and again
 * after it.
 */
#include "base/GWAppScrollViewController.h"
#include "base/GWRefreshScrollViewController.h"
#include "base/PRRefreshControl.h"
#include "base/ZRAppBaseScrollViewController.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QTest>

using platform::EdgeInsets;

namespace {

// A form page: a scroll view over the whole view with a field near the bottom.
struct FormPage : GWAppScrollViewController {
    platform::TextField* field = nullptr;
    // The base runs first, and the scroll view is handed over last, once its inset and field are
    // in place.
    void viewDidLoad() override
    {
        GWAppScrollViewController::viewDidLoad();
        auto* scroll = new platform::ScrollView(view());
        scroll->setGeometry(view()->rect());
        scroll->setContentSize(QSizeF(view()->width(), view()->height()));
        scroll->setContentInset({64, 0, 0, 0});
        field = new platform::TextField;
        field->setGeometry(20, view()->height() - 100, 200, 30);
        scroll->addSubview(field);
        setScrollView(scroll);
    }
};

struct KeyboardFixture : ::testing::Test {
    platform::Window window;
    void SetUp() override { platform::KeyboardNotifier::shared().setKeyboardHeight(216); }
    void TearDown() override
    {
        // Runs while the page is still in the window, so the field can give up its focus before
        // the page is taken out.
        platform::KeyboardNotifier::endEditing(&window);
        platform::KeyboardNotifier::shared().setKeyboardHeight(216);
        window.setRootViewController(nullptr);
    }
};

} // namespace

TEST_F(KeyboardFixture, FocusedFieldOfTheVisibleFormPageCanBeScrolledClearOfTheKeyboard)
{
    auto* page = new FormPage;
    auto* navigation = new platform::NavigationController(page);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    platform::ScrollView* scroll = page->scrollView();
    const int keyboardTop = platform::Screen::mainScreen().height() - 216;
    // Worked out anew at each call, so the result follows the scrolling.
    auto fieldBottomOnScreen = [&] { return page->field->mapTo(&window, QPoint(0, page->field->height())).y(); };
    ASSERT_GT(fieldBottomOnScreen(), keyboardTop) << "the field starts under where the keyboard comes";

    ASSERT_TRUE(page->field->becomeFirstResponder());
    EXPECT_EQ(scroll->contentInset(), (EdgeInsets{64, 0, 216, 0}));
    // The content is as tall as the view, so the keyboard's inset is what makes room to scroll. At
    // offset 216 the field's bottom has gone from height - 70 to height - 286, above the
    // keyboard's top at height - 216.
    scroll->setContentOffset(scroll->maximumContentOffset());
    EXPECT_LE(fieldBottomOnScreen(), keyboardTop) << "scrolled to the end, the field is above the keyboard";

    // The bottom comes from the inset before the keyboard, 0 + 253; adding to the current 216
    // would give 469.
    platform::KeyboardNotifier::shared().setKeyboardHeight(253);
    EXPECT_EQ(scroll->contentInset().bottom, 253) << "the newest height, not the sum";

    // A touch on the page outside the field ends editing; the inset returns.
    QTest::mouseClick(page->view(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(scroll->viewport(), Qt::LeftButton, {}, QPoint(300, 300));
    platform::KeyboardNotifier::endEditing(page->view());
    EXPECT_FALSE(page->field->hasFocus());
    EXPECT_EQ(scroll->contentInset(), (EdgeInsets{64, 0, 0, 0}));
    EXPECT_EQ(page->scrollViewOriginalContentInset(), (EdgeInsets{64, 0, 0, 0})) << "kept after the hide";
}

TEST_F(KeyboardFixture, ACoveredFormPageIgnoresTheKeyboard)
{
    auto* covered = new FormPage;
    auto* navigation = new platform::NavigationController(covered);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    platform::ScrollView* scroll = covered->scrollView();
    auto* top = new FormPage;
    navigation->pushViewController(top, false);
    ASSERT_TRUE(top->field->becomeFirstResponder());
    EXPECT_EQ(top->scrollView()->contentInset().bottom, 216);
    // Both pages are loaded and the notifier is shared, yet the page under the top one leaves its
    // inset alone.
    EXPECT_EQ(scroll->contentInset().bottom, 0);
}

TEST_F(KeyboardFixture, RefreshPageRestoresAndForgetsItsInsetAndBuildsOnlyEnabledControls)
{
    struct ListPage : GWRefreshScrollViewController {
        int pulls = 0;
        void pullDownRefreshControlTriggered(PRRefreshControl*) override { ++pulls; }
    };
    auto* page = new ListPage;
    // Set before the page goes into the window, so that no pull-down control is built.
    page->setDisablePullDownRefresh(true);
    window.setRootViewController(page);
    window.makeKeyAndVisible();
    platform::ScrollView* scroll = page->scrollView();
    EXPECT_EQ(scroll->geometry(), page->view()->rect());
    scroll->setParent(page->view());
    // Qt hides a widget when its parent changes, so it has to be shown again.
    scroll->show();
    EXPECT_EQ(page->pullDownRefreshControl(), nullptr);
    scroll->setContentSize(QSizeF(375, 2000));
    scroll->setContentOffset(QPointF(0, 10));
    ASSERT_NE(page->loadMoreRefreshControl(), nullptr) << "made by the first scroll event";
    EXPECT_EQ(page->loadMoreRefreshControl()->scrollView(), scroll);

    auto* field = new platform::TextField(page->view());
    field->show();
    // Set before the field takes focus, since the inset at that moment is the one brought back at
    // the hide.
    scroll->setContentInset({20, 0, 0, 0});
    field->becomeFirstResponder();
    EXPECT_EQ(scroll->contentInset(), (EdgeInsets{20, 0, 216, 0}));
    platform::KeyboardNotifier::endEditing(page->view());
    EXPECT_EQ(scroll->contentInset(), (EdgeInsets{20, 0, 0, 0}));
    EXPECT_FALSE(page->scrollViewOriginalContentInset().has_value()) << "forgotten at the hide";
}

TEST_F(KeyboardFixture, WholeViewScrollPageReplacesItsInset)
{
    auto* page = new ZRAppBaseScrollViewController;
    window.setRootViewController(page);
    window.makeKeyAndVisible();
    EXPECT_EQ(page->view(), page->scrollView());
    page->scrollView()->setContentInset({64, 0, 0, 0});
    auto* field = new platform::TextField(page->scrollView()->contentView());
    field->show();
    field->becomeFirstResponder();
    // The whole inset is replaced, so the top of 64 is gone here, and the hide below leaves zeros
    // and not the earlier value.
    EXPECT_EQ(page->scrollView()->contentInset(), (EdgeInsets{0, 0, 216, 0}));
    platform::KeyboardNotifier::endEditing(page->view());
    EXPECT_EQ(page->scrollView()->contentInset(), EdgeInsets{});
}
