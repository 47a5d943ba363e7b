#include "platform/Label.h"

#include <QPainter>

namespace platform {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
}

void Label::setLineBreakMode(Qt::TextElideMode mode)
{
    m_mode = mode;
    update();
}

QString Label::displayedText() const
{
    if (m_mode == Qt::ElideNone || wordWrap())
        return text();
    return fontMetrics().elidedText(text(), m_mode, contentsRect().width());
}

void Label::paintEvent(QPaintEvent* event)
{
    if (m_mode == Qt::ElideNone || wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), int(alignment()), displayedText());
}

} // namespace platform
