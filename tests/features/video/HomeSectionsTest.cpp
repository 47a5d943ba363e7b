// The video home's sections: one routine lays each out from the screen's width (fractions
// kept) and gives the row's height; the tiles' frames, the category colours and the tiles'
// press colour.
#include "features/video/QNVidelCategoryView.h"
#include "features/video/QNVidelShortView.h"
#include "features/video/QNVidelVod_recomView.h"
#include "features/video/QNVideoBroadcast_recomView.h"
#include "features/video/QNVideoHomeCell2.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"
#include "services/station/QNVidelCategoryModel.h"
#include "tests/features/video/VideoTestSupport.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QWidget>

using videotest::ScreenWidth;
using videotest::section;

namespace {

template <typename Tile>
QList<QRectF> tileFrames(const QWidget& view)
{
    QList<QRectF> frames;
    for (Tile* tile : view.findChildren<Tile*>())
        frames.append(platform::ViewFrame::frame(tile));
    std::sort(frames.begin(), frames.end(),
              [](const QRectF& a, const QRectF& b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    return frames;
}

void expectNear(const QRectF& actual, const QRectF& expected, const char* what)
{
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
        const double w = (SW - 26) / 3.0;
        const double liveH = w / 196 * 148 + 50;
        const double vodH = w / 196 * 262 + 30;
        const double shortW = SW - 14;
        const double shortH = shortW * 9 / 16;
        const double catW = SW / 3.0;
        const double catH = catW / 212 * 198;

        QWidget live;
        EXPECT_NEAR(QNVideoHomeCell2::heightWithContentByView(&live, section(0, 5).get(), nullptr),
                    15 + 12 + liveH + 10 + liveH + 10, 1e-9);
        QList<QRectF> frames = tileFrames<QNVideoBroadcast_recomView>(live);
        ASSERT_EQ(frames.size(), 5);
        expectNear(frames[0], QRectF(7, 12, w, liveH), "live 0");
        expectNear(frames[2], QRectF(7 + 2 * (w + 6), 12, w, liveH), "live 2");
        expectNear(frames[4], QRectF(7 + (w + 6), 12 + liveH + 10, w, liveH), "live 4");
        expectNear(platform::ViewFrame::frame(&live), QRectF(0, 15, SW, 12 + liveH + 10 + liveH + 10), "live row");

        QWidget vod;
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
            expectNear(platform::ViewFrame::frame(tile->parentWidget()),
                       QRectF(7, 40 + (shortH + 10) * i, shortW, shortH), "short frame");
        }

        QWidget categories;
        EXPECT_NEAR(QNVideoHomeCell2::heightWithContentByView(&categories, section(3, 8).get(), nullptr), 27 + 3 * catH,
                    1e-9);
        frames = tileFrames<QNVidelCategoryView>(categories);
        ASSERT_EQ(frames.size(), 8);
        expectNear(frames[7], QRectF(catW, 2 * catH, catW, catH), "category 7");
    }
}

TEST(HomeSections, ThePartsNumbersOnA320PointScreen)
{
    ScreenWidth screen(320);
    QWidget view;
    EXPECT_DOUBLE_EQ(QNVideoHomeCell2::heightWithContent(section(0, 1).get()), 161);
    EXPECT_DOUBLE_EQ(QNVideoHomeCell2::heightWithContent(section(0, 5).get()), 295);
    QNVideoHomeCell2::heightWithContentByView(&view, section(1, 1).get(), nullptr);
    expectNear(tileFrames<QNVidelVod_recomView>(view).value(0), QRectF(7, 43, 98, 161), "vod");
    QWidget shorts;
    QNVideoHomeCell2::heightWithContentByView(&shorts, section(2, 1).get(), nullptr);
    EXPECT_DOUBLE_EQ(platform::ViewFrame::frame(shorts.findChild<QNVidelShortView*>()).height(), 172.125);
    QWidget categories;
    QNVideoHomeCell2::heightWithContentByView(&categories, section(3, 1).get(), nullptr);
    expectNear(tileFrames<QNVidelCategoryView>(categories).value(0), QRectF(0, 0, 106.67, 99.62), "category");

    // Empty sections end at their top; an unknown type gives nothing.
    EXPECT_DOUBLE_EQ(QNVideoHomeCell2::heightWithContent(section(1, 0).get()), 17);
    EXPECT_DOUBLE_EQ(QNVideoHomeCell2::heightWithContent(section(0, 0).get()), 15);
    EXPECT_DOUBLE_EQ(QNVideoHomeCell2::heightWithContent(section(5, 3).get()), 0);
}

TEST(HomeSections, CategoryColoursAndThePressColour)
{
    ScreenWidth screen(320);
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
    last->layoutIfNeeded();
    EXPECT_EQ(last->label()->text(), ". . .");
    EXPECT_TRUE(last->label()->styleSheet().contains(QStringLiteral("#5a9be0")));

    last->beginTouch(QPointF(5, 5));
    EXPECT_EQ(last->palette().color(QPalette::Window), QColor(0xe2, 0xe2, 0xe2));
    last->endTouch(QPointF(5, 5));
    EXPECT_EQ(last->palette().color(QPalette::Window), QColor(Qt::white));
}
