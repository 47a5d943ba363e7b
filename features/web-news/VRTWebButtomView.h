#pragma once

#include "platform/Button.h"
#include "platform/WeakDelegate.h"
#include "platform/WebViewDelegate.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace platform {
class ImageView;
class WebView;
} // namespace platform

// A 44-point browser bar for a web view: back and forward at the left, at the right a refresh
// button that becomes a spinning animation while a page loads. It makes itself the web view's
// delegate and passes every callback on to a delegate of its own, so a host keeps control of
// loading while the bar follows the web view's state. Positions follow the screen width.
class VRTWebButtomView : public QWidget, public platform::WebViewDelegate {
    Q_OBJECT
public:
    static constexpr int BackTag = 10000;
    static constexpr int ForwardTag = 10001;
    static constexpr int RefreshTag = 10002;
    static constexpr int StopTag = 10003;
    static inline const QString ImageBundle = QStringLiteral("VRTWebViewImage");

    // initWithWeb:webView:
    VRTWebButtomView(const QRect& frame, platform::WebView* webView, QWidget* parent = nullptr);
    ~VRTWebButtomView() override;

    platform::WebViewDelegate* delegate() const { return m_delegate.get(); }
    // Held weakly.
    void setDelegate(platform::WebViewDelegate* delegate) { m_delegate.set(delegate); }

    platform::WebView* webView() const;
    platform::ImageView* animationView() const { return m_animationView; }
    platform::Button* btnRefresh() const { return m_btnRefresh; }
    platform::Button* btnBack() const { return m_btnBack; }
    platform::Button* btnPre() const { return m_btnPre; }
    // None of its own; a host may set one (tag 10003, action buttonBarTouch).
    platform::Button* btnStop() const { return m_btnStop; }
    void setBtnStop(platform::Button* button) { m_btnStop = button; }

    // A button with that frame, background images for the normal, highlighted and selected
    // states, the title in white bold 24-point type, a clear background, not selected; the
    // action runs on touch-up-inside.
    static platform::Button* selectButton(const QRect& frame, std::function<void(platform::Button*)> action,
                                          const QImage& normalImg, const QImage& hightlightImg, const QImage& selectImg,
                                          const QString& title, QWidget* parent);
    // The action of every bar button, by the button's tag.
    void buttonBarTouch(platform::Button* button);

    void startLoad();
    void didLoad();
    void refreshButtonState();

    std::optional<bool> webViewShouldStartLoadWithRequest(platform::WebView* webView, const QUrl& request,
                                                          platform::WebView::NavigationType navigationType) override;
    void webViewDidStartLoad(platform::WebView* webView) override;
    void webViewDidFinishLoad(platform::WebView* webView) override;
    void webViewDidFailLoadWithError(platform::WebView* webView, const platform::Error& error) override;

private:
    void initUI();

    platform::WeakDelegate<platform::WebViewDelegate> m_delegate;
    QPointer<platform::WebView> m_webView;
    platform::ImageView* m_animationView = nullptr;
    platform::Button* m_btnRefresh = nullptr;
    platform::Button* m_btnBack = nullptr;
    platform::Button* m_btnPre = nullptr;
    QPointer<platform::Button> m_btnStop;
};
