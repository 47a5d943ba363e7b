#pragma once

#include "features/web-news/ZRInfoListTableViewCell.h"

// Display type 5: a picture of W·100/292 × W·70/292 at the left and the text block in a column
// to its right, the source hidden and the tags starting where it starts.
class ZRMainConRightOneImageViewCell : public ZRInfoListTableViewCell {
    Q_OBJECT
public:
    explicit ZRMainConRightOneImageViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                            QWidget* parent = nullptr);

    static double cellHeightWithData(const ZRNewsInfo& item);
    void configureCellWithData(const std::shared_ptr<ZRNewsInfo>& item) override;
    void layoutInfoCellSubviews() override;

    platform::ImageView* conRightImageView() const { return m_conRightImageView; }
    // The column's width: W − W·100/292 − W·9/292.
    static double columnWidth();

private:
    platform::ImageView* m_conRightImageView = nullptr;
};
