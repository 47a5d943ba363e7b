/*
 * Declares the view that fills the single row of a content detail. Its parts are made once in the
 * constructor; each call of setTravelSceneDetailFrame() then replaces the stored layout object and
 * renews texts, rectangles and visibility from it. Taps leave through a delegate with three
 * requests: map, coupon and phone call.
 */
#pragma once

#include "features/coupons/QNAllCouponCell.h"
#include "features/travel/QNTravelSceneCellDelegate.h"
#include "features/travel/QNTravelSceneDetailFrame.h"
#include "platform/WeakDelegate.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QNAllCouponCell;
class QNNaverButton;

namespace platform {
class AttributedLabel;
class Button;
} // namespace platform

// The row of a content detail: the address, feature-and-phone and content cards and the coupon
// row, filled from the layout object and placed from its rectangles; only the parts the item's
// category shows are visible.
class QNTravelSceneDetailCellView : public QWidget {
    Q_OBJECT
public:
    explicit QNTravelSceneDetailCellView(QWidget* parent = nullptr);

    const QNTravelSceneDetailFrame& travelSceneDetailFrame() const { return m_frame; }
    // Can be called repeatedly on the same view. Parts that the new item does not use are hidden
    // rather than deleted, so the accessors below keep returning them.
    void setTravelSceneDetailFrame(const QNTravelSceneDetailFrame& frame);
    QNTravelSceneDetailNaverDelegate* delegate() const { return m_delegate.get(); }
    // May be set before or after the content, since the tap handlers ask for the delegate each
    // time; while it is null, taps have no effect.
    void setDelegate(QNTravelSceneDetailNaverDelegate* delegate) { m_delegate.set(delegate); }

    // The widgets returned here and below remain the view's own; a caller may read or adjust them
    // but must not delete them.
    QWidget* topView() const { return m_topView; }
    QWidget* bbView() const { return m_bbView; }
    QWidget* middleView() const { return m_middleView; }
    platform::AttributedLabel* addLabel() const { return m_addLabel; }
    QNNaverButton* navarBtn() const { return m_navarBtn; }
    platform::AttributedLabel* businessHoursLabel() const { return m_businessHoursLabel; }
    platform::AttributedLabel* priceLabel() const { return m_priceLabel; }
    platform::AttributedLabel* featureLabel() const { return m_featureLabel; }
    QLabel* telLabe() const { return m_telLabe; }
    platform::AttributedLabel* telLabel() const { return m_telLabel; }
    platform::Button* telBtn() const { return m_telBtn; }
    platform::AttributedLabel* introLabel() const { return m_introLabel; }
    QLabel* trafficLabe() const { return m_trafficLabe; }
    platform::AttributedLabel* trafficLabel() const { return m_trafficLabel; }
    QLabel* otherLabe() const { return m_otherLabe; }
    platform::AttributedLabel* otherLabel() const { return m_otherLabel; }
    QNAllCouponCell* couponCell() const { return m_couponCell; }

protected:
    // Serves the widgets on which the constructor installed this object as filter: the coupon row,
    // the phone caption and the phone number. Another tappable widget needs both that installation
    // and a branch in here.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* title(QWidget* card, const QString& text);
    // Returns an empty label; its text arrives with the next layout object.
    platform::AttributedLabel* value(QWidget* card);
    // The one path for the phone button, its caption and its number.
    void callUp();

    // Read again at tap time for the phone number and the coupon id, so it has to match what is on
    // screen.
    QNTravelSceneDetailFrame m_frame;
    platform::WeakDelegate<QNTravelSceneDetailNaverDelegate> m_delegate;
    QPointer<QWidget> m_topView;
    QPointer<QWidget> m_bbView;
    QPointer<QWidget> m_middleView;
    // The plain pointers from here on are set once in the constructor and not replaced; a refill
    // changes only what the widgets show and where.
    QLabel* m_detailAdd = nullptr;
    platform::AttributedLabel* m_addLabel = nullptr;
    QNNaverButton* m_navarBtn = nullptr;
    // The separators are platform::Button objects used as dividing lines, with no click connected
    // to them.
    platform::Button* m_segBusinessView = nullptr;
    QLabel* m_businessHoursLabe = nullptr;
    platform::AttributedLabel* m_businessHoursLabel = nullptr;
    platform::Button* m_segPriceView = nullptr;
    QLabel* m_priceLabe = nullptr;
    platform::AttributedLabel* m_priceLabel = nullptr;
    QLabel* m_featureLabe = nullptr;
    platform::AttributedLabel* m_featureLabel = nullptr;
    platform::Button* m_segFeatureView = nullptr;
    QLabel* m_telLabe = nullptr;
    platform::AttributedLabel* m_telLabel = nullptr;
    platform::Button* m_telBtn = nullptr;
    QLabel* m_introLabe = nullptr;
    platform::AttributedLabel* m_introLabel = nullptr;
    platform::Button* m_segTrafficView = nullptr;
    QLabel* m_trafficLabe = nullptr;
    platform::AttributedLabel* m_trafficLabel = nullptr;
    platform::Button* m_segOtherView = nullptr;
    QLabel* m_otherLabe = nullptr;
    platform::AttributedLabel* m_otherLabel = nullptr;
    // Shown only while the layout object carries a coupon model; its taps come in through
    // eventFilter().
    QPointer<QNAllCouponCell> m_couponCell;
};
