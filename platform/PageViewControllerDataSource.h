#pragma once

namespace platform {

class PageViewController;
class ViewController;

// The pages around the one shown; nullptr where there is none.
class PageViewControllerDataSource {
public:
    virtual ~PageViewControllerDataSource() = default;
    virtual ViewController* viewControllerBeforeViewController(PageViewController* pageViewController,
                                                               ViewController* viewController) = 0;
    virtual ViewController* viewControllerAfterViewController(PageViewController* pageViewController,
                                                              ViewController* viewController) = 0;
};

} // namespace platform
