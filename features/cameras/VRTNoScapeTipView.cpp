/*
 * Shows an icon above a centred line of text on a grey ground, for a day without pictures. Both
 * parts are made without a place and get one in resizeEvent, so they follow the view's size.
 */
#include "features/cameras/VRTNoScapeTipView.h"

#include "base/GWImageService.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ViewColors.h"

VRTNoScapeTipView::VRTNoScapeTipView(QWidget* parent)
    : QWidget(parent)
{
    platform::ViewColors::setBackgroundColor(this, QColor(0xEE, 0xEE, 0xEE));
    m_icon =
        new platform::ImageView(GWImageService::imageNamedInBundle(QStringLiteral("RealTimeLandscape_noScape"),
                                                                   QStringLiteral("VRTRealTimeLandscapeViewImage")),
                                this);
    auto* text = platform::Label::withFont(this, QRect(), 15, QColor(0x99, 0x99, 0x99));
    text->setAlignment(Qt::AlignCenter);
    text->setText(QStringLiteral("这一天没有实景图片"));
    m_text = text;
}

void VRTNoScapeTipView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At a height of 600 the icon starts at 165 and the text at 245, 10 below the icon's end.
    // Heights under 105 would give a negative top, so it stops at 0.
    const int top = std::max(0, height() / 3 - 35);
    m_icon->setGeometry((width() - 90) / 2, top, 90, 70);
    m_text->setGeometry(0, top + 80, width(), 24);
}
