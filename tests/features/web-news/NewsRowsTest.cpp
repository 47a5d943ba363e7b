// The news rows: the display-type factory, every frame and height rule at three screen widths,
// reuse, pictures with their placeholder, and the picture-only row that sizes itself from its
// picture.
#include "NewsTestSupport.h"

#include "features/web-news/ZRColumnInfoListView.h"
#include "features/web-news/ZRMainConRightOneImageViewCell.h"
#include "features/web-news/ZRMainConTileOneImageViewCell.h"
#include "features/web-news/ZRMainConTitleThreeImageViewCell.h"
#include "features/web-news/ZRMainConTitleTwoImageViewCell.h"
#include "features/web-news/ZRMainConTitleViewCell.h"
#include "features/web-news/ZROneImageNoTitleInfoListTableViewCell.h"
#include "platform/ImageView.h"
#include "platform/TextAttributes.h"
#include "tools/standin/StandInImages.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <cmath>

using newstest::frame;
using newstest::ItemFields;

namespace {

// These 38 full-width characters need roughly 38 × 13 = 494 pixels at the smallest title font,
// more than the 292 available on a 320 screen, so the title has to wrap and its height isn't that
// of a single line.
const QString NewsLongTitle =
    QStringLiteral("市区多条道路今起实行新的交通组织方案，请过往车辆和行人注意绕行并服从现场指挥");

// Expected heights come from the cell class's own text measurement, so the tests check where the
// parts are placed and don't depend on the metrics of the installed font.
double newsTitleHeight(const QString& text, double width)
{
    return ZRInfoListTableViewCell::heightForTitle(text, width, ZRInfoListTableViewCell::newsTitleFont());
}

// The size is a fixed 12 at every screen width, unlike newsSubtitleFont(), which steps through 11,
// 12 and 13. The two agree only at 375.
double newsSubtitleHeight(const QString& text, double width)
{
    return ZRInfoListTableViewCell::heightForTitle(text, width, platform::systemFont(12));
}

// Compares side by side with a tolerance, because scaled sizes are seldom whole: 347 × 133 / 292
// is about 158.05. The checks don't stop at the first mismatch, so one run reports every side that
// is off, labelled with what.
void expectNewsRect(const QRectF& actual, const QRectF& expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6) << what;
}

// Gives a row's picture views from left to right. PictureRowsUnderTheTextBlock relies on that
// order when it steps along the row. A null cell or a row class without pictures gives an empty
// list, so check the size before calling first().
QList<platform::ImageView*> pictureViewsOf(ZRInfoListTableViewCell* cell)
{
    if (auto* c = qobject_cast<ZRMainConTileOneImageViewCell*>(cell))
        return {c->conImageView()};
    if (auto* c = qobject_cast<ZRMainConTitleThreeImageViewCell*>(cell))
        return {c->conFirstImageView(), c->conSecondImageView(), c->conThirdImageView()};
    if (auto* c = qobject_cast<ZRMainConTitleTwoImageViewCell*>(cell))
        return {c->conFirstImageView(), c->conSecondImageView()};
    if (auto* c = qobject_cast<ZRMainConRightOneImageViewCell*>(cell))
        return {c->conRightImageView()};
    if (auto* c = qobject_cast<ZROneImageNoTitleInfoListTableViewCell*>(cell))
        return {c->conImageView()};
    return {};
}

} // namespace

