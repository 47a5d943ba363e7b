/*
 * Lets the user pick walking, transit or driving from three equal buttons with a sliding marker.
 * The current index is the single source of state: each layout pass derives the marker's place and
 * the buttons' selected look from it. A tap stores the button's tag as the index, lays out, and
 * then tells the delegate, which therefore reads the new index. Setting the index from code just
 * stores it, so a layout must follow for it to show.
 */
#include "features/route/QNCouMapSelHeaderMenuView.h"

#include "base/GWImageService.h"
#include "base/QNColorTools.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"

QNCouMapSelHeaderMenuView::QNCouMapSelHeaderMenuView(QWidget* parent)
    : QWidget(parent)
{
    platform::ViewColors::setBackgroundColor(this, Qt::white);
    static const char* const icons[] = {"navi_icon_walking", "navi_icon_bus", "navi_icon_drive"};
    for (int tag = 0; tag < 3; ++tag) {
        auto* button = new platform::Button(this);
        const QString icon = QLatin1String(icons[tag]);
        button->setImage(GWImageService::imageNamed(icon), platform::ControlState::Selected);
        button->setImage(GWImageService::imageNamed(icon + QStringLiteral("_grey")));
        platform::ViewTag::setTag(button, tag);
        connect(button, &QAbstractButton::clicked, this, [this, button] { clicked(button); });
        m_buttons[tag] = button;
    }
    m_longLineView = new QWidget(this);
    platform::ViewColors::setBackgroundColor(m_longLineView,
                                             QNColorTools::colorWithHexString(QStringLiteral("#b2b2b2")));
    // Created after the grey line, so the marker is drawn over it.
    m_shortLineView = new QWidget(this);
    platform::ViewColors::setBackgroundColor(m_shortLineView,
                                             QNColorTools::colorWithHexString(QStringLiteral("#f97070")));
}

QRectF QNCouMapSelHeaderMenuView::markerFrame(const QSizeF& size, int index)
{
    const double third = size.width() / 3;
    // For a size of 375 by 44 and index 2 this is x 250, y 42.5, width 125.
    return QRectF(third * index, size.height() - 1.5, third, 1.5);
}

void QNCouMapSelHeaderMenuView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void QNCouMapSelHeaderMenuView::layoutSubviews()
{
    const double w = width();
    const double h = height();
    for (int tag = 0; tag < 3; ++tag)
        m_buttons[tag]->setGeometry(QRectF(w / 3 * tag, 0, w / 3, h - 1.5).toRect());
    m_longLineView->setGeometry(QRectF(0, h - 0.5, w, 0.5).toAlignedRect());
    // The marker slides from where it stood; the first placement is immediate.
    const QRect marker = markerFrame(size(), m_index).toAlignedRect();
    if (m_laidOut)
        platform::Animation::animateGeometry(m_shortLineView, marker, 0.3);
    else
        m_shortLineView->setGeometry(marker);
    // A pass at zero width does not count as placed, so the marker does not slide out of an empty
    // frame when the real width arrives.
    m_laidOut = w > 0;
    for (platform::Button* button : m_buttons)
        button->setSelected(platform::ViewTag::tag(button) == m_index);
}

void QNCouMapSelHeaderMenuView::clicked(platform::Button* button)
{
    m_index = platform::ViewTag::tag(button);
    layoutSubviews();
    if (QNCouMapSelHeaderMenuViewDelegate* delegate = m_delegate.get())
        delegate->couMapSelHeaderMenuView(this);
}
