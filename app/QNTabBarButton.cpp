/*
 * Gives a tab button its type, colours and layout, and takes title and images from a tab bar item.
 * ImageRatio splits the height between image and title, so both rectangles share the same edge.
 */
#include "app/QNTabBarButton.h"

#include "base/QNColorTools.h"
#include "platform/TabBarItem.h"
#include "platform/TextAttributes.h"

#include <QFontMetricsF>

QNTabBarButton::QNTabBarButton(QWidget* parent)
    : platform::Button(parent)
{
    setTitleFont(platform::systemFont(11));
    setTitleColor(Qt::black, platform::ControlState::Normal);
    setTitleColor(QNColorTools::colorWithHexString(QStringLiteral("#f97070")), platform::ControlState::Selected);
}

void QNTabBarButton::setItem(platform::TabBarItem* item)
{
    m_item = item;
    // Without an item the earlier title and images stay.
    if (!item)
        return;
    setTitle(item->title(), platform::ControlState::Normal);
    setImage(item->image(), platform::ControlState::Normal);
    setImage(item->selectedImage(), platform::ControlState::Selected);
}

QRectF QNTabBarButton::imageRectForContentRect(const QRectF& contentRect) const
{
    return QRectF(0, 0, contentRect.width(), contentRect.height() * ImageRatio);
}

QRectF QNTabBarButton::titleRectForContentRect(const QRectF& contentRect) const
{
    // The title is centred: its rectangle is as wide as the text, in the middle.
    const double top = contentRect.height() * ImageRatio;
    // The rectangle is never wider than the button. With 80 wide and 30 of text the title starts
    // at 25.
    const double textWidth = std::min(contentRect.width(), QFontMetricsF(font()).horizontalAdvance(currentTitle()));
    return QRectF((contentRect.width() - textWidth) / 2, top, textWidth, contentRect.height() - top);
}

platform::ControlState QNTabBarButton::currentState() const
{
    // Disabled wins over selected, and a press is not looked at.
    if (!isEnabled())
        return platform::ControlState::Disabled;
    return isSelected() ? platform::ControlState::Selected : platform::ControlState::Normal;
}
