/*
 * Shows one precomputed shop layout: setShopFrame stores the frame and layoutSubviews copies its
 * rectangles and texts to the child views, so no measuring happens while a row is laid out. The
 * same measuring helper is used by the frame when it computes its heights, which ties the two
 * classes together. The highlight is not tracked here; the owner of the list switches the card
 * colour.
 */
#include "features/coupons/QNCouponShopListCell.h"

#include "base/GWImageService.h"
#include "base/QNContactTool.h"
#include "features/coupons/QNCouponViews.h"
#include "platform/AttributedLabel.h"
#include "platform/Button.h"
#include "platform/LayerStyle.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"

QNCouponShopListCell::QNCouponShopListCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    QWidget* content = contentView();
    // The name must match the selector in setCardHighlighted, which limits the border and
    // background to the card and keeps them off its children.
    content->setObjectName(QStringLiteral("shopCard"));
    // A plain QWidget paints a style sheet background only with this attribute.
    content->setAttribute(Qt::WA_StyledBackground);
    setCardHighlighted(false);
    m_nameView = new platform::AttributedLabel(content);
    m_distanceView = new platform::AttributedLabel(content);
    m_addView = new platform::AttributedLabel(content);
    // The labels let mouse events through to the card, so a press on the text counts as a press on
    // the row.
    for (QWidget* text :
         {static_cast<QWidget*>(m_nameView), static_cast<QWidget*>(m_distanceView), static_cast<QWidget*>(m_addView)})
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lineView = QNCouponViews::divider(content, "#d3d3d3");
    m_telButton = new platform::Button(content);
    m_telButton->setImage(GWImageService::imageNamed(QStringLiteral("icon_phone_normal")));
    m_telButton->setImage(GWImageService::imageNamed(QStringLiteral("icon_phone_gray")),
                          platform::ControlState::Highlighted);
    connect(m_telButton, &platform::Button::pressed, this,
            [this] { m_telButton->setBackgroundColor(QColor::fromRgbF(0.95, 0.95, 0.95)); });
    connect(m_telButton, &platform::Button::released, this, [this] { m_telButton->setBackgroundColor(Qt::white); });
    // The shop is read at the moment of the click, so a reused cell calls the shop it shows now.
    // Without a frame the click does nothing.
    connect(m_telButton, &platform::Button::clicked, this, [this] {
        if (m_shopFrame)
            QNContactTool::call(m_shopFrame->model().tel());
    });
}

void QNCouponShopListCell::setShopFrame(const std::optional<QNCouponShopFrame>& shopFrame)
{
    m_shopFrame = shopFrame;
    layoutSubviews();
}

double QNCouponShopListCell::heightWithContent(const std::optional<QNCouponShopFrame>& shopFrame)
{
    return shopFrame ? shopFrame->cellHeight() : 0;
}

double QNCouponShopListCell::widthTextView()
{
    return platform::Screen::mainScreen().width() - 50;
}

platform::AttributedText QNCouponShopListCell::attributedTextViewWithContent(const QNCouponShopModel& model)
{
    // The distance is taken in metres: 1234 becomes "1.23", and a value that is not a number
    // becomes "0.00". Passing all three strings to one arg() call keeps a "%2" inside a shop name
    // from being replaced.
    const QString text = QStringLiteral("%1\n%2\n距离：约 %3 公里")
                             .arg(model.name(), model.add(), QString::number(model.distance().toDouble() / 1000, 'f', 2));
    return {text, platform::systemFont(16), QNCouponViews::color("#333333"), 4};
}

double QNCouponShopListCell::heightTextViewWithContent(const QNCouponShopModel& model)
{
    return heighWithAttributedText(attributedTextViewWithContent(model), widthTextView());
}

double QNCouponShopListCell::heighWithAttributedText(const platform::AttributedText& text, double width)
{
    return text.heightForWidth(width);
}

void QNCouponShopListCell::setCardHighlighted(bool highlighted)
{
    platform::LayerStyle look;
    look.backgroundColor = highlighted ? QNCouponViews::color("#e2e2e2") : QColor(Qt::white);
    look.borderWidth = 0.5;
    look.borderColor = QNCouponViews::color("#bcbcbc");
    contentView()->setStyleSheet(look.styleSheet(QStringLiteral("QWidget#shopCard")));
}

void QNCouponShopListCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // Layout can be asked for before a frame is set, and m_nameView is null until the constructor
    // has made it.
    if (!m_shopFrame || !m_nameView)
        return;
    const QNCouponShopFrame& frame = *m_shopFrame;
    contentView()->setGeometry(frame.cellViewF().toAlignedRect());
    m_nameView->setGeometry(frame.nameViewF().toAlignedRect());
    m_nameView->setAttributedText(frame.nameText());
    m_addView->setGeometry(frame.addViewF().toAlignedRect());
    m_addView->setAttributedText(frame.addText());
    m_distanceView->setGeometry(frame.distanceViewF().toAlignedRect());
    m_distanceView->setAttributedText(frame.distanceText());
    // toAlignedRect rounds outwards, so the separator, 0.5 wide in the frame, gets a width of at
    // least 1: 309 to 309.5 becomes 309 to 310. A plain conversion to int would give it no width.
    m_lineView->setGeometry(frame.lineViewF().toAlignedRect());
    m_telButton->setGeometry(frame.telViewF().toAlignedRect());
}
