/*
 * Stacks a button's icon over its title and draws a grey outline around both. The two rect
 * overrides share contentTop, so icon and title are centred as one block that follows the current
 * image and font.
 */
#include "features/traffic/ZRRoadConditionCastButton.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

ZRRoadConditionCastButton::ZRRoadConditionCastButton(QWidget* parent, int titlePixelSize, double gap)
    : platform::Button(parent)
    , m_gap(gap)
{
    QFont font = this->font();
    font.setPixelSize(titlePixelSize);
    setTitleFont(font);
    setTitleColor(QColor(120, 120, 120));
    setCornerRadius(4);
}

double ZRRoadConditionCastButton::contentTop(const QRectF& contentRect) const
{
    // A face 50 high with a 24-high icon, 10-high text and no gap leaves 16, so the icon starts 8
    // below the top.
    const double iconHeight = image().deviceIndependentSize().height();
    const double textHeight = QFontMetrics(font()).height();
    return contentRect.top() + (contentRect.height() - iconHeight - textHeight - m_gap) / 2;
}

QRectF ZRRoadConditionCastButton::imageRectForContentRect(const QRectF& contentRect) const
{
    const QSizeF icon = image().deviceIndependentSize();
    return QRectF(contentRect.left() + (contentRect.width() - icon.width()) / 2, contentTop(contentRect), icon.width(),
                  icon.height());
}

QRectF ZRRoadConditionCastButton::titleRectForContentRect(const QRectF& contentRect) const
{
    const QFontMetrics metrics(font());
    // A title wider than the face is held to the face's width, so its left edge stays inside.
    const double textWidth = std::min<double>(metrics.horizontalAdvance(title()), contentRect.width());
    const double top = contentTop(contentRect) + image().deviceIndependentSize().height() + m_gap;
    return QRectF(contentRect.left() + (contentRect.width() - textWidth) / 2, top, textWidth, metrics.height());
}

void ZRRoadConditionCastButton::paintEvent(QPaintEvent* event)
{
    platform::Button::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel inwards keeps the whole 1-wide line inside the widget, which would clip it
    // otherwise.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}
