/*
 * Draws a bar of two buttons, a thin progress line and a time label. The constructor fixes the
 * looks and forwards clicks to the delegate, while layoutSubviews places everything for the
 * current width. Progress and text are not computed here; the owner writes them through the
 * accessors.
 */
#include "features/video/QNVideoDetailHeaderBar.h"

#include "base/QNImageExtension.h"
#include "platform/Button.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

QNVideoDetailHeaderBar::QNVideoDetailHeaderBar(QWidget* parent)
    : platform::View(parent)
    , m_playBtn(new platform::Button(this))
    , m_fullBtn(new platform::Button(this))
    , m_progressView(new QProgressBar(this))
    , m_label(new QLabel(this))
{
    // Alpha 77 of 255 is about 0.30.
    platform::ViewColors::setBackgroundColor(this, QColor(0, 0, 0, 77));
    m_playBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("icon_bofang")));
    m_playBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("icon_bofang_press")),
                        platform::ControlState::Highlighted);
    connect(m_playBtn, &QAbstractButton::clicked, this, [this] {
        // The delegate is looked up at each click, so it may be set after construction, and
        // without one the click does nothing.
        if (QNVideoDetailHeaderBarDelegate* d = delegate())
            d->videoDetailHeaderBarPlay();
    });
    m_fullBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("icon_quanping")));
    connect(m_fullBtn, &QAbstractButton::clicked, this, [this] {
        if (QNVideoDetailHeaderBarDelegate* d = delegate())
            d->videoDetailHeaderBarFull();
    });
    m_progressView->setRange(0, 1000);
    m_progressView->setValue(0);
    m_progressView->setTextVisible(false);
    m_progressView->setStyleSheet(QStringLiteral("QProgressBar { background: #cccccc; border: none; }"
                                                 "QProgressBar::chunk { background: #f97070; }"));
    m_label->setFont(platform::systemFont(15));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color: #f97070; background: transparent;"));
}

void QNVideoDetailHeaderBar::layoutSubviews()
{
    const double w = width();
    const double h = height();
    m_playBtn->setGeometry(10, 10, 20, 20);
    m_fullBtn->setGeometry(QRectF(w - 30, 10, 20, 20).toRect());
    // Positions run inwards from the right edge: at width 320 the full-screen button starts at 290
    // and the label at 217.
    const double labelX = w - 30 - 13 - 60;
    m_label->setGeometry(QRectF(labelX, 10, 60, 20).toRect());
    const double left = 10 + 20 + 16;
    // The line fills the gap between play button and label: at width 320 it is 217 - 46 - 9 = 162
    // wide. Below a width of 158 the result would be negative, so it is clamped to 0. Only this
    // line follows the bar's height; the other items keep a top of 10.
    m_progressView->setGeometry(QRectF(left, (h - 2) / 2, std::max(0.0, labelX - left - 9), 2).toRect());
}
