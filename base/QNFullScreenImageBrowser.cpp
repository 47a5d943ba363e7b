/*
 * Shows thumbnails as full-screen pages with one container, one flying picture and one page
 * control, made on first use and reused. Opening places the flying picture, flies it to full size
 * and builds the pages when the flight ends; closing places it again, drops the pages, flies it
 * back and ends in clean. m_currentIndex links the phases: it picks the first page, follows the
 * paging and selects the thumbnail to fly back to. Widgets are held by guarded pointers, because
 * host views and thumbnails can be deleted in the meantime.
 */
#include "base/QNFullScreenImageBrowser.h"

#include "base/BaseLogging.h"
#include "base/QNBImageView.h"
#include "platform/Animation.h"
#include "platform/ImageView.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/ViewController.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

#include <cmath>

namespace {

// Only the viewport's palette changes, so the pictures on top stay opaque. The clamp matters
// because QColor::fromRgbF gives an invalid colour for an alpha outside 0 to 1.
void setBrowserBackgroundAlpha(platform::ScrollView* view, double alpha)
{
    QPalette palette = view->viewport()->palette();
    palette.setColor(view->viewport()->backgroundRole(), QColor::fromRgbF(0, 0, 0, float(std::clamp(alpha, 0.0, 1.0))));
    view->viewport()->setPalette(palette);
}

// Moves the corner and the size separately: from x 100, width 80 to x 0, width 400, t = 0.5 gives
// x 50, width 240.
QRectF interpolatedRect(const QRectF& from, const QRectF& to, double t)
{
    return QRectF(
        from.topLeft() + (to.topLeft() - from.topLeft()) * t,
        QSizeF(from.width() + (to.width() - from.width()) * t, from.height() + (to.height() - from.height()) * t));
}

} // namespace

QNFullScreenImageBrowser::QNFullScreenImageBrowser() = default;

QNFullScreenImageBrowser::~QNFullScreenImageBrowser()
{
    // A parent may have deleted these widgets already; the guarded pointers are then null, and
    // deleting null does nothing.
    delete m_sourceImageView.data();
    delete m_pageControl.data();
    delete m_fullScreenView.data();
}

QNFullScreenImageBrowser& QNFullScreenImageBrowser::sharedInstance()
{
    // Made once (thread-safely) and kept for the whole process.
    static QNFullScreenImageBrowser* browser = new QNFullScreenImageBrowser;
    return *browser;
}

platform::ScrollView* QNFullScreenImageBrowser::fullScreenView()
{
    // While showing, the container is a child of the host view and dies with it. The guarded
    // pointer is then null and the next call makes a new container.
    if (!m_fullScreenView) {
        m_fullScreenView = new platform::ScrollView;
        m_fullScreenView->viewport()->setAutoFillBackground(true);
        setBrowserBackgroundAlpha(m_fullScreenView, 0);
        m_fullScreenView->setDelegate(this);
        m_fullScreenView->setPagingEnabled(true);
    }
    return m_fullScreenView;
}

platform::ImageView* QNFullScreenImageBrowser::sourceImageView()
{
    if (!m_sourceImageView) {
        m_sourceImageView = new platform::ImageView;
        m_sourceImageView->setContentMode(platform::ImageView::ContentMode::AspectFit);
    }
    return m_sourceImageView;
}

platform::PageControl* QNFullScreenImageBrowser::pageControl()
{
    if (!m_pageControl)
        m_pageControl = new platform::PageControl;
    return m_pageControl;
}

QList<QNBImageView*> QNFullScreenImageBrowser::imageViews() const
{
    // A deleted thumbnail stays in the list as null, so positions still match the page indexes.
    // pages() drops its null entries instead.
    QList<QNBImageView*> views;
    for (const QPointer<QNBImageView>& view : m_imageViews)
        views.append(view.data());
    return views;
}

QList<platform::ScrollView*> QNFullScreenImageBrowser::pages() const
{
    QList<platform::ScrollView*> pages;
    for (const QPointer<platform::ScrollView>& page : m_pages) {
        if (page)
            pages.append(page.data());
    }
    return pages;
}

