// The video home's sections: one routine lays each out from the screen's width (fractions
// kept) and gives the row's height; the tiles' frames, the category colours and the tiles'
// press colour.
#include "features/video/QNVidelCategoryView.h"
#include "features/video/QNVidelShortView.h"
#include "features/video/QNVidelVod_recomView.h"
#include "features/video/QNVideoBroadcast_recomView.h"
#include "features/video/QNVideoHeaderView.h"
#include "features/video/QNVideoHomeCell.h"
#include "features/video/QNVideoHomeCell2.h"
#include "platform/HairlineView.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"
#include "services/station/QNVidelCategoryModel.h"
#include "tests/features/video/VideoTestSupport.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QGraphicsDropShadowEffect>
#include <QWidget>

using videotest::ScreenWidth;
using videotest::section;

namespace {

// Checks the video home's layout by building sections of test data with `section(type, count)` and
// comparing the resulting tile frames with numbers worked out from the screen width.
// `QNVideoHomeCell2` goes from tile to row: it sizes the tiles, lays them into a plain widget and
// adds up the height. The earlier `QNVideoHomeCell` goes the other way, taking a fixed row height
// for the type and fitting the tiles into it. `tileFrames` collects the laid-out tiles in reading
// order, while other checks find a tile by its tag, which is its index in the section. A
// `ScreenWidth` has to be in force before either cell is asked.
template <typename Tile>
QList<QRectF> tileFrames(const QWidget& view)
{
    QList<QRectF> frames;
    for (Tile* tile : view.findChildren<Tile*>())
        frames.append(platform::ViewFrame::frame(tile));
    // Top to bottom, then left to right, so that frames[4] is the fifth tile however the widgets
    // were created. Tiles of one row must share exactly the same y for this to hold.
    std::sort(frames.begin(), frames.end(),
              [](const QRectF& a, const QRectF& b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    return frames;
}

void expectNear(const QRectF& actual, const QRectF& expected, const char* what)
{
    // The margin of 0.01 lets expected values be written with two decimals, such as 106.67 for 320
    // / 3.
    EXPECT_NEAR(actual.x(), expected.x(), 0.01) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 0.01) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 0.01) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 0.01) << what;
}

} // namespace

TEST(HomeSections, TileSizesAndRowHeightsFollowTheScreenWidth)
{
    for (const int SW : {320, 375, 414}) {
        SCOPED_TRACE(SW);
        ScreenWidth screen(SW);
        // Three tiles with 7 points at both edges and two gaps of 6 leave SW - 26. At 320 a tile
        // is 98 wide, which makes a live tile 74 + 50 = 124 high and a vod tile 131 + 30 = 161.
        const double w = (SW - 26) / 3.0;
        const double liveH = w / 196 * 148 + 50;
        const double vodH = w / 196 * 262 + 30;
        const double shortW = SW - 14;
        const double shortH = shortW * 9 / 16;
        const double catW = SW / 3.0;
        const double catH = catW / 212 * 198;

        QWidget live;
        // Five tiles, three to a row, make two rows: at 320 that is 15 + 12 + 124 + 10 + 124 + 10
        // = 295.
        EXPECT_NEAR(QNVideoHomeCell2::heightWithContentByView(&live, section(0, 5).get(), nullptr),
                    15 + 12 + liveH + 10 + liveH + 10, 1e-9);
        QList<QRectF> frames = tileFrames<QNVideoBroadcast_recomView>(live);
        ASSERT_EQ(frames.size(), 5);
        expectNear(frames[0], QRectF(7, 12, w, liveH), "live 0");
        expectNear(frames[2], QRectF(7 + 2 * (w + 6), 12, w, liveH), "live 2");
        // The fifth tile opens the second column of the second row, so it tests both the step
        // across, w + 6, and the step down, liveH + 10.
        expectNear(frames[4], QRectF(7 + (w + 6), 12 + liveH + 10, w, liveH), "live 4");
        // The row's view starts 15 points down, and its height leaves those 15 out: 280 at 320,
        // where the returned height is 295.
        expectNear(platform::ViewFrame::frame(&live), QRectF(0, 15, SW, 12 + liveH + 10 + liveH + 10), "live row");

        QWidget vod;
        // Four tiles need a second row for the last one alone. At 320 the height is 17 + 43 + 161
        // + 10 + 161 + 12 = 404, where the 43 make room above the first row.
        EXPECT_NEAR(QNVideoHomeCell2::heightWithContentByView(&vod, section(1, 4).get(), nullptr),
                    17 + 43 + vodH + 10 + vodH + 12, 1e-9);
        frames = tileFrames<QNVidelVod_recomView>(vod);
        ASSERT_EQ(frames.size(), 4);
        expectNear(frames[3], QRectF(7, 43 + vodH + 10, w, vodH), "vod 3");

        QWidget shorts;
        EXPECT_NEAR(QNVideoHomeCell2::heightWithContentByView(&shorts, section(2, 2).get(), nullptr),
                    17 + 40 + shortH + 10 + shortH + 12, 1e-9);
        const QList<QNVidelShortView*> tiles = shorts.findChildren<QNVidelShortView*>();
        ASSERT_EQ(tiles.size(), 2);
        for (QNVidelShortView* tile : tiles) {
            EXPECT_TRUE(tile->isHomepage());
            const int i = platform::ViewTag::tag(tile);
            // A short video sits inside a frame widget of its own, and that parent carries the
            // position in the section, so the parent is compared. The tag gives its place in the
            // column.
            expectNear(platform::ViewFrame::frame(tile->parentWidget()),
                       QRectF(7, 40 + (shortH + 10) * i, shortW, shortH), "short frame");
        }

        QWidget categories;
        // Eight categories in rows of three take three rows without gaps. Index 7 is in row 2 and
        // column 1, hence catW across and 2 * catH down.
        EXPECT_NEAR(QNVideoHomeCell2::heightWithContentByView(&categories, section(3, 8).get(), nullptr), 27 + 3 * catH,
                    1e-9);
        frames = tileFrames<QNVidelCategoryView>(categories);
        ASSERT_EQ(frames.size(), 8);
        expectNear(frames[7], QRectF(catW, 2 * catH, catW, catH), "category 7");
    }
}

