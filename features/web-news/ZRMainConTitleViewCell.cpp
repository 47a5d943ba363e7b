/*
 * Shows a news row without pictures by giving the shared picture rules nothing to place.
 */
#include "features/web-news/ZRMainConTitleViewCell.h"

ZRMainConTitleViewCell::ZRMainConTitleViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : ZRInfoListTableViewCell(style, reuseIdentifier, parent)
{
}

double ZRMainConTitleViewCell::cellHeightWithData(const ZRNewsInfo& item)
{
    return heightWithPicturesUnderText(item, 0);
}

void ZRMainConTitleViewCell::configureCellWithData(const std::shared_ptr<ZRNewsInfo>& item)
{
    ZRInfoListTableViewCell::configureCellWithData(item);
    layoutInfoCellSubviews();
}

void ZRMainConTitleViewCell::layoutInfoCellSubviews()
{
    ZRInfoListTableViewCell::layoutInfoCellSubviews();
    // Still called with an empty list, because this step also places the separator, here under the
    // source line.
    placePicturesUnderText({}, QSizeF());
}
