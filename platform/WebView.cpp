#include "platform/WebView.h"

#include "platform/Logging.h"
#include "platform/UserDefaults.h"
#include "platform/WebViewDelegate.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace platform {

namespace {

// Requests to the link schemes that a page let through: nothing is behind them.
class WebViewLinkSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestAborted); }
};

void installWebViewLinkSchemeHandler(QWebEngineProfile* profile)
{
    static QPointer<QWebEngineProfile> installedOn;
    if (installedOn == profile)
        return;
    auto* handler = new WebViewLinkSchemeHandler(profile);
    for (const QString& scheme : WebView::urlSchemes()) {
        if (!profile->urlSchemeHandler(scheme.toLatin1()))
            profile->installUrlSchemeHandler(scheme.toLatin1(), handler);
    }
    installedOn = profile;
}

WebView::NavigationType webViewNavigationType(int qtType)
{
    switch (QWebEnginePage::NavigationType(qtType)) {
    case QWebEnginePage::NavigationTypeLinkClicked: return WebView::NavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted: return WebView::NavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward: return WebView::NavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload: return WebView::NavigationType::Reload;
    default: return WebView::NavigationType::Other;
    }
}

} // namespace

class WebView::EnginePage : public QWebEnginePage {
public:
    EnginePage(WebView* owner, QWebEngineProfile* profile)
        : QWebEnginePage(profile, owner)
        , m_owner(owner)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        return m_owner->shouldStart(url, int(type), isMainFrame);
    }

private:
    WebView* m_owner;
};

QStringList WebView::urlSchemes()
{
    return {QStringLiteral("api"), QStringLiteral("ios"), QStringLiteral("civra-v7-news")};
}

void WebView::registerURLSchemes()
{
    for (const QString& name : urlSchemes()) {
        if (QWebEngineUrlScheme::schemeByName(name.toLatin1()).name() == name.toLatin1())
            continue;
        // Path syntax takes whatever follows the colon ("api:{…}", "ios://…").
        QWebEngineUrlScheme scheme(name.toLatin1());
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

WebView::WebView(QWidget* parent)
    : QWidget(parent)
{
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    const QString agent = UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("UserAgent"));
    if (!agent.isEmpty() && profile->httpUserAgent() != agent)
        profile->setHttpUserAgent(agent);
    installWebViewLinkSchemeHandler(profile);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(this);
    m_page = new EnginePage(this, profile);
    m_view->setPage(m_page);
    layout->addWidget(m_view);
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        loadingChanged(info.url(), int(info.status()), info.errorCode(), info.errorString());
    });
}

WebView::~WebView()
{
    // The page goes first, while the view it draws into still exists.
    m_page->disconnect(this);
    m_view->setPage(nullptr);
    delete m_page;
}

WebViewDelegate* WebView::delegate() const
{
    return m_delegate.get();
}

void WebView::setDelegate(WebViewDelegate* delegate)
{
    m_delegate.set(delegate);
}

void WebView::loadRequest(const QUrl& request)
{
    m_hasPendingHTML = false;
    m_page->load(request);
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseURL)
{
    m_pendingHTMLBase = baseURL.isEmpty() ? QUrl(QStringLiteral("about:blank")) : baseURL;
    m_hasPendingHTML = true;
    m_page->setHtml(html, baseURL);
}

QUrl WebView::request() const
{
    // An HTML text without a base address shows as about:blank, not as its data: form.
    const QUrl url = m_page->url();
    return url.scheme() == QLatin1String("data") ? QUrl(QStringLiteral("about:blank")) : url;
}

QString WebView::title() const
{
    return m_page->title();
}

bool WebView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

bool WebView::canGoForward() const
{
    return m_page->history()->canGoForward();
}

void WebView::goBack()
{
    m_page->history()->back();
}

void WebView::goForward()
{
    m_page->history()->forward();
}

void WebView::reload()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

void WebView::stopLoading()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

void WebView::evaluateJavaScript(const QString& script, std::function<void(const QVariant&)> result)
{
    if (!result) {
        m_page->runJavaScript(script);
        return;
    }
    QPointer<WebView> self(this);
    m_page->runJavaScript(script, [self, result = std::move(result)](const QVariant& value) {
        if (self)
            result(value);
    });
}

bool WebView::shouldStart(const QUrl& url, int qtNavigationType, bool isMainFrame)
{
    QUrl request = url;
    // An HTML text is asked about as the address it stands for, not as its data: form.
    if (m_hasPendingHTML && isMainFrame && url.scheme() == QLatin1String("data")) {
        request = m_pendingHTMLBase;
        m_hasPendingHTML = false;
    }
    bool allowed = true;
    if (WebViewDelegate* d = delegate())
        allowed =
            d->webViewShouldStartLoadWithRequest(this, request, webViewNavigationType(qtNavigationType)).value_or(true);
    if (!allowed && isMainFrame) {
        // The engine still reports the start and the stop of a refused navigation.
        m_refused.append(url);
        while (m_refused.size() > 16)
            m_refused.removeFirst();
    }
    return allowed;
}

void WebView::loadingChanged(const QUrl& url, int status, int errorCode, const QString& errorString)
{
    if (status == QWebEngineLoadingInfo::LoadStartedStatus) {
        if (m_refused.removeOne(url)) {
            m_swallowed.append(url);
            return;
        }
        m_started.append(url);
        if (WebViewDelegate* d = delegate())
            d->webViewDidStartLoad(this);
        return;
    }
    if (m_swallowed.removeOne(url) || m_started.isEmpty())
        return;
    // The end of that load, or of the oldest one (an HTML text ends under its base address).
    if (!m_started.removeOne(url))
        m_started.removeFirst();
    WebViewDelegate* d = delegate();
    if (status == QWebEngineLoadingInfo::LoadSucceededStatus) {
        if (d)
            d->webViewDidFinishLoad(this);
        return;
    }
    const bool stopped = status == QWebEngineLoadingInfo::LoadStoppedStatus;
    qCDebug(lcPlatform) << "web view load failed:" << errorCode << errorString;
    if (d)
        d->webViewDidFailLoadWithError(this, Error{ErrorDomain, stopped ? CancelledErrorCode : errorCode, errorString});
}

} // namespace platform
