/*
 * Lays out three controls that follow the player by themselves, so the bar passes no state between
 * them.
 */
#include "features/radio/QNMusicDetailPlayBottom.h"

#include "features/radio/QNMusicDetailBaseLabel.h"
#include "features/radio/QNMusicDetailBasePlayBtn.h"
#include "features/radio/QNMusicDetailBaseSlider.h"

#include <QPainter>

QNMusicDetailPlayBottom::QNMusicDetailPlayBottom(QWidget* parent)
    : platform::View(parent)
    , m_button(new QNMusicDetailBasePlayBtn(this))
    , m_slider(new QNMusicDetailBaseSlider(this))
    , m_label(new QNMusicDetailBaseLabel(this))
{
}

void QNMusicDetailPlayBottom::layoutSubviews()
{
    const double w = width();
    const double h = height();
    m_button->setGeometry(15, qRound((h - 24) / 2), 24, 24);
    m_label->setGeometry(int(w - 85), qRound((h - 24) / 2), 80, 24);
    // QRect's right edge is one less than x plus width, hence the added 1: 15 + 24 + 13 puts the
    // slider at 52.
    const double left = m_button->geometry().right() + 1 + 13;
    const double right = m_label->geometry().left() - 5;
    // At a width of 375 the label starts at 290, so the line is 233 long; a bar too narrow gives
    // 0, not a negative width.
    m_sliderFrame = QRectF(left, (h - 2) / 2, std::max(0.0, right - left), 2);
    const double thumb = m_slider->thumbRect().height();
    // In a 44-point bar the line's centre is 22, so a 30-point thumb puts the widget's top at 7.
    m_slider->setGeometry(QRectF(left, m_sliderFrame.center().y() - thumb / 2, m_sliderFrame.width(), thumb).toRect());
}

void QNMusicDetailPlayBottom::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor(3, 3, 3, 153));
}
