#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace platform {
class ViewController;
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
    // Posts to the station's module path for the page. The answer hides the page's HUD; an
    // accepted one (QNNetworkEngine::isAcceptedAnswer) goes to accepted while the page lives, any
    // other shows "desp"; a transport failure shows the network hint.
    static void postForPage(platform::ViewController* page, const QString& modulePath, const QVariantMap& fields,
                            const std::function<void(const QJsonObject& answer)>& accepted);
    // True for a position within ±90, ±180; otherwise shows "亲，店铺经纬度不合法(%.2f,%.2f)".
    static bool isValidShopPosition(const std::optional<std::pair<double, double>>& position);
    // Pushes the route page to a shop (latitude, longitude as given) on the page's stack; an
    // absent or out-of-range position shows "亲，店铺经纬度不合法(%.2f,%.2f)" instead.
    static void openShopRoute(platform::ViewController* page, const QString& title,
                              const std::optional<std::pair<double, double>>& position);
};
