#pragma once

#include <functional>
#include <utility>

// What a request was sent under (an account, a city) and whether it still holds when the answer
// comes. Scope is the derived class, with `bool isCurrent() const`.
template <typename Scope>
class ZRAnswerScope {
public:
    // Runs in place of the handlers when the answer is dropped: it ends what the page shows while
    // the request is on its way (loading view, HUD, refresh control) and frees its controls.
    using Dropped = std::function<void()>;

    // The handler, run only while the scope holds; an answer that comes after runs dropped instead.
    template <typename... Args>
    std::function<void(Args...)> guard(std::function<void(Args...)> handler, Dropped dropped) const
    {
        return [scope = self(), handler = std::move(handler), dropped = std::move(dropped)](Args... args) {
            if (scope.isCurrent()) {
                if (handler)
                    handler(std::forward<Args>(args)...);
            } else if (dropped) {
                dropped();
            }
        };
    }

    // Both handlers of one request; only one of them (or dropped) ever runs.
    template <typename Success, typename Failure>
    std::pair<Success, Failure> guard(Success success, Failure failure, Dropped dropped) const
    {
        return {guard(std::move(success), dropped), guard(std::move(failure), dropped)};
    }

private:
    const Scope& self() const { return static_cast<const Scope&>(*this); }
};
