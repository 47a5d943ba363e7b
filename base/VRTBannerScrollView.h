#pragma once

#include "base/VRTBannerScrollViewDelegate.h"
#include "base/VRTCommonInfoProtocol.h"
#include "platform/ScrollViewDelegate.h"
#include "platform/WeakDelegate.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;

namespace platform {
class ImageView;
class PageControl;
class ScrollView;
class Timer;
} // namespace platform

// A row of server pictures shown one page at a time, with the current item's caption and page
// dots on a translucent 28-point strip along the bottom. It advances by itself every
// timeInterval seconds (0 means 3), jumping from the last page back to the first without
// animation; a single banner never advances. Swipes move between pages; a tap reports the
// current page to the delegate. While there are no items it shows the placeholder picture,
// whose tap the delegate hears. The host sets banners, then calls reload(). Sub-views are made
// when first read, so a view that never had items has no strip, dots or caption. The timer
// holds the view weakly: releasing the view stops it.
class VRTBannerScrollView : public QWidget, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    using Item = std::shared_ptr<const VRTCommonInfoProtocol>;
    static constexpr int BottomHeight = 28;
    static constexpr double DefaultTimeInterval = 3.0;

    explicit VRTBannerScrollView(QWidget* parent = nullptr);
    ~VRTBannerScrollView() override;

    QList<Item> banners() const { return m_banners; }
    void setBanners(const QList<Item>& banners) { m_banners = banners; }
    QImage loadingPlaceholderImage() const { return m_loadingPlaceholderImage; }
    void setLoadingPlaceholderImage(const QImage& image) { m_loadingPlaceholderImage = image; }
    double timeInterval() const { return m_timeInterval; }
    void setTimeInterval(double seconds) { m_timeInterval = seconds; }
    VRTBannerScrollViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(VRTBannerScrollViewDelegate* delegate) { m_delegate.set(delegate); }

    platform::ScrollView* contentScrollView();
    platform::ImageView* placeholderImageView();
    QWidget* bottomContainerView();
    platform::PageControl* pageControl();
    QLabel* titleLabel();
    QList<platform::ImageView*> imageViews() const { return m_imageViews; }
    std::shared_ptr<platform::Timer> scrollTimer() const { return m_scrollTimer; }
    // Whether a sub-view has been made yet.
    bool hasBottomContainerView() const { return m_bottomContainerView; }

    // Rebuilds the pages from banners and restarts the timer.
    void reload();
    void startTimmering();
    // One auto-advance step.
    void scrollImageViews();
    void removeAllImageViewsFromContentScrollView();

    void handleTap();
    void placeholderImageViewTapped();

    // After a swipe the dots and the caption follow the page the user left the pictures at.
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The look of the strip and the dots (background, dot colours, where the dots go).
    virtual void styleBottomContainerView(QWidget* strip);
    virtual void stylePageControl(platform::PageControl* pageControl);
    virtual QRect pageControlFrame(const QRect& strip, int pages) const;
    void layoutSubviews();

private:
    void showPage(int page);
    void layoutPages();

    QList<Item> m_banners;
    QImage m_loadingPlaceholderImage;
    double m_timeInterval = 0;
    platform::WeakDelegate<VRTBannerScrollViewDelegate> m_delegate;
    QPointer<platform::ScrollView> m_contentScrollView;
    QPointer<platform::ImageView> m_placeholderImageView;
    QPointer<QWidget> m_bottomContainerView;
    QPointer<platform::PageControl> m_pageControl;
    QPointer<QLabel> m_titleLabel;
    QList<platform::ImageView*> m_imageViews;
    std::shared_ptr<platform::Timer> m_scrollTimer;
};
