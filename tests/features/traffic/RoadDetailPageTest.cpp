// The report detail page against the stand-in: the report with its first six photos and status
// mark, comments with masked mobiles, sending (never an empty one), praise per success, and
// saving the full-screen photo only once it has loaded.
#include "RoadTestSupport.h"

#include "base/GWImageService.h"
#include "features/traffic/ZRRoadConditionDetailCommonTableViewCell.h"
#include "features/traffic/ZRRoadConditionDetailViewController.h"
#include "platform/ActionSheet.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/LongPressGestureRecognizer.h"
#include "platform/PhotoLibrary.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "tests/features/FeatureStandIn.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>

namespace {

// Each path serves twice: it registers an answer, and it looks up the requests that arrived, so
// both uses must match the path the page posts to.
const QString DetailPath = roadtest::RoadPathPrefix + QStringLiteral("getRoadDetail");
const QString CommentsPath = QStringLiteral("/civra-api-client-other/civra/service/civraComment");
const QString SendPath = QStringLiteral("/civra-api-client-other/civra/service/civraReleaseComment");
const QString PraisePath = QStringLiteral("/civra-api-client-other/civra/service/civraGeneralPraise");

// Builds one report whose photo count, source, status and praise number the caller picks. The
// photo paths are relative and numbered from zero: 8 gives p0.png to p7.png, and 0 gives an empty
// array rather than a missing field.
QByteArray detailAnswer(int photos, const char* source, int status, int praises)
{
    QJsonArray pictures;
    for (int i = 0; i < photos; ++i)
        pictures.append(QStringLiteral("upload/road/p%1.png").arg(i));
    QJsonObject data{{"id", 5010},
                     {"title", "澄屿路"},
                     {"detail", "两车追尾"},
                     {"status", status},
                     {"source", source},
                     {"update_time", "2026-03-02 08:57"},
                     {"praise_num", praises},
                     {"mobile", "138****8000"},
                     {"pic_uri", pictures}};
    return QJsonDocument(QJsonObject{{"result_code", 0}, {"result_desc", "ok"}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// Every test starts logged in, with successful answers for all four paths. A test that needs
// another answer calls answer() again for that path before the step that sends the request,
// because the detail and the comments are fetched once a page opens.
class RoadDetailPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        roadtest::logIn();
        // Eight photos are two more than the page shows, so the limit of six is exercised. Status
        // 4 and praise 12 are the values the tests compare against.
        answer(DetailPath, detailAnswer(8, "0", 4, 12));
        // The second mobile has only two characters, fewer than the three that masking leaves
        // readable.
        answer(CommentsPath, R"({"result_code":0,"result_desc":"ok","data":[
            {"id":1,"mobile":"13800138000","content":"已经通了"},{"id":2,"mobile":"12","content":"短号"}]})");
        answer(SendPath, R"({"result_code":0,"result_desc":"ok"})");
        answer(PraisePath, R"({"result_code":0,"result_desc":"ok"})");
    }

    void answer(const QString& path, const QByteArray& body)
    {
        // The body is captured by value because the handler runs later, when the caller's
        // temporary byte array is gone.
        servers.platform.route(QByteArray("POST"), path,
                               [body](const standin::HttpRequest&) { return standin::HttpResponse::json(body); });
    }
    // Returns once the detail has arrived. Comments come from a separate request and may still be
    // under way, so tests that need them wait again.
    ZRRoadConditionDetailViewController* open()
    {
        auto* page = new ZRRoadConditionDetailViewController;
        // The identifier must be set before the push, since opening the page leads to the request
        // that carries it.
        page->setRoadID(5010);
        window.push(page);
        // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(testsupport::waitUntil([&] { return page->detailInfo().has_value(); }));
        return page;
    }

