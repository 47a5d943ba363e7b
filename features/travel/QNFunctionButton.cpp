/*
 * Styles a picture button for one fixed size: neither rectangle looks at the content rectangle, so
 * resizing the button moves nothing inside it.
 */
#include "features/travel/QNFunctionButton.h"

#include "features/travel/QNTravelViews.h"
#include "platform/TextAttributes.h"

QNFunctionButton::QNFunctionButton(QWidget* parent)
    : QNTravelPictureButton(parent)
{
    resize(54, 72);
    setTitleFont(platform::systemFont(12));
    setTitleColor(QNTravelViews::color("#111111"));
}

QRectF QNFunctionButton::pictureRect(const QRectF&) const
{
    return QRectF(0, 0, 54, 54);
}

QRectF QNFunctionButton::titleRect(const QRectF&) const
{
    // Ends at 60 + 12 = 72, the button's full height.
    return QRectF(0, 60, 54, 12);
}
