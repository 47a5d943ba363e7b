/*
 * Builds and draws a translucent bar of tappable areas and turns a tap into a number. The
 * constructor ties the tappable buttons to clicked() with fixed tags, and clicked() passes the tag
 * on if a delegate is still there. The frames follow the bar's current size at layout.
 */
#include "features/radio/QNMusicDetailPlayTop.h"

#include "base/QNImageExtension.h"
#include "features/radio/QNMusicDetailPlayTopDelegate.h"
#include "platform/Button.h"

#include <QPainter>

QNMusicDetailPlayTop::QNMusicDetailPlayTop(QWidget* parent)
    : platform::View(parent)
    , m_backControl(new platform::Button(this))
    , m_button(new platform::Button(this))
    , m_button1(new platform::Button(this))
    , m_button2(new platform::Button(this))
{
    m_button->setImage(QNImageExtension::imageWithName(QStringLiteral("titlebar_icon_back_normal")));
    // The icon is created after m_backControl and so lies above it; letting the mouse through
    // makes a tap on the icon land on that area.
    m_button->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_button1->setImage(QNImageExtension::imageWithName(QStringLiteral("nav_icon_shoucang")));
    m_button2->setImage(QNImageExtension::imageWithName(QStringLiteral("titlebar_icon_share_normal2")));
    connect(m_backControl, &QAbstractButton::clicked, this, [this] { clicked(0); });
    connect(m_button1, &QAbstractButton::clicked, this, [this] { clicked(1); });
    connect(m_button2, &QAbstractButton::clicked, this, [this] { clicked(2); });
}

void QNMusicDetailPlayTop::clicked(int tag)
{
    if (QNMusicDetailPlayTopDelegate* delegate = m_delegate.get())
        delegate->musicDetailPlayTop(tag);
}

void QNMusicDetailPlayTop::layoutSubviews()
{
    const int w = width();
    const int h = height();
    m_backControl->setGeometry(0, 0, 60, h);
    m_button->setGeometry(12, (h - 36) / 2, 36, 36);
    m_button2->setGeometry(w - 15 - 36, (h - 36) / 2, 36, 36);
    // Placed after m_button2 because it reads that button's x: with w = 375, 324 for m_button2 and
    // 268 here.
    m_button1->setGeometry(m_button2->x() - 20 - 36, (h - 36) / 2, 36, 36);
}

void QNMusicDetailPlayTop::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 153));
}
