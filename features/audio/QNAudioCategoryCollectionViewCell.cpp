/*
 * Shows selection through the cell's own background and keeps one category tile stretched over the
 * cell.
 */
#include "features/audio/QNAudioCategoryCollectionViewCell.h"

#include "platform/ViewColors.h"

QNAudioCategoryCollectionViewCell::QNAudioCategoryCollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::CollectionViewCell(reuseIdentifier, parent)
    , m_customView(new QNAudioCategoryView(this))
{
    platform::ViewColors::setBackgroundColor(this, Qt::white);
    m_customView->setGeometry(rect());
    m_customView->show();
}

void QNAudioCategoryCollectionViewCell::setSelected(bool selected)
{
    platform::CollectionViewCell::setSelected(selected);
    platform::ViewColors::setBackgroundColor(this, selected ? QColor(0xe2, 0xe2, 0xe2) : QColor(Qt::white));
}

void QNAudioCategoryCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    platform::CollectionViewCell::resizeEvent(event);
    // No layout manager holds the tile, so it has to be resized by hand whenever the cell changes
    // size.
    m_customView->setGeometry(rect());
}
