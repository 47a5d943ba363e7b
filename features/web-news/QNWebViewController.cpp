/*
 * Shows an activity web page with a loading bar, a share button and back and close items. When the
 * view loads, an address already set is opened at once; otherwise the station service is asked for
 * one, and its answer comes back through reloadWebURL. The web view's callbacks then drive the
 * progress object, the title and the left bar items. Web view, progress bar and bar items are
 * reached through accessors that supply them on demand, and network callbacks hold weak pointers
 * where they touch the page.
 */
#include "features/web-news/QNWebViewController.h"

#include "base/QNBarButtonItemExtension.h"
#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/web-news/WebLoadingProgress.h"
#include "features/web-news/WebPageBarItems.h"
#include "platform/Application.h"
#include "platform/BarButtonItem.h"
#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ProgressView.h"
#include "platform/ViewColors.h"
#include "platform/WebAddress.h"
#include "platform/WebView.h"
#include "services/station/QNHttpTool.h"

#include <QAudioOutput>
#include <QJsonObject>
#include <QMediaPlayer>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNWebViewController)

namespace {

// "ret" is 0, as a number or as decimal text; an absent or other code is a refusal.
bool activityAnswerAccepted(const QJsonObject& answer)
{
    const QJsonValue ret = answer.value(QLatin1String("ret"));
    if (ret.isDouble())
        return int(ret.toDouble()) == 0;
    bool ok = false;
    // toInt gives 0 for unreadable text too, so ok tells "0" from "abc"; the conversion stands
    // first in the condition because it sets ok.
    return ret.isString() && ret.toString().trimmed().toInt(&ok) == 0 && ok;
}

// The application's icon: the first file of "CFBundleIcons" → "CFBundlePrimaryIcon" →
// "CFBundleIconFiles" in the bundle's information.
QImage activityApplicationIcon()
{
    const platform::Bundle& bundle = platform::Bundle::mainBundle();
    // A missing level turns into an empty map or list, so an incomplete dictionary ends in a null
    // image.
    const QVariantList files = bundle.infoDictionary()
                                   .value(QStringLiteral("CFBundleIcons"))
                                   .toMap()
                                   .value(QStringLiteral("CFBundlePrimaryIcon"))
                                   .toMap()
                                   .value(QStringLiteral("CFBundleIconFiles"))
                                   .toList();
    return files.isEmpty() ? QImage() : bundle.imageNamed(files.first().toString());
}

} // namespace

QNWebViewController::QNWebViewController(QObject* parent)
    : platform::ViewController(parent)
    , m_progress(new WebLoadingProgress(this))
{
    setTitle(QStringLiteral("活动"));
}

QNWebViewController::~QNWebViewController()
{
    // Progress is stopped and the delegate cleared first, so neither calls into a page being
    // destroyed.
    m_progress->stopLoadingProgressView();
    if (m_webView)
        m_webView->setDelegate(nullptr);
}

void QNWebViewController::isHasActivity(std::function<void(bool)> completion)
{
    // The callbacks capture only the completion, so the answer does not depend on a page still
    // existing.
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(StatusPath), {},
        [completion](const QJsonObject& answer) {
            // Missing objects read as empty and a missing status as 0. A "ret" of "0" with status
            // "1" gives true; a "ret" of 0 without "data" gives false.
            const QJsonValue status = answer.value(QLatin1String("data")).toObject().value(QLatin1String("status"));
            const int value = status.isString() ? status.toString().trimmed().toInt() : status.toInt();
            if (completion)
                completion(activityAnswerAccepted(answer) && value != 0);
        },
        [completion](const platform::Error&) {
            if (completion)
                completion(false);
        });
}

QMediaPlayer* QNWebViewController::player() const
{
    return m_player;
}

platform::WebView* QNWebViewController::webView()
{
    if (!m_webView) {
        m_webView = new platform::WebView(view());
        m_webView->setDelegate(this);
        m_webView->setAttribute(Qt::WA_TranslucentBackground);
    }
    return m_webView;
}

platform::ProgressView* QNWebViewController::progressView()
{
    return m_progress->progressView(view());
}

int QNWebViewController::progressViewRefreshCount() const
{
    return m_progress->progressViewRefreshCount();
}

