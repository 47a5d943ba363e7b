/*
 * Builds and runs a paged strip of pictures with a caption and page dots. reload() is the centre:
 * it discards the old pages, makes one picture per banner, resets the dots, caption and offset,
 * and starts the timer. From then on the timer enters through scrollImageViews() and the user's
 * swipes through the scroll view's delegate calls, and both end in showPage(). The dots' current
 * page is the shared record of position: the next advance and the index reported for a tap are
 * read from it. Sub-views are created by their accessors, while layoutSubviews() places those that
 * already exist.
 */
#include "base/VRTBannerScrollView.h"

#include "platform/Animation.h"
#include "platform/ImageView.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextAttributes.h"
#include "platform/Timer.h"
#include "platform/ViewColors.h"

#include <QLabel>
#include <QResizeEvent>

namespace {
constexpr int kStandardMargin = 20; // the standard space to a super-view's edge
constexpr int kTitleInset = 14;
constexpr double kStripAlpha = 0.6;
} // namespace

VRTBannerScrollView::VRTBannerScrollView(QWidget* parent)
    : QWidget(parent)
{
}

VRTBannerScrollView::~VRTBannerScrollView()
{
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
    // The scroll view is a child, deleted by the QWidget base after this destructor has run.
    // Clearing its delegate keeps it from calling into an object whose own part is already gone.
    if (m_contentScrollView)
        m_contentScrollView->setDelegate(nullptr);
}

platform::ScrollView* VRTBannerScrollView::contentScrollView()
{
    if (!m_contentScrollView) {
        auto* scroll = new platform::ScrollView(this);
        scroll->setPagingEnabled(true);
        scroll->setBounces(false);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setDelegate(this);
        auto* tap =
            new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer*) { handleTap(); }, scroll);
        tap->addToView(scroll);
        scroll->setGeometry(rect());
        // Being made late must not put the pictures on top: sent to the back, they stay under the
        // placeholder and the strip.
        scroll->lower();
        scroll->show();
        m_contentScrollView = scroll;
    }
    return m_contentScrollView;
}

platform::ImageView* VRTBannerScrollView::placeholderImageView()
{
    if (!m_placeholderImageView) {
        auto* placeholder = new platform::ImageView(this);
        platform::ViewColors::setBackgroundColor(placeholder, QColor(0x00, 0x7a, 0xff));
        auto* tap = new platform::TapGestureRecognizer(
            [this](platform::TapGestureRecognizer*) { placeholderImageViewTapped(); }, placeholder);
        tap->addToView(placeholder);
        placeholder->setGeometry(rect());
        placeholder->show();
        m_placeholderImageView = placeholder;
        // A new child is stacked above its older siblings, so an existing strip has to be raised
        // over the placeholder again.
        if (m_bottomContainerView)
            m_bottomContainerView->raise();
    }
    return m_placeholderImageView;
}

QWidget* VRTBannerScrollView::bottomContainerView()
{
    if (!m_bottomContainerView) {
        auto* strip = new QWidget(this);
        styleBottomContainerView(strip);
        platform::Animation::setOpacity(strip, kStripAlpha);
        // Presses on the strip go through to the pictures below, so swipes and taps work there
        // too.
        strip->setAttribute(Qt::WA_TransparentForMouseEvents);
        strip->show();
        strip->raise();
        // The member must be set before layoutSubviews(), which places only the sub-views the
        // members already hold.
        m_bottomContainerView = strip;
        layoutSubviews();
    }
    return m_bottomContainerView;
}

platform::PageControl* VRTBannerScrollView::pageControl()
{
    if (!m_pageControl) {
        // Reading bottomContainerView() creates the strip when needed, so asking for the dots or
        // the caption also brings the strip into being.
        auto* dots = new platform::PageControl(bottomContainerView());
        dots->setAttribute(Qt::WA_TransparentForMouseEvents);
        stylePageControl(dots);
        dots->show();
        m_pageControl = dots;
        // Keeps the caption above the dots whichever of the two was made first.
        if (m_titleLabel)
            m_titleLabel->raise();
        layoutSubviews();
    }
    return m_pageControl;
}

