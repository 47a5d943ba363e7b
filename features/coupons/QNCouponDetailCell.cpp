/*
 * Builds and lays out the coupon row and computes its height. The constructor creates the views
 * once and wires taps to the delegate; setData and setCouponWebViewHeight store their value and
 * run layoutSubviews, which refills the texts and stacks the sections from top to bottom, each
 * placed from the lower edge of the one before. The static text builders and
 * heighWithAttributedText serve both layoutSubviews and heightWithContent, so the row can be
 * measured without a cell. A change to a gap, font or width in one of those two has to be made in
 * the other as well.
 */
#include "features/coupons/QNCouponDetailCell.h"

#include "base/GWImageService.h"
#include "features/coupons/QNCouponViews.h"
#include "platform/AttributedLabel.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/WebView.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

namespace qncoupondetailcell {

platform::Button* iconButton(QWidget* parent, const char* normal, const char* highlighted)
{
    auto* button = new platform::Button(parent);
    button->setImage(GWImageService::imageNamed(QString::fromLatin1(normal)));
    button->setImage(GWImageService::imageNamed(QString::fromLatin1(highlighted)), platform::ControlState::Highlighted);
    return button;
}

// The screen's width stands in for the cell's, so that the static height calculation and the
// layout wrap texts at the same widths.
int screenWidth()
{
    return platform::Screen::mainScreen().width();
}

} // namespace qncoupondetailcell

namespace qncoupondetailcell {
QColor hex(const char* text)
{
    return QNCouponViews::color(text);
}
} // namespace qncoupondetailcell

using qncoupondetailcell::hex;

// Creates the views without geometry or coupon texts; both come from layoutSubviews. The boxes are
// children of the content view and hold their own labels and buttons, so positions inside a box
// count from its corner.
QNCouponDetailCell::QNCouponDetailCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    QWidget* content = contentView();
    m_picture = new platform::ImageView(content);
    m_picture->setAutoFillBackground(true);
    platform::ViewColors::setBackgroundColor(m_picture, QColor::fromRgbF(0.96, 0.96, 0.96));
    m_picture->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_titleLabel = new platform::AttributedLabel(content);
    m_validityAndCodeView = QNCouponViews::box(content, QStringLiteral("validityAndCodeView"));
    m_marksOrCodeLabel = new platform::AttributedLabel(m_validityAndCodeView);
    m_mclineView = QNCouponViews::divider(m_validityAndCodeView);
    m_validityLabel = new platform::AttributedLabel(m_validityAndCodeView);
    m_shopMesLabel = new platform::AttributedLabel(content);
    m_shopMainView = QNCouponViews::box(content, QStringLiteral("shopMainView"));
    m_addBtn = qncoupondetailcell::iconButton(m_shopMainView, "icon_position_normal", "icon_position_gray");
    m_addLabel = new platform::AttributedLabel(m_shopMainView);
    m_shopLineView = QNCouponViews::divider(m_shopMainView);
    m_telBtn = qncoupondetailcell::iconButton(m_shopMainView, "icon_phone_normal", "icon_phone_gray");
    m_allShopLineView = QNCouponViews::divider(m_shopMainView);
    m_allShopLabel = new QLabel(m_shopMainView);
    m_allShopLabel->setFont(platform::systemFont(16));
    platform::ViewColors::setTextColor(m_allShopLabel, hex("#333333"));
    m_couponDetailLabel = new platform::AttributedLabel(content);
    m_contentMainView = QNCouponViews::box(content, QStringLiteral("contentMainView"));
    m_webView = new platform::WebView(m_contentMainView);
    // Mouse events pass through the web view and its inner view to what lies beneath, so the
    // description does not take clicks or drags itself.
    m_webView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_webView->contentView()->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Shared by the pin button and the address label, so both open the map. The delegate is tested
    // at the time of the tap, which lets it be set or cleared after construction.
    const auto map = [this] {
        if (m_delegate)
            m_delegate->couponDetailCellDaohang(this);
    };
    connect(m_addBtn, &platform::Button::clicked, this, map);
    (new platform::TapGestureRecognizer([map](platform::TapGestureRecognizer*) { map(); }, m_addLabel))
        ->addToView(m_addLabel);
    (new platform::TapGestureRecognizer(
         [this](platform::TapGestureRecognizer*) {
             if (m_delegate)
                 m_delegate->showAllShop(this);
         },
         m_allShopLabel))
        ->addToView(m_allShopLabel);
    connect(m_telBtn, &platform::Button::clicked, this, [this] {
        if (m_delegate)
            m_delegate->couponDetailCellCall(this);
    });
    // Pressed, the phone button grows to 40 × 40 about its place on a faint shade.
    connect(m_telBtn, &platform::Button::pressed, this, [this] {
        m_telBtn->setGeometry(m_telBtn->geometry().adjusted(-8, -8, 8, 8));
        m_telBtn->setBackgroundColor(QColor(0, 0, 0, 26));
    });
    // Exactly undoes the growth on press: 24 plus 8 on each side is 40, and back to 24. This holds
    // only if nothing else sets the geometry in between, which is why layoutSubviews leaves a
    // pressed button alone.
    connect(m_telBtn, &platform::Button::released, this, [this] {
        m_telBtn->setGeometry(m_telBtn->geometry().adjusted(8, 8, -8, -8));
        m_telBtn->setBackgroundColor(Qt::white);
    });
}

