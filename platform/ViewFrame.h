#pragma once

#include <QRect>
#include <QRectF>

class QWidget;

namespace platform {

// A view's frame in points with its fractions, as the phone keeps it: the widget stands on
// whole pixels (each edge rounded, so that neighbours meet) and the exact frame is kept for
// whoever lays out from it.
class ViewFrame {
public:
    static void setFrame(QWidget* view, const QRectF& frame);
    // The frame last set, or the widget's geometry when none was set since it last moved.
    static QRectF frame(const QWidget* view);
    // The rectangle the frame stands on.
    static QRect pixelRect(const QRectF& frame);
};

} // namespace platform
