#pragma once

#include "platform/WeakDelegate.h"

#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>

class QWebEngineView;

namespace platform {

class WebViewDelegate;

// The phone's web view on Qt WebEngine. Every load decision passes the delegate's
// should-start: navigations of the main frame and of sub-frames, http(s) ones and those to the
// application's own link schemes (urlSchemes(), registered with the engine by
// registerURLSchemes() before the application object exists). A refused navigation loads
// nothing and gives no did-start or did-fail. A request to one of the link schemes that is let
// through reaches the engine's handler of those schemes, which fails it, so nothing loads and
// the page stays as it was (the delegate hears did-start, then did-fail).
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

    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    // The link schemes whose addresses pages may load to talk to the application: "api",
    // "ios" and "civra-v7-news".
    static QStringList urlSchemes();
    // Registers them with the web engine; call once before the application object is made.
    static void registerURLSchemes();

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

    QWebEngineView* engineView() const { return m_view; }

private:
    class EnginePage;
    friend class EnginePage;

    bool shouldStart(const QUrl& url, int qtNavigationType, bool isMainFrame);
    void loadingChanged(const QUrl& url, int status, int errorCode, const QString& errorString);

    QWebEngineView* m_view = nullptr;
    EnginePage* m_page = nullptr;
    WeakDelegate<WebViewDelegate> m_delegate;
    QUrl m_pendingHTMLBase;
    bool m_hasPendingHTML = false;
    QList<QUrl> m_refused; // refused main-frame navigations whose start the engine still reports
    QList<QUrl> m_swallowed; // their starts seen, their ends still to come
    QList<QUrl> m_started; // main-frame loads under way
};

} // namespace platform
