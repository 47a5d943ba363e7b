#pragma once

#include "features/web-news/VRTWebViewController.h"

// The product line's shop tab: the base web page without the navigation bar while it is on
// screen.
class ZROstrabayWebViewController : public VRTWebViewController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ZROstrabayWebViewController(QObject* parent = nullptr);
    Q_INVOKABLE ZROstrabayWebViewController(const QString& webURL, const QString& webTitle, QObject* parent = nullptr);

protected:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};
