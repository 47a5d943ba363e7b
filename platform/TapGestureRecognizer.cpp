/*
 * Turns left-button events seen by an application-wide event filter into recognised taps on one
 * attached view. A release is matched to its press, counted into a run of taps and, once the run
 * is long enough, handed on to fire() later, outside the filter. The filter returns the base
 * class's result on every path, so the views still get their events. The claim on a tap is static,
 * shared by the recognisers and looked up by release timestamp.
 */
#include "platform/TapGestureRecognizer.h"

#include "platform/Clock.h"
#include "platform/Dispatch.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {
constexpr double MaxMovement = 10.0;
constexpr int TapIntervalMs = 350;
} // namespace

TapGestureRecognizer::TapGestureRecognizer(Action action, QObject* parent)
    : QObject(parent)
    , m_action(std::move(action))
{
}

TapGestureRecognizer::~TapGestureRecognizer() = default;

void TapGestureRecognizer::addToView(QWidget* view)
{
    removeFromView();
    m_view = view;
    if (view)
        qApp->installEventFilter(this);
}

void TapGestureRecognizer::removeFromView()
{
    if (m_view)
        qApp->removeEventFilter(this);
    m_view = nullptr;
    m_pressed = false;
    m_taps = 0;
}

void TapGestureRecognizer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_pressed = false;
    m_taps = 0;
}

QPointF TapGestureRecognizer::locationInView(const QWidget* widget) const
{
    return widget ? QPointF(widget->mapFromGlobal(m_recognizedGlobal)) : m_recognizedGlobal;
}

bool TapGestureRecognizer::covers(QObject* target) const
{
    auto* widget = qobject_cast<QWidget*>(target);
    return widget && m_view && (widget == m_view || m_view->isAncestorOf(widget)) && m_view->isVisible();
}

bool TapGestureRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Qt sends the second press of a quick pair as a double click, so that type counts as a press
    // too.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    if (!m_enabled || !covers(watched))
        return QObject::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    if (mouse->timestamp() == m_lastTimestamp && int(type) == m_lastType)
        return QObject::eventFilter(watched, event);
    m_lastTimestamp = mouse->timestamp();
    m_lastType = int(type);

    const QPointF global = mouse->globalPosition();
    if (type != QEvent::MouseButtonRelease) {
        m_pressed = true;
        m_pressGlobal = global;
        return QObject::eventFilter(watched, event);
    }
    if (!m_pressed)
        return QObject::eventFilter(watched, event);
    m_pressed = false;
    const QPointF moved = global - m_pressGlobal;
    if (std::hypot(moved.x(), moved.y()) > MaxMovement) {
        m_taps = 0;
        return QObject::eventFilter(watched, event);
    }
    const QPointF fromLast = global - m_lastTapGlobal;
    const qint64 now = Clock::current().now();
    // With two taps required, releases at 1000 and 1350 ms make a pair, while one at 1351 starts a
    // new run at 1. A clock that went backwards also starts a new run.
    const bool continues = m_taps > 0 && m_lastTapAt >= 0 && now >= m_lastTapAt && now - m_lastTapAt <= TapIntervalMs
        && std::hypot(fromLast.x(), fromLast.y()) <= 3 * MaxMovement;
    m_taps = continues ? m_taps + 1 : 1;
    m_lastTapGlobal = global;
    m_lastTapAt = now;
    if (m_taps < m_tapsRequired)
        return QObject::eventFilter(watched, event);
    m_taps = 0;
    m_recognizedGlobal = global;
    // The deepest recogniser's view keeps the claim of this tap.
    if (s_claimedTimestamp != mouse->timestamp() || !s_claimedBy || !m_view->isAncestorOf(s_claimedBy)) {
        // An outer view cannot take the claim from a view inside it, whichever recogniser's filter
        // runs first. The claim is made at the release, so it stands even if fire() is later
        // dropped.
        s_claimedBy = m_view;
        s_claimedTimestamp = mouse->timestamp();
    }
    if (!m_mustFail) {
        // Deliver after the event: the action may remove or delete the view.
        QTimer::singleShot(0, this, &TapGestureRecognizer::fire);
    } else {
        // For a tap at 1000 ms, the check runs about 1350: if the other recogniser fired at 1200,
        // this tap is dropped. A deleted other counts as not having fired.
        const qint64 tappedAt = now;
        QPointer<TapGestureRecognizer> other = m_mustFail;
        dispatchAfter(TapIntervalMs, this, [this, other, tappedAt] {
            // The other recogniser fired since this tap: this one failed.
            if (other && other->m_recognizedAt >= tappedAt)
                return;
            fire();
        });
    }
    return QObject::eventFilter(watched, event);
}

bool TapGestureRecognizer::claimsTap(const QWidget* container, ulong releaseTimestamp)
{
    return container && s_claimedBy && s_claimedTimestamp == releaseTimestamp
        && (s_claimedBy == container || container->isAncestorOf(s_claimedBy));
}

void TapGestureRecognizer::fire()
{
    // Delivery is delayed, so the recogniser may have been disabled or detached, or its view
    // deleted, since the tap.
    if (!m_enabled || !m_view)
        return;
    m_sendGate.pass([this] {
        // Set inside the gate, so a tap the gate holds back does not make a waiting recogniser
        // give up its own.
        m_recognizedAt = Clock::current().now();
        emit recognized();
        if (m_action)
            m_action(this);
    });
}

} // namespace platform
