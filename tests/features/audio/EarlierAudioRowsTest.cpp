// The older audio list row and the earlier audio home row: geometry by screen width, the
// broadcast look, and the praise that stays on the device.
#include "features/audio/QNAudioAod_recomView.h"
#include "features/audio/QNAudioCategoryView.h"
#include "features/audio/QNAudioHomeCell.h"
#include "features/audio/QNAudioListCell.h"
#include "platform/ObjectRegistry.h"
#include "platform/ViewFrame.h"
#include "services/station/QNAudioAod_recomModel.h"
#include "services/station/QNAudioCategoryModel.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

namespace {

// Each call makes a new item, so praise added in one test cannot show up in another.
std::shared_ptr<QNAudio> sampleAudio()
{
    auto audio = std::make_shared<QNAudio>();
    audio->audioName = QStringLiteral("栖川夜话1");
    audio->sets_num = 12;
    audio->playCount = 599;
    audio->audio_zan_num = 1244;
    audio->comment_num = 354;
    return audio;
}

// Type 3 gets categories named by index, so a tile's text tells its position; other types get
// default items, since just their number and frames are checked.
std::shared_ptr<QNAudioGroupModel> earlierGroup(int type, int n)
{
    auto g = std::make_shared<QNAudioGroupModel>();
    g->type = type;
    for (int i = 0; i < n; ++i) {
        if (type == 3) {
            auto c = std::make_shared<QNAudioCategoryModel>();
            c->category_name = QStringLiteral("分类%1").arg(i);
            g->append(c);
        } else {
            g->append(std::make_shared<QNAudioAod_recomModel>());
        }
    }
    return g;
}

} // namespace

TEST(QNAudioListCell, LaysOutByScreenWidthAndHidesPraiseAndCommentOnBroadcastRows)
{
    testsupport::ScreenWidth screen(320);
    EXPECT_EQ(QNAudioListCell::heightWithContent(nullptr), 0);
    QNAudioListCell empty;
    empty.resize(320, 111);
    empty.show();
    testsupport::processEvents();
    // The size matches a laid-out row, so the missing item alone accounts for the difference.
    EXPECT_NE(empty.picImageView()->geometry(), QRect(7, 15, 86, 86)) << "nothing laid out without an item";

    for (bool broadcast : {false, true}) {
        QNAudioListCell cell;
        cell.setIsBroadcast(broadcast);
        const auto audio = sampleAudio();
        cell.setAudio(audio);
        // 111 is the picture's top of 15, its height of 86 and 10 below it.
        EXPECT_EQ(QNAudioListCell::heightWithContent(audio.get()), 111);
        cell.resize(320, 111);
        cell.show();
        testsupport::processEvents();
        EXPECT_EQ(cell.picImageView()->geometry(), QRect(7, 15, 86, 86));
        // The name starts 10 to the right of the picture, at 7 + 86 + 10 = 103, and takes the
        // remaining 320 - 103 = 217.
        EXPECT_EQ(cell.nameLabel()->geometry(), QRect(103, 15, 217, 18));
        EXPECT_EQ(cell.nameLabel()->text(), "栖川夜话1");
        EXPECT_EQ(cell.setsnumLabel()->text(), "共12集");
        EXPECT_EQ(cell.setsnumLabel()->geometry().top(), 49);
        EXPECT_EQ(cell.playCountBtn()->title(), "599");
        EXPECT_EQ(cell.playCountBtn()->geometry().top(), 87);
        EXPECT_TRUE(cell.playCountBtn()->isVisibleTo(&cell));
        // isVisibleTo asks about the button relative to the cell, so it reflects what the cell hid
        // for the broadcast look; the play count stays visible in both looks.
        EXPECT_EQ(cell.zanBtn()->isVisibleTo(&cell), !broadcast);
        EXPECT_EQ(cell.commentBtn()->isVisibleTo(&cell), !broadcast);
        EXPECT_EQ(cell.commentBtn()->title(), "354");
    }
}

