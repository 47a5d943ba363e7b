#pragma once

#include <QMetaType>

namespace platform {

// Insets of a rectangle's four edges in points (the phone's edge insets).
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    bool operator==(const EdgeInsets&) const = default;
    // Each edge moved proportionally from a to b (t in 0..1).
    static EdgeInsets interpolated(const EdgeInsets& a, const EdgeInsets& b, double t)
    {
        return {a.top + (b.top - a.top) * t, a.left + (b.left - a.left) * t, a.bottom + (b.bottom - a.bottom) * t,
                a.right + (b.right - a.right) * t};
    }
};

} // namespace platform

Q_DECLARE_METATYPE(platform::EdgeInsets)
