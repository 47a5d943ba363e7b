#pragma once

#include "platform/TableViewCell.h"
#include "services/station/QNCouponListModel.h"

#include <optional>

class QLabel;

namespace platform {
class ImageView;
}

// A coupon row of the all-coupons list (and the travel pages' one-coupon view): the picture with
// a ribbon turned 45° on its top-left corner (orange for a coupon, teal for an activity) and its
// icon, the title and the validity.
class QNAllCouponCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNAllCouponCell");

    explicit QNAllCouponCell(Style style = Style::Default, const QString& reuseIdentifier = ReuseIdentifier,
                             QWidget* parent = nullptr);

    // An empty value is ignored.
    virtual void setData(const std::optional<QNCouponListModel>& data);
    const std::optional<QNCouponListModel>& data() const { return m_data; }
    // W × 10 / 16; 0 without a record.
    static int heightWithContent(const std::optional<QNCouponListModel>& data);

    QWidget* ribbon() const { return m_ribbon; }
    platform::ImageView* pictureView() const { return m_picture; }
    platform::ImageView* categoryIcon() const { return m_categoryIcon; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* validityLabel() const { return m_validityLabel; }
    QColor ribbonColor() const;

protected:
    void layoutSubviews() override;

    std::optional<QNCouponListModel> m_data;
    QWidget* m_ribbon = nullptr;
    platform::ImageView* m_picture = nullptr;
    platform::ImageView* m_categoryIcon = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_validityLabel = nullptr;
};
