#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace platform {

// The phone's slider: a value between a minimum and a maximum (0 and 1 by default), drawn as a
// 2-point track filled up to the value in the minimum track colour and beyond it in the maximum
// track colour, with a thumb (the thumb image, or a white disc) at the value. Dragging the thumb
// or pressing on the track moves the value and emits valueChanged() on every change the user
// makes; setValue() from code emits nothing. A vertical slider is the same slider turned a
// quarter turn clockwise: its minimum at the top.
class Slider : public QWidget {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);

    float value() const { return m_value; }
    void setValue(float value);
    float minimumValue() const { return m_minimum; }
    float maximumValue() const { return m_maximum; }
    void setMinimumValue(float minimum);
    void setMaximumValue(float maximum);

    QColor minimumTrackTintColor() const { return m_minimumTrack; }
    void setMinimumTrackTintColor(const QColor& color);
    QColor maximumTrackTintColor() const { return m_maximumTrack; }
    void setMaximumTrackTintColor(const QColor& color);
    QImage thumbImage() const { return m_thumb; }
    void setThumbImage(const QImage& image);

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);

    // Where the thumb is drawn.
    QRectF thumbRect() const;
    // Moves the value to the point along the track as a touch there would (emitting
    // valueChanged when it changes).
    void moveToPoint(const QPointF& point);

signals:
    void valueChanged(float value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QSizeF thumbSize() const;
    void moveTo(double along);
    double length() const { return m_orientation == Qt::Horizontal ? width() : height(); }
    double thumbLength() const;

    float m_value = 0;
    float m_minimum = 0;
    float m_maximum = 1;
    QColor m_minimumTrack = QColor(0x00, 0x7a, 0xff);
    QColor m_maximumTrack = QColor(0xb7, 0xb7, 0xb7);
    QImage m_thumb;
    Qt::Orientation m_orientation = Qt::Horizontal;
};

} // namespace platform
