/*
 * Scrolls by moving the viewport's child widgets against an offset kept in floating point, with
 * Qt's own scroll bars switched off. Mouse, wheel and key input and the timed scrolls and zooms
 * reach applyOffset(), which moves the children, lays out the content and then tells the signal
 * and the delegate. A drag runs through beginDragging(), dragBy() and endDragging(), which picks a
 * page, a bounce or a fling as the target and animates to it. The "offset" animation and the flags
 * m_decelerating and m_animatingOffset belong together, and stopScrolling() resets them as one.
 */
#include "platform/ScrollView.h"

#include "platform/Animation.h"
#include "platform/ScrollViewDelegate.h"
#include "platform/ViewFrame.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace platform {

namespace {
// Compared with |dx| + |dy| in points, so 2 across and 2 down already start a drag.
constexpr double DragThreshold = 4.0;
constexpr double WheelStep = 48.0; // points per wheel notch
constexpr double KeyStep = 40.0;
constexpr double BounceSeconds = 0.3;
constexpr double MomentumSeconds = 0.5;
constexpr double MomentumFactor = 0.35; // seconds of travel at the release velocity
// In points per second. A slower release doesn't fling, and on a pager it settles on the nearest
// page.
constexpr double MinimumFlingVelocity = 150.0;
constexpr double AnimatedScrollSeconds = 0.3;
constexpr double ZoomSeconds = 0.3;

// Splits the movement into the part inside the range, which counts in full, and the part beyond
// it, which is halved. With a low of 0, going from 10 to a proposed -20 has 10 inside and 20
// beyond, and gives -10. Coming back while still outside is halved too.
double rubberBand(double current, double proposed, double low, double high)
{
    // Movement beyond the resting range counts half.
    if (proposed < low) {
        const double inside = std::max(0.0, current - low);
        const double beyond = (current - proposed) - inside;
        return std::min(current, low) - beyond / 2.0;
    }
    if (proposed > high) {
        const double inside = std::max(0.0, high - current);
        const double beyond = (proposed - current) - inside;
        return std::max(current, high) + beyond / 2.0;
    }
    return proposed;
}
} // namespace

ScrollView::ScrollView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::ClickFocus);
    setViewportMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    viewport()->setMouseTracking(false);
}

ScrollView::~ScrollView() = default;

// Children sit on whole pixels, so placing, moving and reading them back must use this same
// rounding, or they would drift against the offset.
QPoint ScrollView::roundedOffset() const
{
    return QPoint(int(std::lround(m_offset.x())), int(std::lround(m_offset.y())));
}

void ScrollView::addSubview(QWidget* view)
{
    if (!view)
        return;
    // Placed before it joins, so a view that places itself on joining (a refresh control)
    // keeps its own place.
    setFrameInContent(view, view->geometry());
    view->setParent(viewport());
    // setParent() leaves a widget hidden, so it has to be shown again.
    view->show();
}

// Turns content coordinates into viewport coordinates: a frame at y 100 with the offset at 30 is
// placed at y 70. frameInContent() is the inverse.
void ScrollView::setFrameInContent(QWidget* subview, const QRect& frame)
{
    if (subview)
        subview->setGeometry(frame.translated(-roundedOffset()));
}

void ScrollView::setFrameInContent(QWidget* subview, const QRectF& frame)
{
    setFrameInContent(subview, ViewFrame::pixelRect(frame));
}

QRect ScrollView::frameInContent(const QWidget* subview) const
{
    return subview ? subview->geometry().translated(roundedOffset()) : QRect();
}

QRectF ScrollView::bounds() const
{
    return QRectF(m_offset, QSizeF(size()));
}

ScrollViewDelegate* ScrollView::delegate() const
{
    return m_delegate.get();
}

void ScrollView::setDelegate(ScrollViewDelegate* delegate)
{
    m_delegate.set(delegate);
}

void ScrollView::applyOffset(const QPointF& offset)
{
    const QPoint before = roundedOffset();
    m_offset = offset;
    const QPoint shift = before - roundedOffset();
    if (!shift.isNull()) {
        for (QObject* child : viewport()->children()) {
            // Child windows are left out, as their position is on the screen and not in the
            // viewport.
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
                w->move(w->pos() + shift);
        }
    }
    layoutContent();
    emit didScroll();
    // The delegate is fetched after the signal, so a slot that replaces it takes effect at once.
    if (ScrollViewDelegate* d = delegate())
        d->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated)
{
    if (animated) {
        animateOffsetTo(offset, AnimatedScrollSeconds, false);
        return;
    }
    // During a drag there is no offset animation to stop, since beginDragging() has ended it.
    if (!m_dragging)
        stopScrolling();
    applyOffset(offset);
}

