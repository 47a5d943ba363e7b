#pragma once

#include "platform/PageViewControllerDataSource.h"
#include "platform/PageViewControllerDelegate.h"
#include "platform/ViewController.h"
#include "platform/WeakDelegate.h"

#include <QPointer>
#include <functional>

class QMouseEvent;

namespace platform {

// The phone's page container with the scroll transition, horizontal: one page fills its view.
// setViewControllers() shows a page, sliding it in from the right (forward) or the left
// (reverse) when animated. A horizontal swipe over the view (or over views given to
// addGestureView(), such as the host's) drags the current page aside and the data source's page
// before or after it in; letting go past half the width, or with a flick, turns the page,
// otherwise it springs back. The delegate hears of swipes only, with completed saying whether
// the page turned. The shown page is a child; pages that leave stay owned by the container
// (not deleted), so a data source may keep them and hand them out again. Tests drive swipes
// with beginSwipe() / swipeBy() / endSwipe().
class PageViewController : public ViewController {
    Q_OBJECT
public:
    enum class NavigationDirection { Forward, Reverse };
    using Completion = std::function<void(bool finished)>;

    explicit PageViewController(QObject* parent = nullptr);
    ~PageViewController() override;

    PageViewControllerDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(PageViewControllerDataSource* dataSource) { m_dataSource.set(dataSource); }
    PageViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(PageViewControllerDelegate* delegate) { m_delegate.set(delegate); }

    // The page shown (one at most).
    QList<ViewController*> viewControllers() const;
    void setViewControllers(const QList<ViewController*>& viewControllers, NavigationDirection direction, bool animated,
                            Completion completion = {});

    // Swipes over this view (and its sub-views) turn pages as well.
    void addGestureView(QWidget* view);
    bool isTransitioning() const { return m_animating || m_swiping; }

    // A swipe as a finger makes it: dx > 0 drags the page to the right (towards the page
    // before). endSwipe's velocity is in points per second.
    void beginSwipe();
    void swipeBy(double dx);
    void endSwipe(double velocity = 0);

protected:
    void loadView() override;
    void viewWillLayoutSubviews() override;
    QList<ViewController*> childViewControllersForAppearance() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(ViewController* page);
    void leave(ViewController* page);
    void place(double offset);
    void commit(ViewController* to);
    void finishRunningAnimation();
    void animateTo(double target, std::function<void(bool finished)> done);
    ViewController* neighbourFor(double dx);
    bool covers(QWidget* widget) const;
    bool startsOnHorizontalScroller(QWidget* widget) const;

    WeakDelegate<PageViewControllerDataSource> m_dataSource;
    WeakDelegate<PageViewControllerDelegate> m_delegate;
    QPointer<ViewController> m_current;
    QPointer<ViewController> m_incoming; // the page coming in during a swipe or animation
    int m_incomingSide = 0; // +1: to the right of the current page, -1: left
    QObject* m_keeper; // owns the pages that are not shown
    QList<QPointer<QWidget>> m_gestureViews;
    double m_offset = 0; // how far the current page is moved
    bool m_swiping = false;
    bool m_animating = false;
    std::function<void()> m_finishAnimation;

    // Mouse tracking.
    enum class Press { None, Pending, Swiping, Ignored };
    Press m_press = Press::None;
    QPointF m_pressGlobal;
    QPointF m_lastGlobal;
    qint64 m_lastMoveAt = 0;
    double m_velocity = 0;
    ulong m_lastTimestamp = 0;
    int m_lastType = 0;
};

} // namespace platform
