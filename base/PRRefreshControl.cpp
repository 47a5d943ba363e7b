/*
 * Holds what the refresh controls share: joining a scroll view, placing the control and its state
 * view, and enlarging the list's inset while a refresh runs. Reparenting into a scroll view's
 * content view leads to joinScrollView(), which stores the inset that later frames and insets are
 * computed from. The refresh state itself is kept in the state view, reached through
 * stateProtocol(). Subclasses supply thresholds and frames through the virtual hooks, and
 * endRefreshing() takes back the inset first and the state afterwards.
 */
#include "base/PRRefreshControl.h"

#include "base/ConfigValue.h"
#include "base/PRLoadMoreRefreshControl.h"
#include "base/PRPullDownRefreshControl.h"
#include "base/PRRefreshControlStateView.h"
#include "platform/Device.h"
#include "platform/Dispatch.h"
#include "platform/ScrollView.h"

#include <QEvent>
#include <algorithm>

namespace {
constexpr double InsetSeconds = 0.1;
// Equals InsetSeconds in milliseconds, so state 3 lasts while the inset shrinks and isRefreshing()
// stays true until then.
constexpr int IdleDelayMs = 100;
} // namespace

PRRefreshControl::PRRefreshControl(QWidget* parent)
    : PRRefreshControl(QRect(0, -50, 320, 50), parent)
{
}

PRRefreshControl::PRRefreshControl(const QRect& frame, QWidget* parent)
    : QWidget(parent)
{
    setGeometry(frame);
    m_height = 50;
}

PRRefreshControl::~PRRefreshControl()
{
    if (m_scrollView)
        m_scrollView->removeEventFilter(this);
}

PRRefreshControl* PRRefreshControl::createPullDownRefreshControl()
{
    return new PRPullDownRefreshControl;
}

PRRefreshControl* PRRefreshControl::createLoadMoreRefreshControl()
{
    return new PRLoadMoreRefreshControl;
}

void PRRefreshControl::setHeight(double height)
{
    if (height == m_height)
        return;
    m_height = height;
    adjustFrame();
}

QWidget* PRRefreshControl::refreshStateView()
{
    // m_stateView is a QPointer: if the view is destroyed elsewhere it turns null, and the next
    // call builds a new default view.
    if (!m_stateView) {
        m_stateView = new PRRefreshControlStateView(this);
        m_stateView->show();
    }
    return m_stateView;
}

void PRRefreshControl::setRefreshStateView(QWidget* view)
{
    // stateProtocol() is dereferenced without a check, so a view lacking the protocol must not get
    // in. The current view is refused because it would be deleted just below and then used.
    if (!view || !dynamic_cast<PRRefreshControlStateProtocol*>(view) || view == m_stateView)
        return;
    delete m_stateView.data();
    m_stateView = view;
    view->setParent(this);
    view->show();
    adjustFrame();
}

PRRefreshControlStateProtocol* PRRefreshControl::stateProtocol()
{
    return dynamic_cast<PRRefreshControlStateProtocol*>(refreshStateView());
}

void PRRefreshControl::setVerticalOffset(double offset)
{
    if (offset == m_verticalOffset)
        return;
    m_verticalOffset = offset;
    QWidget* state = refreshStateView();
    state->move(int(std::lround(width() / 2.0 - state->width() / 2.0)),
                int(std::lround(offset + m_height / 2.0 - state->height() / 2.0)));
}

void PRRefreshControl::setScrollViewContentInset(const platform::EdgeInsets& inset)
{
    m_scrollViewContentInset = inset;
    adjustFrame();
}

unsigned PRRefreshControl::refreshState()
{
    return stateProtocol()->refreshState();
}

void PRRefreshControl::setRefreshState(unsigned state)
{
    stateProtocol()->setRefreshState(state);
}

bool PRRefreshControl::isRefreshing()
{
    return refreshState() == 3;
}

void PRRefreshControl::beginRefreshing()
{
    setRefreshState(3);
}

void PRRefreshControl::endRefreshing()
{
    removeScrollViewInset();
    platform::dispatchAfter(IdleDelayMs, this, [this] { setRefreshState(0); });
}

