// The row layouts of comments and report cards at three screen widths, measured once when the
// record is set.
#include "CommunityTestSupport.h"

#include "base/GWImageService.h"
#include "base/QNStringTools.h"
#include "features/community/QNCommentFrames.h"
#include "features/community/QNCommunityFrames.h"
#include "features/community/QNMyCommunityFrames.h"
#include "features/community/QNParagraphLabel.h"
#include "platform/TextAttributes.h"

using communitytest::ScreenWidth;

namespace {

// Builds comments and reports by hand and checks the rectangles that the frames classes work out
// from them, with no window and no station. Each test puts its screen width W in force through a
// ScreenWidth object before it makes the first frames object, because the places are counted from
// that width. Text sizes are not written as numbers but measured with the same helpers and fonts,
// so the checks do not depend on the fonts of the machine. Fixed offsets such as 73 or 66 are
// written out.
QNComment commentWith(const QString& name, const QString& time, const QString& content)
{
    QNComment comment;
    comment.user_name = name;
    comment.create_time = time;
    comment.content = content;
    return comment;
}

// A single character in a box of 1000 by 1000 cannot wrap, so its height is that of one line.
double lineHeight(int fontSize)
{
    return QNStringTools::sizeWithfont(QStringLiteral("好"), platform::systemFont(fontSize), QSizeF(1000, 1000))
        .height();
}

} // namespace

// The parameter is the screen width. It has no effect by itself: a test reads it with GetParam and
// hands it to ScreenWidth.
class LayoutAtWidth : public ::testing::TestWithParam<int> {};

TEST_P(LayoutAtWidth, CommentRowsPlaceEveryPartFromTheScreenWidth)
{
    const int W = GetParam();
    ScreenWidth screen(W);
    // The size in layout points, not in pixels, so a picture made for a dense screen does not
    // shift the expected places.
    const QSizeF icon = GWImageService::imageNamed(QStringLiteral("common_icon_good_normal")).deviceIndependentSize();
    const QSizeF report = QNStringTools::sizeWithBigSmall(QStringLiteral("举报"), 12);

    const QNCommentFrames oneLine(
        commentWith(QStringLiteral("江畔听风"), QStringLiteral("2015-06-01 20:15"), QStringLiteral("支持！")));
    EXPECT_EQ(oneLine.iconViewF(), QRectF(17, 9, 44, 44));
    EXPECT_EQ(oneLine.nameLabelF().topLeft(), QPointF(73, 15));
    EXPECT_EQ(oneLine.timeLabelF(),
              QRectF(73, 42, QNStringTools::sizeWithBigSmall("2015-06-01 20:15", 11).width(), 11));
    // The report word ends 17 points from the right edge; the praise button starts 87 + icon width from it.
    EXPECT_DOUBLE_EQ(oneLine.reportViewF().right(), W - 17);
    EXPECT_EQ(oneLine.reportViewF().size(), report);
    // With W = 320 and a word 24 wide, the word runs from 279 to 303, the line stands at 273.5 and
    // the praise button ends at 268.5.
    EXPECT_DOUBLE_EQ(oneLine.segViewF().x(), W - 17 - report.width() - 5.5);
    // The left edge hangs on the icon and the right edge on the report word, so the button's width
    // takes up the difference.
    EXPECT_DOUBLE_EQ(oneLine.likeViewF().x(), W - 87 - icon.width());
    EXPECT_DOUBLE_EQ(oneLine.likeViewF().right(), oneLine.segViewF().x() - 5);
    EXPECT_EQ(oneLine.contentLabelF().topLeft(), QPointF(73, 66));
    // The text starts at 66 and the cell ends 11 below it. The content view stops at the text's
    // end, which leaves those 11 as the gap between rows.
    EXPECT_DOUBLE_EQ(oneLine.cellHeight(), 66 + lineHeight(15) + 11);
    EXPECT_EQ(oneLine.cellViewF(), QRectF(0, 0, W, 66 + lineHeight(15)));

    // An empty name or time is a label of width 0 at the same place; nothing below moves.
    const QNCommentFrames empty(commentWith(QString(), QString(), QStringLiteral("支持！")));
    EXPECT_EQ(empty.nameLabelF(), QRectF(73, 15, 0, 16));
    EXPECT_EQ(empty.timeLabelF(), QRectF(73, 42, 0, 11));
    EXPECT_DOUBLE_EQ(empty.cellHeight(), oneLine.cellHeight());

    // A long text wraps at W − 90: only the text, the content view and the height grow.
    const QNCommentFrames longText(commentWith(QStringLiteral("江畔听风"), QStringLiteral("2015-06-01 20:15"),
                                               QStringLiteral("这个问题反映好几次了，希望这次能解决。").repeated(6)));
    EXPECT_LE(longText.contentLabelF().width(), W - 90);
    // The text has 6 × 19 = 114 characters. On the widest screen about 21 of them fit into 324
    // points, so it needs more than three lines at all three widths.
    EXPECT_GT(longText.contentLabelF().height(), 3 * lineHeight(15));
    EXPECT_DOUBLE_EQ(longText.cellHeight(), longText.contentLabelF().bottom() + 11);
    EXPECT_EQ(longText.likeViewF(), oneLine.likeViewF());
    EXPECT_EQ(longText.nameLabelF(), oneLine.nameLabelF());
}

