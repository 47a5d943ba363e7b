#pragma once

#include "base/VRTBannerScrollView.h"

// The base framework's banner: the same view and delegate messages, with a black strip and
// the dots at their natural width 14 points from the strip's right edge, in the default colours.
class GWBannerScrollView : public VRTBannerScrollView {
    Q_OBJECT
public:
    static constexpr int PageControlRightMargin = 14;

    explicit GWBannerScrollView(QWidget* parent = nullptr);

protected:
    void styleBottomContainerView(QWidget* strip) override;
    void stylePageControl(platform::PageControl* pageControl) override;
    QRect pageControlFrame(const QRect& strip, int pages) const override;
};

using GWBannerScrollViewDelegate = VRTBannerScrollViewDelegate;
