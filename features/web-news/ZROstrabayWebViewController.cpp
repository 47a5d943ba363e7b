/*
 * Keeps the navigation bar hidden for as long as this web page is on screen. Appearing hides the
 * bar and then lays the web view out again; disappearing brings the bar back for the screen that
 * follows.
 */
#include "features/web-news/ZROstrabayWebViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZROstrabayWebViewController)

ZROstrabayWebViewController::ZROstrabayWebViewController(QObject* parent)
    : VRTWebViewController(parent)
{
}

ZROstrabayWebViewController::ZROstrabayWebViewController(const QString& webURL, const QString& webTitle,
                                                         QObject* parent)
    : VRTWebViewController(webURL, webTitle, parent)
{
}

void ZROstrabayWebViewController::viewWillAppear(bool animated)
{
    VRTWebViewController::viewWillAppear(animated);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true, false);
    // Has to come after the bar is hidden, so that the layout is worked out with the bar already
    // gone.
    layoutWebView();
}

void ZROstrabayWebViewController::viewWillDisappear(bool animated)
{
    VRTWebViewController::viewWillDisappear(animated);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, false);
}
