/*
 * Lays out an icon button with one label below it and another to its right, and turns the button's
 * click into a signal that carries the item itself, so that one slot can serve several items.
 */
#include "features/coupons/QNCouMapNavBottomMenuConView.h"

#include "features/coupons/QNCouponViews.h"
#include "platform/Button.h"
#include "platform/ViewColors.h"

namespace qncoumapnavbottommenuconview {

QLabel* label(QWidget* parent, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(10);
    label->setFont(font);
    label->setAlignment(alignment);
    platform::ViewColors::setTextColor(label, QNCouponViews::color("#f97070"));
    return label;
}

} // namespace qncoumapnavbottommenuconview

QNCouMapNavBottomMenuConView::QNCouMapNavBottomMenuConView(QWidget* parent)
    : QWidget(parent)
    , m_button(new platform::Button(this))
    , m_label(qncoumapnavbottommenuconview::label(this, Qt::AlignCenter))
    , m_label2(qncoumapnavbottommenuconview::label(this, Qt::AlignLeft | Qt::AlignVCenter))
{
    connect(m_button, &platform::Button::clicked, this, [this] { emit tapped(this); });
}

void QNCouMapNavBottomMenuConView::resizeEvent(QResizeEvent*)
{
    m_button->setGeometry(24, 10, 20, 20);
    // QRect::bottom() and right() are one less than the true edge, hence the + 1: the button ends
    // at 30 and the name starts at 35.
    m_label->setGeometry(24, m_button->geometry().bottom() + 1 + 5, 20, 15);
    const int x = m_button->geometry().right() + 1 + 10;
    // The text starts at 54, so an item narrower than 59 would get a negative width; the limits
    // keep it at 0.
    m_label2->setGeometry(x, 12, std::max(0, width() - x - 5), std::max(0, height() - 24));
}
