/*
 * Paints a map pin from a path scaled to the widget's size, or leaves painting to the base class
 * while an image is set. The colour matters only for the drawn pin.
 */
#include "platform/PinAnnotationView.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

PinAnnotationView::PinAnnotationView(const std::shared_ptr<MapAnnotation>& annotation, const QString& reuseIdentifier,
                                     QWidget* parent)
    : MapAnnotationView(annotation, reuseIdentifier, parent)
{
    resize(18, 30);
    // Half the height of 30, upwards, which brings the bottom edge to the point.
    setCenterOffset(QPointF(0, -15));
}

void PinAnnotationView::setImage(const QImage& image)
{
    MapAnnotationView::setImage(image);
    if (image.isNull())
        resize(18, 30);
}

void PinAnnotationView::setPinColor(PinColor color)
{
    m_pinColor = color;
    update();
}

QColor PinAnnotationView::colorOf(PinColor color)
{
    switch (color) {
    case PinColor::Green: return QColor(0x3c, 0xb3, 0x4a);
    case PinColor::Purple: return QColor(0x8e, 0x4c, 0xc8);
    case PinColor::Red: break;
    }
    // Red and any value outside the enum end up here.
    return QColor(0xe5, 0x3b, 0x3b);
}

void PinAnnotationView::paintEvent(QPaintEvent* event)
{
    if (!image().isNull()) {
        MapAnnotationView::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const double r = w / 2 - 1;
    QPainterPath pin;
    pin.moveTo(w / 2, h - 0.5);
    pin.lineTo(w / 2 - r * 0.55, r * 1.6);
    // Angles run anticlockwise from three o'clock, so this goes from the lower left clockwise over
    // the top to the lower right (215 - 250 = -35); closing the path returns to the tip.
    pin.arcTo(QRectF(w / 2 - r, 1, 2 * r, 2 * r), 215, -250);
    pin.closeSubpath();
    painter.setPen(QPen(colorOf(m_pinColor).darker(140), 1));
    painter.setBrush(colorOf(m_pinColor));
    painter.drawPath(pin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(w / 2, 1 + r), r * 0.35, r * 0.35);
}

} // namespace platform
