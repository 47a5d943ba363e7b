#pragma once

#include "platform/SendGate.h"
#include "platform/View.h"

#include <QPointF>
#include <QPointer>

namespace platform {

class ScrollView;

// The phone's control: a plain view that follows one touch (the left mouse button) and reports
// it by signals that carry the touch's point in the control's own coordinates at that moment:
// touchDown on the press; on every move touchDragInside or touchDragOutside (inside: within
// its bounds); at the release touchUpInside or touchUpOutside. It is highlighted while the
// touch is down inside it.
//
// A touch the system takes away ends with touchCancel alone: cancelTracking(), or a touch
// whose first clear movement runs up or down inside a list that scrolls that way; that drag
// then scrolls the list, as a finger on a phone list does.
//
// touchUpInside passes through the control's SendGate: while what it sent is on its way, the
// control takes no touch.
class Control : public View {
    Q_OBJECT
public:
    explicit Control(QWidget* parent = nullptr);
    ~Control() override;

    bool isHighlighted() const { return m_highlighted; }
    bool isTracking() const { return m_tracking; }
    // Whether what the last touchUpInside sent is still on its way.
    bool isSending() const { return m_sendGate.isSending(); }
    // Ends the touch being followed with touchCancel; nothing when there is none.
    void cancelTracking();

    // The touch in the control's coordinates, as the mouse delivers it (tests drive these).
    void beginTouch(const QPointF& point);
    void moveTouch(const QPointF& point);
    void endTouch(const QPointF& point);

signals:
    void touchDown(QPointF point);
    void touchDragInside(QPointF point);
    void touchDragOutside(QPointF point);
    void touchUpInside(QPointF point);
    void touchUpOutside(QPointF point);
    void touchCancel();
    void highlightedChanged(bool highlighted);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setHighlighted(bool highlighted);
    bool isInside(const QPointF& point) const { return rect().contains(point.toPoint()); }

    bool m_tracking = false;
    bool m_highlighted = false;
    bool m_decided = false; // the touch's first clear movement was seen
    QPointF m_pressGlobal;
    QPointF m_lastGlobal;
    QPointer<ScrollView> m_scrolling; // the list the touch went to
    SendGate m_sendGate;
};

} // namespace platform
