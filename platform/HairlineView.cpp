#include "platform/HairlineView.h"

#include <QPainter>

namespace platform {

HairlineView::HairlineView(const QRectF& frame, const QColor& color, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFrame(frame);
    show();
}

void HairlineView::setFrame(const QRectF& frame)
{
    m_frame = frame;
    // The covering pixels, at least one each way so that the line never vanishes.
    QRect covering = frame.toAlignedRect();
    covering.setWidth(std::max(1, covering.width()));
    covering.setHeight(std::max(1, covering.height()));
    setGeometry(covering);
    update();
}

void HairlineView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(m_frame.translated(-QPointF(geometry().topLeft())), m_color);
}

} // namespace platform
