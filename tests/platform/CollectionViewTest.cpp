#include "platform/CollectionView.h"
#include "platform/CollectionViewDelegateFlowLayout.h"
#include "platform/CollectionViewFlowLayout.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

using namespace platform;

namespace {

class LabelCell : public CollectionViewCell {
public:
    explicit LabelCell(const QString& id)
        : CollectionViewCell(id)
        , label(new QLabel(contentView()))
    {
    }
    QLabel* label;
};

struct Grid : CollectionViewDataSource, CollectionViewDelegateFlowLayout {
    QList<int> counts{10};
    std::function<std::optional<QSizeF>(const IndexPath&)> size;
    QList<QString> events;
    bool refuseSelection = false;
    QList<QString> kindsAsked;

    int numberOfSectionsInCollectionView(CollectionView*) override { return int(counts.size()); }
    int numberOfItemsInSection(CollectionView*, int section) override { return counts.value(section); }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView* view, const IndexPath& path) override
    {
        auto* cell = static_cast<LabelCell*>(view->dequeueReusableCell(QStringLiteral("Cell"), path));
        cell->label->setText(QStringLiteral("%1-%2").arg(path.section).arg(path.row));
        return cell;
    }
    CollectionReusableView* viewForSupplementaryElementOfKind(CollectionView* view, const QString& kind,
                                                              const IndexPath& path) override
    {
        kindsAsked.append(kind);
        return view->dequeueReusableSupplementaryView(kind, QStringLiteral("Header"), path);
    }
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView*, CollectionViewFlowLayout*,
                                                 const IndexPath& path) override
    {
        return size ? size(path) : std::nullopt;
    }
    bool shouldSelectItemAtIndexPath(CollectionView*, const IndexPath&) override { return !refuseSelection; }
    void didSelectItemAtIndexPath(CollectionView*, const IndexPath& path) override
    {
        events.append(QStringLiteral("select %1").arg(path.row));
    }
    void didDeselectItemAtIndexPath(CollectionView*, const IndexPath& path) override
    {
        events.append(QStringLiteral("deselect %1").arg(path.row));
    }
};

struct GridView {
    explicit GridView(Grid& grid, CollectionViewLayout* layout = new CollectionViewFlowLayout)
        : view(layout)
    {
        view.resize(375, 667);
        view.registerClass<LabelCell>(QStringLiteral("Cell"));
        view.registerSupplementaryClass<CollectionReusableView>(CollectionViewLayout::ElementKindSectionHeader,
                                                                QStringLiteral("Header"));
        view.setDelegate(&grid);
        view.setDataSource(&grid);
        view.show();
    }
    CollectionViewFlowLayout* flow() { return static_cast<CollectionViewFlowLayout*>(view.collectionViewLayout()); }
    QRectF frame(int section, int row)
    {
        return view.layoutAttributesForItemAtIndexPath({section, row}).value_or(CollectionViewLayoutAttributes()).frame;
    }
    CollectionView view;
};

} // namespace

TEST(CollectionViewFlowLayout, ThreeTilesALineInsideTheContentInsetWithHeaderAndFooterSpace)
{
    // The station grid: content inset 7 left and right, tiles (W − 26) / 3 wide and 30 taller.
    Grid grid;
    GridView g(grid);
    g.view.setContentInset({0, 7, 0, 7});
    const double c = (375 - 26) / 3.0;
    g.flow()->setItemSize(QSizeF(c, c + 30));
    g.flow()->setMinimumInteritemSpacing(6);
    g.flow()->setMinimumLineSpacing(6);
    g.flow()->setHeaderReferenceSize(QSizeF(375, 17));
    g.flow()->setFooterReferenceSize(QSizeF(375, 17));

    const struct {
        int row;
        QPointF origin;
    } tiles[] = {
        {0, {0, 17}},
        {1, {c + 6, 17}},
        {2, {2 * c + 12, 17}},
        {3, {0, 17 + c + 36}},
        {9, {(361 - c) / 2, 17 + 3 * (c + 36)}}, // alone on its line: centred
    };
    for (const auto& t : tiles) {
        EXPECT_NEAR(g.frame(0, t.row).x(), t.origin.x(), 1e-9) << t.row;
        EXPECT_NEAR(g.frame(0, t.row).y(), t.origin.y(), 1e-9) << t.row;
        EXPECT_NEAR(g.frame(0, t.row).width(), c, 1e-9);
    }
    EXPECT_NEAR(g.view.contentSize().height(), 17 + 4 * (c + 30) + 3 * 6 + 17, 1e-9);
    EXPECT_EQ(g.view.contentSize().width(), 361);
    const auto header =
        g.flow()->layoutAttributesForSupplementaryViewOfKind(CollectionViewLayout::ElementKindSectionHeader, {0, 0});
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->frame, QRectF(0, 0, 361, 17));
    // Each shown once; the footer's kind has no registered view, so it stays without one.
    EXPECT_EQ(grid.kindsAsked,
              (QList<QString>{CollectionViewLayout::ElementKindSectionHeader,
                              CollectionViewLayout::ElementKindSectionFooter}));
    EXPECT_NE(g.view.supplementaryViewForElementKind(CollectionViewLayout::ElementKindSectionHeader, {0, 0}), nullptr);
}

