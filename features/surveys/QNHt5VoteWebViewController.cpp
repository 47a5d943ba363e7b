/*
 * Shows a web page whose address carries the user's id, with a loading bar and its own left bar
 * items. viewDidLoad builds the views and starts the load; the web view's callbacks then drive the
 * progress, the title and the bar items. A request that contains LoginMarker leads to login(),
 * which replaces this page with the login page on the target's navigation stack. The target should
 * therefore be set before such a request can occur.
 */
#include "features/surveys/QNHt5VoteWebViewController.h"

#include "base/QNBarButtonItemExtension.h"
#include "features/account/QNUserTool.h"
#include "features/account/ZRLoginViewController.h"
#include "features/home/ZRAppItemViewControllerConverter.h"
#include "features/web-news/WebLoadingProgress.h"
#include "features/web-news/WebPageBarItems.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ProgressView.h"
#include "platform/WebAddress.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNHt5VoteWebViewController)

QNHt5VoteWebViewController::QNHt5VoteWebViewController(QObject* parent)
    : platform::ViewController(parent)
    , m_progress(new WebLoadingProgress(this))
{
}

QNHt5VoteWebViewController::~QNHt5VoteWebViewController() = default;

QObject* QNHt5VoteWebViewController::targetObject() const
{
    return m_target;
}

void QNHt5VoteWebViewController::setTargetObject(QObject* target)
{
    // An object that is not a view controller is stored as null, and login() then opens no login
    // page.
    m_target = qobject_cast<platform::ViewController*>(target);
}

void QNHt5VoteWebViewController::viewDidLoad()
{
    view()->setAttribute(Qt::WA_StyledBackground);
    view()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    webView();
    progressView();
    // Runs after webView(), because the layout does nothing until the web view exists.
    viewWillLayoutSubviews();
    if (!m_webPageURLString.isEmpty())
        reloadDataSource();
}

void QNHt5VoteWebViewController::viewDidDisappear(bool animated)
{
    platform::ViewController::viewDidDisappear(animated);
    // A load may still be running when the page disappears, so the activity state is ended here
    // too.
    m_progress->setNetworkActivity(false);
}

void QNHt5VoteWebViewController::viewWillLayoutSubviews()
{
    if (!m_webView)
        return;
    const int top = topLayoutGuideLength();
    const int width = view()->width();
    // The bar takes one row under the top guide and the web view starts below it. With a top of 64
    // and a view 667 high the web view starts at 65 and is 602 high. raise() keeps the bar in
    // front.
    progressView()->setGeometry(0, top, width, 1);
    m_webView->setGeometry(0, top + 1, width, std::max(0, view()->height() - top - 1));
    progressView()->raise();
}

platform::WebView* QNHt5VoteWebViewController::webView()
{
    if (!m_webView) {
        m_webView = new platform::WebView(view());
        m_webView->setDelegate(this);
        m_webView->setAttribute(Qt::WA_TranslucentBackground);
    }
    return m_webView;
}

platform::ProgressView* QNHt5VoteWebViewController::progressView()
{
    return m_progress->progressView(view());
}

int QNHt5VoteWebViewController::progressViewRefreshCount() const
{
    return m_progress->progressViewRefreshCount();
}

std::shared_ptr<platform::Timer> QNHt5VoteWebViewController::refreshTimer() const
{
    return m_progress->refreshTimer();
}

platform::BarButtonItem* QNHt5VoteWebViewController::backBarButtonItem()
{
    if (!m_backBarButtonItem) {
        m_backBarButtonItem = QNBarButtonItemExtension::barButtonItemWithImageName(
            QStringLiteral("titlebar_icon_back_normal"), QStringLiteral("titlebar_icon_back_pressed"), this,
            [this] { backBarButtonItemTouched(); });
        // Gives the item this page as parent, so that it is deleted with the page; the close item
        // gets its parent in the constructor.
        m_backBarButtonItem->setParent(this);
    }
    return m_backBarButtonItem;
}

platform::BarButtonItem* QNHt5VoteWebViewController::closeBarButtonItem()
{
    if (!m_closeBarButtonItem)
        m_closeBarButtonItem = new platform::BarButtonItem(
            QStringLiteral("关闭"), [this] { closeBarButtonItemTouched(); }, this);
    return m_closeBarButtonItem;
}

QString QNHt5VoteWebViewController::addressWithUser(const QString& address)
{
    // When nobody is logged in the parameter is still added, with an empty value.
    return address + QStringLiteral("?&uid=") + (QNUserTool::isLogin() ? QNUserTool::user_ID() : QString());
}

