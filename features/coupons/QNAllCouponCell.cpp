/*
 * Draws a coupon as a bordered card with a picture above a 50-point text strip and a coloured
 * ribbon in the corner. setData() stores the record, fills the picture and the texts and then lays
 * out. The layout also sets what depends on the record's kind, the ribbon colour and the icon's
 * highlight, so it does nothing until a record is there.
 */
#include "features/coupons/QNAllCouponCell.h"

#include "base/GWImageService.h"
#include "features/coupons/QNCouponViews.h"
#include "platform/ImageView.h"
#include "platform/LayerStyle.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QLabel>
#include <QPainter>

namespace qnallcouponcell {

// The visible corner of a 64 × 64 square centred on the top-left corner and turned 45°.
class Ribbon : public QWidget {
public:
    explicit Ribbon(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0, 0);
        painter.rotate(45);
        // Half the square's diagonal is 32 × √2 ≈ 45.3, so the turned square cuts off a triangle
        // of about that length along both edges. The 46 × 46 frame set in layoutSubviews() just
        // holds it.
        painter.fillRect(QRectF(-32, -32, 64, 64), color);
    }
};

} // namespace qnallcouponcell

QNAllCouponCell::QNAllCouponCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    // The style sheet is tied to this object name, so the border stays on the card and does not
    // spread to the child widgets. A plain QWidget needs WA_StyledBackground to paint such a
    // background.
    contentView()->setObjectName(QStringLiteral("couponRow"));
    contentView()->setAttribute(Qt::WA_StyledBackground);
    platform::LayerStyle look;
    look.backgroundColor = Qt::white;
    look.borderWidth = 0.5;
    look.borderColor = QNCouponViews::color("#bcbcbc");
    contentView()->setStyleSheet(look.styleSheet(QStringLiteral("QWidget#couponRow")));
    m_picture = new platform::ImageView(contentView());
    m_picture->setAutoFillBackground(true);
    platform::ViewColors::setBackgroundColor(m_picture, QColor::fromRgbF(0.96, 0.96, 0.96));
    m_picture->setContentMode(platform::ImageView::ContentMode::AspectFill);
    // Created after the picture and before the icon, because later siblings lie on top: the ribbon
    // covers the picture and the icon covers the ribbon.
    m_ribbon = new qnallcouponcell::Ribbon(contentView());
    m_categoryIcon = new platform::ImageView(contentView());
    m_categoryIcon->setImage(GWImageService::imageNamed(QStringLiteral("icon_coupon")));
    m_categoryIcon->setHighlightedImage(GWImageService::imageNamed(QStringLiteral("icon_activity")));
    m_categoryIcon->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_titleLabel = new QLabel(contentView());
    m_titleLabel->setFont(platform::systemFont(16));
    platform::ViewColors::setTextColor(m_titleLabel, QNCouponViews::color("#333333"));
    m_validityLabel = new QLabel(contentView());
    m_validityLabel->setFont(platform::systemFont(12));
    m_validityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::ViewColors::setTextColor(m_validityLabel, QNCouponViews::color("#999999"));
}

QColor QNAllCouponCell::ribbonColor() const
{
    // The cast holds because the constructor puts a Ribbon in m_ribbon, which is declared as a
    // plain QWidget.
    return static_cast<qnallcouponcell::Ribbon*>(m_ribbon)->color;
}

void QNAllCouponCell::setData(const std::optional<QNCouponListModel>& data)
{
    // The cell keeps showing its previous record, if it had one.
    if (!data)
        return;
    m_data = data;
    m_picture->setImageWithURL(QUrl(data->pic_url()), GWImageService::imageNamed(QStringLiteral("default")),
                               platform::ImageLoader::RefreshCached);
    m_titleLabel->setText(data->title());
    m_validityLabel->setText(QStringLiteral("有效期限： %1").arg(data->validity()));
    layoutSubviews();
}

int QNAllCouponCell::heightWithContent(const std::optional<QNCouponListModel>& data)
{
    // A screen width of 375 gives 3750 / 16 = 234, with the fraction dropped.
    return data ? platform::Screen::mainScreen().width() * 10 / 16 : 0;
}

void QNAllCouponCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    if (!m_data)
        return;
    // A 375 × 234 cell gets a 359 × 226 card and a 176-high picture; the title then starts at 184
    // and the validity at 206. The 4-point margins above and below leave 8 points between
    // neighbouring cards.
    contentView()->setGeometry(8, 4, width() - 16, height() - 8);
    const int cw = contentView()->width();
    const int ch = contentView()->height();
    m_picture->setGeometry(0, 0, cw, ch - 50);
    auto* ribbon = static_cast<qnallcouponcell::Ribbon*>(m_ribbon);
    ribbon->color = m_data->isActivity() ? QNCouponViews::color("#18c3ca") : QNCouponViews::color("#f7ac5d");
    ribbon->setGeometry(0, 0, 46, 46);
    // Changing the colour alone repaints nothing, and a reused cell may keep the same geometry, so
    // a repaint is requested.
    ribbon->update();
    m_categoryIcon->setHighlighted(m_data->isActivity());
    const QSize icon = m_categoryIcon->image().size();
    m_categoryIcon->setGeometry(3, 3, icon.width(), icon.height());
    m_titleLabel->setGeometry(10, ch - 50 + 8, cw - 20, 15);
    m_validityLabel->setGeometry(10, ch - 50 + 8 + 15 + 7, cw - 18, 13);
}
