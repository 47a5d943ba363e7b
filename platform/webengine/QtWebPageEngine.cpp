/*
 * Drives one Qt WebEngine view and page for a Client, turning the engine's navigation types and
 * load states into WebPageEngine's own. The client is asked at once whether a navigation may
 * start, while the initiator of a link-scheme request reaches it through a queued call; the end of
 * that load may therefore be reported first. All instances share the default profile, and with it
 * the user agent and the link-scheme handler. The client is held as a plain pointer and has to
 * outlive the engine object.
 */
#include "QtWebPageEngine.h"

#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace platform {

namespace {

// Requests to the link schemes that a page let through: nothing is behind them.
class LinkSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    // A job has to be answered or failed, or its request would stay open.
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestAborted); }
};

// Runs for each engine made, but does its work once per profile, so the schemes given by later
// calls for the same profile are ignored. The handler is a child of the profile and lives as long
// as it does.
void installLinkSchemeHandler(QWebEngineProfile* profile, const QStringList& schemes)
{
    // A QPointer goes null with its profile, so a new profile that happens to get the same address
    // is not mistaken for the old one.
    static QPointer<QWebEngineProfile> installedOn;
    if (installedOn == profile)
        return;
    auto* handler = new LinkSchemeHandler(profile);
    for (const QString& scheme : schemes) {
        // A scheme that already has a handler keeps it.
        if (!profile->urlSchemeHandler(scheme.toLatin1()))
            profile->installUrlSchemeHandler(scheme.toLatin1(), handler);
    }
    installedOn = profile;
}

// Redirect stays a value of its own so that the client can treat it differently; types without a
// counterpart, such as a typed address, become Other.
WebPageEngine::Navigation navigation(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return WebPageEngine::Navigation::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted: return WebPageEngine::Navigation::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward: return WebPageEngine::Navigation::BackForward;
    case QWebEnginePage::NavigationTypeReload: return WebPageEngine::Navigation::Reload;
    case QWebEnginePage::NavigationTypeRedirect: return WebPageEngine::Navigation::Redirect;
    default: return WebPageEngine::Navigation::Other;
    }
}

WebPageEngine::LoadStatus loadStatus(QWebEngineLoadingInfo::LoadStatus status)
{
    switch (status) {
    case QWebEngineLoadingInfo::LoadStartedStatus: return WebPageEngine::LoadStatus::Started;
    case QWebEngineLoadingInfo::LoadStoppedStatus: return WebPageEngine::LoadStatus::Stopped;
    case QWebEngineLoadingInfo::LoadSucceededStatus: return WebPageEngine::LoadStatus::Succeeded;
    default: return WebPageEngine::LoadStatus::Failed;
    }
}

} // namespace

// Tells the client the initiator of each link-scheme request of a frame.
class QtWebPageEngine::RequestInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    RequestInterceptor(QObject* parent, Client* client, const QStringList& schemes)
        : QWebEngineUrlRequestInterceptor(parent)
        , m_client(client)
        , m_schemes(schemes)
    {
    }
    // Only observes: info is never changed, so the request goes on to the scheme handler. Resource
    // types other than frame documents, such as images and scripts, are passed over even when they
    // use a link scheme. The address and initiator are copied into the queued call because info is
    // valid only during this one, and the call is dropped if the interceptor is destroyed before
    // it runs.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const auto type = info.resourceType();
        // The scheme is lowered but the list is compared as it stands, so linkSchemes must hold
        // lower-case names: "api" matches, an entry "Api" never would.
        if ((type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame
             || type == QWebEngineUrlRequestInfo::ResourceTypeSubFrame)
            && m_schemes.contains(info.requestUrl().scheme().toLower())) {
            // Later, on the main thread, so that the client may do anything with the page.
            QMetaObject::invokeMethod(
                this,
                [this, url = info.requestUrl(), initiator = info.initiator()] { m_client->linkRequested(url, initiator); },
                Qt::QueuedConnection);
        }
    }

private:
    Client* m_client;
    QStringList m_schemes;
};

class QtWebPageEngine::EnginePage : public QWebEnginePage {
public:
    EnginePage(QWebEngineProfile* profile, QObject* parent, Client* client)
        : QWebEnginePage(profile, parent)
        , m_client(client)
    {
    }

protected:
    // The engine needs the answer on return, so the client cannot put off its decision; to learn
    // more first, it has to accept and wait for linkRequested(). False drops the navigation.
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        return m_client->acceptNavigation(url, navigation(type), isMainFrame);
    }

