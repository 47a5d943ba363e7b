// The audio home's rows and tiles: geometry by screen width, the rebuild on every layout, the
// delegate of new rows only, and the category tiles of the earlier grid.
#include "features/audio/QNAudioAod_recomView.h"
#include "features/audio/QNAudioCategoryCollectionViewCell.h"
#include "features/audio/QNAudioCategoryView.h"
#include "features/audio/QNAudioHomeCell2.h"
#include "features/video/QNVidelCategoryView.h"
#include "features/video/QNVideoHeaderView.h"
#include "platform/ImageView.h"
#include "platform/TableView.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"
#include "services/station/QNAudioAod_recomModel.h"
#include "services/station/QNVidelCategoryModel.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

namespace {

// Checks the audio home row on its own and inside a table, then the older category tile and the
// grid cell that hosts it. Generated groups drive the row tests: type 3 yields category tiles, the
// other type used, 0, a header with picture tiles. A row gets its data first and its size second,
// and events must run before its tiles are looked up, because they are made during layout. The
// table test swaps the delegate between two reloads to tell a newly made row from a reused one.
std::shared_ptr<QNAudioGroupModel> group(int type, int n)
{
    auto g = std::make_shared<QNAudioGroupModel>();
    g->type = type;
    g->group_name = QStringLiteral("精品推荐");
    for (int i = 0; i < n; ++i) {
        if (type == 3) {
            auto c = std::make_shared<QNVidelCategoryModel>();
            c->category_name = QStringLiteral("分类%1").arg(i);
            c->index = i;
            // Only the last child is marked, so a group of five has isMore on index 4.
            c->isMore = i == n - 1;
            g->append(c);
        } else {
            auto item = std::make_shared<QNAudioAod_recomModel>();
            item->vod_id = QString::number(301 + i);
            item->index = i;
            g->append(item);
        }
    }
    return g;
}

// The row laid out at its own height on the table's width.
std::unique_ptr<QNAudioHomeCell2> laidOut(std::shared_ptr<QNAudioGroupModel> data, int width)
{
    auto cell = std::make_unique<QNAudioHomeCell2>();
    cell->setData(data);
    // Widgets have whole-number sizes, so a fractional height is rounded up: five categories at
    // width 320 need about 214.25 and get 215.
    cell->resize(width, int(std::ceil(QNAudioHomeCell2::heightWithContent(data.get()))));
    cell->show();
    testsupport::processEvents();
    return cell;
}

// Looks at direct children only, so widgets nested inside a tile are not counted. The tests index
// the result by tile position, which relies on tiles being added in order.
template <typename Tile>
QList<Tile*> tilesOf(QNAudioHomeCell2& cell)
{
    return cell.contentView()->findChildren<Tile*>(Qt::FindDirectChildrenOnly);
}

// Records the row's index at the moment of the call and answers true. The plain delegate used
// later in the reuse test overrides nothing, which gives the contrasting case.
struct Taps : QNAudioHomeCell2Delegate {
    bool audioHomeCell(QNAudioHomeCell2* cell) override
    {
        cells << cell->selectIndex();
        return true;
    }
    QList<int> cells;
};

} // namespace

TEST(AudioHomeRows, GeometryByScreenWidth)
{
    testsupport::ScreenWidth screen(320);
    struct Case {
        int type;
        int n;
        double height;
    };
    // A category tile is a third of the width, scaled by 198/212: 106.67 wide gives about 99.62
    // high.
    const double tile = 320.0 / 3 * 198 / 212;
    // Picture tiles stand four to a line of 112 above a fixed 58, so five items give 2 * 112 + 58
    // = 282. Categories stand three to a line, so five and six both need two lines.
    const Case cases[] = {{0, 0, 58}, {0, 4, 112 + 58}, {0, 5, 282}, {3, 5, 2 * tile + 15}, {3, 6, 2 * tile + 15}};
    for (const Case& c : cases)
        EXPECT_NEAR(QNAudioHomeCell2::heightWithContent(group(c.type, c.n).get()), c.height, 1e-9) << c.type << c.n;
    EXPECT_NEAR(QNAudioHomeCell2::heightWithContent(group(3, 5).get()), 214.25, 0.01);

    auto row = laidOut(group(0, 5), 320);
    // The content starts 15 down and takes the rest of the height, 282 - 15 = 267.
    EXPECT_EQ(row->contentView()->geometry(), QRect(0, 15, 320, 267));
    auto* header = row->contentView()->findChild<QNVideoHeaderView*>();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->geometry(), QRect(0, 0, 320, 40));
    const QList<QNAudioAod_recomView*> items = tilesOf<QNAudioAod_recomView>(*row);
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(platform::ViewFrame::frame(items.at(0)), QRectF(7, 43, 72, 102));
    // The step is 78, a 72 wide tile and a gap of 6. The fourth tile ends at 241 + 72 = 313,
    // leaving the same 7 at the right as at the left.
    EXPECT_EQ(platform::ViewFrame::frame(items.at(3)), QRectF(7 + 3 * 78, 43, 72, 102));
    // The fifth item wraps to the second line: 43 + 102 + a gap of 10 = 155.
    EXPECT_EQ(platform::ViewFrame::frame(items.at(4)), QRectF(7, 155, 72, 102));
    // Picture over the bottom 26 points of a tile.
    items.at(4)->layoutIfNeeded();
    EXPECT_EQ(items.at(4)->imageView()->geometry(), QRect(0, 0, 72, 76));
    EXPECT_EQ(items.at(4)->label()->geometry(), QRect(0, 76, 72, 26));

    auto categories = laidOut(group(3, 5), 320);
    const QList<QNVidelCategoryView*> tiles = tilesOf<QNVidelCategoryView>(*categories);
    ASSERT_EQ(tiles.size(), 5);
    EXPECT_FALSE(categories->contentView()->findChild<QNVideoHeaderView*>());
    // The frame keeps fractions that a widget's whole-number geometry would lose, hence the
    // tolerance of 1e-9. Index 4 is the second column of the second line.
    const QRectF fifth = platform::ViewFrame::frame(tiles.at(4));
    EXPECT_NEAR(fifth.x(), 320.0 / 3, 1e-9);
    EXPECT_NEAR(fifth.y(), tile, 1e-9);
    EXPECT_EQ(tiles.at(4)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 3); // label, two hairlines
}

