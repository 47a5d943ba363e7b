/*
 * Declares the row with two pictures, held as a list and also readable one by one.
 */
#pragma once

#include "features/web-news/ZRInfoListTableViewCell.h"

// Display type 4: the text block over two pictures of W·142/292 × W·85/292 side by side.
class ZRMainConTitleTwoImageViewCell : public ZRInfoListTableViewCell {
    Q_OBJECT
public:
    // Creates both views, so the indexes 0 and 1 below are valid for any built row.
    explicit ZRMainConTitleTwoImageViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                            QWidget* parent = nullptr);

    static double cellHeightWithData(const ZRNewsInfo& item);
    void configureCellWithData(const std::shared_ptr<ZRNewsInfo>& item) override;
    void layoutInfoCellSubviews() override;

    platform::ImageView* conFirstImageView() const { return m_pictures[0]; }
    platform::ImageView* conSecondImageView() const { return m_pictures[1]; }

private:
    static QSizeF pictureSize();
    // In order from left to right, matching the item's picture addresses 0 and 1.
    QList<platform::ImageView*> m_pictures;
};
