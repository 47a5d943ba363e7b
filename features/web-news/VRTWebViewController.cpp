#include "features/web-news/VRTWebViewController.h"

#include "platform/ClassRegistry.h"
#include "services/platformserver/ZRAppItem.h"
#include "platform/UserDefaults.h"
#include "platform/WebAddress.h"

#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>

PLATFORM_REGISTER_VIEW_CONTROLLER(VRTWebViewController)

VRTWebViewController::VRTWebViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
{
}

VRTWebViewController::VRTWebViewController(const QString& webURL, const QString& webTitle, QObject* parent)
    : ZRAppBaseViewController(parent)
    , m_webPageURLString(webURL)
{
    setTitle(webTitle);
}

QUrl VRTWebViewController::loadableURL(const QString& address)
{
    return platform::WebAddress::loadableURL(address);
}

void VRTWebViewController::loadView()
{
    ZRAppBaseViewController::loadView();
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 64, 0, 0);
    const QString agent = platform::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("UserAgent"));
    if (!agent.isEmpty() && QWebEngineProfile::defaultProfile()->httpUserAgent() != agent)
        QWebEngineProfile::defaultProfile()->setHttpUserAgent(agent);
    m_webView = new QWebEngineView(view());
    layout->addWidget(m_webView);
}

void VRTWebViewController::viewDidLoad()
{
    ZRAppBaseViewController::viewDidLoad();
    if (m_webPageURLString.isEmpty() && appItem()) {
        setTitle(appItem()->name);
        m_webPageURLString = appItem()->wapAppURLString;
    }
    loadAddress(m_webPageURLString);
}

void VRTWebViewController::loadAddress(const QString& address)
{
    if (!m_webView)
        return;
    const QUrl url = loadableURL(address);
    m_webView->setUrl(url.isEmpty() ? QUrl(QStringLiteral("about:blank")) : url);
}
