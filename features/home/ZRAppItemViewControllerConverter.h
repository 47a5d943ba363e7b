#pragma once

#include "services/platformserver/ZRAppItem.h"

#include <functional>
#include <memory>

class GWAppBaseViewController;
namespace platform {
class ViewController;
}

// Turns a server app item into the page that opens it and hands that page (not yet pushed, its
// appItem set to the item) to the completion handler, at most once: a web page for "wap", the
// violation queries, the scenery cameras or the photo section for "native_app" (exact case). An
// item that needs a login while nobody is logged in first asks "登录提示"; "否" hands nil, "是"
// the login page. Unknown kinds or names, and failed violation requests, hand nothing. The
// conversion lives on in its alert and requests, so a caller may drop its converter at once.
class ZRAppItemViewControllerConverter {
public:
    using CompletionHandler = std::function<void(platform::ViewController* page)>;

    CompletionHandler completionHandler() const { return m_completionHandler; }
    void setCompletionHandler(CompletionHandler handler) { m_completionHandler = std::move(handler); }

    void convertAppItem(const std::shared_ptr<ZRAppItem>& item, CompletionHandler completionHandler);

    // A new login page: the scene mineStoryBoardLoginViewControllerID of the storyboard
    // mineStoryBoard of the configuration; nullptr when it cannot be made.
    static platform::ViewController* loginViewController();
    // The violation flow every opener shares: clears queriesCarList, asks for the traffic menu
    // and the user's cars, and hands the registered cars page (the cars then in queriesCarList)
    // or, without cars, the query form. Nothing is handed when a request fails or no traffic
    // menu exists.
    static void violationQueriesViewController(CompletionHandler completionHandler);
    // The same flow from a page: the page it ends in is pushed on the host's navigation controller
    // with the bottom bar hidden (dropped when the host has gone).
    static void pushViolationQueries(GWAppBaseViewController* host);

private:
    struct Conversion;
    static void violationChain(const std::shared_ptr<Conversion>& conversion);

    CompletionHandler m_completionHandler;
};
