#pragma once

// Told the route kind of the item touched on the three-item route-kind bar.
class QNCouMapNavBottomMenuViewDelegate {
public:
    virtual ~QNCouMapNavBottomMenuViewDelegate() = default;
    virtual void couMapNavBottomMenuView(int kind) = 0;
};
