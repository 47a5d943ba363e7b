/*
 * Shows one row of the person centre: a logo at the left, with a title and an optional subtitle
 * beside it. bindData() fills the views and sets m_subTitleHeight, from which layoutSubviews()
 * centres the text, so a row without a subtitle line has its title in the middle.
 */
#include "features/account/ZRPellowmarchPersonCenterTableViewCell.h"

#include "base/GWImageService.h"
#include "platform/ViewColors.h"

ZRPellowmarchPersonCenterTableViewCell::ZRPellowmarchPersonCenterTableViewCell(const QString& reuseIdentifier)
    : platform::TableViewCell(Style::Default, reuseIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    setAutoFillBackground(true);
    platform::ViewColors::setBackgroundColor(this, QColor(240, 245, 249));
    m_logoImageView = new platform::ImageView(contentView());
    m_logoImageView->setContentMode(platform::ImageView::ContentMode::AspectFit);
    m_titleLabel = new QLabel(contentView());
    m_subTitleLabel = new QLabel(contentView());
    QFont small = m_subTitleLabel->font();
    small.setPixelSize(12);
    m_subTitleLabel->setFont(small);
    platform::ViewColors::setTextColor(m_subTitleLabel, QColor(136, 136, 136));
}

// Each of the three views is set on every call, with empty values for absent ones, so a reused
// cell keeps nothing of its former row.
void ZRPellowmarchPersonCenterTableViewCell::bindData(const ZRPersonCeterTableViewCellData& data)
{
    m_logoImageView->setImage(GWImageService::imageNamed(data.commonInfoImageName().value_or(QString())));
    m_titleLabel->setText(data.commonInfoTitle());
    m_subTitleLabel->setText(data.commonInfoSubTitle().value_or(QString()));
    // An absent subtitle leaves the line shown, empty, as a text that is not the empty string.
    const bool hidden = data.commonInfoSubTitle().has_value() && data.commonInfoSubTitle()->isEmpty();
    m_subTitleHeight = hidden ? 0 : 21;
    m_subTitleLabel->setHidden(hidden);
    // The subtitle height may have changed while the cell's size has not, so the layout is run
    // directly.
    layoutSubviews();
}

void ZRPellowmarchPersonCenterTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // The subtitle label is the last of the three made, so once it is set the other two exist as
    // well.
    if (!m_subTitleLabel)
        return; // still being made
    const int width = contentView()->width();
    const int height = contentView()->height();
    m_logoImageView->setGeometry(15, (height - 32) / 2, 32, 32);
    const int textHeight = 21 + m_subTitleHeight;
    // In a row 60 high, title and subtitle take 42 and start at 9; with the subtitle hidden the
    // title's 21 start at 19. The logo starts at 14 in both cases.
    const int top = (height - textHeight) / 2;
    // The text starts at 60, clear of the logo's right edge at 47, and the width less 75 leaves 15
    // free at the right.
    m_titleLabel->setGeometry(60, top, width - 75, 21);
    m_subTitleLabel->setGeometry(60, top + 21, width - 75, m_subTitleHeight);
}
