/*
 * Gives pages shared ways to show loading, tips and errors, to push further pages and to follow
 * the keyboard. The loading calls all go through one manager, made when first needed, and differ
 * in the widget they cover. The error view is also made on demand and afterwards just shown or
 * hidden; its tap arrives at the virtual reloadWhenError(). Keyboard handling is opt-in: a
 * subclass registers its callbacks with observeKeyboard() and turns on the end of editing by touch
 * separately.
 */
#include "base/GWAppBaseViewController.h"

#include "platform/NavigationController.h"

#include "base/GWErrorRefreshView.h"
#include "base/GWLoadingViewManager.h"
#include "base/GWTipLabel.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"

#include <QEvent>

GWAppBaseViewController::GWAppBaseViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

GWAppBaseViewController::~GWAppBaseViewController() = default;

GWLoadingViewManager* GWAppBaseViewController::loadingViewManager()
{
    if (!m_loadingViewManager)
        m_loadingViewManager = new GWLoadingViewManager(this);
    return m_loadingViewManager;
}

void GWAppBaseViewController::setLoadingViewManager(GWLoadingViewManager* manager)
{
    // The page owns its manager, so its overlay goes with the page.
    if (manager)
        manager->setParent(this);
    // Passing null makes the next loadingViewManager() call create a default one.
    m_loadingViewManager = manager;
}

GWErrorRefreshView* GWAppBaseViewController::errorRefreshView()
{
    if (!m_errorRefreshView) {
        auto* errorView = new GWErrorRefreshView;
        auto* tap = new platform::TapGestureRecognizer(
            [self = QPointer<GWAppBaseViewController>(this)](platform::TapGestureRecognizer*) {
                if (self)
                    self->reloadWhenError();
            },
            errorView);
        tap->addToView(errorView);
        const QRect below = contentFrameBelowBars();
        errorView->setParent(view());
        // The width serves as the height too, so the view is a square under the bars: on a screen
        // 375 wide it is 375 by 375 at y = 64.
        errorView->setGeometry(0, below.top(), below.width(), below.width());
        errorView->hide();
        m_errorRefreshView = errorView;
    }
    return m_errorRefreshView;
}

QRect GWAppBaseViewController::contentFrameBelowBars()
{
    const platform::Screen& screen = platform::Screen::mainScreen();
    // Just the major version counts: "10.3" gives 10 and so 64. Comparing numbers matters here, as
    // "10" sorts before "7" as text. On a 375 by 667 screen the result is 603 high.
    const int top =
        platform::Device::currentDevice().systemVersion().section(QLatin1Char('.'), 0, 0).toInt() >= 7 ? 64 : 44;
    return {0, top, screen.width(), screen.height() - top};
}

void GWAppBaseViewController::setErrorRefreshView(GWErrorRefreshView* view)
{
    // The given view is used as it is: parent, frame and the tap for reloadWhenError() are up to
    // the caller, since the set-up in errorRefreshView() is skipped.
    m_errorRefreshView = view;
}

void GWAppBaseViewController::showLoadingViewInContent()
{
    showLoadingViewInContentWithOption(GWLoadingViewOption::defaultOption());
}

void GWAppBaseViewController::showLoadingViewInContentWithOption(const GWLoadingViewOption& option)
{
    loadingViewManager()->showLoadingViewInView(view(), option);
}

void GWAppBaseViewController::showLoadingViewInSpecificView(QWidget* view)
{
    loadingViewManager()->showLoadingViewInView(view);
}

void GWAppBaseViewController::showLoadingViewInFullScreen()
{
    showLoadingViewInFullScreenWithOption(GWLoadingViewOption::defaultOption());
}

void GWAppBaseViewController::showLoadingViewInFullScreenWithOption(const GWLoadingViewOption& option)
{
    // The key window is looked up at each call, so the overlay goes to the window that is key at
    // that moment.
    loadingViewManager()->showLoadingViewInView(platform::Application::shared().keyWindow(), option);
}

void GWAppBaseViewController::removeLoadingView()
{
    loadingViewManager()->removeLoadingView();
}

void GWAppBaseViewController::showTipWithContent(const QString& content)
{
    // window() is the view itself while the view is in no window.
    auto* tip = new GWTipLabel;
    tip->showInSuperView(view()->window(), content);
}

void GWAppBaseViewController::pushViewControllerHidingBottomBar(platform::ViewController* page)
{
    if (!page)
        return;
    if (!navigationController()) {
        // This method takes over the page even when it can't push it, so callers must not use the
        // pointer afterwards unless they know there is a navigation controller.
        delete page;
        return;
    }
    // Set before the push, so the flag is in place when the navigation controller receives the
    // page.
    page->setHidesBottomBarWhenPushed(true);
    navigationController()->pushViewController(page, true);
}

void GWAppBaseViewController::showErrorFreshView()
{
    GWErrorRefreshView* errorView = errorRefreshView();
    // Raised each time, because widgets added to the page since the last showing would otherwise
    // cover it.
    errorView->raise();
    errorView->show();
}

void GWAppBaseViewController::removeErrorFreshView()
{
    // Tests the member instead of calling errorRefreshView(), which would build an error view just
    // to hide it.
    if (m_errorRefreshView)
        m_errorRefreshView->hide();
}

void GWAppBaseViewController::observeKeyboard(std::function<void(const platform::Notification&)> willShow,
                                              std::function<void(const platform::Notification&)> willHide)
{
    // A second call is ignored along with its callbacks. Registering twice would make one keyboard
    // change run the handlers twice.
    if (m_observingKeyboard)
        return;
    m_observingKeyboard = true;
    platform::KeyboardNotifier::shared();
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(platform::KeyboardNotifier::WillShowNotification, this, std::move(willShow));
    center.addObserver(platform::KeyboardNotifier::WillHideNotification, this, std::move(willHide));
}

bool GWAppBaseViewController::eventFilter(QObject* watched, QEvent* event)
{
    // isViewLoaded() is tested before view() is used. The press isn't consumed here: the base
    // class still decides what happens to it.
    if (m_endsEditingOnTouch && isViewLoaded() && watched == view() && event->type() == QEvent::MouseButtonPress)
        platform::KeyboardNotifier::endEditing(view());
    return platform::ViewController::eventFilter(watched, event);
}
