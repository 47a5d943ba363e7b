/*
 * Adds a status badge to the all-coupons row and shows the coupon's code where that row has its
 * validity. Both overrides run the base version first: setData then replaces the text, and
 * layoutSubviews places the badge from the picture's frame.
 */
#include "features/coupons/QNMyCouponCell.h"

#include "features/coupons/QNCouponViews.h"
#include "platform/ImageView.h"
#include "platform/LayerStyle.h"
#include "platform/TextAttributes.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>

QNMyCouponCell::QNMyCouponCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : QNAllCouponCell(style, reuseIdentifier, parent)
{
    m_statusLabel = new QLabel(contentView());
    m_statusLabel->setObjectName(QStringLiteral("couponBadge"));
    m_statusLabel->setFont(platform::systemFont(14));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    auto* opacity = new QGraphicsOpacityEffect(m_statusLabel);
    // Applies to the whole label, so the badge's text turns translucent along with its background.
    opacity->setOpacity(0.8);
    m_statusLabel->setGraphicsEffect(opacity);
}

void QNMyCouponCell::setData(const std::optional<QNCouponListModel>& data)
{
    if (!data)
        return;
    QNAllCouponCell::setData(data);
    m_validityLabel->setText(QStringLiteral("验证码： %1").arg(data->code()));
    QString badge;
    const char* colour = "#999999";
    // State 5 takes its own wording and colour; 2 and 4 keep the grey set above, and other states
    // leave the text empty.
    switch (data->statusCode()) {
    case 5:
        badge = data->status_desp();
        colour = "#f97070";
        break;
    case 2: badge = QStringLiteral("已兑换"); break;
    case 4: badge = QStringLiteral("已过期"); break;
    default: break;
    }
    const int status = data->statusCode();
    // Set both ways, because a reused row may still show the badge of its previous coupon.
    m_statusLabel->setVisible(status == 2 || status == 4 || status == 5);
    m_statusLabel->setText(badge);
    platform::LayerStyle look;
    look.cornerRadius = 3;
    look.backgroundColor = QNCouponViews::color(colour);
    look.textColor = Qt::white;
    m_statusLabel->setStyleSheet(look.styleSheet(QStringLiteral("QLabel#couponBadge")));
}

void QNMyCouponCell::layoutSubviews()
{
    QNAllCouponCell::layoutSubviews();
    if (!m_data)
        return;
    const QRect picture = m_picture->geometry();
    // QRect::right() is left + width - 1, hence the + 1. A picture 100 wide at x 0 ends at 100, so
    // the badge spans 22 to 92, 8 short of the edge; vertically it ends 6 above the picture's
    // bottom.
    m_statusLabel->setGeometry(picture.right() + 1 - 78, picture.bottom() + 1 - 30, 70, 24);
    m_statusLabel->raise();
}
