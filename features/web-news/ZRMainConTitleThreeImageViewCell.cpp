/*
 * Shows a news row with three equal pictures under the text, kept in one list that loading and
 * placing both walk in the same order.
 */
#include "features/web-news/ZRMainConTitleThreeImageViewCell.h"

#include "platform/ImageView.h"

ZRMainConTitleThreeImageViewCell::ZRMainConTitleThreeImageViewCell(Style style, const QString& reuseIdentifier,
                                                                   QWidget* parent)
    : ZRInfoListTableViewCell(style, reuseIdentifier, parent)
{
    for (int i = 0; i < 3; ++i)
        m_pictures.append(createImageViewWithFrame(QRectF(QPointF(0, 0), pictureSize())));
}

QSizeF ZRMainConTitleThreeImageViewCell::pictureSize()
{
    // Three pictures and two gaps fill the width: 3 · 92 + 2 · 8 = 292.
    return QSizeF(designFraction(92), designFraction(65));
}

double ZRMainConTitleThreeImageViewCell::cellHeightWithData(const ZRNewsInfo& item)
{
    return heightWithPicturesUnderText(item, pictureSize().height());
}

void ZRMainConTitleThreeImageViewCell::configureCellWithData(const std::shared_ptr<ZRNewsInfo>& item)
{
    // Labels first, layout last: the pictures' position depends on the height of the text above
    // them.
    ZRInfoListTableViewCell::configureCellWithData(item);
    loadPictures(m_pictures);
    layoutInfoCellSubviews();
}

void ZRMainConTitleThreeImageViewCell::layoutInfoCellSubviews()
{
    ZRInfoListTableViewCell::layoutInfoCellSubviews();
    placePicturesUnderText(m_pictures, pictureSize());
}
