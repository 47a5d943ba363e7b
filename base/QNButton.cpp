#include "base/QNButton.h"

#include "base/QNColorTools.h"
#include "base/QNImageExtension.h"

#include <QPainter>

QNButton::QNButton(QWidget* parent)
    : QNNoHighlightButton(parent)
{
    setup();
}

void QNButton::setup()
{
    setTitleColor(QNColorTools::colorWithHexString(QStringLiteral("#111111")));
    setImage(QNImageExtension::imageWithName(QStringLiteral("survey_single_unsel")));
    QFont font = this->font();
    font.setPixelSize(16);
    setTitleFont(font);
}

QRectF QNButton::titleRectForContentRect(const QRectF& contentRect) const
{
    return QRectF(18, 0, contentRect.width() * 0.8, contentRect.height());
}

QRectF QNButton::imageRectForContentRect(const QRectF& contentRect) const
{
    const double imageWidth = currentImage().isNull() ? 0 : currentImage().deviceIndependentSize().width();
    return QRectF(contentRect.width() - imageWidth - 19, 0, imageWidth, contentRect.height());
}

void QNButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage background = currentBackgroundImage();
    if (!background.isNull())
        p.drawImage(rect(), background);
    const QImage image = currentImage();
    if (!image.isNull()) {
        // The image keeps its size, centred in its rectangle.
        const QRectF area = imageRectForContentRect(rect());
        const QSizeF size = image.deviceIndependentSize();
        p.drawImage(QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size), image);
    }
    p.setPen(currentTitleColor().isValid() ? currentTitleColor() : QColor(Qt::black));
    p.setFont(font());
    p.drawText(titleRectForContentRect(rect()), Qt::AlignLeft | Qt::AlignVCenter, currentTitle());
}
