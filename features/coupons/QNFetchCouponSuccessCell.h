#pragma once

#include "platform/AttributedText.h"
#include "platform/TableViewCell.h"
#include "services/station/QNCouponObtainModel.h"

#include <functional>
#include <optional>

class QLabel;

namespace platform {
class AttributedLabel;
class Button;
class ImageView;
} // namespace platform

// The success page's row: the done mark, "您已经成功领取此优惠券！", the coupon's name, validity and
// code, and the "查看优惠券" (tag 0) and "继续领取" (tag 1) buttons.
class QNFetchCouponSuccessCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNFetchCouponSuccessCell");
    static inline const QString Message = QStringLiteral("您已经成功领取此优惠券！");

    explicit QNFetchCouponSuccessCell(Style style = Style::Default, const QString& reuseIdentifier = ReuseIdentifier,
                                      QWidget* parent = nullptr);

    // The record's desp becomes the fixed message.
    void setData(const std::optional<QNCouponObtainModel>& data);
    // Receives the tag of the tapped button.
    void setClickHandler(std::function<void(int tag)> handler) { m_clicked = std::move(handler); }
    void clicked(int tag);

    // h_m + h_n + h_v + h_c + 348; 0 without a coupon.
    static int heightWithContent(const std::optional<QNCouponObtainModel>& data);

    const std::optional<QNCouponObtainModel>& data() const { return m_data; }
    platform::AttributedLabel* despLabel() const { return m_despLabel; }
    platform::AttributedLabel* codeLabel() const { return m_codeLabel; }
    platform::Button* showCouponButton() const { return m_showCouponButton; }
    platform::Button* continueFetchButton() const { return m_continueFetchButton; }

protected:
    void layoutSubviews() override;

private:
    std::optional<QNCouponObtainModel> m_data;
    std::function<void(int)> m_clicked;
    platform::ImageView* m_doneImageView = nullptr;
    platform::AttributedLabel* m_despLabel = nullptr;
    QWidget* m_mainView = nullptr;
    platform::AttributedLabel* m_contentLabel = nullptr;
    QWidget* m_lineView2 = nullptr;
    platform::AttributedLabel* m_validityLabel = nullptr;
    QWidget* m_lineView3 = nullptr;
    platform::AttributedLabel* m_codeLabel = nullptr;
    platform::Button* m_showCouponButton = nullptr;
    platform::Button* m_continueFetchButton = nullptr;
};
