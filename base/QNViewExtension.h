#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

class QWidget;

// Frame accessors of a view: each setter changes one member of the frame (or centre) and keeps
// the rest.
class QNViewExtension {
public:
    static double x(const QWidget* view);
    static double y(const QWidget* view);
    static double width(const QWidget* view);
    static double height(const QWidget* view);
    static QSizeF size(const QWidget* view);
    static QPointF origin(const QWidget* view);
    static double centerX(const QWidget* view);
    static double centerY(const QWidget* view);

    static void setX(QWidget* view, double x);
    static void setY(QWidget* view, double y);
    static void setWidth(QWidget* view, double width);
    static void setHeight(QWidget* view, double height);
    static void setSize(QWidget* view, const QSizeF& size);
    static void setOrigin(QWidget* view, const QPointF& origin);
    static void setCenterX(QWidget* view, double centerX);
    static void setCenterY(QWidget* view, double centerY);

    // A frame in points on whole pixels, each edge rounded so that neighbours meet.
    static QRect alignedFrame(const QRectF& frame);
    static void setFrame(QWidget* view, const QRectF& frame);
};
