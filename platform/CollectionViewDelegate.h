#pragma once

#include "platform/IndexPath.h"
#include "platform/ScrollViewDelegate.h"

namespace platform {

class CollectionView;

// Selection of a collection view's items (and its scrolling); every answer is optional.
// Layouts ask the same object their own questions through interfaces derived from this one.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual bool shouldSelectItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath)
    {
        (void)collectionView;
        (void)indexPath;
        return true;
    }
    virtual void didSelectItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath)
    {
        (void)collectionView;
        (void)indexPath;
    }
    virtual void didDeselectItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath)
    {
        (void)collectionView;
        (void)indexPath;
    }
};

} // namespace platform