// Checks the class lookup, the made cell, both identifiers and the height against one table, so
// that they can't disagree about which types have a row. The entries 0, 6, -1 and 998 sit just
// outside the valid values 1 to 5 and 999.
TEST(NewsRowFactory, DisplayTypesChooseTheRowClassAndOthersGetNone)
{
    const struct {
        int type;
        const QMetaObject* rowClass;
    } table[] = {
        {1, &ZRMainConTileOneImageViewCell::staticMetaObject},
        {2, &ZRMainConTitleThreeImageViewCell::staticMetaObject},
        {3, &ZRMainConTitleViewCell::staticMetaObject},
        {4, &ZRMainConTitleTwoImageViewCell::staticMetaObject},
        {5, &ZRMainConRightOneImageViewCell::staticMetaObject},
        {999, &ZROneImageNoTitleInfoListTableViewCell::staticMetaObject},
        {0, nullptr},
        {6, nullptr},
        {-1, nullptr},
        {998, nullptr},
    };
    for (const auto& row : table) {
        EXPECT_EQ(ZRInfoListTableViewCell::cellClassWithType(row.type), row.rowClass) << row.type;
        std::unique_ptr<ZRInfoListTableViewCell> cell(ZRInfoListTableViewCell::cellWithType(row.type));
        // Comparing meta objects demands the exact class. A qobject_cast would also accept a
        // subclass.
        EXPECT_EQ(cell ? cell->metaObject() : nullptr, row.rowClass) << row.type;
        if (cell) {
            // A cell made without an explicit identifier carries the bare number, such as "5",
            // while reuseIdentifierWithType() gives "cell5". filledCell() passes the second form
            // itself.
            EXPECT_EQ(cell->reuseIdentifier(), QString::number(row.type));
        }
        EXPECT_EQ(ZRInfoListTableViewCell::reuseIdentifierWithType(row.type), QStringLiteral("cell%1").arg(row.type));
        if (!row.rowClass) {
            // A type without a row class takes no space, which lets a list hold such an item
            // without a visible gap.
            EXPECT_EQ(ZRInfoListTableViewCell::cellHeightWithData(*newstest::item({.type = row.type})), 0) << row.type;
        }
    }
    ZRNewsInfo bare;
    // The display part is a pointer that can be null, so the height function has to test it before
    // reading the type.
    bare.newsInfoDetail.reset();
    EXPECT_EQ(ZRInfoListTableViewCell::cellHeightWithData(bare), 0) << "no display part: no row";
}

// Runs each geometry test at one screen width. W() is the width between the side margins of 14,
// and f() scales a length designed for a 292 wide content: at 375, W() is 347 and f(133) is about
// 158.05. The screen member is set up before the test body starts and removes its setting
// afterwards, so no width leaks into other tests.
class NewsRowGeometry : public ::testing::TestWithParam<int> {
protected:
    double W() const { return GetParam() - 28.0; }
    double f(double n) const { return W() * n / 292; }
    newstest::ScreenWidth screen{GetParam()};
};

// One width for each branch of the font step and of ScreenWidth's height choice: up to 320, up to
// 375, and wider.
INSTANTIATE_TEST_SUITE_P(Widths, NewsRowGeometry, ::testing::Values(320, 375, 414));

TEST_P(NewsRowGeometry, FontsStepWithTheScreenWidth)
{
    // 320 gives step 0, 375 gives 1 and 414 gives 2, so the title font is 13, 14 or 15 pixels and
    // the subtitle font 11, 12 or 13.
    const int step = GetParam() <= 320 ? 0 : GetParam() <= 375 ? 1 : 2;
    EXPECT_EQ(ZRInfoListTableViewCell::newsTitleFont().pixelSize(), 13 + step);
    EXPECT_EQ(ZRInfoListTableViewCell::newsSubtitleFont().pixelSize(), 11 + step);
    EXPECT_EQ(ZRInfoListTableViewCell::contentWidth(), W());
}

