/*
 * Stacks a picture and a translucent title label in a reusable collection cell. Geometry is set
 * only on resize and content only in configureForPhotoSpecialInfo, so a cell can be given a new
 * topic without a new layout.
 */
#include "features/photos/ZRSuiShouPaSpecialCollectionViewCell.h"

#include "base/GWImageService.h"
#include "platform/ImageView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QLabel>
#include <QUrl>

ZRSuiShouPaSpecialCollectionViewCell::ZRSuiShouPaSpecialCollectionViewCell(const QString& reuseIdentifier,
                                                                           QWidget* parent)
    : platform::CollectionViewCell(reuseIdentifier, parent)
{
    m_specialImageView = new platform::ImageView(contentView());
    m_specialImageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    // Created after the image view, so it is stacked above it.
    m_specialTitleLabel = new QLabel(contentView());
    m_specialTitleLabel->setFont(platform::systemFont(14));
    m_specialTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    platform::ViewColors::setTextColor(m_specialTitleLabel, Qt::white);
    // An alpha of 102 out of 255 is 40 % black, which lets the picture show through.
    platform::ViewColors::setBackgroundColor(m_specialTitleLabel, QColor(0, 0, 0, 102));
}

void ZRSuiShouPaSpecialCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    platform::CollectionViewCell::resizeEvent(event);
    m_specialImageView->setGeometry(0, 0, width(), height());
    // Pinned to the lower edge: in a tile 100 high the strip starts at 73.
    m_specialTitleLabel->setGeometry(0, height() - 27, width(), 27);
}

void ZRSuiShouPaSpecialCollectionViewCell::configureForPhotoSpecialInfo(const ZRRarUzudOvoPhotoSpecialInfo& specialInfo)
{
    // Picture and title are both replaced on each call, so a reused cell does not keep the text of
    // its former topic.
    m_specialImageView->setImageWithURL(
        QUrl(specialInfo.imageUrl), GWImageService::imageNamed(QStringLiteral("rarUzudOvoPhotoSpecialDefaultImage")));
    m_specialTitleLabel->setText(specialInfo.subjectName);
}
