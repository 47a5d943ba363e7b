/*
 * Fetches images by name from the image service and derives stretch caps or a rotated copy from
 * them. A null image is passed on to the caller as it is, not reported.
 */
#include "base/QNImageExtension.h"

#include "base/GWImageService.h"

#include <QPainter>

QImage QNImageExtension::imageWithName(const QString& name)
{
    const QImage versioned = GWImageService::imageNamed(name + QStringLiteral("_os7"));
    return versioned.isNull() ? GWImageService::imageNamed(name) : versioned;
}

QNImageExtension::ResizableImage QNImageExtension::resizableImageWithName(const QString& name)
{
    ResizableImage result;
    result.image = GWImageService::imageNamed(name);
    // The size is in device-independent units: 41 x 30 pixels at ratio 2 measure 20.5 x 15 and
    // give caps of 10 and 7.
    const int left = int(result.image.deviceIndependentSize().width() / 2);
    const int top = int(result.image.deviceIndependentSize().height() / 2);
    result.caps = QMargins(left, top, left, top);
    return result;
}

QImage QNImageExtension::imageRotatedByDegrees(const QImage& image, double degrees)
{
    if (image.isNull())
        return image;
    QImage canvas(image.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Painter steps apply to the drawn points in reverse order: the centre moves to the origin,
    // the turn happens there, then the centre moves back.
    painter.translate(image.width() / 2.0, image.height() / 2.0);
    painter.rotate(degrees);
    painter.translate(-image.width() / 2.0, -image.height() / 2.0);
    // At ratio 2 the image would be drawn at half size and off centre, so a copy with ratio 1 is
    // drawn.
    QImage source = image;
    source.setDevicePixelRatio(1.0);
    painter.drawImage(QPointF(0, 0), source);
    return canvas;
}
