/*
 * Runs the life of a page: it loads its view on first use, passes appearance changes down to child
 * pages, and handles containment, presentation and segues. An event filter on the view turns
 * resizes into layout hooks and scroll insets. Appearance changes come in pairs, begin then end,
 * with the state kept in between. Pages are owned as QObject children of their container or
 * presenter; a page let go is deleted one event-loop turn later unless someone has taken it by
 * then. Lookups such as navigationController() walk up the parent chain.
 */
#include "platform/ViewController.h"

#include "platform/Logging.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/SendGate.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/StoryboardSegue.h"
#include "platform/TabBarController.h"
#include "platform/TabBarItem.h"
#include "platform/Window.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QTimer>
#include <algorithm>

namespace platform {

namespace {
// The dynamic property of a page's view naming its page.
const char* const ViewControllerOwnerProperty = "platformViewController";
} // namespace

ViewController::ViewController(QObject* parent)
    : QObject(parent)
{
}

ViewController::~ViewController()
{
    // The children are deleted later, as QObject children; nothing they emit from here on may
    // reach this page or its list.
    for (ViewController* child : std::as_const(m_children))
        disconnect(child, nullptr, this, nullptr);
    m_children.clear();
    if (m_presented) {
        // The presented page goes with its presenter; take its view off the window first.
        hideView(m_presented->m_view);
    }
    // The page owns its view even while the view sits in a window. Deleting null does nothing when
    // there is none.
    delete m_view.data();
}

QWidget* ViewController::view()
{
    // The flag stops recursion: a loadView() that calls view() gets null back instead of starting
    // again. A view set beforehand through setView() means neither loadView() nor viewDidLoad()
    // runs here.
    if (!m_view && !m_loadingView) {
        const SendGate::Scope ownRequests(nullptr); // what a page loads is no tap's send
        m_loadingView = true;
        loadView();
        if (!m_view) {
            qCWarning(lcPlatform) << metaObject()->className() << "loadView() set no view; using a plain one";
            // The qualified call bypasses the override that set no view, and the base version does
            // set one.
            ViewController::loadView();
        }
        // Cleared before viewDidLoad(), with the view already set, so view() can be used there.
        m_loadingView = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::setView(QWidget* view)
{
    if (view == m_view)
        return;
    if (m_view) {
        // The old view outlives this call because its deletion is deferred, so the filter comes
        // off now.
        m_view->removeEventFilter(this);
        m_view->deleteLater();
    }
    m_view = view;
    if (view) {
        view->installEventFilter(this);
        // Stored as a QPointer, so a view that outlives its page reads null rather than a dangling
        // pointer.
        view->setProperty(ViewControllerOwnerProperty, QVariant::fromValue(QPointer<QObject>(this)));
    }
}

ViewController* ViewController::forView(const QWidget* view)
{
    if (!view)
        return nullptr;
    auto* controller =
        qobject_cast<ViewController*>(view->property(ViewControllerOwnerProperty).value<QPointer<QObject>>().data());
    // A replaced view still names its page until it is deleted; asking the page for its current
    // view rules that one out.
    return controller && controller->m_view == view ? controller : nullptr;
}

ViewController* ViewController::viewControllerOfView(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (ViewController* controller = forView(w))
            return controller;
    }
    return nullptr;
}

// An override has to hand its view to setView(), as this one does; returning without that brings
// the fallback in view().
void ViewController::loadView()
{
    auto* v = new QWidget;
    v->setAutoFillBackground(true);
    QPalette palette = v->palette();
    palette.setColor(QPalette::Window, Qt::white);
    v->setPalette(palette);
    v->resize(Screen::mainScreen().size());
    setView(v);
}

bool ViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the view's own resizeEvent(), with the new size already in place. The
    // event is passed on, so the view still handles it.
    if (watched == m_view && event->type() == QEvent::Resize) {
        viewWillLayoutSubviews();
        viewDidLayoutSubviews();
        adjustScrollViewInsets();
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- appearance

namespace {

// The pages that handle remote-control events and are on screen, in the order they appeared.
QList<QPointer<ViewController>>& remoteControlPages()
{
    static QList<QPointer<ViewController>> pages;
    return pages;
}

} // namespace

// The page that appeared last answers. Entries of deleted pages have turned null and are swept out
// first.
ViewController* ViewController::remoteControlResponder()
{
    QList<QPointer<ViewController>>& pages = remoteControlPages();
    pages.removeAll(nullptr);
    return pages.isEmpty() ? nullptr : pages.last().data();
}

// Starts a change that endAppearanceTransition() must finish. A second call in the same direction
// is ignored, so the hooks run once per change. The page's own hook runs before those of its
// children.
void ViewController::beginAppearanceTransition(bool isAppearing, bool animated)
{
    const SendGate::Scope ownRequests(nullptr);
    if (isAppearing) {
        if (isAppearingOrAppeared())
            return;
        m_appearance = AppearanceState::Appearing;
        if (m_handlesRemoteControlEvents)
            remoteControlPages().append(this);
        // Loads the view if need be, so viewWillAppear() can count on it.
        view();
        viewWillAppear(animated);
        adjustScrollViewInsets();
    } else {
        if (!isAppearingOrAppeared())
            return;
        m_appearance = AppearanceState::Disappearing;
        remoteControlPages().removeAll(this);
        viewWillDisappear(animated);
    }
    // Kept for endAppearanceTransition(), which takes no argument and hands the same value to the
    // did hooks.
    m_transitionAnimated = animated;
    for (ViewController* child : childViewControllersForAppearance())
        child->beginAppearanceTransition(isAppearing, animated);
}

void ViewController::endAppearanceTransition()
{
    const SendGate::Scope ownRequests(nullptr);
    // Copied first, since a hook may begin another transition and change the field.
    const bool animated = m_transitionAnimated;
    if (m_appearance == AppearanceState::Appearing) {
        m_appearance = AppearanceState::Appeared;
        viewDidAppear(animated);
        adjustScrollViewInsets();
    } else if (m_appearance == AppearanceState::Disappearing) {
        m_appearance = AppearanceState::Disappeared;
        viewDidDisappear(animated);
    } else {
        // No transition is open, so the children are not told either.
        return;
    }
    for (ViewController* child : childViewControllersForAppearance())
        child->endAppearanceTransition();
}

// ---------------------------------------------------------------- titles and items

void ViewController::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    // navigationItem() makes the item if there is none. The tab bar item is updated only if it
    // exists; one made later starts with the title held then.
    navigationItem()->setTitle(title);
    if (m_tabBarItem)
        m_tabBarItem->setTitle(title);
    emit titleChanged(title);
}

NavigationItem* ViewController::navigationItem()
{
    if (!m_navigationItem) {
        m_navigationItem = new NavigationItem(this);
        m_navigationItem->setTitle(m_title);
    }
    return m_navigationItem;
}

TabBarItem* ViewController::tabBarItem()
{
    if (!m_tabBarItem) {
        m_tabBarItem = new TabBarItem(m_title, QImage(), QImage(), this);
    }
    return m_tabBarItem;
}

void ViewController::setTabBarItem(TabBarItem* item)
{
    if (item == m_tabBarItem)
        return;
    // Deletes the old item only if this page owns it; an item with another parent belongs to that
    // parent.
    if (m_tabBarItem && m_tabBarItem->parent() == this)
        m_tabBarItem->deleteLater();
    m_tabBarItem = item;
    if (item && !item->parent())
        item->setParent(this);
    emit tabBarItemChanged();
}

// ---------------------------------------------------------------- containment

void ViewController::adoptChild(ViewController* child)
{
    if (!child || child->m_parentViewController == this)
        return;
    // The former parent queues a deletion check for the child; by the time it runs the child has
    // its new parent and is kept.
    if (child->m_parentViewController)
        child->m_parentViewController->releaseChild(child);
    child->setParent(this);
    child->m_parentViewController = this;
    m_children.append(child);
    // When destroyed is emitted the page's own part is already gone, so the pointer is only
    // compared with the list and never followed.
    connect(child, &QObject::destroyed, this,
            [this](QObject* gone) { m_children.removeAll(static_cast<ViewController*>(gone)); });
}

void ViewController::releaseChild(ViewController* child)
{
    if (!child || child->m_parentViewController != this)
        return;
    // Removes the handler made by adoptChild(), so that adopting the child again does not leave
    // two.
    disconnect(child, &QObject::destroyed, this, nullptr);
    m_children.removeAll(child);
    child->m_parentViewController = nullptr;
    // The child keeps this page as its QObject parent for now, which is how the later check knows
    // that nobody has taken it.
    releaseLater(child, this);
}

void ViewController::hideView(QWidget* view)
{
    if (!view)
        return;
    // Qt hands the focus on to another widget when the focused one is hidden; clearing it first
    // leaves no field focused.
    if (QWidget* focused = QApplication::focusWidget(); focused && view->isAncestorOf(focused))
        focused->clearFocus();
    view->hide();
}

// Deletes a page that was let go, but only after the current turn of the event loop, so code still
// running in it can finish and a caller can put it elsewhere.
void ViewController::releaseLater(ViewController* controller, QObject* formerOwner)
{
    if (!controller)
        return;
    QPointer<ViewController> guard(controller);
    QPointer<QObject> owner(formerOwner);
    QTimer::singleShot(0, controller, [guard, owner] {
        // Contained or presented again in the meantime: it stays.
        if (!guard || guard->m_parentViewController || guard->m_presenting)
            return;
        // A different QObject parent means someone else owns it now. With a null former owner only
        // a page without a parent is deleted.
        if (guard->parent() == owner.data())
            guard->deleteLater();
    });
}

void ViewController::addChildViewController(ViewController* child)
{
    // A page must not become its own parent: the walks up the parent chain would never end.
    if (!child || child == this || child->m_parentViewController == this)
        return;
    child->willMoveToParentViewController(this);
    adoptChild(child);
    child->didMoveToParentViewController(this);
}

void ViewController::removeFromParentViewController()
{
    // Held in a local because releaseChild() clears the field.
    ViewController* parent = m_parentViewController;
    if (!parent)
        return;
    willMoveToParentViewController(nullptr);
    parent->releaseChild(this);
    didMoveToParentViewController(nullptr);
}

// The height covered at the top: the status bar counts in every case, the navigation bar only
// while it is shown.
int ViewController::topLayoutGuideLength() const
{
    const NavigationController* navigation = navigationController();
    return Screen::statusBarHeight
        + (navigation && !navigation->isNavigationBarHidden() ? NavigationBar::barHeight : 0);
}

void ViewController::setAutomaticallyAdjustsScrollViewInsets(bool adjusts)
{
    m_adjustsScrollViewInsets = adjusts;
    adjustScrollViewInsets();
}

// Insets the page's list by as much as the bars cover of it. Runs on resize, on appearing and when
// the setting changes, because each can alter the result.
void ViewController::adjustScrollViewInsets()
{
    if (!m_view)
        return;
    // The page's view itself when it is the list (a table page), else its first list.
    ScrollView* scroll = qobject_cast<ScrollView*>(m_view.data());
    // A paging view takes no inset; its children are searched instead.
    if (scroll && scroll->isPagingEnabled())
        scroll = nullptr;
    // Looks at direct children only and takes the first shown list that does not page. The reset
    // at the end of each round leaves null when none fits.
    for (QObject* child : scroll ? QObjectList() : m_view->children()) {
        scroll = qobject_cast<ScrollView*>(child);
        if (scroll && !scroll->isWindow() && !scroll->isHidden() && !scroll->isPagingEnabled())
            break;
        scroll = nullptr;
    }
    if (!scroll)
        return;
    const NavigationController* navigation = navigationController();
    double under = 0;
    // Asks whether the bars' view is loaded, since view() would otherwise load it from here.
    if (m_adjustsScrollViewInsets && navigation && navigation->isViewLoaded() && !navigation->isNavigationBarHidden()) {
        QWidget* bars = const_cast<NavigationController*>(navigation)->view();
        // mapTo() needs a real ancestor, and the page may not yet be placed in the navigation
        // controller's view.
        if (bars->isAncestorOf(scroll)) {
            const int top = scroll->mapTo(bars, QPoint(0, 0)).y();
            // With a guide of 64, a list starting at 20 gets 44 and one starting at 64 or lower
            // gets 0; the list's height is the upper limit.
            under = std::clamp(double(topLayoutGuideLength() - top), 0.0, double(scroll->height()));
        }
    }
    // Only the top is replaced. It is written even when it is 0, which undoes an earlier inset
    // once the bar is hidden or adjusting is turned off.
    EdgeInsets inset = scroll->barsInset();
    inset.top = under;
    scroll->setBarsInset(inset);
}

int ViewController::bottomLayoutGuideLength() const
{
    const TabBarController* tabs = tabBarController();
    // isHidden() reports an explicit hide only, so a bar whose window is not shown yet still
    // counts.
    return tabs && tabs->tabBar() && !tabs->tabBar()->isHidden() ? TabBar::barHeight : 0;
}

NavigationController* ViewController::navigationController() const
{
    // Starts at the parent, so a navigation controller finds an enclosing one and not itself.
    for (const ViewController* c = parentViewController(); c; c = c->parentViewController()) {
        if (auto* nav = qobject_cast<NavigationController*>(const_cast<ViewController*>(c)))
            return nav;
    }
    // A presented page without its own navigation controller: none (as on the phone).
    return nullptr;
}

TabBarController* ViewController::tabBarController() const
{
    for (const ViewController* c = parentViewController(); c; c = c->parentViewController()) {
        if (auto* tab = qobject_cast<TabBarController*>(const_cast<ViewController*>(c)))
            return tab;
    }
    return nullptr;
}

// ---------------------------------------------------------------- presentation

ViewController* ViewController::presentingViewController() const
{
    // A page inside a presented container has no presenter of its own; the nearest one up the
    // chain that has is used.
    for (const ViewController* c = this; c; c = c->parentViewController()) {
        if (c->m_presenting)
            return c->m_presenting;
    }
    return nullptr;
}

static ViewController* rootMost(ViewController* controller)
{
    ViewController* c = controller;
    while (c->parentViewController())
        c = c->parentViewController();
    return c;
}

// Lays the page over the whole window of the outermost container. A refused call returns early,
// without running the completion.
void ViewController::presentViewController(ViewController* controller, bool animated, std::function<void()> completion)
{
    if (!controller || controller == this)
        return;
    if (m_presented) {
        qCWarning(lcPlatform) << metaObject()->className()
                              << "already presents a page; the new presentation is ignored";
        return;
    }
    if (controller->m_presenting || controller->m_parentViewController) {
        qCWarning(lcPlatform) << "presentViewController: the page is already shown elsewhere; ignored";
        return;
    }
    ViewController* covered = rootMost(this);
    QWidget* coveredView = covered->view();
    QWidget* host = coveredView->window();

    // The presenter owns the page from here on. The links are set before view() is called, so a
    // viewDidLoad() run by it can already find its presenter.
    controller->setParent(this);
    controller->m_presenting = this;
    controller->m_coveredByPresentation = covered;
    m_presented = controller;

    QWidget* presentedView = controller->view();
    presentedView->setParent(host);
    presentedView->setGeometry(host->rect());
    // Giving a widget a new parent hides it, so it has to be shown explicitly.
    presentedView->show();
    presentedView->raise();
    if (auto* window = qobject_cast<Window*>(host))
        window->raiseStatusBar();

    // The will hooks of both pages run before the did hooks of either. If the covered page is off
    // screen, no hooks are sent.
    const bool onScreen = covered->isAppearingOrAppeared();
    if (onScreen) {
        covered->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
        covered->endAppearanceTransition();
        controller->endAppearanceTransition();
    }
    // When the covered view is the window itself, hiding it would hide the presented page too.
    if (coveredView != host) {
        hideView(coveredView);
        // A presented page deleted without a dismissal gives the covered page back.
        QPointer<QWidget> coveredGuard(coveredView);
        QPointer<ViewController> presenter(this);
        connect(controller, &QObject::destroyed, coveredView, [coveredGuard, presenter] {
            if (coveredGuard && presenter && !presenter->m_presented)
                coveredGuard->show();
        });
    }
    if (completion)
        completion();
}

// Takes down the page this one presents and gives the covered page back. Anything stacked on the
// presented page goes first, without animation.
void ViewController::dismissPresented(bool animated)
{
    ViewController* presented = m_presented;
    if (!presented)
        return;
    if (presented->m_presented)
        presented->dismissPresented(false);
    ViewController* covered = presented->m_coveredByPresentation;
    const bool onScreen = presented->isAppearingOrAppeared();
    // Shown before the hooks run, so they see it visible; a view that was never loaded is not
    // loaded for this.
    if (covered && covered->isViewLoaded())
        covered->view()->show();
    if (onScreen) {
        presented->beginAppearanceTransition(false, animated);
        if (covered)
            covered->beginAppearanceTransition(true, animated);
        presented->endAppearanceTransition();
        if (covered)
            covered->endAppearanceTransition();
    }
    if (QWidget* v = presented->m_view) {
        hideView(v);
        // Taken out of the window, so the view no longer shares its fate and goes with its own
        // page.
        v->setParent(nullptr);
    }
    // The links are cleared before the release, because the queued check keeps a page that still
    // has a presenter.
    m_presented = nullptr;
    presented->m_presenting = nullptr;
    presented->m_coveredByPresentation = nullptr;
    releaseLater(presented, this);
}

// Dismisses what this page presents, if anything. Otherwise it looks for the nearest page from
// here upwards that is itself presented, and that page's presenter takes it down. The completion
// runs even when there was nothing to dismiss.
void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    ViewController* presenter = nullptr;
    if (m_presented) {
        presenter = this;
    } else {
        for (ViewController* c = this; c; c = c->parentViewController()) {
            if (c->m_presenting) {
                presenter = c->m_presenting;
                break;
            }
        }
    }
    if (presenter)
        presenter->dismissPresented(animated);
    if (completion)
        completion();
}

// ---------------------------------------------------------------- segues

void ViewController::performSegueWithIdentifier(const QString& identifier, QObject* sender)
{
    // Without a storyboard the destination stays empty, so the return below also keeps
    // m_storyboard from being used while null.
    const QString destination =
        m_storyboard ? m_storyboard->destinationOfSegue(m_storyboardIdentifier, identifier) : QString();
    if (destination.isEmpty()) {
        qCWarning(lcPlatform) << "ViewController: scene" << m_storyboardIdentifier << "has no segue" << identifier;
        return;
    }
    ViewController* page = m_storyboard->instantiateViewControllerWithIdentifier(destination);
    if (!page)
        return;
    StoryboardSegue segue(identifier, this, page);
    // Runs before the page is shown, so the source can still hand it data.
    prepareForSegue(segue, sender);
    segue.perform();
    // Shown by nobody (the source left its containers meanwhile): it goes.
    if (!page->parentViewController() && !page->presentingViewController())
        releaseLater(page, nullptr);
}

} // namespace platform
