#pragma once

#include "base/ZRAppBaseViewController.h"

#include <QPointer>
#include <QUrl>

#include <QWebEngineView>

// The base web page: loads its address when its view loads. Opened with an app item and no
// address, it takes the item's web address and its name as title.
class VRTWebViewController : public ZRAppBaseViewController {
    Q_OBJECT
public:
    explicit VRTWebViewController(QObject* parent = nullptr);
    VRTWebViewController(const QString& webURL, const QString& webTitle, QObject* parent = nullptr);

    QString webPageURLString() const { return m_webPageURLString; }
    void setWebPageURLString(const QString& address) { m_webPageURLString = address; }

    QWebEngineView* webView() const { return m_webView; }

    // The address as loaded: trimmed of white space and line ends and percent-escaped as
    // UTF-8, leaving "!*'();:@&=+$,/?%#[]" as they are. Only http and https addresses load.
    static QUrl loadableURL(const QString& address);

protected:
    void loadView() override;
    void viewDidLoad() override;
    void loadAddress(const QString& address);

private:
    QString m_webPageURLString;
    QPointer<QWebEngineView> m_webView;
};
