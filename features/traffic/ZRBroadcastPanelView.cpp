/*
 * Draws the translucent rounded face in paintEvent and leaves the shadow to a graphics effect on
 * the whole widget.
 */
#include "features/traffic/ZRBroadcastPanelView.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

ZRBroadcastPanelView::ZRBroadcastPanelView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(6);
    shadow->setColor(QColor(0, 0, 0, 77));
    setGraphicsEffect(shadow);
}

void ZRBroadcastPanelView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(142, 142, 147), 0.5));
    painter.setBrush(QColor(255, 255, 255, 217));
    // A stroke is centred on its path, so the inset of half the 0.5 pen keeps its outer half
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 8, 8);
}

void ZRBroadcastPanelView::addSeparator(int y)
{
    auto* line = new QWidget(this);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(221, 221, 221));
    line->setPalette(palette);
    // The width is read once, so callers resize first: 44 gives a line of 32.
    line->setGeometry(6, y, width() - 12, 1);
}
