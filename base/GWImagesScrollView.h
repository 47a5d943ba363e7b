#pragma once

#include "base/GWCommonInfoProtocol.h"
#include "base/GWImagesScrollViewDelegate.h"
#include "platform/WeakDelegate.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace platform {
class ImageView;
class ScrollView;
class TapGestureRecognizer;
class Timer;
} // namespace platform

// Pictures shown one page at a time that advance by themselves every timeInterval seconds (0
// or less means 3) and run through once: the tick that finds the last page showing tells the
// delegate and stops the timer, also for a single picture. A page shows the item's resource
// picture when it names one, else its address loaded with the placeholder, else nothing. The
// inner scroll view takes the view's bounds when first read and keeps them. A tap reports the
// page showing. The timer holds the view weakly.
class GWImagesScrollView : public QWidget {
    Q_OBJECT
public:
    using Item = std::shared_ptr<const GWCommonInfoProtocol>;
    static constexpr double DefaultTimeInterval = 3.0;

    explicit GWImagesScrollView(QWidget* parent = nullptr);
    ~GWImagesScrollView() override;

    QList<Item> banners() const { return m_banners; }
    void setBanners(const QList<Item>& banners) { m_banners = banners; }
    QImage loadingPlaceholderImage() const { return m_loadingPlaceholderImage; }
    void setLoadingPlaceholderImage(const QImage& image) { m_loadingPlaceholderImage = image; }
    double timeInterval() const { return m_timeInterval; }
    void setTimeInterval(double seconds) { m_timeInterval = seconds; }
    GWImagesScrollViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(GWImagesScrollViewDelegate* delegate) { m_delegate.set(delegate); }

    platform::ScrollView* contentScrollView();
    QList<platform::ImageView*> imageViews() const { return m_imageViews; }
    std::shared_ptr<platform::Timer> scrollTimer() const { return m_scrollTimer; }

    // Rebuilds the pages from banners and starts the timer.
    void reload();
    // The page showing: the offset ÷ the inner scroll view's width, truncated.
    int currentPageIndex() const;
    void startTimmering();
    // One tick: on to the next page, or the end reported at the last.
    void scrollImageViews();
    void removeAllImageViewsFromContentScrollView();
    void handleTap();

private:
    QList<Item> m_banners;
    QImage m_loadingPlaceholderImage;
    double m_timeInterval = 0;
    platform::WeakDelegate<GWImagesScrollViewDelegate> m_delegate;
    QPointer<platform::ScrollView> m_contentScrollView;
    QList<platform::ImageView*> m_imageViews;
    std::shared_ptr<platform::Timer> m_scrollTimer;
    platform::TapGestureRecognizer* m_tap = nullptr;
};
