/*
 * Gives views only to the elements in the visible rectangle and recycles those that leave it. New
 * data, a new layout or a new delegate marks the layout for preparation and leads to
 * layoutContent(), which refreshes the counts if needed, asks the layout what is visible, and
 * updates m_visible to match. Views that drop out go to the reuse pools first, so that the data
 * source can get them back through the dequeue methods when it is asked for the missing ones.
 * Selection is kept as an index path, apart from the cells, and so outlives a cell's reuse.
 */
#include "platform/CollectionView.h"

#include "platform/CollectionViewDelegate.h"
#include "platform/Logging.h"

namespace platform {

namespace {

// Dynamic property set on a view once it has been counted in m_viewsMade, so that later reuse does
// not count it again.
const char* const AdoptedViewProperty = "_platform_collection_adopted";

// The line break keeps pairs apart that would otherwise join to the same text: "ab" with "c" and
// "a" with "bc" give different keys.
QString supplementaryKey(const QString& kind, const QString& reuseIdentifier)
{
    return kind + QLatin1Char('\n') + reuseIdentifier;
}

} // namespace

CollectionView::CollectionView(CollectionViewLayout* layout, QWidget* parent)
    : ScrollView(parent)
{
    setCollectionViewLayout(layout);
}

CollectionView::~CollectionView() = default;

void CollectionView::setCollectionViewLayout(CollectionViewLayout* layout)
{
    // Without this check, setting the current layout again would delete it and then use the dead
    // pointer.
    if (layout == m_layout)
        return;
    delete m_layout.data();
    m_layout = layout;
    if (layout) {
        layout->setParent(this);
        layout->m_collectionView = this;
    }
    // Views placed by the previous layout go back to the pools, so the next pass asks the data
    // source for every element afresh.
    clearVisible();
    setNeedsLayoutPreparation();
}

void CollectionView::setDataSource(CollectionViewDataSource* dataSource)
{
    m_dataSource.set(dataSource);
    reloadData();
}

CollectionViewDelegate* CollectionView::collectionDelegate() const
{
    // The typed pointer is a raw one, so it is handed out only while the scroll view still has a
    // delegate.
    return delegate() ? m_collectionDelegate : nullptr;
}

void CollectionView::setDelegate(CollectionViewDelegate* delegate)
{
    m_collectionDelegate = delegate;
    ScrollView::setDelegate(delegate);
    setNeedsLayoutPreparation();
}

void CollectionView::registerCellFactory(const QString& reuseIdentifier, CellFactory factory)
{
    m_cells.registerFactory(reuseIdentifier, std::move(factory));
}

void CollectionView::registerSupplementaryViewFactory(const QString& kind, const QString& reuseIdentifier,
                                                      SupplementaryFactory factory)
{
    // The pool knows the view by the combined key, but the factory expects the bare identifier;
    // the wrapper therefore ignores its argument and passes the captured one.
    m_supplementary.registerFactory(supplementaryKey(kind, reuseIdentifier),
                                    [factory = std::move(factory), reuseIdentifier](const QString&) {
                                        return factory ? factory(reuseIdentifier) : nullptr;
                                    });
}

CollectionViewCell* CollectionView::dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& indexPath)
{
    Q_UNUSED(indexPath);
    CollectionViewCell* cell = m_cells.dequeue(reuseIdentifier, "CollectionView");
    // enqueue() files a cell under the cell's own identifier. Filling in one the factory left
    // empty makes the cell return to the queue it was asked from.
    if (cell && cell->reuseIdentifier().isEmpty())
        cell->setReuseIdentifier(reuseIdentifier);
    return cell;
}

CollectionReusableView* CollectionView::dequeueReusableSupplementaryView(const QString& kind,
                                                                         const QString& reuseIdentifier,
                                                                         const IndexPath& indexPath)
{
    Q_UNUSED(indexPath);
    CollectionReusableView* view = m_supplementary.dequeue(supplementaryKey(kind, reuseIdentifier), "CollectionView");
    if (view && view->reuseIdentifier().isEmpty())
        view->setReuseIdentifier(reuseIdentifier);
    return view;
}

void CollectionView::reloadData()
{
    // Dropped without telling the delegate or the cells; viewFor() sets the selected state again
    // when a cell is next handed out.
    m_selected.reset();
    clearVisible();
    setNeedsLayoutPreparation();
}

int CollectionView::numberOfItemsInSection(int section) const
{
    // Answers from the last preparation, not from the data source, and gives 0 for a section out
    // of range.
    return section >= 0 && section < numberOfSections() ? m_itemCounts[size_t(section)] : 0;
}

void CollectionView::setNeedsLayoutPreparation()
{
    // Set before the call because layoutContent() returns at once during a running pass or without
    // a layout; the flag then waits for the next pass.
    m_needsPrepare = true;
    layoutContent();
}

void CollectionView::layoutIfNeeded()
{
    layoutContent();
}

