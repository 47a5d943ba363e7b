#pragma once

#include "features/coupons/QNAllCouponCell.h"

// A row of the my-coupons list: as the all-coupons row, with the verification code in place of
// the validity and a badge for states 2 ("已兑换"), 4 ("已过期") and 5 (the server's wording).
class QNMyCouponCell : public QNAllCouponCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNMyCouponCell");

    explicit QNMyCouponCell(Style style = Style::Default, const QString& reuseIdentifier = ReuseIdentifier,
                            QWidget* parent = nullptr);

    void setData(const std::optional<QNCouponListModel>& data) override;
    QLabel* statusLabel() const { return m_statusLabel; }

protected:
    void layoutSubviews() override;

private:
    QLabel* m_statusLabel = nullptr;
};
