#pragma once

#include "platform/CollectionViewDelegate.h"
#include "platform/EdgeInsets.h"

#include <QSizeF>
#include <optional>

namespace platform {
class CollectionView;
}
class ZRRatioRectangularCollectionViewLayout;

// The questions the ratio grid layout asks the collection view's delegate. An answer of
// std::nullopt is "does not answer": the layout takes its own property. The first five are the
// ones a grid is expected to answer. Neighbour rows: a row of 0 or more names a tile of the
// same section, -2 the content area's edge, -1 "unset" (the tile flows after the one before).
class ZRCollectionViewDelegateRatioRectangularLayout : public platform::CollectionViewDelegate {
public:
    using CollectionView = platform::CollectionView;
    using Layout = ZRRatioRectangularCollectionViewLayout;
    using IndexPath = platform::IndexPath;

    // Tile width ÷ (content width − gaps).
    virtual std::optional<double> itemWidthRadioOfContentForItemAtIndexPath(CollectionView*, Layout*, const IndexPath&)
    {
        return std::nullopt;
    }
    // Tile width ÷ tile height.
    virtual std::optional<double> itemWidthHeightRadioForItemAtIndexPath(CollectionView*, Layout*, const IndexPath&)
    {
        return std::nullopt;
    }
    // Gaps taken out of the content width before the width fraction applies.
    virtual std::optional<int> interitemSpacingCountAtIndexPath(CollectionView*, Layout*, const IndexPath&)
    {
        return std::nullopt;
    }
    virtual std::optional<int> lineSpacingCountAtIndexPath(CollectionView*, Layout*, const IndexPath&)
    {
        return std::nullopt;
    }
    // Content width ÷ content height of the section.
    virtual std::optional<double> sectionWidthHeightRadioForSectionAtIndex(CollectionView*, Layout*, int)
    {
        return std::nullopt;
    }
    virtual std::optional<platform::EdgeInsets> insetForSectionAtIndex(CollectionView*, Layout*, int)
    {
        return std::nullopt;
    }
    virtual std::optional<double> lineSpacingForSectionAtIndex(CollectionView*, Layout*, int) { return std::nullopt; }
    virtual std::optional<double> interitemSpacingForSectionAtIndex(CollectionView*, Layout*, int)
    {
        return std::nullopt;
    }
    virtual std::optional<QSizeF> referenceSizeForHeaderInSection(CollectionView*, Layout*, int)
    {
        return std::nullopt;
    }
    virtual std::optional<QSizeF> referenceSizeForFooterInSection(CollectionView*, Layout*, int)
    {
        return std::nullopt;
    }
    virtual std::optional<int> topNeighbourRowOfItemAtIndexPath(CollectionView*, Layout*, const IndexPath&)
    {
        return std::nullopt;
    }
    virtual std::optional<int> leftNeighbourRowOfItemAtIndexPath(CollectionView*, Layout*, const IndexPath&)
    {
        return std::nullopt;
    }
};
