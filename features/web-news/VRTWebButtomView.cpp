/*
 * Builds the toolbar's widgets and keeps them in step with a web view's loading and history. The
 * bar stands between the web view and the host's delegate: each callback goes to the host first,
 * then the bar updates itself. A start leads to startLoad, a finish or a failure to
 * refreshButtonState, which ends the animation and reads the history again. Taps travel the other
 * way, through buttonBarTouch, which picks the web view call by the button's tag.
 */
#include "features/web-news/VRTWebButtomView.h"

#include "base/GWImageService.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/ViewTag.h"
#include "platform/WebView.h"

namespace {

QImage webToolbarImage(const QString& name)
{
    return GWImageService::imageNamedInBundle(name, VRTWebButtomView::ImageBundle);
}

} // namespace

VRTWebButtomView::VRTWebButtomView(const QRect& frame, platform::WebView* webView, QWidget* parent)
    : QWidget(parent)
    , m_webView(webView)
{
    setGeometry(frame);
    // This replaces whatever delegate the web view had, so a host that wants the callbacks must
    // register with the bar through setDelegate instead.
    if (m_webView)
        m_webView->setDelegate(this);
    initUI();
}

VRTWebButtomView::~VRTWebButtomView()
{
    // The delegate is cleared only while it is still this bar, so one that was set later stays in
    // place. If the web view was destroyed first, the QPointer is null and nothing is done.
    if (m_webView && m_webView->delegate() == this)
        m_webView->setDelegate(nullptr);
}

platform::WebView* VRTWebButtomView::webView() const
{
    return m_webView;
}

void VRTWebButtomView::initUI()
{
    const int screenWidth = platform::Screen::mainScreen().width();
    auto* background = new platform::ImageView(webToolbarImage(QStringLiteral("toolBar_bg")), this);
    background->setGeometry(0, 0, screenWidth, 44);

    m_animationView = new platform::ImageView(this);
    // The animation takes the same square as the refresh button below: on a screen 375 wide both
    // start at x = 336. Only one of them is meant to be seen at a time, so a change to either
    // rectangle needs the same change to the other.
    m_animationView->setGeometry(screenWidth - 14 - 25, 10, 25, 25);
    QList<QImage> frames;
    for (int i = 1; i <= 6; ++i)
        frames.append(webToolbarImage(QStringLiteral("toolbar_icon_refresh_down%1").arg(i)));
    m_animationView->setAnimationImages(frames);
    m_animationView->setAnimationDuration(1000);
    m_animationView->setAnimationRepeatCount(0);
    m_animationView->startAnimating();

    const auto touch = [this](platform::Button* button) { buttonBarTouch(button); };
    m_btnRefresh = selectButton(
        QRect(screenWidth - 39, 10, 25, 25), touch, webToolbarImage(QStringLiteral("toolbar_icon_refresh_available")),
        webToolbarImage(QStringLiteral("toolbar_icon_refresh_down1")), QImage(), QString(), this);
    platform::ViewTag::setTag(m_btnRefresh, RefreshTag);
    // The bar starts in its loading look, with the animation running and refresh hidden, until the
    // first refreshButtonState or didLoad.
    m_btnRefresh->hide();

    m_btnBack =
        selectButton(QRect(14, 13, 25, 18), touch, webToolbarImage(QStringLiteral("toolbar_icon_previous_available")),
                     webToolbarImage(QStringLiteral("toolbar_icon_previous_down")), QImage(), QString(), this);
    m_btnBack->setBackgroundImage(QImage(), platform::ControlState::Disabled);
    platform::ViewTag::setTag(m_btnBack, BackTag);

    // QRect::right() is left + width - 1, hence the + 1: back spans 14 to 38, so this button
    // starts at 38 + 1 + 25 = 64, a gap of 25. Despite its name, m_btnPre is the forward button.
    m_btnPre = selectButton(QRect(m_btnBack->geometry().right() + 1 + 25, 13, 25, 18), touch,
                            webToolbarImage(QStringLiteral("toolbar_icon_next_available")),
                            webToolbarImage(QStringLiteral("toolbar_icon_next_down")), QImage(), QString(), this);
    m_btnPre->setBackgroundImage(QImage(), platform::ControlState::Disabled);
    platform::ViewTag::setTag(m_btnPre, ForwardTag);
}

