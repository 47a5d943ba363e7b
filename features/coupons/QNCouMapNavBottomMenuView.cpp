/*
 * Builds three tagged items from a table and shares the width among them. A touched item arrives
 * in couMapNavBottomMenuConView(), which sends only its tag to the delegate. The tag is also the
 * item's table row and its index in m_items, so the order of the table decides which kind the
 * delegate is told.
 */
#include "features/coupons/QNCouMapNavBottomMenuView.h"

#include "base/GWImageService.h"
#include "features/coupons/QNCouMapNavBottomMenuConView.h"
#include "features/coupons/QNCouponViews.h"
#include "platform/Button.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"

#include <QPainter>

QNCouMapNavBottomMenuView::QNCouMapNavBottomMenuView(QWidget* parent)
    : QWidget(parent)
{
    platform::ViewColors::setBackgroundColor(this, QNCouponViews::color("#fbfbfb"));
    // Each row holds the name, the normal image and the highlighted image; the last row uses one
    // image for both states.
    static const char* const items[][3] = {{"步行", "navi_icon_walking", "navi_icon_walking_grey"},
                                           {"公交", "navi_icon_bus", "navi_icon_bus_grey"},
                                           {"驾车", "navi_icon_drive", "navi_icon_drive"}};
    for (int tag = 0; tag < 3; ++tag) {
        auto* item = new QNCouMapNavBottomMenuConView(this);
        platform::ViewTag::setTag(item, tag);
        item->label()->setText(QString::fromUtf8(items[tag][0]));
        item->button()->setImage(GWImageService::imageNamed(QLatin1String(items[tag][1])));
        item->button()->setImage(GWImageService::imageNamed(QLatin1String(items[tag][2])),
                                 platform::ControlState::Highlighted);
        connect(item, &QNCouMapNavBottomMenuConView::tapped, this,
                &QNCouMapNavBottomMenuView::couMapNavBottomMenuConView);
        m_items[tag] = item;
    }
}

void QNCouMapNavBottomMenuView::couMapNavBottomMenuConView(QNCouMapNavBottomMenuConView* item)
{
    // A touch without a delegate is dropped.
    if (QNCouMapNavBottomMenuViewDelegate* delegate = m_delegate.get())
        delegate->couMapNavBottomMenuView(platform::ViewTag::tag(item));
}

void QNCouMapNavBottomMenuView::resizeEvent(QResizeEvent*)
{
    const double third = width() / 3.0;
    for (int i = 0; i < 3; ++i)
        m_items[i]->setGeometry(QRectF(i * third, 0, third, height()).toRect());
}

void QNCouMapNavBottomMenuView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(QNCouponViews::color("#B2B2B2"), 0.5));
    // The inset is half the pen width, which keeps the whole line inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25));
}
