#pragma once

#include "services/station/QNMainCouponModel.h"

#include <QList>
#include <QRect>
#include <QWidget>

class QLabel;

namespace platform {
class ActivityIndicatorView;
class ImageView;
class ViewController;
} // namespace platform

// The home page's coupon strip: a "优惠活动"/"更多" heading over one wide and two half-width
// pictures of the first three coupons of "main/coupon". It loads once when made; a picture opens
// its coupon's detail page, the heading the coupon home, pushed on the selected tab.
class QNMainCouponView : public QWidget {
    Q_OBJECT
public:
    // An empty frame gives the strip (0, 0, W, W × 3 / 4 + 59), W the screen width.
    explicit QNMainCouponView(const QRect& frame, QWidget* parent = nullptr);
    Q_INVOKABLE QNMainCouponView();

    void reloadhDataSource();
    void tapAction(int index);
    void moreAction();
    // Pushes the page, without the bottom bar, on the selected tab's navigation stack.
    static void push(platform::ViewController* page);

    const QList<QNMainCouponModel>& coupons() const { return m_coupons; }
    platform::ImageView* pictureView(int index) const { return m_pictures.value(index); }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* moreLabel() const { return m_moreLabel; }
    platform::ActivityIndicatorView* activityIndicator() const { return m_indicator; }

    // W × 3 / 4 + 59.
    static int defaultHeight();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutStrip();

    QList<QNMainCouponModel> m_coupons;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_moreLabel = nullptr;
    QList<platform::ImageView*> m_pictures;
    platform::ActivityIndicatorView* m_indicator = nullptr;
};
