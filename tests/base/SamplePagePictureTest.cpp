/*
 * Builds a page of eight rows inside a navigation controller, puts a loading overlay, a tip and a
 * HUD hint over it and saves the window as a picture. The checks cover just the file's existence
 * and the three texts; how it looks is left to the viewer.
 */
#include "base/GWAppBaseViewController.h"
#include "base/QNHUD.h"
#include "base/QNNavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ProgressHUD.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>

// A platform page inside the navigation controller with its loading overlay, a tip and a
// station HUD hint, saved as a picture for a person to look at.
TEST(SamplePage, PictureWithOverlayTipAndHud)
{
    platform::Window window;
    auto* page = new GWAppBaseViewController;
    page->setTitle(QStringLiteral("路况"));
    for (int i = 0; i < 8; ++i) {
        auto* row = new QLabel(QStringLiteral("  二环路 %1 段：畅通").arg(i + 1), page->view());
        // Rows start at 64 and come every 50 but are 49 high, which leaves a gap of 1; the last
        // ends at 463.
        row->setGeometry(0, 64 + i * 50, 375, 49);
        row->setStyleSheet(QStringLiteral("background: white; border-bottom: 1px solid #e0e0e0; font-size: 16px;"));
    }
    auto* navigation = new QNNavigationController(page);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();

    page->showLoadingViewInContent();
    page->showTipWithContent(QStringLiteral("网络不给力，请稍后再试"));
    QNHUD::showHint(QStringLiteral("已收藏"));
    // Gives the views time to appear, yet stays well within the two seconds a tip lasts.
    testsupport::runEventLoop(400);
    const QString path = testsupport::saveWidgetPicture(&window, QStringLiteral("base-sample-page"));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(testsupport::labelTexts(&window).contains(QStringLiteral("加载中...")));
    EXPECT_TRUE(testsupport::labelTexts(&window).contains(QStringLiteral("网络不给力，请稍后再试")));
    EXPECT_TRUE(testsupport::labelTexts(&window).contains(QStringLiteral("已收藏")));
    page->removeLoadingView();
    window.setRootViewController(nullptr);
}
