#pragma once

#include "platform/Label.h"

#include <QColor>
#include <QPointF>

class QGraphicsDropShadowEffect;

namespace platform {

// A label whose text stands out on pictures: it is drawn over a shadow of its own shape in the
// shadow colour, moved by the shadow offset and softened by the blur (points). Without a
// shadow colour (the default, invalid) the label draws as a plain label.
class OutlinedLabel : public Label {
    Q_OBJECT
public:
    explicit OutlinedLabel(QWidget* parent = nullptr);

    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor& color);
    QPointF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const QPointF& offset);
    double shadowBlur() const { return m_shadowBlur; }
    void setShadowBlur(double blur);

private:
    void applyShadow();

    QColor m_shadowColor;
    QPointF m_shadowOffset{0, 0};
    double m_shadowBlur = 0;
    QGraphicsDropShadowEffect* m_effect = nullptr;
};

} // namespace platform
