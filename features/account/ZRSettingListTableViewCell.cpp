/*
 * Draws one list row from a row model: the constructor makes the views, bindData fills them and
 * layoutSubviews places them. Cells are reused, so bindData sets or clears each part to leave
 * nothing of the previous row.
 */
#include "features/account/ZRSettingListTableViewCell.h"

#include "base/GWImageService.h"

ZRSettingListTableViewCell::ZRSettingListTableViewCell(const QString& reuseIdentifier)
    : platform::TableViewCell(Style::Default, reuseIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    auto* background = new platform::ImageView(
        GWImageService::imageNamed(QStringLiteral("PersonCenter_TextFieldBackgroundBox")), this);
    background->lower();
    background->setObjectName(QStringLiteral("backgroundView"));
    m_title = new QLabel(contentView());
    m_subTitleLabel = new QLabel(contentView());
    m_subTitleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_headProtraitImageView = new platform::ImageView(contentView());
}

void ZRSettingListTableViewCell::bindData(const ZRPersonCeterTableViewCellData& data)
{
    m_title->setText(data.commonInfoTitle());
    // Whether the text shows depends on the model's optional value; without one the label is
    // hidden and also emptied.
    m_subTitleLabel->setVisible(data.subTitle().has_value());
    m_subTitleLabel->setText(data.commonInfoSubTitle().value_or(QString()));
    const bool portrait = data.imageURLString().has_value();
    m_headProtraitImageView->setVisible(portrait);
    if (portrait)
        m_headProtraitImageView->setImageWithURL(
            QUrl(data.commonInfoImageURLString().value_or(QString())),
            GWImageService::imageNamed(QStringLiteral("PersonCenter_DefaultHeadProtrait")));
    else
        m_headProtraitImageView->setImage(QImage());
}

void ZRSettingListTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // The portrait view is created last, so once it exists both labels do too.
    if (!m_headProtraitImageView)
        return; // still being made
    if (auto* background =
            findChild<platform::ImageView*>(QStringLiteral("backgroundView"), Qt::FindDirectChildrenOnly))
        background->setGeometry(rect());
    const int width = contentView()->width();
    const int height = contentView()->height();
    m_title->setGeometry(15, 0, width / 2, height);
    m_subTitleLabel->setGeometry(width / 2, 0, width / 2 - 15, height);
    // A square 5 from the top and bottom and 15 from the right edge: for a 320 by 44 content view
    // the side is 34 and x is 320 - 15 - 34 = 271.
    m_headProtraitImageView->setGeometry(width - 15 - (height - 10), 5, height - 10, height - 10);
}
