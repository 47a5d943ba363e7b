#pragma once

#include "base/PRRefreshControl.h"

// Refreshes when the user lets go after pulling the content down further than the control's
// height; sits just above the content's top edge.
class PRPullDownRefreshControl : public PRRefreshControl {
    Q_OBJECT
public:
    explicit PRPullDownRefreshControl(QWidget* parent = nullptr);

    // The scroll view rests exactly at its top (a refresh started from code).
    bool refreshingByCode() const;

    void beginRefreshing() override;
    void scrollViewDidScroll() override;
    void scrollViewDidEndDragging() override;

protected:
    void modifyRefreshStateWhenScroll() override;
    bool needsRefreshing() override;
    void adjustFrame() override;

private:
    // Top inset + vertical offset: 0 at rest, negative while pulled down.
    double pulled() const;
};
