/*
 * Checks two tab controllers by putting each in a window, as start-up would, and looking at what
 * the running tabs show. The tests drive them through posted notifications, the selected index and
 * the login data in the shared ZRAppData object, then read back tab items, navigation stacks and
 * page addresses. The notification centre, the tab item appearance and the login data outlive a
 * single test, so what one test leaves there can reach the next. That is why the controllers'
 * observers are counted after deletion and the login is cleared at the end.
 */
#include "base/QNNavigationController.h"
#include "base/ZRAppConfig.h"
#include "features/account/QNUserTool.h"
#include "features/account/ZRCollectNewsInfoFile.h"
#include "features/home/ZRMainViewTabBarController.h"
#include "features/home/ZRPellowmarchMainViewTabBarController.h"
#include "features/web-news/ZROstrabayWebViewController.h"
#include "features/web-news/ZRPushWebViewController.h"
#include "platform/Application.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/TabBar.h"
#include "platform/TabBarItem.h"
#include "platform/Window.h"
#include "services/platformserver/ZRAppData.h"
#include "tests/support/TestHelpers.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::NavigationController;
using platform::ViewController;

namespace {

// A window whose root is the given tab controller, made key as start-up does.
struct Shown {
    // Takes a bare pointer; the tests that delete the tabs do so themselves. Events are processed
    // here, so work queued by showing the window has run before the first check.
    explicit Shown(platform::TabBarController* tabs)
    {
        window.setRootViewController(tabs);
        window.makeKeyAndVisible();
        testsupport::processEvents();
    }
    // The body runs before the window member is destroyed, so the application never keeps a key
    // window that is gone.
    ~Shown() { platform::Application::shared().setKeyWindow(nullptr); }
    platform::Window window;
};

// Reads the titles in page order through each page's tabBarItem(). For a wrapped page this asks
// the navigation controller, which must answer with the item of the page inside it.
QStringList titles(const QList<ViewController*>& pages)
{
    QStringList out;
    for (ViewController* p : pages)
        out << p->tabBarItem()->title();
    return out;
}

} // namespace

TEST(ZRMainViewTabBarController, MakesEachTabPageOnceInTheCityOrder)
{
    auto* tabs = new ZRMainViewTabBarController;
    // The pages are asked for before any window exists, so the getters must be able to create them
    // on demand and hand back the same pointer on later calls.
    ViewController* home = tabs->homeViewController();
    EXPECT_EQ(tabs->homeViewController(), home);
    EXPECT_EQ(tabs->discoveryViewController(), tabs->discoveryViewController());
    EXPECT_EQ(tabs->mineViewController(), tabs->mineViewController());

    // Only the home tab is wrapped; its item sits on the page inside.
    auto* homeNav = qobject_cast<QNNavigationController*>(home);
    ASSERT_NE(homeNav, nullptr);
    ViewController* homePage = homeNav->topViewController();
    ASSERT_NE(homePage, nullptr);
    EXPECT_TRUE(homePage->hasOwnTabBarItem());
    EXPECT_EQ(homePage->tabBarItem()->title(), QStringLiteral("首页"));
    EXPECT_EQ(homePage->tabBarItem()->tag(), 0);
    EXPECT_TRUE(homePage->tabBarItem()->isRenderingOriginal());
    EXPECT_FALSE(homePage->tabBarItem()->image().isNull());

    Shown shown(tabs);
    ASSERT_EQ(tabs->viewControllers().size(), 3);
    EXPECT_EQ(titles(tabs->viewControllers()), (QStringList{"首页", "发现", "个人中心"}));
    EXPECT_EQ(tabs->viewControllers().at(1)->tabBarItem()->tag(), 1);
    EXPECT_EQ(tabs->viewControllers().at(2)->tabBarItem()->tag(), 2);
    delete tabs;
}

