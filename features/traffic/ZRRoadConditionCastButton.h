#pragma once

#include "platform/Button.h"

// A road status button: a clear face with a rounded grey border, the status icon centred over
// its grey title. The road map's report panel uses system font 10 with 5 points between icon
// and title (the defaults); the publish page's tiles font 8 with none.
class ZRRoadConditionCastButton : public platform::Button {
    Q_OBJECT
public:
    explicit ZRRoadConditionCastButton(QWidget* parent = nullptr, int titlePixelSize = 10, double gap = 5);

    QRectF imageRectForContentRect(const QRectF& contentRect) const override;
    QRectF titleRectForContentRect(const QRectF& contentRect) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The top of the icon: icon, gap and text centred together.
    double contentTop(const QRectF& contentRect) const;

    double m_gap;
};
