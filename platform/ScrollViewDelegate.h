#pragma once

namespace platform {

class ScrollView;

// What a scroll view tells its delegate; every callback is optional.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* scrollView) { (void)scrollView; }
    virtual void scrollViewWillBeginDragging(ScrollView* scrollView) { (void)scrollView; }
    // decelerate: the content keeps moving (momentum, bounce back or paging) after the drag.
    virtual void scrollViewDidEndDragging(ScrollView* scrollView, bool decelerate)
    {
        (void)scrollView;
        (void)decelerate;
    }
    virtual void scrollViewDidEndDecelerating(ScrollView* scrollView) { (void)scrollView; }
    // An animated setContentOffset() reached its end.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView* scrollView) { (void)scrollView; }
};

} // namespace platform
