#pragma once

#include "platform/EdgeInsets.h"
#include "platform/SendGate.h"
#include "platform/WeakDelegate.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QPointF>
#include <QPointer>
#include <QSizeF>

namespace platform {

class ScrollViewDelegate;

// The phone's scroll view on a QAbstractScrollArea whose viewport is the content view.
//
// Coordinates: sub-views of contentView() have frames in content coordinates; the scroll
// view moves them by the content offset (their geometry() is frame − offset). Use
// addSubview() / setFrameInContent() / frameInContent() to place them; a child's geometry
// set directly is taken as its frame only while the offset is (0, 0).
//
// The offset may be anything (negative while the content is pulled past its top). The
// resting range runs from (−left, −top) to contentSize + (right, bottom) − bounds size (or
// the minimum when the content is shorter). Dragging past it rubber-bands when bounces is on
// and springs back on release; paging snaps to multiples of the bounds size. An axis can be
// dragged when the content (with its insets) exceeds the bounds or alwaysBounce is set.
//
// Input: the mouse drags (press, move, release, with momentum), the wheel scrolls within the
// resting range (on a paging view a wheel turn is a swipe of one page), and arrow keys, Page Up/Down, Home and End
// scroll when it has focus. A drag along an axis this view cannot scroll goes to the nearest enclosing scroll view that
// can (a sideways drag on a page inside a pager pages), else to horizontalSwipe(). Tests drive
// beginDragging()/dragBy()/endDragging() directly. The delegate and the signals receive
// did-scroll, will-begin-dragging, did-end-dragging(decelerate), did-end-decelerating and
// did-end-scrolling-animation.
//
// Zoom: the delegate's viewForZoomingInScrollView() names the content's sub-view that zooms.
// The zoom scale stays within the minimum and maximum (both 1 unless set); at scale s that view
// is its size at scale 1 times s, at the content's origin, and the content size follows it.
// setZoomScale() keeps the middle of the visible area where it is; zoomToRect() shows a
// rectangle of the view's unscaled coordinates as large as the limits allow, centred. Each step
// reports did-zoom; the end of a change reports did-end-zooming with the scale.
class ScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);
    ~ScrollView() override;

    QWidget* contentView() const { return viewport(); }
    // Adds view to the content, its current geometry taken as its frame in content coordinates.
    void addSubview(QWidget* view);
    void setFrameInContent(QWidget* subview, const QRect& frame);
    // A frame in points placed on whole pixels, each edge rounded so that neighbours meet.
    void setFrameInContent(QWidget* subview, const QRectF& frame);
    QRect frameInContent(const QWidget* subview) const;
    // The visible rectangle in content coordinates (offset and size).
    QRectF bounds() const;

    QPointF contentOffset() const { return m_offset; }
    void setContentOffset(const QPointF& offset, bool animated = false);
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size);
    EdgeInsets contentInset() const { return m_inset; }
    // Content that rests at its top (not dragged, not scrolling) stays at its new top.
    void setContentInset(const EdgeInsets& inset);
    // Moves the inset to its new value over seconds (0: at once).
    void setContentInset(const EdgeInsets& inset, double seconds);
    // The parts of the view that lie under the page's bars, which the content clears as it clears
    // contentInset(); set by the page (ViewController::automaticallyAdjustsScrollViewInsets). A
    // change keeps content that rests at its top at its top.
    EdgeInsets barsInset() const { return m_barsInset; }
    void setBarsInset(const EdgeInsets& inset);
    // contentInset() plus barsInset(): what the resting range and the refresh controls go by.
    EdgeInsets adjustedContentInset() const;

    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;

    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool enabled) { m_paging = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool bounce) { m_alwaysBounceVertical = bounce; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool bounce) { m_alwaysBounceHorizontal = bounce; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }

    double minimumZoomScale() const { return m_minimumZoom; }
    void setMinimumZoomScale(double scale) { m_minimumZoom = scale; }
    double maximumZoomScale() const { return m_maximumZoom; }
    void setMaximumZoomScale(double scale) { m_maximumZoom = scale; }
    double zoomScale() const { return m_zoom; }
    void setZoomScale(double scale, bool animated = false);
    void zoomToRect(const QRectF& rect, bool animated);
    bool bouncesZoom() const { return m_bouncesZoom; }
    void setBouncesZoom(bool bounces) { m_bouncesZoom = bounces; }
    bool isZooming() const { return m_zooming; }

    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }
    // A scroll started by setContentOffset(…, true) is still under way.
    bool isAnimatingOffset() const { return m_animatingOffset; }

    ScrollViewDelegate* delegate() const;
    void setDelegate(ScrollViewDelegate* delegate);

    // A drag as a finger makes it: fingerDelta moves the content with the finger (dragging
    // down gives a positive y and lowers the offset). endDragging's velocity is in points per
    // second of the finger.
    void beginDragging();
    void dragBy(const QPointF& fingerDelta);
    void endDragging(const QPointF& velocity = {});

    // Stops a running deceleration or offset animation where it is.
    void stopScrolling();

    // Whether a drag along the axis moves the content (scrolling on, and the content with its
    // insets larger than the view, or bouncing always).
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    // The nearest scroll view holding the widget (the widget itself not counted) that can
    // scroll along the axis; nullptr when none can.
    static ScrollView* enclosingScrollView(const QWidget* widget, Qt::Orientation orientation);

    // Whether what the last tap sent is still on its way: until then taps are ignored (drags
    // still scroll).
    bool isSending() const { return m_tapGate.isSending(); }

