/*
 * Draws a tile from a picture, a caption and two hairlines, with fonts and layout chosen by the
 * reuse identifier. The constructor settles the fonts and text colours once, configure() fills in
 * the content, and resizeEvent() places the children whenever the size changes. The normal and the
 * selected background are kept apart, and paintBackground() decides which of them shows after a
 * change of selection or of the normal colour.
 */
#include "features/home/ZRDiscoveryCollectiionViewCell.h"

#include "base/GWImageService.h"
#include "platform/ViewColors.h"

ZRDiscoveryCollectiionViewCell::ZRDiscoveryCollectiionViewCell(const QString& reuseIdentifier)
    : platform::CollectionViewCell(reuseIdentifier)
{
    m_imageView = new platform::ImageView(contentView());
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFit);
    m_titleLabel = new QLabel(contentView());
    QFont font = m_titleLabel->font();
    if (reuseIdentifier == TitleCell) {
        font.setPixelSize(15);
        font.setBold(true);
        m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        platform::ViewColors::setTextColor(m_titleLabel, QColor(51, 51, 51));
    } else {
        font.setPixelSize(reuseIdentifier == DorvaneCell ? 12 : 14);
        m_titleLabel->setAlignment(Qt::AlignCenter);
        platform::ViewColors::setTextColor(m_titleLabel, QColor(85, 85, 85));
    }
    m_titleLabel->setFont(font);
    m_rightLine = new QWidget(this);
    m_bottomLine = new QWidget(this);
    for (QWidget* line : {m_rightLine.data(), m_bottomLine.data()}) {
        platform::ViewColors::setBackgroundColor(line, QColor(221, 221, 221));
        line->hide(); // shown only when a page asks for them
    }
}

// A named image goes before an address. With neither the picture is emptied, so a reused tile does
// not keep the one of its former item.
void ZRDiscoveryCollectiionViewCell::configure(const QString& title, const QString& imageName,
                                               const QString& imageURLString)
{
    m_titleLabel->setText(title);
    if (!imageName.isEmpty())
        m_imageView->setImage(GWImageService::imageNamed(imageName));
    else if (!imageURLString.isEmpty())
        m_imageView->setImageWithURL(QUrl(imageURLString));
    else
        m_imageView->setImage(QImage());
    updateGeometry();
}

void ZRDiscoveryCollectiionViewCell::setSideLinesHidden(bool hidden)
{
    m_rightLine->setVisible(!hidden);
    m_bottomLine->setVisible(!hidden);
}

void ZRDiscoveryCollectiionViewCell::setCellBackgroundColor(const QColor& color)
{
    m_background = color;
    paintBackground();
}

void ZRDiscoveryCollectiionViewCell::setSelected(bool selected)
{
    platform::CollectionViewCell::setSelected(selected);
    paintBackground();
}

void ZRDiscoveryCollectiionViewCell::paintBackground()
{
    // A selected tile without a valid selected colour keeps its normal one.
    const QColor color = isSelected() && m_selectedBackground.isValid() ? m_selectedBackground : m_background;
    // An unset or fully transparent colour turns the fill off, so what lies behind shows through.
    setAutoFillBackground(color.isValid() && color.alpha() > 0);
    platform::ViewColors::setBackgroundColor(this, color.isValid() ? color : QColor(Qt::transparent));
}

void ZRDiscoveryCollectiionViewCell::resizeEvent(QResizeEvent* event)
{
    platform::CollectionViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_rightLine->setGeometry(w - 1, 0, 1, h);
    m_bottomLine->setGeometry(0, h - 1, w, 1);
    const QString identifier = reuseIdentifier();
    if (identifier == TitleCell) {
        // A title row has no picture, so the image view shrinks to nothing.
        m_imageView->setGeometry(0, 0, 0, 0);
        m_titleLabel->setGeometry(6, 0, w - 12, h);
    } else {
        // Picture above, caption below across the whole tile, so that a caption of four
        // characters fits the narrowest tile.
        const int captionHeight = identifier == SmallCell ? 18 : 22;
        const int captionTop = h - captionHeight - 4;
        // For a tall tile of 100 by 100 the caption starts at 100 - 22 - 4 = 74 and the side is
        // min(84, 66) = 66, so the picture sits at 17, 6. The lower bound of 0 keeps a tiny tile
        // from asking for a negative size.
        const int side = qMax(0, qMin(w - 16, captionTop - 8));
        m_imageView->setGeometry((w - side) / 2, (captionTop - side) / 2 + 2, side, side);
        m_titleLabel->setGeometry(0, captionTop, w, captionHeight);
    }
}
