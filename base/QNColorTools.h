#pragma once

#include <QColor>
#include <QString>

// Colours from hexadecimal text, and random colours.
class QNColorTools {
public:
    // Red, green, blue and alpha each a random whole number 0–255 over 255.
    static QColor randomColor();
    // "RRGGBB", optionally after "#", blanks and line breaks around it, any letter case;
    // anything else gives white.
    static QColor colorWithHexString(const QString& text);
};
