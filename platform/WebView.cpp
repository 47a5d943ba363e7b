#include "platform/WebView.h"

#include "platform/Logging.h"
#include "platform/UserDefaults.h"
#include "platform/WebViewDelegate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <utility>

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

bool isLinkScheme(const QUrl& url)
{
    return WebView::urlSchemes().contains(url.scheme().toLower());
}

// A text as a JavaScript string literal.
QString scriptString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Runs in every frame, in the application's script world: a message from the top frame that
// carries the view's token and this frame's origin is a script to run in the page. The page's own
// listeners never see these messages.
const char* const FrameScript = R"JS((function (token) {
  window.addEventListener('message', function (event) {
    var data = event.data;
    if (window === window.top || event.source !== window.top || !data || data.token !== token)
      return;
    event.stopImmediatePropagation();
    if (data.origin !== self.origin)
      return;
    var script = document.createElement('script');
    script.textContent = data.script;
    (document.head || document.documentElement).appendChild(script);
    script.remove();
  }, true);
})(%1);)JS";

// Runs in the top frame, in the application's script world: hands the script to every sub-frame
// of the origin (for an opaque origin, to all; each frame checks its own origin).
const char* const DeliveryScript = R"JS((function (token, origin, script) {
  var message = {token: token, origin: origin, script: script};
  (function walk(parent) {
    for (var i = 0; i < parent.length; i++) {
      var frame = parent[i];
      try { frame.postMessage(message, origin === 'null' ? '*' : origin); } catch (e) {}
      walk(frame);
    }
  })(window);
})(%1, %2, %3);)JS";

} // namespace

// Tells the view the initiator of each link-scheme navigation, before the request is made.
class WebView::RequestInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    RequestInterceptor(WebView* owner)
        : QWebEngineUrlRequestInterceptor(owner)
        , m_owner(owner)
    {
    }
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const auto type = info.resourceType();
        if ((type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame
             || type == QWebEngineUrlRequestInfo::ResourceTypeSubFrame)
            && isLinkScheme(info.requestUrl())) {
            // Later, on the main thread, so that the delegate may do anything with the view.
            QMetaObject::invokeMethod(
                m_owner,
                [owner = QPointer<WebView>(m_owner), url = info.requestUrl(), initiator = info.initiator()] {
                    if (owner)
                        owner->linkRequested(url, initiator);
                },
                Qt::QueuedConnection);
        }
    }

private:
    WebView* m_owner;
};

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
    m_interceptor = new RequestInterceptor(this);
    m_page->setUrlRequestInterceptor(m_interceptor);
    installFrameScript();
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

void WebView::installFrameScript()
{
    m_frameToken = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QWebEngineScript script;
    script.setName(QStringLiteral("citymedia-frames"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QString::fromLatin1(FrameScript).arg(scriptString(m_frameToken)));
    m_page->scripts().insert(script);
}

WebOrigin WebView::origin() const
{
    return WebOrigin::fromUrl(m_page->url());
}

void WebView::evaluateJavaScriptInFrames(const WebOrigin& origin, const QString& script)
{
    const WebOrigin main = this->origin();
    if (origin.isOpaque() ? main.isOpaque() : main == origin)
        m_page->runJavaScript(script);
    m_page->runJavaScript(QString::fromLatin1(DeliveryScript)
                              .arg(scriptString(m_frameToken), scriptString(origin.toString()), scriptString(script)),
                          QWebEngineScript::ApplicationWorld);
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
    if (isLinkScheme(url)) {
        // Asked once the interceptor has told who initiated it; nothing loads behind it anyway.
        m_pendingLinks.append({url, qtNavigationType, isMainFrame, false});
        while (m_pendingLinks.size() > 16)
            m_pendingLinks.removeFirst();
        return true;
    }
    QUrl request = url;
    // An HTML text is asked about as the address it stands for, not as its data: form.
    if (m_hasPendingHTML && isMainFrame && url.scheme() == QLatin1String("data")) {
        request = m_pendingHTMLBase;
        m_hasPendingHTML = false;
    }
    const bool allowed = askDelegate(request, qtNavigationType, WebOrigin());
    if (!allowed && isMainFrame) {
        // The engine still reports the start and the stop of a refused navigation.
        m_refused.append(url);
        while (m_refused.size() > 16)
            m_refused.removeFirst();
    }
    return allowed;
}

bool WebView::askDelegate(const QUrl& request, int qtNavigationType, const WebOrigin& origin)
{
    WebViewDelegate* d = delegate();
    if (!d)
        return true;
    const WebOrigin outer = std::exchange(m_requestOrigin, origin);
    const bool allowed =
        d->webViewShouldStartLoadWithRequest(this, request, webViewNavigationType(qtNavigationType)).value_or(true);
    m_requestOrigin = outer;
    return allowed;
}

void WebView::linkRequested(const QUrl& url, const QUrl& initiator)
{
    PendingLink link{url, QWebEnginePage::NavigationTypeOther, false, false};
    for (qsizetype i = 0; i < m_pendingLinks.size(); ++i) {
        if (m_pendingLinks.at(i).url == url) {
            link = m_pendingLinks.takeAt(i);
            break;
        }
    }
    // No initiator: an opaque document (a data: or sandboxed frame) or none at all.
    const bool allowed = askDelegate(url, link.qtNavigationType, WebOrigin::fromUrl(initiator));
    if (!link.isMainFrame)
        return;
    if (!link.startSeen) {
        if (!allowed)
            m_refused.append(url);
        return;
    }
    if (!allowed) {
        if (!link.end)
            m_swallowed.append(url);
        return;
    }
    if (WebViewDelegate* d = delegate())
        d->webViewDidStartLoad(this);
    if (link.end) {
        const auto& [status, errorCode, errorString] = *link.end;
        loadEnded(status, errorCode, errorString);
        return;
    }
    m_started.append(url);
}

void WebView::loadingChanged(const QUrl& url, int status, int errorCode, const QString& errorString)
{
    if (status == QWebEngineLoadingInfo::LoadStartedStatus) {
        for (PendingLink& link : m_pendingLinks) {
            if (link.isMainFrame && !link.startSeen && link.url == url) {
                link.startSeen = true; // reported once the delegate has decided
                return;
            }
        }
        if (m_refused.removeOne(url)) {
            m_swallowed.append(url);
            return;
        }
        m_started.append(url);
        if (WebViewDelegate* d = delegate())
            d->webViewDidStartLoad(this);
        return;
    }
    for (PendingLink& link : m_pendingLinks) {
        if (link.startSeen && !link.end && link.url == url) {
            link.end = std::make_tuple(status, errorCode, errorString); // reported with the decision
            return;
        }
    }
    if (m_swallowed.removeOne(url) || m_started.isEmpty())
        return;
    // The end of that load, or of the oldest one (an HTML text ends under its base address).
    if (!m_started.removeOne(url))
        m_started.removeFirst();
    loadEnded(status, errorCode, errorString);
}

void WebView::loadEnded(int status, int errorCode, const QString& errorString)
{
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
