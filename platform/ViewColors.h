#pragma once

#include <QColor>

class QWidget;

namespace platform {

// The phone's view colours on a widget, whatever its parent: the background colour (filled
// behind the widget, transparency included) and the text colour of labels, drawn text and text
// inputs.
class ViewColors {
public:
    static void setBackgroundColor(QWidget* widget, const QColor& color);
    static void setTextColor(QWidget* widget, const QColor& color);
};

} // namespace platform
