/*
 * Runs a web page screen from address to display. viewDidLoad settles the address, creates the web
 * view and the loading bar and sends the request; after that the web view's delegate callbacks
 * drive the loading bar, the title and the left bar buttons. Each navigation is first offered to
 * the ability manager, which can take it as a command instead of a page. The stored address is
 * both what gets loaded and what the back button compares with to decide whether to leave.
 */
#include "features/web-news/VRTWebViewController.h"

#include "base/BarButtonItemBackButton.h"
#include "base/ZRAppConfig.h"
#include "features/web-news/AbilityOpenManager.h"
#include "features/web-news/WebLoadingProgress.h"
#include "features/web-news/WebPageBarItems.h"
#include "platform/BarButtonItem.h"
#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ProgressView.h"
#include "platform/ViewColors.h"
#include "platform/WebAddress.h"
#include "platform/WebView.h"
#include "services/platformserver/ZRAppItem.h"

#include <QFile>
#include <QFileInfo>

PLATFORM_REGISTER_VIEW_CONTROLLER(VRTWebViewController)

namespace {

// Addresses as the web view reports them: no trailing slash, normalised path.
QString vrtComparableAddress(const QUrl& url)
{
    // With both options the paths "/x/../y/" and "/y" compare as equal. The query and the fragment
    // are kept, so the same path with another query counts as a different page.
    return url.adjusted(QUrl::StripTrailingSlash | QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
}

} // namespace

VRTWebViewController::VRTWebViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
    , m_progress(new WebLoadingProgress(this))
{
}

VRTWebViewController::VRTWebViewController(const QString& webURL, const QString& webTitle, QObject* parent)
    : ZRAppBaseViewController(parent)
    , m_webPageURLString(webURL.isEmpty() ? blankPageURLString() : webURL)
    , m_progress(new WebLoadingProgress(this))
{
    setTitle(webTitle);
}

VRTWebViewController::~VRTWebViewController()
{
    // Keeps the web view from calling back into a page that is being destroyed, should the widget
    // outlive it.
    if (m_webView)
        m_webView->setDelegate(nullptr);
}

QString VRTWebViewController::blankPageURLString()
{
    // The two parts are joined without a separator, and the path has no leading slash, so the
    // configured server address has to end with one.
    return ZRAppConfig::shareInstance().cameraWebServer() + BlankPagePath;
}

QUrl VRTWebViewController::loadableURL(const QString& address)
{
    return platform::WebAddress::loadableURL(address);
}

platform::WebView* VRTWebViewController::webView()
{
    // Created on first use with the delegate already set, so the callbacks of the first request
    // arrive here. The QPointer turns null if the parent view destroys the widget, and the next
    // call then makes a new one.
    if (!m_webView) {
        m_webView = new platform::WebView(view());
        m_webView->setDelegate(this);
        m_webView->setAttribute(Qt::WA_TranslucentBackground);
    }
    return m_webView;
}

platform::ProgressView* VRTWebViewController::progressView()
{
    platform::ProgressView* bar = m_progress->progressView(view());
    // The tint is set on each call, not just at creation, so a changed global colour reaches an
    // existing bar.
    bar->setProgressTintColor(ZRAppConfig::shareInstance().UI().globalTintColor());
    return bar;
}

int VRTWebViewController::progressViewRefreshCount() const
{
    return m_progress->progressViewRefreshCount();
}

std::shared_ptr<platform::Timer> VRTWebViewController::refreshTimer() const
{
    return m_progress->refreshTimer();
}

platform::BarButtonItem* VRTWebViewController::backBarButtonItem()
{
    if (!m_backBarButtonItem) {
        m_backBarButtonItem = BarButtonItemBackButton::gw_backBarButtonItemWithTitle(
            QStringLiteral("返回"), this, [this] { backBarButtonItemTouched(); });
        // The page owns the item, whose action captures this page, so the two end together.
        m_backBarButtonItem->setParent(this);
    }
    return m_backBarButtonItem;
}

platform::BarButtonItem* VRTWebViewController::closeBarButtonItem()
{
    if (!m_closeBarButtonItem)
        m_closeBarButtonItem = new platform::BarButtonItem(
            QStringLiteral("关闭"), [this] { closeBarButtonItemTouched(); }, this);
    return m_closeBarButtonItem;
}

AbilityOpenManager* VRTWebViewController::abilityOpenManager()
{
    if (!m_abilityOpenManager)
        m_abilityOpenManager = new AbilityOpenManager(webView(), this, this);
    return m_abilityOpenManager;
}

QRect VRTWebViewController::webFrame() const
{
    if (!m_webFrame.isNull())
        return m_webFrame;
    return contentFrameBelowBars();
}

void VRTWebViewController::viewDidLoad()
{
    ZRAppBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(238, 238, 238));
    // This must come before requestURLWithString, since the item's address replaces any set
    // earlier, including the constructor's.
    if (appItem()) {
        setTitle(appItem()->name);
        m_webPageURLString = appItem()->wapAppURLString;
    }
    webView();
    progressView();
    layoutWebView();
    requestURLWithString();
    loadBackButtonItemIfNeeded();
}

void VRTWebViewController::viewWillAppear(bool animated)
{
    ZRAppBaseViewController::viewWillAppear(animated);
    layoutWebView();
}

void VRTWebViewController::viewWillLayoutSubviews()
{
    ZRAppBaseViewController::viewWillLayoutSubviews();
    layoutWebView();
}