// Types 1, 2 and 4: the text block, the pictures under the source line, the separator 14 under
// them, and a height that ends exactly at the separator's bottom.
TEST_P(NewsRowGeometry, PictureRowsUnderTheTextBlock)
{
    // The size column scales with the screen, while designAt320 holds plain numbers. At 320, f(n)
    // equals n, so the second column pins the design itself and would expose a mistake in f() that
    // the scaled values share.
    const struct {
        int type;
        int pictures;
        QSizeF size;
        QSizeF designAt320;
    } table[] = {
        {1, 1, QSizeF(W(), f(133)), QSizeF(292, 133)},
        {2, 3, QSizeF(f(92), f(65)), QSizeF(92, 65)},
        {4, 2, QSizeF(f(142), f(85)), QSizeF(142, 85)},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.type);
        const QString subtitle = QStringLiteral("副标题：有关方面表示将持续关注");
        auto news = newstest::item({.type = row.type,
                                    .title = NewsLongTitle,
                                    .subtitle = subtitle,
                                    .source = QStringLiteral("城市日报"),
                                    .tags = {QStringLiteral("本地"), QStringLiteral("民生"), QStringLiteral("独家")}});
        auto cell = newstest::filledCell(news);
        ASSERT_TRUE(cell);
        const double th = newsTitleHeight(NewsLongTitle, W());
        expectNewsRect(frame(cell->titleLabel()), QRectF(14, 14, W(), th), "title");
        // The subtitle starts 2 under the title. That gap belongs to the subtitle and disappears
        // along with it, as TextRowsAndTheSourceLine shows.
        expectNewsRect(frame(cell->subtitleLabel()), QRectF(14, 14 + th + 2, W(), newsSubtitleHeight(subtitle, W())),
                       "subtitle");
        const double sourceTop = frame(cell->subtitleLabel()).bottom() + 7;
        expectNewsRect(frame(cell->originLabel()),
                       QRectF(14, sourceTop, ZRInfoListTableViewCell::widthOfText(QStringLiteral("城市日报")), 12),
                       "source");
        // The source label is hidden but keeps its full frame, since the tags and the pictures are
        // positioned from it.
        EXPECT_TRUE(cell->originLabel()->isHidden());
        // The item isn't marked as top, so its marker collapses to nothing and doesn't push the
        // source to the right.
        EXPECT_EQ(frame(cell->isTopImageView()).size(), QSizeF(0, 0));

        // The tags on the source line: 15 after the source, 8 apart, one line.
        ASSERT_EQ(cell->tagLabelArray().size(), 3);
        // Each expected position builds on the frame of the label before it, so a tag of the wrong
        // width also shifts the expectations for those after it.
        double x = frame(cell->originLabel()).right() + 15;
        for (QLabel* tag : cell->tagLabelArray()) {
            expectNewsRect(frame(tag), QRectF(x, sourceTop, ZRInfoListTableViewCell::widthOfText(tag->text()), 12),
                           "tag");
            x = frame(tag).right() + 8;
        }
        // The 42 is the click count that newstest::item() gives every item. The label is aligned
        // by its right edge to the margin, so its left edge depends on the text.
        EXPECT_EQ(cell->visitCountLabel()->text(), QStringLiteral("浏览量：42"));
        EXPECT_NEAR(frame(cell->visitCountLabel()).right(), GetParam() - 14, 1e-6);
        EXPECT_NEAR(frame(cell->visitCountLabel()).top(), sourceTop, 1e-6);

        const QList<platform::ImageView*> views = pictureViewsOf(cell.get());
        // This has to stop the test, because the code below calls first(), which needs a list that
        // isn't empty.
        ASSERT_EQ(views.size(), row.pictures);
        double left = 14;
        for (platform::ImageView* view : views) {
            expectNewsRect(frame(view), QRectF(QPointF(left, sourceTop + 12 + 8), row.size), "picture");
            // The gap scales like the pictures, so a row fills the content width exactly: 3 × 92 +
            // 2 × 8 = 292 for type 2 and 2 × 142 + 8 = 292 for type 4. At 320 the pictures of type
            // 2 start at 14, 114 and 214.
            left = frame(view).right() + f(8);
            if (GetParam() == 320) {
                EXPECT_EQ(frame(view).size(), row.designAt320);
            }
        }
        const double pictureBottom = frame(views.first()).bottom();
        // The line is 0.5 high and ends exactly 14 under the pictures, so its top is at 13.5.
        expectNewsRect(frame(cell->lineImageView()), QRectF(14, pictureBottom + 14 - 0.5, W(), 0.5), "separator");
        const double height = ZRInfoListTableViewCell::cellHeightWithData(*news);
        EXPECT_NEAR(height, frame(cell->lineImageView()).bottom(), 1e-6);
        // The same height built from its parts: the text down to the top of the source line, 12
        // for that line, the picture, and 22 for the 8 above and the 14 below it. Together with
        // the check before it, this ties the static height calculation to the real layout, and a
        // change to either one alone fails here.
        EXPECT_NEAR(height,
                    ZRInfoListTableViewCell::heightForTitleAndChannels(NewsLongTitle, subtitle, W()) + 12
                        + row.size.height() + 22,
                    1e-6);
    }
}

