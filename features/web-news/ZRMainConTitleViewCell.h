/*
 * Declares the row that has text only and so adds no views to the base.
 */
#pragma once

#include "features/web-news/ZRInfoListTableViewCell.h"

// Display type 3: the text block alone.
class ZRMainConTitleViewCell : public ZRInfoListTableViewCell {
    Q_OBJECT
public:
    explicit ZRMainConTitleViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                    QWidget* parent = nullptr);

    // Hides the base's static function of the same name; this one doesn't look at the display
    // type.
    static double cellHeightWithData(const ZRNewsInfo& item);
    void configureCellWithData(const std::shared_ptr<ZRNewsInfo>& item) override;
    void layoutInfoCellSubviews() override;
};