QLabel* VRTBannerScrollView::titleLabel()
{
    if (!m_titleLabel) {
        auto* label = new QLabel(bottomContainerView());
        label->setFont(platform::systemFont(13));
        platform::ViewColors::setTextColor(label, Qt::white);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->show();
        label->raise();
        m_titleLabel = label;
        layoutSubviews();
    }
    return m_titleLabel;
}

void VRTBannerScrollView::styleBottomContainerView(QWidget* strip)
{
    // Clear: the pictures show through.
    Q_UNUSED(strip);
}

void VRTBannerScrollView::stylePageControl(platform::PageControl* pageControl)
{
    pageControl->setPageIndicatorTintColor(Qt::white);
    pageControl->setCurrentPageIndicatorTintColor(Qt::black);
}

// Overrides decide where the dots go; pages is passed for those that depend on the count. Here a
// strip 320 wide gives dots from x = 20 with width 280, and one narrower than 40 gives width 0
// rather than a negative one.
QRect VRTBannerScrollView::pageControlFrame(const QRect& strip, int pages) const
{
    Q_UNUSED(pages);
    return QRect(kStandardMargin, 0, std::max(0, strip.width() - 2 * kStandardMargin), strip.height());
}

void VRTBannerScrollView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void VRTBannerScrollView::layoutSubviews()
{
    if (m_contentScrollView) {
        m_contentScrollView->setGeometry(rect());
        layoutPages();
    }
    if (m_placeholderImageView)
        m_placeholderImageView->setGeometry(rect());
    if (m_bottomContainerView) {
        // In a view 180 high the strip starts at y = 152 and ends at the bottom edge.
        m_bottomContainerView->setGeometry(0, height() - BottomHeight, width(), BottomHeight);
        const QRect strip = m_bottomContainerView->rect();
        if (m_pageControl)
            m_pageControl->setGeometry(pageControlFrame(strip, m_pageControl->numberOfPages()));
        if (m_titleLabel)
            m_titleLabel->setGeometry(kTitleInset, 0, std::max(0, strip.width() - kTitleInset), strip.height());
    }
}

// Needs an existing scroll view: layoutSubviews() checks for it and reload() creates it before
// calling. In a 320 × 180 banner, the page at index 2 lies at x = 640.
void VRTBannerScrollView::layoutPages()
{
    // Every page as large as the scroll view (the banner's whole area), side by side from the
    // content's left edge.
    const QSize page = size();
    for (int i = 0; i < m_imageViews.size(); ++i)
        m_contentScrollView->setFrameInContent(m_imageViews[i],
                                               QRect(i * page.width(), 0, page.width(), page.height()));
}

void VRTBannerScrollView::removeAllImageViewsFromContentScrollView()
{
    // m_imageViews holds plain pointers that don't notice a deletion, so the list is cleared right
    // after the loop, before a layout can use it.
    for (platform::ImageView* page : std::as_const(m_imageViews))
        delete page;
    m_imageViews.clear();
    // No advance may run while the pages are being rebuilt. When the new list is empty, reload()
    // returns early and the timer stays stopped.
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
}