void QNHt5VoteWebViewController::reloadDataSource()
{
    m_webPageURLString = addressWithUser(m_webPageURLString);
    // Trimmed and escaped keeping "!*'();:@&=+$,/?%#[]"; only http(s) loads.
    const QUrl url = platform::WebAddress::loadableURL(m_webPageURLString);
    // An address that cannot be loaded comes back as an empty URL, and no request is made.
    if (!url.isEmpty())
        webView()->loadRequest(url);
}

bool QNHt5VoteWebViewController::isRootViewController() const
{
    return WebPageBarItems::isRootViewController(this);
}

void QNHt5VoteWebViewController::reloadLeftBarButtonItems()
{
    // The items follow from whether the web view can go back at the time of the call; later
    // navigation does not change them by itself.
    navigationItem()->setLeftBarButtonItems(
        WebPageBarItems::leftBarButtonItems(this, webView()->canGoBack(), backBarButtonItem(), closeBarButtonItem()));
}

void QNHt5VoteWebViewController::backBarButtonItemTouched()
{
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void QNHt5VoteWebViewController::closeBarButtonItemTouched()
{
    // The root page of a stack has nothing beneath it to return to, so closing does nothing there.
    if (navigationController() && !isRootViewController())
        navigationController()->popViewControllerAnimated(true);
}

void QNHt5VoteWebViewController::login()
{
    if (navigationController())
        navigationController()->popViewControllerAnimated(false);
    QPointer<platform::ViewController> target = m_target;
    // This page has just been popped, so the login page goes onto the target's stack instead.
    // Without a target, or with one that is on no stack, the work ends with the pop.
    platform::NavigationController* navigation = target ? target->navigationController() : nullptr;
    if (!navigation)
        return;
    platform::ViewController* made = ZRAppItemViewControllerConverter::loginViewController();
    auto* loginPage = qobject_cast<ZRLoginViewController*>(made);
    if (!loginPage) {
        // A page of another class was never pushed and has no owner here, so it is freed.
        delete made;
        return;
    }
    loginPage->setHidesBottomBarWhenPushed(true);
    QPointer<ZRLoginViewController> page(loginPage);
    // Both pages are held weakly, because either may be gone when the login completes. Only a
    // completion with a user returns to the target, which also removes the login page from the
    // stack.
    loginPage->setCompletionHandler([target, page](const std::optional<ZRUserInfo>& user) {
        if (user && target && target->navigationController() && page)
            target->navigationController()->popToViewController(target, true);
    });
    navigation->pushViewController(loginPage, false);
}

std::optional<bool> QNHt5VoteWebViewController::webViewShouldStartLoadWithRequest(platform::WebView*,
                                                                                  const QUrl& request,
                                                                                  platform::WebView::NavigationType)
{
    // The marker is looked for in the encoded and in the readable form of the address, since
    // escaping can change its characters; case does not matter.
    if (request.toString(QUrl::FullyEncoded).contains(LoginMarker, Qt::CaseInsensitive)
        || request.toString().contains(LoginMarker, Qt::CaseInsensitive)) {
        QPointer<QNHt5VoteWebViewController> self(this);
        // After the engine has its answer: the hand-off pops this page.
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self)
                    self->login();
            },
            Qt::QueuedConnection);
    }
    // The request itself goes on loading even when a login was queued.
    return true;
}

void QNHt5VoteWebViewController::webViewDidStartLoad(platform::WebView*)
{
    // Hands the page's view to m_progress before the load is counted, as loadDidStart() takes no
    // view.
    progressView();
    m_progress->loadDidStart();
}

void QNHt5VoteWebViewController::webViewDidFinishLoad(platform::WebView* webView)
{
    m_progress->loadDidEnd();
    const QPointer<QNHt5VoteWebViewController> self(this);
    // The title arrives through a callback, possibly after the page is gone, hence the guard. An
    // empty title leaves the current one in place.
    webView->evaluateJavaScript(QStringLiteral("document.title"), [self](const QVariant& title) {
        if (self && !title.toString().isEmpty())
            self->navigationItem()->setTitle(title.toString());
    });
    // Filled only while there are no left items, so later loads keep those already shown.
    if (navigationItem()->leftBarButtonItems().isEmpty())
        reloadLeftBarButtonItems();
}

void QNHt5VoteWebViewController::webViewDidFailLoadWithError(platform::WebView*, const platform::Error&)
{
    // A failed load must end the progress just as a finished one does; title and bar items stay as
    // they are.
    m_progress->loadDidEnd();
}
