#pragma once

// A view that shows a refresh control's state: 0 idle, 1 pulling, 2 far enough (releasing
// refreshes), 3 refreshing.
class PRRefreshControlStateProtocol {
public:
    virtual ~PRRefreshControlStateProtocol() = default;
    virtual unsigned refreshState() const = 0;
    virtual void setRefreshState(unsigned state) = 0;
};