std::shared_ptr<platform::Timer> QNWebViewController::refreshTimer() const
{
    return m_progress->refreshTimer();
}

platform::BarButtonItem* QNWebViewController::backBarButtonItem()
{
    if (!m_backBarButtonItem) {
        m_backBarButtonItem = QNBarButtonItemExtension::barButtonItemWithImageName(
            QStringLiteral("titlebar_icon_back_normal"), QStringLiteral("titlebar_icon_back_pressed"), this,
            [this] { backBarButtonItemTouched(); });
        // Makes the page the owner, so the cached item lives as long as the page does.
        m_backBarButtonItem->setParent(this);
    }
    return m_backBarButtonItem;
}

platform::BarButtonItem* QNWebViewController::closeBarButtonItem()
{
    if (!m_closeBarButtonItem)
        m_closeBarButtonItem = new platform::BarButtonItem(
            QStringLiteral("关闭"), [this] { closeBarButtonItemTouched(); }, this);
    return m_closeBarButtonItem;
}

void QNWebViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(238, 238, 238));
    if (platform::NavigationController* navigation = navigationController())
        platform::ViewColors::setBackgroundColor(navigation->view(), QColor(238, 238, 238));
    platform::BarButtonItem* shareItem = QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_share_normal"), QStringLiteral("titlebar_icon_share_pressed"), this,
        [this] { share(); });
    navigationItem()->setRightBarButtonItem(shareItem);
    // The web view must exist before layoutWebView, which returns early without one.
    progressView();
    webView();
    layoutWebView();
    loadBackButtonItemIfNeeded();
    if (!m_webPageURLString.isEmpty())
        requestURLWithString();
    else
        reloadDataSource();
}

void QNWebViewController::viewDidDisappear(bool animated)
{
    platform::ViewController::viewDidDisappear(animated);
    // The page can disappear while a load is still running, so its activity mark is taken off
    // here.
    m_progress->setNetworkActivity(false);
}

void QNWebViewController::viewWillLayoutSubviews()
{
    platform::ViewController::viewWillLayoutSubviews();
    layoutWebView();
}

void QNWebViewController::layoutWebView()
{
    // Layout may be requested before the view or the web view is there; going on would use a null
    // web view.
    if (!isViewLoaded() || !m_webView)
        return;
    // The page extends under no bars: its content starts below them.
    const int top = topLayoutGuideLength();
    const int width = view()->width();
    progressView()->setGeometry(0, top, width, 1);
    // The loading bar takes one pixel under the top guide. With a height of 667, a top of 64 and a
    // bottom of 0, the web view starts at 65 and is 602 high; the height never goes below 0.
    m_webView->setGeometry(0, top + 1, width, std::max(0, view()->height() - top - 1 - bottomLayoutGuideLength()));
}

void QNWebViewController::reloadWebURL(const QString& address)
{
    // Stored even when the view is not loaded yet; requestURLWithString then does nothing, and
    // viewDidLoad opens the address later.
    m_webPageURLString = address;
    requestURLWithString();
}

void QNWebViewController::requestURLWithString()
{
    if (!isViewLoaded())
        return;
    const QUrl url = platform::WebAddress::loadableURL(m_webPageURLString);
    // An address that yields no loadable URL leaves the current page in place.
    if (!url.isEmpty())
        webView()->loadRequest(url);
}

void QNWebViewController::reloadDataSource()
{
    // Must be matched by one endNetworkActivity in either callback. Both call it before testing
    // self, so the count is balanced even when the page has gone.
    platform::Application::shared().beginNetworkActivity();
    const QPointer<QNWebViewController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(StatusPath), {},
        [self](const QJsonObject& answer) {
            platform::Application::shared().endNetworkActivity();
            if (!self)
                return;
            if (!activityAnswerAccepted(answer)) {
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            const QString url = answer.value(QLatin1String("data")).toObject().value(QLatin1String("url")).toString();
            // The user id is appended as text: "page" and user id 42 give "page?&uid=42". The
            // result also becomes the stored address that share() uses.
            self->reloadWebURL(url + QStringLiteral("?&uid=") + QNUserTool::user_ID());
        },
        [self](const platform::Error&) {
            platform::Application::shared().endNetworkActivity();
            if (self)
                QNHUD::showHint(QNUserTool::userDesp());
        });
}

