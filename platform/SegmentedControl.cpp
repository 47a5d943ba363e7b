/*
 * Draws a row of equally wide titled segments and keeps the index of the selected one. Hit testing
 * and painting both take their geometry from segmentRect(), so a tap lands on the segment the user
 * sees. Touches arrive through the base class's signals, connected in the constructor; changes of
 * state only schedule a repaint, and paintEvent() reads the members afresh.
 */
#include "platform/SegmentedControl.h"

#include <QEvent>
#include <QPainter>

namespace platform {

SegmentedControl::SegmentedControl(const QStringList& items, QWidget* parent)
    : Control(parent)
    , m_items(items)
{
    connect(this, &Control::touchUpInside, this, [this](QPointF point) {
        const int index = segmentAt(point);
        if (!isEnabled() || index == NoSegment)
            return;
        // Stored before the signal goes out, so a slot that asks for selectedSegmentIndex() gets
        // the new one.
        m_selected = index;
        update();
        emit valueChanged(index);
    });
    connect(this, &Control::highlightedChanged, this, [this] { update(); });
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    m_selected = index >= 0 && index < numberOfSegments() ? index : NoSegment;
    update();
}

void SegmentedControl::setTintColor(const QColor& color)
{
    m_tint = color;
    update();
}

QRectF SegmentedControl::segmentRect(int index) const
{
    if (index < 0 || index >= numberOfSegments())
        return {};
    // Divided as a double: 100 pixels over 3 segments give 33.3 each, where whole numbers would
    // leave the last pixel uncovered. The range check above also keeps an empty control from
    // dividing by zero.
    const double width = double(this->width()) / numberOfSegments();
    return QRectF(index * width, 0, width, height());
}

int SegmentedControl::segmentAt(const QPointF& point) const
{
    for (int i = 0; i < numberOfSegments(); ++i) {
        // QRectF counts its edges as inside, so a point on a shared border goes to the left
        // segment.
        if (segmentRect(i).contains(point))
            return i;
    }
    return NoSegment;
}

void SegmentedControl::changeEvent(QEvent* event)
{
    Control::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = isEnabled() ? m_tint : QColor(0xb2, 0xb2, 0xb2);
    // Half a pixel in, so that the one-pixel outline is not cut off at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(rect(), Qt::white);
    for (int i = 0; i < numberOfSegments(); ++i) {
        const QRectF segment = segmentRect(i);
        if (i == m_selected)
            painter.fillRect(segment, tint);
        painter.setPen(i == m_selected ? QColor(Qt::white) : tint);
        painter.drawText(segment, Qt::AlignCenter, m_items.at(i));
        if (i > 0) {
            painter.setPen(QPen(tint, 1));
            painter.drawLine(QLineF(segment.left(), 0, segment.left(), height()));
        }
    }
    painter.setPen(QPen(tint, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
}

} // namespace platform
