/*
 * Builds the layers of one tile in the constructor and afterwards only switches the grey selection
 * background. That background is the one part the tile places itself:
 * QNAudioCollectionViewController fills and frames the others whenever it hands out a cell, so a
 * recycled tile shows its earlier content until then.
 */
#include "features/audio/QNAudioCollectionCell.h"

#include "base/QNImageExtension.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

// Qt draws later siblings over earlier ones, so the creation order puts the framed background
// under the picture, and the check box and caption above both.
QNAudioCollectionCell::QNAudioCollectionCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::CollectionViewCell(reuseIdentifier, parent)
    , m_selectedBackground(new QWidget(contentView()))
    , m_backgroundImageView(new platform::ImageView(this))
    , m_imageView(new platform::ImageView(this))
    , m_boxImageView(new platform::ImageView(this))
    , m_label(new QLabel(this))
{
    platform::ViewColors::setBackgroundColor(m_selectedBackground, QColor(0xe2, 0xe2, 0xe2));
    m_selectedBackground->hide();
    m_backgroundImageView->setContentMode(platform::ImageView::ContentMode::ScaleToFill);
    m_backgroundImageView->setCornerRadius(10);
    m_backgroundImageView->setImage(QNImageExtension::imageWithName(QStringLiteral("favorite_normal")));
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_imageView->setCornerRadius(10);
    // Half of the 23 point side the controller gives the box, which rounds it to a circle.
    m_boxImageView->setCornerRadius(11.5);
    m_boxImageView->setAutoFillBackground(true);
    platform::ViewColors::setBackgroundColor(m_boxImageView, QColor::fromRgbF(0, 0, 0, 0.6));
    m_boxImageView->setImage(QNImageExtension::imageWithName(QStringLiteral("icon_bianji_weixuanzhe")));
    m_boxImageView->setHighlightedImage(QNImageExtension::imageWithName(QStringLiteral("icon_bianji_xuanzhe")));
    m_boxImageView->hide();
    m_label->setFont(platform::systemFont(platform::Screen::mainScreen().width() >= 414 ? 15 : 14));
    m_label->setStyleSheet(QStringLiteral("color: #111111; background: transparent;"));
}

void QNAudioCollectionCell::setSelected(bool selected)
{
    platform::CollectionViewCell::setSelected(selected);
    // Sized at each change of selection, as no layout step here does it.
    m_selectedBackground->setGeometry(contentView()->rect());
    m_selectedBackground->setVisible(selected);
}
