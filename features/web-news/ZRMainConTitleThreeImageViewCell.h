/*
 * Declares the row with three pictures, held as a list and also readable one by one.
 */
#pragma once

#include "features/web-news/ZRInfoListTableViewCell.h"

// Display type 2: the text block over three pictures of W·92/292 × W·65/292 side by side.
class ZRMainConTitleThreeImageViewCell : public ZRInfoListTableViewCell {
    Q_OBJECT
public:
    // Creates all three views, so the accessors' fixed indexes are valid for any built row.
    explicit ZRMainConTitleThreeImageViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                              QWidget* parent = nullptr);

    static double cellHeightWithData(const ZRNewsInfo& item);
    void configureCellWithData(const std::shared_ptr<ZRNewsInfo>& item) override;
    void layoutInfoCellSubviews() override;

    platform::ImageView* conFirstImageView() const { return m_pictures[0]; }
    platform::ImageView* conSecondImageView() const { return m_pictures[1]; }
    platform::ImageView* conThirdImageView() const { return m_pictures[2]; }

private:
    static QSizeF pictureSize();
    // In order from left to right; address i of the item goes to view i.
    QList<platform::ImageView*> m_pictures;
};