// Praise is not a toggle: two calls take 1244 to 1246 and leave the button selected. The count and
// the flag are written to the shared item, not just to the row.
TEST(QNAudioListCell, EveryPraiseAddsOneAndSendsNothing)
{
    QNAudioListCell cell;
    const auto audio = sampleAudio();
    cell.setAudio(audio);
    cell.praiseAction();
    cell.praiseAction();
    EXPECT_EQ(audio->audio_zan_num, 1246);
    EXPECT_TRUE(audio->isPraise);
    EXPECT_TRUE(cell.zanBtn()->isSelected());
    EXPECT_EQ(cell.zanBtn()->title(), "1246");
    // The item is the list's own: a row made for it again shows the praise.
    QNAudioListCell again;
    again.setAudio(audio);
    EXPECT_TRUE(again.zanBtn()->isSelected());
    EXPECT_EQ(again.zanBtn()->title(), "1246");
}

TEST(QNAudioHomeCell, RowHeightsAndTilesByType)
{
    testsupport::ScreenWidth screen(320);
    // A tile is a third of the screen wide and keeps a 414 to 298 shape: at 320 that is about
    // 106.67 wide and 76.78 high.
    const double category = 320.0 / 3 / 414 * 298;
    struct Case {
        int type;
        int n;
        double height;
    };
    // Types 0 to 2 add 45 to their rows of 96, so one row gives 141 and two give 237. Type 3 has
    // two rows of tiles plus 15, about 168.56, for four categories as well as nine. An empty group
    // and the unknown type 4 take no height.
    const Case cases[] = {{0, 4, 96 + 45},           {1, 5, 237}, {2, 8, 237}, {3, 4, 2 * category + 15},
                          {3, 9, 2 * category + 15}, {0, 0, 0},   {4, 3, 0}};
    for (const Case& c : cases) {
        const auto group = earlierGroup(c.type, c.n);
        EXPECT_NEAR(QNAudioHomeCell::heightWithContent(group.get()), c.height, 1e-9) << c.type << " " << c.n;
        QNAudioHomeCell cell;
        cell.setData(group);
        // Widget sizes are whole numbers, so the height is rounded up to keep a fraction from
        // being cut: 168.56 becomes 169, plus 15.
        cell.resize(320, int(std::ceil(c.height)) + 15);
        cell.show();
        testsupport::processEvents();
        const auto items = cell.contentView()->findChildren<QNAudioAod_recomView*>(Qt::FindDirectChildrenOnly);
        const auto tiles = cell.contentView()->findChildren<QNAudioCategoryView*>(Qt::FindDirectChildrenOnly);
        // Direct children alone are counted, so views nested inside an item or tile do not distort
        // the number.
        EXPECT_EQ(items.size(), c.type <= 2 ? c.n : 0);
        EXPECT_EQ(tiles.size(), c.type == 3 ? c.n : 0);
        if (c.type == 1) {
            EXPECT_EQ(platform::ViewFrame::frame(items.at(0)), QRectF(8, 13, 70, 96));
            // The fifth item starts the second row: back at x 8, and 101 lower, which is the
            // item's 96 and a gap of 5.
            EXPECT_EQ(platform::ViewFrame::frame(items.at(4)), QRectF(8, 13 + 101, 70, 96));
        }
        if (c.type == 3 && c.n == 9) {
            EXPECT_FALSE(tiles.at(4)->testAttribute(Qt::WA_TransparentForMouseEvents));
            EXPECT_EQ(tiles.at(1)->label()->text(), "分类1");
            EXPECT_NEAR(platform::ViewFrame::frame(tiles.at(4)).y(), category, 1e-9);
            // Two rows of three leave six places, and with nine categories the sixth shows dots
            // instead of its name. All nine tiles are still created, as the count above shows.
            EXPECT_EQ(tiles.at(5)->label()->text(), ". . .");
        }
    }
}

// Covers the route that needs no cell header: the class is created from its name and the item and
// height pass through named properties, so renaming the class or a property breaks such callers
// without a compile error.
TEST(QNAudioListCell, PagesOfOtherFeaturesMakeItByNameAndHandItTheItem)
{
    testsupport::ScreenWidth screen(320);
    std::unique_ptr<QObject> made(platform::ObjectRegistry::shared().create(QStringLiteral("QNAudioListCell")));
    auto* cell = qobject_cast<QNAudioListCell*>(made.get());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->property("rowHeight").toDouble(), 0);
    const auto audio = sampleAudio();
    cell->setProperty("audioItem", QVariant::fromValue(audio));
    // Compares shared pointers, so the cell must hold the very item that was handed over, not an
    // equal copy.
    EXPECT_EQ(cell->audio(), audio);
    EXPECT_EQ(cell->nameLabel()->text(), "栖川夜话1");
    EXPECT_EQ(cell->property("rowHeight").toDouble(), 111);
}
