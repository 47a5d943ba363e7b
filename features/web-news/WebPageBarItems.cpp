/*
 * Works out the left bar buttons of a web page from its place in the navigation stack and the web
 * view's history. The root page gets the back button only while the web view can go back.
 */
#include "features/web-news/WebPageBarItems.h"

#include "platform/NavigationController.h"

bool WebPageBarItems::isRootViewController(const platform::ViewController* page)
{
    const platform::NavigationController* navigation = page ? page->navigationController() : nullptr;
    // value(0) gives null for an empty stack, so the result is then false. A page without a
    // navigation controller also counts as not root and gets both buttons.
    return navigation && navigation->viewControllers().value(0) == page;
}

QList<platform::BarButtonItem*> WebPageBarItems::leftBarButtonItems(const platform::ViewController* page,
                                                                    bool webViewCanGoBack,
                                                                    platform::BarButtonItem* back,
                                                                    platform::BarButtonItem* close)
{
    const bool root = isRootViewController(page);
    QList<platform::BarButtonItem*> items;
    if (webViewCanGoBack || !root)
        items.append(back);
    if (!root && !items.isEmpty())
        items.append(close);
    return items;
}