QRectF QNFullScreenImageBrowser::flightRect(QWidget* thumbnail)
{
    // sourceView wins over the thumbnail for both the opening and the closing flight.
    QWidget* from = m_sourceView ? m_sourceView.data() : thumbnail;
    // A view outside any hierarchy gives the container's origin.
    if (!from || !from->parentWidget())
        return QRectF();
    platform::ScrollView* container = fullScreenView();
    // A widget's geometry is in its parent's coordinates, so the parent has to do the mapping.
    const QPoint global = from->parentWidget()->mapToGlobal(from->geometry().topLeft());
    // The scroll offset turns viewport coordinates into content coordinates: with the third
    // 400-point page showing, viewport x 30 is content x 830.
    return QRectF(QPointF(container->viewport()->mapFromGlobal(global)) + container->contentOffset(),
                  QSizeF(from->size()));
}

void QNFullScreenImageBrowser::showFullScreenImageViews(const QList<QNBImageView*>& imageViews,
                                                        QNBImageView* thumbImageView)
{
    if (!thumbImageView && imageViews.isEmpty())
        return;
    platform::Window* window = platform::Window::keyWindow();
    platform::ViewController* root = window ? window->rootViewController() : nullptr;
    if (!root) {
        qCWarning(lcBase) << "QNFullScreenImageBrowser: no window to show the pictures in";
        return;
    }
    QWidget* host = root->view();

    QList<QNBImageView*> set = imageViews;
    if (thumbImageView && !set.contains(thumbImageView))
        set.append(thumbImageView);
    // Kept until the next showing, so a browser opened without a thumbnail also closes at once.
    m_animationDuration = thumbImageView ? AnimationSeconds : 0;
    m_thumbImageView = thumbImageView;
    m_imageViews.clear();
    for (int i = 0; i < set.size(); ++i) {
        // The tag is the index in the set. A view listed twice keeps its last place: in A, B, A
        // the tag of A ends as 2.
        platform::ViewTag::setTag(set[i], i);
        m_imageViews.append(set[i]);
    }
    if (thumbImageView) {
        // Reads the tag given in the loop above, so this has to come after it.
        m_currentIndex = platform::ViewTag::tag(thumbImageView);
    } else {
        m_currentIndex = 0;
        m_thumbImageView = set.first();
    }

    platform::ScrollView* container = fullScreenView();
    container->setParent(host);
    container->setGeometry(host->rect());
    setBrowserBackgroundAlpha(container, 0);
    // Changing a widget's parent hides it, so it must be shown again each time.
    container->show();
    container->raise();
    // Showing again without closing first would otherwise leave the earlier pages in the
    // container.
    removePages();
    if (m_sourceImageView)
        m_sourceImageView->setParent(nullptr);

    // flightRect maps through the container, which must already sit in the host at its full size.
    const QRectF start = flightRect(m_thumbImageView);
    placeFlyingPicture(m_thumbImageView, start);
    if (QNFullScreenImageBrowserDelegate* d = delegate())
        d->fullScreenImageBrowserWillAppear(m_currentIndex);
    fly(start, container->bounds(), true, [this] { buildPages(); });
}

void QNFullScreenImageBrowser::placeFlyingPicture(QNBImageView* thumbnail, const QRectF& frame)
{
    // Both flights start here. The picture is added to the container again because it's detached
    // after each opening and in clean. A thumbnail deleted meanwhile gives an empty image.
    platform::ImageView* flying = sourceImageView();
    flying->setImage(thumbnail ? thumbnail->image() : QImage());
    platform::Animation::setOpacity(flying, 1);
    fullScreenView()->addSubview(flying);
    fullScreenView()->setFrameInContent(flying, frame);
}

void QNFullScreenImageBrowser::fly(const QRectF& from, const QRectF& to, bool darkening, std::function<void()> done)
{
    // The animation may outlive the browser or either widget, so its callbacks hold guarded
    // pointers and check them before use.
    QPointer<QNFullScreenImageBrowser> self(this);
    QPointer<platform::ScrollView> container(fullScreenView());
    QPointer<platform::ImageView> flying(sourceImageView());
    platform::Animation::animate(
        container, m_animationDuration,
        [container, flying, from, to, darkening](double t) {
            if (!container || !flying)
                return;
            // Opening goes from clear to black, closing from black to clear.
            setBrowserBackgroundAlpha(container, darkening ? t : 1 - t);
            container->setFrameInContent(flying, interpolatedRect(from, to, t));
        },
        [self, done = std::move(done)](bool) {
            // The flag passed in is ignored: done runs however the animation ended, as long as the
            // browser exists.
            if (self)
                done();
        });
}

