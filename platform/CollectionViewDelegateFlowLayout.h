/*
 * Lets a collection view's delegate replace a flow layout's measurements per item and per section.
 * CollectionViewFlowLayout finds the interface by dynamic_cast and asks its questions inside
 * prepareLayout(), so an answer holds until the next preparation. The defaults decline, and a
 * subclass overrides just the values that vary.
 */
#pragma once

#include "platform/CollectionViewDelegate.h"
#include "platform/EdgeInsets.h"

#include <QSizeF>
#include <optional>

namespace platform {

class CollectionViewFlowLayout;

// Per-item and per-section answers a flow layout takes from the collection view's delegate
// instead of its own properties; std::nullopt keeps the property's value.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    // Asked once per item in each preparation, visible or not, so 1000 items mean 1000 calls.
    virtual std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView* collectionView,
                                                         CollectionViewFlowLayout* layout, const IndexPath& indexPath)
    {
        (void)collectionView, (void)layout, (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView* collectionView,
                                                             CollectionViewFlowLayout* layout, int section)
    {
        (void)collectionView, (void)layout, (void)section;
        return std::nullopt;
    }
    // Goes between two lines of the section, not before the first or after the last.
    virtual std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView* collectionView,
                                                                      CollectionViewFlowLayout* layout, int section)
    {
        (void)collectionView, (void)layout, (void)section;
        return std::nullopt;
    }
    // Decides how many items fit in a line; the gap in a line of several is then widened to fill
    // it.
    virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView* collectionView,
                                                                           CollectionViewFlowLayout* layout,
                                                                           int section)
    {
        (void)collectionView, (void)layout, (void)section;
        return std::nullopt;
    }
    // Only the height is used, since the header takes the layout's width; a height of 0 makes no
    // header.
    virtual std::optional<QSizeF> referenceSizeForHeaderInSection(CollectionView* collectionView,
                                                                  CollectionViewFlowLayout* layout, int section)
    {
        (void)collectionView, (void)layout, (void)section;
        return std::nullopt;
    }
    virtual std::optional<QSizeF> referenceSizeForFooterInSection(CollectionView* collectionView,
                                                                  CollectionViewFlowLayout* layout, int section)
    {
        (void)collectionView, (void)layout, (void)section;
        return std::nullopt;
    }
};

} // namespace platform
