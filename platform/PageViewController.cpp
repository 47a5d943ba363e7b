/*
 * Moves a current page and one neighbour side by side, driven by setViewControllers() or by a
 * swipe. The application event filter turns mouse events into beginSwipe(), swipeBy() and
 * endSwipe(); both routes use animateTo() for the slide, place() for geometry, commit() to switch
 * the current page and leave() to put the old one away. They share m_offset, m_incoming and
 * m_incomingSide, so a running animation is stopped before a new change starts. leave() must
 * follow commit(), because it refuses the page that is still current.
 */
#include "platform/PageViewController.h"

#include "platform/Animation.h"
#include "platform/Logging.h"
#include "platform/ScrollView.h"

#include <QApplication>
#include <QMouseEvent>
#include <cmath>

namespace platform {

namespace {
constexpr double PageTurnSeconds = 0.3;
constexpr double SwipeThreshold = 8.0;
constexpr double FlickVelocity = 300.0; // points per second
const char* const PageAnimationKey = "pageTurn";
} // namespace

PageViewController::PageViewController(QObject* parent)
    : ViewController(parent)
    , m_keeper(new QObject(this))
{
}

PageViewController::~PageViewController()
{
    if (!m_gestureViews.isEmpty())
        qApp->removeEventFilter(this);
}

void PageViewController::loadView()
{
    ViewController::loadView();
    addGestureView(view());
}

void PageViewController::addGestureView(QWidget* gestureView)
{
    if (!gestureView || m_gestureViews.contains(gestureView))
        return;
    // One application filter serves all gesture views. Entries stay in the list after their view
    // is destroyed, so the filter is installed once and the destructor can tell from the list that
    // it was.
    if (m_gestureViews.isEmpty())
        qApp->installEventFilter(this);
    m_gestureViews.append(gestureView);
}

QList<ViewController*> PageViewController::viewControllers() const
{
    return m_current ? QList<ViewController*>{m_current.data()} : QList<ViewController*>{};
}

QList<ViewController*> PageViewController::childViewControllersForAppearance() const
{
    return viewControllers();
}

void PageViewController::viewWillLayoutSubviews()
{
    place(m_offset);
}

void PageViewController::show(ViewController* page)
{
    if (page->parentViewController() != this) {
        page->willMoveToParentViewController(this);
        adoptChild(page);
        page->didMoveToParentViewController(this);
    }
    QWidget* pageView = page->view();
    if (pageView->parentWidget() != view())
        pageView->setParent(view());
    pageView->resize(view()->size());
    // setParent() hides a widget, so show() is needed even for a view that was visible before.
    pageView->show();
}

void PageViewController::leave(ViewController* page)
{
    if (!page || page == m_current)
        return;
    if (page->isViewLoaded())
        page->view()->hide();
    if (page->parentViewController() == this) {
        page->willMoveToParentViewController(nullptr);
        releaseChild(page);
        // Kept for the data source, which may show it again.
        page->setParent(m_keeper);
        page->didMoveToParentViewController(nullptr);
    }
}

void PageViewController::place(double offset)
{
    m_offset = offset;
    if (!isViewLoaded())
        return;
    const QSize size = view()->size();
    if (m_current && m_current->isViewLoaded())
        m_current->view()->setGeometry(QRect(QPoint(int(std::lround(offset)), 0), size));
    // With a width of 320, an offset of −100 and side +1, the incoming page sits at −100 + 320 =
    // 220, directly against the current page's right edge.
    if (m_incoming && m_incoming->isViewLoaded())
        m_incoming->view()->setGeometry(
            QRect(QPoint(int(std::lround(offset + m_incomingSide * size.width())), 0), size));
}

void PageViewController::commit(ViewController* to)
{
    ViewController* from = m_current;
    if (to == from)
        return;
    show(to);
    // The calls are interleaved so that the old page starts to disappear before the new one starts
    // to appear, and also ends first. They run only while the container itself has appeared.
    if (appearanceState() == AppearanceState::Appeared) {
        if (from)
            from->beginAppearanceTransition(false, false);
        to->beginAppearanceTransition(true, false);
        if (from)
            from->endAppearanceTransition();
        to->endAppearanceTransition();
    }
    m_current = to;
}

void PageViewController::finishRunningAnimation()
{
    Animation::stop(this, PageAnimationKey);
}

void PageViewController::animateTo(double target, std::function<void(bool finished)> done)
{
    const double width = std::max(1, view()->width());
    const double from = m_offset;
    // The time shrinks with the distance left: a quarter of the width takes 0.3 × 0.25 = 0.075
    // seconds. The width counts as at least 1, so an empty view causes no division by zero.
    const double seconds = PageTurnSeconds * std::min(1.0, std::abs(target - from) / width);
    m_animating = true;
    QPointer<PageViewController> self(this);
    Animation::animateKeyed(
        this, PageAnimationKey, seconds,
        [self, from, target](double t) {
            if (self)
                self->place(from + (target - from) * t);
        },
        [self, target, done = std::move(done)](bool finished) {
            if (!self)
                return;
            // The flag is cleared and the final position set before done runs, so done sees a
            // settled container whether the animation finished or was cut short.
            self->m_animating = false;
            self->place(target);
            done(finished);
        },
        QEasingCurve::OutCubic);
}

void PageViewController::setViewControllers(const QList<ViewController*>& viewControllers,
                                            NavigationDirection direction, bool animated, Completion completion)
{
    ViewController* to = viewControllers.value(0);
    if (!to) {
        qCWarning(lcPlatform) << "PageViewController: no page to show; ignored";
        return;
    }
    finishRunningAnimation();
    if (m_swiping)
        endSwipe();
    // endSwipe() may have started a slide of its own, so that is stopped too. m_current is read
    // only after this, since the end of a swipe can change it.
    finishRunningAnimation();
    ViewController* from = m_current;
    if (to == from) {
        if (completion)
            completion(true);
        return;
    }
    view();
    if (m_incoming && m_incoming != to && m_incoming->isViewLoaded() && m_incoming->parentViewController() != this)
        m_incoming->view()->hide();
    commit(to);
    // Without an old page or a visible view there is nothing to slide, so the change happens at
    // once and completion gets true.
    const bool visible = animated && from && view()->isVisible();
    if (!visible) {
        m_incoming = nullptr;
        leave(from);
        place(0);
        if (completion)
            completion(true);
        return;
    }
    // The new page is the current one and slides in; the old one moves out beside it.
    const int side = direction == NavigationDirection::Forward ? 1 : -1;
    m_incoming = from;
    m_incomingSide = -side;
    // Forward in a width of 320, the offset starts at 320: the new page is at 320 and the old one,
    // on side −1, at 0. At offset 0 they are at 0 and −320.
    place(side * view()->width());
    QPointer<ViewController> old(from);
    animateTo(0, [this, old, completion = std::move(completion)](bool finished) {
        if (m_incoming == old)
            m_incoming = nullptr;
        leave(old);
        if (completion)
            completion(finished);
    });
}

ViewController* PageViewController::neighbourFor(double dx)
{
    PageViewControllerDataSource* source = dataSource();
    if (!source || !m_current || dx == 0)
        return nullptr;
    return dx < 0 ? source->viewControllerAfterViewController(this, m_current)
                  : source->viewControllerBeforeViewController(this, m_current);
}

void PageViewController::beginSwipe()
{
    finishRunningAnimation();
    if (!m_current || !isViewLoaded())
        return;
    m_swiping = true;
    m_incoming = nullptr;
    place(0);
}

void PageViewController::swipeBy(double dx)
{
    if (!m_swiping)
        return;
    const double width = view()->width();
    double offset = std::clamp(m_offset + dx, -width, width);
    const int side = offset < 0 ? 1 : (offset > 0 ? -1 : m_incomingSide);
    // The data source is asked when the drag crosses to the other side or no neighbour is known
    // yet. From an offset of −10, a move of 30 gives 20: the right-hand page is hidden and the
    // page before is fetched.
    if (offset != 0 && (!m_incoming || side != m_incomingSide)) {
        if (m_incoming && m_incoming->isViewLoaded())
            m_incoming->view()->hide();
        m_incoming = neighbourFor(offset);
        m_incomingSide = side;
        if (m_incoming == m_current)
            m_incoming = nullptr;
        if (m_incoming) {
            QWidget* incomingView = m_incoming->view();
            // The view is only borrowed here: the page becomes a child in commit(), once the swipe
            // has turned.
            incomingView->setParent(view());
            incomingView->resize(view()->size());
            incomingView->show();
            if (PageViewControllerDelegate* del = delegate())
                del->willTransitionToViewControllers(this, {m_incoming.data()});
        }
    }
    if (!m_incoming)
        offset = 0; // no page on that side: the page stays
    place(offset);
}

void PageViewController::endSwipe(double velocity)
{
    if (!m_swiping)
        return;
    m_swiping = false;
    QPointer<ViewController> incoming = m_incoming;
    QPointer<ViewController> from = m_current;
    if (!incoming) {
        place(0);
        return;
    }
    const double width = view()->width();
    // A flick must go the way the page was dragged: at offset −50 in a width of 320, a velocity of
    // −400 turns the page and +400 lets it spring back.
    const bool flick = std::abs(velocity) > FlickVelocity && (velocity < 0) == (m_offset < 0);
    const bool turn = m_offset != 0 && (std::abs(m_offset) > width / 2 || flick);
    const double target = turn ? -m_incomingSide * width : 0;
    animateTo(target, [this, incoming, from, turn](bool) {
        if (turn && incoming) {
            // Cleared before place(0), which would otherwise move the page, now also the current
            // one, a width aside.
            m_incoming = nullptr;
            commit(incoming);
            place(0);
            leave(from);
        } else {
            if (incoming && incoming->isViewLoaded() && incoming->parentViewController() != this)
                incoming->view()->hide();
            m_incoming = nullptr;
            place(0);
        }
        if (PageViewControllerDelegate* del = delegate())
            del->didFinishAnimating(this, true, from ? QList<ViewController*>{from.data()} : QList<ViewController*>{},
                                    turn);
    });
}

bool PageViewController::covers(QWidget* widget) const
{
    for (const QPointer<QWidget>& gestureView : m_gestureViews) {
        if (gestureView && gestureView->isVisible() && (widget == gestureView || gestureView->isAncestorOf(widget)))
            return true;
    }
    return false;
}

bool PageViewController::startsOnHorizontalScroller(QWidget* widget) const
{
    // A press on something that scrolls sideways itself (a banner) leaves the swipe to it.
    for (QWidget* w = widget; w && !m_gestureViews.contains(w); w = w->parentWidget()) {
        if (auto* scroll = qobject_cast<ScrollView*>(w)) {
            const EdgeInsets inset = scroll->contentInset();
            // Insets count as content: 300 wide with 15 on either side overflows a scroller of
            // 320, so the scroller keeps the swipe.
            if (scroll->isScrollEnabled()
                && (scroll->alwaysBounceHorizontal()
                    || scroll->contentSize().width() + inset.left + inset.right > scroll->width()))
                return true;
        }
    }
    return false;
}

bool PageViewController::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return ViewController::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (!widget || (m_press == Press::None && !covers(widget)))
        return ViewController::eventFilter(watched, event);
    // The application filter sees an event once for every widget it passes on its way up.
    if (mouse->timestamp() == m_lastTimestamp && int(type) == m_lastType)
        return false;
    m_lastTimestamp = mouse->timestamp();
    m_lastType = int(type);

