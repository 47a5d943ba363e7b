/*
 * Turns Qt's application state, key window events and the quit signal into one state machine that
 * tells the delegate first, then the NotificationCenter observers. The transitions build on each
 * other: activation from the background passes through the foreground step, entering the
 * background first resigns active, and quitting first enters the background. Each checks the
 * current state, so overlapping reports of one change give a single callback. launch() must run
 * before Qt's signals are followed, and setKeyWindow() before window events are. URLs,
 * remote-control events and notifications are passed on to the delegate or the page on screen.
 */
#include "platform/Application.h"

#include "platform/DesktopNotifier.h"
#include "platform/Dispatch.h"
#include "platform/Logging.h"
#include "platform/MoviePlayerWorker.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/SerialQueue.h"
#include "platform/UserDefaults.h"
#include "platform/ViewController.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdio>
#include <unistd.h>

namespace platform {

namespace {

// A top-level window that the X server destroyed (another client asked it to) is gone for
// good, but Qt's X plugin does not tell it: the window would stay shown to Qt, and the
// application would go on without it. It is closed as if the user had closed it, so the
// application quits when it was the last.
class DestroyedWindowCloser : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client and is masked off: 0x91 and 0x11 both
        // read as 17, the destroy event.
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            // handle() is checked first because winId() would create a native window where there
            // is none.
            if (!window->handle() || window->winId() != destroyed->window)
                continue;
            // Queued, so the close runs from the event loop and not inside Qt's handling of this
            // event. With the window as context, the call is dropped if the window is deleted
            // first.
            QMetaObject::invokeMethod(
                window,
                [window] {
                    // A widget's window is closed through the widget, so the widget's own close
                    // handling runs; a window without a widget is closed directly.
                    for (QWidget* widget : QApplication::topLevelWidgets()) {
                        if (widget->windowHandle() == window) {
                            widget->close();
                            return;
                        }
                    }
                    window->close();
                },
                Qt::QueuedConnection);
            break;
        }
        return false;
    }
};

} // namespace

Application& Application::shared()
{
    // Never deleted, so it is still there while statics are destroyed at exit.
    static Application* app = new Application;
    return *app;
}

Application::Application() = default;

int Application::finishProcess(int code)
{
    if (MoviePlayerWorker::runningThreads() == 0)
        return code;
    qCInfo(lcPlatform) << "a player's stream still holds its pipeline: the process ends without waiting";
    // _exit() skips exit handlers, static destructors and stdio flushing, so the defaults and
    // buffered output are written by hand first.
    UserDefaults::standardUserDefaults().synchronize();
    std::fflush(nullptr);
    _exit(code);
}

bool Application::launch(const QVariantMap& launchOptions)
{
    // The connections are made once, ahead of the delegate's callback, so state changes during it
    // are already followed. The callback itself runs on each call.
    if (!m_launched) {
        m_launched = true;
        if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            connect(gui, &QGuiApplication::applicationStateChanged, this, &Application::qtStateChanged);
        }
        if (QCoreApplication::instance()) {
            connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &Application::terminate);
            static DestroyedWindowCloser closer;
            QCoreApplication::instance()->installNativeEventFilter(&closer);
        }
    }
    const bool result = m_delegate ? m_delegate->didFinishLaunchingWithOptions(launchOptions) : true;
    return result;
}

void Application::setApplicationIconBadgeNumber(int number)
{
    m_badge = number;
    emit badgeNumberChanged(number);
}

void Application::beginNetworkActivity()
{
    // Only the edges are signalled: begin, begin, end, end emits true at the first call and false
    // at the fourth.
    if (++m_networkActivity == 1)
        emit networkActivityIndicatorVisibleChanged(true);
}

void Application::endNetworkActivity()
{
    // Keeps the count from going negative; at -1 the next begin would only reach 0 and signal
    // nothing.
    if (m_networkActivity == 0)
        return;
    if (--m_networkActivity == 0)
        emit networkActivityIndicatorVisibleChanged(false);
}

void Application::setKeyWindow(QWidget* window)
{
    // The old window must stop driving the lifecycle. A null window is allowed and leaves none
    // followed.
    if (m_keyWindow)
        m_keyWindow->removeEventFilter(this);
    m_keyWindow = window;
    if (window)
        window->installEventFilter(this);
}

