/*
 * Builds the top bar and routes the taps of its three live buttons through clicked(). That method
 * leaves the tapped button's tag on the bar and then calls the delegate, which reads it back from
 * there. Without a delegate a tap changes nothing, not even the tag.
 */
#include "features/video/QNVideoDetailPlayBarTop.h"

#include "base/QNImageExtension.h"
#include "platform/Button.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"

QNVideoDetailPlayBarTop::QNVideoDetailPlayBarTop(QWidget* parent)
    : platform::View(parent)
    , m_control(new platform::Button(this))
    , m_button(new platform::Button(this))
    , m_button1(new platform::Button(this))
    , m_button2(new platform::Button(this))
    , m_label(new QLabel(this))
{
    platform::ViewColors::setBackgroundColor(this, QColor(0, 0, 0, 153));
    m_button->setImage(QNImageExtension::imageWithName(QStringLiteral("titlebar_icon_back_normal")));
    m_button->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_button1->setImage(QNImageExtension::imageWithName(QStringLiteral("nav_icon_shoucang")));
    m_button2->setImage(QNImageExtension::imageWithName(QStringLiteral("titlebar_icon_share_normal2")));
    m_label->setFont(platform::systemFont(18));
    m_label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The arrow is not listed: it lies inside the 60-point control and lets presses fall through
    // to it.
    const std::pair<platform::Button*, int> tagged[] = {{m_control, 0}, {m_button1, 1}, {m_button2, 2}};
    for (const auto& [button, tag] : tagged) {
        platform::ViewTag::setTag(button, tag);
        // Copied by name because a structured binding cannot be captured directly before C++20.
        connect(button, &QAbstractButton::clicked, this, [this, tag = tag] { clicked(tag); });
    }
}

void QNVideoDetailPlayBarTop::clicked(int tag)
{
    QNVideoDetailPlayBarTopDelegate* d = delegate();
    if (!d)
        return;
    platform::ViewTag::setTag(this, tag);
    d->videoDetailPlayBarTop(this);
}

// The right-hand buttons are placed first, as the label fills what they leave. At width 320 share
// starts at 269, favourite at 269 - 20 - 36 = 213, and the label runs from 56 for 213 - 8 - 56 =
// 149 points.
void QNVideoDetailPlayBarTop::layoutSubviews()
{
    const int w = width();
    const int h = height();
    const int y = (h - 36) / 2;
    m_control->setGeometry(0, 0, 60, h);
    m_button->setGeometry(12, y, 36, 36);
    m_button2->setGeometry(w - 15 - 36, y, 36, 36);
    m_button1->setGeometry(m_button2->x() - 20 - 36, y, 36, 36);
    const int labelX = m_button->x() + m_button->width() + 8;
    m_label->setGeometry(labelX, y, m_button1->x() - 8 - labelX, 36);
}