void QNFullScreenImageBrowser::buildPages()
{
    platform::ScrollView* container = fullScreenView();
    // clean detaches the container, so it can have no parent when the browser was closed during
    // the flight.
    QWidget* host = container->parentWidget();
    if (!host)
        return;
    const int W = container->width();
    const int H = container->height();
    for (int i = 0; i < m_imageViews.size(); ++i) {
        auto* page = new platform::ScrollView;
        // Pages lie side by side: at a width of 400 the third starts at x 800, and the content is
        // then 1200 wide.
        page->setGeometry(i * W, 0, W, H);
        page->setDelegate(this);
        page->setMinimumZoomScale(1);
        page->setMaximumZoomScale(2);
        page->setBouncesZoom(true);
        container->addSubview(page);

        auto* doubleTap = new platform::TapGestureRecognizer({}, page);
        doubleTap->setNumberOfTapsRequired(2);
        QPointer<platform::ScrollView> pageGuard(page);
        // The recogniser reports a point in the viewport; adding the page's offset gives the
        // content point that zoomToRect is centred on.
        doubleTap->setAction([this, pageGuard](platform::TapGestureRecognizer* recognizer) {
            if (pageGuard)
                handleDoubleTap(pageGuard,
                                recognizer->locationInView(pageGuard->viewport()) + pageGuard->contentOffset());
        });
        doubleTap->addToView(page);
        auto* singleTap = new platform::TapGestureRecognizer(
            [this](platform::TapGestureRecognizer*) { hideFullScreenImageViews(); }, page);
        // Without this, the first tap of a double tap would already close the browser.
        singleTap->requireGestureRecognizerToFail(doubleTap);
        singleTap->addToView(page);

        auto* picture = new platform::ImageView;
        picture->setContentMode(platform::ImageView::ContentMode::AspectFit);
        picture->setGeometry(0, 0, W, H);
        page->addSubview(picture);
        page->setContentSize(QSizeF(W, H));
        // A deleted thumbnail still gets a page, left empty, so the later pages keep their
        // indexes.
        if (QNBImageView* thumbnail = m_imageViews[i])
            picture->setImageWithURL(thumbnail->url());
        m_pages.append(page);
        container->setContentSize(QSizeF(double(i + 1) * W, H));
    }
    // Set after the loop, when the content is wide enough for the offset: index 2 at a width of
    // 400 needs 800.
    container->setContentOffset(QPointF(double(m_currentIndex) * W, 0));
    if (m_sourceImageView) {
        m_sourceImageView->hide();
        m_sourceImageView->setParent(nullptr);
    }
    if (QNFullScreenImageBrowserDelegate* d = delegate())
        d->fullScreenImageBrowserDidAppear(m_currentIndex);

    // The dots are a child of the host, not of the container, so they stay in place while the
    // pages scroll. Raising them puts them above the container.
    platform::PageControl* dots = pageControl();
    dots->setParent(host);
    dots->setGeometry(0, host->height() - 40, host->width(), 40);
    dots->setNumberOfPages(int(m_imageViews.size()));
    dots->setCurrentPage(m_currentIndex);
    dots->show();
    dots->raise();
}

void QNFullScreenImageBrowser::hideFullScreenImageViews()
{
    if (QNFullScreenImageBrowserDelegate* d = delegate())
        d->fullScreenImageBrowserWillDisappear(m_currentIndex);
    // value() gives null for an index outside the list, for example when the set is empty.
    QNBImageView* thumbnail = m_imageViews.value(m_currentIndex);
    const QRectF start = fullScreenView()->bounds();
    // The flying picture covers the container before the pages are removed.
    placeFlyingPicture(thumbnail, start);
    removePages();
    fly(start, flightRect(thumbnail), false, [this] {
        // The delegate has to be told before clean, which clears it.
        if (QNFullScreenImageBrowserDelegate* d = delegate())
            d->fullScreenImageBrowserDidDisappear(m_currentIndex);
        clean();
    });
}

