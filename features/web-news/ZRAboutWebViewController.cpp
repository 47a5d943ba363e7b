/*
 * Shows one web page and reacts to its loading. viewDidLoad makes the web view, becomes its
 * delegate and starts the address; after that the delegate calls drive the page: a start shows the
 * loading overlay, a finish or a failure removes it. Requests go first to the ability open
 * manager, which may take one over instead of letting it load. viewDidLoad reads the address and
 * the frame, so a value set later neither reloads nor moves the page.
 */
#include "features/web-news/ZRAboutWebViewController.h"

#include "base/ZRAppConfig.h"
#include "features/web-news/AbilityOpenManager.h"
#include "features/web-news/VRTWebViewController.h"
#include "features/web-news/WebLogging.h"
#include "platform/ClassRegistry.h"
#include "platform/ViewColors.h"
#include "platform/WebAddress.h"
#include "platform/WebView.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRAboutWebViewController)

ZRAboutWebViewController::ZRAboutWebViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRAboutWebViewController::ZRAboutWebViewController(const QString& url, const QString& title, QObject* parent)
    : GWAppBaseViewController(parent)
    , m_webPageURLString(
          url.isEmpty() ? ZRAppConfig::shareInstance().cameraWebServer() + QStringLiteral("vizoapi/blank.jsp") : url)
{
    setTitle(title);
}

ZRAboutWebViewController::~ZRAboutWebViewController()
{
    // The web view may already be gone, which the QPointer shows as null. If it still lives, it
    // must not keep calling a destroyed delegate.
    if (m_webView)
        m_webView->setDelegate(nullptr);
}

QRect ZRAboutWebViewController::webFrame() const
{
    // QRect::isNull means width and height are both 0, so a page given no frame fills the area
    // below the bars.
    return m_webFrame.isNull() ? contentFrameBelowBars() : m_webFrame;
}

AbilityOpenManager* ZRAboutWebViewController::abilityOpenManager()
{
    // Made on first use with the web view of that moment, so the first call belongs after
    // viewDidLoad has created it.
    if (!m_abilityOpenManager)
        m_abilityOpenManager = new AbilityOpenManager(m_webView, this, this);
    return m_abilityOpenManager;
}

void ZRAboutWebViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(238, 238, 238));
    m_webView = new platform::WebView(view());
    m_webView->setGeometry(webFrame());
    m_webView->setAttribute(Qt::WA_TranslucentBackground);
    // The delegate is set before the load begins, so the first request is already offered to the
    // manager.
    m_webView->setDelegate(this);
    m_webView->show();
    const QUrl url = platform::WebAddress::loadableURL(m_webPageURLString);
    if (url.isEmpty())
        VRTWebViewController::loadNoFoundHtml(m_webView);
    else
        m_webView->loadRequest(url);
}

std::optional<bool> ZRAboutWebViewController::webViewShouldStartLoadWithRequest(platform::WebView*, const QUrl& request,
                                                                                platform::WebView::NavigationType)
{
    // Scheme and host only: the rest of an address may carry a user's data.
    qCDebug(lcWeb).noquote() << "request url:" << request.scheme() + QStringLiteral("://") + request.host();
    // The answer is inverted: a request the manager has handled must not load as a page as well.
    return !abilityOpenManager()->handleURLRequest(request);
}

void ZRAboutWebViewController::webViewDidStartLoad(platform::WebView*)
{
    qCDebug(lcWeb) << "startRequest";
    showLoadingViewInContent();
}

void ZRAboutWebViewController::webViewDidFinishLoad(platform::WebView*)
{
    removeLoadingView();
}

void ZRAboutWebViewController::webViewDidFailLoadWithError(platform::WebView* webView, const platform::Error&)
{
    removeLoadingView();
    VRTWebViewController::loadNoFoundHtml(webView);
}