void CollectionView::prepare()
{
    // Cleared before the calls below, so that a reload requested from inside them sets it again
    // and is not lost.
    m_needsPrepare = false;
    m_itemCounts.clear();
    if (CollectionViewDataSource* source = dataSource()) {
        // Negative counts become 0: a source that answers 3 and -1 for two sections yields {3, 0}.
        const int sections = std::max(0, source->numberOfSectionsInCollectionView(this));
        for (int s = 0; s < sections; ++s)
            m_itemCounts.push_back(std::max(0, source->numberOfItemsInSection(this, s)));
    }
    // Width and counts are stored before prepareLayout(), so a layout that reads them from this
    // view sees the new values. The content size is asked for last, as it comes from the prepared
    // layout.
    m_preparedWidth = width();
    m_layout->prepareLayout();
    setContentSize(m_layout->collectionViewContentSize());
}

// Drops elements that don't fit the current counts. With counts {3}, a cell at section 0, row 2
// passes and row 3 does not, so the data source is not asked for it. A supplementary view needs an
// existing section and a frame with an area; its row is not checked.
bool CollectionView::isValid(const CollectionViewLayoutAttributes& attributes) const
{
    const IndexPath& path = attributes.indexPath;
    if (path.section < 0 || path.section >= numberOfSections())
        return false;
    if (attributes.isCell())
        return path.row >= 0 && path.row < numberOfItemsInSection(path.section);
    return attributes.frame.width() > 0 && attributes.frame.height() > 0;
}

void CollectionView::layoutContent()
{
    // Calls below can lead back here, for example a data source that calls reloadData(); the flag
    // stops a nested pass from changing m_visible while it is being walked.
    if (m_layingOut || !m_layout)
        return;
    m_layingOut = true;
    const QRectF visible = bounds();
    if (m_needsPrepare || m_layout->shouldInvalidateLayoutForBoundsChange(visible))
        prepare();

    QList<CollectionViewLayoutAttributes> shown;
    for (const CollectionViewLayoutAttributes& attributes : m_layout->layoutAttributesForElementsInRect(visible)) {
        if (!attributes.hidden && attributes.frame.intersects(visible) && isValid(attributes))
            shown.append(attributes);
    }
    // Moves the views that stay from m_visible to keep, which leaves only those to recycle. Going
    // from items 0-4 to items 2-6, views 2, 3 and 4 are kept, 0 and 1 are pooled, and 5 and 6 are
    // requested below.
    QMap<ElementKey, QPointer<CollectionReusableView>> keep;
    for (const CollectionViewLayoutAttributes& attributes : std::as_const(shown)) {
        const ElementKey key{attributes.representedElementKind, attributes.indexPath};
        if (QPointer<CollectionReusableView> view = m_visible.take(key))
            keep.insert(key, view);
    }
    // Must come before the data source is asked for views, or the ones just freed could not serve
    // the new elements in this pass.
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (it.value())
            enqueue(it.key(), it.value());
    }
    m_visible = keep;

    for (const CollectionViewLayoutAttributes& attributes : std::as_const(shown)) {
        const ElementKey key{attributes.representedElementKind, attributes.indexPath};
        CollectionReusableView* view = m_visible.value(key);
        if (!view) {
            view = viewFor(attributes);
            // The element stays out of m_visible, so the next pass that shows it asks again.
            if (!view)
                continue;
            // A view handed out twice goes to the newer element.
            for (auto it = m_visible.begin(); it != m_visible.end();)
                it = it.value() == view ? m_visible.erase(it) : std::next(it);
            m_visible.insert(key, view);
        }
        // Done for kept views too, since a new preparation may have moved them.
        setFrameInContent(view, attributes.frame);
        view->applyLayoutAttributes(attributes);
        // QWidget::setParent() hides a widget, so a view that was just adopted would otherwise
        // stay invisible.
        view->show();
    }
    m_layingOut = false;
}

CollectionReusableView* CollectionView::viewFor(const CollectionViewLayoutAttributes& attributes)
{
    CollectionViewDataSource* source = dataSource();
    if (!source)
        return nullptr;
    CollectionReusableView* view = nullptr;
    if (attributes.isCell()) {
        CollectionViewCell* cell = source->cellForItemAtIndexPath(this, attributes.indexPath);
        // A reused cell may still carry the state of its former item, so the state is set both
        // ways, not only when selected.
        if (cell)
            cell->setSelected(m_selected == attributes.indexPath);
        view = cell;
    } else {
        view = source->viewForSupplementaryElementOfKind(this, attributes.representedElementKind, attributes.indexPath);
    }
    // Only a missing cell is reported; a supplementary view may be absent without a warning.
    if (!view) {
        if (attributes.isCell())
            qCWarning(lcPlatform) << "CollectionView: no cell for item" << attributes.indexPath.section
                                  << attributes.indexPath.row;
        return nullptr;
    }
    adopt(view);
    return view;
}

