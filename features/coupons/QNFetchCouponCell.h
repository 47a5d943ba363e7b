#pragma once

#include "platform/AttributedText.h"
#include "platform/TableViewCell.h"
#include "services/station/QNCouponDetailModel.h"

#include <functional>
#include <optional>

namespace platform {
class AttributedLabel;
class Button;
} // namespace platform

// The fetch page's row: the coupon's title and points over the user's own phone number, and the
// "领取优惠券" button.
class QNFetchCouponCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNFetchCouponCell");

    explicit QNFetchCouponCell(Style style = Style::Default, const QString& reuseIdentifier = ReuseIdentifier,
                               QWidget* parent = nullptr);

    // An empty value is ignored.
    void setData(const std::optional<QNCouponDetailModel>& data);
    // Called on a tap of the button.
    void setFetchHandler(std::function<void(QNFetchCouponCell*)> handler) { m_fetch = std::move(handler); }

    // a + b + c + 142; 0 without a coupon.
    static int heightWithContent(const std::optional<QNCouponDetailModel>& data);
    static platform::AttributedText attributedTextTitleWithText(const QString& text);
    static platform::AttributedText attributedTextMarksWithText(const QString& marks);
    static platform::AttributedText attributedTextTelWithText(const QString& tel);

    platform::AttributedLabel* telLabel() const { return m_telLabel; }
    platform::Button* button() const { return m_button; }

protected:
    void layoutSubviews() override;

private:
    std::optional<QNCouponDetailModel> m_data;
    std::function<void(QNFetchCouponCell*)> m_fetch;
    QWidget* m_mainView1 = nullptr;
    platform::AttributedLabel* m_titleLabel = nullptr;
    QWidget* m_tmLineView = nullptr;
    platform::AttributedLabel* m_marksLabel = nullptr;
    QWidget* m_mainView2 = nullptr;
    platform::AttributedLabel* m_telLabel = nullptr;
    platform::Button* m_button = nullptr;
};