// Leaves the offset alone, even when the new size puts it outside the resting range.
void ScrollView::setContentSize(const QSizeF& size)
{
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    layoutContent();
    emit contentSizeChanged();
}

void ScrollView::setContentInset(const EdgeInsets& inset)
{
    // A timed inset change still running would overwrite the new inset at its next step.
    Animation::stop(this, "inset");
    // Content resting at its top stays at its (new) top, as it does when the bars' inset changes.
    const bool resting = !m_dragging && !m_animatingOffset && m_offset.y() == minimumContentOffset().y();
    // The resting test above has to come before this line, because minimumContentOffset() depends
    // on m_inset.
    m_inset = inset;
    if (resting && m_offset.y() != minimumContentOffset().y())
        applyOffset(QPointF(m_offset.x(), minimumContentOffset().y()));
    layoutContent();
}

// Starts from the inset in force now and leaves the offset where it is, unlike the immediate form,
// which keeps resting content at its top.
void ScrollView::setContentInset(const EdgeInsets& inset, double seconds)
{
    if (seconds <= 0) {
        setContentInset(inset);
        return;
    }
    const EdgeInsets from = m_inset;
    QPointer<ScrollView> self(this);
    Animation::animateKeyed(this, "inset", seconds, [self, from, inset](double t) {
        if (!self)
            return;
        self->m_inset = EdgeInsets::interpolated(from, inset, t);
        self->layoutContent();
    });
}

EdgeInsets ScrollView::adjustedContentInset() const
{
    return {m_inset.top + m_barsInset.top, m_inset.left + m_barsInset.left, m_inset.bottom + m_barsInset.bottom,
            m_inset.right + m_barsInset.right};
}

void ScrollView::setBarsInset(const EdgeInsets& inset)
{
    if (inset == m_barsInset)
        return;
    // Content resting at its top, or on its way there, stays at its (new) top.
    const bool atTop = !m_dragging && (m_offset.y() <= minimumContentOffset().y() || m_animatingOffset);
    // As above, the old minimum is needed for the test before the inset is replaced. An offset
    // pulled beyond the top counts as being at the top.
    m_barsInset = inset;
    if (atTop) {
        stopScrolling();
        applyOffset(QPointF(m_offset.x(), minimumContentOffset().y()));
    }
    layoutContent();
}

// Insets make the lowest resting offset negative: with a top inset of 64 the content rests at y
// -64, its first line just below the inset.
QPointF ScrollView::minimumContentOffset() const
{
    const EdgeInsets inset = adjustedContentInset();
    return QPointF(-inset.left, -inset.top);
}

// Content of height 1000 with a bottom inset of 49 in a view 667 high can rest as far as 382.
// Content shorter than the view would give less than the minimum, so the minimum is used and there
// is a single resting place.
QPointF ScrollView::maximumContentOffset() const
{
    const QPointF low = minimumContentOffset();
    const QSize bounds = QWidget::size();
    const EdgeInsets inset = adjustedContentInset();
    return QPointF(std::max(low.x(), m_contentSize.width() + inset.right - bounds.width()),
                   std::max(low.y(), m_contentSize.height() + inset.bottom - bounds.height()));
}

// std::clamp needs low ≤ high, which maximumContentOffset() ensures on both axes.
QPointF ScrollView::clampedToRestingRange(const QPointF& offset) const
{
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    return QPointF(std::clamp(offset.x(), low.x(), high.x()), std::clamp(offset.y(), low.y(), high.y()));
}

// Content that fits with its insets can't be scrolled unless the view is set to bounce regardless.
// The press handling relies on this to decide whether a drag belongs here or to an enclosing view.
bool ScrollView::canScrollVertically() const
{
    const EdgeInsets inset = adjustedContentInset();
    return m_scrollEnabled && (m_alwaysBounceVertical || m_contentSize.height() + inset.top + inset.bottom > height());
}

bool ScrollView::canScrollHorizontally() const
{
    const EdgeInsets inset = adjustedContentInset();
    return m_scrollEnabled && (m_alwaysBounceHorizontal || m_contentSize.width() + inset.left + inset.right > width());
}

