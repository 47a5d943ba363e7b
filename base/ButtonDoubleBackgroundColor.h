#pragma once

#include <QColor>

namespace platform {
class Button;
}

// Flat background colours for a button's states, as images of the button's size now.
class ButtonDoubleBackgroundColor {
public:
    static void civra_setBackgroundColor(platform::Button* button, const QColor& color,
                                         const QColor& highlightedBackgroundColor);
    static void civra_setBackgroundColorDisabled(platform::Button* button, const QColor& color);
};