void QNCouponDetailCell::setData(const std::optional<QNCouponDetailModel>& data)
{
    m_data = data;
    layoutSubviews();
}

// Resizes the description box only; the page itself is not loaded again, because layoutSubviews
// compares the address first.
void QNCouponDetailCell::setCouponWebViewHeight(double height)
{
    m_couponWebViewHeight = height;
    layoutSubviews();
}

platform::AttributedText QNCouponDetailCell::attributedStringWithText(const QString& text, const QFont& font,
                                                                      const QColor& color, double lineSpacing)
{
    return platform::AttributedText(text, font, color, lineSpacing);
}

platform::AttributedText QNCouponDetailCell::titleAttributedString(const QNCouponDetailModel& data)
{
    return attributedStringWithText(data.title(), platform::systemFont(16, true), hex("#333333"), 4);
}

// Chooses the line by status: the points needed, or a label followed by the code in bold. The two
// can wrap differently, so the box below is sized from the measured height of this text.
platform::AttributedText QNCouponDetailCell::middleAttributedString(const QNCouponDetailModel& data)
{
    if (!QNCouponDetailModel::showsCode(data.statusCode()))
        return attributedStringWithText(QStringLiteral("所需积分： %1").arg(data.marks()), platform::systemFont(16),
                                        hex("#333333"), 4);
    platform::AttributedText text =
        attributedStringWithText(QStringLiteral("验证码：    "), platform::systemFont(16), hex("#333333"), 4);
    text.append(data.code(), platform::systemFont(16, true), hex("#333333"));
    return text;
}

platform::AttributedText QNCouponDetailCell::validityAttributedString(const QNCouponDetailModel& data)
{
    return attributedStringWithText(QStringLiteral("有效期限： %1").arg(data.validity()), platform::systemFont(16),
                                    hex("#333333"), 4);
}

platform::AttributedText QNCouponDetailCell::shopMesAttributedString()
{
    return attributedStringWithText(QStringLiteral("店铺信息"), platform::systemFont(16), hex("#333333"), 4);
}

platform::AttributedText QNCouponDetailCell::addAttributedString(const QNCouponDetailModel& data)
{
    return attributedStringWithText(data.add(), platform::systemFont(16), hex("#333333"), 4);
}

platform::AttributedText QNCouponDetailCell::couponDetailAttributedString()
{
    return attributedStringWithText(QStringLiteral("优惠券详情"), platform::systemFont(16), hex("#333333"), 4);
}

