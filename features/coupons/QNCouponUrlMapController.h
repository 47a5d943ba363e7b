#pragma once

#include "base/QNBaseViewController.h"

#include <QPointer>

namespace platform {
class WebView;
} // namespace platform

// A map web page filling the page: the address the opener gives, or else the web navigation
// page of the map service (the setting NavigationPageSetting). The address is escaped where it
// may not stand in a URL and loaded once.
class QNCouponUrlMapController : public QNBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString urlString READ urlString WRITE setUrlString)
public:
    static inline const QString Title = QStringLiteral("地图");
    // User defaults: the web map site that draws directions, and the web navigation page; both
    // default to the map service's address ("/" and "/navi").
    static inline const QString WebMapSiteSetting = QStringLiteral("QNCouponWebMapSite");
    static inline const QString NavigationPageSetting = QStringLiteral("QNCouponWebNavigationPage");

    Q_INVOKABLE explicit QNCouponUrlMapController(QObject* parent = nullptr);

    QString urlString() const { return m_urlString; }
    void setUrlString(const QString& urlString) { m_urlString = urlString; }
    platform::WebView* webView();

    static QString webMapSite();
    static QString navigationPage();
    // The site's directions to an address at a position: the address as one encoded path segment.
    static QString directionsAddress(const QString& address, double latitude, double longitude);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    QString m_urlString;
    QPointer<platform::WebView> m_webView;
};
