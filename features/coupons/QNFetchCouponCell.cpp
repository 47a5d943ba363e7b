#include "features/coupons/QNFetchCouponCell.h"

#include "features/account/QNUserTool.h"
#include "features/coupons/QNCouponViews.h"
#include "platform/AttributedLabel.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"

namespace qnfetchcouponcell {

platform::AttributedText text16(const QString& text)
{
    return platform::AttributedText(text, platform::systemFont(16), QNCouponViews::color("#333333"), 4);
}

int textWidth()
{
    return platform::Screen::mainScreen().width() - 40;
}

} // namespace qnfetchcouponcell

QNFetchCouponCell::QNFetchCouponCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_mainView1 = QNCouponViews::box(contentView(), QStringLiteral("mainView1"));
    m_titleLabel = new platform::AttributedLabel(m_mainView1);
    m_tmLineView = QNCouponViews::divider(m_mainView1);
    m_marksLabel = new platform::AttributedLabel(m_mainView1);
    m_mainView2 = QNCouponViews::box(contentView(), QStringLiteral("mainView2"));
    m_telLabel = new platform::AttributedLabel(m_mainView2);
    m_button = new platform::Button(contentView());
    m_button->setTitle(QStringLiteral("领取优惠券"));
    m_button->setTitleFont(platform::systemFont(16));
    m_button->setTitleColor(Qt::white);
    m_button->setBackgroundColor(QNCouponViews::color("#f97070"));
    m_button->setCornerRadius(3);
    connect(m_button, &platform::Button::pressed, this,
            [this] { m_button->setBackgroundColor(QNCouponViews::color("#D96060")); });
    connect(m_button, &platform::Button::released, this,
            [this] { m_button->setBackgroundColor(QNCouponViews::color("#f97070")); });
    connect(m_button, &platform::Button::clicked, this, [this] {
        if (m_fetch)
            m_fetch(this);
    });
}

platform::AttributedText QNFetchCouponCell::attributedTextTitleWithText(const QString& text)
{
    return qnfetchcouponcell::text16(text);
}

platform::AttributedText QNFetchCouponCell::attributedTextMarksWithText(const QString& marks)
{
    return qnfetchcouponcell::text16(QStringLiteral("所需积分： %1").arg(marks));
}

platform::AttributedText QNFetchCouponCell::attributedTextTelWithText(const QString& tel)
{
    return qnfetchcouponcell::text16(QStringLiteral("电话号码： %1").arg(tel));
}

int QNFetchCouponCell::heightWithContent(const std::optional<QNCouponDetailModel>& data)
{
    if (!data)
        return 0;
    const int w = qnfetchcouponcell::textWidth();
    return attributedTextTitleWithText(data->title()).heightForWidth(w)
        + attributedTextMarksWithText(data->marks()).heightForWidth(w)
        + attributedTextTelWithText(QNUserTool::user_tel()).heightForWidth(w) + 142;
}

void QNFetchCouponCell::setData(const std::optional<QNCouponDetailModel>& data)
{
    if (!data)
        return;
    m_data = data;
    m_titleLabel->setAttributedText(attributedTextTitleWithText(data->title()));
    m_marksLabel->setAttributedText(attributedTextMarksWithText(data->marks()));
    m_telLabel->setAttributedText(attributedTextTelWithText(QNUserTool::user_tel()));
    layoutSubviews();
}

void QNFetchCouponCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    if (!m_data)
        return;
    const int textWidth = qnfetchcouponcell::textWidth();
    const int w = textWidth + 40;
    const int a = m_titleLabel->attributedText().heightForWidth(textWidth);
    const int b = m_marksLabel->attributedText().heightForWidth(textWidth);
    const int c = m_telLabel->attributedText().heightForWidth(textWidth);
    m_mainView1->setGeometry(8, 8, w - 16, a + 24 + b);
    m_titleLabel->setGeometry(12, 6, textWidth, a);
    m_tmLineView->setGeometry(QRectF(6, 6 + a + 6, w - 16 - 12, 0.5).toAlignedRect());
    m_marksLabel->setGeometry(12, 6 + a + 6 + 1 + 6, textWidth, b);
    m_mainView2->setGeometry(8, 8 + a + 24 + b + 30, w - 16, c + 12);
    m_telLabel->setGeometry(12, 6, textWidth, c);
    m_button->setGeometry((w - 290) / 2, m_mainView2->geometry().bottom() + 1 + 30, 290, 36);
}
