#pragma once

#include "platform/ViewController.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace platform {

// The phone-sized top-level frame (Screen::mainScreen() size, 375 × 667 by default) holding
// the root page's view over its whole area and, above everything, a 20-point status bar with
// the time and the network activity indicator (Application::beginNetworkActivity()); the bar
// takes no touches. Showing the window makes the root appear; hiding it makes the root
// disappear. The window owns a root controller that has no QObject parent.
class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    ViewController* rootViewController() const { return m_root; }
    void setRootViewController(ViewController* controller);

    // Makes this the application's key window and shows it.
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    static Window* keyWindow();

    // Pushes controller onto the visible navigation stack: that of the key window's root (or of
    // root when there is no key window): a tab bar controller's selected page when it is a
    // navigation controller, else that page's navigation controller; any other root's
    // navigation controller. Without one nothing is shown and the controller is deleted.
    static bool pushOnVisibleNavigationStack(ViewController* controller, bool animated = true,
                                             ViewController* root = nullptr);

    // Keeps the status bar above views added later (presented pages do this).
    void raiseStatusBar();
    QWidget* statusBar() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutRoot();

    QPointer<ViewController> m_root;
    QWidget* m_statusBar = nullptr;
    bool m_shown = false;
};

} // namespace platform