TEST(HomeSections, SectionHeightsAndTileFramesOnA320PointScreen)
{
    ScreenWidth screen(320);
    QWidget view;
    // One live tile takes one row, 15 + 12 + 124 + 10 = 161; the five below take 295, the number
    // the formula above gives at this width.
    EXPECT_DOUBLE_EQ(QNVideoHomeCell2::heightWithContent(section(0, 1).get()), 161);
    EXPECT_DOUBLE_EQ(QNVideoHomeCell2::heightWithContent(section(0, 5).get()), 295);
    QNVideoHomeCell2::heightWithContentByView(&view, section(1, 1).get(), nullptr);
    expectNear(tileFrames<QNVidelVod_recomView>(view).value(0), QRectF(7, 43, 98, 161), "vod");
    QWidget shorts;
    QNVideoHomeCell2::heightWithContentByView(&shorts, section(2, 1).get(), nullptr);
    // (320 - 14) * 9 / 16 = 172.125. The fraction must survive: a height rounded to a whole widget
    // size would fail here.
    EXPECT_DOUBLE_EQ(platform::ViewFrame::frame(shorts.findChild<QNVidelShortView*>()).height(), 172.125);
    QWidget categories;
    QNVideoHomeCell2::heightWithContentByView(&categories, section(3, 1).get(), nullptr);
    expectNear(tileFrames<QNVidelCategoryView>(categories).value(0), QRectF(0, 0, 106.67, 99.62), "category");

    // Empty sections end at their top; an unknown type gives nothing.
    EXPECT_DOUBLE_EQ(QNVideoHomeCell2::heightWithContent(section(1, 0).get()), 17);
    // With no tiles only the space above the section is left, 15 for live and 17 for vod; the room
    // for a header and the bottom margin are not added.
    EXPECT_DOUBLE_EQ(QNVideoHomeCell2::heightWithContent(section(0, 0).get()), 15);
    EXPECT_DOUBLE_EQ(QNVideoHomeCell2::heightWithContent(section(5, 3).get()), 0);
}

