/*
 * Keeps a stack of pages in step with a navigation bar, the views on screen and a surrounding tab
 * bar. Each push, pop or replacement first ends a running slide, changes m_stack, lets
 * transition() swap the views and send the appearance callbacks, and then has stackChanged()
 * refresh the bar's items and the tab bar. m_stack says which page belongs on top, while m_shown
 * says whose view is installed; the two differ during a change and until the view is loaded.
 * Slides are decoration: m_animationCleanup holds the work left for their end, and
 * finishAnimation() can run it early.
 */
#include "platform/NavigationController.h"

#include "platform/Logging.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TabBarController.h"
#include "platform/TabBarItem.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

namespace platform {

namespace {
constexpr int kAnimationMs = 300;

// The 20-point status area above the bar, painted like the bar.
class StatusArea : public QWidget {
public:
    StatusArea(NavigationBar* bar, QWidget* parent)
        : QWidget(parent)
        , m_bar(bar)
    {
        // Clicks in the status area go to whatever lies beneath it, as if this widget were not
        // there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The bar can be destroyed before this widget, hence the guarded pointer and this check.
        if (!m_bar)
            return;
        QPainter p(this);
        m_bar->paintBackground(p, rect());
    }

private:
    QPointer<NavigationBar> m_bar;
};

// Takes the clicks that come while the views slide, so that none reaches a page or the bar.
class TransitionShield : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // QWidget's own handlers ignore mouse events, which would hand them on to the parent;
    // accepting them ends their way here.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};
} // namespace

NavigationController::NavigationController(ViewController* rootViewController, QObject* parent)
    : ViewController(parent)
{
    m_bar = new NavigationBar;
    connect(m_bar, &NavigationBar::backTapped, this, [this] { popViewControllerAnimated(true); });
    // With no view loaded yet this fills only the stack and the bar's items; loadView() installs
    // the page later.
    if (rootViewController)
        setViewControllers({rootViewController});
}

NavigationController::~NavigationController()
{
    // Runs the pending cleanup while the members it uses still exist.
    finishAnimation();
    // Pages destroyed later, even by the base class destructors, must not call the watch()
    // handler, which would work on members that are already gone.
    for (ViewController* c : std::as_const(m_stack))
        disconnect(c, nullptr, this, nullptr);
    m_stack.clear();
    // Until loadView() gives the bar a parent no widget owns it, so it is deleted here; afterwards
    // the parent view deletes it.
    if (m_bar && !m_bar->parent())
        delete m_bar.data();
}

// Drops a page from the stack when somebody else deletes it, and brings up the page below if it
// was the top one.
void NavigationController::watch(ViewController* controller)
{
    // destroyed() comes from the QObject destructor, when the ViewController part is already gone,
    // so the pointer serves only as an address to compare and must not be used to call the page.
    // QPointers to it, such as m_shown, are null by now, which is why transition() gets a null
    // from.
    connect(controller, &QObject::destroyed, this, [this](QObject* gone) {
        const bool wasTop = !m_stack.isEmpty() && m_stack.last() == gone;
        m_stack.removeAll(static_cast<ViewController*>(gone));
        if (wasTop && isViewLoaded())
            transition(nullptr, false, false);
        stackChanged();
    });
}

void NavigationController::pushViewController(ViewController* controller, bool animated)
{
    // A page may stand in the stack only once: popToViewController() looks it up by its first
    // index.
    if (!controller || controller == this || m_stack.contains(controller)) {
        qCWarning(lcPlatform) << "NavigationController: push of a null page or of a page already in the stack; ignored";
        return;
    }
    if (qobject_cast<NavigationController*>(controller)) {
        qCWarning(lcPlatform) << "NavigationController: a navigation controller cannot be pushed; ignored";
        return;
    }
    // Must come before the views change again, because the pending cleanup belongs to the previous
    // pair of pages.
    finishAnimation();
    ViewController* from = m_shown;
    controller->willMoveToParentViewController(this);
    adoptChild(controller);
    watch(controller);
    m_stack.append(controller);
    // Needs the page already appended, since transition() takes the new top from m_stack. The page
    // hears "will move" before its view is installed and "did move" after the swap.
    transition(from, animated, true);
    controller->didMoveToParentViewController(this);
    stackChanged();
}

ViewController* NavigationController::popViewControllerAnimated(bool animated)
{
    // The root page is never popped; a back tap with one page left does nothing.
    if (m_stack.size() < 2)
        return nullptr;
    finishAnimation();
    // Taken off before transition(), so that the page below counts as the top and removeView()
    // detaches the popped view instead of only hiding it.
    ViewController* popped = m_stack.takeLast();
    popped->willMoveToParentViewController(nullptr);
    transition(popped, animated, false);
    // Released only after transition(), which still needs the page for its callbacks and its
    // picture.
    releaseChild(popped);
    popped->didMoveToParentViewController(nullptr);
    stackChanged();
    return popped;
}

QList<ViewController*> NavigationController::popToViewController(ViewController* controller, bool animated)
{
    const int index = int(m_stack.indexOf(controller));
    if (index < 0) {
        qCWarning(lcPlatform) << "NavigationController: popToViewController with a page not in the stack; ignored";
        return {};
    }
    if (index == m_stack.size() - 1)
        return {};
    finishAnimation();
    ViewController* from = m_shown;
    // With the stack A, B, C, D and B as the target, index is 1: C and D are popped and the resize
    // to 2 leaves A, B.
    const QList<ViewController*> popped = m_stack.mid(index + 1);
    m_stack.resize(index + 1);
    for (ViewController* c : popped)
        c->willMoveToParentViewController(nullptr);
    transition(from, animated, false);
    // transition() dealt only with the page that was shown; the pages between it and the target
    // still have to be hidden, detached and released here.
    for (ViewController* c : popped) {
        removeView(c);
        releaseChild(c);
        c->didMoveToParentViewController(nullptr);
    }
    stackChanged();
    return popped;
}

QList<ViewController*> NavigationController::popToRootViewControllerAnimated(bool animated)
{
    if (m_stack.isEmpty())
        return {};
    return popToViewController(m_stack.first(), animated);
}

void NavigationController::setViewControllers(const QList<ViewController*>& controllers, bool animated)
{
    // Nulls, this controller and repeats are dropped; of a repeated page the first position
    // counts.
    QList<ViewController*> list;
    for (ViewController* c : controllers) {
        if (!c || c == this || list.contains(c))
            continue;
        if (qobject_cast<NavigationController*>(c)) {
            qCWarning(lcPlatform) << "NavigationController: a navigation controller cannot be in the stack; skipped";
            continue;
        }
        list.append(c);
    }
    finishAnimation();
    ViewController* from = m_shown;
    const QList<ViewController*> old = m_stack;
    // A top page that is new to the stack slides in like a push, while one that was already there
    // is uncovered like a pop. From A, B the list A, C goes forward and the list A goes back.
    const bool forward = !list.isEmpty() && !old.contains(list.last());
    // Newcomers are adopted before the swap, as one of them may be the page to show. Pages in both
    // lists get no move callbacks.
    for (ViewController* c : list) {
        if (!old.contains(c)) {
            c->willMoveToParentViewController(this);
            adoptChild(c);
            watch(c);
        }
    }
    m_stack = list;
    transition(from, animated, forward);
    // Dropped pages leave after the swap: by then m_shown is the new top, so removeView() no
    // longer refuses the old one.
    for (ViewController* c : old) {
        if (!list.contains(c)) {
            c->willMoveToParentViewController(nullptr);
            removeView(c);
            releaseChild(c);
            c->didMoveToParentViewController(nullptr);
        }
    }
    for (ViewController* c : list) {
        if (!old.contains(c))
            c->didMoveToParentViewController(this);
    }
    stackChanged();
}

ViewController* NavigationController::visibleViewController() const
{
    // What the controller itself presents takes precedence over what its top page presents.
    if (presentedViewController())
        return presentedViewController();
    ViewController* top = topViewController();
    if (top && top->presentedViewController())
        return top->presentedViewController();
    return top;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    // The bar comes and goes at once, whatever animated says.
    Q_UNUSED(animated);
    if (hidden == m_barHidden)
        return;
    m_barHidden = hidden;
    // The page's view covers the whole area with or without the bar, so its size stays the same
    // and only its scroll insets need adjusting, after m_barHidden has changed.
    layoutViews();
    if (ViewController* top = topViewController())
        top->adjustScrollViewInsets();
}

TabBarItem* NavigationController::tabBarItem()
{
    if (!hasOwnTabBarItem() && !m_stack.isEmpty())
        return m_stack.first()->tabBarItem();
    return ViewController::tabBarItem();
}

bool NavigationController::prefersBottomBarHidden() const
{
    // The whole stack counts, not just the top: with A, B, C where B hides the bar, it stays
    // hidden on C and returns when A is on top again.
    for (ViewController* c : m_stack) {
        if (c->hidesBottomBarWhenPushed())
            return true;
    }
    return false;
}

void NavigationController::loadView()
{
    ViewController::loadView();
    QWidget* v = view();
    // The bar is a child of the view and goes with it, so a view loaded again needs a new bar,
    // which stackChanged() fills from the stack.
    if (!m_bar) {
        m_bar = new NavigationBar;
        connect(m_bar, &NavigationBar::backTapped, this, [this] { popViewControllerAnimated(true); });
        stackChanged();
    }
    m_bar->setParent(v);
    m_statusArea = new StatusArea(m_bar, v);
    m_shield = new TransitionShield(v);
    m_shield->hide();
    connect(m_bar, &NavigationBar::appearanceUpdated, m_statusArea, qOverload<>(&QWidget::update));
    // Changes made before the view existed left m_shown null; here it catches up with the stack.
    m_shown = topViewController();
    if (m_shown)
        installView(m_shown);
    // Also shows the bar again, since setParent() hides a widget.
    layoutViews();
}

void NavigationController::viewWillLayoutSubviews()
{
    layoutViews();
}

QList<ViewController*> NavigationController::childViewControllersForAppearance() const
{
    // Pages further down the stack are left out, as their views are hidden.
    if (m_shown)
        return {m_shown.data()};
    return {};
}

void NavigationController::installView(ViewController* controller)
{
    if (!controller || !isViewLoaded())
        return;
    QWidget* container = view();
    QWidget* v = controller->view();
    // Reparenting hides the widget, so it is done only when needed and show() follows it.
    if (v->parentWidget() != container)
        v->setParent(container);
    v->setGeometry(container->rect());
    v->show();
    placeUnderBars(v);
}

void NavigationController::placeUnderBars(QWidget* widget)
{
    // Right under the bars, which keep their place: what a page put over them on this view
    // (a control on the bar) stays over them.
    const QObjectList& stacking = view()->children();
    // Among sibling widgets a lower index in children() means further down, so this finds the
    // lower of the two bars. Only a sibling can serve stackUnder(), hence the parent check.
    QWidget* lowest = nullptr;
    for (QWidget* bar : {static_cast<QWidget*>(m_statusArea.data()), static_cast<QWidget*>(m_bar.data())}) {
        if (bar && bar->parentWidget() == view() && (!lowest || stacking.indexOf(bar) < stacking.indexOf(lowest)))
            lowest = bar;
    }
    if (lowest)
        widget->stackUnder(lowest);
    else
        widget->raise();
}

void NavigationController::removeView(ViewController* controller)
{
    // The shown page is refused. If a page is destroyed while sliding in, watch() shows the old
    // page again, and the leftover cleanup would otherwise hide it.
    if (!controller || !controller->isViewLoaded() || controller == m_shown)
        return;
    QWidget* v = controller->view();
    hideView(v);
    // A page still in the stack keeps its hidden view in the container; one that has left gets its
    // view back without a parent, so it does not die with the container.
    if (!m_stack.contains(controller) && isViewLoaded() && v->parentWidget() == view())
        v->setParent(nullptr);
}

void NavigationController::transition(ViewController* from, bool animated, bool forward)
{
    ViewController* to = topViewController();
    // Nothing to swap when the top stays, for example when A, B becomes just B.
    if (from == to)
        return;
    if (!isViewLoaded()) {
        m_shown = nullptr;
        return;
    }
    // Callbacks are sent from here only while the controller itself has appeared.
    const bool onScreen = appearanceState() == AppearanceState::Appeared;
    // The tab bar shows or hides for the new top page before its view loads and is placed, so
    // that the page lays out from the bottom layout guide it will have (the bar lies over the
    // pages: its going resizes none of them).
    if (TabBarController* tabs = tabBarController())
        tabs->updateTabBarVisibility();
    installView(to);
    // Set before removeView(from), which would refuse a page that is still m_shown.
    m_shown = to;
    // Both begin calls come before both end calls, the leaving page first each time, and all are
    // done before a slide starts.
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        if (to)
            to->beginAppearanceTransition(true, animated);
        if (from)
            from->endAppearanceTransition();
        if (to)
            to->endAppearanceTransition();
    }

