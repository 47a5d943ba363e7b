/*
 * Lays image buttons side by side and keeps one of them selected. Each button's "tag" property
 * holds its index, written by layoutButtons and read by clickBtn, so a button has to be laid out
 * before it can be clicked.
 */
#include "features/photos/ZRRarUzudOvoTabBar.h"

namespace ZRRarUzudOvoTabBarLook {

const QColor Unselected(0xEE, 0xEE, 0xEE);

} // namespace ZRRarUzudOvoTabBarLook

ZRRarUzudOvoTabBar::ZRRarUzudOvoTabBar(QWidget* parent)
    : QWidget(parent)
{
}

void ZRRarUzudOvoTabBar::addButtonWithImage(const QImage& image, const QImage& selectedImage)
{
    auto* button = new platform::Button(this);
    button->setBackgroundColor(ZRRarUzudOvoTabBarLook::Unselected);
    button->setImage(image);
    button->setImage(selectedImage, platform::ControlState::Selected);
    connect(button, &QAbstractButton::clicked, this, [this, button] { clickBtn(button); });
    m_buttons.append(button);
    layoutButtons();
    button->show();
    // The tag is already set by layoutButtons here, so a delegate set beforehand is told of a
    // selection from 0 to 0.
    if (m_buttons.size() == 1)
        clickBtn(button);
}

void ZRRarUzudOvoTabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void ZRRarUzudOvoTabBar::layoutButtons()
{
    const auto n = m_buttons.size();
    for (qsizetype i = 0; i < n; ++i) {
        platform::Button* button = m_buttons.at(i);
        button->setProperty("tag", int(i));
        // Each edge is worked out from the index, not by adding up rounded widths, so rounding
        // errors do not pile up. Four buttons in a width of 320 start at 0, 80, 160 and 240.
        button->setGeometry(QRectF(double(i) * width() / n, 0, double(width()) / n, height()).toRect());
    }
}

void ZRRarUzudOvoTabBar::clickBtn(platform::Button* button)
{
    // Read before m_selectedBtn is replaced below. With no earlier selection the button's own tag
    // stands in, and tapping the selected button again reports the same tag twice.
    const int from = m_selectedBtn ? m_selectedBtn->property("tag").toInt() : button->property("tag").toInt();
    if (m_selectedBtn) {
        m_selectedBtn->setSelected(false);
        m_selectedBtn->setBackgroundColor(ZRRarUzudOvoTabBarLook::Unselected);
    }
    button->setSelected(true);
    button->setBackgroundColor(Qt::white);
    m_selectedBtn = button;
    if (RarUzudOvoTabBarDelegate* observer = delegate())
        observer->tabBarSelectedFrom(this, from, button->property("tag").toInt());
}
