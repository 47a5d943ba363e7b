#include "platform/ViewColors.h"

#include <QAbstractScrollArea>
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
    // A list's colour fills it to the end, also below its last row.
    if (auto* scroll = qobject_cast<QAbstractScrollArea*>(widget))
        setBackgroundColor(scroll->viewport(), color);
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
