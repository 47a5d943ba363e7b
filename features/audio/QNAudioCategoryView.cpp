/*
 * Lays out a category tile whose picture and name come from the host. The tag picks between the
 * normal layout and the text-only one, so the host has to set it before the layout pass.
 */
#include "features/audio/QNAudioCategoryView.h"

#include "base/QNTilePressColor.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"

QNAudioCategoryView::QNAudioCategoryView(QWidget* parent)
    : platform::Control(parent)
    , m_imageView(new platform::ImageView(this))
    , m_label(new QLabel(this))
{
    setTakesTouches(false);
    QNTilePressColor::install(this);
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFit);
    const int screenWidth = platform::Screen::mainScreen().width();
    // Widths of 414 and up get size 14, 375 to 413 get 13, and narrower screens 12.
    m_label->setFont(platform::systemFont(screenWidth >= 414 ? 14 : screenWidth >= 375 ? 13 : 12));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color: #333333; background: transparent;"));
}

void QNAudioCategoryView::layoutSubviews()
{
    if (platform::ViewTag::tag(this) == 5) {
        // The sixth tile stands for the rest.
        m_imageView->hide();
        m_label->setGeometry(rect());
        m_label->setFont(platform::systemFont(18, true));
        m_label->setStyleSheet(QStringLiteral("color: #43bde6; background: transparent;"));
        m_label->setText(QStringLiteral(". . ."));
        return;
    }
    // Picture and name are centred as one block. At 138 by 99 the picture is 46 square at (46,
    // 16.5), and the name runs from y 62.5 to 82.5.
    const double w = width();
    const double s = w / 3;
    const QRectF picture((w - s) / 2, (height() - s - 20) / 2, s, s);
    platform::ViewFrame::setFrame(m_imageView, picture);
    platform::ViewFrame::setFrame(m_label, QRectF(10, picture.bottom(), w - 20, 20));
}