    // Members are destroyed in reverse order, so the window goes before the servers its pages talk
    // to.
    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(RoadDetailPageTest, ShowsTheReportItsFirstSixPhotosAndMaskedComments)
{
    ZRRoadConditionDetailViewController* page = open();
    EXPECT_EQ(roadtest::bodyOf(servers.requestsTo(DetailPath).first()).value("road_id").toVariant().toInt(), 5010);
    EXPECT_EQ(page->roadNameLabel()->text(), QStringLiteral("澄屿路"));
    EXPECT_EQ(page->roadDetailLabel()->text(), QStringLiteral("两车追尾"));
    EXPECT_EQ(page->timeLabel()->text(), QStringLiteral("2026-03-02 08:57"));
    EXPECT_EQ(page->roadMarkLabel()->text(), QStringLiteral("拥堵"));
    // Status 4 gives both the title and this red background.
    EXPECT_EQ(page->roadMarkView()->palette().color(QPalette::Window), QColor(254, 0, 0));
    EXPECT_EQ(page->supportButton()->title(), QStringLiteral("12"));
    EXPECT_EQ(page->photoImageViewArray().size(), 6);
    // Three photos share a row, and 64 points of the width go to margins and gaps. Index 3 is the
    // first photo of the second row: on a screen 375 wide a cell is about 103.67 wide and 77.75
    // high, so its top is 10 + 77.75 + 10 = 97.75, cut to 97.
    const double cell = (platform::Screen::mainScreen().width() - 64) / 3.0;
    EXPECT_EQ(page->photoImageViewArray().at(3)->geometry().topLeft(), QPoint(0, int(10 + cell * 0.75 + 10)));

    ASSERT_TRUE(testsupport::waitUntil([&] { return page->commentArray().size() == 2; }));
    EXPECT_EQ(page->inputCommonButton()->title(), QStringLiteral("2"));
    const QJsonObject asked = roadtest::bodyOf(servers.requestsTo(CommentsPath).first());
    EXPECT_EQ(asked.value("page_size").toVariant().toInt(), 10);
    EXPECT_EQ(asked.value("info_id").toVariant().toInt(), 5010);
    auto* first = qobject_cast<ZRRoadConditionDetailCommonTableViewCell*>(
        page->cellForRowAtIndexPath(page->commonListTableView(), {0, 0}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->userMobileLabel()->text(), QStringLiteral("138****8000"));
    // The first three characters stay, up to four after them become stars, and the rest stays.
    // Eleven digits keep their last four, seven end in four stars, five get two stars, and two or
    // none come back unchanged.
    const struct {
        const char* mobile;
        const char* shown;
    } masks[] = {{"13800138000", "138****8000"}, {"1380013", "138****"}, {"13800", "138**"}, {"12", "12"}, {"", ""}};
    for (const auto& m : masks)
        EXPECT_EQ(ZRRoadConditionDetailCommonTableViewCell::maskedMobile(QString::fromUtf8(m.mobile)),
                  QString::fromUtf8(m.shown));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("road-detail-page"));
}

TEST_F(RoadDetailPageTest, StatusAndSourceMarksIncludingAnUnknownStatus)
{
    // Source "0" gets the official icon; "1" and an empty source both get the person icon.
    // Statuses 7 and 0 lie outside the known ones on either side and get an empty title.
    const struct {
        const char* source;
        int status;
        const char* title;
        const char* icon;
    } cases[] = {{"0", 1, "顺畅", "Roadcondition_RoadDetailsOffical"},
                 {"1", 6, "警察执法", "Roadcondition_RoadDetailsPerson"},
                 {"", 7, "", "Roadcondition_RoadDetailsPerson"},
                 {"1", 0, "", "Roadcondition_RoadDetailsPerson"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The route is replaced before the page opens, so this case's report is the one it loads.
        answer(DetailPath, detailAnswer(0, c.source, c.status, 0));
        ZRRoadConditionDetailViewController* page = open();
        EXPECT_EQ(page->roadMarkLabel()->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(page->roadMarkImageView()->image(), GWImageService::imageNamed(QString::fromLatin1(c.icon)));
        if (!*c.title) {
            // Without a known status the mark's background is fully transparent, so no coloured
            // patch is left behind an empty title.
            EXPECT_EQ(page->roadMarkView()->palette().color(QPalette::Window).alpha(), 0);
        }
        EXPECT_TRUE(page->photoImageViewArray().isEmpty());
        window.navigation->popViewControllerAnimated(false);
    }
}

TEST_F(RoadDetailPageTest, PraiseCountsEverySuccessAndCommentsAreNeverEmpty)
{
    // The list starts empty, so the comment sent further down is the only one that can appear in
    // it.
    answer(CommentsPath, R"({"result_code":0,"result_desc":"ok","data":[]})");
    ZRRoadConditionDetailViewController* page = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !servers.requestsTo(CommentsPath).isEmpty(); }));
    // The wait above ends when the request is seen; pending events are then run before the count
    // is read.
    testsupport::processEvents();
    EXPECT_EQ(page->inputCommonButton()->title(), QStringLiteral("0"));

