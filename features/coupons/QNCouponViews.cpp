#include "features/coupons/QNCouponViews.h"

#include "base/QNColorTools.h"
#include "platform/LayerStyle.h"
#include "platform/ViewColors.h"

#include <QWidget>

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
