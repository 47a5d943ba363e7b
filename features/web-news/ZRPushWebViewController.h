#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/WebViewDelegate.h"

#include <QPointer>
#include <QRect>

namespace platform {
class WebView;
}

// The web page of a push message: the message's address under the opener's title, with the
// loading overlay while a load runs; no bridge, progress bar or title tracking. The address is
// trimmed and escaped as the base web page does; one that is not http or https loads nothing.
class ZRPushWebViewController : public GWAppBaseViewController, public platform::WebViewDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ZRPushWebViewController(QObject* parent = nullptr);
    // initWithUrl:title:
    Q_INVOKABLE ZRPushWebViewController(const QString& url, const QString& title, QObject* parent = nullptr);
    ~ZRPushWebViewController() override;

    QString webURLString() const { return m_url; }
    platform::WebView* webView() const { return m_webView; }
    // The web view's frame; unset before the view loads it is (0, 64, screen width, screen
    // height - 64), or 44 instead of 64 before system version 7.
    QRect webFrame() const;
    void setWebFrame(const QRect& frame) { m_webFrame = frame; }

    void webViewDidStartLoad(platform::WebView* webView) override;
    void webViewDidFinishLoad(platform::WebView* webView) override;
    void webViewDidFailLoadWithError(platform::WebView* webView, const platform::Error& error) override;

protected:
    void viewDidLoad() override;

private:
    void initUI();

    QString m_url;
    QPointer<platform::WebView> m_webView;
    QRect m_webFrame;
};
