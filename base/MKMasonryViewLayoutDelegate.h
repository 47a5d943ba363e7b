#pragma once

#include "platform/CollectionViewDelegate.h"

namespace platform {
class CollectionView;
}
class MKMasonryViewLayout;

// The masonry layout's question to the collection view's delegate: each tile's height. The
// layout asks without a fallback, so a delegate of a masonry grid must answer it.
class MKMasonryViewLayoutDelegate : public platform::CollectionViewDelegate {
public:
    virtual double heightForItemAtIndexPath(platform::CollectionView* collectionView, MKMasonryViewLayout* layout,
                                            const platform::IndexPath& indexPath) = 0;
};