TEST_P(LayoutAtWidth, PhotoGridsTakeTwoColumnsForFourAndThreeOtherwise)
{
    const int W = GetParam();
    ScreenWidth screen(W);
    // Three photos and two gaps of 8 fill W - 34, the same width as the text of a card: at 320 a
    // photo is 90 wide and 3 × 90 + 16 = 286.
    const double w = (W - 50) / 3.0;
    const double h = w / 90 * 67;
    struct Row {
        int n;
        int columns;
        int rows;
    };
    // Ten photos still get a fourth row, as the size function itself does not stop at nine; the
    // limit on photos shown is not its work.
    const Row table[] = {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 2, 2}, {5, 3, 2},
                         {6, 3, 2}, {7, 3, 3}, {8, 3, 3}, {9, 3, 3}, {10, 3, 4}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.n);
        const QSizeF size = QNCommunityFrames::photosViewSizeWithCount(row.n);
        // Gaps lie between photos and not around them. Five photos at 320 take 3 × 90 + 2 × 8 =
        // 286 by 2 × 67 + 8 = 142.
        EXPECT_DOUBLE_EQ(size.width(), row.columns * w + (row.columns - 1) * 8);
        EXPECT_DOUBLE_EQ(size.height(), row.rows * h + (row.rows - 1) * 8);
        EXPECT_EQ(QNMyCommunityFrames::photosViewSizeWithCount(row.n), size);
    }
    // At this width the numbers come out whole, which gives one check that does not use the
    // formula above.
    if (W == 320) {
        EXPECT_EQ(QNCommunityFrames::photosViewSizeWithCount(1), QSizeF(90, 67));
    }
}

TEST_P(LayoutAtWidth, ReportCardsEndAtTheirTextOrTheirGrid)
{
    const int W = GetParam();
    ScreenWidth screen(W);
    QNCommunity report;
    report.user_name = QStringLiteral("邻居甲");
    report.date_publish = QStringLiteral("2015-06-01 20:15");
    report.content = QStringLiteral("小区门口的路灯修好了，大家晚上出门方便多了，点个赞。").repeated(3);

    const QNCommunityFrames plain(report);
    EXPECT_EQ(plain.iconViewF(), QRectF(10, 10, 44, 44));
    EXPECT_EQ(plain.nameLabelF().topLeft(), QPointF(66, 16));
    EXPECT_EQ(plain.timeLabelF().topLeft(), QPointF(66, 42));
    EXPECT_EQ(plain.commentLabelF(), QRectF(W - 67, 26, 50, 18));
    EXPECT_EQ(plain.segViewF(), QRectF(7, 62, W - 28, 0.5));
    EXPECT_EQ(plain.contentLabelF().topLeft(), QPointF(10, 74.5));
    EXPECT_EQ(plain.contentLabelF().size(),
              QNParagraphLabel::sizeThatFits(report.content, platform::systemFont(14), 7, W - 34));
    EXPECT_TRUE(plain.originalPhotosViewF().isNull());
    EXPECT_DOUBLE_EQ(plain.cellHeight(), plain.contentLabelF().bottom() + 22);
    // The parts inside are placed from the view's own corner, and the view starts at 9. Its end is
    // therefore 9 + bottom + 13 = bottom + 22, exactly the cell height.
    EXPECT_EQ(plain.cellViewF(), QRectF(7, 9, W - 14, plain.contentLabelF().bottom() + 13));

    // The changed report needs a new frames object. All five addresses are the same, since just
    // their number matters to the layout.
    report.previews = QStringList(5, QStringLiteral("http://127.0.0.1:1/p.jpg"));
    const QNCommunityFrames five(report);
    EXPECT_EQ(five.originalPhotosViewF(),
              QRectF(QPointF(10, five.contentLabelF().bottom() + 11), QNCommunityFrames::photosViewSizeWithCount(5)));
    EXPECT_DOUBLE_EQ(five.cellHeight(), five.originalPhotosViewF().bottom() + 22);

    // No text: a text of height 0 at 74.5 and the grid at 85.5.
    report.content.clear();
    const QNCommunityFrames noText(report);
    EXPECT_EQ(noText.contentLabelF(), QRectF(10, 74.5, 0, 0));
    EXPECT_DOUBLE_EQ(noText.originalPhotosViewF().y(), 85.5);

    QNCommunity mine = report;
    mine.category = QStringLiteral("sos");
    mine.content = QStringLiteral("谁知道附近哪里可以修自行车？");
    mine.previews = QStringList(4, QStringLiteral("http://127.0.0.1:1/p.jpg"));
    const QNMyCommunityFrames own(mine);
    EXPECT_EQ(own.categoryLabelF(),
              QRectF(9, 16, QNStringTools::sizeWithBigSmall(QStringLiteral("SOS"), 16).width(), 16));
    EXPECT_EQ(own.timeLabelF().topLeft(), QPointF(9, 43));
    EXPECT_EQ(own.approveButtonF(), QRectF(W - 76, 20, 50, 22));
    EXPECT_EQ(own.segViewF(), QRectF(8, 70, W - 30, 0.5));
    EXPECT_EQ(own.contentLabelF().topLeft(), QPointF(9, 82.5));
    // Four photos make a square of two by two, 2 × 90 + 8 = 188 wide at 320, and the card then
    // ends by the same 22 and 13 as the other kind.
    EXPECT_EQ(own.originalPhotosViewF().size(), QNCommunityFrames::photosViewSizeWithCount(4));
    EXPECT_DOUBLE_EQ(own.cellHeight(), own.originalPhotosViewF().bottom() + 22);
    EXPECT_EQ(own.cellViewF(), QRectF(7, 9, W - 14, own.originalPhotosViewF().bottom() + 13));
}

// 320 gives photos of a whole 90 points; 375 and 414 give thirds such as 108.33, which is why many
// checks compare doubles with a tolerance.
INSTANTIATE_TEST_SUITE_P(Widths, LayoutAtWidth, ::testing::Values(320, 375, 414));
