/*
 * Declares the row with a single wide picture, whose filling ends in a layout of its own.
 */
#pragma once

#include "features/web-news/ZRInfoListTableViewCell.h"

// Display type 1: the text block over one picture of W × W·133/292.
class ZRMainConTileOneImageViewCell : public ZRInfoListTableViewCell {
    Q_OBJECT
public:
    explicit ZRMainConTileOneImageViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                           QWidget* parent = nullptr);

    // Static, so it hides the base's function of that name instead of overriding it, and needs no
    // row to exist.
    static double cellHeightWithData(const ZRNewsInfo& item);
    void configureCellWithData(const std::shared_ptr<ZRNewsInfo>& item) override;
    void layoutInfoCellSubviews() override;

    platform::ImageView* conImageView() const { return m_conImageView; }

private:
    static QSizeF pictureSize();
    platform::ImageView* m_conImageView = nullptr;
};
