#pragma once

#include "platform/Button.h"

// A button that never shows its highlighted state: a press does not put it down, a release
// inside it still clicks.
class QNNoHighlightButton : public platform::Button {
    Q_OBJECT
public:
    explicit QNNoHighlightButton(QWidget* parent = nullptr);

    // Does nothing.
    void setHighlighted(bool highlighted) { Q_UNUSED(highlighted); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressedInside = false;
};