    QWidget* container = view();
    // A slide needs two pages and a visible container; otherwise the old view goes at once.
    const bool animate = animated && onScreen && from && from->isViewLoaded() && to && container->isVisible();
    if (!animate) {
        removeView(from);
        return;
    }
    const int w = container->width();
    auto* animation = new QPropertyAnimation(this);
    animation->setDuration(kAnimationMs);
    animation->setPropertyName("pos");
    animation->setEasingCurve(QEasingCurve::OutCubic);
    if (forward) {
        // The new page slides in from the right over the old one.
        QPointer<QWidget> incoming = to->view();
        QPointer<ViewController> old = from;
        animation->setTargetObject(incoming);
        animation->setStartValue(QPoint(w, 0));
        animation->setEndValue(QPoint(0, 0));
        // installView() left the page at 0,0, so it is moved to its start, x = 320 for a container
        // 320 wide. The old view stays visible beneath until the cleanup.
        incoming->move(w, 0);
        // The move to 0,0 matters when the slide is cut short. Both pointers are guarded because
        // either object may be destroyed meanwhile.
        m_animationCleanup = [this, incoming, old] {
            if (incoming)
                incoming->move(0, 0);
            if (old)
                removeView(old);
        };
    } else {
        // A picture of the old page slides out to the right, uncovering the new one.
        auto* snapshot = new QLabel(container);
        // Grabbed before removeView() takes the real view away: the popped page belongs to the
        // caller once the pop returns, so the slide cannot depend on it.
        snapshot->setPixmap(from->view()->grab());
        snapshot->setGeometry(container->rect());
        snapshot->show();
        // Stacking directly under the bars puts the picture above the new page, which was placed
        // there earlier.
        placeUnderBars(snapshot);
        removeView(from);
        animation->setTargetObject(snapshot);
        animation->setStartValue(QPoint(0, 0));
        animation->setEndValue(QPoint(w, 0));
        QPointer<QLabel> guard(snapshot);
        // The container may have deleted the picture already; deleting null then does nothing.
        m_animationCleanup = [guard] { delete guard.data(); };
    }
    m_animation = animation;
    if (m_shield) {
        m_shield->setGeometry(container->rect());
        m_shield->raise();
        m_shield->show();
    }
    connect(animation, &QAbstractAnimation::finished, this, [this] { finishAnimation(); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Ends a slide at its final state, whether it ran out or was interrupted. With none running it
// does no more than hide the shield.
void NavigationController::finishAnimation()
{
    // Members are cleared before anything is called, so a nested call cannot run the cleanup
    // twice. The explicit null is needed because a moved-from std::function has an unspecified
    // state.
    auto cleanup = std::move(m_animationCleanup);
    m_animationCleanup = nullptr;
    if (m_animation) {
        QPropertyAnimation* animation = m_animation;
        m_animation = nullptr;
        animation->disconnect(this);
        // Stopping also deletes the animation, as it was started with DeleteWhenStopped.
        animation->stop();
    }
    if (m_shield)
        m_shield->hide();
    if (cleanup)
        cleanup();
}

void NavigationController::layoutViews()
{
    if (!isViewLoaded())
        return;
    QWidget* container = view();
    const int w = container->width();
    if (m_statusArea) {
        m_statusArea->setGeometry(0, 0, w, Screen::statusBarHeight);
        m_statusArea->setVisible(!m_barHidden);
    }
    if (m_bar) {
        m_bar->setGeometry(0, Screen::statusBarHeight, w, NavigationBar::barHeight);
        m_bar->setVisible(!m_barHidden);
    }
    // During a slide the animation owns the page's position; setting the geometry would make it
    // jump to 0,0.
    if (m_shown && m_shown->isViewLoaded() && !m_animation)
        m_shown->view()->setGeometry(container->rect());
}

// Must follow each change of m_stack: the bar gets one item per page, bottom first.
void NavigationController::stackChanged()
{
    if (m_bar) {
        QList<NavigationItem*> items;
        for (ViewController* c : std::as_const(m_stack))
            items.append(c->navigationItem());
        m_bar->setItems(items);
    }
    ViewController* root = m_stack.isEmpty() ? nullptr : m_stack.first();
    // The relay of tabBarItemChanged is moved only when the root changes, so ordinary pushes do
    // not pile up connections.
    if (root != m_root) {
        if (m_root)
            disconnect(m_root, &ViewController::tabBarItemChanged, this, &ViewController::tabBarItemChanged);
        m_root = root;
        if (root)
            connect(root, &ViewController::tabBarItemChanged, this, &ViewController::tabBarItemChanged);
        if (!hasOwnTabBarItem())
            emit tabBarItemChanged();
    }
    // transition() returns early when the top stays or no view is loaded, yet the tab bar may
    // still have to change, as when a page that hides it is taken from the middle of the stack.
    if (TabBarController* tabs = tabBarController())
        tabs->updateTabBarVisibility();
}

} // namespace platform
