#include "features/web-news/ZRPushWebViewController.h"

#include "platform/ClassRegistry.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRPushWebViewController)

ZRPushWebViewController::ZRPushWebViewController(const QString& url, const QString& title, QObject* parent)
    : VRTWebViewController(url, title, parent)
{
}
