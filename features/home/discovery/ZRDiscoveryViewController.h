#pragma once

#include "base/GWAppBaseViewController.h"
#include "base/ZRCollectionViewDelegateRatioRectangularLayout.h"
#include "features/home/discovery/ZRDiscoveryItem.h"
#include "features/home/discovery/ZRRatioRectangularSectionPosition.h"
#include "platform/CollectionView.h"

#include <QPointer>

// The city edition's directory of built-in features: four titled sections of picture tiles,
// each at a fixed place given as ratios, opening a feature's home page when tapped. Every page
// it opens is pushed on its navigation controller with the bottom bar hidden.
class ZRDiscoveryViewController : public GWAppBaseViewController,
                                  public platform::CollectionViewDataSource,
                                  public ZRCollectionViewDelegateRatioRectangularLayout {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ZRDiscoveryViewController(QObject* parent = nullptr);
    ~ZRDiscoveryViewController() override;

    platform::CollectionView* collectionView() const { return m_collectionView; }
    QList<ZRRatioRectangularSectionPosition> positions() const { return m_positions; }
    QList<QList<ZRDiscoveryItem>> items() const { return m_items; }
    ZRDiscoveryItem itemAtIndexPath(const platform::IndexPath& indexPath) const;
    ZRRatioRectangularItemPosition positonAtIndexPath(const platform::IndexPath& indexPath) const;

    // What both discovery pages do when they have appeared: the grid's insets become the
    // page's layout guides (10 points more at the top), and a grid resting at its old top
    // moves to the new one, so that no row starts under the navigation bar.
    static void insetGridBelowTheBars(platform::ViewController* page, platform::ScrollView* grid);

    // Data source.
    int numberOfSectionsInCollectionView(platform::CollectionView* collectionView) override;
    int numberOfItemsInSection(platform::CollectionView* collectionView, int section) override;
    platform::CollectionViewCell* cellForItemAtIndexPath(platform::CollectionView* collectionView,
                                                         const platform::IndexPath& indexPath) override;
    // Delegate.
    bool shouldSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                     const platform::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                  const platform::IndexPath& indexPath) override;
    // Ratio layout, every answer from the position records.
    std::optional<double> sectionWidthHeightRadioForSectionAtIndex(CollectionView*, Layout*, int section) override;
    std::optional<double> itemWidthRadioOfContentForItemAtIndexPath(CollectionView*, Layout*,
                                                                    const IndexPath& indexPath) override;
    std::optional<double> itemWidthHeightRadioForItemAtIndexPath(CollectionView*, Layout*,
                                                                 const IndexPath& indexPath) override;
    std::optional<int> interitemSpacingCountAtIndexPath(CollectionView*, Layout*, const IndexPath& indexPath) override;
    std::optional<int> lineSpacingCountAtIndexPath(CollectionView*, Layout*, const IndexPath& indexPath) override;
    std::optional<int> topNeighbourRowOfItemAtIndexPath(CollectionView*, Layout*, const IndexPath& indexPath) override;
    std::optional<int> leftNeighbourRowOfItemAtIndexPath(CollectionView*, Layout*, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void createLayout();
    void createItems();
    void openViolationQueries();

    QPointer<platform::CollectionView> m_collectionView;
    QList<ZRRatioRectangularSectionPosition> m_positions;
    QList<QList<ZRDiscoveryItem>> m_items;
};
