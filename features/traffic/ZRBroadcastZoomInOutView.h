#pragma once

#include "features/traffic/ZRBroadcastPanelView.h"

namespace platform {
class Button;
}

// The road map's zoom column: a zoom-in button over a zoom-out button (the host adds their
// targets), 44 by 89 points.
class ZRBroadcastZoomInOutView : public ZRBroadcastPanelView {
    Q_OBJECT
public:
    explicit ZRBroadcastZoomInOutView(QWidget* parent = nullptr);

    platform::Button* zoomInButton() const { return m_zoomInButton; }
    platform::Button* zoomOutButton() const { return m_zoomOutButton; }
    QSize sizeHint() const override { return QSize(44, 89); }

private:
    platform::Button* m_zoomInButton = nullptr;
    platform::Button* m_zoomOutButton = nullptr;
};
