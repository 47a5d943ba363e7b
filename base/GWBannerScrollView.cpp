/*
 * Restyles the inherited banner through its virtual hooks: a black strip with right-aligned dots
 * whose frame is computed from the page count.
 */
#include "base/GWBannerScrollView.h"

#include "platform/PageControl.h"
#include "platform/ViewColors.h"

GWBannerScrollView::GWBannerScrollView(QWidget* parent)
    : VRTBannerScrollView(parent)
{
}

void GWBannerScrollView::styleBottomContainerView(QWidget* strip)
{
    platform::ViewColors::setBackgroundColor(strip, Qt::black);
}

void GWBannerScrollView::stylePageControl(platform::PageControl* pageControl)
{
    pageControl->setContentHorizontalAlignment(Qt::AlignRight);
}

QRect GWBannerScrollView::pageControlFrame(const QRect& strip, int pages) const
{
    const int width = platform::PageControl::sizeForNumberOfPages(pages).width();
    // With a strip 375 wide and dots needing 60, x is 375 - 14 - 60 = 301.
    return QRect(strip.width() - PageControlRightMargin - width, 0, width, strip.height());
}
