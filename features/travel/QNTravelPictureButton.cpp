/*
 * Places a button's picture and title in the rectangles its subclass supplies, scaling the picture
 * when it is set and centring the title when it is laid out.
 */
#include "features/travel/QNTravelPictureButton.h"

#include <QFontMetricsF>

QNTravelPictureButton::QNTravelPictureButton(QWidget* parent)
    : QNNoHighlightButton(parent)
{
}

void QNTravelPictureButton::setPicture(const QImage& image, platform::ControlState state)
{
    // The scaling uses the button's size at this moment, so a later resize does not rescale the
    // stored image. With an empty rectangle the image is passed on unscaled.
    const QSize size = pictureRect(QRectF(QPointF(0, 0), QSizeF(width(), height()))).size().toSize();
    setImage(image.isNull() || size.isEmpty() ? image
                                              : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
             state);
}

QRectF QNTravelPictureButton::imageRectForContentRect(const QRectF& contentRect) const
{
    return pictureRect(contentRect);
}

QRectF QNTravelPictureButton::titleRectForContentRect(const QRectF& contentRect) const
{
    const QRectF room = titleRect(contentRect);
    // Text wider than the room is cut to the room's width. In a room 100 wide starting at 0, a
    // title 40 wide is placed at x 30.
    const double textWidth = std::min(room.width(), QFontMetricsF(font()).horizontalAdvance(currentTitle()));
    return QRectF(room.x() + (room.width() - textWidth) / 2, room.y(), textWidth, room.height());
}
