/*
 * Draws the label's shadow with a Qt drop shadow effect; the setters store their value and then
 * rerun applyShadow(), which creates, updates or removes the effect to match.
 */
#include "platform/OutlinedLabel.h"

#include <QGraphicsDropShadowEffect>

namespace platform {

OutlinedLabel::OutlinedLabel(QWidget* parent)
    : Label(parent)
{
}

void OutlinedLabel::setShadowColor(const QColor& color)
{
    m_shadowColor = color;
    applyShadow();
}

void OutlinedLabel::setShadowOffset(const QPointF& offset)
{
    m_shadowOffset = offset;
    applyShadow();
}

void OutlinedLabel::setShadowBlur(double blur)
{
    m_shadowBlur = qMax(0.0, blur);
    applyShadow();
}

void OutlinedLabel::applyShadow()
{
    if (!m_shadowColor.isValid()) {
        setGraphicsEffect(nullptr); // deletes the effect
        // Cleared so that the next valid colour makes a new effect instead of using the deleted
        // one.
        m_effect = nullptr;
        return;
    }
    if (!m_effect) {
        m_effect = new QGraphicsDropShadowEffect(this);
        setGraphicsEffect(m_effect);
    }
    m_effect->setColor(m_shadowColor);
    m_effect->setOffset(m_shadowOffset);
    m_effect->setBlurRadius(m_shadowBlur);
}

} // namespace platform
