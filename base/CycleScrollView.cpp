/*
 * Runs a carousel on three page slots, with the current page resting in the middle one. A swipe or
 * a timer tick moves the scroll offset; once it reaches an outer slot, scrollViewDidScroll()
 * changes the index and configContentViews() refills the slots and puts the offset back in the
 * middle. That jump back is what makes the row seem endless. Dragging pauses the timer and letting
 * go restarts it after a full period. Dots, cover and title are made on first use and stacked by
 * layoutSubviews(), which a posted event runs.
 */
#include "base/CycleScrollView.h"

#include "base/QNColorTools.h"
#include "platform/Animation.h"
#include "platform/PageControl.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/Timer.h"
#include "platform/ViewColors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <cmath>

namespace {
constexpr int kContentPages = 30; // room for far more than the three pages in use
constexpr int kCoverHeight = 30;
constexpr int kTitleHeight = 16;
} // namespace

CycleScrollView::CycleScrollView(const QRect& frame, double animationDuration, QWidget* parent)
    : QWidget(parent)
{
    setGeometry(frame);
    m_scrollView = new platform::ScrollView(this);
    m_scrollView->setGeometry(rect());
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setContentSize(QSizeF(kContentPages * frame.width(), frame.height()));
    m_scrollView->setDelegate(this);
    // Starts on the middle slot, at x = one page width. Any scroll callback this causes returns
    // early, because the page count is still 0.
    m_scrollView->setContentOffset(QPointF(frame.width(), 0));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setBounces(false);
    if (animationDuration > 0) {
        m_animationDuration = animationDuration;
        // The period is in seconds and the timer takes milliseconds, so 2.5 becomes 2500. The
        // timer is paused at once, as there are no pages to advance until setTotalPagesCount()
        // delivers a positive count.
        m_animationTimer = platform::Timer::scheduledTimer(
            qint64(std::llround(animationDuration * 1000)), this, [this] { animationTimerDidFired(); }, true);
        m_animationTimer->pauseTimer();
    }
    // The first layout pass comes on the next turn of the event loop, after the host's set-up.
    setNeedsLayout();
}

CycleScrollView::~CycleScrollView()
{
    if (m_animationTimer)
        m_animationTimer->invalidate();
    // The scroll view is a child, deleted by the QWidget destructor after this class's members are
    // gone, so it must not call back into this object.
    m_scrollView->setDelegate(nullptr);
}

void CycleScrollView::setTotalPagesCount(const PagesCount& totalPagesCount)
{
    // An empty block counts as 0 pages. In that case nothing is rebuilt and the timer is left as
    // it was.
    m_totalPageCount = totalPagesCount ? totalPagesCount() : 0;
    if (m_totalPageCount > 0) {
        configContentViews();
        if (m_animationTimer)
            m_animationTimer->resumeTimerAfterTimeInterval(qint64(std::llround(m_animationDuration * 1000)));
    }
}

// Wraps one step past either end: with 4 pages, -1 gives 3, 4 gives 0 and 2 stays 2.
int CycleScrollView::getValidNextPageIndexWithPageIndex(int pageIndex) const
{
    if (pageIndex == -1)
        return m_totalPageCount - 1;
    if (pageIndex == m_totalPageCount)
        return 0;
    return pageIndex;
}

void CycleScrollView::setCurrentPageIndex(int pageIndex)
{
    const int index = getValidNextPageIndexWithPageIndex(pageIndex);
    // The wrapped index is checked too, because with no pages -1 stays -1 and 0 stays 0; neither
    // is a page.
    if (index < 0 || index >= m_totalPageCount)
        return;
    m_currentPageIndex = index;
    if (m_pageControl)
        m_pageControl->setCurrentPage(m_currentPageIndex);
    configContentViews();
}

