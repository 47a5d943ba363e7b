#pragma once

#include "platform/Error.h"
#include "platform/WebView.h"

#include <QUrl>
#include <optional>

namespace platform {

// Told about the loads of a web view, in the order the view makes them: should-start (for
// every navigation of the main frame and of sub-frames, before anything is fetched), then
// did-start and did-finish or did-fail (main-frame loads only).
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // True lets the request load, false refuses it; nullopt (the default) is no answer, which
    // the web view takes as true.
    virtual std::optional<bool> webViewShouldStartLoadWithRequest(WebView* webView, const QUrl& request,
                                                                  WebView::NavigationType navigationType)
    {
        (void)webView;
        (void)request;
        (void)navigationType;
        return std::nullopt;
    }
    virtual void webViewDidStartLoad(WebView* webView) { (void)webView; }
    virtual void webViewDidFinishLoad(WebView* webView) { (void)webView; }
    virtual void webViewDidFailLoadWithError(WebView* webView, const Error& error)
    {
        (void)webView;
        (void)error;
    }
};

} // namespace platform