TEST(ZRMainViewTabBarController, SelectedTitlesUseTheTabTintAndNormalTitlesHelvetica14)
{
    auto* tabs = new ZRMainViewTabBarController;
    Shown shown(tabs);
    EXPECT_EQ(tabs->tabBar()->tintColor(), QColor(252, 113, 36));
    for (ViewController* page : tabs->viewControllers()) {
        // The selected colour is read from each page's own item, whereas the normal font below
        // comes from the appearance object common to the items.
        const platform::TextAttributes selected =
            page->tabBarItem()->titleTextAttributes(platform::ControlState::Selected);
        EXPECT_EQ(selected.color, QColor(252, 113, 36)) << page->tabBarItem()->title().toStdString();
    }
    const platform::TextAttributes normal =
        platform::TabBarItem::appearance()->titleTextAttributes(platform::ControlState::Normal);
    ASSERT_TRUE(normal.font.has_value());
    EXPECT_EQ(normal.font->family(), QStringLiteral("Helvetica"));
    EXPECT_EQ(normal.font->pixelSize(), 14);
    testsupport::saveWidgetPicture(&shown.window, QStringLiteral("main-tab-bar-city"));
    delete tabs;
}

TEST(ZRMainViewTabBarController, MessageCentreNotificationPushesOntoTheSelectedTab)
{
    auto* tabs = new ZRMainViewTabBarController;
    Shown shown(tabs);
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();

    // The discovery tab is not wrapped: its storyboard gives a navigation controller.
    tabs->setSelectedIndex(1);
    auto* discovery = qobject_cast<NavigationController*>(tabs->selectedViewController());
    ASSERT_NE(discovery, nullptr);
    // The payload is a list with the title first and the address second. The checks follow with no
    // event processing, so the page has to be pushed during post() itself.
    center.post(ZRMainViewTabBarController::MessageCenterNotification,
                QVariant(QVariantList{QStringLiteral("推送详情"), QStringLiteral("http://127.0.0.1:1/news")}));
    // Two means the discovery root plus the pushed page; the selected tab's own stack receives it.
    ASSERT_EQ(discovery->viewControllers().size(), 2);
    auto* page = qobject_cast<ZRPushWebViewController*>(discovery->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QStringLiteral("推送详情"));
    EXPECT_EQ(page->webURLString(), QStringLiteral("http://127.0.0.1:1/news"));

    // On the home tab the page goes onto its navigation controller and hides the tab bar.
    tabs->setSelectedIndex(0);
    auto* home = qobject_cast<NavigationController*>(tabs->selectedViewController());
    center.post(ZRMainViewTabBarController::MessageCenterNotification,
                QVariant(QVariantList{QStringLiteral("t"), QStringLiteral("http://127.0.0.1:1/a")}));
    ASSERT_EQ(home->viewControllers().size(), 2);
    EXPECT_TRUE(home->topViewController()->hidesBottomBarWhenPushed());
    EXPECT_NE(home->topViewController()->navigationItem()->leftBarButtonItem(), nullptr);

    // A message that names an application has no address: nothing opens.
    center.post(ZRMainViewTabBarController::MessageCenterNotification,
                QVariant(QVariantList{QStringLiteral("t"), QString()}));
    // A list with no second entry and a payload that is not a list at all must also be ignored:
    // the home stack still holds 2 pages after these three posts, its root and the page pushed
    // earlier.
    center.post(ZRMainViewTabBarController::MessageCenterNotification, QVariant(QVariantList{QStringLiteral("t")}));
    center.post(ZRMainViewTabBarController::MessageCenterNotification, QVariant(QStringLiteral("garbage")));
    EXPECT_EQ(home->viewControllers().size(), 2);
    delete tabs;
}