// Asks the host for the previous, current and next page in slot order. With two pages both
// neighbours have the same index, so the block is called twice for it and needs to return separate
// widgets to fill both outer slots.
void CycleScrollView::setScrollViewContentDataSource()
{
    const int previous = getValidNextPageIndexWithPageIndex(m_currentPageIndex - 1);
    const int next = getValidNextPageIndexWithPageIndex(m_currentPageIndex + 1);
    m_contentViews.clear();
    if (m_fetchContentViewAtIndex) {
        for (int index : {previous, m_currentPageIndex, next})
            m_contentViews.append(m_fetchContentViewAtIndex(index));
    }
}

void CycleScrollView::configContentViews()
{
    // The widgets now in the scroll view are noted before the host is asked for new ones, and
    // deleted after its answer is known, so that a page it hands back survives.
    const QList<QWidget*> old =
        m_scrollView->contentView()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    setScrollViewContentDataSource();
    // The pages taken out go, unless the host gave one of them again.
    for (QWidget* view : old) {
        if (!m_contentViews.contains(view))
            delete view;
    }
    const double width = m_scrollView->bounds().width();
    for (int slot = 0; slot < m_contentViews.size(); ++slot) {
        QWidget* view = m_contentViews[slot];
        // A null page leaves its slot empty; the other slots keep their positions.
        if (!view)
            continue;
        view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // A page the host returns again already has its recognizer. A second one would report a
        // single tap twice.
        if (!view->findChild<platform::TapGestureRecognizer*>(QString(), Qt::FindDirectChildrenOnly)) {
            auto* tap = new platform::TapGestureRecognizer(
                [this](platform::TapGestureRecognizer*) { contentViewTapAction(); }, view);
            tap->addToView(view);
        }
        view->setParent(m_scrollView->contentView());
        m_scrollView->setFrameInContent(view, QRect(int(slot * width), 0, view->width(), view->height()));
        // setParent() hides a widget, so the page has to be shown again even if it was visible
        // before.
        view->show();
    }
    // Back to the middle slot without animation, so the swap isn't seen. A scroll callback from
    // this finds x equal to the width and changes nothing.
    m_scrollView->setContentOffset(QPointF(width, 0), false);
}

void CycleScrollView::scrollViewDidScroll(platform::ScrollView* scrollView)
{
    const double width = scrollView->bounds().width();
    const double x = std::trunc(scrollView->contentOffset().x());
    if (width <= 0 || m_totalPageCount <= 0)
        return;
    // With a width of 320, x = 640 means the next page fills the view and x = 0 the previous one.
    // Anything between is a page still on its way, so index and slots stay as they are.
    if (x >= 2 * width)
        m_currentPageIndex = getValidNextPageIndexWithPageIndex(m_currentPageIndex + 1);
    else if (x <= 0)
        m_currentPageIndex = getValidNextPageIndexWithPageIndex(m_currentPageIndex - 1);
    else
        return;
    if (m_pageControl)
        m_pageControl->setCurrentPage(m_currentPageIndex);
    configContentViews();
}

void CycleScrollView::scrollViewWillBeginDragging(platform::ScrollView*)
{
    pauseTimer();
}

void CycleScrollView::scrollViewDidEndDragging(platform::ScrollView*, bool)
{
    if (m_animationTimer)
        m_animationTimer->resumeTimerAfterTimeInterval(qint64(std::llround(m_animationDuration * 1000)));
}

void CycleScrollView::scrollViewDidEndDecelerating(platform::ScrollView* scrollView)
{
    // Settles on the middle slot, in case the movement stopped between two pages.
    scrollView->setContentOffset(QPointF(scrollView->bounds().width(), 0), true);
}

void CycleScrollView::animationTimerDidFired()
{
    const QPointF offset = m_scrollView->contentOffset();
    // One page to the right of the middle slot, for example from 320 to 640, which is where
    // scrollViewDidScroll() takes the step to the next page.
    m_scrollView->setContentOffset(QPointF(offset.x() + m_scrollView->bounds().width(), offset.y()), true);
}

