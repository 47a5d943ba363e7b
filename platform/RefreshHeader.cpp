#include "platform/RefreshHeader.h"

#include "platform/ScrollView.h"

namespace platform {

namespace {
const char* const HeaderSlot = "_platform_refresh_header";
} // namespace

RefreshHeader::RefreshHeader(Callback callback)
    : RefreshComponent(std::move(callback), HeaderSlot)
{
    setTexts(QStringLiteral("下拉刷新"), QStringLiteral("松开即可刷新"), QStringLiteral("正在刷新..."));
}

RefreshHeader* RefreshHeader::attach(ScrollView* scrollView, Callback callback)
{
    auto* header = new RefreshHeader(std::move(callback));
    header->attachTo(scrollView);
    return header;
}

RefreshHeader* RefreshHeader::of(const ScrollView* scrollView)
{
    return scrollView ? qobject_cast<RefreshHeader*>(scrollView->property(HeaderSlot).value<QObject*>()) : nullptr;
}

double RefreshHeader::pulled() const
{
    ScrollView* view = scrollView();
    return view ? -(view->contentOffset().y() + view->adjustedContentInset().top) : 0;
}

void RefreshHeader::place()
{
    // Above whatever top inset the host gives the content (its own, while refreshing, not
    // counted), so that it shows only when the content is pulled down past its resting place.
    if (ScrollView* view = scrollView()) {
        const double hostTop = view->adjustedContentInset().top - (isRefreshing() ? height() : 0);
        view->setFrameInContent(this, QRectF(0, -height() - hostTop, view->width(), height()));
    }
}

void RefreshHeader::scrolled()
{
    ScrollView* view = scrollView();
    if (!view)
        return;
    place(); // the host may have changed its insets since
    if (isRefreshing())
        return;
    const double pull = pulled();
    if (!view->isDragging()) {
        if (pull <= 0 && state() != State::Idle)
            setState(State::Idle);
        return;
    }
    setState(pull >= height() ? State::WillRefresh : (pull > 0 ? State::Pulling : State::Idle));
    setArrowUp(state() == State::WillRefresh);
}

void RefreshHeader::dragEnded()
{
    if (state() == State::WillRefresh) {
        // The scroll view springs back to its new resting place, which shows the header.
        setState(State::Refreshing);
        addInsets(height(), 0);
        runCallbackSoon();
    } else if (!isRefreshing()) {
        setState(State::Idle);
    }
    setArrowUp(false);
}

void RefreshHeader::beginRefreshing()
{
    ScrollView* view = scrollView();
    if (!view || isRefreshing())
        return;
    setState(State::Refreshing);
    addInsets(height(), 0);
    view->setContentOffset(QPointF(view->contentOffset().x(), view->minimumContentOffset().y()), true);
    runCallbackSoon();
}

void RefreshHeader::endRefreshing()
{
    if (!isRefreshing())
        return;
    setState(State::Idle);
    addInsets(-height(), 0);
    // Back to the resting place, also when the scroll that was to show the header is still under way.
    ScrollView* view = scrollView();
    if (view && !view->isDragging()
        && (view->contentOffset().y() < view->minimumContentOffset().y() || view->isAnimatingOffset()))
        view->setContentOffset(QPointF(view->contentOffset().x(), view->minimumContentOffset().y()), true);
}

void RefreshHeader::leaving()
{
    if (isRefreshing()) {
        setState(State::Idle);
        addInsets(-height(), 0);
    }
}

} // namespace platform
