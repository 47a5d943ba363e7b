/*
 * Turns left-button mouse events into one followed touch. The handlers map the screen position
 * into the control's coordinates and pass it to beginTouch, moveTouch and endTouch. From press to
 * release the touch is either tracked by the control or, after an early vertical movement inside a
 * scrolling list, handed over to that list for good; the two states exclude each other.
 */
#include "platform/Control.h"

#include "platform/ScrollView.h"

#include <QMouseEvent>

#include <cmath>

namespace platform {

namespace {
// Movement (in points, across both axes) below which a touch has not yet chosen a direction.
constexpr double ControlDecisionDistance = 4.0;
} // namespace

Control::Control(QWidget* parent)
    : View(parent)
{
}

Control::~Control() = default;

void Control::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    emit highlightedChanged(highlighted);
}

void Control::cancelTracking()
{
    if (!m_tracking)
        return;
    m_tracking = false;
    setHighlighted(false);
    emit touchCancel();
}

void Control::beginTouch(const QPointF& point)
{
    if (!isEnabled() || isSending())
        return;
    m_tracking = true;
    m_decided = false;
    m_scrolling = nullptr;
    // Distances are measured on screen because the control moves along when its list scrolls,
    // which would distort differences between local points.
    m_pressGlobal = m_lastGlobal = mapToGlobal(point);
    setHighlighted(true);
    emit touchDown(point);
}

void Control::moveTouch(const QPointF& point)
{
    const QPointF global = mapToGlobal(point);
    if (m_scrolling) {
        m_scrolling->dragBy(global - m_lastGlobal);
        m_lastGlobal = global;
        return;
    }
    if (!m_tracking)
        return;
    if (!m_decided) {
        const QPointF total = global - m_pressGlobal;
        // From the press, (1, 2) adds up to 3 and decides nothing; (1, 3) reaches 4 and is
        // vertical, while a tie such as (2, 2) stays with the control. The choice is made once per
        // touch.
        if (std::abs(total.x()) + std::abs(total.y()) >= ControlDecisionDistance) {
            m_decided = true;
            if (std::abs(total.y()) > std::abs(total.x())) {
                if (ScrollView* list = ScrollView::enclosingScrollView(this, Qt::Vertical)) {
                    cancelTracking();
                    m_scrolling = list;
                    list->beginDragging();
                    // The list gets the whole distance since the press, so the movement spent on
                    // deciding is not lost.
                    list->dragBy(global - m_pressGlobal);
                    m_lastGlobal = global;
                    return;
                }
            }
        }
    }
    m_lastGlobal = global;
    const bool inside = isInside(point);
    setHighlighted(inside);
    if (inside)
        emit touchDragInside(point);
    else
        emit touchDragOutside(point);
}

void Control::endTouch(const QPointF& point)
{
    if (m_scrolling) {
        m_scrolling->endDragging();
        m_scrolling = nullptr;
        return;
    }
    if (!m_tracking)
        return;
    // State is cleared before the signal goes out, so a slot that calls cancelTracking() finds
    // nothing to cancel.
    m_tracking = false;
    setHighlighted(false);
    if (isInside(point))
        m_sendGate.pass([&] { emit touchUpInside(point); });
    else
        emit touchUpOutside(point);
}

void Control::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        View::mousePressEvent(event);
        return;
    }
    event->accept();
    beginTouch(mapFromGlobal(event->globalPosition()));
}

void Control::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || (!m_tracking && !m_scrolling)) {
        View::mouseMoveEvent(event);
        return;
    }
    event->accept();
    // The control may have moved since the press: the point is read against where it is now.
    moveTouch(mapFromGlobal(event->globalPosition()));
}

void Control::mouseReleaseEvent(QMouseEvent* event)
{
    // Tracking has already ended when a list has the touch, so m_scrolling is tested too;
    // otherwise endDragging() would not be reached.
    if (event->button() != Qt::LeftButton || (!m_tracking && !m_scrolling)) {
        View::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    endTouch(mapFromGlobal(event->globalPosition()));
}

} // namespace platform