void CycleScrollView::contentViewTapAction()
{
    // The tapped page is taken to be the one in the middle slot, so the current index is reported.
    if (m_tapActionBlock)
        m_tapActionBlock(m_currentPageIndex);
}

void CycleScrollView::pauseTimer()
{
    if (m_animationTimer)
        m_animationTimer->pauseTimer();
}

void CycleScrollView::startTimer()
{
    if (m_animationTimer)
        m_animationTimer->resumeTimer();
}

void CycleScrollView::endTimer()
{
    if (m_animationTimer)
        m_animationTimer->invalidate();
}

platform::PageControl* CycleScrollView::pageControl()
{
    if (!m_pageControl) {
        auto* dots = new platform::PageControl(this);
        dots->setNumberOfPages(m_totalPageCount);
        // Room of 12 per dot plus 24: three pages give 60, which in a carousel 375 wide puts the
        // left edge at 375 - 15 - 60 = 300.
        const int width = m_totalPageCount * 12 + 24;
        dots->setGeometry(this->width() - 15 - width, m_scrollView->height() - 29, width, 26);
        dots->setPageIndicatorTintColor(QColor(255, 255, 255, int(0.4 * 255)));
        dots->setCurrentPageIndicatorTintColor(QNColorTools::colorWithHexString(QStringLiteral("#ffffff")));
        dots->setCurrentPage(m_currentPageIndex);
        m_pageControl = dots;
    }
    return m_pageControl;
}

QWidget* CycleScrollView::cover()
{
    if (!m_cover) {
        auto* strip = new QWidget(this);
        strip->setGeometry(0, height() - kCoverHeight, width(), kCoverHeight);
        platform::ViewColors::setBackgroundColor(strip, QNColorTools::colorWithHexString(QStringLiteral("#111111")));
        platform::Animation::setOpacity(strip, 0.4);
        // Presses pass through the strip to the page below, so tapping there still opens the page.
        strip->setAttribute(Qt::WA_TransparentForMouseEvents);
        strip->hide();
        m_cover = strip;
    }
    return m_cover;
}

QLabel* CycleScrollView::titleLabel()
{
    if (!m_titleLabel) {
        const QRect strip = cover()->geometry();
        auto* label = new QLabel(this);
        // Centres the title on the strip: in a carousel 150 high the strip starts at 120, and 120
        // + (30 - 16) * 0.5 gives 127.
        label->setGeometry(4, int(strip.top() + (strip.height() - kTitleHeight) * 0.5),
                           int(platform::Screen::mainScreen().size().width() * 0.6), kTitleHeight);
        platform::ViewColors::setTextColor(label, Qt::white);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
        m_titleLabel = label;
    }
    return m_titleLabel;
}

void CycleScrollView::setShowCoverTitle(bool show)
{
    m_showCoverTitle = show;
    if (!show) {
        if (m_titleLabel)
            m_titleLabel->hide();
        if (m_cover)
            m_cover->hide();
    }
    titleLabel()->setText(m_title);
    setNeedsLayout();
}

void CycleScrollView::setNeedsLayout()
{
    // Several requests before the event is delivered share one layout pass.
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

bool CycleScrollView::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        layoutSubviews();
        return true;
    }
    return QWidget::event(event);
}

void CycleScrollView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The inner scroll view follows the carousel's size.
    m_scrollView->setGeometry(rect());
    setNeedsLayout();
}

void CycleScrollView::layoutSubviews()
{
    // Cleared first, so that a request made during this pass posts a new event.
    m_layoutPending = false;
    if (m_showCoverTitle) {
        // The order of the raise() calls sets the stacking: pages, cover, title, then dots on top.
        cover()->show();
        cover()->raise();
        titleLabel()->show();
        titleLabel()->raise();
    }
    pageControl()->show();
    pageControl()->raise();
    if (m_totalPageCount <= 1) {
        // A single page has nowhere to go, so both swiping and the timer are switched off.
        m_scrollView->setScrollEnabled(false);
        endTimer();
    }
}