void ScrollView::beginDragging()
{
    // A running offset animation would pull against the finger.
    stopScrolling();
    m_dragging = true;
    emit willBeginDragging();
    if (ScrollViewDelegate* d = delegate())
        d->scrollViewWillBeginDragging(this);
}

// The content follows the finger, so the offset changes by the opposite of the delta. An axis that
// can't scroll keeps its offset.
void ScrollView::dragBy(const QPointF& fingerDelta)
{
    if (!m_dragging)
        return;
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    QPointF next = m_offset;
    auto axis = [this](double current, double delta, double lo, double hi) {
        const double proposed = current - delta;
        if (m_bounces)
            return rubberBand(current, proposed, lo, hi);
        // The limits are widened to the current offset, so content already outside the range
        // doesn't jump back on the first move; it just can't go further out.
        return std::clamp(proposed, std::min(lo, current), std::max(hi, current));
    };
    if (canScrollHorizontally())
        next.setX(axis(m_offset.x(), fingerDelta.x(), low.x(), high.x()));
    if (canScrollVertically())
        next.setY(axis(m_offset.y(), fingerDelta.y(), low.y(), high.y()));
    if (next != m_offset)
        applyOffset(next);
}

// The velocity is the finger's, in points per second, so a negative one raises the offset.
void ScrollView::endDragging(const QPointF& velocity)
{
    if (!m_dragging)
        return;
    m_dragging = false;

    // Where the content goes after the release; nothing when it rests where it is.
    auto target = [this, velocity]() -> std::optional<QPointF> {
        if (m_paging) {
            const QSize page = size();
            QPointF t = m_offset;
            // With pages 375 wide and an offset of 450 (1.2 pages), a slow release rounds to page
            // 1, a fling to the left takes page 2 and a fling to the right page 1. A view without
            // size keeps its offset.
            auto snap = [](double offset, double size, double v) {
                if (size <= 0)
                    return offset;
                double index = std::round(offset / size);
                if (v < -MinimumFlingVelocity)
                    index = std::ceil(offset / size);
                else if (v > MinimumFlingVelocity)
                    index = std::floor(offset / size);
                return index * size;
            };
            if (canScrollHorizontally())
                t.setX(snap(m_offset.x(), page.width(), velocity.x()));
            if (canScrollVertically())
                t.setY(snap(m_offset.y(), page.height(), velocity.y()));
            t = clampedToRestingRange(t);
            return t == m_offset ? std::nullopt : std::optional<QPointF>(t);
        }
        // Content released outside the range goes back to its edge, whatever the velocity.
        const QPointF rest = clampedToRestingRange(m_offset);
        if (rest != m_offset)
            return rest;
        // From an offset of 200, a release at -1000 points per second aims at 200 + 350 = 550,
        // before clamping.
        QPointF fling = m_offset;
        if (canScrollHorizontally() && std::abs(velocity.x()) > MinimumFlingVelocity)
            fling.setX(m_offset.x() - velocity.x() * MomentumFactor);
        if (canScrollVertically() && std::abs(velocity.y()) > MinimumFlingVelocity)
            fling.setY(m_offset.y() - velocity.y() * MomentumFactor);
        fling = clampedToRestingRange(fling);
        return fling == m_offset ? std::nullopt : std::optional<QPointF>(fling);
    };

    // The target is worked out here just to tell listeners whether motion follows.
    const bool decelerate = target().has_value();
    emit didEndDragging(decelerate);
    if (ScrollViewDelegate* d = delegate())
        d->scrollViewDidEndDragging(this, decelerate);
    if (!decelerate)
        return;
    // The delegate may have changed the insets (a refresh control making room): aim again.
    const QPointF aim = target().value_or(m_offset);
    // Has to be tested before the animation moves the offset: a start inside the range is a fling,
    // one outside it a bounce.
    const bool fling = !m_paging && clampedToRestingRange(m_offset) == m_offset;
    animateOffsetTo(aim, fling ? MomentumSeconds : BounceSeconds, true);
}