void CollectionView::adopt(CollectionReusableView* view)
{
    if (!view->property(AdoptedViewProperty).toBool()) {
        view->setProperty(AdoptedViewProperty, true);
        ++m_viewsMade;
    }
    // Skipped when the parent is already right, because reparenting would hide the view.
    if (view->parentWidget() != contentView())
        view->setParent(contentView());
}

void CollectionView::enqueue(const ElementKey& key, CollectionReusableView* view)
{
    if (key.kind.isEmpty()) {
        if (auto* cell = qobject_cast<CollectionViewCell*>(view)) {
            m_cells.enqueue(cell->reuseIdentifier(), cell);
            return;
        }
    }
    const QString id = view->reuseIdentifier();
    // The kind goes back in front, so the view lands in the queue that
    // dequeueReusableSupplementaryView() reads for the same pair.
    m_supplementary.enqueue(id.isEmpty() ? QString() : supplementaryKey(key.kind, id), view);
}

void CollectionView::clearVisible()
{
    // The table is emptied before any view is pooled, so nothing reached from enqueue() finds a
    // half-cleared one.
    const auto visible = std::exchange(m_visible, {});
    for (auto it = visible.cbegin(); it != visible.cend(); ++it) {
        if (it.value())
            enqueue(it.key(), it.value());
    }
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath)
{
    // A section out of range has a count of 0, so the row test rejects it as well.
    if (!m_layout || indexPath.row < 0 || indexPath.row >= numberOfItemsInSection(indexPath.section))
        return std::nullopt;
    return m_layout->layoutAttributesForItemAtIndexPath(indexPath);
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(const QPointF& contentPoint)
{
    if (!m_layout)
        return std::nullopt;
    // An empty rectangle intersects nothing, hence the 1 by 1 probe. It can also touch a
    // neighbour, so the exact point is tested below. QRectF::contains() includes the edges: at x =
    // 100 between frames 0-100 and 100-200, the one the layout lists first wins.
    const QRectF probe(contentPoint, QSizeF(1, 1));
    for (const CollectionViewLayoutAttributes& attributes : m_layout->layoutAttributesForElementsInRect(probe)) {
        if (attributes.isCell() && !attributes.hidden && attributes.frame.contains(contentPoint) && isValid(attributes))
            return attributes.indexPath;
    }
    return std::nullopt;
}

CollectionViewCell* CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) const
{
    // An empty kind marks a cell's key. The result is nullptr for an item that has no view at the
    // moment.
    return qobject_cast<CollectionViewCell*>(m_visible.value(ElementKey{QString(), indexPath}).data());
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const
{
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (it.key().kind.isEmpty() && it.value() == cell)
            return it.key().indexPath;
    }
    return std::nullopt;
}

QList<CollectionViewCell*> CollectionView::visibleCells() const
{
    QList<CollectionViewCell*> cells;
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (it.key().kind.isEmpty())
            if (auto* cell = qobject_cast<CollectionViewCell*>(it.value().data()))
                cells.append(cell);
    }
    return cells;
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems() const
{
    QList<IndexPath> paths;
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (it.key().kind.isEmpty())
            paths.append(it.key().indexPath);
    }
    return paths;
}

CollectionReusableView* CollectionView::supplementaryViewForElementKind(const QString& kind,
                                                                        const IndexPath& indexPath) const
{
    return m_visible.value(ElementKey{kind, indexPath});
}

void CollectionView::selectItemAtIndexPath(const IndexPath& indexPath)
{
    // The earlier item is deselected first, while m_selected still names it;
    // deselectItemAtIndexPath() ignores any other path.
    if (m_selected && *m_selected != indexPath)
        deselectItemAtIndexPath(*m_selected);
    // Remembered even when the item has no cell now; viewFor() marks the cell once it comes into
    // view.
    m_selected = indexPath;
    if (CollectionViewCell* cell = cellForItemAtIndexPath(indexPath))
        cell->setSelected(true);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath)
{
    if (m_selected != indexPath)
        return;
    m_selected.reset();
    if (CollectionViewCell* cell = cellForItemAtIndexPath(indexPath))
        cell->setSelected(false);
}

void CollectionView::tapped(const QPointF& contentPoint)
{
    if (!m_allowsSelection)
        return;
    const std::optional<IndexPath> path = indexPathForItemAtPoint(contentPoint);
    if (!path)
        return;
    CollectionViewDelegate* del = collectionDelegate();
    // A refusal here leaves the earlier selection untouched.
    if (del && !del->shouldSelectItemAtIndexPath(this, *path))
        return;
    // Copied because selectItemAtIndexPath() overwrites m_selected, and the delegate still has to
    // hear which item lost the selection.
    const std::optional<IndexPath> before = m_selected;
    selectItemAtIndexPath(*path);
    if (!del)
        return;
    // With item 1 selected, a tap on item 4 reports the deselection of 1 and then the selection of
    // 4. A second tap on 4 reports only the selection again. Both calls come after the state has
    // changed.
    if (before && *before != *path)
        del->didDeselectItemAtIndexPath(this, *before);
    del->didSelectItemAtIndexPath(this, *path);
}

} // namespace platform
