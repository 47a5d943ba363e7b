/*
 * Loads one address in a web view and shows a loading overlay from the start of a load until it
 * finishes or fails. The address is fixed at construction and requested once, when the view loads;
 * from then on the web view drives the overlay through the delegate methods.
 */
#include "features/web-news/ZRPushWebViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/ViewColors.h"
#include "platform/WebAddress.h"
#include "platform/WebView.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRPushWebViewController)

ZRPushWebViewController::ZRPushWebViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
    // Set here rather than when the view loads: pushing reads it before the view exists.
    setHidesBottomBarWhenPushed(true);
}

ZRPushWebViewController::ZRPushWebViewController(const QString& url, const QString& title, QObject* parent)
    : GWAppBaseViewController(parent)
    , m_url(url)
{
    setHidesBottomBarWhenPushed(true);
    setTitle(title);
}

ZRPushWebViewController::~ZRPushWebViewController()
{
    // The QPointer is null if the web view went first. Otherwise the delegate is cleared, so that
    // a late load callback cannot reach a destroyed controller.
    if (m_webView)
        m_webView->setDelegate(nullptr);
}

QRect ZRPushWebViewController::webFrame() const
{
    // A rectangle counts as unset only while its width and height are both 0; a position alone
    // does not make it set.
    if (!m_webFrame.isNull())
        return m_webFrame;
    return contentFrameBelowBars();
}

void ZRPushWebViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    initUI();
}

void ZRPushWebViewController::initUI()
{
    platform::ViewColors::setBackgroundColor(view(), QColor(238, 238, 238));
    m_webView = new platform::WebView(view());
    // The frame is read once here. A later setWebFrame only stores its value and does not move the
    // web view.
    m_webView->setGeometry(webFrame());
    m_webView->setAttribute(Qt::WA_TranslucentBackground);
    // Set before the request goes out, so that the start of the load is reported too.
    m_webView->setDelegate(this);
    m_webView->show();
    const QUrl url = platform::WebAddress::loadableURL(m_url);
    if (!url.isEmpty())
        m_webView->loadRequest(url);
}

void ZRPushWebViewController::webViewDidStartLoad(platform::WebView*)
{
    showLoadingViewInContent();
}

void ZRPushWebViewController::webViewDidFinishLoad(platform::WebView*)
{
    removeLoadingView();
}

void ZRPushWebViewController::webViewDidFailLoadWithError(platform::WebView*, const platform::Error&)
{
    removeLoadingView();
}
