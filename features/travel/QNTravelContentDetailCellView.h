#pragma once

#include "features/travel/QNTravelContentCellDelegate.h"
#include "features/travel/QNTravelContentDetailFrame.h"
#include "platform/AttributedLabel.h"
#include "platform/WeakDelegate.h"
#include "platform/WebView.h"
#include "platform/WebViewDelegate.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <memory>

class QLabel;
class QNNaverButton;

namespace platform {
class AttributedLabel;
class Button;
class WebView;
} // namespace platform

// The card of the strategy detail: the spot names as links (a tapped name asks for that spot's
// detail), "显示地图", and the strategy's web page, which loads once per page address and
// reports its height to the shared layout once each load has finished.
class QNTravelContentDetailCellView : public QWidget, public platform::WebViewDelegate {
    Q_OBJECT
public:
    explicit QNTravelContentDetailCellView(QWidget* parent = nullptr);

    const std::shared_ptr<QNTravelContentDetailFrame>& travelContentDetailFrame() const { return m_frame; }
    void setTravelContentDetailFrame(const std::shared_ptr<QNTravelContentDetailFrame>& frame);
    QNTravelContentDetailDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNTravelContentDetailDelegate* delegate) { m_delegate.set(delegate); }

    QLabel* showScenceLabel() const { return m_showScenceLabel; }
    platform::AttributedLabel* scenceLabel() const { return m_scenceLabel; }
    QNNaverButton* showMapBtn() const { return m_showMapBtn; }
    QLabel* showDetailLabel() const { return m_showDetailLabel; }
    platform::WebView* strategyWebView();
    bool hasWebView() const { return m_strategyWebView; }

    // The spot names, each a link "<spots_id>,<spots_type>", joined by " - ".
    static platform::AttributedText scenceName(const QNStrategyDetail& strategy);
    // A tapped spot link: its identifier and type code go to the delegate.
    void openSpotLink(const QString& link);

    void webViewDidFinishLoad(platform::WebView* webView) override;
    void webViewDidFailLoadWithError(platform::WebView* webView, const platform::Error& error) override;

private:
    std::shared_ptr<QNTravelContentDetailFrame> m_frame;
    platform::WeakDelegate<QNTravelContentDetailDelegate> m_delegate;
    QLabel* m_showScenceLabel = nullptr;
    platform::AttributedLabel* m_scenceLabel = nullptr;
    QNNaverButton* m_showMapBtn = nullptr;
    platform::Button* m_segView = nullptr;
    QLabel* m_showDetailLabel = nullptr;
    QPointer<platform::WebView> m_strategyWebView;
    QUrl m_loadedURL;
};