// Type 3: the source line counts in the height only with a source or the top marker; the top
// marker moves the source 10 to the right; an empty subtitle is no subtitle.
TEST_P(NewsRowGeometry, TextRowsAndTheSourceLine)
{
    const double th = newsTitleHeight(QStringLiteral("标题"), W());
    // The sourceLine column is what the source line adds to the height. The second entry has an
    // empty but non-null subtitle, which has to behave like the null one in the first.
    const struct {
        ItemFields fields;
        double sourceLine;
    } table[] = {
        {{.type = 3}, 0},
        {{.type = 3, .subtitle = QStringLiteral("")}, 0},
        {{.type = 3, .source = QStringLiteral("晚报")}, 12},
        {{.type = 3, .top = true}, 12},
    };
    for (const auto& row : table) {
        auto news = newstest::item(row.fields);
        auto cell = newstest::filledCell(news);
        EXPECT_NEAR(ZRInfoListTableViewCell::cellHeightWithData(*news), 14 + th + 7 + 14 + row.sourceLine, 1e-6);
        // Without a subtitle the label has no size and sits directly at the title's bottom,
        // without the gap of 2. The source line then starts 7 under the title.
        expectNewsRect(frame(cell->subtitleLabel()), QRectF(14, 14 + th, 0, 0), "no subtitle");
        const double sourceTop = 14 + th + 7;
        // The marker is 10 wide and starts at the margin, so the source moves from 14 to 24.
        const double markerRight = row.fields.top ? 24 : 14;
        EXPECT_NEAR(frame(cell->originLabel()).left(), markerRight, 1e-6);
        EXPECT_NEAR(frame(cell->originLabel()).height(), 12, 1e-6)
            << "the source line is 12 high even without a source";
        // The marker starts 1 below the top of the source line, which centres its 10 in the line's
        // 12.
        if (row.fields.top)
            expectNewsRect(frame(cell->isTopImageView()), QRectF(14, 14 + th + 8, 10, 10), "top marker");
        // The separator's place is the same for all four entries, because it is counted from the
        // source line's full 12 whatever sourceLine says.
        expectNewsRect(frame(cell->lineImageView()), QRectF(14, sourceTop + 12 + 14 - 0.5, W(), 0.5), "separator");
    }
}

// Type 5: the picture at the left, the text in the column beside it, the tags where the hidden
// source starts, never lower than the picture with its margins.
TEST_P(NewsRowGeometry, RightPictureRowsKeepTheirTextInAColumn)
{
    // At 320 the column is 292 - 100 - 9 = 183 wide. It starts at 14 + 109 = 123 and ends at 306,
    // which is the right margin.
    const double column = W() - f(100) - f(9);
    EXPECT_NEAR(ZRMainConRightOneImageViewCell::columnWidth(), column, 1e-9);

    auto short_ = newstest::item(
        {.type = 5, .title = QStringLiteral("短标题"), .tags = {QStringLiteral("热门"), QStringLiteral("视频")}});
    // The picture with 14 above and 14 below sets the minimum height, 98 at 320, however little
    // text there is.
    EXPECT_NEAR(ZRInfoListTableViewCell::cellHeightWithData(*short_), f(70) + 28, 1e-6) << "one line never gets less";
    auto cell = newstest::filledCell(short_);
    auto* row = qobject_cast<ZRMainConRightOneImageViewCell*>(cell.get());
    ASSERT_TRUE(row);
    expectNewsRect(frame(row->conRightImageView()), QRectF(14, 14, f(100), f(70)), "picture");
    if (GetParam() == 320) {
        EXPECT_EQ(frame(row->conRightImageView()).size(), QSizeF(100, 70));
    }
    const double x0 = 14 + f(100) + f(9);
    expectNewsRect(frame(row->titleLabel()), QRectF(x0, 14, column, newsTitleHeight(QStringLiteral("短标题"), column)),
                   "title");
    const QRectF origin = frame(row->originLabel());
    expectNewsRect(origin, QRectF(x0, frame(row->titleLabel()).bottom(), 0, 0), "no source: no source line");
    // The first tag takes over the source's left edge, without the 15 that separates it from a
    // source in the other rows.
    EXPECT_NEAR(frame(row->tagLabelArray().at(0)).left(), origin.left(), 1e-6);
    EXPECT_NEAR(frame(row->tagLabelArray().at(1)).left(), frame(row->tagLabelArray().at(0)).right() + 8, 1e-6);
    expectNewsRect(frame(row->lineImageView()), QRectF(14, 14 + f(70) + 14 - 0.5, W(), 0.5),
                   "separator under the picture");

    const QString subtitle = QStringLiteral("这是一段较长的摘要文字，用来检查摘要在右侧一栏中的位置和高度是否正确");
    // The doubled title in the narrow column makes the text taller than the picture, so the text
    // decides the height here.
    auto tall = newstest::item({.type = 5,
                                .title = NewsLongTitle + NewsLongTitle,
                                .subtitle = subtitle,
                                .source = QStringLiteral("新闻网"),
                                .top = true});
    // The assignment destroys the short row, so row dangles until it is fetched again from the new
    // cell.
    cell = newstest::filledCell(tall);
    row = qobject_cast<ZRMainConRightOneImageViewCell*>(cell.get());
    const double sh = newsSubtitleHeight(subtitle, column);
    // In this row type the subtitle label is 4 higher than its measured text.
    expectNewsRect(frame(row->subtitleLabel()), QRectF(x0, frame(row->titleLabel()).bottom() + 2, column, sh + 4),
                   "subtitle");
    expectNewsRect(frame(row->isTopImageView()), QRectF(x0, frame(row->subtitleLabel()).bottom() + 7, 10, 10),
                   "top marker");
    EXPECT_NEAR(frame(row->originLabel()).left(), x0 + 10, 1e-6);
    const double height = ZRInfoListTableViewCell::cellHeightWithData(*tall);
    EXPECT_NEAR(height,
                ZRInfoListTableViewCell::heightForTitleAndChannels(NewsLongTitle + NewsLongTitle, subtitle, column) + 12
                    + 14,
                1e-6);
    // Proves that the tall case was really reached. If the text still fitted beside the picture,
    // the checks around this one would test the wrong branch.
    EXPECT_GT(height, f(70) + 28);
    // The separator now follows the source line instead of the picture, again with its 0.5 ending
    // 14 below.
    EXPECT_NEAR(frame(row->lineImageView()).top(), frame(row->originLabel()).bottom() + 13.5, 1e-6);
}

