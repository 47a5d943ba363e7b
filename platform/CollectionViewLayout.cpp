/*
 * Defaults shared by layouts, which reach their view through a QPointer that turns null when the
 * view is destroyed.
 */
#include "platform/CollectionViewLayout.h"

#include "platform/CollectionView.h"

namespace platform {

CollectionViewLayout::CollectionViewLayout(QObject* parent)
    : QObject(parent)
{
}

CollectionView* CollectionViewLayout::collectionView() const
{
    return m_collectionView;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForSupplementaryViewOfKind(
    const QString& kind, const IndexPath& indexPath)
{
    Q_UNUSED(kind);
    Q_UNUSED(indexPath);
    return std::nullopt;
}

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const QRectF& newBounds)
{
    // Scrolling or a new height alone keeps the prepared frames.
    return m_collectionView && newBounds.width() != m_collectionView->preparedWidth();
}

void CollectionViewLayout::invalidateLayout()
{
    // Only marks the view; nothing is computed here, so several property changes can follow each
    // other.
    if (m_collectionView)
        m_collectionView->setNeedsLayoutPreparation();
}

} // namespace platform
