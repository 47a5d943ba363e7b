#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/WebViewDelegate.h"

#include <QPointer>
#include <QRect>

class AbilityOpenManager;

namespace platform {
class WebView;
}

// A plain web page whose scripts may call the command bridge: the about address of the settings
// pages, or a stored push message's address. The loading overlay covers it while a load runs; a
// failed load shows the bundle's "no_found.html".
class ZRAboutWebViewController : public GWAppBaseViewController, public platform::WebViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString webPageURLString READ webPageURLString WRITE setWebPageURLString)
public:
    Q_INVOKABLE explicit ZRAboutWebViewController(QObject* parent = nullptr);
    // initWithWebURL:andWebTitle: an empty address becomes the camera service's blank page.
    Q_INVOKABLE ZRAboutWebViewController(const QString& url, const QString& title, QObject* parent = nullptr);
    ~ZRAboutWebViewController() override;

    QString webPageURLString() const { return m_webPageURLString; }
    void setWebPageURLString(const QString& url) { m_webPageURLString = url; }
    QRect webFrame() const;
    void setWebFrame(const QRect& frame) { m_webFrame = frame; }
    platform::WebView* webView() const { return m_webView; }
    AbilityOpenManager* abilityOpenManager();

    std::optional<bool> webViewShouldStartLoadWithRequest(platform::WebView* webView, const QUrl& request,
                                                          platform::WebView::NavigationType type) override;
    void webViewDidStartLoad(platform::WebView* webView) override;
    void webViewDidFinishLoad(platform::WebView* webView) override;
    void webViewDidFailLoadWithError(platform::WebView* webView, const platform::Error& error) override;

protected:
    void viewDidLoad() override;

private:
    QString m_webPageURLString;
    QPointer<platform::WebView> m_webView;
    QPointer<AbilityOpenManager> m_abilityOpenManager;
    QRect m_webFrame;
};
