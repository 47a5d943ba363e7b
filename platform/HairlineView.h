#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

namespace platform {

// A line thinner than a point (a separator of 0.5): the widget stands on the whole pixels that
// cover its frame and paints exactly the frame, so half a point is one device pixel on a
// double-density screen and a half-covered pixel on a single-density one. Takes no touches.
class HairlineView : public QWidget {
    Q_OBJECT
public:
    HairlineView(const QRectF& frame, const QColor& color, QWidget* parent);

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF m_frame;
    QColor m_color;
};

} // namespace platform
