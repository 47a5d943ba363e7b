/*
 * Moves the keyboard focus to a text input, refusing a null, disabled or hidden one before its
 * window is touched, and reports whether the focus arrived.
 */
#include "platform/TextInputFocus.h"

#include <QApplication>
#include <QWidget>

namespace platform {

bool TextInputFocus::take(QWidget* input)
{
    if (!input || !input->isEnabled() || !input->isVisible())
        return false;
    QWidget* window = input->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    input->setFocus(Qt::MouseFocusReason);
    return input->hasFocus();
}

} // namespace platform
