#pragma once

class VRTBannerScrollView;

// What a banner tells its host; both messages are optional.
class VRTBannerScrollViewDelegate {
public:
    virtual ~VRTBannerScrollViewDelegate() = default;
    // The user tapped the page at index (into the banner's items).
    virtual void bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView* bannerScrollView, int index)
    {
        (void)bannerScrollView;
        (void)index;
    }
    // The user tapped the placeholder shown while there are no items.
    virtual void placeholderSelectedInBannerScrollView(VRTBannerScrollView* bannerScrollView)
    {
        (void)bannerScrollView;
    }
};
