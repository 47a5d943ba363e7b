/*
 * Draws a strip that depends on nothing but its size: each layout places the two shadows and the
 * play symbol from the current width and height, and painting fills the background beneath them.
 */
#include "features/radio/QNAudioPlayBtn.h"

#include "base/QNImageExtension.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/ObjectRegistry.h"

#include <QPainter>

// Pages of other features make it by name.
PLATFORM_REGISTER_OBJECT(QNAudioPlayBtn)

QNAudioPlayBtn::QNAudioPlayBtn(QWidget* parent)
    : platform::View(parent)
    , m_topIV(new platform::ImageView(QNImageExtension::imageWithName(QStringLiteral("yinpinxiahua_yinying")), this))
    , m_playBtn(new platform::Button(this))
    , m_bottomIV(
          new platform::ImageView(QNImageExtension::imageRotatedByDegrees(
                                      QNImageExtension::imageWithName(QStringLiteral("yinpinxiahua_yinying")), 180),
                                  this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_playBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("button_play_normal")));
    m_playBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QNAudioPlayBtn::layoutSubviews()
{
    const int w = width();
    const int h = height();
    // Two shadows of 9 need 18 points; below that each takes half, so they never overlap. At a
    // height of 11 both are 5 high and the lower one starts at 6.
    if (h < 18) {
        m_topIV->setGeometry(0, 0, w, h / 2);
        m_bottomIV->setGeometry(0, h - h / 2, w, h / 2);
    } else {
        m_topIV->setGeometry(0, 0, w, 9);
        m_bottomIV->setGeometry(0, h - 9, w, 9);
    }
    // A square as high as the view, centred: at 320 × 60 it starts at x = 130.
    m_playBtn->setGeometry((w - h) / 2, 0, h, h);
}

void QNAudioPlayBtn::paintEvent(QPaintEvent*)
{
    // 51 of 255 is an opacity of 0.2.
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 51));
}
