#pragma once

#include "platform/Button.h"

// A status button of the road map's report panel: a clear face with a rounded grey border, the
// status icon centred over its title (system font 10, grey) with 5 points between them.
class ZRRoadConditionCastButton : public platform::Button {
    Q_OBJECT
public:
    explicit ZRRoadConditionCastButton(QWidget* parent = nullptr);

    QRectF imageRectForContentRect(const QRectF& contentRect) const override;
    QRectF titleRectForContentRect(const QRectF& contentRect) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The top of the icon: icon, gap and text centred together.
    double contentTop(const QRectF& contentRect) const;
};
