/*
 * Places widgets on whole pixels while keeping the fractional frame in a dynamic property, which a
 * read returns only while its rounding still matches the widget's geometry.
 */
#include "platform/ViewFrame.h"

#include <QVariant>
#include <QWidget>

#include <cmath>

namespace platform {

namespace {
const char* const FrameProperty = "_platform_view_frame";
} // namespace

QRect ViewFrame::pixelRect(const QRectF& frame)
{
    const int left = int(std::lround(frame.left()));
    const int top = int(std::lround(frame.top()));
    // The size comes from the rounded edges: a frame from 10.4 to 30.6 gets left 10 and width 21,
    // not 20, so a neighbour starting at 30.6 meets it at 31.
    return QRect(left, top, int(std::lround(frame.right())) - left, int(std::lround(frame.bottom())) - top);
}

void ViewFrame::setFrame(QWidget* view, const QRectF& frame)
{
    if (!view)
        return;
    view->setGeometry(pixelRect(frame));
    view->setProperty(FrameProperty, frame);
}

QRectF ViewFrame::frame(const QWidget* view)
{
    if (!view)
        return {};
    const QRectF kept = view->property(FrameProperty).toRectF();
    // A frame kept from before the widget was moved by other means no longer holds.
    if (!kept.isNull() && pixelRect(kept) == view->geometry())
        return kept;
    return QRectF(view->geometry());
}

} // namespace platform
