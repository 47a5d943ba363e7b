#pragma once

#include <QList>

namespace platform {
class BarButtonItem;
class ViewController;
} // namespace platform

// The left buttons of the web pages: the back button when the web view has history or the page
// is not the root of its navigation stack, then the close button when the page is not the root.
class WebPageBarItems {
public:
    // The first page of the page's navigation stack is the page itself (false without one).
    static bool isRootViewController(const platform::ViewController* page);
    static QList<platform::BarButtonItem*> leftBarButtonItems(const platform::ViewController* page,
                                                              bool webViewCanGoBack, platform::BarButtonItem* back,
                                                              platform::BarButtonItem* close);
};
