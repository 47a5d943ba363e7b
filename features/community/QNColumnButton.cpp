/*
 * Styles a button as a drop-down box and replaces the base button's layout with its own: title on
 * the left, arrow on the right. The two rect overrides work from the content width alone, and the
 * border is painted last.
 */
#include "features/community/QNColumnButton.h"

#include "base/QNImageExtension.h"
#include "features/community/QNCommunityStyle.h"
#include "platform/TextAttributes.h"

#include <QPainter>

QNColumnButton::QNColumnButton(QWidget* parent)
    : QNNoHighlightButton(parent)
{
    setup();
}

void QNColumnButton::setup()
{
    setTitle(QStringLiteral("请选择栏目"));
    setTitleFont(platform::systemFont(14));
    setTitleColor(QNCommunityStyle::color(QStringLiteral("#bbbbbb")));
    setImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_arrow")));
    setBackgroundColor(Qt::white);
    setCornerRadius(2);
}

QRectF QNColumnButton::titleRectForContentRect(const QRectF& contentRect) const
{
    // At width 200 the title spans 8 to 168.
    return QRectF(8, 0, contentRect.width() * 0.8, contentRect.height());
}

QRectF QNColumnButton::imageRectForContentRect(const QRectF& contentRect) const
{
    // No picture counts as width 0; a 10-point one in a width of 200 starts at 180, leaving 10
    // points on the right.
    const double imageWidth = currentImage().isNull() ? 0 : currentImage().deviceIndependentSize().width();
    return QRectF(contentRect.width() - imageWidth - 10, 0, imageWidth, contentRect.height());
}

void QNColumnButton::paintEvent(QPaintEvent* event)
{
    // The base paints the background and contents first; the border drawn before it would be
    // covered.
    QNNoHighlightButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QNCommunityStyle::color(QStringLiteral("#c4c4c4")), 0.5));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 2, 2);
}
