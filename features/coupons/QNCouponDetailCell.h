/*
 * Declares the table cell that shows a whole coupon in one row, and the static helpers that
 * measure it. The page supplies a delegate, the coupon and later the height of the loaded
 * description; the last two lay the cell out again at once, in either order. Taps travel back
 * through the delegate, with the cell itself as argument. The static functions need no cell, so a
 * row's height can be worked out before one exists.
 */
#pragma once

#include "features/coupons/QNCouponDetailCellDelegate.h"
#include "platform/AttributedText.h"
#include "platform/TableViewCell.h"
#include "services/station/QNCouponDetailModel.h"

#include <optional>

class QLabel;

namespace platform {
class AttributedLabel;
class Button;
class ImageView;
class WebView;
} // namespace platform

// The one row of the coupon detail page: picture, title, the points or code box with the
// validity, the shop box (address: map, phone: call, optionally all shops) and the description
// box with the coupon's page. The page hands it the measured description height.
class QNCouponDetailCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNCouponDetailCell");

    explicit QNCouponDetailCell(Style style = Style::Default, const QString& reuseIdentifier = ReuseIdentifier,
                                QWidget* parent = nullptr);

    const std::optional<QNCouponDetailModel>& data() const { return m_data; }
    // An empty optional hides all sections.
    void setData(const std::optional<QNCouponDetailModel>& data);
    // The cell keeps a plain pointer and does not own the delegate, so it must be cleared or
    // replaced before the delegate is destroyed. Null is allowed and makes taps do nothing.
    void setDelegate(QNCouponDetailCellDelegate* delegate) { m_delegate = delegate; }
    double couponWebViewHeight() const { return m_couponWebViewHeight; }
    // The height is rounded up to whole units and 20 of padding is added around it; until it is
    // set, the description box is just that padding.
    void setCouponWebViewHeight(double height);

    // The row height without the description page; 0 without a coupon.
    static int heightWithContent(const std::optional<QNCouponDetailModel>& data);
    // Height the text needs when wrapped at the given width; every text in the layout is sized
    // through it.
    static int heighWithAttributedText(const platform::AttributedText& text, double width);

    static platform::AttributedText attributedStringWithText(const QString& text, const QFont& font,
                                                             const QColor& color, double lineSpacing);
    // Bold, unlike the other headings.
    static platform::AttributedText titleAttributedString(const QNCouponDetailModel& data);
    // The points line, or the code line for states 1, 2 and 4.
    static platform::AttributedText middleAttributedString(const QNCouponDetailModel& data);
    static platform::AttributedText validityAttributedString(const QNCouponDetailModel& data);
    static platform::AttributedText shopMesAttributedString();
    // Its measured height is raised to at least 24 by the callers, to match the icons.
    static platform::AttributedText addAttributedString(const QNCouponDetailModel& data);
    static platform::AttributedText couponDetailAttributedString();
    static platform::AttributedText contentAttributedString(const QNCouponDetailModel& data);

    // For tests and the page.
    platform::ImageView* pictureView() const { return m_picture; }
    platform::AttributedLabel* marksOrCodeLabel() const { return m_marksOrCodeLabel; }
    platform::AttributedLabel* addLabel() const { return m_addLabel; }
    QWidget* shopMainView() const { return m_shopMainView; }
    QWidget* contentMainView() const { return m_contentMainView; }
    QLabel* allShopLabel() const { return m_allShopLabel; }
    platform::Button* telBtn() const { return m_telBtn; }
    platform::Button* addBtn() const { return m_addBtn; }
    platform::WebView* webView() const { return m_webView; }

protected:
    void layoutSubviews() override;

private:
    std::optional<QNCouponDetailModel> m_data;
    QNCouponDetailCellDelegate* m_delegate = nullptr;
    double m_couponWebViewHeight = 0;
    // Address last handed to the web view, kept so that a new layout does not load the same page
    // again.
    QUrl m_loadedContent;

    platform::ImageView* m_picture = nullptr;
    platform::AttributedLabel* m_titleLabel = nullptr;
    // The sections and the boxes are children of the content view, and Qt's parent ownership frees
    // them; the pointers here only refer to them.
    QWidget* m_validityAndCodeView = nullptr;
    platform::AttributedLabel* m_marksOrCodeLabel = nullptr;
    QWidget* m_mclineView = nullptr;
    platform::AttributedLabel* m_validityLabel = nullptr;
    platform::AttributedLabel* m_shopMesLabel = nullptr;
    QWidget* m_shopMainView = nullptr;
    platform::Button* m_addBtn = nullptr;
    platform::AttributedLabel* m_addLabel = nullptr;
    QWidget* m_shopLineView = nullptr;
    // Grows while pressed, during which the layout must not move it.
    platform::Button* m_telBtn = nullptr;
    // Shown together with m_allShopLabel, or not at all.
    QWidget* m_allShopLineView = nullptr;
    QLabel* m_allShopLabel = nullptr;
    platform::AttributedLabel* m_couponDetailLabel = nullptr;
    QWidget* m_contentMainView = nullptr;
    platform::WebView* m_webView = nullptr;
};
