/*
 * Recognises a left button held on a view without much movement. An application-wide event filter
 * follows the press, a delayed call to pressHeld decides whether it lasted, and the release after
 * a recognised press is swallowed. m_press ties each delayed call to its press: whatever ends a
 * press raises the number, and a call with an old number does nothing.
 */
#include "platform/LongPressGestureRecognizer.h"

#include "platform/Dispatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>

namespace platform {

namespace {
constexpr double LongPressMaxMovement = 10.0;
} // namespace

LongPressGestureRecognizer::LongPressGestureRecognizer(Action action, QObject* parent)
    : QObject(parent)
    , m_action(std::move(action))
{
}

LongPressGestureRecognizer::~LongPressGestureRecognizer()
{
    removeFromView();
}

void LongPressGestureRecognizer::addToView(QWidget* view)
{
    removeFromView();
    m_view = view;
    // Installed on the application because the mouse events of child widgets have to be seen as
    // well.
    if (view)
        qApp->installEventFilter(this);
}

void LongPressGestureRecognizer::removeFromView()
{
    if (m_view)
        qApp->removeEventFilter(this);
    m_view = nullptr;
    m_pressed = false;
    m_recognized = false;
    // Makes a delayed call that is still on its way stale.
    ++m_press;
}

bool LongPressGestureRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_view || !m_view->isVisible() || (widget != m_view && !m_view->isAncestorOf(widget)))
        return QObject::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Events reach the application filter once per widget they pass.
    if (mouse->timestamp() == m_lastTimestamp && int(type) == m_lastType)
        return QObject::eventFilter(watched, event);
    m_lastTimestamp = mouse->timestamp();
    m_lastType = int(type);

    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressGlobal = mouse->globalPosition();
        // If press 1 is released, the count goes to 2 and the next press gets 3, so the call
        // carrying 1 finds no match.
        const int press = ++m_press;
        dispatchAfter(m_durationMs, this, [this, press] { pressHeld(press); });
    } else if (type == QEvent::MouseMove && m_pressed) {
        const QPointF moved = mouse->globalPosition() - m_pressGlobal;
        // Straight-line distance from the press: 6 across and 8 down is exactly 10 and still
        // counts, 7 and 8 ends the press.
        if (std::hypot(moved.x(), moved.y()) > LongPressMaxMovement) {
            m_pressed = false;
            ++m_press;
        }
    } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        m_pressed = false;
        ++m_press;
        if (m_recognized) {
            // A recognised press cancels the touch: the view beneath gets no release (a button
            // does not click).
            m_recognized = false;
            // The button never sees the release, so its pressed look has to be undone by hand.
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                button->setDown(false);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void LongPressGestureRecognizer::pressHeld(int press)
{
    if (press != m_press || !m_pressed || !m_view)
        return;
    m_pressed = false;
    // Set before the signal and the action run, so a release that arrives while they run, say in a
    // dialog's event loop, is already swallowed.
    m_recognized = true;
    emit recognized();
    if (m_action)
        m_action(this);
}

} // namespace platform
