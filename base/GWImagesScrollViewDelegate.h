#pragma once

class GWImagesScrollView;

// What the image pager tells its host; both optional (the default bodies do nothing).
class GWImagesScrollViewDelegate {
public:
    virtual ~GWImagesScrollViewDelegate() = default;
    // The user tapped a page.
    virtual void imagesScrollViewDidSelectedAtIndex(GWImagesScrollView* view, int index)
    {
        (void)view;
        (void)index;
    }
    // The timer found the last page showing (once per run).
    virtual void imagesscrollViewDidSrollToLastImage(GWImagesScrollView* view) { (void)view; }
};
