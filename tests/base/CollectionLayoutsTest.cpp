#include "base/MKMasonryViewLayout.h"
#include "base/MKMasonryViewLayoutDelegate.h"
#include "base/ZRCollectionViewDelegateRatioRectangularLayout.h"
#include "base/ZRRatioRectangularCollectionViewLayout.h"
#include "platform/CollectionView.h"

#include <gtest/gtest.h>

using namespace platform;
using Layout = ZRRatioRectangularCollectionViewLayout;

namespace {

struct Tile {
    double fraction = 1.0 / 3;
    std::optional<double> ratio = 0.76;
    int gaps = 2;
    int top = Layout::NeighbourUnset;
    int left = Layout::NeighbourUnset;
};

// A grid page: tiles per section, section ratios, and optional per-section answers.
struct Grid : CollectionViewDataSource, ZRCollectionViewDelegateRatioRectangularLayout {
    QList<QList<Tile>> sections{{Tile{}}};
    QList<double> sectionRatios{1.8};
    std::optional<double> sectionSpacing;

    int numberOfSectionsInCollectionView(CollectionView*) override { return int(sections.size()); }
    int numberOfItemsInSection(CollectionView*, int s) override { return int(sections.value(s).size()); }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView*, const IndexPath&) override
    {
        return new CollectionViewCell;
    }
    Tile tile(const IndexPath& p) const { return sections.value(p.section).value(p.row); }

    std::optional<double> itemWidthRadioOfContentForItemAtIndexPath(CollectionView*, Layout*,
                                                                    const IndexPath& p) override
    {
        return tile(p).fraction;
    }
    std::optional<double> itemWidthHeightRadioForItemAtIndexPath(CollectionView*, Layout*, const IndexPath& p) override
    {
        return tile(p).ratio;
    }
    std::optional<int> interitemSpacingCountAtIndexPath(CollectionView*, Layout*, const IndexPath& p) override
    {
        return tile(p).gaps;
    }
    std::optional<double> sectionWidthHeightRadioForSectionAtIndex(CollectionView*, Layout*, int s) override
    {
        return sectionRatios.value(s);
    }
    std::optional<double> interitemSpacingForSectionAtIndex(CollectionView*, Layout*, int) override
    {
        return sectionSpacing;
    }
    std::optional<int> topNeighbourRowOfItemAtIndexPath(CollectionView*, Layout*, const IndexPath& p) override
    {
        return tile(p).top;
    }
    std::optional<int> leftNeighbourRowOfItemAtIndexPath(CollectionView*, Layout*, const IndexPath& p) override
    {
        return tile(p).left;
    }
};

struct RatioGrid {
    RatioGrid()
        : layout(new Layout)
        , view(layout)
    {
        view.resize(320, 568);
        layout->setSectionInset({8, 7, 8, 6});
        layout->setLineSpacing(2);
        layout->setInteritemSpacing(2);
    }
    void use(Grid& g)
    {
        view.setDelegate(&g);
        view.setDataSource(&g);
    }
    QRectF frame(int section, int row) { return layout->layoutAttributesForItemAtIndexPath({section, row})->frame; }
    Layout* layout;
    CollectionView view;
};

} // namespace

TEST(RatioRectangularLayout, SectionAndTileSizesFollowTheRatiosAndTheLayoutsSpacing)
{
    Grid grid;
    RatioGrid g;
    g.use(grid);
    EXPECT_EQ(g.layout->contentWidthForSection(0), 307);
    EXPECT_DOUBLE_EQ(g.layout->contentHeightForSection(0), 307 / 1.8);
    EXPECT_DOUBLE_EQ(g.layout->heightForSectionAtIndex(0), 307 / 1.8 + 16);
    EXPECT_DOUBLE_EQ(g.layout->collectionViewContentSize().height(), 307 / 1.8 + 16);
    EXPECT_EQ(g.layout->collectionViewContentSize().width(), 320);
    EXPECT_DOUBLE_EQ(g.frame(0, 0).width(), 101);
    EXPECT_DOUBLE_EQ(g.frame(0, 0).height(), 101 / 0.76);
    EXPECT_EQ(g.frame(0, 0).topLeft(), QPointF(7, 8));

    // The gaps are the layout's spacing, not the section's answer.
    grid.sectionSpacing = 5;
    EXPECT_DOUBLE_EQ(g.frame(0, 0).width(), 101);

    // Ratios of 0 or less give no height; a delegate without an answer gives the layout's ratio.
    const struct {
        std::optional<double> tileRatio;
        double sectionRatio;
        double tileHeight;
        double contentHeight;
    } ratios[] = {{0, 0, 0, 0}, {-1, -2, 0, 0}, {std::nullopt, 1.8, 101, 307 / 1.8}};
    for (const auto& r : ratios) {
        grid.sections[0][0].ratio = r.tileRatio;
        grid.sectionRatios[0] = r.sectionRatio;
        EXPECT_DOUBLE_EQ(g.frame(0, 0).height(), r.tileHeight);
        EXPECT_DOUBLE_EQ(g.layout->contentHeightForSection(0), r.contentHeight);
    }
}

