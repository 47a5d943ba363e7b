#include "features/web-news/ZROstrabayWebViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZROstrabayWebViewController)

ZROstrabayWebViewController::ZROstrabayWebViewController(const QString& webURL, const QString& webTitle, QObject* parent)
    : VRTWebViewController(webURL, webTitle, parent)
{
}

void ZROstrabayWebViewController::reloadWebURL(const QString& webURL)
{
    setWebPageURLString(webURL);
    loadAddress(webURL);
}

void ZROstrabayWebViewController::viewWillAppear(bool animated)
{
    VRTWebViewController::viewWillAppear(animated);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
}

void ZROstrabayWebViewController::viewWillDisappear(bool animated)
{
    VRTWebViewController::viewWillDisappear(animated);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}
