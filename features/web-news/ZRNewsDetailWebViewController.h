#pragma once

#include "base/GWAppBaseViewController.h"
#include "base/GWLoadingViewManager.h"
#include "platform/Button.h"
#include "platform/WebView.h"
#include "platform/WebViewDelegate.h"
#include "services/platformserver/ZRNewsInfo.h"

#include <QPointer>
#include <QRect>
#include <memory>
#include <optional>

class AbilityOpenManager;

// One news item as a web page of the service server, with the web command bridge over it and a
// 44-point bar of comment, collect and share buttons under it. The page acts on the item it was
// given (not a copy): collecting marks that item and adds it to the user's collected news. Links
// "civra-v7-news:<path>" inside the page open the path of the service server as a nested news
// page, or as the vote page when it is one.
class ZRNewsDetailWebViewController : public GWAppBaseViewController, public platform::WebViewDelegate {
    Q_OBJECT
public:
    static inline const QString NewsLinkScheme = QStringLiteral("civra-v7-news");
    static inline const QString VotePageMarker = QStringLiteral("web_type=banner_adv_type");
    static inline const QString VotePageClassName = QStringLiteral("QNHt5VoteWebViewController");

    Q_INVOKABLE explicit ZRNewsDetailWebViewController(QObject* parent = nullptr);
    // initWithWebTitle:newsInfo:
    ZRNewsDetailWebViewController(const QString& webTitle, std::shared_ptr<ZRNewsInfo> newsInfo,
                                  QObject* parent = nullptr);
    ~ZRNewsDetailWebViewController() override;

    // What a news list does with a tapped item: a vote link opens the vote page, anything else
    // this page titled "新闻资讯" with the bottom bar hidden; both are pushed on the host's stack.
    static void openNewsInfo(platform::ViewController* host, const std::shared_ptr<ZRNewsInfo>& item);
    // The vote page for the address, with the host as its target, pushed on the host's stack;
    // while no vote page is registered the link is only written to the log.
    static void openVotePage(platform::ViewController* host, const QString& address);
    // The web address of an item: the server's detail page by its id for "news" and "adv", its
    // wap_url for "wap", none for any other kind.
    static std::optional<QString> newsAddressOf(const ZRNewsInfo& item);

    std::shared_ptr<ZRNewsInfo> newsInfo() const { return m_newsInfo; }
    // Set before the view loads: the address for an item that is neither "news", "adv" nor "wap".
    QString webPageURLString() const { return m_webPageURLString; }
    void setWebPageURLString(const QString& address) { m_webPageURLString = address; }
    // Unset: (0, top, screen width, screen height − top − 44), top 64 from system 7 on, else 44.
    QRect webFrame() const;
    void setWebFrame(const QRect& frame) { m_webFrame = frame; }

    platform::WebView* webView() const { return m_webView; }
    QWidget* bottomWebView() const { return m_bottomWebView; }
    platform::Button* commentButton() const { return m_commentButton; }
    platform::Button* collectNewsButton() const { return m_collectNewsButton; }
    platform::Button* shareButton() const { return m_shareButton; }
    GWLoadingViewManager* webViewLoadingViewManager() const { return m_webViewLoadingViewManager; }
    AbilityOpenManager* abilityOpenManager();

    void commentBtnAction();
    void collectNewsBtnAction();
    void shareBtnAction();
    void noFoundHtml();

    // Every run of decimal digits in the text, joined and read as one number (0 without digits).
    static qint64 findNumFromStr(const QString& text);
    // The value of the link's "id" parameter as shared: its digits up to the next "&" or "#".
    static qint64 shareNewsID(const QString& link);
    // The address shared for an item: the public share address of its id on the share host, or
    // the item's own link (see shareBtnAction()).
    static QString shareLinkForNewsInfo(const ZRNewsInfo& item);

    // Web view delegate.
    std::optional<bool> webViewShouldStartLoadWithRequest(platform::WebView* webView, const QUrl& request,
                                                          platform::WebView::NavigationType navigationType) override;
    void webViewDidStartLoad(platform::WebView* webView) override;
    void webViewDidFinishLoad(platform::WebView* webView) override;
    void webViewDidFailLoadWithError(platform::WebView* webView, const platform::Error& error) override;

protected:
    void viewDidLoad() override;

private:
    void initUI();
    void initBottomWebView();
    // The address by the item's kind, kept as webPageURLString.
    QString addressForNewsInfo() const;
    void loadAddress(const QString& address);
    bool isInCollectedNews() const;

    std::shared_ptr<ZRNewsInfo> m_newsInfo;
    QString m_webPageURLString;
    QRect m_webFrame;
    QPointer<platform::WebView> m_webView;
    QPointer<GWLoadingViewManager> m_webViewLoadingViewManager;
    QPointer<QWidget> m_bottomWebView;
    QPointer<platform::Button> m_commentButton;
    QPointer<platform::Button> m_collectNewsButton;
    QPointer<platform::Button> m_shareButton;
    QPointer<AbilityOpenManager> m_abilityOpenManager;
};
