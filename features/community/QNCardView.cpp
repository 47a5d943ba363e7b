/*
 * Draws a rounded, bordered card and repaints it when its background colour changes. The rounded
 * shape is made twice with the same radius: painting fills and outlines it, while a mask rebuilt
 * on each resize cuts the corners off the child widgets too. The static helper goes from a table
 * row to the card inside its cell, and does nothing if there is no table, cell or card.
 */
#include "features/community/QNCardView.h"

#include "features/community/QNCommunityStyle.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double QNCardRadius = 2;
} // namespace

QNCardView::QNCardView(QWidget* parent)
    : QWidget(parent)
    , m_background(Qt::white)
{
}

void QNCardView::highlightCardOfRow(platform::TableView* tableView, const platform::IndexPath& indexPath, bool held)
{
    platform::TableViewCell* cell = tableView ? tableView->cellForRowAtIndexPath(indexPath) : nullptr;
    if (auto* card = cell ? cell->findChild<QNCardView*>() : nullptr)
        card->setBackgroundColor(QNCommunityStyle::color(held ? QStringLiteral("#e2e2e2") : QStringLiteral("#ffffff")));
}

void QNCardView::setBackgroundColor(const QColor& color)
{
    m_background = color;
    update();
}

void QNCardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), QNCardRadius, QNCardRadius);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void QNCardView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the pen width inwards: at width 100 the box spans 0.25 to 99.75, so the 0.5 stroke
    // stays inside.
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    painter.setPen(QPen(QNCommunityStyle::color(QStringLiteral("#bcbcbc")), 0.5));
    painter.setBrush(m_background);
    painter.drawRoundedRect(box, QNCardRadius, QNCardRadius);
}
