#pragma once

// Told the route kind of a completed tap on a route-kind toolbar.
class QNCouMapNavToolbarDelegate {
public:
    virtual ~QNCouMapNavToolbarDelegate() = default;
    virtual void couMapNavToolbar(int kind) { (void)kind; }
};
