/*
 * Paints a fixed green tile and keeps its title label as wide as the tile.
 */
#include "features/cameras/VRTScenerySearchCollectionViewCell.h"

#include "platform/Label.h"
#include "platform/ViewColors.h"

VRTScenerySearchCollectionViewCell::VRTScenerySearchCollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::CollectionViewCell(reuseIdentifier, parent)
{
    platform::ViewColors::setBackgroundColor(this, QColor(0x8D, 0xC3, 0x64));
    m_titleLabel = platform::Label::withFont(contentView(), QRect(0, 0, width(), Height), 14, Qt::white);
    m_titleLabel->setAlignment(Qt::AlignCenter);
}

void VRTScenerySearchCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    platform::CollectionViewCell::resizeEvent(event);
    // The width follows the tile at each resize, while the label stays 34 high whatever height the
    // tile gets.
    m_titleLabel->setGeometry(0, 0, width(), Height);
}
