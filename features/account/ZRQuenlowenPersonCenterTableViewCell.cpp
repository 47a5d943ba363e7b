/*
 * Shows one table row as an icon with a title beside it: the constructor makes both views,
 * bindData fills them and layoutSubviews places them.
 */
#include "features/account/ZRQuenlowenPersonCenterTableViewCell.h"

#include "base/GWImageService.h"

ZRQuenlowenPersonCenterTableViewCell::ZRQuenlowenPersonCenterTableViewCell(const QString& reuseIdentifier)
    : platform::TableViewCell(Style::Default, reuseIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    m_logoImageView = new platform::ImageView(contentView());
    m_logoImageView->setContentMode(platform::ImageView::ContentMode::AspectFit);
    m_titleLabel = new QLabel(contentView());
}

void ZRQuenlowenPersonCenterTableViewCell::bindData(const ZRPersonCeterTableViewCellData& data)
{
    // Icon and title are both set on every call, because a cell may be reused for another row.
    if (const auto name = data.commonInfoImageName())
        m_logoImageView->setImage(GWImageService::imageNamed(*name));
    else
        m_logoImageView->setImageWithURL(QUrl(data.commonInfoImageURLString().value_or(QString())));
    m_titleLabel->setText(data.commonInfoTitle());
}

void ZRQuenlowenPersonCenterTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    if (!m_titleLabel)
        return; // still being made
    const int height = contentView()->height();
    m_logoImageView->setGeometry(15, (height - 24) / 2, 24, 24);
    // The title runs from 52, which is 13 past the icon's right edge (15 + 24 = 39), to 15 short
    // of the cell's right edge.
    m_titleLabel->setGeometry(52, 0, contentView()->width() - 67, height);
}
