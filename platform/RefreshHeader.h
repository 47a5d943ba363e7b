#pragma once

#include "platform/RefreshComponent.h"

namespace platform {

// The pull-down header of a list: it sits above the content and above the host's top inset,
// so it is seen only while the content is pulled down or while refreshing; dragging the
// content down by its height and letting go refreshes, and so does beginRefreshing() from
// code, which also scrolls it into view. While refreshing the top inset grows by its height;
// endRefreshing() gives that back and lets the content return to its top.
class RefreshHeader : public RefreshComponent {
    Q_OBJECT
public:
    // Attaches a new header (the scroll view's earlier one goes).
    static RefreshHeader* attach(ScrollView* scrollView, Callback callback);
    // The header attached to the scroll view, or nullptr.
    static RefreshHeader* of(const ScrollView* scrollView);

    void beginRefreshing() override;
    void endRefreshing() override;

protected:
    explicit RefreshHeader(Callback callback);
    void leaving() override;
    void place() override;
    void scrolled() override;
    void dragEnded() override;

private:
    double pulled() const;
};

} // namespace platform
