#pragma once

#include "base/QNNoHighlightButton.h"

#include <QRectF>

// A check row of the survey pages: the title from 18 points at the left, the image at the
// right, 19 points from the edge; title "#111111" in 16-point type, image "survey_single_unsel".
class QNButton : public QNNoHighlightButton {
    Q_OBJECT
public:
    explicit QNButton(QWidget* parent = nullptr);

    void setup();
    QRectF titleRectForContentRect(const QRectF& contentRect) const override;
    QRectF imageRectForContentRect(const QRectF& contentRect) const override;
};
