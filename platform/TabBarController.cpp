/*
 * Switches between pages under one tab bar. m_selected is the chosen index, while m_shown is the
 * page whose view has been put in the container, and it stays null until this controller's view is
 * loaded. Taps, setters, a new tab list and the deletion of a page update m_selected and then
 * reach showSelected(), which brings the views, the appearance calls and the bar into line with
 * it.
 */
#include "platform/TabBarController.h"

#include "platform/Logging.h"
#include "platform/NavigationController.h"
#include "platform/TabBar.h"
#include "platform/TabBarControllerDelegate.h"
#include "platform/TabBarItem.h"

namespace platform {

TabBarController::TabBarController(QObject* parent)
    : ViewController(parent)
{
    // Made without a parent so that items can be set before the view exists; loadView() puts it
    // into the view.
    m_tabBar = new TabBar;
    connect(m_tabBar, &TabBar::itemTapped, this, &TabBarController::tabTapped);
}

TabBarController::~TabBarController()
{
    // Cuts the pages' signals first, so a page deleted later cannot call back into a controller
    // being destroyed.
    for (ViewController* c : std::as_const(m_tabs))
        disconnect(c, nullptr, this, nullptr);
    m_tabs.clear();
    // Once the bar has a parent widget, that widget deletes it.
    if (m_tabBar && !m_tabBar->parent())
        delete m_tabBar.data();
}

// Replaces the tabs, dropping nulls, duplicates and this controller itself. New pages are adopted
// before the switch, and old ones are released after it, so the page on screen can still take part
// in the transition. New pages hear didMove last, when the selection is in place.
void TabBarController::setViewControllers(const QList<ViewController*>& controllers)
{
    QList<ViewController*> list;
    for (ViewController* c : controllers) {
        if (c && c != this && !list.contains(c))
            list.append(c);
    }
    ViewController* previous = m_shown;
    const QList<ViewController*> old = m_tabs;
    for (ViewController* c : list) {
        if (!old.contains(c)) {
            c->willMoveToParentViewController(this);
            adoptChild(c);
            connect(c, &ViewController::tabBarItemChanged, this, &TabBarController::refreshItems);
            connect(c, &QObject::destroyed, this, [this](QObject* gone) {
                // The page is already being destroyed, so its pointer serves only to find the
                // entry. Pages no longer among the tabs are not found and are ignored.
                const int index = int(m_tabs.indexOf(static_cast<ViewController*>(gone)));
                if (index < 0)
                    return;
                m_tabs.removeAt(index);
                if (m_selected >= m_tabs.size())
                    m_selected = int(m_tabs.size()) - 1;
                refreshItems();
                showSelected(nullptr);
            });
        }
    }
    m_tabs = list;
    // Keep the selected page when it stays; else the first.
    const int kept = previous ? int(list.indexOf(previous)) : -1;
    // Follows the shown page to its new place: with C shown, changing A, B, C to C, D selects
    // index 0 and C stays.
    m_selected = kept >= 0 ? kept : (list.isEmpty() ? -1 : qBound(0, m_selected, int(list.size()) - 1));
    if (kept < 0 && !list.isEmpty())
        m_selected = 0;
    refreshItems();
    showSelected(previous);
    for (ViewController* c : old) {
        if (!list.contains(c)) {
            disconnect(c, &ViewController::tabBarItemChanged, this, &TabBarController::refreshItems);
            c->willMoveToParentViewController(nullptr);
            // Detaches the view only if it still sits in this container, so one that has been
            // moved elsewhere is left there.
            if (c->isViewLoaded() && c->view()->parentWidget() == (isViewLoaded() ? view() : nullptr)) {
                c->view()->hide();
                c->view()->setParent(nullptr);
            }
            releaseChild(c);
            c->didMoveToParentViewController(nullptr);
        }
    }
    for (ViewController* c : list) {
        if (!old.contains(c))
            c->didMoveToParentViewController(this);
    }
}

ViewController* TabBarController::selectedViewController() const
{
    return (m_selected >= 0 && m_selected < m_tabs.size()) ? m_tabs[m_selected] : nullptr;
}

// Selecting from code does not consult or notify the delegate, unlike tabTapped().
void TabBarController::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_tabs.size()) {
        qCWarning(lcPlatform) << "TabBarController: no tab at index" << index;
        return;
    }
    select(index, false);
}

