/*
 * Lays pictures side by side in a paging scroll view and moves one page on at a timer tick.
 * reload() discards the old pages, builds one per banner, returns to the first and starts the
 * timer, so new banners show only after it is called. No page number is stored: the tick and the
 * tap both work it out from the scroll offset, so a swipe by the user changes where the run goes
 * on.
 */
#include "base/GWImagesScrollView.h"

#include "base/GWImageService.h"
#include "platform/ImageView.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/Timer.h"

#include <cmath>

GWImagesScrollView::GWImagesScrollView(QWidget* parent)
    : QWidget(parent)
{
}

GWImagesScrollView::~GWImagesScrollView()
{
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
}

platform::ScrollView* GWImagesScrollView::contentScrollView()
{
    if (!m_contentScrollView) {
        m_contentScrollView = new platform::ScrollView(this);
        m_contentScrollView->setGeometry(rect());
        m_contentScrollView->setPagingEnabled(true);
        m_contentScrollView->setBounces(false);
        m_tap = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer*) { handleTap(); }, this);
        m_tap->addToView(m_contentScrollView);
        m_contentScrollView->show();
    }
    return m_contentScrollView;
}

void GWImagesScrollView::removeAllImageViewsFromContentScrollView()
{
    contentScrollView();
    // Deleting a page also takes it out of the scroll view. The list must be cleared with it, or
    // the next reload would delete the same pages again.
    qDeleteAll(m_imageViews);
    m_imageViews.clear();
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
}

void GWImagesScrollView::reload()
{
    removeAllImageViewsFromContentScrollView();
    if (m_banners.isEmpty())
        return;
    platform::ScrollView* scroll = contentScrollView();
    scroll->show();
    const int w = width();
    const int h = height();
    // Pages are placed by this view's width while currentPageIndex() divides by the inner scroll
    // view's, so the index matches only when both are equal. At 320 wide, three banners start at
    // 0, 320 and 640 in a content 960 wide.
    scroll->setContentSize(QSizeF(double(w) * m_banners.size(), h));
    for (int i = 0; i < m_banners.size(); ++i) {
        const Item& item = m_banners[i];
        // A null banner still gets a page, left blank, so that page i stays banner i.
        auto* page = new platform::ImageView;
        page->setGeometry(i * w, 0, w, h);
        const std::optional<QString> name = item ? item->commonInfoImageName() : std::nullopt;
        const std::optional<QString> address = item ? item->commonInfoImageURLString() : std::nullopt;
        if (name && !name->isEmpty())
            page->setImage(GWImageService::imageNamed(*name));
        else if (address && !address->isEmpty())
            page->setImageWithURL(QUrl(*address), m_loadingPlaceholderImage);
        m_imageViews.append(page);
        scroll->addSubview(page);
    }
    scroll->setContentOffset(QPointF(0, 0), true);
    startTimmering();
}

int GWImagesScrollView::currentPageIndex() const
{
    if (!m_contentScrollView || m_contentScrollView->width() <= 0)
        return 0;
    // At a width of 320 an offset of 500 gives 1: a page counts until it is scrolled out
    // completely.
    return int(m_contentScrollView->contentOffset().x() / m_contentScrollView->width());
}

void GWImagesScrollView::startTimmering()
{
    // A timer still running would go on ticking beside the new one and report the end again.
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
    m_scrollTimer.reset();
    // The default is stored, so timeInterval() returns 3 from here on.
    if (m_timeInterval <= 0)
        m_timeInterval = DefaultTimeInterval;
    QPointer<GWImagesScrollView> self(this);
    m_scrollTimer = platform::Timer::scheduledTimerWithBlock(
        qint64(std::llround(m_timeInterval * 1000)),
        [self] {
            if (self)
                self->scrollImageViews();
        },
        true, this);
}

void GWImagesScrollView::scrollImageViews()
{
    const int page = currentPageIndex();
    platform::ScrollView* scroll = contentScrollView();
    // With three banners and no swipe, the first tick goes to page 1, the second to page 2, and
    // the third finds page 2 showing and reports the end.
    if (page + 1 < m_banners.size()) {
        scroll->setContentOffset(QPointF(double(scroll->width()) * (page + 1), 0), true);
        return;
    }
    if (GWImagesScrollViewDelegate* d = delegate())
        d->imagesscrollViewDidSrollToLastImage(this);
    if (m_scrollTimer)
        m_scrollTimer->invalidate();
}

void GWImagesScrollView::handleTap()
{
    if (GWImagesScrollViewDelegate* d = delegate())
        d->imagesScrollViewDidSelectedAtIndex(this, currentPageIndex());
}
