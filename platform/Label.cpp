#include "platform/Label.h"

#include "platform/ViewColors.h"

#include <QPainter>

namespace platform {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
}

Label* Label::withFont(QWidget* parent, const QRect& frame, int pixelSize, const QColor& textColor)
{
    auto* label = new Label(parent);
    label->setGeometry(frame);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    ViewColors::setTextColor(label, textColor);
    return label;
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
