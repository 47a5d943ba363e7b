#pragma once

#include "platform/NavigationBar.h"
#include "platform/ViewController.h"

#include <QList>
#include <QPointer>

class QPropertyAnimation;

namespace platform {

// A stack of pages with a navigation bar (the phone's navigation controller). Its view holds
// the top page's view over its whole area, the 20-point status area and the 44-point bar
// above it. Pushes and pops are complete (stack, bar, appearance callbacks, tab bar) when the
// call returns; "animated" only slides the views (0.3 s). While the controller is inside a
// tab bar controller, the tab bar is hidden whenever a page in the stack has
// hidesBottomBarWhenPushed. The controller's tab bar item is its root page's unless one was
// set on the controller itself. While the views slide, the controller's view takes no click: a
// second tap on the control that pushed or popped reaches nothing.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController* rootViewController = nullptr, QObject* parent = nullptr);
    ~NavigationController() override;

    virtual void pushViewController(ViewController* controller, bool animated);
    // Returns the popped page (nullptr when only the root is left); see ViewController about
    // keeping it.
    virtual ViewController* popViewControllerAnimated(bool animated);
    QList<ViewController*> popToRootViewControllerAnimated(bool animated);
    QList<ViewController*> popToViewController(ViewController* controller, bool animated);

    QList<ViewController*> viewControllers() const { return m_stack; }
    void setViewControllers(const QList<ViewController*>& controllers, bool animated = false);
    ViewController* topViewController() const { return m_stack.isEmpty() ? nullptr : m_stack.last(); }
    // The top page, or what it (or the controller) presents.
    ViewController* visibleViewController() const;

    NavigationBar* navigationBar() const { return m_bar; }
    bool isNavigationBarHidden() const { return m_barHidden; }
    // Whether a push or pop is still sliding its views.
    bool isTransitioning() const { return !m_animation.isNull(); }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    TabBarItem* tabBarItem() override;
    bool prefersBottomBarHidden() const override;

protected:
    void loadView() override;
    void viewWillLayoutSubviews() override;
    QList<ViewController*> childViewControllersForAppearance() const override;

private:
    // Moves from the shown top page to the new top; from may be null or gone.
    void transition(ViewController* from, bool animated, bool forward);
    void stackChanged();
    void layoutViews();
    void finishAnimation();
    void installView(ViewController* controller);
    void placeUnderBars(QWidget* widget);
    void removeView(ViewController* controller);
    void watch(ViewController* controller);

    QList<ViewController*> m_stack;
    QPointer<ViewController> m_shown; // the page whose view is installed and shown
    QPointer<NavigationBar> m_bar;
    QPointer<QWidget> m_statusArea;
    QPointer<QWidget> m_shield; // over everything while the views slide
    QPointer<ViewController> m_root; // whose tab bar item the controller shows
    bool m_barHidden = false;
    QPointer<QPropertyAnimation> m_animation;
    std::function<void()> m_animationCleanup;
};

} // namespace platform
