#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/EdgeInsets.h"
#include "platform/ScrollViewDelegate.h"

#include <QPointer>
#include <optional>

class PRRefreshControl;

namespace platform {
class ScrollView;
}

// The base of list pages with pull-down refresh and load-more: it owns the two refresh
// controls, forwards its scroll view's events to them and hands their triggers to two
// hooks. While the keyboard is up the scroll view's bottom inset grows by its height.
class GWRefreshScrollViewController : public GWAppBaseViewController, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    explicit GWRefreshScrollViewController(QObject* parent = nullptr);
    ~GWRefreshScrollViewController() override;

    // Made on first read over the view's bounds with the page as delegate, not added to the
    // view (the subclass adds it); a subclass may answer its own scroll view instead.
    virtual platform::ScrollView* scrollView();
    // Made on first read and added to scrollView(); none while disabled.
    PRRefreshControl* pullDownRefreshControl();
    PRRefreshControl* loadMoreRefreshControl();
    bool disablePullDownRefresh() const { return m_disablePullDown; }
    void setDisablePullDownRefresh(bool disable) { m_disablePullDown = disable; }
    bool disableLoadMoreRefresh() const { return m_disableLoadMore; }
    void setDisableLoadMoreRefresh(bool disable) { m_disableLoadMore = disable; }
    std::optional<platform::EdgeInsets> scrollViewOriginalContentInset() const { return m_originalInset; }

    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate) override;

    // Hooks: ask for the first (next) page, then call the control's endRefreshing() in both
    // the completion and the error handler.
    virtual void pullDownRefreshControlTriggered(PRRefreshControl* control) { Q_UNUSED(control); }
    virtual void loadMoreRefreshControlTriggered(PRRefreshControl* control) { Q_UNUSED(control); }

    virtual void keyboardWillShow(const platform::Notification& notification);
    virtual void keyboardWillHide(const platform::Notification& notification);

protected:
    void viewDidLoad() override;

private:
    PRRefreshControl* makeControl(PRRefreshControl* control,
                                  void (GWRefreshScrollViewController::*hook)(PRRefreshControl*));

    QPointer<platform::ScrollView> m_scrollView;
    QPointer<PRRefreshControl> m_pullDown;
    QPointer<PRRefreshControl> m_loadMore;
    bool m_disablePullDown = false;
    bool m_disableLoadMore = false;
    std::optional<platform::EdgeInsets> m_originalInset;
};
