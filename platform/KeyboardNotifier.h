#pragma once

#include "platform/Notification.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

class QWidget;

namespace platform {

// The soft keyboard of the phone, on a desktop: when a text input (a line edit or text edit,
// our TextField and TextView included) gains focus, the keyboard "will show" and "did show"
// notifications are posted with a keyboard frame at the bottom of the screen (screen width ×
// keyboardHeight, 216 points unless set); focus moving to a text input again posts the
// will-show again; focus leaving the text inputs posts "will hide" and "did hide". A keyboard
// whose height changes while it is up (another input mode, a candidate bar) posts will-show and
// then "did change frame" with the new frame. The user info carries the frames (QRectF, screen
// coordinates), the animation duration (double seconds) and the animation curve (int, the
// keyboard's own curve, 7) under the keys below.
//
// Taps, as the window receives them from the pointer: focus that leaves the text inputs while
// the button is down hides the keyboard only once the button is released, so that the views
// which follow the keyboard move after the tap, which reaches the control it was pressed on.
// The keyboard's frame covers nothing on a desktop: every click goes to the view under it.
class KeyboardNotifier : public QObject {
    Q_OBJECT
public:
    static inline const QString WillShowNotification = QStringLiteral("KeyboardWillShowNotification");
    static inline const QString DidShowNotification = QStringLiteral("KeyboardDidShowNotification");
    static inline const QString WillHideNotification = QStringLiteral("KeyboardWillHideNotification");
    static inline const QString DidHideNotification = QStringLiteral("KeyboardDidHideNotification");
    static inline const QString DidChangeFrameNotification = QStringLiteral("KeyboardDidChangeFrameNotification");
    static inline const QString FrameBeginUserInfoKey = QStringLiteral("KeyboardFrameBeginUserInfoKey");
    static inline const QString FrameEndUserInfoKey = QStringLiteral("KeyboardFrameEndUserInfoKey");
    static inline const QString AnimationDurationUserInfoKey = QStringLiteral("KeyboardAnimationDurationUserInfoKey");
    static inline const QString AnimationCurveUserInfoKey = QStringLiteral("KeyboardAnimationCurveUserInfoKey");
    static constexpr int KeyboardAnimationCurve = 7;
    static constexpr double AnimationSeconds = 0.25;

    // Made on first use; from then on it follows the application's focus.
    static KeyboardNotifier& shared();

    // The end frame carried by a keyboard notification (empty when it carries none).
    static QRectF keyboardFrameEnd(const Notification& notification);
    // The animation duration carried by a keyboard notification (0 when it carries none).
    static double animationDuration(const Notification& notification);

    bool isKeyboardVisible() const { return m_visible; }
    QRectF keyboardFrame() const;
    double keyboardHeight() const { return m_height; }
    void setKeyboardHeight(double height);

    // The text input that has the keyboard, or nullptr.
    QWidget* firstResponder() const { return m_visible ? m_input.data() : nullptr; }
    static bool isTextInput(const QWidget* widget);
    // Ends editing in the view: a text input inside it (or the view itself) loses focus.
    static void endEditing(QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardNotifier();
    void hideAfterRelease();
    void focusChanged(QWidget* old, QWidget* now);
    void postShow(QWidget* input);
    void postHide();
    QVariantMap userInfo(const QRectF& begin, const QRectF& end) const;

    bool m_visible = false;
    double m_height = 216;
    QPointer<QWidget> m_input;
    bool m_pressed = false; // a pointer button is down on a window
    bool m_hidePending = false; // the focus left the inputs while it was down
};

} // namespace platform