void Application::showKeyWindow()
{
    if (!m_keyWindow)
        return;
    // Clears only the minimized bit, so a maximized window comes back maximized.
    m_keyWindow->setWindowState((m_keyWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_keyWindow->show();
    m_keyWindow->raise();
    m_keyWindow->activateWindow();
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_keyWindow) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
            if (m_keyWindow->isMinimized())
                enterBackground();
            else if (m_state == Background)
                enterForeground();
            break;
        case QEvent::Hide:
            // The window system can also send Hide when it minimises a window, while isVisible()
            // stays true. Only an explicit hide counts here; the state change above covers
            // minimising.
            if (!m_keyWindow->isVisible())
                enterBackground();
            break;
        case QEvent::Show:
            if (m_state == Background)
                enterForeground();
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void Application::qtStateChanged(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive: becomeActive(); break;
    case Qt::ApplicationInactive: resignActive(); break;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended: enterBackground(); break;
    }
}

void Application::becomeActive()
{
    if (m_terminated || m_state == Active)
        return;
    if (m_state == Background)
        enterForeground();
    // The state changes before the callbacks, so they read the new one, and a repeated call from
    // inside them returns at once.
    m_state = Active;
    if (m_delegate)
        m_delegate->didBecomeActive();
    NotificationCenter::defaultCenter().post(DidBecomeActiveNotification, QVariant::fromValue<QObject*>(this));
}

void Application::resignActive()
{
    if (m_terminated || m_state != Active)
        return;
    m_state = Inactive;
    if (m_delegate)
        m_delegate->willResignActive();
    NotificationCenter::defaultCenter().post(WillResignActiveNotification, QVariant::fromValue<QObject*>(this));
}

void Application::enterBackground()
{
    if (m_terminated || m_state == Background)
        return;
    // Does nothing unless the state is Active: an active application gets willResignActive before
    // didEnterBackground, an inactive one only the latter.
    resignActive();
    m_state = Background;
    if (m_delegate)
        m_delegate->didEnterBackground();
    NotificationCenter::defaultCenter().post(DidEnterBackgroundNotification, QVariant::fromValue<QObject*>(this));
}

void Application::enterForeground()
{
    if (m_terminated || m_state != Background)
        return;
    m_state = Inactive;
    if (m_delegate)
        m_delegate->willEnterForeground();
    NotificationCenter::defaultCenter().post(WillEnterForegroundNotification, QVariant::fromValue<QObject*>(this));
}

void Application::terminate()
{
    if (m_terminated)
        return;
    // A desktop quit passes through the background first, so state saved there is not lost.
    enterBackground();
    // Set after the background step, because the transitions return at once when it is true.
    m_terminated = true;
    if (m_delegate)
        m_delegate->willTerminate();
    NotificationCenter::defaultCenter().post(WillTerminateNotification, QVariant::fromValue<QObject*>(this));
    // Comes last because the delegate and the observers above may queue writes of their own.
    SerialQueue::finishPendingWork();
}

bool Application::openURL(const QUrl& url, const QString& sourceApplication)
{
    if (!m_delegate)
        return false;
    // The source picks the callback: without one handleOpenURL() is asked, with one openURL(),
    // which gets an empty annotation. The delegate's answer is returned unchanged.
    if (sourceApplication.isEmpty())
        return m_delegate->handleOpenURL(url);
    return m_delegate->openURL(url, sourceApplication, {});
}

void Application::sendRemoteControlEvent(const RemoteControlEvent& event)
{
    if (ViewController* page = ViewController::remoteControlResponder()) {
        page->remoteControlReceivedWithEvent(event);
        return;
    }
    if (m_delegate)
        m_delegate->remoteControlReceivedWithEvent(event);
}

void Application::deliverRemoteNotification(const PushPayload& payload)
{
    if (m_state != Background) {
        if (m_delegate)
            m_delegate->didReceiveRemoteNotification(payload);
        return;
    }
    // Behind a minimised or hidden window the message waits as a notice on the desktop: a
    // click brings the window back and hands it over while the application is still inactive.
    DesktopNotifier::shared().notify(QGuiApplication::applicationDisplayName(), payload.alertText(), NoticeActionTitle,
                                     [this, alive = QPointer<Application>(this),
                                      payload](DesktopNotifier::Outcome outcome) {
                                         if (!alive)
                                             return; // answered after the application object went
                                         // A click goes from Background to Inactive, delivers,
                                         // then shows the window and goes Active. If the
                                         // application has already left the background,
                                         // enterForeground() does nothing and the message arrives
                                         // in the current state.
                                         const bool clicked = outcome == DesktopNotifier::Outcome::Clicked;
                                         if (clicked)
                                             enterForeground();
                                         if (m_delegate)
                                             m_delegate->didReceiveRemoteNotification(payload);
                                         // The window comes back after the delivery, which must see the inactive state
                                         // (showing a window may activate the application at once).
                                         if (clicked) {
                                             showKeyWindow();
                                             becomeActive();
                                         }
                                     });
}

void Application::deliverLocalNotification(const QVariantMap& notification)
{
    if (m_delegate)
        m_delegate->didReceiveLocalNotification(notification);
}

void Application::registerUserNotificationSettings(const UserNotificationSettings& settings)
{
    m_notificationSettings = settings;
}

QByteArray Application::deviceToken() const
{
    const QString path = Paths::dataDirectory() + QStringLiteral("/device-token");
    QFile in(path);
    if (in.open(QIODevice::ReadOnly)) {
        const QByteArray token = in.readAll();
        // A file of any other length is passed over and replaced by a new token.
        if (token.size() == 32)
            return token;
    }
    QByteArray token(32, Qt::Uninitialized);
    // Fills 8 words of 4 bytes, exactly the 32 bytes allocated; their content is undefined before
    // this.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(token.data()), 8);
    // QSaveFile replaces the file only at commit(), so an interrupted write leaves no partial
    // token. If saving fails, the token is still returned, but the next call makes another.
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(token);
        out.commit();
    }
    return token;
}

void Application::registerForRemoteNotifications()
{
    m_registeredForRemote = true;
    // The delegate is looked up when this block runs, not when registration is requested.
    dispatchMain([this] {
        if (m_delegate)
            m_delegate->didRegisterForRemoteNotificationsWithDeviceToken(deviceToken());
    });
}

void Application::registerForRemoteNotificationTypes(int types)
{
    // Stored first, so the delegate can read the types when its token arrives.
    m_remoteTypes = types;
    registerForRemoteNotifications();
}

} // namespace platform
