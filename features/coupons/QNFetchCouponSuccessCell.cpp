#include "features/coupons/QNFetchCouponSuccessCell.h"

#include "base/GWImageService.h"
#include "features/coupons/QNCouponViews.h"
#include "platform/AttributedLabel.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"

#include <QFontMetricsF>
#include <cmath>

namespace qnfetchcouponsuccesscell {

platform::AttributedText boxText(const QString& text)
{
    return platform::AttributedText(text, platform::systemFont(16), QNCouponViews::color("#333333"), 8);
}

platform::AttributedText messageText()
{
    return platform::AttributedText(QNFetchCouponSuccessCell::Message, platform::systemFont(18),
                                    QNCouponViews::color("#333333"), 4);
}

platform::Button* outlinedButton(QWidget* parent, const QString& title, int tag)
{
    auto* button = new platform::Button(parent);
    button->setTitle(title);
    button->setTitleFont(platform::systemFont(16));
    button->setCornerRadius(3);
    button->setProperty("tag", tag);
    return button;
}

} // namespace qnfetchcouponsuccesscell

QNFetchCouponSuccessCell::QNFetchCouponSuccessCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    using qnfetchcouponsuccesscell::outlinedButton;
    setSelectionStyle(SelectionStyle::None);
    m_doneImageView = new platform::ImageView(contentView());
    m_doneImageView->setImage(GWImageService::imageNamed(QStringLiteral("icon_done")));
    m_doneImageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_despLabel = new platform::AttributedLabel(contentView());
    m_mainView = QNCouponViews::box(contentView(), QStringLiteral("successBox"));
    m_contentLabel = new platform::AttributedLabel(m_mainView);
    m_lineView2 = QNCouponViews::divider(m_mainView);
    m_validityLabel = new platform::AttributedLabel(m_mainView);
    m_lineView3 = QNCouponViews::divider(m_mainView);
    m_codeLabel = new platform::AttributedLabel(m_mainView);

    const QColor red = QNCouponViews::color("#f97070");
    m_showCouponButton = outlinedButton(contentView(), QStringLiteral("查看优惠券"), 0);
    m_showCouponButton->setTitleColor(red);
    m_showCouponButton->setTitleColor(Qt::white, platform::ControlState::Highlighted);
    m_showCouponButton->setBackgroundColor(Qt::white);
    m_continueFetchButton = outlinedButton(contentView(), QStringLiteral("继续领取"), 1);
    m_continueFetchButton->setTitleColor(Qt::white);
    m_continueFetchButton->setBackgroundColor(red);
    QColor faint = red;
    faint.setAlphaF(0.2);
    connect(m_showCouponButton, &platform::Button::pressed, this,
            [this, faint] { m_showCouponButton->setBackgroundColor(faint); });
    connect(m_showCouponButton, &platform::Button::released, this,
            [this] { m_showCouponButton->setBackgroundColor(Qt::white); });
    connect(m_continueFetchButton, &platform::Button::pressed, this,
            [this] { m_continueFetchButton->setBackgroundColor(QNCouponViews::color("#d69090")); });
    connect(m_continueFetchButton, &platform::Button::released, this,
            [this, red] { m_continueFetchButton->setBackgroundColor(red); });
    connect(m_showCouponButton, &platform::Button::clicked, this, [this] { clicked(0); });
    connect(m_continueFetchButton, &platform::Button::clicked, this, [this] { clicked(1); });
}

void QNFetchCouponSuccessCell::clicked(int tag)
{
    if ((tag == 0 || tag == 1) && m_clicked)
        m_clicked(tag);
}

void QNFetchCouponSuccessCell::setData(const std::optional<QNCouponObtainModel>& data)
{
    m_data = data;
    if (m_data)
        m_data->setDesp(Message);
    layoutSubviews();
}

int QNFetchCouponSuccessCell::heightWithContent(const std::optional<QNCouponObtainModel>& data)
{
    if (!data)
        return 0;
    using qnfetchcouponsuccesscell::boxText;
    const int w = platform::Screen::mainScreen().width();
    return qnfetchcouponsuccesscell::messageText().heightForWidth(w - 24) + boxText(data->name()).heightForWidth(w - 40)
        + boxText(data->validity()).heightForWidth(w - 40) + boxText(data->code()).heightForWidth(w - 40) + 348;
}

void QNFetchCouponSuccessCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    if (!m_data)
        return;
    using qnfetchcouponsuccesscell::boxText;
    const int w = platform::Screen::mainScreen().width();
    m_despLabel->setAttributedText(qnfetchcouponsuccesscell::messageText());
    m_contentLabel->setAttributedText(boxText(m_data->name()));
    m_validityLabel->setAttributedText(boxText(m_data->validity()));
    m_codeLabel->setAttributedText(boxText(m_data->code()));
    const int hm = m_despLabel->attributedText().heightForWidth(w - 24);
    const int hn = m_contentLabel->attributedText().heightForWidth(w - 40);
    const int hv = m_validityLabel->attributedText().heightForWidth(w - 40);
    const int hc = m_codeLabel->attributedText().heightForWidth(w - 40);

    m_doneImageView->setGeometry((w - 65) / 2, 60, 65, 65);
    // The message is centred in its width.
    const int messageWidth = int(std::ceil(QFontMetricsF(platform::systemFont(18)).horizontalAdvance(Message)));
    const int messageX = 12 + std::max(0, (w - 24 - messageWidth) / 2);
    m_despLabel->setGeometry(messageX, 125 + 32, w - 24 - (messageX - 12), hm);
    const int boxTop = 125 + 32 + hm + 40;
    m_mainView->setGeometry(8, boxTop, w - 16, hn + hv + hc + 34);
    const int boxWidth = w - 16;
    m_contentLabel->setGeometry(12, 5, w - 40, hn);
    m_lineView2->setGeometry(QRectF(8, 5 + hn + 5, boxWidth - 16, 0.5).toAlignedRect());
    m_validityLabel->setGeometry(12, 5 + hn + 5 + 1 + 5, w - 40, hv);
    const int secondLine = 5 + hn + 5 + 1 + 5 + hv + 5;
    m_lineView3->setGeometry(QRectF(8, secondLine, boxWidth - 16, 0.5).toAlignedRect());
    m_codeLabel->setGeometry(12, secondLine + 1 + 5, w - 40, hc);
    const int buttonTop = boxTop + hn + hv + hc + 34 + 50;
    m_showCouponButton->setGeometry((w - 256) / 2, buttonTop, 120, 36);
    m_continueFetchButton->setGeometry((w - 256) / 2 + 120 + 16, buttonTop, 120, 36);
}
