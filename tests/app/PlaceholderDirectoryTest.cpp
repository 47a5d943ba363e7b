// The placeholder page of the discovery and person tabs: a row for each segue of its scene, and a
// tap that performs it.
#include "app/PlaceholderDirectoryViewController.h"
#include "platform/Application.h"
#include "platform/NavigationController.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>

// Each table entry builds its own storyboard and window, checks the row titles in order, then
// selects one row and inspects what lands on top of the navigation stack.
TEST(PlaceholderDirectory, TheTabsListTheNewsPagesAndOpenThemWithTheBottomBarHidden)
{
    // `tapped` indexes into `rows`, and `opens` is the class name the pushed controller must
    // report. Discovery with 1 selects 新闻资讯 and expects ZRNewsInfoViewController.
    const struct {
        const char* storyboard;
        QStringList rows;
        int tapped;
        const char* opens;
    } table[] = {
        {"Discovery",
         {QStringLiteral("政务发布"), QStringLiteral("新闻资讯"), QStringLiteral("看电视")},
         1,
         "ZRNewsInfoViewController"},
        {"Discovery",
         {QStringLiteral("政务发布"), QStringLiteral("新闻资讯"), QStringLiteral("看电视")},
         0,
         "ZRGovernmentNewsInfoViewController"},
        {"Mine",
         {QStringLiteral("意见反馈"), QStringLiteral("我的新闻"), QStringLiteral("消息中心"), QStringLiteral("设置"),
          QStringLiteral("邀请好友")},
         1,
         "ZRMyNewsInfoViewController"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.opens);
        std::shared_ptr<platform::Storyboard> board =
            platform::Storyboard::storyboardWithName(QLatin1String(row.storyboard));
        ASSERT_TRUE(board);
        platform::Window window;
        // The cast must succeed because both the page and whatever it opens are read through this
        // stack's top controller.
        auto* navigation = qobject_cast<platform::NavigationController*>(board->instantiateInitialViewController());
        ASSERT_TRUE(navigation);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        testsupport::processEvents();
        auto* page = qobject_cast<PlaceholderDirectoryViewController*>(navigation->topViewController());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->entries(), row.rows);
        EXPECT_EQ(page->tableView()->cellForRowAtIndexPath({0, row.tapped})->textLabel()->text(),
                  row.rows.at(row.tapped));

        // The selection goes straight to the delegate method, so the test needs no mouse position.
        page->didSelectRowAtIndexPath(page->tableView(), {0, row.tapped});
        testsupport::processEvents();
        platform::ViewController* opened = navigation->topViewController();
        // If nothing were pushed, the top would still be the page itself; stopping here keeps the
        // class and bottom bar checks from running on it.
        ASSERT_NE(opened, page);
        EXPECT_STREQ(opened->metaObject()->className(), row.opens);
        EXPECT_TRUE(opened->hidesBottomBarWhenPushed());
        // The window dies at the end of this iteration, so the shared application lets go of it
        // first.
        platform::Application::shared().setKeyWindow(nullptr);
    }
}