TEST(RatioRectangularLayout, TilesSitBesideBelowOrAfterTheirNeighbours)
{
    Grid grid;
    // 0: first tile; 1: flows right of 0; 2: at the left edge below 0; 3: right of 2 and below
    // 1; 4: flows after 3; 5: flows after 4 onto a new line; 6: at the top edge right of 5.
    Tile wide{1.0 / 3, 1, 2};
    grid.sections = {{wide, wide, Tile{1.0 / 3, 1, 2, 0, Layout::NeighbourNone}, Tile{1.0 / 3, 1, 2, 1, 2},
                      Tile{0.5, 1, 0}, Tile{0.75, 1, 0}, Tile{0.1, 1, 0, Layout::NeighbourNone, 5}}};
    RatioGrid g;
    g.use(grid);
    EXPECT_EQ(g.frame(0, 0), QRectF(7, 8, 101, 101));
    // Half a point more than the right edge, then the spacing.
    EXPECT_EQ(g.frame(0, 1), QRectF(7 + 101 + 0.5 + 2, 8, 101, 101));
    EXPECT_EQ(g.frame(0, 2), QRectF(7, 8 + 101 + 2, 101, 101));
    EXPECT_EQ(g.frame(0, 3), QRectF(7 + 101 + 2, 8 + 101 + 2, 101, 101));
    // Tile 4 (153.5 wide): 211 + 2 + half its width stays within W, so it stays on the line
    // although it reaches past W; tile 5 (230.25 wide) would not, and starts a new line.
    EXPECT_EQ(g.frame(0, 4), QRectF(211 + 0.5 + 2, 111, 153.5, 153.5));
    EXPECT_EQ(g.frame(0, 5), QRectF(7, 111 + 153.5 + 2, 230.25, 230.25));
    EXPECT_EQ(g.frame(0, 6).topLeft(), QPointF(7 + 230.25 + 2, 8));
    EXPECT_EQ(g.layout->positionUnsetItemXOffsetAtIndexPath({0, 1}), 7 + 101 + 0.5 + 2);
    EXPECT_EQ(g.layout->positionUnsetItemYOffsetAtIndexPath({0, 5}), 111 + 153.5 + 2);

    // The flow rule looks at the whole width W, not at the right edge of the content area:
    // tile 0 ends at 283.3, and 283.3 + 2 + 61.4 / 2 = 316 passes the content edge (314) yet
    // stays within W (320); a tile of 0.3 (283.3 + 2 + 46.05 = 331.35) wraps.
    grid.sections = {{Tile{0.9, 1, 0}, Tile{0.2, 1, 0}}};
    EXPECT_EQ(g.frame(0, 1).y(), 8);
    grid.sections = {{Tile{0.9, 1, 0}, Tile{0.3, 1, 0}}};
    EXPECT_EQ(g.frame(0, 1).y(), 8 + 276.3 + 2);

    // Tiles that name each other, or tiles that do not exist, still get a place.
    grid.sections = {{Tile{0.3, 1, 0, 1, Layout::NeighbourUnset}, Tile{0.3, 1, 0, 0, 0}, Tile{0.3, 1, 0, 7, -9}}};
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(std::isfinite(g.frame(0, row).y())) << row;
}

