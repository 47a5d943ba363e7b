#pragma once

#include "base/PRRefreshControl.h"

// Starts loading during a drag as soon as the content's end is pulled above the bottom edge
// (content shorter than the list counts as the list's height); at each end of a drag while
// loading it keeps its height below the content. It moves only when adjustFrame() runs.
class PRLoadMoreRefreshControl : public PRRefreshControl {
    Q_OBJECT
public:
    explicit PRLoadMoreRefreshControl(QWidget* parent = nullptr);

    // Positive when the content's end is pulled above the bottom edge.
    double offsetFromScrollViewBottom() const;

    void endRefreshing() override;
    void scrollViewDidScroll() override;
    void scrollViewDidEndDragging() override;

protected:
    bool needsRefreshing() override;
    void adjustFrame() override;
    void addScrollViewInset() override;

private:
    double contentEnd() const;
};