void VRTBannerScrollView::reload()
{
    removeAllImageViewsFromContentScrollView();
    const int count = int(m_banners.size());
    platform::ImageView* placeholder = placeholderImageView();
    if (count == 0) {
        placeholder->setImage(m_loadingPlaceholderImage);
        placeholder->show();
        contentScrollView()->hide();
        return;
    }
    placeholder->hide();
    platform::ScrollView* scroll = contentScrollView();
    scroll->show();
    scroll->setContentSize(QSizeF(width() * count, height()));
    // A null item still gets a page, with an empty address, so page numbers and indexes into
    // m_banners stay the same.
    for (const Item& item : std::as_const(m_banners)) {
        auto* page = new platform::ImageView(scroll->contentView());
        page->setImageWithURL(QUrl(item ? item->commonInfoImageURLString() : QString()), m_loadingPlaceholderImage);
        page->show();
        m_imageViews.append(page);
    }
    layoutPages();
    platform::PageControl* dots = pageControl();
    dots->setNumberOfPages(count);
    dots->setCurrentPage(0);
    dots->setHidden(count == 1);
    // The number of dots has just changed, and an overridden pageControlFrame() may depend on it.
    layoutSubviews();
    titleLabel()->setText(m_banners.first() ? m_banners.first()->commonInfoTitle() : QString());
    scroll->setContentOffset(QPointF(0, 0), true);
    startTimmering();
}

void VRTBannerScrollView::startTimmering()
{
    m_scrollTimer.reset();
    if (m_banners.size() == 1)
        return;
    // The default is written back, so timeInterval() returns 3 afterwards instead of 0.
    if (m_timeInterval == 0)
        m_timeInterval = DefaultTimeInterval;
    QPointer<VRTBannerScrollView> self(this);
    // The interval is kept in seconds and the timer takes milliseconds: 2.5 becomes 2500.
    m_scrollTimer = platform::Timer::scheduledTimerWithBlock(
        qint64(m_timeInterval * 1000),
        [self] {
            if (self)
                self->scrollImageViews();
        },
        true, this);
}

void VRTBannerScrollView::showPage(int page)
{
    pageControl()->setCurrentPage(page);
    // value() yields a null item for an index outside the list, which leaves the caption empty
    // instead of failing. It returns a copy, kept alive by the const reference until the end of
    // the method.
    const Item& item = m_banners.value(page);
    titleLabel()->setText(item ? item->commonInfoTitle() : QString());
}

void VRTBannerScrollView::scrollImageViews()
{
    // setBanners() can empty the list while the timer is still running, since nothing stops it
    // until reload().
    if (m_banners.isEmpty())
        return;
    platform::ScrollView* scroll = contentScrollView();
    const double width = scroll->bounds().width();
    // The position comes from the dots, not the scroll offset. With three banners, 0 leads to 1
    // and 1 to 2; from 2, next is 3, which is past the end and becomes 0.
    const int current = pageControl()->currentPage();
    int next = current + 1;
    if (next >= m_banners.size()) {
        // Back to the first page at once: no copies beyond the last page.
        scroll->setContentOffset(QPointF(0, 0), false);
        showPage(0);
        next = 0;
    }
    scroll->setContentOffset(QPointF(width * next, 0), true);
    showPage(next);
}

void VRTBannerScrollView::scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate)
{
    // A drag let go exactly on a page does not decelerate: it has stopped all the same.
    if (!decelerate)
        scrollViewDidEndDecelerating(scrollView);
}

void VRTBannerScrollView::scrollViewDidEndDecelerating(platform::ScrollView* scrollView)
{
    // Both guards protect the line below: a zero width would be a divisor, and an empty list would
    // give std::clamp an upper bound of -1, below its lower bound. Otherwise an offset of 640 at
    // width 320 gives page 2.
    const double width = scrollView->bounds().width();
    if (width <= 0 || m_banners.isEmpty())
        return;
    showPage(std::clamp(int(scrollView->contentOffset().x() / width), 0, int(m_banners.size()) - 1));
}

void VRTBannerScrollView::handleTap()
{
    // Reads the member rather than pageControl(), so a tap before the dots exist reports 0 and
    // doesn't create them.
    if (VRTBannerScrollViewDelegate* d = delegate())
        d->bannerScrollViewDidSelectedAtIndex(this, m_pageControl ? m_pageControl->currentPage() : 0);
}

void VRTBannerScrollView::placeholderImageViewTapped()
{
    if (VRTBannerScrollViewDelegate* d = delegate())
        d->placeholderSelectedInBannerScrollView(this);
}