    page->supportButtonTouched();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->supportButton()->title() == QStringLiteral("13"); }));
    // A non-zero result_code is a refused praise. The title should not change then, so the test
    // waits for the second request instead of for a new title.
    answer(PraisePath, R"({"result_code":1,"result_desc":"失败"})");
    page->supportButtonTouched();
    ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(PraisePath).size() == 2; }));
    testsupport::processEvents();
    EXPECT_EQ(page->supportButton()->title(), QStringLiteral("13"));

    page->commonTextField()->setText(QStringLiteral("   "));
    page->confirmCommonButtonTouched();
    testsupport::processEvents();
    // Blank text sends no request and stays in the field.
    EXPECT_TRUE(servers.requestsTo(SendPath).isEmpty());
    EXPECT_EQ(page->commonTextField()->text(), QStringLiteral("   "));

    page->commonTextField()->setText(QStringLiteral("已通行"));
    page->confirmCommonButtonTouched();
    // The comments path still answers an empty list and the send answer carries no comment, so
    // this entry is added by the page itself and not read back from the server.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->commentArray().size() == 1; }));
    const QJsonObject sent = roadtest::bodyOf(servers.requestsTo(SendPath).first());
    EXPECT_EQ(sent.value("content").toString(), QStringLiteral("已通行"));
    EXPECT_EQ(sent.value("type").toVariant().toInt(), 2);
    EXPECT_EQ(page->commentArray().first().mobile, QStringLiteral("13900000001"));
    EXPECT_EQ(page->inputCommonButton()->title(), QStringLiteral("1"));
    EXPECT_TRUE(page->commonTextField()->text().isEmpty());
}

TEST_F(RoadDetailPageTest, DownloadSavesOnlyALoadedPhoto)
{
    // Finds the action sheet on screen among all widgets, passing over dismissed ones that still
    // exist. The cast on the last return gives both returns the same type, which the lambda's
    // deduced return type requires.
    const auto shownSheet = [] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* sheet = qobject_cast<platform::ActionSheet*>(widget); sheet && sheet->isShown())
                return sheet;
        }
        return static_cast<platform::ActionSheet*>(nullptr);
    };
    // No picture is served for these addresses: the photos keep their placeholders.
    ZRRoadConditionDetailViewController* page = open();
    platform::ImageView* photo = page->photoImageViewArray().first();
    page->imageviewTabGestureAction(photo);
    EXPECT_TRUE(page->imageDownloadView()->isVisible());
    page->longButtonpress();
    platform::ActionSheet* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), QStringLiteral("下载"));
    // The long-press gesture is detached while the sheet is up, so a second press cannot open
    // another one. Dismissing the sheet attaches it again, whether or not a photo was saved.
    EXPECT_EQ(page->longPressGesture()->view(), nullptr);
    sheet->dismissWithClickedButtonIndex(0);
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("图片加载失败，无法保存图片")));
    EXPECT_EQ(page->longPressGesture()->view(), page->imageDownloadView());

    // A loaded photo is saved into the album.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    photo->setImage(picture);
    // The image and the flag together put the photo in the state of a finished download.
    photo->setProperty("loaded", true);
    page->imageDownloadviewTabGestureAction();
    EXPECT_FALSE(page->imageDownloadView()->isVisible());
    page->imageDownloadviewTabGestureAction(); // hidden: nothing changes
    page->imageviewTabGestureAction(photo);
    // The album may already hold files, so the test compares the count before and after instead of
    // expecting a fixed number.
    const int before = int(QDir(platform::PhotoLibrary::albumPath()).entryList(QDir::Files).size());
    page->longButtonpress();
    ASSERT_TRUE(shownSheet());
    shownSheet()->dismissWithClickedButtonIndex(0);
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("图片已保存到相册。")));
    EXPECT_EQ(QDir(platform::PhotoLibrary::albumPath()).entryList(QDir::Files).size(), before + 1);
}
