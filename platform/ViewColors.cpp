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
    // Text inputs draw their text with the Text role (set on them only: it would reach the
    // inputs inside a container).
    if (widget->inherits("QLineEdit") || widget->inherits("QPlainTextEdit") || widget->inherits("QTextEdit"))
        palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

} // namespace platform
