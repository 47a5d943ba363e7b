#pragma once

#include "features/web-news/VRTWebViewController.h"

// The web page of a pushed message.
class ZRPushWebViewController : public VRTWebViewController {
    Q_OBJECT
public:
    ZRPushWebViewController() = default;
    Q_INVOKABLE ZRPushWebViewController(const QString& url, const QString& title, QObject* parent = nullptr);
};
