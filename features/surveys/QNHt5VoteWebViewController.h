#pragma once

#include "platform/ViewController.h"
#include "platform/WebView.h"
#include "platform/WebViewDelegate.h"

#include <QPointer>
#include <memory>

class WebLoadingProgress;

namespace platform {
class BarButtonItem;
class ProgressView;
class Timer;
} // namespace platform

// A vote the station publishes as a web page: the address with "?&uid=" and the user's id
// appended, a thin loading bar, the page's title, and the hand-off to the native login when the
// page asks for it (an address holding "ios://zorarivarozidaza2"). The address is never logged.
class QNHt5VoteWebViewController : public platform::ViewController, public platform::WebViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString webPageURLString READ webPageURLString WRITE setWebPageURLString)
    Q_PROPERTY(QObject* target READ targetObject WRITE setTargetObject)
public:
    static inline const QString LoginMarker = QStringLiteral("ios://zorarivarozidaza2");

    Q_INVOKABLE explicit QNHt5VoteWebViewController(QObject* parent = nullptr);
    ~QNHt5VoteWebViewController() override;

    QString webPageURLString() const { return m_webPageURLString; }
    void setWebPageURLString(const QString& address) { m_webPageURLString = address; }
    platform::ViewController* target() const { return m_target; }
    void setTarget(platform::ViewController* target) { m_target = target; }
    QObject* targetObject() const;
    void setTargetObject(QObject* target);

    platform::WebView* webView();
    platform::ProgressView* progressView();
    int progressViewRefreshCount() const;
    std::shared_ptr<platform::Timer> refreshTimer() const;
    platform::BarButtonItem* backBarButtonItem();
    platform::BarButtonItem* closeBarButtonItem();

    // The address with the user's id: webPageURLString + "?&uid=" (+ the id when logged in).
    static QString addressWithUser(const QString& address);
    void reloadDataSource();
    void reloadLeftBarButtonItems();
    bool isRootViewController() const;
    void backBarButtonItemTouched();
    void closeBarButtonItemTouched();
    void login();

    std::optional<bool> webViewShouldStartLoadWithRequest(platform::WebView* webView, const QUrl& request,
                                                          platform::WebView::NavigationType navigationType) override;
    void webViewDidStartLoad(platform::WebView* webView) override;
    void webViewDidFinishLoad(platform::WebView* webView) override;
    void webViewDidFailLoadWithError(platform::WebView* webView, const platform::Error& error) override;

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    QString m_webPageURLString;
    QPointer<platform::ViewController> m_target;
    QPointer<platform::WebView> m_webView;
    WebLoadingProgress* m_progress = nullptr;
    QPointer<platform::BarButtonItem> m_backBarButtonItem;
    QPointer<platform::BarButtonItem> m_closeBarButtonItem;
};
