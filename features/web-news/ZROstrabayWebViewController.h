#pragma once

#include "features/web-news/VRTWebViewController.h"

// A web page that hides the navigation bar while it is on screen.
class ZROstrabayWebViewController : public VRTWebViewController {
    Q_OBJECT
public:
    ZROstrabayWebViewController() = default;
    Q_INVOKABLE ZROstrabayWebViewController(const QString& webURL, const QString& webTitle, QObject* parent = nullptr);

    // Replaces the page's address and loads it at once.
    Q_INVOKABLE void reloadWebURL(const QString& webURL);

protected:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};
