/*
 * Computes a frame for each collection item in one pass and answers later queries from the stored
 * results. prepareLayout() must run first, and again when items, heights or the view's width
 * change, because the size and attribute queries only read what it saved. The running bottom of
 * each column gives both the next tile's position and the content height.
 */
#include "base/MKMasonryViewLayout.h"

#include "base/BaseLogging.h"
#include "base/MKMasonryViewLayoutDelegate.h"
#include "platform/CollectionView.h"

#include <algorithm>

MKMasonryViewLayout::MKMasonryViewLayout(QObject* parent)
    : platform::CollectionViewLayout(parent)
{
}

void MKMasonryViewLayout::prepareLayout()
{
    m_numberOfColumns = 3;
    m_interItemSpacing = 2;
    m_lastYValueForColumn.clear();
    m_layoutInfo.clear();
    platform::CollectionView* view = collectionView();
    if (!view)
        return;
    auto* heights = dynamic_cast<MKMasonryViewLayoutDelegate*>(view->collectionDelegate());
    if (!heights && view->numberOfSections() > 0)
        qCWarning(lcBase) << "MKMasonryViewLayout: the collection view's delegate gives no tile heights";
    const double columns = m_numberOfColumns;
    // Three columns have four gaps: a width of 320 gives (320 - 8) / 3 = 104, with columns at x 2,
    // 108 and 214.
    const double width = (view->width() - m_interItemSpacing * (columns + 1)) / columns;
    int column = 0;
    for (int s = 0; s < view->numberOfSections(); ++s) {
        for (int i = 0; i < view->numberOfItemsInSection(s); ++i) {
            const IndexPath path{s, i};
            const double x = m_interItemSpacing + column * (width + m_interItemSpacing);
            // A column without tiles starts at 0; after a tile 50 high, its next one starts at 52.
            const double y = m_lastYValueForColumn.value(column, 0);
            const double height = heights ? heights->heightForItemAtIndexPath(view, this, path) : 0;
            m_layoutInfo.insert(path, Attributes::forCell(path, QRectF(x, y, width, height)));
            m_lastYValueForColumn.insert(column, y + height + m_interItemSpacing);
            // The column carries over between sections: after a section of 4 tiles, the next
            // section begins in column 1.
            column = (column + 1) % int(m_numberOfColumns);
        }
    }
}

QSizeF MKMasonryViewLayout::collectionViewContentSize()
{
    double height = 0;
    for (double y : std::as_const(m_lastYValueForColumn))
        height = std::max(height, y);
    return QSizeF(collectionView() ? collectionView()->width() : 0, height);
}

QList<platform::CollectionViewLayoutAttributes> MKMasonryViewLayout::layoutAttributesForElementsInRect(
    const QRectF& rect)
{
    QList<Attributes> found;
    for (const Attributes& attributes : std::as_const(m_layoutInfo)) {
        // QRectF finds no intersection for an empty rectangle, so tiles of height 0 are not
        // returned.
        if (attributes.frame.intersects(rect))
            found.append(attributes);
    }
    return found;
}

std::optional<platform::CollectionViewLayoutAttributes> MKMasonryViewLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath)
{
    const auto it = m_layoutInfo.constFind(indexPath);
    return it == m_layoutInfo.constEnd() ? std::nullopt : std::optional<Attributes>(*it);
}