TEST(NewsRows, AReusedRowKeepsOnlyTheTagsOfItsNewItem)
{
    newstest::ScreenWidth screen(375);
    auto cell = newstest::filledCell(newstest::item({.type = 3, .tags = {"一", "二", "三"}}));
    EXPECT_EQ(cell->tagLabelArray().size(), 3);
    // The second item has fewer tags than the first, which is the case where labels of the old
    // item could stay behind.
    cell->configureCellWithData(newstest::item({.type = 3, .title = QStringLiteral("新"), .tags = {"四"}, .id = 2}));
    ASSERT_EQ(cell->tagLabelArray().size(), 1);
    EXPECT_EQ(cell->tagLabelArray().at(0)->text(), QStringLiteral("四"));
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("新"));
    QStringList shownTags;
    // Searches the widgets themselves, because a label dropped from tagLabelArray() could still be
    // a child of the row and be drawn. The filter skips the title, whose single character isn't
    // among the four tags.
    for (QLabel* label : cell->contentView()->findChildren<QLabel*>())
        if (label->text().size() == 1 && QStringLiteral("一二三四").contains(label->text()))
            shownTags << label->text();
    EXPECT_EQ(shownTags, QStringList{QStringLiteral("四")}) << "the surplus labels are gone";
    // A server text is shown as text, never as markup.
    cell->configureCellWithData(newstest::item({.type = 3, .title = QStringLiteral("<b>x</b>")}));
    // QLabel's default format guesses from the text and would draw this title as a bold x without
    // its tags.
    EXPECT_EQ(cell->titleLabel()->textFormat(), Qt::PlainText);
}

namespace {

// Pictures from a stand-in; "/slow/<name>" answers after a while.
class NewsPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::StandInImages::install(server);
        server.route(QByteArray("GET"), QStringLiteral("/slow/*"), [](const standin::HttpRequest& request) {
            standin::HttpResponse response = standin::StandInImages::answer(request.path.mid(6), {});
            response.delayMs = 600;
            return response;
        });
        ASSERT_TRUE(server.listen());
        // The loader is shared by all tests in the process. A picture left in its memory could
        // appear at once, and the placeholder would never be seen.
        platform::ImageLoader::shared().clearMemory();
    }
    // The address contains the server's port, so this works only after SetUp() has started
    // listening.
    QString picture(const QString& name, const QString& route = QStringLiteral("standin/images")) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2/%3").arg(server.port()).arg(route, name);
    }
    // Decodes the same bytes the server sends, so a view's image can be compared with it pixel for
    // pixel.
    static QImage served(const QString& name) { return QImage::fromData(standin::StandInImages::picture(name)); }

    newstest::ScreenWidth screen{375};
    standin::HttpServer server;
};