TEST(HomeSections, BothHomeCellsAreWhiteCardsWithAHalfPointBorderAndAFaintShadow)
{
    QNVideoHomeCell2 cell2;
    QNVideoHomeCell cell;
    // Both cells are cast to their common base so that one loop can hold them to the same look.
    for (platform::TableViewCell* c : {static_cast<platform::TableViewCell*>(&cell2), static_cast<platform::TableViewCell*>(&cell)}) {
        auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(c->contentView()->graphicsEffect());
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->offset(), QPointF(0, 0.5));
        EXPECT_DOUBLE_EQ(shadow->blurRadius(), 0.5);
        // An alpha of 51 out of 255 is a fifth of full strength.
        EXPECT_EQ(shadow->color(), QColor(0, 0, 0, 51));
        // Half a point: one pixel of #bcbcbc at half strength over the white card.
        c->resize(320, 100);
        const QImage picture = c->contentView()->grab(QRect(0, 0, 20, 20)).toImage();
        // Half strength mixes 0xbc, 188, evenly with the white 255 under it, about 221. The point
        // lies on the top edge, and the one checked next lies inside, where the card must be pure
        // white.
        EXPECT_NEAR(picture.pixelColor(10, 0).red(), (0xbc + 255) / 2, 3);
        EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::white));
    }
}

TEST(HomeSections, CategoryColoursAndThePressColour)
{
    ScreenWidth screen(320);
    // Seven ordinary categories take the indexes 0 to 6, so the extra tile gets index 7 and is
    // found by that tag below.
    auto group = section(3, 7);
    auto more = std::make_shared<QNVidelCategoryModel>();
    more->isMore = true;
    more->index = 7;
    group->append(more);
    QWidget view;
    QNVideoHomeCell2::heightWithContentByView(&view, group.get(), nullptr);
    QNVidelCategoryView* last = nullptr;
    for (QNVidelCategoryView* tile : view.findChildren<QNVidelCategoryView*>()) {
        if (platform::ViewTag::tag(tile) == 7)
            last = tile;
    }
    ASSERT_NE(last, nullptr);
    // The view is never shown, so the layout is run by hand before the label is read.
    last->layoutIfNeeded();
    EXPECT_EQ(last->label()->text(), ". . .");
    EXPECT_TRUE(last->label()->styleSheet().contains(QStringLiteral("#5a9be0")));

    last->beginTouch(QPointF(5, 5));
    // The grey lasts only as long as the touch; the end of it must bring back white, or a tapped
    // tile would stay grey when the user returns.
    EXPECT_EQ(last->palette().color(QPalette::Window), QColor(0xe2, 0xe2, 0xe2));
    last->endTouch(QPointF(5, 5));
    EXPECT_EQ(last->palette().color(QPalette::Window), QColor(Qt::white));
}

namespace {

// Counts the section events it hears.
class SectionEvents : public QObject, public QNVideoHomeCell2Delegate {
public:
    // The comma counts the event first and then returns true.
    bool videoHomeCell(QNVideoHomeCell2*) override { return ++tiles, true; }
    bool videoHomeMore(QNVideoHomeCell2*) override { return ++more, true; }
    bool videoHomeCellPraise(QNVideoHomeCell2*) override { return ++praises, true; }
    bool videoHomeCellShare(QNVideoHomeCell2*) override { return ++shares, true; }
    int tiles = 0, more = 0, praises = 0, shares = 0;
};

} // namespace