void QNFullScreenImageBrowser::removePages()
{
    // Later: a page's own tap may be what closes the browser.
    for (const QPointer<platform::ScrollView>& page : std::as_const(m_pages)) {
        if (page) {
            // deleteLater waits for the event loop, so the page is hidden at once and cut off from
            // the delegate until then.
            page->hide();
            page->setDelegate(nullptr);
            page->deleteLater();
        }
    }
    m_pages.clear();
}

QRectF QNFullScreenImageBrowser::zoomRectForScale(float scale, const QPointF& center,
                                                  const platform::ScrollView* scrollView)
{
    // The part of the content that fills the view at this scale: a 400 × 800 view at scale 2
    // around (100, 300) gives a 200 × 400 rectangle from (0, 100).
    const double width = scrollView->width() / double(scale);
    const double height = scrollView->height() / double(scale);
    return QRectF(center.x() - width / 2, center.y() - height / 2, width, height);
}

void QNFullScreenImageBrowser::handleDoubleTap(platform::ScrollView* page, const QPointF& location)
{
    // A double tap toggles: any zoom above the minimum goes back to it.
    if (page->zoomScale() > page->minimumZoomScale()) {
        page->setZoomScale(page->minimumZoomScale(), true);
        return;
    }
    // For pages made by buildPages, the resting scale 1 times the maximum 2 gives 2.
    const float scale = float(page->zoomScale() * page->maximumZoomScale());
    page->zoomToRect(zoomRectForScale(scale, location, page), true);
}

void QNFullScreenImageBrowser::clean()
{
    // The delegate lasts for one showing and must be set again before the next; sourceView is
    // kept. The widgets are only detached, ready for reuse.
    m_delegate.set(nullptr);
    m_thumbImageView = nullptr;
    m_imageViews.clear();
    if (m_sourceImageView) {
        m_sourceImageView->setImage(QImage());
        m_sourceImageView->setParent(nullptr);
    }
    if (m_fullScreenView)
        m_fullScreenView->setParent(nullptr);
    if (m_pageControl)
        m_pageControl->setParent(nullptr);
}

QWidget* QNFullScreenImageBrowser::viewForZoomingInScrollView(platform::ScrollView* scrollView)
{
    // The container shares this delegate but must only page, so it gets no view to zoom.
    if (!scrollView || scrollView == m_fullScreenView)
        return nullptr;
    for (QObject* child : scrollView->contentView()->children()) {
        if (auto* picture = qobject_cast<platform::ImageView*>(child))
            return picture;
    }
    return nullptr;
}

int QNFullScreenImageBrowser::roundedPage() const
{
    // At a width of 400, offset 590 is page 1 and offset 600 is page 2. A width of zero would
    // divide by zero, so it gives page 0.
    const double width = m_fullScreenView->width();
    // Halves away from zero.
    return width > 0 ? int(std::lround(m_fullScreenView->contentOffset().x() / width)) : 0;
}

void QNFullScreenImageBrowser::scrollViewDidScroll(platform::ScrollView* scrollView)
{
    // The zooming pages report here too; their scrolling must not move the dots. The dots follow a
    // drag live, while m_currentIndex waits until the paging comes to rest.
    if (scrollView != m_fullScreenView || !m_pageControl)
        return;
    m_pageControl->setCurrentPage(roundedPage());
}

void QNFullScreenImageBrowser::scrollViewDidEndDecelerating(platform::ScrollView* scrollView)
{
    if (scrollView != m_fullScreenView)
        return;
    const int index = roundedPage();
    // Settling back on the same page keeps its zoom.
    if (index == m_currentIndex)
        return;
    // Resets each page, so the one just left is unzoomed when the user returns to it.
    for (platform::ScrollView* page : pages())
        page->setZoomScale(page->minimumZoomScale(), false);
    m_currentIndex = index;
    if (m_pageControl)
        m_pageControl->setCurrentPage(index);
}
