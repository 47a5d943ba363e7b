/*
 * Adds a shop web page as the second tab to the tabs of the base class and keeps it on the current
 * shop address. The pages are made on the first request for the tab list and the same ones are
 * returned afterwards. A city change is passed to the shop page through a weak pointer that is set
 * while the list is built.
 */
#include "features/home/ZRPellowmarchMainViewTabBarController.h"

#include "base/ZRAppConfig.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/TabBarItem.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRPellowmarchMainViewTabBarController)

ZRPellowmarchMainViewTabBarController::ZRPellowmarchMainViewTabBarController(QObject* parent)
    : ZRMainViewTabBarController(parent)
{
}

ZRPellowmarchMainViewTabBarController::~ZRPellowmarchMainViewTabBarController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QList<platform::ViewController*> ZRPellowmarchMainViewTabBarController::allViewControllers()
{
    // The list is built once; building it on each call would make another shop page and navigation
    // controller.
    if (m_allViewControllers.isEmpty()) {
        platform::ViewController* shop =
            platform::ClassRegistry::shared().create(QStringLiteral("ZROstrabayWebViewController"),
                                                     {ZRAppConfig::shareInstance().shopURL(), QStringLiteral("沐采")});
        // A blank page stands in when the registry can't make the shop page, so the tab order and
        // count stay the same.
        if (!shop)
            shop = new platform::ViewController;
        m_webViewController = shop;
        auto* shopNavigation = new platform::NavigationController(shop, this);
        platform::TabBarItem* item =
            makeTabItem(QStringLiteral("沐采"), QStringLiteral("MainView_shopTabBarIconNormal"),
                        QStringLiteral("MainView_shopTabBarIconSelected"));
        shopNavigation->setTabBarItem(item);
        shop->setTabBarItem(item);
        m_allViewControllers = {homeViewController(), shopNavigation, discoveryViewController(), mineViewController()};
    }
    QList<platform::ViewController*> result;
    for (const auto& page : std::as_const(m_allViewControllers))
        result.append(page);
    return result;
}

void ZRPellowmarchMainViewTabBarController::viewDidLoad()
{
    ZRMainViewTabBarController::viewDidLoad();
    platform::NotificationCenter::defaultCenter().addObserver(
        CityChangeNotification, this, [this](const platform::Notification&) { cityChangeRequestURL(); });
}

void ZRPellowmarchMainViewTabBarController::cityChangeRequestURL()
{
    // Does nothing until the shop page has been made. The page is known here only by its base
    // class, so the reload is called by name through Qt's meta-object system, with the address
    // read afresh from the configuration.
    if (m_webViewController)
        QMetaObject::invokeMethod(m_webViewController.data(), "reloadWebURL",
                                  Q_ARG(QString, ZRAppConfig::shareInstance().shopURL()));
}
