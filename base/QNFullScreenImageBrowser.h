#pragma once

#include "base/QNFullScreenImageBrowserDelegate.h"
#include "platform/ScrollViewDelegate.h"
#include "platform/WeakDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>

class QNBImageView;
class QWidget;

namespace platform {
class ImageView;
class PageControl;
class ScrollView;
class TapGestureRecognizer;
} // namespace platform

// The one full-screen browser of a set of thumbnails: the tapped thumbnail grows from its place
// to the whole window (0.3 s; at once without a thumbnail), then the set pages sideways with
// dots below, each page loading its thumbnail's full-size address and zooming 1 to 2 times by a
// double tap; a single tap closes it, shrinking the picture onto the thumbnail of the page shown
// (or onto sourceView when set). The set is a typed list of thumbnails; a tapped thumbnail not in
// it is added at the end, and every thumbnail keeps its index as its tag. The host is the key
// window's root page's view; without one nothing opens.
class QNFullScreenImageBrowser : public QObject, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr double AnimationSeconds = 0.3;

    static QNFullScreenImageBrowser& sharedInstance();
    ~QNFullScreenImageBrowser() override;

    QNFullScreenImageBrowserDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNFullScreenImageBrowserDelegate* delegate) { m_delegate.set(delegate); }
    QWidget* sourceView() const { return m_sourceView; }
    void setSourceView(QWidget* view) { m_sourceView = view; }

    platform::ScrollView* fullScreenView();
    platform::ImageView* sourceImageView();
    platform::PageControl* pageControl();
    QNBImageView* thumbImageView() const { return m_thumbImageView; }
    QList<QNBImageView*> imageViews() const;
    int currentIndex() const { return m_currentIndex; }
    double animationDuration() const { return m_animationDuration; }
    // The pages built for the set (each a zooming scroll view with one image view).
    QList<platform::ScrollView*> pages() const;

    void showFullScreenImageViews(const QList<QNBImageView*>& imageViews, QNBImageView* thumbImageView);
    void hideFullScreenImageViews();
    void handleDoubleTap(platform::ScrollView* page, const QPointF& location);
    static QRectF zoomRectForScale(float scale, const QPointF& center, const platform::ScrollView* scrollView);
    void clean();

    QWidget* viewForZoomingInScrollView(platform::ScrollView* scrollView) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

private:
    QNFullScreenImageBrowser();
    // The rectangle of sourceView, or of the thumbnail, in the container's content coordinates.
    QRectF flightRect(QWidget* thumbnail);
    void buildPages();
    void removePages();
    // The thumbnail's picture flying over the container, from a frame, to a frame, while the
    // background darkens (opening) or clears (closing) over the animation duration.
    void placeFlyingPicture(QNBImageView* thumbnail, const QRectF& frame);
    void fly(const QRectF& from, const QRectF& to, bool darkening, std::function<void()> done);
    int roundedPage() const;

    platform::WeakDelegate<QNFullScreenImageBrowserDelegate> m_delegate;
    QPointer<QWidget> m_sourceView;
    QPointer<platform::ScrollView> m_fullScreenView;
    QPointer<platform::ImageView> m_sourceImageView;
    QPointer<platform::PageControl> m_pageControl;
    QPointer<QNBImageView> m_thumbImageView;
    QList<QPointer<QNBImageView>> m_imageViews;
    QList<QPointer<platform::ScrollView>> m_pages;
    int m_currentIndex = 0;
    double m_animationDuration = 0;
};
