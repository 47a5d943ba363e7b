#include "platform/ViewColors.h"

#include <QWidget>

namespace platform {

void ViewColors::setBackgroundColor(QWidget* widget, const QColor& color)
{
    if (!widget)
        return;
    // A widget inside a scroll area's viewport would otherwise fill with the Base role.
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

void ViewColors::setTextColor(QWidget* widget, const QColor& color)
{
    if (!widget)
        return;
    widget->setForegroundRole(QPalette::WindowText);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace platform