namespace {

// A table of audio home rows whose cells are asked with the current delegate.
struct RowSource : platform::TableViewDataSource {
    int numberOfRowsInSection(platform::TableView*, int) override { return 2; }
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override
    {
        QNAudioHomeCell2* cell = QNAudioHomeCell2::cellWithTableView(table, delegate);
        // Row 0 gets one item and row 1 two, which is why two tiles are expected in row 1 below.
        cell->setData(group(0, 1 + path.row));
        return cell;
    }
    // Read each time a cell is asked for, so changing it takes effect at the next reload without a
    // new source.
    QNAudioHomeCell2Delegate* delegate = nullptr;
};

} // namespace

TEST(AudioHomeRows, ContentIsRebuiltEachLayoutAndOnlyANewRowGetsTheDelegate)
{
    testsupport::ScreenWidth screen(375);
    Taps first;
    Taps second;
    RowSource source;
    source.delegate = &first;
    platform::TableView table;
    table.resize(375, 600);
    table.setRowHeight(160);
    table.setDataSource(&source);
    table.reloadData();
    table.show();
    testsupport::processEvents();
    const int made = table.numberOfCellsMade();
    source.delegate = &second;
    table.reloadData();
    testsupport::processEvents();
    // The delegate check below proves something only if no new row was made, so the count is
    // compared first.
    EXPECT_EQ(table.numberOfCellsMade(), made) << "the rows were reused";
    auto* row = qobject_cast<QNAudioHomeCell2*>(table.cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->delegate(), &first);
    ASSERT_EQ(tilesOf<QNAudioAod_recomView>(*row).size(), 2);

    // Given the category row: only its tiles remain, however often it is laid out.
    row->setData(group(3, 4));
    testsupport::processEvents();
    EXPECT_TRUE(tilesOf<QNAudioAod_recomView>(*row).isEmpty());
    EXPECT_EQ(tilesOf<QNVidelCategoryView>(*row).size(), 4);
    // One point more than the row height of 160 forces another layout; tiles left over from the
    // previous one would raise the count above 4.
    row->resize(375, 161);
    testsupport::processEvents();
    EXPECT_EQ(tilesOf<QNVidelCategoryView>(*row).size(), 4);

    // A tap sets the index and tells the delegate; without an answering delegate it stays.
    row->clicked(tilesOf<QNVidelCategoryView>(*row).at(2));
    EXPECT_EQ(first.cells, QList<int>{2});
    QNAudioHomeCell2Delegate silent;
    row->setDelegate(&silent);
    row->clicked(tilesOf<QNVidelCategoryView>(*row).at(3));
    // The tap on tile 3 leaves the index at 2, from the tap that was answered.
    EXPECT_EQ(row->selectIndex(), 2);
    EXPECT_TRUE(second.cells.isEmpty());
}

TEST(AudioCategoryTiles, TheSixthTileShowsAnEllipsisAndTheGridCellHostsOne)
{
    testsupport::ScreenWidth screen(375);
    QNAudioCategoryView tile;
    EXPECT_TRUE(tile.testAttribute(Qt::WA_TransparentForMouseEvents)) << "no touches until the host allows";
    tile.resize(120, 90);
    tile.label()->setText(QStringLiteral("新闻"));
    tile.layoutIfNeeded();
    // At 120 by 90 the 40 point picture is centred, (120 - 40) / 2 = 40, with the label directly
    // below at 15 + 40 = 55. That leaves 15 free both above and below the pair.
    EXPECT_EQ(platform::ViewFrame::frame(tile.imageView()), QRectF(40, 15, 40, 40));
    EXPECT_EQ(platform::ViewFrame::frame(tile.label()), QRectF(10, 55, 100, 20));
    EXPECT_EQ(tile.label()->font().pixelSize(), 13);

    // Tags count from zero, so 5 is the sixth tile. The tile has already been laid out, so it is
    // marked again before the layout is asked for.
    platform::ViewTag::setTag(&tile, 5);
    tile.setNeedsLayout();
    tile.layoutIfNeeded();
    EXPECT_EQ(tile.label()->text(), ". . .");
    EXPECT_TRUE(tile.imageView()->isHidden());
    // With the picture hidden the label takes the whole tile, and the dots replace the name set
    // earlier.
    EXPECT_EQ(tile.label()->geometry(), tile.rect());
    EXPECT_TRUE(tile.label()->font().bold());

    QNAudioCategoryCollectionViewCell cell(QStringLiteral("Cell"));
    cell.resize(124, 89);
    cell.show();
    EXPECT_EQ(cell.customView()->geometry(), cell.rect());
    EXPECT_EQ(cell.customView()->parentWidget(), &cell);
}
