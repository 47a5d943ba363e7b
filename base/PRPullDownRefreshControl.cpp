/*
 * Turns a pull past the top of the list into a refresh. While a drag lasts, scrolling maps the
 * pulled distance to state 0, 1 or 2; on release the distance is measured again, and
 * beginRefreshing() runs before valueChanged() so that listeners find the control already
 * refreshing. Distances count from the stored inset, not from the one enlarged during a refresh.
 */
#include "base/PRPullDownRefreshControl.h"

#include "platform/ScrollView.h"

PRPullDownRefreshControl::PRPullDownRefreshControl(QWidget* parent)
    : PRRefreshControl(parent)
{
}

double PRPullDownRefreshControl::pulled() const
{
    // With a top inset of 64, offset -64 gives 0 and offset -120 gives -56, past a control 50
    // high.
    return scrollView() ? scrollViewContentInset().top + scrollView()->contentOffset().y() : 0;
}

bool PRPullDownRefreshControl::refreshingByCode() const
{
    return scrollView() && scrollView()->contentOffset().y() == -scrollViewContentInset().top;
}

void PRPullDownRefreshControl::adjustFrame()
{
    const platform::EdgeInsets inset = scrollViewContentInset();
    const int scrollWidth = scrollView() ? scrollView()->width() : QWidget::width();
    placeInContent(QRect(int(-inset.left), int(std::lround(-height() - inset.top)),
                         int(std::lround(scrollWidth + inset.left + inset.right)), int(std::lround(height()))));
}

void PRPullDownRefreshControl::scrollViewDidScroll()
{
    // State 3 must survive scrolling, since isRefreshing() reads it back.
    if (isRefreshing() || !scrollView() || !scrollView()->isDragging())
        return;
    modifyRefreshStateWhenScroll();
}

void PRPullDownRefreshControl::modifyRefreshStateWhenScroll()
{
    const double p = pulled();
    if (p < -height())
        setRefreshState(2);
    else if (p < 0)
        setRefreshState(1);
    else
        setRefreshState(0);
}

bool PRPullDownRefreshControl::needsRefreshing()
{
    return pulled() < -height();
}

void PRPullDownRefreshControl::scrollViewDidEndDragging()
{
    if (isRefreshing() || !needsRefreshing())
        return;
    beginRefreshing();
    emit valueChanged(this);
}

void PRPullDownRefreshControl::beginRefreshing()
{
    // Read before the inset changes, which may move the offset. From rest at -64 with height 50
    // the list then scrolls to -114, revealing the control.
    const bool byCode = refreshingByCode();
    PRRefreshControl::beginRefreshing();
    addScrollViewInset();
    if (byCode && scrollView()) {
        scrollView()->setContentOffset(
            QPointF(scrollView()->contentOffset().x(), -height() - scrollViewContentInset().top), true);
    }
}
