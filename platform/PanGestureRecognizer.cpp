/*
 * Turns application-wide mouse events into a left-button drag on one view. addToView() hooks the
 * filter onto the application object rather than the view, so presses landing on child widgets are
 * seen too. eventFilter() follows press, move and release, and report() hands each step to the
 * single action, which reads the state and translation back from the recognizer.
 */
#include "platform/PanGestureRecognizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

namespace pangesturerecognizer {
// Straight-line distance from the press: a move of (6, 8) is exactly 10 and begins the pan, (7, 7)
// is about 9.9 and does not.
constexpr double Threshold = 10.0;
}

PanGestureRecognizer::PanGestureRecognizer(Action action, QObject* parent)
    : QObject(parent)
    , m_action(std::move(action))
{
}

PanGestureRecognizer::~PanGestureRecognizer()
{
    removeFromView();
}

void PanGestureRecognizer::addToView(QWidget* view)
{
    removeFromView();
    m_view = view;
    if (view)
        qApp->installEventFilter(this);
}

void PanGestureRecognizer::removeFromView()
{
    // qApp is null once the application object is gone, which a recognizer may outlive.
    if (m_view && qApp)
        qApp->removeEventFilter(this);
    m_view = nullptr;
    m_pressed = false;
    m_state = State::Possible;
}

void PanGestureRecognizer::report(State state)
{
    // Stored before the action runs, so the action sees the new state.
    m_state = state;
    if (m_action)
        m_action(this);
}

bool PanGestureRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    // The application's filter also sees events for objects that are not widgets, such as windows;
    // they are dropped before the duplicate check and leave its record untouched.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_view || !(widget == m_view || m_view->isAncestorOf(widget)))
        return QObject::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // An event reaches the application's filter once per widget it passes; take it once.
    if (mouse->timestamp() == m_lastTimestamp && int(type) == m_lastType)
        return QObject::eventFilter(watched, event);
    m_lastTimestamp = mouse->timestamp();
    m_lastType = int(type);
    const QPointF global = mouse->globalPosition();
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_pressGlobal = global;
            m_translation = {};
            m_state = State::Possible;
        }
        return QObject::eventFilter(watched, event);
    }
    if (!m_pressed)
        return QObject::eventFilter(watched, event);
    m_translation = global - m_pressGlobal;
    if (type == QEvent::MouseMove) {
        if (m_state == State::Possible
            && std::hypot(m_translation.x(), m_translation.y()) >= pangesturerecognizer::Threshold)
            report(State::Began);
        else if (m_state == State::Began || m_state == State::Changed)
            report(State::Changed);
        return QObject::eventFilter(watched, event);
    }
    m_pressed = false;
    if (m_state == State::Began || m_state == State::Changed)
        report(State::Ended);
    // Ended can be read only from within the action; afterwards the recognizer is ready for the
    // next press.
    m_state = State::Possible;
    return QObject::eventFilter(watched, event);
}

} // namespace platform
