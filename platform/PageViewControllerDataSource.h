#pragma once

#include <QList>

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

    // For pages kept in a list: the page step places from page (-1 before, 1 after); nullptr
    // where there is none, or for a page not in the list.
    static ViewController* neighbour(const QList<ViewController*>& pages, ViewController* page, int step)
    {
        const qsizetype index = pages.indexOf(page);
        return index >= 0 && index + step >= 0 && index + step < pages.size() ? pages.at(index + step) : nullptr;
    }
};

} // namespace platform