TEST(RatioRectangularLayout, HeadersFootersAndEveryElementWhateverTheRectangle)
{
    Grid grid;
    grid.sections = {{Tile{}}, {Tile{}, Tile{}}};
    grid.sectionRatios = {1.8, 2};
    RatioGrid g;
    g.use(grid);
    g.layout->setHeaderReferenceSize(QSizeF(10, 0));
    g.layout->setFooterReferenceSize(QSizeF(10, 20));
    const QString header = CollectionViewLayout::ElementKindSectionHeader;
    const QString footer = CollectionViewLayout::ElementKindSectionFooter;
    EXPECT_FALSE(g.layout->layoutAttributesForSupplementaryViewOfKind(header, {0, 0}));
    const double first = g.layout->heightForSectionAtIndex(0);
    EXPECT_DOUBLE_EQ(first, 8 + 8 + 307 / 1.8 + 20);
    g.layout->setHeaderReferenceSize(QSizeF(10, 30));
    const double withHeader = g.layout->heightForSectionAtIndex(0);
    const auto header1 = g.layout->layoutAttributesForSupplementaryViewOfKind(header, {1, 0});
    ASSERT_TRUE(header1);
    EXPECT_EQ(header1->frame, QRectF(0, withHeader, 320, 30)); // the whole width W
    const auto footer0 = g.layout->layoutAttributesForSupplementaryViewOfKind(footer, {0, 0});
    EXPECT_EQ(footer0->frame, QRectF(0, 30 + 16 + 307 / 1.8, 320, 20));
    EXPECT_DOUBLE_EQ(g.layout->sectionContentOffsetAtIndex(1), withHeader + 30 + 8);

    const QList<CollectionViewLayoutAttributes> all =
        g.layout->layoutAttributesForElementsInRect(QRectF(-1000, -1000, 1, 1));
    QStringList order;
    for (const CollectionViewLayoutAttributes& a : all)
        order.append(QStringLiteral("%1%2.%3")
                         .arg(a.isCell() ? QStringLiteral("t") : a.representedElementKind.right(6))
                         .arg(a.indexPath.section)
                         .arg(a.indexPath.row));
    EXPECT_EQ(order, (QStringList{"t0.0", "Header0.0", "Footer0.0", "t1.0", "t1.1", "Header1.0", "Footer1.0"}));
}

namespace {

struct Tiles : CollectionViewDataSource, MKMasonryViewLayoutDelegate {
    QList<QList<double>> heights{{50, 80, 60, 40}};
    int numberOfSectionsInCollectionView(CollectionView*) override { return int(heights.size()); }
    int numberOfItemsInSection(CollectionView*, int s) override { return int(heights.value(s).size()); }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView*, const IndexPath&) override
    {
        return new CollectionViewCell;
    }
    double heightForItemAtIndexPath(CollectionView*, MKMasonryViewLayout*, const IndexPath& p) override
    {
        return heights[p.section][p.row];
    }
};

} // namespace

TEST(MasonryLayout, ThreeColumnsFilledInTurnAcrossSections)
{
    Tiles tiles;
    auto* layout = new MKMasonryViewLayout;
    layout->setNumberOfColumns(5); // reset to 3 by every preparation
    layout->setInterItemSpacing(9);
    CollectionView view(layout);
    view.resize(320, 480);
    view.setDelegate(&tiles);
    view.setDataSource(&tiles);
    view.layoutIfNeeded();
    EXPECT_EQ(layout->numberOfColumns(), 3u);
    EXPECT_EQ(layout->interItemSpacing(), 2);
    auto frame = [&](int s, int r) { return layout->layoutAttributesForItemAtIndexPath({s, r})->frame; };
    EXPECT_EQ(frame(0, 0), QRectF(2, 0, 104, 50));
    EXPECT_EQ(frame(0, 1), QRectF(108, 0, 104, 80));
    EXPECT_EQ(frame(0, 2), QRectF(214, 0, 104, 60));
    EXPECT_EQ(frame(0, 3), QRectF(2, 52, 104, 40));
    EXPECT_EQ(view.contentSize(), QSizeF(320, 94));

    // The turn goes on in the next section, whatever the columns' heights.
    tiles.heights = {{50, 80}, {10, 10}};
    view.reloadData();
    view.layoutIfNeeded();
    EXPECT_EQ(frame(1, 0), QRectF(214, 0, 104, 10));
    EXPECT_EQ(frame(1, 1), QRectF(2, 52, 104, 10));
    EXPECT_EQ(view.contentSize(), QSizeF(320, 82)); // column 1: 80 and its gap

    const QList<CollectionViewLayoutAttributes> inRect =
        layout->layoutAttributesForElementsInRect(QRectF(0, 60, 320, 10));
    ASSERT_EQ(inRect.size(), 2); // (0,1) reaches down to 80, (1,1) spans 52 to 62
}
