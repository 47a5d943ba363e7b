#pragma once

#include "base/QNNoHighlightButton.h"

// The compose page's column button: the chosen column's name (at first "请选择栏目" in grey) with
// an arrow at the right, in a white box with a thin border; its accessible name holds the chosen
// column's id (empty while none is chosen).
class QNColumnButton : public QNNoHighlightButton {
    Q_OBJECT
public:
    explicit QNColumnButton(QWidget* parent = nullptr);

    void setup();
    QRectF titleRectForContentRect(const QRectF& contentRect) const override;
    QRectF imageRectForContentRect(const QRectF& contentRect) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
