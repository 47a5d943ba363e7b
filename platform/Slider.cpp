/*
 * Keeps a value inside a range and converts between that value and a position along the widget.
 * Painting goes from value to position through thumbRect(); the mouse goes the other way through
 * moveToPoint() and moveTo(), which store the value and then emit the signal. Both conversions
 * must use the same travel, or the thumb would not land under the pointer.
 */
#include "platform/Slider.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace platform {

Slider::Slider(QWidget* parent)
    : QWidget(parent)
{
}

void Slider::setValue(float value)
{
    // std::clamp needs a lower bound no higher than the upper one, hence the inner max: with a
    // minimum of 5 and a maximum still at 1, the value becomes 5. Set the range before the value:
    // setValue(5) on the default range stores 1, and raising the maximum later does not bring 5
    // back.
    m_value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    update();
}

void Slider::setMinimumValue(float minimum)
{
    m_minimum = minimum;
    setValue(m_value);
}

void Slider::setMaximumValue(float maximum)
{
    m_maximum = maximum;
    setValue(m_value);
}

void Slider::setMinimumTrackTintColor(const QColor& color)
{
    m_minimumTrack = color;
    update();
}

void Slider::setMaximumTrackTintColor(const QColor& color)
{
    m_maximumTrack = color;
    update();
}

void Slider::setThumbImage(const QImage& image)
{
    m_thumb = image;
    update();
}

QSizeF Slider::thumbSize() const
{
    return m_thumb.isNull() ? QSizeF(14, 14) : m_thumb.deviceIndependentSize();
}

void Slider::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    update();
}

double Slider::thumbLength() const
{
    return m_orientation == Qt::Horizontal ? thumbSize().width() : thumbSize().height();
}

QRectF Slider::thumbRect() const
{
    const QSizeF thumb = thumbSize();
    const double range = m_maximum - m_minimum;
    const double fraction = range > 0 ? (m_value - m_minimum) / range : 0;
    // A slider 214 wide with the 14-point disc has 200 of travel, so 0.25 on 0..1 puts the thumb's
    // left edge at 50.
    const double along = fraction * std::max(0.0, length() - thumbLength());
    if (m_orientation == Qt::Vertical)
        return QRectF(QPointF((width() - thumb.width()) / 2, along), thumb);
    return QRectF(QPointF(along, (height() - thumb.height()) / 2), thumb);
}

void Slider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF thumb = thumbRect();
    if (m_orientation == Qt::Vertical) {
        const double trackX = width() / 2.0 - 1;
        painter.fillRect(QRectF(trackX, 0, 2, thumb.center().y()), m_minimumTrack);
        painter.fillRect(QRectF(trackX, thumb.center().y(), 2, height() - thumb.center().y()), m_maximumTrack);
    } else {
        const double trackY = height() / 2.0 - 1;
        painter.fillRect(QRectF(0, trackY, thumb.center().x(), 2), m_minimumTrack);
        painter.fillRect(QRectF(thumb.center().x(), trackY, width() - thumb.center().x(), 2), m_maximumTrack);
    }
    if (m_thumb.isNull()) {
        painter.setPen(QColor(0, 0, 0, 40));
        painter.setBrush(Qt::white);
        painter.drawEllipse(thumb.adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        painter.drawImage(thumb, m_thumb);
    }
}

void Slider::mousePressEvent(QMouseEvent* event)
{
    moveToPoint(event->position());
}

void Slider::mouseMoveEvent(QMouseEvent* event)
{
    // A move event reports no single button(), so the held ones are read from buttons().
    if (event->buttons() & Qt::LeftButton)
        moveToPoint(event->position());
}

void Slider::moveToPoint(const QPointF& point)
{
    moveTo(m_orientation == Qt::Horizontal ? point.x() : point.y());
}

void Slider::moveTo(double along)
{
    // Half a thumb is taken off so that the thumb's centre meets the pointer: at 107 on a slider
    // 214 wide, (107 - 7) / 200 gives 0.5. The floor of 1 avoids dividing by zero when the thumb
    // fills the slider.
    const double travel = std::max(1.0, length() - thumbLength());
    const double fraction = std::clamp((along - thumbLength() / 2) / travel, 0.0, 1.0);
    const float value = float(m_minimum + fraction * (m_maximum - m_minimum));
    if (value == m_value)
        return;
    setValue(value);
    emit valueChanged(m_value);
}

} // namespace platform
