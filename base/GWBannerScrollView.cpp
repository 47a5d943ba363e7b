#include "base/GWBannerScrollView.h"

#include "platform/PageControl.h"

GWBannerScrollView::GWBannerScrollView(QWidget* parent)
    : VRTBannerScrollView(parent)
{
}

void GWBannerScrollView::styleBottomContainerView(QWidget* strip)
{
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, Qt::black);
    strip->setPalette(palette);
}

void GWBannerScrollView::stylePageControl(platform::PageControl* pageControl)
{
    pageControl->setContentHorizontalAlignment(Qt::AlignRight);
}

QRect GWBannerScrollView::pageControlFrame(const QRect& strip, int pages) const
{
    const int width = platform::PageControl::sizeForNumberOfPages(pages).width();
    return QRect(strip.width() - PageControlRightMargin - width, 0, width, strip.height());
}
