#pragma once

#include "platform/CollectionViewLayout.h"
#include "platform/EdgeInsets.h"

#include <QHash>
#include <QSet>

class ZRCollectionViewDelegateRatioRectangularLayout;

// A vertical stack of sections, each an optional header, an inset content area of a fixed
// width-to-height ratio, and an optional footer; each tile is a fraction of the content width
// (after taking out a number of gaps of interitemSpacing), has its own width-to-height ratio,
// and is placed below a named tile, to the right of a named tile, at the area's edge, or after
// the tile before it (a new line when it would pass the collection view's width W). Every
// number comes from the collection view's delegate, falling back to the properties, and every
// query is computed afresh. A ratio of 0 or less gives a height of 0.
class ZRRatioRectangularCollectionViewLayout : public platform::CollectionViewLayout {
    Q_OBJECT
public:
    using IndexPath = platform::IndexPath;
    using Attributes = platform::CollectionViewLayoutAttributes;
    static constexpr int NeighbourNone = -2;
    static constexpr int NeighbourUnset = -1;

    explicit ZRRatioRectangularCollectionViewLayout(QObject* parent = nullptr);

    // The properties the delegate's answers fall back to (all 0 but itemWidthHeightRadio, 1).
    double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double spacing)
    {
        m_lineSpacing = spacing;
        invalidateLayout();
    }
    double interitemSpacing() const { return m_interitemSpacing; }
    void setInteritemSpacing(double spacing)
    {
        m_interitemSpacing = spacing;
        invalidateLayout();
    }
    int lineSpacingCount() const { return m_lineSpacingCount; }
    void setLineSpacingCount(int count)
    {
        m_lineSpacingCount = count;
        invalidateLayout();
    }
    int interitemSpacingCount() const { return m_interitemSpacingCount; }
    void setInteritemSpacingCount(int count)
    {
        m_interitemSpacingCount = count;
        invalidateLayout();
    }
    QSizeF headerReferenceSize() const { return m_headerReferenceSize; }
    void setHeaderReferenceSize(const QSizeF& size)
    {
        m_headerReferenceSize = size;
        invalidateLayout();
    }
    QSizeF footerReferenceSize() const { return m_footerReferenceSize; }
    void setFooterReferenceSize(const QSizeF& size)
    {
        m_footerReferenceSize = size;
        invalidateLayout();
    }
    platform::EdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(const platform::EdgeInsets& inset)
    {
        m_sectionInset = inset;
        invalidateLayout();
    }
    double itemWidthRadioOfContent() const { return m_itemWidthRadioOfContent; }
    void setItemWidthRadioOfContent(double radio)
    {
        m_itemWidthRadioOfContent = radio;
        invalidateLayout();
    }
    double itemWidthHeightRadio() const { return m_itemWidthHeightRadio; }
    void setItemWidthHeightRadio(double radio)
    {
        m_itemWidthHeightRadio = radio;
        invalidateLayout();
    }
    double sectionWidthHeightRadio() const { return m_sectionWidthHeightRadio; }
    void setSectionWidthHeightRadio(double radio)
    {
        m_sectionWidthHeightRadio = radio;
        invalidateLayout();
    }

    QSizeF collectionViewContentSize() override;
    std::optional<Attributes> layoutAttributesForItemAtIndexPath(const IndexPath& indexPath) override;
    std::optional<Attributes> layoutAttributesForSupplementaryViewOfKind(const QString& kind,
                                                                         const IndexPath& indexPath) override;
    // Every element of every section, whatever the rectangle.
    QList<Attributes> layoutAttributesForElementsInRect(const QRectF& rect) override;

    // Answers of the delegate, or the properties.
    QSizeF headerReferenceSizeForSection(int section);
    QSizeF footerReferenceSizeForSection(int section);
    platform::EdgeInsets insetForSection(int section);
    double lineSpacingForSectionAtIndex(int section);
    double interitemSpacingForSectionAtIndex(int section);
    double itemWidthRadioOfContentForItemAtIndexPath(const IndexPath& indexPath);
    double itemWidthHeightRadioForItemAtIndexPath(const IndexPath& indexPath);
    int interitemSpacingCountAtIndexPath(const IndexPath& indexPath);
    int lineSpacingCountAtIndexPath(const IndexPath& indexPath);
    int topNeighbourRowOfItemAtIndexPath(const IndexPath& indexPath);
    int leftNeighbourRowOfItemAtIndexPath(const IndexPath& indexPath);

    // Geometry.
    double contentWidthForSection(int section);
    double contentHeightForSection(int section);
    double heightForSectionAtIndex(int section);
    double sectionOffsetAtIndex(int section);
    double sectionContentOffsetAtIndex(int section);
    QSizeF itemSizeAtIndexPath(const IndexPath& indexPath);
    double itemXOffsetAtIndexPath(const IndexPath& indexPath);
    double itemYOffsetAtIndexPath(const IndexPath& indexPath);
    double positionUnsetItemXOffsetAtIndexPath(const IndexPath& indexPath);
    double positionUnsetItemYOffsetAtIndexPath(const IndexPath& indexPath);

private:
    ZRCollectionViewDelegateRatioRectangularLayout* ratioDelegate() const;
    double collectionWidth() const;
    int sectionCount() const;
    int itemCount(int section) const;
    // The frame of a tile; within one query each tile is computed once, and a neighbour that
    // names no tile, or one still being computed (a loop), counts as unset.
    QRectF frameOf(const IndexPath& indexPath);
    QRectF computeFrame(const IndexPath& indexPath);
    // The frame of the tile before, none for the first tile (or when it is in the making).
    std::optional<QRectF> previousFrame(const IndexPath& indexPath);
    QList<Attributes> allElements();
    // Runs fn with one query's frames; nested calls share the outermost call's.
    template <typename Fn>
    auto inQuery(Fn fn);
    bool wrapsAfter(const QRectF& previous, double width, int section);
    struct Query;
    Query* m_query = nullptr;

    double m_lineSpacing = 0;
    double m_interitemSpacing = 0;
    int m_lineSpacingCount = 0;
    int m_interitemSpacingCount = 0;
    QSizeF m_headerReferenceSize{0, 0};
    QSizeF m_footerReferenceSize{0, 0};
    platform::EdgeInsets m_sectionInset;
    double m_itemWidthRadioOfContent = 0;
    double m_itemWidthHeightRadio = 1;
    double m_sectionWidthHeightRadio = 0;
};
