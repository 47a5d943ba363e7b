/*
 * Draws the two tabs and keeps the label colours, the underline and the selected index in step. A
 * choice made in code goes through setSelectedIndex, which emits selectedIndexChanged; a tap
 * stores the index itself and calls the delegate instead. Both end in moveUnderline, but a
 * listener to one channel hears nothing of the other.
 */
#include "features/coupons/QNCouponMenuView.h"

#include "features/coupons/QNCouponViews.h"
#include "platform/Animation.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QLabel>
#include <QMouseEvent>

namespace qncouponmenuview {

QLabel* tabLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(platform::systemFont(16));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void highlight(QLabel* label, bool highlighted)
{
    platform::ViewColors::setTextColor(label, QNCouponViews::color(highlighted ? "#f97070" : "#999999"));
}

} // namespace qncouponmenuview

QNCouponMenuView::QNCouponMenuView(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    platform::ViewColors::setBackgroundColor(this, Qt::white);
    m_allLabel = qncouponmenuview::tabLabel(QStringLiteral("所有优惠券"), this);
    m_myLabel = qncouponmenuview::tabLabel(QStringLiteral("我的优惠券"), this);
    m_baseLine = QNCouponViews::divider(this, "#b2b2b2");
    m_underline = QNCouponViews::divider(this, "#f97070");
    qncouponmenuview::highlight(m_allLabel, true);
    qncouponmenuview::highlight(m_myLabel, false);
}

QRect QNCouponMenuView::underlineFrame() const
{
    return QRect(width() / 2 * m_selectedIndex, height() - 2, width() / 2, 2);
}

void QNCouponMenuView::setSelectedIndex(int index)
{
    // Ends the loop when a listener writes the same value back.
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    moveUnderline();
    emit selectedIndexChanged(index);
}

void QNCouponMenuView::moveUnderline()
{
    qncouponmenuview::highlight(m_allLabel, m_selectedIndex == 0);
    qncouponmenuview::highlight(m_myLabel, m_selectedIndex != 0);
    platform::Animation::animateGeometry(m_underline, underlineFrame(), 0.3);
}

void QNCouponMenuView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_allLabel->setGeometry(0, 0, width() / 2, height());
    // Takes what the integer division leaves over: a width of 375 gives 187 on the left and 188
    // here, with no gap at the edge.
    m_myLabel->setGeometry(width() / 2, 0, width() - width() / 2, height());
    // Rounds outwards to whole pixels: at a height of 44 the line from 43.5 to 44 becomes one
    // pixel high at 43.
    m_baseLine->setGeometry(QRectF(0, height() - 0.5, width(), 0.5).toAlignedRect());
    // Placed at once, without the animation, so the underline follows the resize directly.
    m_underline->setGeometry(underlineFrame());
}

void QNCouponMenuView::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Letting go outside the view cancels the tap.
    if (!rect().contains(event->position().toPoint()))
        return;
    const int index = event->position().x() < width() / 2.0 ? 0 : 1;
    // There is no check against the current index, so tapping the selected tab again still reaches
    // the delegate.
    m_sendGate.pass([this, index] {
        // Stored without a change notice, as the phone's own tap does.
        m_selectedIndex = index;
        moveUnderline();
        if (m_delegate)
            m_delegate(this);
    });
}
