#pragma once

#include "platform/IndexPath.h"

#include <QString>

namespace platform {

class CollectionView;
class CollectionViewCell;
class CollectionReusableView;

// Where a collection view's items come from.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView* collectionView)
    {
        (void)collectionView;
        return 1;
    }
    virtual int numberOfItemsInSection(CollectionView* collectionView, int section) = 0;
    // The cell for an item, as a rule from CollectionView::dequeueReusableCell().
    virtual CollectionViewCell* cellForItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) = 0;
    // A header or footer view, as a rule from dequeueReusableSupplementaryView(); none unless
    // overridden.
    virtual CollectionReusableView* viewForSupplementaryElementOfKind(CollectionView* collectionView,
                                                                      const QString& kind, const IndexPath& indexPath)
    {
        (void)collectionView;
        (void)kind;
        (void)indexPath;
        return nullptr;
    }
};

} // namespace platform