void TabBarController::setSelectedViewController(ViewController* controller)
{
    const int index = int(m_tabs.indexOf(controller));
    if (index < 0) {
        qCWarning(lcPlatform) << "TabBarController: the page to select is not one of the tabs";
        return;
    }
    select(index, false);
}

// The delegate may refuse the tap before anything changes. Tapping the current tab returns its
// navigation stack to the root, and the delegate is told of that tap as well.
void TabBarController::tabTapped(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    ViewController* target = m_tabs[index];
    if (m_delegate && !m_delegate->shouldSelectViewController(this, target))
        return;
    if (index == m_selected) {
        if (auto* nav = qobject_cast<NavigationController*>(target))
            nav->popToRootViewControllerAnimated(true);
    } else {
        select(index, true);
    }
    if (m_delegate)
        m_delegate->didSelectViewController(this, target);
}

void TabBarController::select(int index, bool fromTap)
{
    Q_UNUSED(fromTap);
    if (index == m_selected)
        return;
    ViewController* previous = m_shown;
    m_selected = index;
    if (m_tabBar)
        m_tabBar->setSelectedIndex(index);
    showSelected(previous);
}

// Brings the selected page into the container and retires previous, which is null when there is no
// page to retire. Before the view is loaded it only updates the bar; loadView() calls it again to
// show the page.
void TabBarController::showSelected(ViewController* previous)
{
    ViewController* next = selectedViewController();
    if (m_tabBar)
        m_tabBar->setSelectedIndex(m_selected);
    if (!isViewLoaded()) {
        m_shown = nullptr;
        return;
    }
    if (next == previous && next == m_shown) {
        updateTabBarVisibility();
        return;
    }
    QWidget* container = view();
    const bool onScreen = appearanceState() == AppearanceState::Appeared;
    if (next) {
        QWidget* v = next->view(); // first selection makes the page's view
        if (v->parentWidget() != container)
            v->setParent(container);
        v->setGeometry(container->rect());
        v->show();
        v->raise();
        // The page fills the whole container, so the bar must be raised above it again.
        if (m_tabBar)
            m_tabBar->raise();
    }
    m_shown = next;
    // Both transitions begin before either ends, and previous is hidden only afterwards, so its
    // view is still visible during its callbacks.
    if (onScreen) {
        if (previous)
            previous->beginAppearanceTransition(false, false);
        if (next)
            next->beginAppearanceTransition(true, false);
        if (previous)
            previous->endAppearanceTransition();
        if (next)
            next->endAppearanceTransition();
    }
    if (previous && previous != next && previous->isViewLoaded())
        hideView(previous->view());
    updateTabBarVisibility();
    layoutViews();
}

void TabBarController::refreshItems()
{
    if (!m_tabBar)
        return;
    QList<TabBarItem*> items;
    for (ViewController* c : std::as_const(m_tabs))
        items.append(c->tabBarItem());
    m_tabBar->setItems(items);
    // Set after the items, because the bar ignores an index beyond its current count.
    m_tabBar->setSelectedIndex(m_selected);
}

void TabBarController::updateTabBarVisibility()
{
    if (!m_tabBar)
        return;
    ViewController* selected = selectedViewController();
    m_tabBar->setVisible(!(selected && selected->prefersBottomBarHidden()));
}

void TabBarController::loadView()
{
    ViewController::loadView();
    QWidget* v = view();
    // The earlier bar may have been deleted along with its parent view, so a new one is made and
    // filled.
    if (!m_tabBar) {
        m_tabBar = new TabBar;
        connect(m_tabBar, &TabBar::itemTapped, this, &TabBarController::tabTapped);
        refreshItems();
    }
    m_tabBar->setParent(v);
    m_tabBar->show();
    layoutViews();
    showSelected(nullptr);
}

void TabBarController::viewWillLayoutSubviews()
{
    layoutViews();
}

QList<ViewController*> TabBarController::childViewControllersForAppearance() const
{
    // Names only the page on show, leaving the other tabs out.
    if (m_shown)
        return {m_shown.data()};
    return {};
}

void TabBarController::layoutViews()
{
    if (!isViewLoaded())
        return;
    QWidget* container = view();
    if (m_tabBar) {
        // In a container 667 high the bar starts at 618 and covers the lowest 49 points of the
        // page.
        m_tabBar->setGeometry(0, container->height() - TabBar::barHeight, container->width(), TabBar::barHeight);
        m_tabBar->raise();
    }
    if (m_shown && m_shown->isViewLoaded())
        m_shown->view()->setGeometry(container->rect());
}

} // namespace platform
