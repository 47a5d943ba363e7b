#pragma once

#include "platform/IndexPath.h"

#include <QRectF>
#include <QString>

namespace platform {

// Where a collection view places one element: a cell (no kind) or a supplementary view of a
// kind (a section header or footer), for an index path, in content coordinates.
struct CollectionViewLayoutAttributes {
    enum class Category { Cell, SupplementaryView };

    Category representedElementCategory = Category::Cell;
    QString representedElementKind; // empty for cells
    IndexPath indexPath;
    QRectF frame;
    int zIndex = 0;
    bool hidden = false;

    static CollectionViewLayoutAttributes forCell(const IndexPath& indexPath, const QRectF& frame)
    {
        return {Category::Cell, QString(), indexPath, frame, 0, false};
    }
    static CollectionViewLayoutAttributes forSupplementaryView(const QString& kind, const IndexPath& indexPath,
                                                               const QRectF& frame)
    {
        return {Category::SupplementaryView, kind, indexPath, frame, 0, false};
    }
    bool isCell() const { return representedElementCategory == Category::Cell; }
    QPointF center() const { return frame.center(); }
    QSizeF size() const { return frame.size(); }

    bool operator==(const CollectionViewLayoutAttributes&) const = default;
};

} // namespace platform
