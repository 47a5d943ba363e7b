/*
 * Reads and changes parts of a widget's frame in its parent's coordinates, taking fractions but
 * storing whole pixels. The position and size setters go through changeFrame(), and the centre
 * setters build on setX() and setY(). Only setFrame() accepts a null widget; the other methods
 * that take one need it to exist.
 */
#include "base/QNViewExtension.h"

#include <QWidget>

#include <cmath>

double QNViewExtension::x(const QWidget* view)
{
    return view->geometry().x();
}
double QNViewExtension::y(const QWidget* view)
{
    return view->geometry().y();
}
double QNViewExtension::width(const QWidget* view)
{
    return view->geometry().width();
}
double QNViewExtension::height(const QWidget* view)
{
    return view->geometry().height();
}
QSizeF QNViewExtension::size(const QWidget* view)
{
    return view->geometry().size();
}
QPointF QNViewExtension::origin(const QWidget* view)
{
    return view->geometry().topLeft();
}
double QNViewExtension::centerX(const QWidget* view)
{
    // Dividing by 2.0 keeps the half: x 10 and width 25 give 22.5.
    return view->geometry().x() + view->geometry().width() / 2.0;
}
double QNViewExtension::centerY(const QWidget* view)
{
    return view->geometry().y() + view->geometry().height() / 2.0;
}

namespace {

// Reads the frame, lets change() replace one member, writes it back.
template <typename Change>
void changeFrame(QWidget* view, Change change)
{
    QRect frame = view->geometry();
    change(frame);
    // Qt holds the size within the widget's minimum and maximum, so the frame read back can differ
    // from the one set.
    view->setGeometry(frame);
}

} // namespace

void QNViewExtension::setX(QWidget* view, double x)
{
    // moveLeft() keeps the width, whereas setLeft() would move only the left edge and so resize
    // the widget.
    changeFrame(view, [x](QRect& f) { f.moveLeft(qRound(x)); });
}

void QNViewExtension::setY(QWidget* view, double y)
{
    changeFrame(view, [y](QRect& f) { f.moveTop(qRound(y)); });
}

void QNViewExtension::setWidth(QWidget* view, double width)
{
    changeFrame(view, [width](QRect& f) { f.setWidth(qRound(width)); });
}

void QNViewExtension::setHeight(QWidget* view, double height)
{
    changeFrame(view, [height](QRect& f) { f.setHeight(qRound(height)); });
}

void QNViewExtension::setSize(QWidget* view, const QSizeF& size)
{
    changeFrame(view, [size](QRect& f) { f.setSize(size.toSize()); });
}

void QNViewExtension::setOrigin(QWidget* view, const QPointF& origin)
{
    changeFrame(view, [origin](QRect& f) { f.moveTopLeft(origin.toPoint()); });
}

void QNViewExtension::setCenterX(QWidget* view, double centerX)
{
    // The rounding in setX() can shift the centre by half a pixel: centre 50 with width 25 gives
    // 37.5, stored as 38, and centerX() then reads 50.5.
    setX(view, centerX - width(view) / 2.0);
}

void QNViewExtension::setCenterY(QWidget* view, double centerY)
{
    setY(view, centerY - height(view) / 2.0);
}

QRect QNViewExtension::alignedFrame(const QRectF& frame)
{
    // Rounds the edges and takes the size from them, so frames that touch still touch: 0 to 10.5
    // and 10.5 to 21 become 0 to 11 and 11 to 21. Rounding the widths instead would give 11 twice
    // and an overlap.
    const int left = int(std::lround(frame.left()));
    const int top = int(std::lround(frame.top()));
    return QRect(left, top, int(std::lround(frame.right())) - left, int(std::lround(frame.bottom())) - top);
}

void QNViewExtension::setFrame(QWidget* view, const QRectF& frame)
{
    if (view)
        view->setGeometry(alignedFrame(frame));
}
