#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

// Plain-colour images.
class ClearImage {
public:
    // A bitmap of the size (one pixel per point) filled with the colour.
    static QImage imageWithColor(const QColor& color, const QSizeF& size);
};
