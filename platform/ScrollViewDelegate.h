#pragma once

class QWidget;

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
    // The sub-view of the content that zooms; none (the default) means the view does not zoom.
    virtual QWidget* viewForZoomingInScrollView(ScrollView* scrollView)
    {
        (void)scrollView;
        return nullptr;
    }
    virtual void scrollViewDidZoom(ScrollView* scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndZooming(ScrollView* scrollView, QWidget* view, double scale)
    {
        (void)scrollView;
        (void)view;
        (void)scale;
    }
};

} // namespace platform
