#pragma once

class QNCommunityMenuView;

// The observer of the column menu.
class QNCommunityMenuViewDelegate {
public:
    virtual ~QNCommunityMenuViewDelegate() = default;
    // The choice moved to page.
    virtual void communityMenuViewCurrentPage(QNCommunityMenuView* menuView, int currentPage)
    {
        (void)menuView;
        (void)currentPage;
    }
};
