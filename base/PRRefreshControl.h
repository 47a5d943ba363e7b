#pragma once

#include "platform/EdgeInsets.h"

#include <QPointer>
#include <QWidget>

class PRRefreshControlStateProtocol;

namespace platform {
class ScrollView;
}

// The abstract refresh control that lives in a list's scroll view (added with the scroll
// view's addSubview()). The page that is the scroll view's delegate forwards did-scroll and
// did-end-dragging; when a gesture passes the threshold the control refreshes, makes room by
// enlarging the scroll view's inset and emits valueChanged(). endRefreshing() gives the room
// back over 0.1 s and returns to idle 0.1 s later. Every frame and inset starts from the
// scroll view's inset as it was when the control joined it (scrollViewContentInset).
class PRRefreshControl : public QWidget {
    Q_OBJECT
public:
    explicit PRRefreshControl(QWidget* parent = nullptr);
    PRRefreshControl(const QRect& frame, QWidget* parent = nullptr);
    ~PRRefreshControl() override;

    static PRRefreshControl* createPullDownRefreshControl();
    static PRRefreshControl* createLoadMoreRefreshControl();

    double height() const { return m_height; }
    void setHeight(double height);
    // The view showing the state (a PRRefreshControlStateView unless replaced).
    QWidget* refreshStateView();
    // Takes a view implementing PRRefreshControlStateProtocol; any other view is ignored.
    void setRefreshStateView(QWidget* view);
    double verticalOffset() const { return m_verticalOffset; }
    void setVerticalOffset(double offset);
    platform::ScrollView* scrollView() const { return m_scrollView; }
    platform::EdgeInsets scrollViewContentInset() const { return m_scrollViewContentInset; }
    void setScrollViewContentInset(const platform::EdgeInsets& inset);

    unsigned refreshState();
    void setRefreshState(unsigned state);
    bool isRefreshing();

    virtual void beginRefreshing();
    virtual void endRefreshing();

    virtual void scrollViewDidScroll() {}
    virtual void scrollViewDidEndDragging() {}

signals:
    // A refresh started by a gesture.
    void valueChanged(PRRefreshControl* control);

protected:
    virtual void modifyRefreshStateWhenScroll() {}
    virtual bool needsRefreshing() { return false; }
    virtual void adjustFrame() {}
    virtual void addScrollViewInset();
    virtual void removeScrollViewInset();

    // Places the control in its scroll view's content and the state view in the control.
    void placeInContent(const QRect& frame);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PRRefreshControlStateProtocol* stateProtocol();
    void joinScrollView(platform::ScrollView* scrollView);

    double m_height = 50;
    QPointer<QWidget> m_stateView;
    double m_verticalOffset = 0;
    QPointer<platform::ScrollView> m_scrollView;
    platform::EdgeInsets m_scrollViewContentInset;
    int m_lastScrollViewWidth = -1;
};
