/*
 * Places a button's title at the left and its image at the right through two rectangle overrides.
 */
#include "base/QNButton.h"

#include "base/QNColorTools.h"
#include "base/QNImageExtension.h"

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
    // Measured in device-independent units, so image density doesn't shift it: a 20-point image in
    // a 320-point row starts at 320 - 20 - 19 = 281.
    const double imageWidth = currentImage().isNull() ? 0 : currentImage().deviceIndependentSize().width();
    return QRectF(contentRect.width() - imageWidth - 19, 0, imageWidth, contentRect.height());
}
