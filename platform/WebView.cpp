#include "platform/WebView.h"

#include "platform/Logging.h"
#include "platform/UserDefaults.h"
#include "platform/WebEngineModule.h"
#include "platform/WebViewDelegate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPluginLoader>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace platform {

namespace {

WebView::NavigationType webViewNavigationType(WebPageEngine::Navigation type)
{
    switch (type) {
    case WebPageEngine::Navigation::LinkClicked: return WebView::NavigationType::LinkClicked;
    case WebPageEngine::Navigation::FormSubmitted: return WebView::NavigationType::FormSubmitted;
    case WebPageEngine::Navigation::BackForward: return WebView::NavigationType::BackForward;
    case WebPageEngine::Navigation::Reload: return WebView::NavigationType::Reload;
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

// Hands the page's reports to the view.
class WebView::EngineClient : public WebPageEngine::Client {
public:
    explicit EngineClient(WebView* owner)
        : m_owner(owner)
    {
    }
    bool acceptNavigation(const QUrl& url, WebPageEngine::Navigation type, bool isMainFrame) override
    {
        return m_owner->shouldStart(url, webViewNavigationType(type), isMainFrame,
                                    type == WebPageEngine::Navigation::Redirect);
    }
    void linkRequested(const QUrl& url, const QUrl& initiator) override { m_owner->linkRequested(url, initiator); }
    void loadingChanged(const QUrl& url, WebPageEngine::LoadStatus status, int errorCode,
                        const QString& errorString) override
    {
        m_owner->loadingChanged(url, status, errorCode, errorString);
    }

private:
    WebView* m_owner;
};

QStringList WebView::urlSchemes()
{
    return {QStringLiteral("api"), QStringLiteral("ios"), QStringLiteral("civra-v7-news")};
}

WebEngineModule* WebView::engineModule(QString* error)
{
    static WebEngineModule* module = nullptr;
    static QString failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const QString name = QStringLiteral("libcitymedia_webengine.so");
        QStringList places{QCoreApplication::applicationDirPath()};
#ifdef CITYMEDIA_MODULE_DIR
        places.append(QStringLiteral(CITYMEDIA_MODULE_DIR));
#endif
        QStringList reasons;
        for (const QString& place : std::as_const(places)) {
            const QString path = QDir(place).filePath(name);
            if (!QFileInfo::exists(path))
                continue;
            QPluginLoader loader(path);
            module = qobject_cast<WebEngineModule*>(loader.instance());
            if (module)
                break;
            reasons.append(loader.errorString());
        }
        if (module) {
            module->registerURLSchemes(urlSchemes());
        } else {
            failure = reasons.isEmpty() ? QStringLiteral("%1 was not found in %2").arg(name, places.join(u", "))
                                        : reasons.join(u"; ");
            qCWarning(lcPlatform) << "web engine module not loaded:" << failure;
        }
    }
    if (error)
        *error = failure;
    return module;
}

WebView::WebView(QWidget* parent)
    : QWidget(parent)
    , m_client(std::make_unique<EngineClient>(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (WebEngineModule* module = engineModule(&m_engineError)) {
        const QString agent = UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("UserAgent"));
        m_page = module->createPage(m_client.get(), this, agent, urlSchemes());
        m_contentView = m_page->view();
        installFrameScript();
    } else {
        // The reason goes to the log; the page says it in the application's language.
        auto* label = new QLabel(QStringLiteral("网页无法显示：网页组件未能加载。"), this);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        m_contentView = label;
    }
    layout->addWidget(m_contentView);
}

WebView::~WebView()
{
    // The page goes while the view it draws into still exists.
    m_page.reset();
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
    if (!m_page)
        return failWithoutEngine();
    m_page->load(request);
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseURL)
{
    if (!m_page)
        return failWithoutEngine();
    m_pendingHTMLBase = baseURL.isEmpty() ? QUrl(QStringLiteral("about:blank")) : baseURL;
    m_hasPendingHTML = true;
    m_page->setHtml(html, baseURL);
}

void WebView::failWithoutEngine()
{
    QTimer::singleShot(0, this, [this] {
        if (WebViewDelegate* d = delegate())
            d->webViewDidFailLoadWithError(this, Error{ErrorDomain, ModuleMissingErrorCode, m_engineError});
    });
}

QUrl WebView::request() const
{
    if (!m_page)
        return {};
    // An HTML text without a base address shows as about:blank, not as its data: form.
    const QUrl url = m_page->url();
    return url.scheme() == QLatin1String("data") ? QUrl(QStringLiteral("about:blank")) : url;
}

QString WebView::title() const
{
    return m_page ? m_page->title() : QString();
}

bool WebView::canGoBack() const
{
    return m_page && m_page->canGoBack();
}

bool WebView::canGoForward() const
{
    return m_page && m_page->canGoForward();
}

void WebView::goBack()
{
    if (m_page)
        m_page->goBack();
}

void WebView::goForward()
{
    if (m_page)
        m_page->goForward();
}

void WebView::reload()
{
    if (m_page)
        m_page->reload();
}

void WebView::stopLoading()
{
    if (m_page)
        m_page->stop();
}

void WebView::installFrameScript()
{
    m_frameToken = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_page->addFrameScript(QStringLiteral("citymedia-frames"),
                           QString::fromLatin1(FrameScript).arg(scriptString(m_frameToken)));
}

WebOrigin WebView::origin() const
{
    return m_page ? WebOrigin::fromUrl(m_page->url()) : WebOrigin();
}

void WebView::evaluateJavaScriptInFrames(const WebOrigin& origin, const QString& script)
{
    if (!m_page)
        return;
    const WebOrigin main = this->origin();
    if (origin.isOpaque() ? main.isOpaque() : main == origin)
        m_page->runJavaScript(script, false, {});
    m_page->runJavaScript(QString::fromLatin1(DeliveryScript)
                              .arg(scriptString(m_frameToken), scriptString(origin.toString()), scriptString(script)),
                          true, {});
}

void WebView::evaluateJavaScript(const QString& script, std::function<void(const QVariant&)> result)
{
    if (!m_page)
        return;
    if (!result) {
        m_page->runJavaScript(script, false, {});
        return;
    }
    QPointer<WebView> self(this);
    m_page->runJavaScript(script, false, [self, result = std::move(result)](const QVariant& value) {
        if (self)
            result(value);
    });
}

bool WebView::shouldStart(const QUrl& url, NavigationType navigationType, bool isMainFrame, bool redirected)
{
    if (isLinkScheme(url)) {
        if (redirected) {
            // A server sent the frame there: no document asked for it, and the engine would name
            // the document that started the navigation, not the server.
            qCInfo(lcPlatform) << "web view: refused a redirect to" << url.scheme() + QLatin1Char(':');
            return false;
        }
        // Asked once the interceptor has told who initiated it; nothing loads behind it anyway.
        m_pendingLinks.append({url, navigationType, isMainFrame, false, std::nullopt});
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
    const bool allowed = askDelegate(request, navigationType, WebOrigin());
    if (!allowed && isMainFrame && !redirected) {
        // The engine still reports the start and the stop of a refused navigation (a refused
        // redirect ends the load already started).
        m_refused.append(url);
        while (m_refused.size() > 16)
            m_refused.removeFirst();
    }
    return allowed;
}

bool WebView::askDelegate(const QUrl& request, NavigationType navigationType, const WebOrigin& origin)
{
    WebViewDelegate* d = delegate();
    if (!d)
        return true;
    const WebOrigin outer = std::exchange(m_requestOrigin, origin);
    const bool allowed =
        d->webViewShouldStartLoadWithRequest(this, request, navigationType).value_or(true);
    m_requestOrigin = outer;
    return allowed;
}

void WebView::linkRequested(const QUrl& url, const QUrl& initiator)
{
    // Only a navigation should-start let through is asked about.
    const auto pending = std::find_if(m_pendingLinks.begin(), m_pendingLinks.end(),
                                      [&](const PendingLink& link) { return link.url == url; });
    if (pending == m_pendingLinks.end())
        return;
    const PendingLink link = *pending;
    m_pendingLinks.erase(pending);
    // No initiator: an opaque document (a data: or sandboxed frame) or none at all.
    const bool allowed = askDelegate(url, link.navigationType, WebOrigin::fromUrl(initiator));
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

void WebView::loadingChanged(const QUrl& url, WebPageEngine::LoadStatus status, int errorCode,
                             const QString& errorString)
{
    if (status == WebPageEngine::LoadStatus::Started) {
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

void WebView::loadEnded(WebPageEngine::LoadStatus status, int errorCode, const QString& errorString)
{
    WebViewDelegate* d = delegate();
    if (status == WebPageEngine::LoadStatus::Succeeded) {
        if (d)
            d->webViewDidFinishLoad(this);
        return;
    }
    const bool stopped = status == WebPageEngine::LoadStatus::Stopped;
    qCDebug(lcPlatform) << "web view load failed:" << errorCode << errorString;
    if (d)
        d->webViewDidFailLoadWithError(this, Error{ErrorDomain, stopped ? CancelledErrorCode : errorCode, errorString});
}

} // namespace platform