TEST(CollectionViewFlowLayout, SpreadsShortLinesCentresItemsVerticallyAndTakesTheDelegatesSizes)
{
    Grid grid;
    grid.counts = {5, 0};
    // Widths 100 except item 2 (150): 100 + 10 + 100 fits 320 − 20, item 2 does not.
    grid.size = [](const IndexPath& path) { return QSizeF(path.row == 2 ? 150 : 100, path.row == 1 ? 60 : 40); };
    GridView g(grid);
    g.view.resize(320, 480);
    g.flow()->setSectionInset({5, 10, 5, 10});
    g.flow()->setMinimumInteritemSpacing(10);
    g.flow()->setMinimumLineSpacing(4);
    g.view.layoutIfNeeded();

    EXPECT_EQ(g.frame(0, 0), QRectF(10, 15, 100, 40)); // centred in the 60-high line
    EXPECT_EQ(g.frame(0, 1), QRectF(210, 5, 100, 60)); // spread to the line's right edge
    EXPECT_EQ(g.frame(0, 2), QRectF(10, 69, 150, 40));
    EXPECT_EQ(g.frame(0, 3), QRectF(210, 69, 100, 40)); // 150 + 10 + 100 ≤ 300, spread: gap 50
    EXPECT_EQ(g.frame(0, 4), QRectF(110, 113, 100, 40)); // alone: centred
    EXPECT_EQ(g.view.contentSize(), QSizeF(320, 158 + 10)); // empty section: its insets only
    EXPECT_FALSE(
        g.flow()->layoutAttributesForSupplementaryViewOfKind(CollectionViewLayout::ElementKindSectionHeader, {0, 0}));
    EXPECT_FALSE(g.view.layoutAttributesForItemAtIndexPath({1, 0}));
}

TEST(CollectionView, ShowsOnlyVisibleItemsAndReusesTheirCells)
{
    Grid grid;
    grid.counts = {1000};
    GridView g(grid);
    g.flow()->setItemSize(QSizeF(100, 100)); // 3 a line, 110 points a line
    g.view.layoutIfNeeded();
    const QList<IndexPath> first = g.view.indexPathsForVisibleItems();
    EXPECT_EQ(first.size(), 21); // 7 lines of 3 reach into 667 points
    const int made = g.view.numberOfViewsMade(); // the cells of the first screens
    for (double y = 0; y < g.view.maximumContentOffset().y(); y += 200)
        g.view.setContentOffset(QPointF(0, y));
    g.view.setContentOffset(g.view.maximumContentOffset());
    EXPECT_EQ(g.view.numberOfViewsMade(), made); // scrolling only reuses
    const IndexPath last{0, 999};
    LabelCell* cell = static_cast<LabelCell*>(g.view.cellForItemAtIndexPath(last));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->label->text(), QStringLiteral("0-999"));
    EXPECT_EQ(g.view.indexPathForCell(cell), last);
    EXPECT_EQ(g.view.frameInContent(cell), QRect(g.frame(0, 999).toRect()));
    for (CollectionViewCell* visible : g.view.visibleCells())
        EXPECT_TRUE(visible->isVisible());

    grid.counts = {2};
    g.view.reloadData();
    EXPECT_LE(g.view.indexPathsForVisibleItems().size(), 2);
}

