#pragma once

#include "base/ZRAppBaseViewController.h"
#include "platform/WebViewDelegate.h"

#include <QPointer>
#include <QRect>
#include <QUrl>
#include <memory>

class AbilityOpenManager;
class WebLoadingProgress;

namespace platform {
class BarButtonItem;
class ProgressView;
class Timer;
class WebView;
} // namespace platform

// The base web page: one address in the navigation stack, with a thin loading bar in the tint
// colour, a back button that walks the web history before it leaves the page, a close button,
// the document's title and the web command bridge. Only http and https addresses load; any
// other shows the page "no_found". Opened with an app item, it shows the item's name and
// address instead of what was set.
class VRTWebViewController : public ZRAppBaseViewController, public platform::WebViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString webPageURLString READ webPageURLString WRITE setWebPageURLString)
public:
    // The blank page's path on the camera network's web server.
    static inline const QString BlankPagePath = QStringLiteral("vizoapi/blank.jsp");

    Q_INVOKABLE explicit VRTWebViewController(QObject* parent = nullptr);
    // initWithWebURL:andWebTitle:; a missing or empty address becomes the blank page.
    Q_INVOKABLE VRTWebViewController(const QString& webURL, const QString& webTitle, QObject* parent = nullptr);
    ~VRTWebViewController() override;

    QString webPageURLString() const { return m_webPageURLString; }
    void setWebPageURLString(const QString& address) { m_webPageURLString = address; }

    platform::WebView* webView();
    platform::ProgressView* progressView();
    int progressViewRefreshCount() const;
    std::shared_ptr<platform::Timer> refreshTimer() const;
    platform::BarButtonItem* backBarButtonItem();
    platform::BarButtonItem* closeBarButtonItem();
    AbilityOpenManager* abilityOpenManager();
    QUrl lastURLRequest() const { return m_lastURLRequest; }
    // A frame below the bars; unset it reads as (0, 64, screen width, screen height - 64),
    // 44 instead of 64 before system version 7.
    QRect webFrame() const;
    void setWebFrame(const QRect& frame) { m_webFrame = frame; }

    // The blank page on the camera network's web server.
    static QString blankPageURLString();
    // The address as loaded: trimmed of white space and line ends and percent-escaped as
    // UTF-8, leaving "!*'();:@&=+$,/?%#[]" as they are; empty unless http or https.
    static QUrl loadableURL(const QString& address);

    Q_INVOKABLE void reloadWebURL(const QString& webURL);
    void requestURLWithString();
    void noFoundHtml();
    // The application's page "no_found" in the web view.
    static void loadNoFoundHtml(platform::WebView* webView);

    void backBarButtonItemTouched();
    void closeBarButtonItemTouched();
    void loadBackButtonItemIfNeeded();
    void reloadLeftBarButtonItems();
    bool isRootViewController() const;
    // The web view shows the page's own address again.
    bool backToHomePage();

    void startLoadingProgressView();
    void updateProgress();
    void stopLoadingProgressView();
    double progress() const;

    // Web view delegate.
    std::optional<bool> webViewShouldStartLoadWithRequest(platform::WebView* webView, const QUrl& request,
                                                          platform::WebView::NavigationType navigationType) override;
    void webViewDidStartLoad(platform::WebView* webView) override;
    void webViewDidFinishLoad(platform::WebView* webView) override;
    void webViewDidFailLoadWithError(platform::WebView* webView, const platform::Error& error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    // Places the web view between the layout guides and the bar under the top one.
    void layoutWebView();

private:
    QString m_webPageURLString;
    QPointer<platform::WebView> m_webView;
    WebLoadingProgress* m_progress = nullptr;
    QPointer<platform::BarButtonItem> m_backBarButtonItem;
    QPointer<platform::BarButtonItem> m_closeBarButtonItem;
    QPointer<AbilityOpenManager> m_abilityOpenManager;
    QUrl m_lastURLRequest;
    QRect m_webFrame;
};
