/*
 * Shows a news row with one picture as wide as the text, leaving the placing and the height rule
 * to the base class.
 */
#include "features/web-news/ZRMainConTileOneImageViewCell.h"

#include "platform/ImageView.h"

ZRMainConTileOneImageViewCell::ZRMainConTileOneImageViewCell(Style style, const QString& reuseIdentifier,
                                                             QWidget* parent)
    : ZRInfoListTableViewCell(style, reuseIdentifier, parent)
{
    // Sized at once, because loadPictures() runs before the first layout and its placeholder takes
    // the view's size.
    m_conImageView = createImageViewWithFrame(QRectF(QPointF(0, 0), pictureSize()));
}

QSizeF ZRMainConTileOneImageViewCell::pictureSize()
{
    return QSizeF(contentWidth(), designFraction(133));
}

double ZRMainConTileOneImageViewCell::cellHeightWithData(const ZRNewsInfo& item)
{
    return heightWithPicturesUnderText(item, pictureSize().height());
}

void ZRMainConTileOneImageViewCell::configureCellWithData(const std::shared_ptr<ZRNewsInfo>& item)
{
    // The labels must be filled before the layout, which places the picture under the text.
    ZRInfoListTableViewCell::configureCellWithData(item);
    loadPictures({m_conImageView});
    layoutInfoCellSubviews();
}

void ZRMainConTileOneImageViewCell::layoutInfoCellSubviews()
{
    ZRInfoListTableViewCell::layoutInfoCellSubviews();
    placePicturesUnderText({m_conImageView}, pictureSize());
}
