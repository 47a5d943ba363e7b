#pragma once

#include "features/coupons/QNCouponShopFrame.h"
#include "platform/TableViewCell.h"

#include <optional>

namespace platform {
class AttributedLabel;
class Button;
} // namespace platform

// A row of the shop list: a white card with the shop's name, distance and address, and a call
// button behind a thin separator. The call goes through the dial rule of QNContactTool.
class QNCouponShopListCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNCouponShopListCell");

    explicit QNCouponShopListCell(Style style = Style::Default, const QString& reuseIdentifier = ReuseIdentifier,
                                  QWidget* parent = nullptr);

    const std::optional<QNCouponShopFrame>& shopFrame() const { return m_shopFrame; }
    void setShopFrame(const std::optional<QNCouponShopFrame>& shopFrame);
    // The row height of a layout (0 for none).
    static double heightWithContent(const std::optional<QNCouponShopFrame>& shopFrame);
    // The one-box presentation of a shop: name, address and "距离：约 %.2f 公里" (the distance
    // in kilometres) on three lines, system 16, "#333333", line spacing 4, measured in a text
    // box as wide as the screen less 50 points.
    static double widthTextView();
    static platform::AttributedText attributedTextViewWithContent(const QNCouponShopModel& model);
    static double heightTextViewWithContent(const QNCouponShopModel& model);
    // The height of a text box of that width, sized to fit the text (the rows measure with it).
    static double heighWithAttributedText(const platform::AttributedText& text, double width);
    // The card colour: white, or "#e2e2e2" while the row is highlighted.
    void setCardHighlighted(bool highlighted);

    platform::AttributedLabel* nameView() const { return m_nameView; }
    platform::AttributedLabel* distanceView() const { return m_distanceView; }
    platform::AttributedLabel* addView() const { return m_addView; }
    platform::Button* telButton() const { return m_telButton; }
    QWidget* lineView() const { return m_lineView; }

protected:
    void layoutSubviews() override;

private:
    std::optional<QNCouponShopFrame> m_shopFrame;
    platform::AttributedLabel* m_nameView = nullptr;
    platform::AttributedLabel* m_distanceView = nullptr;
    platform::AttributedLabel* m_addView = nullptr;
    platform::Button* m_telButton = nullptr;
    QWidget* m_lineView = nullptr;
};
