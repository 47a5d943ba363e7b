// The snapshot timeline and the single snapshot page against the camera stand-in.
#include "features/cameras/VRTBannerTableViewCell.h"
#include "features/cameras/VRTNoScapeTipView.h"
#include "features/cameras/VRTOneZvpstacticsVizoimageViewController.h"
#include "features/cameras/VRTZvpstacticsVizoimgViewController.h"
#include "platform/ImageView.h"
#include "platform/PhotoLibrary.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "tests/features/cameras/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QLabel>

namespace {

class SnapshotTimelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Thirty seconds past midnight on 1 March makes counting back cross a month end: 2026 has
        // no 29 February, so the days are 03-01, 02-28 and 02-27.
        VRTZvpstacticsVizoimgViewController::setNowProvider(
            [] { return QDateTime(QDate(2026, 3, 1), QTime(0, 0, 30)); });
        // Two snapshots today, none yesterday, a refusal the day before.
        cameras.api->method("zvpstacticsvizoimg/getZvVizoImgList", [](const standin::CameraApiStandIn::Call& call) {
            // The requested day alone picks the outcome, so one page load meets a filled list, an
            // empty list and a refusal.
            const QString day = call.field(QStringLiteral("imgDate"));
            if (day == QLatin1String("2026-02-27"))
                return standin::CameraApiStandIn::refused(QStringLiteral("服务异常"));
            QJsonArray snapshots;
            if (day == QLatin1String("2026-03-01")) {
                // Gives ids 10 and 11, pictures snap-0 and snap-1, and times 00:15:00 and
                // 01:15:00; later checks on row 1 rely on the second set.
                for (int i = 0; i < 2; ++i)
                    snapshots.append(QJsonObject{{"tacticsvizoimgId", 10 + i},
                                                 {"vizoId", call.field(QStringLiteral("vizoId")).toInt()},
                                                 {"imgUrl", QStringLiteral("http://127.0.0.1:1/snap-%1.jpg").arg(i)},
                                                 {"addTimeString", QStringLiteral("2026-03-01 0%1:15:00").arg(i)}});
            }
            // Yesterday reaches this point with an empty array: returnCode 1 still means success,
            // which is what separates an empty day from a refused one.
            const QJsonObject answer{{"returnCode", 1}, {"zvpstacticsVizoimgs", snapshots}};
            return standin::HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
        });
        // The 4:3 shape matters, since the expected frame heights below are derived from it.
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        picture.save(&png, "PNG");
        // The handler keeps its own copy of the bytes because the buffer is local to SetUp and is
        // gone by the time a page asks for the picture.
        cameras.server.route(QStringLiteral("/snap-640.png"), [bytes = png.data()](const standin::HttpRequest&) {
            standin::HttpResponse response;
            response.body = bytes;
            response.contentType = "image/png";
            return response;
        });
    }
    void TearDown() override
    {
        VRTZvpstacticsVizoimgViewController::setNowProvider({});
        QDir(platform::PhotoLibrary::albumPath()).removeRecursively();
    }

    VRTZvpstacticsVizoimgViewController* openTimeline()
    {
        auto board = platform::Storyboard::storyboardWithName(QStringLiteral("RealTimeLandscape"));
        EXPECT_TRUE(board);
        // The cast gives null both for a missing board and for a controller of another class, so
        // callers must check the result before use.
        auto* page = qobject_cast<VRTZvpstacticsVizoimgViewController*>(
            board ? board->instantiateViewControllerWithIdentifier(QStringLiteral("zvpstacticsVizoImage")) : nullptr);
        EXPECT_TRUE(page);
        if (!page)
            return nullptr;
        // Both properties are set before the push because the page's requests carry vizoId and its
        // title comes from vizoName.
        page->setProperty("vizoId", 1001);
        page->setProperty("vizoName", QStringLiteral("栖湖路口"));
        // Read before the push, so the wait covers the three answers this page causes and not
        // earlier ones.
        const int before = answers.count();
        window.push(page);
        EXPECT_TRUE(answers.waitFor(before + 3));
        testsupport::processEvents();
        return page;
    }
    VRTOneZvpstacticsVizoimageViewController* openSnapshot(const QString& address)
    {
        auto* page = new VRTOneZvpstacticsVizoimageViewController;
        page->setImageString(address);
        page->setTitle(QStringLiteral("栖湖路口"));
        window.push(page);
        return page;
    }

    cameratest::CameraStandIn cameras;
    cameratest::AnswerCounter answers;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(SnapshotTimelineTest, ThreeDaysCountedBackFromJustAfterMidnight)
{
    VRTZvpstacticsVizoimgViewController* page = openTimeline();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QStringLiteral("栖湖路口"));
    EXPECT_EQ(page->todayDate(), QStringLiteral("2026-03-01"));
    EXPECT_EQ(page->yesterdayDate(), QStringLiteral("2026-02-28"));
    EXPECT_EQ(page->pastdayDate(), QStringLiteral("2026-02-27"));
    const QList<standin::HttpRequest> calls = cameras.calls(QStringLiteral("zvpstacticsvizoimg/getZvVizoImgList"));
    ASSERT_EQ(calls.size(), 3);
    // The requests must arrive newest day first, while the pages are laid out oldest first from
    // the left.
    const char* order[] = {"2026-03-01", "2026-02-28", "2026-02-27"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls.at(i).query.queryItemValue(QStringLiteral("imgDate")), QLatin1String(order[i]));
        EXPECT_EQ(calls.at(i).query.queryItemValue(QStringLiteral("vizoId")), QStringLiteral("1001"));
    }

    // Opens on today; the label follows the paging view only.
    platform::ScrollView* pages = page->scrollView();
    // Each page is 375 wide, so today, the third page, starts at 750.
    EXPECT_EQ(pages->contentOffset(), QPointF(2 * 375, 0));
    EXPECT_EQ(pages->contentSize(), QSizeF(3 * 375, 667 - 30 - 64));
    EXPECT_EQ(page->scapeTime()->text(), QStringLiteral("今天"));
    // Offsets round down to a whole page: 749 still counts as yesterday, and 750 is the first
    // offset that counts as today.
    const struct {
        double x;
        const char* label;
    } moves[] = {{375, "2026-02-28"}, {0, "2026-02-27"}, {749, "2026-02-28"}, {750, "今天"}};
    for (const auto& move : moves) {
        pages->setContentOffset(QPointF(move.x, 0));
        page->scrollViewDidEndDecelerating(pages);
        EXPECT_EQ(page->scapeTime()->text(), QString::fromUtf8(move.label)) << move.x;
    }
    // Passes a day's table instead of the paging view; the label must stay as the move to 750 left
    // it.
    page->scrollViewDidEndDecelerating(page->todayTableView());
    EXPECT_EQ(page->scapeTime()->text(), QStringLiteral("今天"));
}

