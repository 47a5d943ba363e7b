#pragma once

#include "features/travel/QNTravelPictureButton.h"

// The map link of the travel pages ("到这去", "显示地图"): a 24 × 24 picture at the top, centred
// when the button is wider, the title at (0, 28, width, 11) in 11 points, "#999999".
class QNNaverButton : public QNTravelPictureButton {
    Q_OBJECT
public:
    explicit QNNaverButton(QWidget* parent = nullptr);

    QRectF pictureRect(const QRectF& contentRect) const override;
    QRectF titleRect(const QRectF& contentRect) const override;
};
