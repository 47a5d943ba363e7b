/*
 * Lays the tab buttons out in a row and tracks which one is selected. addTabBarButton() numbers
 * each button by position, and a press passes that number to the delegate through buttonOnClick()
 * before the selection moves. The delegate has to be set before the first button is added, as that
 * button is selected at once and the delegate would miss it.
 */
#include "app/QNTabBar.h"

#include "app/QNTabBarButton.h"
#include "base/ConfigValue.h"
#include "base/QNImageExtension.h"
#include "platform/Device.h"

#include <QPainter>

QNTabBar::QNTabBar(QWidget* parent)
    : QWidget(parent)
{
    setupBg();
}

void QNTabBar::setupBg()
{
    // Before system 7 the bar draws its own pattern; later the system bar shows through.
    if (ConfigValue::doubleValue(platform::Device::currentDevice().systemVersion()) < 7.0)
        m_backgroundPattern = QNImageExtension::imageWithName(QStringLiteral("tabbar_background"));
    else
        m_backgroundPattern = QImage();
    update();
}

void QNTabBar::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_backgroundPattern.isNull())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QBrush(m_backgroundPattern));
}

void QNTabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setupOtherBtnFrame();
}

void QNTabBar::setupOtherBtnFrame()
{
    const qsizetype count = m_buttons.size();
    if (count == 0)
        return;
    const double width = double(this->width()) / double(count);
    for (qsizetype i = 0; i < count; ++i) {
        // Both edges are rounded from the exact position, so neighbours meet without gaps: 100
        // wide with 3 buttons gives edges 0, 33, 67 and 100.
        const int left = int(std::lround(i * width));
        const int right = int(std::lround((i + 1) * width));
        m_buttons[i]->setGeometry(left, 0, right - left, height());
    }
}

void QNTabBar::addTabBarButton(platform::TabBarItem* item)
{
    auto* button = new QNTabBarButton(this);
    button->setItem(item);
    // Taken before the append, so the size is the new button's index.
    button->setTag(int(m_buttons.size()));
    m_buttons.append(button);
    connect(button, &QAbstractButton::pressed, this, [this, button] { buttonOnClick(button); });
    button->show();
    setupOtherBtnFrame();
    if (m_buttons.size() == 1)
        buttonOnClick(button);
}

void QNTabBar::buttonOnClick(QNTabBarButton* button)
{
    if (QNTabBarDelegate* d = delegate()) {
        const int from = m_selectedButton ? m_selectedButton->tag() : 0;
        d->tabBarSelectedButtonFrom(this, from, button->tag());
    }
    // Deselecting first lets a second press on the same button end with it selected.
    if (m_selectedButton)
        m_selectedButton->setSelected(false);
    button->setSelected(true);
    m_selectedButton = button;
}