TEST(HomeSections, TheEarlierCellFitsEachSectionIntoItsFixedRow)
{
    ScreenWidth screen(320);
    const double W = 320;
    // Row heights are fixed fractions of the width: at 320 live gets 260 and vod 380, however many
    // tiles there are. The fourth tile is the first of the second row, 8 points below the row
    // above it for live and vod (106.5 + 8 = 114.5) and directly below it for categories.
    const struct {
        int type, children;
        double rowHeight;
        bool header;
        QRectF firstTile; // in the content view, which starts 15 points down
        QRectF fourthTile;
    } cases[] = {
        {0, 5, W / 16 * 13, false, {8, 13, 290 / 3.0, 106.5}, {8, 13 + 114.5, 290 / 3.0, 106.5}},
        {1, 4, W / 16 * 19, true, {8, 43, 290 / 3.0, 152.5}, {8, 43 + 160.5, 290 / 3.0, 152.5}},
        // The row stands on whole points (197), so its content is 182 high.
        {3, 7, (W / 3 * 2) / 214 * 198, false, {0, 0, W / 3, 91}, {0, 91, W / 3, 91}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto group = section(c.type, c.children);
        EXPECT_DOUBLE_EQ(QNVideoHomeCell::heightWithContent(group.get()), c.rowHeight);
        SectionEvents events;
        QNVideoHomeCell* cell = QNVideoHomeCell::cellWithTableView(nullptr, &events);
        // The height loses its fraction here, as a widget has whole sizes: the categories' 197.38
        // becomes 197. The tiles are fitted into this height, so 182 remain after the top 15 and
        // each of two rows gets 91.
        cell->resize(int(W), int(c.rowHeight));
        cell->setData(group);
        EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("QNVideoHomeCell"));
        EXPECT_EQ(cell->contentView()->geometry(), QRect(0, 15, 320, int(c.rowHeight) - 15));
        EXPECT_EQ(cell->headerView()->isVisibleTo(cell), c.header);
        QList<QRectF> frames;
        QList<platform::Control*> tiles;
        // Only direct children are taken, so controls inside a tile are not counted. The header is
        // a control too and has to be left out by hand.
        for (QWidget* child : cell->contentView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            auto* tile = qobject_cast<platform::Control*>(child);
            if (tile && child != cell->headerView())
                tiles.append(tile);
        }
        // Ordered by tag, so that tiles.at(3) is the section's fourth item, the one `selectIndex`
        // must name after the tap.
        std::sort(tiles.begin(), tiles.end(),
                  [](QWidget* a, QWidget* b) { return platform::ViewTag::tag(a) < platform::ViewTag::tag(b); });
        ASSERT_EQ(tiles.size(), c.children);
        expectNear(platform::ViewFrame::frame(tiles.at(0)), c.firstTile, "first");
        expectNear(platform::ViewFrame::frame(tiles.at(3)), c.fourthTile, "fourth");
        // Sends the tile's signal directly, which tests the cell's wiring without depending on
        // where a mouse click would land.
        emit tiles.at(3)->touchUpInside(QPointF(5, 5));
        EXPECT_EQ(events.tiles, 1);
        EXPECT_EQ(cell->selectIndex(), 3);
        if (c.header) {
            emit cell->headerView()->touchUpInside(QPointF(5, 5));
            EXPECT_EQ(events.more, 1);
        }
        // Categories draw one hairline across and two upright instead of lines per tile.
        const QList<platform::HairlineView*> lines = cell->contentView()->findChildren<platform::HairlineView*>();
        EXPECT_EQ(lines.size(), c.type == 3 ? 3 : 0);
        testsupport::saveWidgetPicture(cell, QStringLiteral("video-home-earlier-cell-%1").arg(c.type));
        // The cell was made without a table view, so the test itself has to delete it.
        delete cell;
    }

    // Short videos: a header, frames of half the row less 30, not marked as the home page's;
    // a praise is passed on, a share is not.
    auto shorts = section(2, 2);
    const double rowHeight = W / 17 * 22;
    EXPECT_DOUBLE_EQ(QNVideoHomeCell::heightWithContent(shorts.get()), rowHeight);
    SectionEvents events;
    QNVideoHomeCell cell;
    cell.setDelegate(&events);
    cell.resize(int(W), int(rowHeight));
    cell.setData(shorts);
    const QList<QNVidelShortView*> views = cell.contentView()->findChildren<QNVidelShortView*>();
    ASSERT_EQ(views.size(), 2);
    // 320 / 17 * 22 is 414.12 and becomes 414; less 15 that is 399, half of it 199.5, less 30
    // gives 169.5. The second frame then starts at 40 + 177.5 = 217.5.
    const double d = (int(rowHeight) - 15) / 2.0 - 30;
    for (QNVidelShortView* view : views) {
        EXPECT_FALSE(view->isHomepage());
        const int i = platform::ViewTag::tag(view);
        expectNear(platform::ViewFrame::frame(view->parentWidget()), QRectF(8, 40 + (d + 8) * i, 304, d), "short");
    }
    EXPECT_TRUE(cell.videlShortViewPraise(views.at(1)));
    EXPECT_FALSE(cell.videlShortViewShare(views.at(1)));
    EXPECT_EQ(events.praises, 1);
    EXPECT_EQ(events.shares, 0);

    // No children or another type: a row of no height.
    EXPECT_EQ(QNVideoHomeCell::heightWithContent(section(1, 0).get()), 0);
    EXPECT_EQ(QNVideoHomeCell::heightWithContent(section(5, 3).get()), 0);
}
