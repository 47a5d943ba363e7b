#pragma once

#include <QList>

namespace platform {

class PageViewController;
class ViewController;

// What a page view controller tells of swipes (not of pages set from code).
class PageViewControllerDelegate {
public:
    virtual ~PageViewControllerDelegate() = default;
    // A swipe started to bring in these pages.
    virtual void willTransitionToViewControllers(PageViewController* pageViewController,
                                                 const QList<ViewController*>& pendingViewControllers)
    {
        (void)pageViewController;
        (void)pendingViewControllers;
    }
    // A swipe ended: completed is false when the user let go before the page turned and the
    // previous page stays.
    virtual void didFinishAnimating(PageViewController* pageViewController, bool finished,
                                    const QList<ViewController*>& previousViewControllers, bool completed)
    {
        (void)pageViewController;
        (void)finished;
        (void)previousViewControllers;
        (void)completed;
    }
};

} // namespace platform
