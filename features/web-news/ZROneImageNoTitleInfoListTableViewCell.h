#pragma once

#include "features/web-news/ZRInfoListTableViewCell.h"

namespace platform {
class TableView;
}

// Display type 999: one picture at width W and no text. Until the picture has arrived the row
// is 141 high; the picture's size is then remembered in the item, the table reloads, and the row
// takes the picture's aspect at width W. The picture itself comes from the picture caches.
class ZROneImageNoTitleInfoListTableViewCell : public ZRInfoListTableViewCell {
    Q_OBJECT
public:
    explicit ZROneImageNoTitleInfoListTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                                    QWidget* parent = nullptr);

    static double cellHeightWithData(const ZRNewsInfo& item);
    // 133 without a picture size (or with an empty one), else the picture's height at width W.
    static double imageViewHeightWithSize(const QSize& size);

    void configureCellWithData(const std::shared_ptr<ZRNewsInfo>& item) override;
    // The table holding the row, or nullptr.
    platform::TableView* tableView() const;
    platform::ImageView* conImageView() const { return m_conImageView; }

protected:
    void layoutSubviews() override;

private:
    // The picture size the item remembers for its address 0.
    static QSize rememberedSize(const ZRNewsInfo& item);

    platform::ImageView* m_conImageView = nullptr;
};
