#pragma once

#include "platform/CollectionViewLayout.h"

#include <QMap>

// Three columns of equal width, 2 points apart and from the edges, with tiles of the heights
// the delegate gives, filled in turn (column 0, 1, 2, 0 …) across all sections rather than by
// the shortest column. Every frame is computed once per preparation; the content is as tall as
// the longest column including the gap after its last tile.
class MKMasonryViewLayout : public platform::CollectionViewLayout {
    Q_OBJECT
public:
    using IndexPath = platform::IndexPath;
    using Attributes = platform::CollectionViewLayoutAttributes;

    explicit MKMasonryViewLayout(QObject* parent = nullptr);

    // Set to 3 and 2 at every preparation, so values set before do not last.
    unsigned numberOfColumns() const { return m_numberOfColumns; }
    void setNumberOfColumns(unsigned columns) { m_numberOfColumns = columns; }
    double interItemSpacing() const { return m_interItemSpacing; }
    void setInterItemSpacing(double spacing) { m_interItemSpacing = spacing; }
    // Where each column's next tile starts, and every tile's attributes.
    QMap<int, double> lastYValueForColumn() const { return m_lastYValueForColumn; }
    QMap<IndexPath, Attributes> layoutInfo() const { return m_layoutInfo; }

    void prepareLayout() override;
    QSizeF collectionViewContentSize() override;
    // The stored tiles whose frames intersect rect.
    QList<Attributes> layoutAttributesForElementsInRect(const QRectF& rect) override;
    std::optional<Attributes> layoutAttributesForItemAtIndexPath(const IndexPath& indexPath) override;

private:
    unsigned m_numberOfColumns = 3;
    double m_interItemSpacing = 2;
    QMap<int, double> m_lastYValueForColumn;
    QMap<IndexPath, Attributes> m_layoutInfo;
};
