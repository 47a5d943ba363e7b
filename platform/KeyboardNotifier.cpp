/*
 * Turns the application's focus changes into keyboard show and hide notifications. A text input
 * that gains focus leads to postShow, and focus that goes elsewhere leads to postHide, at once or,
 * while a pointer button is down, after its release, which the event filter watches for. The
 * keyboard's state is updated before anything is posted, so an observer that asks the notifier
 * sees the new state.
 */
#include "platform/KeyboardNotifier.h"

#include "platform/NotificationCenter.h"
#include "platform/Screen.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {

KeyboardNotifier& KeyboardNotifier::shared()
{
    // Allocated with new because the constructor can make it a child of the application, and a
    // parent deletes its children.
    static KeyboardNotifier* notifier = new KeyboardNotifier;
    return *notifier;
}

KeyboardNotifier::KeyboardNotifier()
{
    // The signal and the filter are set up only here, so the first call of shared() has to come
    // after the QApplication exists.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        setParent(app);
        connect(app, &QApplication::focusChanged, this, &KeyboardNotifier::focusChanged);
        app->installEventFilter(this);
    }
}

QRectF KeyboardNotifier::keyboardFrameEnd(const Notification& notification)
{
    return notification.userInfo.value(FrameEndUserInfoKey).toRectF();
}

double KeyboardNotifier::animationDuration(const Notification& notification)
{
    return notification.userInfo.value(AnimationDurationUserInfoKey).toDouble();
}

QRectF KeyboardNotifier::keyboardFrame() const
{
    // On a screen of 320 × 480 with a height of 216 the frame starts at y = 480 - 216 = 264.
    const QSize screen = Screen::mainScreen().size();
    return QRectF(0, screen.height() - m_height, screen.width(), m_height);
}

void KeyboardNotifier::setKeyboardHeight(double height)
{
    if (height <= 0 || height == m_height)
        return;
    const QRectF begin = keyboardFrame();
    m_height = height;
    // A keyboard that is up changes its frame as the phone's does when its type changes.
    if (m_visible && m_input) {
        // The keyboard is already visible here, so this will-show carries the new frame as both
        // begin and end; only the notification after it carries the old frame.
        postShow(m_input);
        NotificationCenter::defaultCenter().post(DidChangeFrameNotification, QVariant(),
                                                 userInfo(begin, keyboardFrame()));
    }
}

QVariantMap KeyboardNotifier::userInfo(const QRectF& begin, const QRectF& end) const
{
    return {{FrameBeginUserInfoKey, begin},
            {FrameEndUserInfoKey, end},
            {AnimationDurationUserInfoKey, AnimationSeconds},
            {AnimationCurveUserInfoKey, KeyboardAnimationCurve}};
}

bool KeyboardNotifier::isTextInput(const QWidget* widget)
{
    if (!widget)
        return false;
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

void KeyboardNotifier::endEditing(QWidget* view)
{
    QWidget* focus = QApplication::focusWidget();
    if (!view || !focus || !isTextInput(focus))
        return;
    // isAncestorOf is false for the widget itself, hence the separate comparison. Clearing the
    // focus comes back through focusChanged, which does the hiding.
    if (focus == view || view->isAncestorOf(focus))
        focus->clearFocus();
}

void KeyboardNotifier::focusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old);
    if (isTextInput(now)) {
        // A press that moves the focus on to another input drops the waiting hide, so the keyboard
        // stays up.
        m_hidePending = false;
        postShow(now);
    } else if (m_visible) {
        if (m_pressed)
            m_hidePending = true;
        else
            postHide();
    }
}

void KeyboardNotifier::hideAfterRelease()
{
    // Queued behind the release, which the control under the pointer takes first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Things may have changed while this call was queued. If a button is down again, the
            // hide stays pending and the next release queues another call.
            if (!m_hidePending || m_pressed)
                return;
            m_hidePending = false;
            if (m_visible && !isTextInput(QApplication::focusWidget()))
                postHide();
        },
        Qt::QueuedConnection);
}

bool KeyboardNotifier::eventFilter(QObject* watched, QEvent* event)
{
    // Only what a window receives from the pointer, before it goes to a widget; it is never kept.
    if (!watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: m_pressed = true; break;
    case QEvent::MouseButtonRelease:
        // On a release, buttons() holds those still down: with two pressed, the first release does
        // not end the press.
        if (static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)
            break;
        m_pressed = false;
        if (m_hidePending)
            hideAfterRelease();
        break;
    default: break;
    }
    return false;
}

void KeyboardNotifier::postShow(QWidget* input)
{
    const QRectF end = keyboardFrame();
    // A hidden keyboard starts one height lower, for example at y = 480 for an end at 264; one
    // already up does not move.
    const QRectF begin = m_visible ? end : end.translated(0, m_height);
    m_visible = true;
    m_input = input;
    const QVariantMap info = userInfo(begin, end);
    NotificationCenter::defaultCenter().post(WillShowNotification, QVariant(), info);
    NotificationCenter::defaultCenter().post(DidShowNotification, QVariant(), info);
}

void KeyboardNotifier::postHide()
{
    const QRectF begin = keyboardFrame();
    m_visible = false;
    m_input = nullptr;
    const QVariantMap info = userInfo(begin, begin.translated(0, m_height));
    NotificationCenter::defaultCenter().post(WillHideNotification, QVariant(), info);
    NotificationCenter::defaultCenter().post(DidHideNotification, QVariant(), info);
}

} // namespace platform
