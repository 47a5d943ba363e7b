#pragma once

#include <functional>

#include "platform/Control.h"

#include <QLabel>

namespace platform {
class ViewController;
class Button;
class ImageView;
} // namespace platform

// The floating coupon tip: a white control with rounded corners, a thin grey border and a
// shadow, showing the coupon's picture, name and validity; its close button takes it away. The
// host gives it a 1 × 1 frame at the point it grows from (setOrPoint()), fills it, adds its own
// touch-up-inside action and puts it into the key window.
class QNVideoCouponView : public platform::Control {
    Q_OBJECT
public:
    explicit QNVideoCouponView(QWidget* parent = nullptr);

    QPointF orPoint() const { return m_orPoint; }
    void setOrPoint(const QPointF& point) { m_orPoint = point; }
    platform::ImageView* imageView() const { return m_imageView; }
    QLabel* label() const { return m_label; }
    QLabel* label2() const { return m_label2; }
    platform::Button* closeButton() const { return m_closeButton; }

    // Pushes the coupon page of couponId over page (up 1: the opener keeps its navigation bar
    // hidden).
    static void openCoupon(platform::ViewController* page, const QString& couponId, int up);
    // Takes the tip off the screen (and deletes it soon).
    void removeFromSuperview();
    // A tip in the key window growing from a point of it, with the coupon's picture (placeholder
    // "default", a cached copy refreshed), name and validity, framed (5, y - 26, W - 10, W × 13 /
    // 16); nullptr without a key window. The caller adds its own touch-up-inside action.
    static QNVideoCouponView* showInKeyWindow(const QPointF& windowPoint, const QString& pic, const QString& name,
                                              const QString& validity);

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF m_orPoint;
    platform::Button* m_closeButton;
    platform::ImageView* m_imageView;
    QLabel* m_label;
    QLabel* m_label2;
};
