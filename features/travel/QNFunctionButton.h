#pragma once

#include "features/travel/QNTravelPictureButton.h"

// A category button of the travel home: 54 × 72, the picture at (0, 0, 54, 54), the title at
// (0, 60, 54, 12) in 12 points, "#111111".
class QNFunctionButton : public QNTravelPictureButton {
    Q_OBJECT
public:
    explicit QNFunctionButton(QWidget* parent = nullptr);

    QRectF pictureRect(const QRectF& contentRect) const override;
    QRectF titleRect(const QRectF& contentRect) const override;
};
