/*
 * Places a load-more footer after the scroll content and starts loading from scrolling or from the
 * end of a drag, depending on whether the content is taller than the view. While shown, the footer
 * adds its height to the bottom inset, and a flag records this so that the amount is added and
 * taken back once. That same flag lets the position be computed from the host's inset alone.
 */
#include "platform/RefreshFooter.h"

#include "platform/ScrollView.h"

#include <algorithm>

namespace platform {

namespace {
const char* const FooterSlot = "_platform_refresh_footer";
} // namespace

RefreshFooter::RefreshFooter(Callback callback)
    : RefreshComponent(std::move(callback), FooterSlot)
{
    setTexts(QStringLiteral("上拉加载更多"), QStringLiteral("上拉加载更多"), QStringLiteral("正在加载..."));
}

RefreshFooter* RefreshFooter::attach(ScrollView* scrollView, Callback callback)
{
    auto* footer = new RefreshFooter(std::move(callback));
    footer->attachTo(scrollView);
    return footer;
}

RefreshFooter* RefreshFooter::of(const ScrollView* scrollView)
{
    return scrollView ? qobject_cast<RefreshFooter*>(scrollView->property(FooterSlot).value<QObject*>()) : nullptr;
}

void RefreshFooter::setVisible(bool visible)
{
    RefreshComponent::setVisible(visible);
    // Remembered even without a scroll view; joined() applies it on attaching.
    m_hiddenByHost = !visible;
    if (!scrollView())
        return;
    if (visible && !m_insetAdded) {
        addInsets(0, height());
        m_insetAdded = true;
    } else if (!visible && m_insetAdded) {
        addInsets(0, -height());
        m_insetAdded = false;
        // Hiding ends a running refresh, so a later endRefreshing() finds nothing to do.
        if (isRefreshing())
            setState(State::Idle);
    }
    place();
}

void RefreshFooter::joined()
{
    setVisible(!m_hiddenByHost);
}

void RefreshFooter::leaving()
{
    // Not done through setVisible(false), which would mark the footer as hidden by the host and
    // keep it hidden in the next scroll view.
    if (m_insetAdded) {
        addInsets(0, -height());
        m_insetAdded = false;
    }
    setState(State::Idle);
}

double RefreshFooter::top() const
{
    // Below the content and the host's bottom inset, and never above the bottom edge of the
    // list at rest: short content does not show it until it is dragged up.
    ScrollView* view = scrollView();
    const double hostBottom = view->adjustedContentInset().bottom - (m_insetAdded ? height() : 0);
    // In a view 600 high without host insets, content of 1000 puts the footer at 1000 and content
    // of 200 puts it at 600. A top inset of 64 makes the latter 536, because the content then
    // rests 64 lower.
    return std::max(view->contentSize().height() + hostBottom, view->height() - view->adjustedContentInset().top);
}

void RefreshFooter::place()
{
    if (ScrollView* view = scrollView())
        view->setFrameInContent(this, QRectF(0, top(), view->width(), height()));
}

bool RefreshFooter::wholeFooterShows() const
{
    ScrollView* view = scrollView();
    // Half a pixel of tolerance absorbs fractional offsets: with the footer at 1000 and a view 600
    // high, an offset of 453.5 is enough.
    return view->contentOffset().y() + view->height() >= top() + height() - 0.5;
}

bool RefreshFooter::contentFillsTheList() const
{
    ScrollView* view = scrollView();
    // Content that fits exactly counts as short, so it loads at the end of a drag and not from
    // scrolling.
    return view->adjustedContentInset().top + view->contentSize().height() > view->height();
}

void RefreshFooter::scrolled()
{
    if (!scrollView())
        return;
    place(); // the host may have changed its insets since
    if (m_hiddenByHost || isRefreshing() || !contentFillsTheList())
        return;
    if (wholeFooterShows())
        beginRefreshing();
}

void RefreshFooter::dragEnded()
{
    ScrollView* view = scrollView();
    if (!view || m_hiddenByHost || isRefreshing() || contentFillsTheList())
        return;
    // Short content: a drag upwards asks for more.
    if (view->contentOffset().y() > view->minimumContentOffset().y())
        beginRefreshing();
}

void RefreshFooter::beginRefreshing()
{
    if (!scrollView() || m_hiddenByHost || isRefreshing())
        return;
    // Set before the callback is queued, so further scroll signals return early instead of
    // starting a second load.
    setState(State::Refreshing);
    runCallbackSoon();
}

void RefreshFooter::endRefreshing()
{
    if (!isRefreshing())
        return;
    setState(State::Idle);
    place();
}

} // namespace platform