// Recognises the placeholder by the colour of one pixel. A null image doesn't count as a
// placeholder, so waiting for the negation would also end on an empty view. Comparing with
// served() is what proves that the right picture came.
bool isNewsPlaceholder(const QImage& image)
{
    return !image.isNull() && image.pixelColor(1, 1) == QColor(212, 224, 233);
}

} // namespace

TEST_F(NewsPicturesTest, APictureReplacesItsPlaceholderAndALaterItemCancelsTheEarlierDownload)
{
    auto cell = newstest::filledCell(newstest::item({.type = 1, .urls = {picture("first.jpg", "slow")}}));
    auto* view = pictureViewsOf(cell.get()).first();
    EXPECT_TRUE(isNewsPlaceholder(view->image()));
    // The view's size is in logical pixels and the image's in device pixels, hence the ratio: a
    // view 100 wide at ratio 2 needs an image 200 wide.
    EXPECT_EQ(view->image().size(), view->size() * view->devicePixelRatioF()) << "the placeholder has the view's size";

    // The row is reused before the slow picture came: only the new item's picture shows.
    cell->configureCellWithData(newstest::item({.type = 1, .urls = {picture("second.jpg")}, .id = 2}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !isNewsPlaceholder(view->image()); }));
    EXPECT_EQ(view->image(), served("second.jpg"));
    // Once nothing is pending, the slow download has either been cancelled or finished. Handling
    // the remaining events then gives a late result its chance to overwrite the picture before the
    // second comparison.
    ASSERT_TRUE(testsupport::waitUntil([] { return platform::ImageLoader::shared().pendingDownloads() == 0; }));
    testsupport::processEvents();
    EXPECT_EQ(view->image(), served("second.jpg")) << "the first download was cancelled";

    // Fewer addresses than pictures: the others keep their placeholders; a failed one too.
    cell = newstest::filledCell(newstest::item({.type = 2, .urls = {picture("a.jpg"), picture("bad name")}}));
    const QList<platform::ImageView*> three = pictureViewsOf(cell.get());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !isNewsPlaceholder(three[0]->image()); }));
    // The failing address has to be finished first. Otherwise the second view would show its
    // placeholder merely because the download was still running.
    ASSERT_TRUE(testsupport::waitUntil([] { return platform::ImageLoader::shared().pendingDownloads() == 0; }));
    EXPECT_TRUE(isNewsPlaceholder(three[1]->image()));
    EXPECT_TRUE(isNewsPlaceholder(three[2]->image()));
}

TEST_F(NewsPicturesTest, APictureRowIs141UntilItsPictureComesThenTakesItsAspect)
{
    const QString name = QStringLiteral("tall-picture.jpg");
    const QImage served_ = served(name);
    ASSERT_FALSE(served_.isNull());
    auto news = newstest::item({.type = 999, .urls = {picture(name)}});
    // 141 is the height while the picture's size is unknown, and an address alone isn't enough to
    // change it.
    EXPECT_EQ(ZRInfoListTableViewCell::cellHeightWithData(*news), 141);

    ZRColumnInfoListView list(QRect(0, 0, 375, 600));
    list.setVoInfoList({news});
    list.consultationListView()->reloadData();
    list.show();
    EXPECT_EQ(list.consultationListView()->rectForRowAtIndexPath({0, 0}).height(), 141);
    // The picture fills the content width of 375 - 28 = 347 and keeps its aspect, with 4 above and
    // 4 below. A picture of 300 by 400 would give 138800 / 300 + 8, about 470.67. The wait below
    // compares exactly, so the order of multiplying, flooring and dividing matters.
    const double expected = std::floor(347.0 * served_.height()) / served_.width() + 8;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return list.consultationListView()->rectForRowAtIndexPath({0, 0}).height() == expected;
    }));
    // The size is stored under the picture's address, which lets the height function answer
    // correctly the next time without loading anything.
    EXPECT_EQ(news->newsInfoDetail->imageSizeForKey(picture(name)), served_.size()) << "remembered in the item";
    // Fetched only after the height has changed, because the table may have replaced the row while
    // updating.
    auto* row = qobject_cast<ZROneImageNoTitleInfoListTableViewCell*>(
        list.consultationListView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    expectNewsRect(frame(row->conImageView()), QRectF(14, 4, 347, expected - 8), "picture");
    expectNewsRect(frame(row->lineImageView()), QRectF(14, expected - 0.5, 347, 0.5), "separator");

    // A copy of the item (the collected one) and another list show it at once, without a request.
    const int requests = int(server.requests().size());
    auto copy = std::make_shared<ZRNewsInfo>(*news);
    auto cell = newstest::filledCell(copy);
    auto* copyRow = qobject_cast<ZROneImageNoTitleInfoListTableViewCell*>(cell.get());
    EXPECT_EQ(copyRow->conImageView()->image(), served_);
    EXPECT_NEAR(frame(copyRow->conImageView()).height(), expected - 8, 1e-6);
    EXPECT_EQ(server.requests().size(), requests);
}

