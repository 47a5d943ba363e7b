#include "base/QNViewExtension.h"

#include <QWidget>

double QNViewExtension::x(const QWidget* view) { return view->geometry().x(); }
double QNViewExtension::y(const QWidget* view) { return view->geometry().y(); }
double QNViewExtension::width(const QWidget* view) { return view->geometry().width(); }
double QNViewExtension::height(const QWidget* view) { return view->geometry().height(); }
QSizeF QNViewExtension::size(const QWidget* view) { return view->geometry().size(); }
QPointF QNViewExtension::origin(const QWidget* view) { return view->geometry().topLeft(); }
double QNViewExtension::centerX(const QWidget* view) { return view->geometry().x() + view->geometry().width() / 2.0; }
double QNViewExtension::centerY(const QWidget* view) { return view->geometry().y() + view->geometry().height() / 2.0; }

void QNViewExtension::setX(QWidget* view, double x)
{
    QRect frame = view->geometry();
    frame.moveLeft(qRound(x));
    view->setGeometry(frame);
}

void QNViewExtension::setY(QWidget* view, double y)
{
    QRect frame = view->geometry();
    frame.moveTop(qRound(y));
    view->setGeometry(frame);
}

void QNViewExtension::setWidth(QWidget* view, double width)
{
    QRect frame = view->geometry();
    frame.setWidth(qRound(width));
    view->setGeometry(frame);
}

void QNViewExtension::setHeight(QWidget* view, double height)
{
    QRect frame = view->geometry();
    frame.setHeight(qRound(height));
    view->setGeometry(frame);
}

void QNViewExtension::setSize(QWidget* view, const QSizeF& size)
{
    QRect frame = view->geometry();
    frame.setSize(size.toSize());
    view->setGeometry(frame);
}

void QNViewExtension::setOrigin(QWidget* view, const QPointF& origin)
{
    QRect frame = view->geometry();
    frame.moveTopLeft(origin.toPoint());
    view->setGeometry(frame);
}

void QNViewExtension::setCenterX(QWidget* view, double centerX)
{
    setX(view, centerX - width(view) / 2.0);
}

void QNViewExtension::setCenterY(QWidget* view, double centerY)
{
    setY(view, centerY - height(view) / 2.0);
}
