/*
 * Keeps one root controller's view filling the window below the status bar in stacking order, and
 * tells controllers when they come on and go off screen. Show and hide events and root swaps all
 * send the begin and end transition calls. m_shown records that the current root has been told it
 * appeared, so each path knows whether it has something to report. Geometry is set again on every
 * resize and on each show that counts as an appearance. Key-window state lives in the shared
 * Application, and pushOnVisibleNavigationStack() starts from it to find where a new page goes.
 */
#include "platform/Window.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/Application.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TabBarController.h"
#include "platform/TextAttributes.h"
#include "platform/ViewController.h"

#include <QGuiApplication>
#include <QPainter>
#include <QShowEvent>
#include <QTime>
#include <QTimer>

namespace platform {

namespace {
// The phone's status bar: the time in the middle and, on the left, a small spinner while the
// application reports network activity; it takes no touches.
class StatusBar : public QWidget {
public:
    // The clock text is read only while painting, so the timer merely asks for a repaint. With
    // ticks at 12:00:29 and 12:00:59, the change to 12:01 shows at 12:01:29 at the latest, unless
    // something else repaints the bar sooner.
    explicit StatusBar(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* timer = new QTimer(this);
        timer->setInterval(30 * 1000);
        connect(timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        timer->start();

        auto* activity = new ActivityIndicatorView(ActivityIndicatorView::Style::Gray, this);
        activity->setObjectName(QStringLiteral("networkActivityIndicator"));
        activity->setColor(Qt::black);
        // In a 20-point bar this leaves 3 points above and below the spinner: 3 + 14 + 3.
        activity->setGeometry(6, 3, 14, 14);
        const auto follow = [activity](bool visible) {
            if (visible)
                activity->startAnimating();
            else
                activity->stopAnimating();
        };
        // The signal reports changes only, so the state is also read once below; a bar made while
        // activity is already under way would otherwise show no spinner until the next change.
        connect(&Application::shared(), &Application::networkActivityIndicatorVisibleChanged, activity, follow);
        follow(Application::shared().isNetworkActivityIndicatorVisible());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(systemFont(12, true));
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter, QTime::currentTime().toString(QStringLiteral("HH:mm")));
    }
};
} // namespace

Window::Window(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(Screen::mainScreen().size());
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    m_statusBar = new StatusBar(this);
    m_statusBar->setGeometry(0, 0, width(), Screen::statusBarHeight);
}

Window::~Window()
{
    // Only this window's own registration is cleared; another window that has become key since
    // then stays key.
    if (Application::shared().keyWindow() == this)
        Application::shared().setKeyWindow(nullptr);
    // m_root is empty if the controller has already been destroyed, and a controller with another
    // parent is left to that parent.
    if (m_root && m_root->parent() == this)
        delete m_root.data();
}

// The new view is put in place before the old one is taken away, and the transitions are nested:
// old begins to disappear, new begins to appear, old ends, new ends. Null is accepted and leaves
// the window without a root.
void Window::setRootViewController(ViewController* controller)
{
    if (controller == m_root)
        return;
    ViewController* old = m_root;
    // Before the first show no transitions are sent here; showEvent() sends them for whichever
    // root is set by then.
    const bool onScreen = m_shown && isVisible();
    if (controller && !controller->parent())
        controller->setParent(this);
    m_root = controller;
    if (controller) {
        QWidget* v = controller->view();
        v->setParent(this);
        v->setGeometry(rect());
        v->show();
        // Reparenting places the view on top of its siblings, which would cover the bar.
        raiseStatusBar();
    }
    if (onScreen) {
        if (old)
            old->beginAppearanceTransition(false, false);
        if (controller)
            controller->beginAppearanceTransition(true, false);
        if (old)
            old->endAppearanceTransition();
        if (controller)
            controller->endAppearanceTransition();
    }
    if (old) {
        // Asking isViewLoaded() first avoids calling view() on a controller that never loaded one,
        // and a view that has since moved to another parent is left alone.
        if (old->isViewLoaded() && old->view()->parentWidget() == this) {
            old->view()->hide();
            old->view()->setParent(nullptr);
        }
        // Deletion waits for the event loop, so a swap started from the old controller's own code
        // can still return into it.
        if (old->parent() == this)
            old->deleteLater();
    }
}

void Window::makeKeyAndVisible()
{
    Application::shared().setKeyWindow(this);
    show();
}

bool Window::isKeyWindow() const
{
    return Application::shared().keyWindow() == this;
}

Window* Window::keyWindow()
{
    return qobject_cast<Window*>(Application::shared().keyWindow());
}

// Takes over controller in both outcomes: after false it has been deleted, unless it was null, and
// the caller must not touch it.
bool Window::pushOnVisibleNavigationStack(ViewController* controller, bool animated, ViewController* root)
{
    if (!controller)
        return false;
    // A key window replaces the root argument even when it has no root controller; the argument is
    // then no fallback and the push fails.
    if (Window* window = keyWindow())
        root = window->rootViewController();
    NavigationController* nav = nullptr;
    if (auto* tabs = qobject_cast<TabBarController*>(root)) {
        ViewController* selected = tabs->selectedViewController();
        nav = qobject_cast<NavigationController*>(selected);
        if (!nav && selected)
            nav = selected->navigationController();
    } else if (root) {
        nav = root->navigationController();
    }
    if (!nav) {
        delete controller;
        return false;
    }
    nav->pushViewController(controller, animated);
    return true;
}

void Window::raiseStatusBar()
{
    m_statusBar->raise();
}

QWidget* Window::statusBar() const
{
    return m_statusBar;
}

void Window::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Restoring a minimized window also sends a show event, but hideEvent() left m_shown set, so
    // the root does not appear twice.
    if (m_shown)
        return;
    m_shown = true;
    layoutRoot();
    if (m_root) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
}

void Window::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Spontaneous hides come from the window system, as when minimizing; the root counts as still
    // shown through them.
    if (event->spontaneous() || !m_shown)
        return;
    m_shown = false;
    if (m_root) {
        m_root->beginAppearanceTransition(false, false);
        m_root->endAppearanceTransition();
    }
}

void Window::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRoot();
}

void Window::layoutRoot()
{
    m_statusBar->setGeometry(0, 0, width(), Screen::statusBarHeight);
    // A root whose view is not loaded yet is skipped, so a resize does not force it to load.
    if (m_root && m_root->isViewLoaded() && m_root->view()->parentWidget() == this)
        m_root->view()->setGeometry(rect());
}

} // namespace platform
