#pragma once

#include "platform/CollectionViewCell.h"
#include "platform/CollectionViewDataSource.h"
#include "platform/CollectionViewLayout.h"
#include "platform/IndexPath.h"
#include "platform/ReusePool.h"
#include "platform/ScrollView.h"
#include "platform/WeakDelegate.h"

#include <QMap>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class CollectionViewDelegate;

// The phone's collection view on a ScrollView: its layout object places cells and
// supplementary views (headers, footers) of sections of items; only the elements in the
// visible rectangle have views, the others wait in reuse queues by identifier. The data source
// gives the counts and the views, the delegate hears of selection (a tap selects one item).
//
// The layout is prepared again after reloadData(), after invalidateLayout() and when the width
// changes (as the layout decides); the counts are read from the data source then, and the
// content size comes from the layout.
class CollectionView : public ScrollView {
    Q_OBJECT
public:
    using CellFactory = std::function<CollectionViewCell*(const QString& reuseIdentifier)>;
    using SupplementaryFactory = std::function<CollectionReusableView*(const QString& reuseIdentifier)>;

    // Takes the layout over.
    explicit CollectionView(CollectionViewLayout* layout, QWidget* parent = nullptr);
    ~CollectionView() override;

    CollectionViewLayout* collectionViewLayout() const { return m_layout; }
    // Replaces (and deletes) the layout and lays out again.
    void setCollectionViewLayout(CollectionViewLayout* layout);

    CollectionViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(CollectionViewDataSource* dataSource);
    CollectionViewDelegate* collectionDelegate() const;
    // Also the scroll view's delegate.
    void setDelegate(CollectionViewDelegate* delegate);

    void registerCellFactory(const QString& reuseIdentifier, CellFactory factory);
    template <typename Cell>
    void registerClass(const QString& reuseIdentifier)
    {
        registerCellFactory(reuseIdentifier, [](const QString& id) { return new Cell(id); });
    }
    void registerSupplementaryViewFactory(const QString& kind, const QString& reuseIdentifier,
                                          SupplementaryFactory factory);
    template <typename View>
    void registerSupplementaryClass(const QString& kind, const QString& reuseIdentifier)
    {
        registerSupplementaryViewFactory(kind, reuseIdentifier, [](const QString& id) { return new View(id); });
    }
    // A waiting view, else a new one from the registered factory (nullptr when none is registered).
    CollectionViewCell* dequeueReusableCell(const QString& reuseIdentifier, const IndexPath& indexPath);
    CollectionReusableView* dequeueReusableSupplementaryView(const QString& kind, const QString& reuseIdentifier,
                                                             const IndexPath& indexPath);

    void reloadData();
    // The counts as the data source gave them at the last preparation of the layout.
    int numberOfSections() const { return int(m_itemCounts.size()); }
    int numberOfItemsInSection(int section) const;
    // The width the layout was last prepared for.
    double preparedWidth() const { return m_preparedWidth; }
    void setNeedsLayoutPreparation();
    // Prepares the layout when needed and places the visible elements now.
    void layoutIfNeeded();

    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForItemAtPoint(const QPointF& contentPoint);
    CollectionViewCell* cellForItemAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;
    QList<CollectionViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleItems() const;
    CollectionReusableView* supplementaryViewForElementKind(const QString& kind, const IndexPath& indexPath) const;

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    std::optional<IndexPath> indexPathForSelectedItem() const { return m_selected; }
    // Selects the item (dropping an earlier selection) without telling the delegate.
    void selectItemAtIndexPath(const IndexPath& indexPath);
    void deselectItemAtIndexPath(const IndexPath& indexPath);

    // Cells and supplementary views made so far (how many the view ever needed).
    int numberOfViewsMade() const { return m_viewsMade; }

protected:
    void layoutContent() override;
    void tapped(const QPointF& contentPoint) override;

private:
    struct ElementKey {
        QString kind; // empty for a cell
        IndexPath indexPath;
        bool operator<(const ElementKey& other) const
        {
            return kind != other.kind ? kind < other.kind : indexPath < other.indexPath;
        }
    };

    void prepare();
    bool isValid(const CollectionViewLayoutAttributes& attributes) const;
    CollectionReusableView* viewFor(const CollectionViewLayoutAttributes& attributes);
    void enqueue(const ElementKey& key, CollectionReusableView* view);
    void adopt(CollectionReusableView* view);
    void clearVisible();

    QPointer<CollectionViewLayout> m_layout;
    WeakDelegate<CollectionViewDataSource> m_dataSource;
    CollectionViewDelegate* m_collectionDelegate = nullptr;
    ReusePool<CollectionViewCell> m_cells;
    ReusePool<CollectionReusableView> m_supplementary; // identifiers prefixed by their kind
    QMap<ElementKey, QPointer<CollectionReusableView>> m_visible;
    std::vector<int> m_itemCounts;
    double m_preparedWidth = -1;
    bool m_needsPrepare = true;
    bool m_layingOut = false;
    bool m_allowsSelection = true;
    std::optional<IndexPath> m_selected;
    int m_viewsMade = 0;
};

} // namespace platform
