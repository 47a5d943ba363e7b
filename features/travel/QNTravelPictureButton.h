#pragma once

#include "base/QNNoHighlightButton.h"

// A button that draws its picture above its title, ignoring highlighting: the picture scaled to
// fill pictureRect(), the title centred across titleRect().
class QNTravelPictureButton : public QNNoHighlightButton {
    Q_OBJECT
public:
    explicit QNTravelPictureButton(QWidget* parent = nullptr);

    // The picture of a state, scaled to the picture rectangle's size.
    void setPicture(const QImage& image, platform::ControlState state = platform::ControlState::Normal);

    virtual QRectF pictureRect(const QRectF& contentRect) const = 0;
    virtual QRectF titleRect(const QRectF& contentRect) const = 0;

    QRectF imageRectForContentRect(const QRectF& contentRect) const override;
    QRectF titleRectForContentRect(const QRectF& contentRect) const override;
};