// Runs both kinds of timed movement; the flag deceleration chooses which state flag is set and
// which end is reported. stopScrolling() must come first, because it clears both flags.
void ScrollView::animateOffsetTo(const QPointF& target, double seconds, bool deceleration)
{
    stopScrolling();
    m_decelerating = deceleration;
    m_animatingOffset = !deceleration;
    const QPointF from = m_offset;
    QPointer<ScrollView> self(this);
    Animation::animateKeyed(
        this, "offset", seconds,
        [self, from, target](double t) {
            if (self)
                self->applyOffset(from + (target - from) * t);
        },
        [self, deceleration](bool finished) {
            if (!self)
                return;
            if (deceleration) {
                // The flag is cleared before the end is told, so a listener that starts a new
                // scroll doesn't have its state wiped afterwards. A movement cut short clears the
                // flag without reporting an end.
                self->m_decelerating = false;
                if (finished) {
                    emit self->didEndDecelerating();
                    if (ScrollViewDelegate* d = self->delegate())
                        d->scrollViewDidEndDecelerating(self);
                }
            } else {
                self->m_animatingOffset = false;
                if (finished) {
                    emit self->didEndScrollingAnimation();
                    if (ScrollViewDelegate* d = self->delegate())
                        d->scrollViewDidEndScrollingAnimation(self);
                }
            }
        },
        deceleration ? QEasingCurve::OutCubic : QEasingCurve::InOutQuad);
}

// The delegate's view is accepted if it is a direct child of the viewport, as frames and shifts
// are worked out in the viewport's coordinates.
QWidget* ScrollView::zoomingView()
{
    ScrollViewDelegate* d = delegate();
    QWidget* view = d ? d->viewForZoomingInScrollView(this) : nullptr;
    return view && view->parentWidget() == viewport() ? view : nullptr;
}

// The frame is set against the old offset, and applyOffset() then shifts the view along with the
// other children. Reversing the two would also work on a different base, so keep the frame, the
// content size and the offset in step here.
void ScrollView::applyZoom(QWidget* view, double scale, const QPointF& offset)
{
    m_zoom = scale;
    const QSizeF size = m_zoomBaseSize * scale;
    setFrameInContent(view, QRectF(QPointF(0, 0), size));
    setContentSize(size);
    applyOffset(offset);
    emit didZoom();
    if (ScrollViewDelegate* d = delegate())
        d->scrollViewDidZoom(this);
}

// The centre is in content coordinates at zoom 1. Without a view to zoom, nothing happens and no
// end is reported.
void ScrollView::zoomTo(double scale, const QPointF& unscaledCentre, bool animated)
{
    QWidget* view = zoomingView();
    if (!view)
        return;
    // The inner minimum keeps the limits in order for std::clamp; if the smallest zoom exceeds the
    // largest, the largest wins.
    const double target = std::clamp(scale, std::min(m_minimumZoom, m_maximumZoom), m_maximumZoom);
    // The size at zoom 1 is measured anew when the zoom is 1, so a resized view is picked up. At
    // other zooms the stored size is kept, which avoids building up errors from rounded frames.
    if (m_zoom == 1 || m_zoomBaseSize.isEmpty())
        m_zoomBaseSize = QSizeF(frameInContent(view).size()) / m_zoom;
    stopScrolling();
    Animation::stop(this, "zoom");
    // Where the offset rests with the new content size: the centre in the middle, kept in range.
    const QSizeF content = m_zoomBaseSize * target;
    const QSizeF bounds = QWidget::size();
    const QPointF low = minimumContentOffset();
    const EdgeInsets inset = adjustedContentInset();
    // maximumContentOffset() can't be used, as m_contentSize still belongs to the old zoom.
    const QPointF high(std::max(low.x(), content.width() + inset.right - bounds.width()),
                       std::max(low.y(), content.height() + inset.bottom - bounds.height()));
    // For a centre at x 300, zoom 2 and a view 375 wide, this gives 600 - 187.5 = 412.5.
    const QPointF wanted = unscaledCentre * target - QPointF(bounds.width(), bounds.height()) / 2.0;
    const QPointF offset(std::clamp(wanted.x(), low.x(), high.x()), std::clamp(wanted.y(), low.y(), high.y()));

    QPointer<ScrollView> self(this);
    QPointer<QWidget> zoomed(view);
    // Shared by both paths, so an immediate zoom reports its end as an animated one does. The
    // guarded pointers cover a view deleted during the animation.
    auto ended = [self, zoomed](bool) {
        if (!self)
            return;
        self->m_zooming = false;
        emit self->didEndZooming(self->m_zoom);
        if (ScrollViewDelegate* d = self->delegate())
            d->scrollViewDidEndZooming(self, zoomed, self->m_zoom);
    };
    if (!animated) {
        applyZoom(view, target, offset);
        ended(true);
        return;
    }
    const double fromScale = m_zoom;
    const QPointF fromOffset = m_offset;
    m_zooming = true;
    Animation::animateKeyed(
        this, "zoom", ZoomSeconds,
        [self, zoomed, fromScale, target, fromOffset, offset](double t) {
            // Scale and offset use the same t, so they arrive at their targets together.
            if (self && zoomed)
                self->applyZoom(zoomed, fromScale + (target - fromScale) * t, fromOffset + (offset - fromOffset) * t);
        },
        ended);
}

