/*
 * Paints an attributed text and turns mouse releases on its links into a signal; hit testing lays
 * the text out at the same origin and width as painting.
 */
#include "platform/AttributedLabel.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

AttributedLabel::AttributedLabel(QWidget* parent)
    : QWidget(parent)
{
}

void AttributedLabel::setAttributedText(const AttributedText& text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void AttributedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    m_text.draw(&painter, QPointF(0, 0), width());
}

void AttributedLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const QString link = m_text.linkAt(event->position(), width());
    // A widget keeps receiving the mouse after a press, so the release can lie outside it.
    if (!link.isEmpty() && rect().contains(event->position().toPoint()))
        emit linkActivated(link);
    QWidget::mouseReleaseEvent(event);
}

} // namespace platform