platform::AttributedText QNCouponDetailCell::contentAttributedString(const QNCouponDetailModel& data)
{
    return attributedStringWithText(data.content(), platform::systemFont(14), hex("#333333"), 8);
}

int QNCouponDetailCell::heighWithAttributedText(const platform::AttributedText& text, double width)
{
    return text.heightForWidth(width);
}

// Sums the measured texts, half the screen width for the picture, and fixed space. Of the 190,
// layoutSubviews uses 148 for gaps and padding down to the top of the description box and 20 for
// the padding inside it, which leaves 22 over.
int QNCouponDetailCell::heightWithContent(const std::optional<QNCouponDetailModel>& data)
{
    if (!data)
        return 0;
    const int w = qncoupondetailcell::screenWidth();
    // The address takes at least the 24 of the icons beside it: a text 20 high counts as 24, one
    // 60 high as 60. layoutSubviews applies the same minimum.
    const int address = std::max(heighWithAttributedText(addAttributedString(*data), w - 124), 24);
    int height = w / 2 + heighWithAttributedText(titleAttributedString(*data), w - 24)
        + heighWithAttributedText(middleAttributedString(*data), w - 40)
        + heighWithAttributedText(validityAttributedString(*data), w - 40)
        + heighWithAttributedText(shopMesAttributedString(), w - 24) + address
        + heighWithAttributedText(couponDetailAttributedString(), w - 24)
        + heighWithAttributedText(contentAttributedString(*data), w - 48) + 190;
    // Room for the row that leads to all shops, which layoutSubviews shows under the same
    // condition, a value of 0.
    if (QNJsonText(data->is_more()).integerValue() == 0)
        height += 40;
    return height;
}

