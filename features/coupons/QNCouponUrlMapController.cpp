#include "features/coupons/QNCouponUrlMapController.h"

#include "platform/ClassRegistry.h"
#include "platform/MapManager.h"
#include "platform/UserDefaults.h"
#include "platform/WebView.h"

#include <QUrl>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCouponUrlMapController)

namespace qncouponurlmapcontroller {

QString setting(const QString& key, const QString& servicePath)
{
    const QString value = platform::UserDefaults::standardUserDefaults().stringForKey(key);
    return value.isEmpty() ? platform::MapManager::serviceURL(servicePath).toString() : value;
}

} // namespace qncouponurlmapcontroller

QNCouponUrlMapController::QNCouponUrlMapController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(Title);
}

QString QNCouponUrlMapController::webMapSite()
{
    QString site = qncouponurlmapcontroller::setting(WebMapSiteSetting, QString());
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}

QString QNCouponUrlMapController::navigationPage()
{
    return qncouponurlmapcontroller::setting(NavigationPageSetting, QStringLiteral("navi"));
}

QString QNCouponUrlMapController::directionsAddress(const QString& address, double latitude, double longitude)
{
    return webMapSite()
        + QString::asprintf("/maps/dir//%s/@%f,%f,11z", QUrl::toPercentEncoding(address).constData(), latitude,
                            longitude);
}

platform::WebView* QNCouponUrlMapController::webView()
{
    if (!m_webView)
        m_webView = new platform::WebView(view());
    return m_webView;
}

void QNCouponUrlMapController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    setTitle(Title);
    webView()->show();
    viewDidLayoutSubviews();
    if (m_urlString.isEmpty())
        m_urlString = navigationPage();
    // Tolerant parsing escapes what may not stand in a URL and keeps its punctuation.
    webView()->loadRequest(QUrl(m_urlString, QUrl::TolerantMode));
}

void QNCouponUrlMapController::viewDidLayoutSubviews()
{
    QNBaseViewController::viewDidLayoutSubviews();
    if (!m_webView)
        return;
    const int top = topLayoutGuideLength();
    m_webView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top - bottomLayoutGuideLength()));
}