void PRRefreshControl::addScrollViewInset()
{
    if (!m_scrollView)
        return;
    const QPointF before = m_scrollView->contentOffset();
    // Built from the stored baseline, not the current inset, so a repeated call does not add the
    // height twice: 64 becomes 114 both times.
    platform::EdgeInsets inset = m_scrollViewContentInset;
    inset.top += m_height;
    m_scrollView->setContentInset(inset);
    // From system 8 on the inset change would make the content jump: keep where it was. The
    // version counts by its leading number ("10.3.1" is 10.3).
    if (ConfigValue::doubleValue(platform::Device::currentDevice().systemVersion()) >= 8)
        m_scrollView->setContentOffset(before, true);
}

void PRRefreshControl::removeScrollViewInset()
{
    if (!m_scrollView)
        return;
    m_scrollView->setContentInset(m_scrollViewContentInset, InsetSeconds);
    // The room goes, and so does the content held in it: a list left pulled past the resting
    // range would keep the header open (and its stale pixels) for good. A finger still on the
    // list settles it when it lets go.
    if (m_scrollView->isDragging())
        return;
    const platform::EdgeInsets& inset = m_scrollViewContentInset;
    const QPointF offset = m_scrollView->contentOffset();
    const double top = -inset.top;
    // std::clamp needs ordered bounds, so short content must not push the lower limit above the
    // top. With insets 64 and 0, content 200 high in a view of 600 gives -400, raised to -64;
    // content 1000 high gives 400, so an offset of 450 returns to 400.
    const double bottom =
        std::max(top, m_scrollView->contentSize().height() + inset.bottom - m_scrollView->QWidget::height());
    const double rest = std::clamp(offset.y(), top, bottom);
    if (rest != offset.y())
        m_scrollView->setContentOffset(QPointF(offset.x(), rest), true);
}

void PRRefreshControl::placeInContent(const QRect& frame)
{
    if (m_scrollView)
        m_scrollView->setFrameInContent(this, frame);
    else
        setGeometry(frame);
    QWidget* state = refreshStateView();
    state->setGeometry(0, 0, frame.width(), int(std::lround(m_height)));
    // A state view with a fixed size keeps it through setGeometry(), so it is centred by its
    // actual size; one that fills the control lands at x 0.
    state->move(int(std::lround(frame.width() / 2.0 - state->width() / 2.0)),
                int(std::lround(m_verticalOffset + m_height / 2.0 - state->height() / 2.0)));
}

void PRRefreshControl::joinScrollView(platform::ScrollView* scrollView)
{
    // Joining the same scroll view again must not record its inset anew, as that may be the
    // enlarged one of a running refresh.
    if (m_scrollView == scrollView)
        return;
    if (m_scrollView)
        m_scrollView->removeEventFilter(this);
    m_scrollView = scrollView;
    if (!scrollView)
        return;
    scrollView->installEventFilter(this);
    m_lastScrollViewWidth = scrollView->width();
    setScrollViewContentInset(scrollView->contentInset());
}

bool PRRefreshControl::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange) {
        QWidget* parent = parentWidget();
        // The scroll view is the grandparent, with its content view in between. Any other parent
        // counts as leaving, and null is joined.
        auto* scroll = parent ? qobject_cast<platform::ScrollView*>(parent->parentWidget()) : nullptr;
        joinScrollView(scroll && scroll->contentView() == parent ? scroll : nullptr);
    }
    return QWidget::event(event);
}

bool PRRefreshControl::eventFilter(QObject* watched, QEvent* event)
{
    // Flexible width: follow the scroll view's width changes.
    if (watched == m_scrollView && event->type() == QEvent::Resize) {
        // Going from 320 to 375 widens both the control and its state view by 55. m_stateView is
        // used directly so that a resize does not create a view.
        const int delta = m_scrollView->width() - m_lastScrollViewWidth;
        m_lastScrollViewWidth = m_scrollView->width();
        if (delta != 0) {
            resize(width() + delta, QWidget::height());
            if (m_stateView)
                m_stateView->resize(m_stateView->width() + delta, m_stateView->height());
        }
    }
    return QWidget::eventFilter(watched, event);
}
