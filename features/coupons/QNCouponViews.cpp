#include "features/coupons/QNCouponViews.h"

#include "base/QNColorTools.h"
#include "platform/LayerStyle.h"
#include "platform/TableView.h"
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