signals:
    void didScroll();
    void willBeginDragging();
    void didEndDragging(bool decelerate);
    void didEndDecelerating();
    void didEndScrollingAnimation();
    void contentSizeChanged();
    void didZoom();
    void didEndZooming(double scale);

protected:
    // Called after the offset, the content size or the size changed (lay out content here).
    virtual void layoutContent() {}
    // A press and release without a drag, at a point in content coordinates; it passes through
    // the view's SendGate.
    virtual void tapped(const QPointF& contentPoint) { Q_UNUSED(contentPoint); }
    // A press began at a point in content coordinates; it ends (before tapped() when it was a
    // tap) with its release or when it turns into a drag or a swipe.
    virtual void touchBegan(const QPointF& contentPoint) { Q_UNUSED(contentPoint); }
    virtual void touchEnded() {}
    // A mouse drag along an axis that cannot scroll: the horizontal travel so far; release
    // ends it with finished true.
    virtual void horizontalSwipe(const QPointF& contentPoint, double dx, bool finished)
    {
        Q_UNUSED(contentPoint);
        Q_UNUSED(dx);
        Q_UNUSED(finished);
    }

    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void applyOffset(const QPointF& offset);
    void animateOffsetTo(const QPointF& target, double seconds, bool deceleration);
    QPointF clampedToRestingRange(const QPointF& offset) const;
    QPoint roundedOffset() const;
    QWidget* zoomingView();
    void applyZoom(QWidget* view, double scale, const QPointF& offset);
    void zoomTo(double scale, const QPointF& unscaledCentre, bool animated);

    QPointF m_offset;
    QSizeF m_contentSize;
    EdgeInsets m_inset;
    EdgeInsets m_barsInset;
    bool m_paging = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_scrollEnabled = true;
    bool m_dragging = false;
    bool m_decelerating = false;
    bool m_animatingOffset = false;
    WeakDelegate<ScrollViewDelegate> m_delegate;

    double m_minimumZoom = 1;
    double m_maximumZoom = 1;
    double m_zoom = 1;
    bool m_bouncesZoom = true;
    bool m_zooming = false;
    QSizeF m_zoomBaseSize; // the zooming view's size at scale 1

    // Mouse tracking.
    enum class Press { None, Pending, Dragging, Swiping, Forwarding };
    Press m_press = Press::None;
    QPointer<ScrollView> m_forwardTo;
    QPointF m_pressPos; // in the viewport
    QPointF m_pressGlobal; // on the screen, as m_lastPos
    QPointF m_lastPos;
    QPointF m_velocity;
    QElapsedTimer m_moveClock;
    SendGate m_tapGate;
};

} // namespace platform