    const QPointF global = mouse->globalPosition();
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_press = startsOnHorizontalScroller(widget) || isTransitioning() ? Press::Ignored : Press::Pending;
        m_pressGlobal = m_lastGlobal = global;
        m_lastMoveAt = qint64(mouse->timestamp());
        m_velocity = 0;
        return false;
    }
    if (type == QEvent::MouseMove) {
        if (!(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPointF total = global - m_pressGlobal;
        // The two distances are added: a move of (6, 2) reaches 8 and starts a swipe, while (4, 4)
        // reaches it too but counts as vertical and is ignored until release.
        if (m_press == Press::Pending && std::abs(total.x()) + std::abs(total.y()) >= SwipeThreshold) {
            if (std::abs(total.x()) > std::abs(total.y())) {
                m_press = Press::Swiping;
                beginSwipe();
            } else {
                m_press = Press::Ignored;
            }
        }
        if (m_press == Press::Swiping) {
            const double dx = global.x() - m_lastGlobal.x();
            // At least 1 ms, so a move carrying the press's own timestamp causes no division by
            // zero. A step of −6 points in 16 ms gives −375 points per second, fast enough for a
            // flick.
            const qint64 ms = std::max<qint64>(1, qint64(mouse->timestamp()) - m_lastMoveAt);
            m_velocity = dx * 1000.0 / double(ms);
            m_lastMoveAt = qint64(mouse->timestamp());
            swipeBy(dx);
        }
        m_lastGlobal = global;
        return false;
    }
    if (mouse->button() == Qt::LeftButton) {
        if (m_press == Press::Swiping)
            endSwipe(m_velocity);
        // Also ends a pending or ignored press, so the next one starts afresh.
        m_press = Press::None;
    }
    return false;
}

} // namespace platform