// Safe to run repeatedly with the same data: texts and frames are set afresh, while the picture
// and the page are requested only when their address changes. Without a coupon the sections are
// hidden and nothing else is touched.
void QNCouponDetailCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const bool shown = m_data.has_value();
    for (QWidget* view : {static_cast<QWidget*>(m_picture), static_cast<QWidget*>(m_titleLabel), m_validityAndCodeView,
                          static_cast<QWidget*>(m_shopMesLabel), m_shopMainView,
                          static_cast<QWidget*>(m_couponDetailLabel), m_contentMainView})
        view->setVisible(shown);
    if (!m_data)
        return;
    const QNCouponDetailModel& data = *m_data;
    const int w = qncoupondetailcell::screenWidth();

    const QUrl picture(data.pic_url());
    if (m_picture->imageURL() != picture)
        m_picture->setImageWithURL(picture, GWImageService::imageNamed(QStringLiteral("default")),
                                   platform::ImageLoader::RefreshCached);
    // The texts go in before any measuring, because the heights below are taken from what the
    // labels now hold.
    m_titleLabel->setAttributedText(titleAttributedString(data));
    m_marksOrCodeLabel->setAttributedText(middleAttributedString(data));
    m_validityLabel->setAttributedText(validityAttributedString(data));
    m_shopMesLabel->setAttributedText(shopMesAttributedString());
    m_addLabel->setAttributedText(addAttributedString(data));
    m_couponDetailLabel->setAttributedText(couponDetailAttributedString());

    const int pictureHeight = w / 2;
    m_picture->setGeometry(0, 0, contentView()->width(), pictureHeight);
    const int titleHeight = heighWithAttributedText(m_titleLabel->attributedText(), w - 24);
    m_titleLabel->setGeometry(12, pictureHeight + 12, w - 24, titleHeight);

    const int middleHeight = heighWithAttributedText(m_marksOrCodeLabel->attributedText(), w - 40);
    const int validityHeight = heighWithAttributedText(m_validityLabel->attributedText(), w - 40);
    // QRect's bottom() is the last row inside the rectangle, so 1 is added to reach the true lower
    // edge. On a 320 wide screen the title starts at 160 + 12 = 172; if it is 20 high, bottom() is
    // 191 and this box starts at 191 + 1 + 12 = 204. The 44 is 12 above the first line, 10 and 12
    // around the divider, and 10 below the validity.
    m_validityAndCodeView->setGeometry(8, m_titleLabel->geometry().bottom() + 1 + 12, w - 16,
                                       middleHeight + 44 + validityHeight);
    m_marksOrCodeLabel->setGeometry(12, 12, w - 40, middleHeight);
    // toAlignedRect rounds outwards, so the height of 0.5 becomes a full 1 and the divider does
    // not vanish.
    m_mclineView->setGeometry(QRectF(6, 12 + middleHeight + 10, w - 28, 0.5).toAlignedRect());
    m_validityLabel->setGeometry(12, 12 + middleHeight + 10 + 12, w - 40, validityHeight);

    const int shopHeadingHeight = heighWithAttributedText(m_shopMesLabel->attributedText(), w - 24);
    m_shopMesLabel->setGeometry(12, m_validityAndCodeView->geometry().bottom() + 1 + 12, w - 24, shopHeadingHeight);
    const int address = std::max(heighWithAttributedText(m_addLabel->attributedText(), w - 124), 24);
    // Height of the address strip, with 16 above and below the address. The icons and the upright
    // divider are centred in it, not in the whole box, which may be 40 taller.
    const int s = address + 32;
    const bool allShops = QNJsonText(data.is_more()).integerValue() == 0;
    m_shopMainView->setGeometry(8, m_shopMesLabel->geometry().bottom() + 1 + 12, w - 16, allShops ? s + 40 : s);
    m_addBtn->setGeometry(12, (s - 24) / 2, 24, 24);
    m_addLabel->setGeometry(48, (s - address) / 2, w - 124, address);
    // Across the strip at a width of 320: address from 48 to 244, divider at 256, phone from 269
    // to 293, in a box 304 wide. The 124 taken off the label's width makes room for these.
    m_shopLineView->setGeometry(QRectF(48 + w - 124 + 12, (s - 42) / 2.0, 0.5, 42).toAlignedRect());
    // A pressed button is enlarged; resetting it to 24 here would make the release shrink it to 8.
    if (!m_telBtn->isDown())
        m_telBtn->setGeometry(48 + w - 124 + 12 + 1 + 12, (s - 24) / 2, 24, 24);
    m_allShopLineView->setVisible(allShops);
    m_allShopLabel->setVisible(allShops);
    if (allShops) {
        const int boxWidth = m_shopMainView->width();
        // The divider takes the last line of the strip and the label fills the 40 added below it.
        m_allShopLineView->setGeometry(QRectF(8, s - 1, boxWidth - 16, 0.5).toAlignedRect());
        m_allShopLabel->setGeometry(12, s - 1 + 1, boxWidth - 24, 40);
        m_allShopLabel->setText(QStringLiteral("查看全部 %1 家店铺").arg(QNJsonText(data.count()).integerValue()));
    }

    const int headingHeight = heighWithAttributedText(m_couponDetailLabel->attributedText(), w - 24);
    m_couponDetailLabel->setGeometry(12, m_shopMainView->geometry().bottom() + 1 + 12, w - 24, headingHeight);
    // Rounded up so that a fractional page height, such as 300.2, gets 301 and its last line is
    // not cut.
    const int d = int(std::ceil(m_couponWebViewHeight));
    m_contentMainView->setGeometry(8, m_couponDetailLabel->geometry().bottom() + 1 + 12, w - 16, d + 20);
    m_webView->setGeometry(10, 10, w - 36, d);
    const QUrl content(data.content());
    // Each new page height brings another layout, so without this test every measurement would
    // load the page again. The address is remembered even when it is empty or invalid and
    // therefore not requested.
    if (content != m_loadedContent) {
        m_loadedContent = content;
        if (content.isValid() && !content.isEmpty())
            m_webView->loadRequest(content);
    }
}
