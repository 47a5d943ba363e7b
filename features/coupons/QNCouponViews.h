#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The look shared by the coupon pages: "#rrggbb" colours, white boxes with a 0.5 border and
// divider lines.
class QNCouponViews {
public:
    static QColor color(const char* hex);
    static QWidget* box(QWidget* parent, const QString& name, const char* borderColor = "#b2b2b2");
    static QWidget* divider(QWidget* parent, const char* hex = "#cecece");
};