private:
    Client* m_client;
};

// The profile is prepared before the page exists, so the first request already has the right user
// agent and a handler for the link schemes.
QtWebPageEngine::QtWebPageEngine(Client* client, QWidget* parent, const QString& userAgent,
                                 const QStringList& linkSchemes)
{
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    // An empty userAgent keeps what the profile has. A different one applies to every page on the
    // shared profile, including those of other engine objects.
    if (!userAgent.isEmpty() && profile->httpUserAgent() != userAgent)
        profile->setHttpUserAgent(userAgent);
    installLinkSchemeHandler(profile, linkSchemes);

    m_view = new QWebEngineView(parent);
    m_page = new EnginePage(profile, m_view, client);
    m_view->setPage(m_page);
    // A phone's web view scrolls without the desktop's scroll bars.
    m_page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    // A child of the page, so that no link request is told once the page has gone.
    m_interceptor = new RequestInterceptor(m_page, client, linkSchemes);
    m_page->setUrlRequestInterceptor(m_interceptor);
    // The page is the connection's context and the lambda holds only client, so reports stop with
    // the page and do not depend on this object.
    QObject::connect(m_page, &QWebEnginePage::loadingChanged, m_page, [client](const QWebEngineLoadingInfo& info) {
        client->loadingChanged(info.url(), loadStatus(info.status()), info.errorCode(), info.errorString());
    });
}

// The page's signals are cut first, so a load that ends because of the teardown is not reported to
// a client that may itself be going away.
QtWebPageEngine::~QtWebPageEngine()
{
    // The page goes first, while the view it draws into still exists.
    m_page->disconnect();
    m_view->setPage(nullptr);
    delete m_page;
    delete m_view;
}

// The engine keeps ownership and deletes the widget in its destructor; callers may place it in a
// layout but must not delete it.
QWidget* QtWebPageEngine::view() const
{
    return m_view;
}

void QtWebPageEngine::load(const QUrl& url)
{
    m_page->load(url);
}

// Qt WebEngine passes the text on as a percent-encoded data: URL and does not load content above 2
// MB. Encoding counts towards that: a single "<" becomes the three characters "%3C".
void QtWebPageEngine::setHtml(const QString& html, const QUrl& baseURL)
{
    m_page->setHtml(html, baseURL);
}

QUrl QtWebPageEngine::url() const
{
    return m_page->url();
}

QString QtWebPageEngine::title() const
{
    return m_page->title();
}

bool QtWebPageEngine::canGoBack() const
{
    return m_page->history()->canGoBack();
}

bool QtWebPageEngine::canGoForward() const
{
    return m_page->history()->canGoForward();
}

void QtWebPageEngine::goBack()
{
    m_page->history()->back();
}

void QtWebPageEngine::goForward()
{
    m_page->history()->forward();
}

void QtWebPageEngine::reload()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

void QtWebPageEngine::stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

// Runs in the main frame. The application world sees the same document as the page but has its own
// script variables, so code there can reach what addFrameScript() scripts define, while page
// scripts cannot; the main world is the page's own. Values come back later, and an empty result
// selects the call without a callback.
void QtWebPageEngine::runJavaScript(const QString& script, bool applicationWorld,
                                    std::function<void(const QVariant&)> result)
{
    const quint32 world = applicationWorld ? QWebEngineScript::ApplicationWorld : QWebEngineScript::MainWorld;
    if (result)
        m_page->runJavaScript(script, world, std::move(result));
    else
        m_page->runJavaScript(script, world);
}

// Affects documents created from now on; one already loaded does not get the script until it is
// loaded again.
void QtWebPageEngine::addFrameScript(const QString& name, const QString& source)
{
    QWebEngineScript script;
    script.setName(name);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    // At this point the script runs before the page's own scripts, so its listeners are in place
    // before any of them acts; the document's elements do not exist yet.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // Without this only the main frame would get the script, and sub-frames would have nothing
    // listening in them.
    script.setRunsOnSubFrames(true);
    script.setSourceCode(source);
    m_page->scripts().insert(script);
}

} // namespace platform