TEST_F(SnapshotTimelineTest, AnEmptyDayIsCoveredAndAFailedDayStaysBare)
{
    VRTZvpstacticsVizoimgViewController* page = openTimeline();
    ASSERT_NE(page, nullptr);
    // The loading indicator must be fully taken down after all three answers, the refused one
    // included.
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);

    ASSERT_EQ(page->todayBanners().size(), 2);
    EXPECT_EQ(page->todayTableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(page->noScapeTipView(page->todayTableView()), nullptr);
    // Section 0, row 1 is the second snapshot, whose "2026-03-01 01:15:00" is shown without its
    // date.
    auto* row = qobject_cast<VRTBannerTableViewCell*>(page->todayTableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->timeLabel()->text(), QStringLiteral("01:15:00"));

    // A successful but empty answer puts a tip over the whole table and stops it scrolling.
    VRTNoScapeTipView* tip = page->noScapeTipView(page->yesterdayTableView());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->geometry(), page->yesterdayTableView()->rect());
    EXPECT_FALSE(page->yesterdayTableView()->isScrollEnabled());

    // The refusal's own message appears as a passing tip; the table gets no cover and can still
    // scroll, so a failure is not mistaken for an empty day.
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("服务异常")));
    EXPECT_EQ(page->noScapeTipView(page->pastdayTableView()), nullptr);
    EXPECT_TRUE(page->pastdayTableView()->isScrollEnabled());
    EXPECT_EQ(page->pastdayTableView()->numberOfRowsInSection(0), 0);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("snapshot-timeline"));

    // A snapshot opens large with its address and the camera's name.
    page->didSelectRowAtIndexPath(page->todayTableView(), {0, 1});
    testsupport::processEvents();
    auto* single = qobject_cast<VRTOneZvpstacticsVizoimageViewController*>(window.top());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->imageString(), QStringLiteral("http://127.0.0.1:1/snap-1.jpg"));
    EXPECT_EQ(single->title(), QStringLiteral("栖湖路口"));
}

TEST_F(SnapshotTimelineTest, TheRowShowsTheTimeOfDay)
{
    const struct {
        const char* title;
        const char* shown;
    } cases[] = {{"2015-06-01 08:00:00", "08:00:00"}, {"08:00:00", "08:00:00"}, {"", ""}};
    // The date part is dropped when there is one; a bare time and an empty string come back
    // unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(VRTBannerTableViewCell::timeOfDay(QString::fromUtf8(c.title)), QString::fromUtf8(c.shown)) << c.title;
}

TEST_F(SnapshotTimelineTest, TheSnapshotFillsTheWidthAndIsSaved)
{
    // The height follows the picture's proportions: 320 * 480 / 640 = 240, placed 50 below the
    // top.
    EXPECT_EQ(VRTOneZvpstacticsVizoimageViewController::imageFrameForPictureSize(QSize(640, 480), 320),
              QRect(0, 50, 320, 240));
    EXPECT_EQ(VRTOneZvpstacticsVizoimageViewController::shareTextForName(QStringLiteral("栖湖路口")),
              QStringLiteral("栖湖路口24小时动态美图"));

    VRTOneZvpstacticsVizoimageViewController* page =
        openSnapshot(cameras.server.baseUrl().toString() + QStringLiteral("/snap-640.png"));
    // At the page width of 375 the height works out at 281.25, which the frame holds as 281.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return page->oneZvpstacticsVizoImageView()->geometry() == QRect(0, 50, 375, 281); }, 15000));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("snapshot-single"));

    // Counted first, so the check is for exactly one new file whatever the album already held.
    const int before = int(QDir(platform::PhotoLibrary::albumPath()).entryList(QDir::Files).size());
    page->loadButtonTouched();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("图片已保存到相册。")));
    EXPECT_EQ(QDir(platform::PhotoLibrary::albumPath()).entryList(QDir::Files).size(), before + 1);

    // Nothing to fetch: the frame stays as laid out and saving tips.
    VRTOneZvpstacticsVizoimageViewController* down = openSnapshot(QStringLiteral("http://127.0.0.1:1/snap.jpg"));
    // With no picture loaded, saving must answer with the failure tip.
    down->loadButtonTouched();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("图片加载失败，无法保存图片")));
    EXPECT_EQ(down->oneZvpstacticsVizoImageView()->geometry(), QRect(0, 50, 375, 281));
}
