#include "features/coupons/QNCouponViews.h"

#include "base/QNColorTools.h"
#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "platform/ClassRegistry.h"
#include "platform/LayerStyle.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

#include <QGeoCoordinate>
#include <QPointer>
#include <QWidget>
#include <cmath>

QColor QNCouponViews::color(const char* hex)
{
    return QNColorTools::colorWithHexString(QString::fromLatin1(hex));
}

QWidget* QNCouponViews::box(QWidget* parent, const QString& name, const char* borderColor)
{
    auto* view = new QWidget(parent);
    view->setObjectName(name);
    view->setAttribute(Qt::WA_StyledBackground);
    platform::LayerStyle style;
    style.backgroundColor = Qt::white;
    style.borderWidth = 0.5;
    style.borderColor = color(borderColor);
    view->setStyleSheet(style.styleSheet(QStringLiteral("QWidget#") + name));
    return view;
}

QWidget* QNCouponViews::divider(QWidget* parent, const char* hex)
{
    auto* view = new QWidget(parent);
    view->setAutoFillBackground(true);
    platform::ViewColors::setBackgroundColor(view, color(hex));
    return view;
}

platform::TableView* QNCouponViews::table(QWidget* parent, platform::TableViewDataSource* dataSource,
                                          platform::TableViewDelegate* delegate)
{
    auto* table = new platform::TableView(parent);
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    table->setFrameShape(QFrame::NoFrame);
    table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    table->setContentInset({0, 0, 6, 0});
    table->setBounces(false);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    platform::ViewColors::setBackgroundColor(table->viewport(), color("#eeeeee"));
    return table;
}

bool QNCouponViews::isValidShopPosition(const std::optional<std::pair<double, double>>& position)
{
    const double latitude = position ? position->first : 0;
    const double longitude = position ? position->second : 0;
    if (position && std::abs(latitude) <= 90 && std::abs(longitude) <= 180)
        return true;
    QNHUD::showHint(QString::asprintf("亲，店铺经纬度不合法(%.2f,%.2f)", latitude, longitude));
    return false;
}

void QNCouponViews::openShopRoute(platform::ViewController* page, const QString& title,
                                  const std::optional<std::pair<double, double>>& position)
{
    if (!isValidShopPosition(position))
        return;
    const auto [latitude, longitude] = *position;
    platform::ViewController* map = platform::ClassRegistry::shared().create(
        QStringLiteral("QNMapHomeController"), {title, QVariant::fromValue(QGeoCoordinate(latitude, longitude))});
    if (map && page->navigationController())
        page->navigationController()->pushViewController(map, true);
    else
        delete map;
}

void QNCouponViews::postForPage(platform::ViewController* page, const QString& modulePath, const QVariantMap& fields,
                                const std::function<void(const QJsonObject& answer)>& accepted)
{
    QPointer<platform::ViewController> self(page);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(modulePath), fields,
        [self, accepted](const QJsonObject& answer) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            accepted(answer);
        },
        [self](const platform::Error& error) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp(QVariant::fromValue(error.description)));
        },
        [self] {
            if (self)
                QNHUD::hideHud(self);
        });
}