void ScrollView::setZoomScale(double scale, bool animated)
{
    // Dividing by the current zoom takes the middle of the view back to zoom 1: offset 100, width
    // 375 and zoom 2 give 143.75.
    const QPointF middle = (m_offset + QPointF(width(), height()) / 2.0) / m_zoom;
    zoomTo(scale, middle, animated);
}

void ScrollView::zoomToRect(const QRectF& rect, bool animated)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // The smaller ratio makes the whole rectangle fit: 100 × 100 in a 375 × 667 view gives 3.75.
    // An empty rectangle is refused above, which also avoids dividing by zero.
    zoomTo(std::min(width() / rect.width(), height() / rect.height()), rect.center(), animated);
}

// The search starts at the parent, so a scroll view asking for itself doesn't get itself. Scroll
// views that can't move in this direction are passed over.
ScrollView* ScrollView::enclosingScrollView(const QWidget* widget, Qt::Orientation orientation)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* outer = qobject_cast<ScrollView*>(w))
            if (orientation == Qt::Horizontal ? outer->canScrollHorizontally() : outer->canScrollVertically())
                return outer;
    }
    return nullptr;
}

void ScrollView::stopScrolling()
{
    Animation::stop(this, "offset");
    m_decelerating = false;
    m_animatingOffset = false;
}