void VRTWebViewController::layoutWebView()
{
    if (!isViewLoaded() || !m_webView)
        return;
    const int top = topLayoutGuideLength();
    const int width = view()->width();
    // With a height of 812, a top guide of 88 and a bottom guide of 34 the web view gets 690; the
    // lower bound of 0 avoids a negative height when the guides exceed the view. The bar lies over
    // the web view's first row.
    m_webView->setGeometry(0, top, width, std::max(0, view()->height() - top - bottomLayoutGuideLength()));
    progressView()->setGeometry(0, top, width, 1);
}

void VRTWebViewController::reloadWebURL(const QString& webURL)
{
    // Before the view is loaded this only stores the address, and viewDidLoad requests it later
    // unless an app item replaces it.
    m_webPageURLString = webURL;
    requestURLWithString();
}

void VRTWebViewController::requestURLWithString()
{
    if (!isViewLoaded())
        return;
    const QUrl url = loadableURL(m_webPageURLString);
    // An address that loadableURL rejects, an empty one included, leads to the "no_found" page
    // instead of a request.
    if (url.isEmpty()) {
        noFoundHtml();
        return;
    }
    webView()->loadRequest(url);
}

void VRTWebViewController::noFoundHtml()
{
    loadNoFoundHtml(webView());
}

void VRTWebViewController::loadNoFoundHtml(platform::WebView* webView)
{
    const QString path = platform::Bundle::mainBundle().pathForResource(QStringLiteral("no_found.html"));
    QFile file(path);
    // If the file can't be opened the HTML is empty and the web view shows a blank page. The base
    // address is the file's folder, and its final slash matters: without it, relative links would
    // resolve against the parent folder.
    const QString html = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    webView->loadHTMLString(html, QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')));
}

void VRTWebViewController::backBarButtonItemTouched()
{
    platform::NavigationController* navigation = navigationController();
    const bool root = isRootViewController();
    // The order of the cases matters. At its own address the page is left even when history
    // remains, so going from home to another page and on to home again doesn't make the user step
    // back through both. Elsewhere history comes first, and the page is popped only when none is
    // left. A root page is never popped.
    if (navigation && !root && backToHomePage()) {
        navigation->popViewControllerAnimated(true);
    } else if (webView()->canGoBack()) {
        webView()->goBack();
    } else if (!root && navigation) {
        navigation->popViewControllerAnimated(true);
    }
    reloadLeftBarButtonItems();
}

void VRTWebViewController::closeBarButtonItemTouched()
{
    // Leaves the page without walking its history; on a root page it does nothing.
    if (!isRootViewController() && navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void VRTWebViewController::loadBackButtonItemIfNeeded()
{
    // A root page without history gets no button, as there is nowhere to go back to.
    if (webView()->canGoBack() || !isRootViewController())
        navigationItem()->setLeftBarButtonItem(backBarButtonItem());
}

void VRTWebViewController::reloadLeftBarButtonItems()
{
    // Both items are created here if needed, whichever of them ends up in the list.
    navigationItem()->setLeftBarButtonItems(
        WebPageBarItems::leftBarButtonItems(this, webView()->canGoBack(), backBarButtonItem(), closeBarButtonItem()));
}

bool VRTWebViewController::isRootViewController() const
{
    return WebPageBarItems::isRootViewController(this);
}

bool VRTWebViewController::backToHomePage()
{
    const QUrl home = loadableURL(m_webPageURLString);
    // The check for an empty home keeps two empty addresses from counting as a match when the page
    // has no loadable address.
    return !home.isEmpty() && vrtComparableAddress(webView()->request()) == vrtComparableAddress(home);
}

void VRTWebViewController::startLoadingProgressView()
{
    // The bar has to exist before the start: WebLoadingProgress shows only a bar it already has,
    // and without one its first tick stops the timer.
    progressView();
    m_progress->startLoadingProgressView();
}

void VRTWebViewController::updateProgress()
{
    m_progress->updateProgress();
}

void VRTWebViewController::stopLoadingProgressView()
{
    m_progress->stopLoadingProgressView();
}

double VRTWebViewController::progress() const
{
    return m_progress->progress();
}

std::optional<bool> VRTWebViewController::webViewShouldStartLoadWithRequest(platform::WebView*, const QUrl& request,
                                                                            platform::WebView::NavigationType)
{
    // A request the manager handles is cancelled in the web view and not recorded, so
    // m_lastURLRequest keeps the last address that was allowed to load.
    if (abilityOpenManager()->handleURLRequest(request))
        return false;
    m_lastURLRequest = request;
    return true;
}

void VRTWebViewController::webViewDidStartLoad(platform::WebView*)
{
    progressView();
    m_progress->loadDidStart();
}

void VRTWebViewController::webViewDidFinishLoad(platform::WebView* webView)
{
    m_progress->loadDidEnd();
    // The script's result may arrive after the page is gone, hence the guarded pointer. The
    // document's title replaces the one given at opening, even when it is empty.
    const QPointer<VRTWebViewController> self(this);
    webView->evaluateJavaScript(QStringLiteral("document.title"), [self](const QVariant& title) {
        if (self)
            self->navigationItem()->setTitle(title.toString());
    });
    // Items already in place are left alone here; a tap on back rebuilds them.
    if (navigationItem()->leftBarButtonItems().isEmpty())
        reloadLeftBarButtonItems();
}

void VRTWebViewController::webViewDidFailLoadWithError(platform::WebView*, const platform::Error&)
{
    // A failed load only completes the bar; the title and the web view's content are not touched
    // here.
    m_progress->loadDidEnd();
    if (navigationItem()->leftBarButtonItems().isEmpty())
        reloadLeftBarButtonItems();
}
