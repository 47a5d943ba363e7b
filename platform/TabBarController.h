#pragma once

#include "platform/TabBar.h"
#include "platform/ViewController.h"

#include <QList>
#include <QPointer>

namespace platform {

class TabBarControllerDelegate;

// Tabs of pages with a tab bar at the bottom (the phone's tab bar controller). Its view holds
// the selected page's view over its whole area and the 49-point tab bar at the bottom. A
// page's view is made when the page is first selected while the controller's view is loaded
// (so setViewControllers() loads only the selected page, and only once the controller's own
// view exists). The tab bar shows each page's tabBarItem() (a navigation controller's is its
// root page's). The tab bar is hidden while the selected page prefers it hidden (a
// navigation controller with a hidesBottomBarWhenPushed page in its stack). Tapping the
// selected tab again pops a navigation controller to its root.
class TabBarController : public ViewController {
    Q_OBJECT
public:
    explicit TabBarController(QObject* parent = nullptr);
    ~TabBarController() override;

    QList<ViewController*> viewControllers() const { return m_tabs; }
    void setViewControllers(const QList<ViewController*>& controllers);

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    ViewController* selectedViewController() const;
    void setSelectedViewController(ViewController* controller);

    TabBar* tabBar() const { return m_tabBar; }

    TabBarControllerDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(TabBarControllerDelegate* delegate) { m_delegate = delegate; }

    // Shows or hides the tab bar as the selected page prefers (called by navigation
    // controllers when their stack changes).
    void updateTabBarVisibility();

protected:
    void loadView() override;
    void viewWillLayoutSubviews() override;
    QList<ViewController*> childViewControllersForAppearance() const override;

private:
    void select(int index, bool fromTap);
    void tabTapped(int index);
    void showSelected(ViewController* previous);
    void refreshItems();
    void layoutViews();

    QList<ViewController*> m_tabs;
    int m_selected = -1;
    QPointer<ViewController> m_shown;
    QPointer<TabBar> m_tabBar;
    TabBarControllerDelegate* m_delegate = nullptr;
};

} // namespace platform
