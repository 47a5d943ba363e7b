/*
 * Makes solid-colour bitmaps, rounding the size and keeping both sides at least one pixel.
 */
#include "base/ClearImage.h"

QImage ClearImage::imageWithColor(const QColor& color, const QSizeF& size)
{
    QImage image(QSize(qMax(1, qRound(size.width())), qMax(1, qRound(size.height()))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}