TEST(ZRPellowmarchMainViewTabBarController, FourTabsWithTheShopSecondAndCityChangesReloadIt)
{
    auto* tabs = new ZRPellowmarchMainViewTabBarController;
    Shown shown(tabs);
    const QList<ViewController*> pages = tabs->viewControllers();
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(titles(pages), (QStringList{"首页", "沐采", "发现", "个人中心"}));
    // Tags do not follow position here: with the shop at index 1, the discovery page at index 2
    // keeps tag 1 and the personal page at index 3 keeps tag 2, the same tags as in the three-tab
    // controller.
    EXPECT_EQ(pages.at(2)->tabBarItem()->tag(), 1);
    EXPECT_EQ(pages.at(3)->tabBarItem()->tag(), 2);
    EXPECT_EQ(tabs->allViewControllers(), pages);

    auto* shop = qobject_cast<ZROstrabayWebViewController*>(tabs->webViewController());
    ASSERT_NE(shop, nullptr);
    const QString address = shop->webPageURLString();
    EXPECT_FALSE(address.isEmpty());
    // Overwriting the address makes the reload visible: it can return to the first value only if
    // the city change handler sets it again.
    shop->setWebPageURLString(QStringLiteral("http://elsewhere/"));
    platform::NotificationCenter::defaultCenter().post(ZRPellowmarchMainViewTabBarController::CityChangeNotification);
    EXPECT_EQ(shop->webPageURLString(), address);
    delete tabs;
    // The count is taken after the delete, so it shows that a destroyed controller no longer
    // observes. An observer left behind would be called on a later city change.
    EXPECT_EQ(platform::NotificationCenter::defaultCenter().observerCount(
                  ZRPellowmarchMainViewTabBarController::CityChangeNotification),
              0);
}

TEST(ZRMainViewTabBarController, ALoginRestoredWithoutTheSigningPasswordIsEndedWhenTheHomeLoads)
{
    // A city login with the remember box unticked keeps no password; a later start holds none
    // for the station signature, so the login is ended and the user logs in again. A login
    // whose password is kept stays.
    for (const bool passwordKept : {false, true}) {
        SCOPED_TRACE(passwordKept ? "password kept" : "no password");
        // The login state is filled in before the controller is created, because the home page
        // acts on it while loading.
        ZRAppData& data = ZRAppData::shareInstance();
        ZRUserInfo user;
        user.userId = 7077;
        user.mobile = QStringLiteral("13900000077");
        user.password = passwordKept ? QStringLiteral("777777") : QString();
        data.setUserInfo(user);
        data.isLogin = true;
        ZRNewsInfo collected;
        collected.id = 77;
        data.userCollectNewsList = {collected};
        // Starting without the file means that the one entry read back below was written during
        // this pass.
        QFile::remove(ZRCollectNewsInfoFile::accessCollectNewsInfoFilePath());

        bool loggedInWhenHomeLoaded = false;
        auto* tabs = new ZRMainViewTabBarController;
        {
            // The inner block limits the window to the load; the login is sampled while the window
            // still stands and compared once it is gone.
            Shown shown(tabs);
            loggedInWhenHomeLoaded = QNUserTool::isLogin();
        }
        EXPECT_EQ(loggedInWhenHomeLoaded, passwordKept);
        EXPECT_EQ(data.isLogin, passwordKept);
        if (passwordKept) {
            EXPECT_EQ(QNUserTool::password(), QStringLiteral("777777"));
            // What follows applies only to the login that was ended. The id expected there starts
            // with the full-width minus U+FF0D, not an ASCII hyphen, so comparing it with "-1"
            // would fail.
            continue;
        }
        // Signed as nobody, as the station knows it; the user's collected news are in their file
        // and the form can show the mobile.
        EXPECT_EQ(QNUserTool::user_ID(), QString(QChar(0xFF0D)) + QStringLiteral("1"));
        EXPECT_EQ(QNUserTool::password(), ZRAppConfig::shareInstance().stationPlaceholderPassword());
        // Ending the login clears the flag but keeps the user record, which is where the mobile
        // comes from.
        ASSERT_TRUE(data.userInfo.has_value());
        EXPECT_EQ(data.userInfo->mobile, QStringLiteral("13900000077"));
        const QList<ZRNewsInfo> kept = ZRCollectNewsInfoFile::readNewsCollectInfoToFile();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept.first().id.toInt(), 77);
    }
    // ZRAppData is shared by the whole process, so the logged-in state of the last pass, where the
    // password was kept, has to be undone here.
    ZRAppData::shareInstance().isLogin = false;
    ZRAppData::shareInstance().setUserInfo(ZRUserInfo());
}
