/*
 * Shows a news row with two equal pictures under the text, using the same list for loading and for
 * placing.
 */
#include "features/web-news/ZRMainConTitleTwoImageViewCell.h"

#include "platform/ImageView.h"

ZRMainConTitleTwoImageViewCell::ZRMainConTitleTwoImageViewCell(Style style, const QString& reuseIdentifier,
                                                               QWidget* parent)
    : ZRInfoListTableViewCell(style, reuseIdentifier, parent)
{
    // These are the bare design sizes; the layout replaces them with pictureSize(), which is equal
    // to them only when W is 292.
    for (int i = 0; i < 2; ++i)
        m_pictures.append(createImageViewWithFrame(QRectF(0, 0, 142, 85)));
}

QSizeF ZRMainConTitleTwoImageViewCell::pictureSize()
{
    // Two pictures and one gap fill the width: 2 · 142 + 8 = 292.
    return QSizeF(designFraction(142), designFraction(85));
}

double ZRMainConTitleTwoImageViewCell::cellHeightWithData(const ZRNewsInfo& item)
{
    return heightWithPicturesUnderText(item, pictureSize().height());
}

void ZRMainConTitleTwoImageViewCell::configureCellWithData(const std::shared_ptr<ZRNewsInfo>& item)
{
    ZRInfoListTableViewCell::configureCellWithData(item);
    loadPictures(m_pictures);
    layoutInfoCellSubviews();
}

void ZRMainConTitleTwoImageViewCell::layoutInfoCellSubviews()
{
    ZRInfoListTableViewCell::layoutInfoCellSubviews();
    placePicturesUnderText(m_pictures, pictureSize());
}
