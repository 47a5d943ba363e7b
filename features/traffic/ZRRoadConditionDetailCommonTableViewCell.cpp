/*
 * Builds a table row from two labels and a line image, then places them in layoutSubviews. The row
 * holds no comment data: its user sets the texts through the label accessors and passes the mobile
 * through maskedMobile first.
 */
#include "features/traffic/ZRRoadConditionDetailCommonTableViewCell.h"

#include "platform/ImageView.h"

#include <QLabel>
#include <QPainter>

ZRRoadConditionDetailCommonTableViewCell::ZRRoadConditionDetailCommonTableViewCell(const QString& reuseIdentifier,
                                                                                   QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    m_userMobileLabel = new QLabel(contentView());
    QFont small = m_userMobileLabel->font();
    small.setPixelSize(12);
    m_userMobileLabel->setFont(small);
    m_userMobileLabel->setStyleSheet(QStringLiteral("color: rgb(163, 163, 163);"));
    m_commonLabel = new QLabel(contentView());
    m_commonLabel->setWordWrap(true);
    QFont text = m_commonLabel->font();
    text.setPixelSize(14);
    m_commonLabel->setFont(text);
    m_commonLabel->setStyleSheet(QStringLiteral("color: rgb(51, 51, 51);"));
    // A dotted line drawn once.
    QImage dots(4, 1, QImage::Format_ARGB32_Premultiplied);
    dots.fill(Qt::transparent);
    dots.setPixel(0, 0, qRgb(204, 204, 204));
    dots.setPixel(1, 0, qRgb(204, 204, 204));
    m_dottedLineImageView = new platform::ImageView(contentView());
    m_dottedLineImageView->setImage(dots);
    m_dottedLineImageView->setContentMode(platform::ImageView::ContentMode::ScaleToFill);
}

QString ZRRoadConditionDetailCommonTableViewCell::maskedMobile(const QString& mobile)
{
    // Only characters that exist are masked: "12345" shows "123**".
    const qsizetype masked = std::clamp<qsizetype>(mobile.size() - 3, 0, 4);
    // "01234567890" gives "012", four stars and "7890". With "12" the clamp turns -1 into 0 stars,
    // and left and mid accept the short text, so it comes back unchanged.
    return mobile.left(3) + QString(masked, QLatin1Char('*')) + mobile.mid(7);
}

void ZRRoadConditionDetailCommonTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const int w = contentView()->width();
    m_userMobileLabel->setGeometry(14, 8, w - 28, 16);
    // The wrapped height depends on the width, so it is measured with the same w - 28 that the
    // label gets.
    const int textHeight = m_commonLabel->heightForWidth(w - 28);
    m_commonLabel->setGeometry(14, 28, w - 28, std::max(18, textHeight));
    // Text top, text height and a margin of 10: a text of one line at the minimum of 18 gives 56.
    m_cellHeight = 28 + std::max(18, textHeight) + 10;
    m_dottedLineImageView->setGeometry(14, contentView()->height() - 1, w - 28, 1);
}