void QNWebViewController::share()
{
    // Nothing can be shared until an address is set, for example while reloadDataSource is still
    // waiting.
    if (m_webPageURLString.isEmpty())
        return;
    const QString title = navigationItem()->title();
    // Both values go into one arg call, which replaces the markers in a single pass; with chained
    // calls, a "%2" in the title or a "%20" in the address could be taken for a marker.
    const QString text =
        QStringLiteral("我在@无线栖川 发现了一个《%1》活动很有意思，推荐给大家%2").arg(title, m_webPageURLString);
    QNUserTool::shareBy(this, title, text, QVariant::fromValue(activityApplicationIcon()), QString(), 0, false);
}

void QNWebViewController::playAudio()
{
    const QString path = platform::Bundle::mainBundle().pathForResource(QStringLiteral("shakeMusic.mp3"));
    // Each request gets a new player, so the sound starts from the beginning; the old one is
    // deleted later by the event loop.
    if (m_player)
        m_player->deleteLater();
    m_player = new QMediaPlayer(this);
    // The output is a child of the player and goes away with it, as setAudioOutput does not take
    // ownership.
    m_player->setAudioOutput(new QAudioOutput(m_player));
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
}

void QNWebViewController::backBarButtonItemTouched()
{
    if (platform::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void QNWebViewController::closeBarButtonItemTouched()
{
    // The root page has nothing beneath it to return to, so closing does nothing there.
    if (!isRootViewController() && navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void QNWebViewController::loadBackButtonItemIfNeeded()
{
    // A root page without history gets no back item at this point; webViewDidFinishLoad looks
    // again after a load.
    if (webView()->canGoBack() || !isRootViewController())
        navigationItem()->setLeftBarButtonItem(backBarButtonItem());
}

void QNWebViewController::reloadLeftBarButtonItems()
{
    navigationItem()->setLeftBarButtonItems(
        WebPageBarItems::leftBarButtonItems(this, webView()->canGoBack(), backBarButtonItem(), closeBarButtonItem()));
}

bool QNWebViewController::isRootViewController() const
{
    return WebPageBarItems::isRootViewController(this);
}

void QNWebViewController::startLoadingProgressView()
{
    // Makes sure the bar exists in this view before the progress object starts to move it.
    progressView();
    m_progress->startLoadingProgressView();
}

void QNWebViewController::updateProgress()
{
    m_progress->updateProgress();
}

void QNWebViewController::stopLoadingProgressView()
{
    m_progress->stopLoadingProgressView();
}

double QNWebViewController::progress() const
{
    return m_progress->progress();
}

std::optional<bool> QNWebViewController::webViewShouldStartLoadWithRequest(platform::WebView*, const QUrl& request,
                                                                           platform::WebView::NavigationType)
{
    // The marker only triggers the sound; the load is allowed either way. The test reads the
    // percent-encoded address.
    if (request.toString(QUrl::FullyEncoded).contains(ShakeMarker))
        playAudio();
    return true;
}

void QNWebViewController::webViewDidStartLoad(platform::WebView*)
{
    progressView();
    // Paired with loadDidEnd, which both the finish and the failure callback call.
    m_progress->loadDidStart();
}

void QNWebViewController::webViewDidFinishLoad(platform::WebView* webView)
{
    m_progress->loadDidEnd();
    const QPointer<QNWebViewController> self(this);
    // The title arrives through a callback, by which time the page may be gone, hence the weak
    // pointer. An empty title keeps the one already shown.
    webView->evaluateJavaScript(QStringLiteral("document.title"), [self](const QVariant& title) {
        if (self && !title.toString().isEmpty())
            self->navigationItem()->setTitle(title.toString());
    });
    // Runs only while the left side is empty, so items already placed are not replaced after each
    // load.
    if (navigationItem()->leftBarButtonItems().isEmpty())
        reloadLeftBarButtonItems();
}

void QNWebViewController::webViewDidFailLoadWithError(platform::WebView*, const platform::Error&)
{
    m_progress->loadDidEnd();
}