TEST(CollectionView, ATapSelectsOneItemAndTellsTheDelegate)
{
    Grid grid;
    GridView g(grid);
    g.flow()->setItemSize(QSizeF(100, 100));
    g.view.layoutIfNeeded();
    auto tap = [&](int row) {
        QTest::mouseClick(g.view.contentView(), Qt::LeftButton, {}, g.frame(0, row).center().toPoint());
    };
    tap(1);
    tap(4);
    EXPECT_EQ(grid.events,
              (QList<QString>{QStringLiteral("select 1"), QStringLiteral("deselect 1"), QStringLiteral("select 4")}));
    EXPECT_EQ(g.view.indexPathForSelectedItem(), (IndexPath{0, 4}));
    EXPECT_TRUE(g.view.cellForItemAtIndexPath({0, 4})->isSelected());
    EXPECT_FALSE(g.view.cellForItemAtIndexPath({0, 1})->isSelected());

    grid.refuseSelection = true;
    tap(2);
    EXPECT_EQ(g.view.indexPathForSelectedItem(), (IndexPath{0, 4}));
    grid.refuseSelection = false;
    g.view.setAllowsSelection(false);
    tap(2);
    EXPECT_EQ(grid.events.size(), 3);

    g.view.reloadData();
    EXPECT_FALSE(g.view.indexPathForSelectedItem());
    EXPECT_FALSE(g.view.cellForItemAtIndexPath({0, 4})->isSelected());
}

namespace {

// A layout of its own: items on a diagonal, each a square of a tenth of the width.
class DiagonalLayout : public CollectionViewLayout {
public:
    int prepared = 0;
    void prepareLayout() override { ++prepared; }
    double side() const { return collectionView()->width() / 10.0; }
    QSizeF collectionViewContentSize() override
    {
        const int n = collectionView()->numberOfItemsInSection(0);
        return QSizeF(collectionView()->width(), n * side());
    }
    QList<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const QRectF&) override
    {
        QList<CollectionViewLayoutAttributes> all;
        for (int i = 0; i < collectionView()->numberOfItemsInSection(0); ++i)
            all.append(*layoutAttributesForItemAtIndexPath({0, i}));
        return all;
    }
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath& path) override
    {
        return CollectionViewLayoutAttributes::forCell(
            path, QRectF(path.row % 10 * side(), path.row * side(), side(), side()));
    }
};

} // namespace

TEST(CollectionView, TakesAnyLayoutAndPreparesItAgainWhenTheWidthChanges)
{
    Grid grid;
    grid.counts = {40};
    auto* diagonal = new DiagonalLayout;
    GridView g(grid, diagonal);
    g.view.resize(300, 400);
    g.view.layoutIfNeeded();
    EXPECT_EQ(g.view.contentSize(), QSizeF(300, 1200));
    EXPECT_EQ(g.view.indexPathsForVisibleItems().size(), 14); // 400 / 30, and the one the edge cuts
    EXPECT_EQ(g.view.frameInContent(g.view.cellForItemAtIndexPath({0, 3})), QRect(90, 90, 30, 30));
    EXPECT_EQ(g.view.indexPathForItemAtPoint(QPointF(95, 95)), (IndexPath{0, 3}));
    EXPECT_FALSE(g.view.indexPathForItemAtPoint(QPointF(5, 95)));

    const int before = diagonal->prepared;
    g.view.setContentOffset(QPointF(0, 100)); // scrolling prepares nothing
    EXPECT_EQ(diagonal->prepared, before);
    g.view.resize(200, 400);
    EXPECT_EQ(diagonal->prepared, before + 1);
    EXPECT_EQ(g.view.contentSize(), QSizeF(200, 800));

    QPointer<DiagonalLayout> gone(diagonal);
    g.view.setCollectionViewLayout(new CollectionViewFlowLayout);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(g.view.contentSize().width(), 200);
}