// A left press starts as Pending. At the drag threshold it becomes Dragging, Forwarding to an
// enclosing scroll view, or Swiping when neither can move in that direction; released before that,
// it is a tap. The choice holds until the release.
bool ScrollView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            break;
        // Touching moving content halts it where it is.
        if (m_decelerating || m_animatingOffset)
            stopScrolling();
        m_press = Press::Pending;
        m_pressPos = e->position();
        // Motion is measured on the screen: a drag handed to an enclosing scroll view moves this
        // view with the content it drags.
        m_pressGlobal = m_lastPos = e->globalPosition();
        m_velocity = {};
        m_moveClock.start();
        e->accept();
        touchBegan(m_pressPos + m_offset);
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_press == Press::None || !(e->buttons() & Qt::LeftButton))
            break;
        const QPointF pos = e->globalPosition();
        const QPointF total = pos - m_pressGlobal;
        if (m_press == Press::Pending) {
            if (std::abs(total.x()) + std::abs(total.y()) < DragThreshold)
                return true;
            const bool horizontal = std::abs(total.x()) > std::abs(total.y());
            // Closes the touchBegan() of the press before a drag or swipe starts; the release
            // calls it just for a press that is still Pending.
            touchEnded();
            if ((horizontal && canScrollHorizontally()) || (!horizontal && canScrollVertically())) {
                m_press = Press::Dragging;
                beginDragging();
                // Going back to the press point lets the first drag step include the movement
                // spent on reaching the threshold.
                m_lastPos = m_pressGlobal;
            } else if ((m_forwardTo = enclosingScrollView(this, horizontal ? Qt::Horizontal : Qt::Vertical))) {
                m_press = Press::Forwarding;
                m_forwardTo->beginDragging();
                m_lastPos = m_pressGlobal;
            } else {
                m_press = Press::Swiping;
            }
        }
        if (m_press == Press::Dragging || m_press == Press::Forwarding) {
            // At least 1 ms, so two events in the same millisecond don't divide by zero. A step of
            // -8 points in 16 ms gives -500 points per second.
            const double ms = std::max<qint64>(1, m_moveClock.restart());
            const QPointF delta = pos - m_lastPos;
            m_velocity = delta * (1000.0 / ms);
            if (m_press == Press::Dragging)
                dragBy(delta);
            else if (m_forwardTo)
                m_forwardTo->dragBy(delta);
        } else if (m_press == Press::Swiping) {
            horizontalSwipe(m_pressPos + m_offset, total.x(), false);
        }
        m_lastPos = pos;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || m_press == Press::None)
            break;
        const Press press = m_press;
        // Reset before the handlers below run, so they find the press already over.
        m_press = Press::None;
        if (press == Press::Pending) {
            touchEnded();
            const QPointF point = e->position() + m_offset;
            m_tapGate.pass([&] { tapped(point); });
        } else if (press == Press::Dragging || press == Press::Forwarding) {
            // A pause before the release leaves no momentum.
            const QPointF velocity = m_moveClock.elapsed() > 100 ? QPointF() : m_velocity;
            if (press == Press::Dragging)
                endDragging(velocity);
            else if (m_forwardTo)
                m_forwardTo->endDragging(velocity);
            m_forwardTo = nullptr;
        } else {
            horizontalSwipe(m_pressPos + m_offset, e->globalPosition().x() - m_pressGlobal.x(), true);
        }
        return true;
    }
    default: break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ScrollView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutContent();
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollEnabled || m_dragging) {
        event->ignore();
        return;
    }
    // Pixel deltas are used as they are. Otherwise 120 units of angle make one notch: -120 gives a
    // step of -48, which raises the offset by 48.
    QPointF step =
        event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 120.0 * WheelStep : QPointF(event->pixelDelta());
    // A purely sideways turn still moves a view that scrolls just vertically.
    if (!canScrollHorizontally() && canScrollVertically() && step.y() == 0)
        step = QPointF(0, step.x());
    if (m_paging) {
        // A wheel turn on a pager is a swipe: one page on, settling on it as a flung drag does.
        // The turns that come while it moves are taken by it.
        if (m_decelerating || m_animatingOffset) {
            event->accept();
            return;
        }
        // The finger's direction: the way the content moves, against the offset.
        const auto direction = [](double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; };
        const QPointF finger(canScrollHorizontally() ? direction(step.x()) : 0,
                             canScrollVertically() ? direction(step.y()) : 0);
        if (finger.isNull()) {
            event->ignore();
            return;
        }
        // The one-point drag takes the offset off the page edge so that rounding reaches the next
        // page: from 375 to 376, then ceil(376 / 375) × 375 = 750. Twice the fling threshold makes
        // it count as a fling.
        beginDragging();
        dragBy(finger);
        endDragging(finger * (2 * MinimumFlingVelocity));
        event->accept();
        return;
    }
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    QPointF next = m_offset;
    // The wheel doesn't bounce. The limits include the current offset, so content outside the
    // range isn't pulled back at once.
    if (canScrollVertically())
        next.setY(
            std::clamp(m_offset.y() - step.y(), std::min(low.y(), m_offset.y()), std::max(high.y(), m_offset.y())));
    if (canScrollHorizontally())
        next.setX(
            std::clamp(m_offset.x() - step.x(), std::min(low.x(), m_offset.x()), std::max(high.x(), m_offset.x())));
    if (next == m_offset) {
        // At the end of the range the event is passed on, so an enclosing widget can scroll
        // instead.
        event->ignore();
        return;
    }
    stopScrolling();
    applyOffset(next);
    event->accept();
}

void ScrollView::keyPressEvent(QKeyEvent* event)
{
    if (!m_scrollEnabled) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // A page is the height less one key step, leaving 40 points of the old content in sight: 627
    // in a view 667 high.
    const double page = std::max(KeyStep, height() - KeyStep);
    QPointF next = m_offset;
    switch (event->key()) {
    case Qt::Key_Up: next.ry() -= KeyStep; break;
    case Qt::Key_Down: next.ry() += KeyStep; break;
    case Qt::Key_Left: next.rx() -= KeyStep; break;
    case Qt::Key_Right: next.rx() += KeyStep; break;
    case Qt::Key_PageUp: next.ry() -= page; break;
    case Qt::Key_PageDown: next.ry() += page; break;
    case Qt::Key_Home: next.setY(minimumContentOffset().y()); break;
    case Qt::Key_End: next.setY(maximumContentOffset().y()); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    // Clamping lets the cases above step freely; a key press at the edge changes nothing but is
    // still accepted.
    next = clampedToRestingRange(next);
    if (next != m_offset) {
        stopScrolling();
        applyOffset(next);
    }
    event->accept();
}

void ScrollView::scrollContentsBy(int, int)
{
    // The scroll bars are off; the offset moves the content itself.
}

} // namespace platform
