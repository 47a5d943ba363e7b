/*
 * Styles a picture button whose picture and title follow the width of the content rectangle, while
 * their vertical places stay fixed.
 */
#include "features/travel/QNNaverButton.h"

#include "features/travel/QNTravelViews.h"
#include "platform/TextAttributes.h"

QNNaverButton::QNNaverButton(QWidget* parent)
    : QNTravelPictureButton(parent)
{
    setTitleFont(platform::systemFont(11));
    setTitleColor(QNTravelViews::color("#999999"));
}

QRectF QNNaverButton::pictureRect(const QRectF& contentRect) const
{
    // A width of 60 gives x = 18; at 24 or less x stays 0 instead of going negative.
    const double x = contentRect.width() > 24 ? (contentRect.width() - 24) / 2 : 0;
    return QRectF(x, 0, 24, 24);
}

QRectF QNNaverButton::titleRect(const QRectF& contentRect) const
{
    return QRectF(0, 28, contentRect.width(), 11);
}