platform::Button* VRTWebButtomView::selectButton(const QRect& frame, std::function<void(platform::Button*)> action,
                                                 const QImage& normalImg, const QImage& hightlightImg,
                                                 const QImage& selectImg, const QString& title, QWidget* parent)
{
    auto* button = new platform::Button(parent);
    button->setGeometry(frame);
    button->setBackgroundImage(normalImg, platform::ControlState::Normal);
    button->setBackgroundImage(hightlightImg, platform::ControlState::Highlighted);
    button->setBackgroundImage(selectImg, platform::ControlState::Selected);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    QFont font = button->font();
    font.setPixelSize(24);
    font.setBold(true);
    button->setTitleFont(font);
    button->setAutoFillBackground(false);
    button->setSelected(false);
    // The button is also the connection's context object, so the connection ends with it and the
    // captured pointer can't be used after its destruction. An empty action leaves the button
    // unconnected.
    if (action)
        QObject::connect(button, &platform::Button::clicked, button, [button, action] { action(button); });
    return button;
}

void VRTWebButtomView::buttonBarTouch(platform::Button* button)
{
    if (!m_webView || !button)
        return;
    switch (platform::ViewTag::tag(button)) {
    case BackTag:
        // History is checked at the tap as well, because the enabled state is only brought up to
        // date when a load finishes or fails.
        if (m_webView->canGoBack())
            m_webView->goBack();
        break;
    case ForwardTag:
        if (m_webView->canGoForward())
            m_webView->goForward();
        break;
    case RefreshTag:
        // The animation is shown at once, without waiting for the web view to report the start;
        // the second startLoad from that callback changes nothing more.
        startLoad();
        m_webView->reload();
        break;
    // No button made here carries this tag; the case serves a stop button supplied by the host.
    case StopTag:
        if (m_webView->isLoading())
            m_webView->stopLoading();
        break;
    default: break;
    }
}

void VRTWebButtomView::startLoad()
{
    m_animationView->startAnimating();
    m_btnRefresh->hide();
}

void VRTWebButtomView::didLoad()
{
    m_animationView->stopAnimating();
    m_btnRefresh->show();
}

void VRTWebButtomView::refreshButtonState()
{
    // Ends the loading look first, whatever the web view reports, so this belongs at the end of a
    // load. Without a web view both history buttons are disabled.
    didLoad();
    const bool loading = m_webView && m_webView->isLoading();
    m_btnBack->setEnabled(m_webView && m_webView->canGoBack());
    m_btnPre->setEnabled(m_webView && m_webView->canGoForward());
    if (m_btnStop)
        m_btnStop->setVisible(loading);
}

std::optional<bool> VRTWebButtomView::webViewShouldStartLoadWithRequest(
    platform::WebView* webView, const QUrl& request, platform::WebView::NavigationType navigationType)
{
    // A host that returns no value lets the load go ahead, as does having no host at all; only an
    // explicit false stops it.
    if (platform::WebViewDelegate* d = delegate())
        return d->webViewShouldStartLoadWithRequest(webView, request, navigationType).value_or(true);
    return true;
}

void VRTWebButtomView::webViewDidStartLoad(platform::WebView* webView)
{
    if (platform::WebViewDelegate* d = delegate())
        d->webViewDidStartLoad(webView);
    startLoad();
}

void VRTWebButtomView::webViewDidFinishLoad(platform::WebView* webView)
{
    if (platform::WebViewDelegate* d = delegate())
        d->webViewDidFinishLoad(webView);
    refreshButtonState();
}

void VRTWebButtomView::webViewDidFailLoadWithError(platform::WebView* webView, const platform::Error& error)
{
    if (platform::WebViewDelegate* d = delegate())
        d->webViewDidFailLoadWithError(webView, error);
    refreshButtonState();
}
