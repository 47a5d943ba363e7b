#pragma once

#include "platform/WeakDelegate.h"
#include "platform/WebPageEngine.h"
#include "platform/WebOrigin.h"

#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

class QLabel;

namespace platform {

class WebEngineModule;
class WebViewDelegate;

// The phone's web view on Qt WebEngine, which lives in a module loaded when the first web view is
// made (engineModule()); where it cannot load, the view shows why and every load fails with
// ErrorDomain's code ModuleMissingErrorCode. Every load decision passes the delegate's
// should-start: navigations of the main frame and of sub-frames, http(s) ones and those to the
// application's own link schemes (urlSchemes(), registered with the engine as its module loads,
// before the engine starts). A refused navigation loads
// nothing and gives no did-start or did-fail. A request to one of the link schemes that is let
// through reaches the engine's handler of those schemes, which fails it, so nothing loads and
// the page stays as it was (the delegate hears did-start, then did-fail). A server's redirect to
// one of the link schemes is refused without asking the delegate: it comes from no document, and
// the engine would report the document that began the navigation (the page holding the frame or
// following the link) as its initiator; a main-frame load it ends fails.
//
// The delegate learns which frame asked for a link-scheme request: the engine lets such a
// navigation start and reports, through the page's request interceptor, the origin of the
// document that initiated it (the engine's request initiator); should-start is asked then, with
// requestOrigin() telling that origin. For other navigations the initiator is not known when
// the load is decided, and requestOrigin() is opaque.
//
// Loads of the main frame give did-start, then did-finish or did-fail (a stopped load fails
// with ErrorDomain's code -999). Scripts run without waiting; a result callback, when given,
// receives the script's value later on the main thread (never once the view has gone).
// The profile's user agent is the registered default "UserAgent" when there is one.
class WebView : public QWidget {
    Q_OBJECT
public:
    enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

    static inline const QString ErrorDomain = QStringLiteral("WebViewErrorDomain");
    static constexpr int CancelledErrorCode = -999;
    static constexpr int ModuleMissingErrorCode = -1;

    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    // The link schemes whose addresses pages may load to talk to the application: "api",
    // "ios" and "civra-v7-news".
    static QStringList urlSchemes();
    // The web engine's module, loaded (and given the link schemes) on the first call; null, with
    // the reason in error, when it cannot be loaded. It is looked for beside the executable, then
    // in the build's module folder.
    static WebEngineModule* engineModule(QString* error = nullptr);

    WebViewDelegate* delegate() const;
    // Held weakly.
    void setDelegate(WebViewDelegate* delegate);

    void loadRequest(const QUrl& request);
    // Loads the text as the document of baseURL (about:blank when empty); should-start is
    // asked with that address.
    void loadHTMLString(const QString& html, const QUrl& baseURL = {});

    // The address of the document shown (empty before the first load).
    QUrl request() const;
    // The document's title, or its address when it has none (the engine's page title).
    QString title() const;
    bool canGoBack() const;
    bool canGoForward() const;
    bool isLoading() const { return !m_started.isEmpty(); }

    void goBack();
    void goForward();
    void reload();
    void stopLoading();

    void evaluateJavaScript(const QString& script, std::function<void(const QVariant&)> result = {});
    // Runs the script in every frame whose document has that origin: the main frame directly,
    // sub-frames through a message that only this view's own frame script hears (a frame of an
    // opaque origin takes a script meant for an opaque origin). No result.
    void evaluateJavaScriptInFrames(const WebOrigin& origin, const QString& script);

    // Inside should-start: the origin of the document that asked for the request (see above).
    WebOrigin requestOrigin() const { return m_requestOrigin; }
    // The origin of the document shown in the main frame.
    WebOrigin origin() const;

    // The widget that shows the page (or the reason the engine is missing).
    QWidget* contentView() const { return m_contentView; }

private:
    class EngineClient;

    // A link-scheme navigation let through to learn its initiator, its decision still to come.
    struct PendingLink {
        QUrl url;
        NavigationType navigationType = NavigationType::Other;
        bool isMainFrame = false;
        bool startSeen = false;
        // Its end, when the engine reported it before the decision: status, code, text.
        std::optional<std::tuple<WebPageEngine::LoadStatus, int, QString>> end;
    };

    bool shouldStart(const QUrl& url, NavigationType navigationType, bool isMainFrame, bool redirected);
    bool askDelegate(const QUrl& request, NavigationType navigationType, const WebOrigin& origin);
    void linkRequested(const QUrl& url, const QUrl& initiator);
    void installFrameScript();
    void loadingChanged(const QUrl& url, WebPageEngine::LoadStatus status, int errorCode, const QString& errorString);
    void loadEnded(WebPageEngine::LoadStatus status, int errorCode, const QString& errorString);
    // Without the engine: the load fails as soon as the caller is done.
    void failWithoutEngine();

    std::unique_ptr<EngineClient> m_client;
    std::unique_ptr<WebPageEngine> m_page; // null when the engine's module is missing
    QWidget* m_contentView = nullptr;
    QString m_engineError;
    WeakDelegate<WebViewDelegate> m_delegate;
    QUrl m_pendingHTMLBase;
    bool m_hasPendingHTML = false;
    QList<QUrl> m_refused; // refused main-frame navigations whose start the engine still reports
    QList<QUrl> m_swallowed; // their starts seen, their ends still to come
    QList<QUrl> m_started; // main-frame loads under way
    QList<PendingLink> m_pendingLinks;
    WebOrigin m_requestOrigin;
    QString m_frameToken; // known to this view's frame script only, never to the pages
};

} // namespace platform
