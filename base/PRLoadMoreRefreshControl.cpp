/*
 * Places a load-more control below the scroll content and starts a refresh when a drag passes the
 * end. Both the frame and the trigger are measured from contentEnd(), so they move together as
 * content grows.
 */
#include "base/PRLoadMoreRefreshControl.h"

#include "platform/ScrollView.h"

PRLoadMoreRefreshControl::PRLoadMoreRefreshControl(QWidget* parent)
    : PRRefreshControl(parent)
{
}

double PRLoadMoreRefreshControl::contentEnd() const
{
    if (!scrollView())
        return 0;
    // Content shorter than the view counts as filling it, which keeps the control below the
    // visible area.
    return std::max(scrollView()->contentSize().height(), double(scrollView()->QWidget::height()));
}

double PRLoadMoreRefreshControl::offsetFromScrollViewBottom() const
{
    if (!scrollView())
        return 0;
    // With content 800, view 400 and no inset, offset 400 gives 0 and offset 410 gives 10; resting
    // exactly at the end does not trigger.
    return scrollView()->contentOffset().y() + scrollView()->QWidget::height() - contentEnd()
        - scrollViewContentInset().bottom;
}

void PRLoadMoreRefreshControl::adjustFrame()
{
    const platform::EdgeInsets inset = scrollViewContentInset();
    const int scrollWidth = scrollView() ? scrollView()->width() : QWidget::width();
    placeInContent(QRect(int(-inset.left), int(std::lround(contentEnd() + inset.bottom)),
                         int(std::lround(scrollWidth + inset.left + inset.right)), int(std::lround(height()))));
}

bool PRLoadMoreRefreshControl::needsRefreshing()
{
    return offsetFromScrollViewBottom() > 0;
}

void PRLoadMoreRefreshControl::scrollViewDidScroll()
{
    // Movement without a drag, such as a programmatic scroll, starts nothing.
    if (isRefreshing() || !scrollView() || !scrollView()->isDragging())
        return;
    if (needsRefreshing()) {
        // Begun before the signal, so a handler may end the refresh at once.
        beginRefreshing();
        emit valueChanged(this);
    } else {
        setRefreshState(0);
    }
}

void PRLoadMoreRefreshControl::scrollViewDidEndDragging()
{
    if (isRefreshing())
        addScrollViewInset();
}

void PRLoadMoreRefreshControl::addScrollViewInset()
{
    if (!scrollView())
        return;
    platform::EdgeInsets inset = scrollViewContentInset();
    inset.bottom += height();
    scrollView()->setContentInset(inset);
}

void PRLoadMoreRefreshControl::endRefreshing()
{
    PRRefreshControl::endRefreshing();
    // The content may have grown, so its end is measured again.
    adjustFrame();
}
