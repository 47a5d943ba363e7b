/*
 * Lays a section's title and its "更多" label side by side inside a control; a new group name is
 * stored at once and reaches the title label in the next layout pass.
 */
#include "features/video/QNVideoHeaderView.h"

#include "platform/TextAttributes.h"
#include "platform/ViewFrame.h"

QNVideoHeaderView::QNVideoHeaderView(QWidget* parent)
    : platform::Control(parent)
    , m_label(new QLabel(this))
    , m_moreLabel(new QLabel(QStringLiteral("更多"), this))
{
    m_label->setFont(platform::systemFont(16));
    m_label->setStyleSheet(QStringLiteral("color: #111111; background: transparent;"));
    m_moreLabel->setFont(platform::systemFont(14));
    m_moreLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_moreLabel->setStyleSheet(QStringLiteral("color: #666666; background: transparent;"));
}

void QNVideoHeaderView::setGroupName(const QString& name)
{
    m_groupName = name;
    setNeedsLayout();
}

void QNVideoHeaderView::layoutSubviews()
{
    const double w = width();
    const double h = height();
    // The two labels meet at w / 2: at a width of 320 the title runs from 9 to 160 and the other
    // label from 160 to 306.
    const QRectF title(9, 0, w / 2 - 9, h);
    platform::ViewFrame::setFrame(m_label, title);
    platform::ViewFrame::setFrame(m_moreLabel, QRectF(title.right(), 0, w - title.right() - 14, h));
    m_label->setText(m_groupName);
}
