/*
 * Checks the screens kept for development. The first test builds them from the Developer
 * storyboard, the second checks frame arithmetic and the views that show it, and the third drives
 * the test page inside a navigation controller. That last test changes state shared by the whole
 * process, the app data's splash images and the main bundle's resource path, so it clears the one
 * and restores the other before it ends.
 */
#include "app/GWTestViewController.h"
#include "app/ZRTestViewController.h"
#include "features/home/ZRSplashViewManager.h"
#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/ObjectRegistry.h"
#include "platform/Storyboard.h"
#include "platform/TabBarController.h"
#include "platform/View.h"
#include "services/platformserver/ZRAppData.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(DeveloperScreens, StoryboardOpensTheThreeScreens)
{
    std::shared_ptr<platform::Storyboard> board = platform::Storyboard::storyboardWithName(QStringLiteral("Developer"));
    ASSERT_TRUE(board);
    std::unique_ptr<platform::ViewController> root(board->instantiateInitialViewController());
    auto* tabs = qobject_cast<platform::TabBarController*>(root.get());
    ASSERT_TRUE(tabs);
    const QList<platform::ViewController*> pages = tabs->viewControllers();
    ASSERT_EQ(pages.size(), 3);
    auto* testNav = qobject_cast<platform::NavigationController*>(pages[0]);
    auto* frameNav = qobject_cast<platform::NavigationController*>(pages[1]);
    ASSERT_TRUE(testNav && frameNav);
    EXPECT_TRUE(qobject_cast<GWTestViewController*>(testNav->topViewController()));
    EXPECT_TRUE(qobject_cast<ZRTestViewController*>(frameNav->topViewController()));
    // Comparing meta objects demands the plain base class itself; a qobject_cast would also accept
    // a subclass.
    EXPECT_EQ(pages[2]->metaObject(), &platform::ViewController::staticMetaObject);
}

TEST(DeveloperScreens, BoundsSizeKeepsTheCentreAndTheOriginMovesSubviews)
{
    // The centre stays at (150, 120): the new x is 150 - 100 / 2 = 100 and the new y is 120 - 200
    // / 2 = 20.
    EXPECT_EQ(ZRTestViewController::frameForBoundsSize(QRectF(50, 20, 200, 200), QSizeF(100, 200)),
              QRectF(100, 20, 100, 200));
    EXPECT_EQ(platform::View::rectText(QRectF(-30, -30, 100, 200)), QStringLiteral("{{-30, -30}, {100, 200}}"));

    ZRTestViewController page;
    const QList<QWidget*> views = page.view()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(views.size(), 2);
    EXPECT_EQ(views[0]->geometry(), QRect(50, 20, 200, 300));
    EXPECT_EQ(views[1]->geometry(), QRect(100, 20, 100, 200));
    const QList<QWidget*> inner = views[1]->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(inner.size(), 1);
    // With a bounds origin of (-30, -30), the content point (0, 0) lands at 0 - (-30) = 30 on both
    // axes, which is where the inner view sits.
    EXPECT_EQ(inner[0]->geometry(), QRect(30, 30, 100, 100));
}

TEST(DeveloperScreens, TestPageMakesItsSplashManagerAndOpensThePhotoStoryboard)
{
    auto* page = new GWTestViewController;
    platform::NavigationController nav(page);

    // The home feature's own splash manager, given the last run's splash images.
    ZRSplashImagesInfo images;
    images.playTime = QStringLiteral("3");
    images.imagesURL = QStringList{QStringLiteral("http://127.0.0.1:18080/upload/splash/spring_1.jpg")};
    ZRAppData::shareInstance().splashImagesInfo = images;
    auto* manager = qobject_cast<ZRSplashViewManager*>(page->splashViewManager());
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->splashImagesInfo(), images);
    EXPECT_TRUE(manager->needsShowSplashView());
    EXPECT_EQ(page->splashViewManager(), manager) << "made once";
    // The app data is a singleton, so images left in it would reach whatever test asks for them
    // next.
    ZRAppData::shareInstance().splashImagesInfo.reset();

    // Without the photo storyboard nothing is pushed; with it, its initial page.
    page->buttonTouched();
    // The one controller on the stack is the page itself.
    EXPECT_EQ(nav.viewControllers().size(), 1);

    QTemporaryDir resources;
    QDir().mkpath(resources.filePath(QStringLiteral("storyboards")));
    QFile file(resources.filePath(QStringLiteral("storyboards/RarUzudOvo.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"initial":"photos","scenes":{"photos":{"class":"ViewController","title":"随手拍"}}})");
    // Closing flushes the buffered JSON to disk before the button press reads it.
    file.close();
    platform::Bundle& bundle = platform::Bundle::mainBundle();
    const QString saved = bundle.resourcePath();
    bundle.setResourcePath(resources.path());
    page->buttonTouched();
    // Restored straight after the press, ahead of the assertion below, which leaves the test when
    // it fails.
    bundle.setResourcePath(saved);
    ASSERT_EQ(nav.viewControllers().size(), 2);
    EXPECT_EQ(nav.topViewController()->title(), QStringLiteral("随手拍"));
}

#include "DeveloperScreensTest.moc"
