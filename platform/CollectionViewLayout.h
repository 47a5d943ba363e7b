#pragma once

#include "platform/CollectionViewLayoutAttributes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <optional>

namespace platform {

class CollectionView;

// What places a collection view's elements. The collection view calls prepareLayout() after
// reloadData(), after invalidateLayout() and when a bounds change makes the layout ask for it,
// then reads the content size, and asks for the elements in the rectangle it shows. A layout
// belongs to one collection view, which owns it.
class CollectionViewLayout : public QObject {
    Q_OBJECT
public:
    // The kinds of a section's header and footer views.
    static inline const QString ElementKindSectionHeader = QStringLiteral("UICollectionElementKindSectionHeader");
    static inline const QString ElementKindSectionFooter = QStringLiteral("UICollectionElementKindSectionFooter");

    explicit CollectionViewLayout(QObject* parent = nullptr);

    CollectionView* collectionView() const;

    virtual void prepareLayout() {}
    virtual QSizeF collectionViewContentSize() = 0;
    // The elements whose frames may lie in rect; the view shows the ones that intersect it.
    virtual QList<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const QRectF& rect) = 0;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath) = 0;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const QString& kind, const IndexPath& indexPath);
    // Whether the layout must be prepared again for new bounds; true when the width changed.
    virtual bool shouldInvalidateLayoutForBoundsChange(const QRectF& newBounds);

    // Asks the collection view to prepare the layout again before its next layout pass.
    void invalidateLayout();

private:
    friend class CollectionView;
    QPointer<CollectionView> m_collectionView;
};

} // namespace platform
