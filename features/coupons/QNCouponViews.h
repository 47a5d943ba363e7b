#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace platform {
class TableView;
class TableViewDataSource;
class TableViewDelegate;
} // namespace platform

// The look shared by the coupon pages: "#rrggbb" colours, white boxes with a 0.5 border and
// divider lines.
class QNCouponViews {
public:
    static QColor color(const char* hex);
    static QWidget* box(QWidget* parent, const QString& name, const char* borderColor = "#b2b2b2");
    static QWidget* divider(QWidget* parent, const char* hex = "#cecece");
    // The one-row table of the coupon pages: no separators, 6 below, no bounce, no scroll bar,
    // on the grey page background.
    static platform::TableView* table(QWidget* parent, platform::TableViewDataSource* dataSource,
                                      platform::TableViewDelegate* delegate);
};