TEST_F(NewsPicturesTest, EveryRowTypeInOneList)
{
    QList<std::shared_ptr<ZRNewsInfo>> items;
    const QStringList tags{QStringLiteral("本地"), QStringLiteral("民生")};
    items << newstest::item({.type = 1,
                             .title = NewsLongTitle,
                             .subtitle = QStringLiteral("摘要"),
                             .source = QStringLiteral("城市日报"),
                             .top = true,
                             .tags = tags,
                             .urls = {picture("row1.jpg")},
                             .id = 1});
    items << newstest::item({.type = 2,
                             .title = QStringLiteral("三张图片的新闻"),
                             .source = QStringLiteral("晚报"),
                             .tags = {QStringLiteral("热门")},
                             .urls = {picture("row2a.jpg"), picture("row2b.jpg"), picture("row2c.jpg")},
                             .id = 2});
    items << newstest::item({.type = 3,
                             .title = QStringLiteral("只有文字的新闻"),
                             .subtitle = QStringLiteral("摘要文字"),
                             .source = QStringLiteral("新闻网"),
                             .tags = tags,
                             .id = 3});
    items << newstest::item({.type = 4,
                             .title = QStringLiteral("两张图片的新闻"),
                             .source = QStringLiteral("交通广播"),
                             .urls = {picture("row4a.jpg"), picture("row4b.jpg")},
                             .id = 4});
    items << newstest::item({.type = 5,
                             .title = NewsLongTitle,
                             .subtitle = QStringLiteral("右侧摘要"),
                             .source = QStringLiteral("城市日报"),
                             .tags = {QStringLiteral("视频")},
                             .urls = {picture("row5.jpg")},
                             .id = 5});
    // Index 5 in the list, a type without a row class, placed between real rows to show that it
    // disturbs neither its neighbours nor the total height.
    items << newstest::item({.type = 0, .title = QStringLiteral("没有行类型"), .id = 6});
    items << newstest::item({.type = 999, .urls = {picture("row999.jpg")}, .id = 7});

    ZRColumnInfoListView list(QRect(0, 0, 375, 1400));
    list.setVoInfoList(items);
    list.consultationListView()->reloadData();
    list.show();
    platform::TableView* table = list.consultationListView();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 5}).height(), 0) << "a type without a row class";
    // The data source is called directly here, so the test owns the returned cell and has to
    // delete it.
    std::unique_ptr<platform::TableViewCell> empty(list.cellForRowAtIndexPath(table, {0, 5}));
    ASSERT_NE(empty, nullptr) << "still has a row";
    EXPECT_EQ(qobject_cast<ZRInfoListTableViewCell*>(empty.get()), nullptr) << "an empty one";
    // Row 6 is the picture-only one. Its height leaves 141 when its picture arrives, which changes
    // the total, so the heights are compared only after this and after the last download.
    ASSERT_TRUE(testsupport::waitUntil([&] { return table->rectForRowAtIndexPath({0, 6}).height() != 141; }));
    ASSERT_TRUE(testsupport::waitUntil([] { return platform::ImageLoader::shared().pendingDownloads() == 0; }));
    testsupport::processEvents();
    EXPECT_NEAR(list.heightOfTableView(), table->contentSize().height(), 1e-6);
    testsupport::saveWidgetPicture(&list, QStringLiteral("news-rows"));
}
