#pragma once

#include "platform/ViewController.h"
#include "platform/WebViewDelegate.h"

#include <QPointer>
#include <functional>
#include <memory>

class QMediaPlayer;
class WebLoadingProgress;

namespace platform {
class BarButtonItem;
class ProgressView;
class Timer;
class WebView;
} // namespace platform

// The station's activity page ("活动"). Opened without an address it asks the station for the
// activity ("activity/get_status") and loads its address with "?&uid=" and the user's id; it
// has the base web page's loading bar and back and close buttons, a share button, and plays
// "shakeMusic.mp3" when the page navigates to an address holding "ios://quenlowenhuodong"
// (that navigation still goes ahead). No web command bridge.
class QNWebViewController : public platform::ViewController, public platform::WebViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString webPageURLString READ webPageURLString WRITE setWebPageURLString)
public:
    static inline const QString ShakeMarker = QStringLiteral("ios://quenlowenhuodong");
    static inline const QString StatusPath = QStringLiteral("activity/get_status");

    Q_INVOKABLE explicit QNWebViewController(QObject* parent = nullptr);
    ~QNWebViewController() override;

    // Whether an activity runs: "ret" 0 and a "data"."status" other than 0; any failure is false.
    static void isHasActivity(std::function<void(bool hasActivity)> completion);

    QString webPageURLString() const { return m_webPageURLString; }
    void setWebPageURLString(const QString& address) { m_webPageURLString = address; }

    platform::WebView* webView();
    platform::ProgressView* progressView();
    int progressViewRefreshCount() const;
    std::shared_ptr<platform::Timer> refreshTimer() const;
    platform::BarButtonItem* backBarButtonItem();
    platform::BarButtonItem* closeBarButtonItem();
    // The player of the last shake sound.
    QMediaPlayer* player() const;

    Q_INVOKABLE void reloadWebURL(const QString& address);
    void requestURLWithString();
    void reloadDataSource();
    void share();
    void playAudio();

    void backBarButtonItemTouched();
    void closeBarButtonItemTouched();
    void loadBackButtonItemIfNeeded();
    void reloadLeftBarButtonItems();
    bool isRootViewController() const;

    void startLoadingProgressView();
    void updateProgress();
    void stopLoadingProgressView();
    double progress() const;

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
    void layoutWebView();

    QString m_webPageURLString;
    QPointer<platform::WebView> m_webView;
    WebLoadingProgress* m_progress = nullptr;
    QPointer<platform::BarButtonItem> m_backBarButtonItem;
    QPointer<platform::BarButtonItem> m_closeBarButtonItem;
    QPointer<QMediaPlayer> m_player;
};
