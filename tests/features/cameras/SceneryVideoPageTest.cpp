// The scenery video page against the camera stand-in: the tabs' lists, a switch with answers in
// flight, closing early and the network tip.
#include "base/GWLoadingViewManager.h"
#include "features/cameras/VRTCommentTableViewCell.h"
#include "features/cameras/VRTSceneryVideoPlayViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/NetworkStatusMonitor.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "tests/features/cameras/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTextEdit>

namespace {

// The network kind the page reads while it lives.
struct ForcedNetwork {
    // Writes the kind into the process-wide user defaults, so it holds for every page in the
    // process and not just for one.
    explicit ForcedNetwork(const char* kind)
    {
        platform::UserDefaults::standardUserDefaults().setObject(QString::fromLatin1(kind),
                                                                 platform::NetworkStatusMonitor::ForcedStatusSetting);
    }
    ~ForcedNetwork()
    {
        // Removes the setting instead of putting back an earlier value. When one such object lives
        // inside the life of another, the end of the inner one clears the outer one's setting too.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(
            platform::NetworkStatusMonitor::ForcedStatusSetting);
    }
};

// Answers are made from the camera's own id or latitude, so each comment and neighbour shows which
// camera it was fetched for. That is what lets the tests tell a late answer for an old camera from
// one for the current camera.
class SceneryVideoPageTest : public ::testing::Test {
protected:
    SceneryVideoPageTest()
    {
        // Comments and neighbours answer per camera; camera 7 answers late.
        cameras.api->method("vizocomment/getComment", [](const standin::CameraApiStandIn::Call& call) {
            const QString id = call.field("vizoId");
            // The first page is asked for with an empty cursor, which toInt turns into 0, so it
            // starts with comment 1.
            const int after = call.field("vizoCommentId").toInt();
            QJsonArray comments;
            // At most ten comments after the cursor and 23 in all: cursor 10 gives 11 to 20,
            // cursor 20 gives 21 to 23, and cursor 23 gives none.
            for (int i = after + 1; i <= std::min(after + 10, 23); ++i)
                comments.append(QJsonObject{{"vizoCommentId", i},
                                            {"vizoId", id.toInt()},
                                            {"content", QStringLiteral("%1的评论%2").arg(id).arg(i)},
                                            {"phoneNum", "13912345678"},
                                            {"addTimeString", "2026-12-01 08:00"}});
            standin::HttpResponse response =
                standin::HttpResponse::json(QJsonDocument(QJsonObject{{"returnCode", 1}, {"vizoComments", comments}})
                                                .toJson(QJsonDocument::Compact));
            // The delay keeps this answer in flight long enough for a test to close the page
            // first; the other cameras answer without delay.
            response.delayMs = id == "7" ? 300 : 0;
            return response;
        });
        cameras.api->method("vizo/getByLatitudeLongitude", [](const standin::CameraApiStandIn::Call& call) {
            // This request carries a position and no camera id, so the tests use the camera's id
            // as its latitude and the answer can be told apart by it.
            const QString latitude = call.field("latitude");
            QJsonArray near;
            for (int i = 1; i <= 2; ++i)
                near.append(QJsonObject{{"vizoId", latitude.toInt() * 10 + i},
                                        {"puName", QStringLiteral("近%1-%2").arg(latitude).arg(i)},
                                        {"latitude", QString::number(latitude.toInt() * 10 + i)},
                                        {"longitude", "118"},
                                        {"visittimes", 5}});
            standin::HttpResponse response = standin::HttpResponse::json(
                QJsonDocument(QJsonObject{{"returnCode", 1}, {"vizos", near}}).toJson(QJsonDocument::Compact));
            response.delayMs = latitude == "7" ? 300 : 0;
            return response;
        });
    }
    // The number of answers depends on the camera: four for one with a position, three without,
    // because the neighbours are then not asked for. Too small a number lets the test read an
    // unfinished page; too large a number fails the wait.
    VRTSceneryVideoPlayViewController* open(const VRTPanvizor& camera, int answersToWait)
    {
        const int before = answers.count();
        auto* page = new VRTSceneryVideoPlayViewController(camera);
        window.push(page);
        EXPECT_TRUE(answers.waitFor(before + answersToWait));
        testsupport::processEvents();
        return page;
    }
    // An empty latitude leaves the longitude empty as well, so a camera has either a full position
    // or none.
    static VRTPanvizor camera(int id, const QString& latitude)
    {
        VRTPanvizor c;
        c.vizoId = id;
        c.puName = QStringLiteral("镜头%1").arg(id);
        c.intro = QStringLiteral("镜头%1的介绍").arg(id);
        c.latitude = latitude;
        c.longitude = latitude.isEmpty() ? QString() : QStringLiteral("118");
        return c;
    }
    static QStringList names(const QList<VRTPanvizor>& list)
    {
        QStringList out;
        for (const VRTPanvizor& c : list)
            out << c.puName;
        return out;
    }

    // Declared first, so the setting is in place before the window exists and is cleared only
    // after the window is gone.
    ForcedNetwork network{"wifi"};
    cameratest::CameraStandIn cameras;
    cameratest::AnswerCounter answers;
    featuretest::NavigationWindow window;
};

} // namespace

// The first three digits and the last four stay, and each digit between them becomes one star, so
// the length is kept: 14 digits give 3 + 7 stars + 4. With seven digits no middle is left, and
// everything after the third is masked instead. Two digits and an empty text pass unchanged.
TEST(SceneryComments, PhoneNumbersAreMasked)
{
    const QList<QPair<QString, QString>> cases = {{"13912345678", "139****5678"},
                                                  {"02512345678901", "025*******8901"},
                                                  {"1391234", "139****"},
                                                  {"13", "13"},
                                                  {"", ""}};
    for (const auto& [number, masked] : cases)
        EXPECT_EQ(VRTCommentTableViewCell::maskedPhoneNumber(number), masked) << number.toStdString();
}

TEST_F(SceneryVideoPageTest, LoadsCommentsAndNeighboursAndPagesComments)
{
    // comment types, comments, neighbours and the play request
    VRTSceneryVideoPlayViewController* page = open(camera(5, "5"), 4);
    EXPECT_EQ(page->title(), QStringLiteral("镜头5"));
    EXPECT_EQ(page->introductionLabel()->toPlainText(), QStringLiteral("镜头5的介绍"));
    // The tabs start under the picture, not beneath it, and reach the foot of the screen.
    const QRect picture = page->videoPlayView()->geometry();
    EXPECT_EQ(picture.height(), 281);
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, hence the + 1 here
    // and below.
    EXPECT_EQ(page->switchView()->geometry().top(), picture.bottom() + 1);
    EXPECT_EQ(page->switchView()->geometry().bottom() + 1, page->view()->height());
    const QPoint tab = page->switchView()->mapTo(page->view(), QPoint(10, 10));
    // childAt returns the visible child at that point, so this fails if the picture covers the
    // tabs even when the geometry above is right.
    EXPECT_TRUE(page->switchView()->isAncestorOf(page->view()->childAt(tab))) << "a tab button shows";
    EXPECT_EQ(page->commentLoadingViewManager()->showCount(), 0);
    EXPECT_EQ(page->vizoCommentList().size(), 10);
    EXPECT_EQ(names(page->relevantVizosList()), QStringList({"近5-1", "近5-2"}));
    const QUrlQuery sent = cameras.calls("vizocomment/getComment").value(0).query;
    EXPECT_EQ(sent.queryItemValue("vizoId"), "5");
    EXPECT_EQ(sent.queryItemValue("pageNum"), "10");
    // The first page is asked for with an empty cursor; the pulls below send the last comment's
    // id.
    EXPECT_EQ(sent.queryItemValue("vizoCommentId"), QString());
    EXPECT_EQ(cameras.calls("vizo/getByLatitudeLongitude").value(0).query.queryItemValue("typeCode"), "1001");

    auto* row = qobject_cast<VRTCommentTableViewCell*>(page->commentTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->tellLabel()->text(), QStringLiteral("139****5678"));
    // The first tip comes from opening the page, with the network kind forced by the fixture.
    EXPECT_EQ(featuretest::tipTexts(&window.window).value(0), QStringLiteral("使用WiFi网络"));

    // Two pulls bring the list from 10 to 20 and then to 23 comments.
    for (int pull = 0; pull < 2; ++pull) {
        const int before = answers.count();
        page->loadingMore();
        ASSERT_TRUE(answers.waitFor(before + 1));
        testsupport::processEvents();
    }
    // Index 2 is the third request, the one sent by the second pull.
    EXPECT_EQ(cameras.calls("vizocomment/getComment").value(2).query.queryItemValue("vizoCommentId"), "20");
    EXPECT_EQ(page->vizoCommentList().size(), 23);
    // Comment-type buttons do nothing when tapped.
    for (auto* button : page->commentTypeScrollView()->findChildren<QAbstractButton*>())
        button->click();
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("scenery-video"));
}

// A switch reuses the same page for another camera, so answers for the camera before can still
// arrive. The test first makes a plain switch with nothing else in flight, then two switches in a
// row, the first of which has slow neighbours.
TEST_F(SceneryVideoPageTest, ASwitchDropsTheOldCamerasAnswersAndReplacesTheNeighbours)
{
    VRTSceneryVideoPlayViewController* page = open(camera(5, "5"), 4);
    // Camera 7's answers are slow; camera 71 is picked before they come.
    cameras.api->method("vizo/getByLatitudeLongitude", [](const standin::CameraApiStandIn::Call& call) {
        const QString latitude = call.field("latitude");
        // Camera 71 is put second in every answer from here on, so that the later switch can pick
        // it. The list already loaded for camera 5 stays as it was until the next request.
        const QJsonArray near{
            QJsonObject{{"vizoId", latitude.toInt() * 10 + 1},
                        {"puName", QStringLiteral("近%1").arg(latitude)},
                        {"latitude", QString::number(latitude.toInt() * 10 + 1)},
                        {"longitude", "118"}},
            QJsonObject{{"vizoId", 71}, {"puName", "镜头71"}, {"latitude", "71"}, {"longitude", "118"}}};
        standin::HttpResponse response = standin::HttpResponse::json(
            QJsonDocument(QJsonObject{{"returnCode", 1}, {"vizos", near}}).toJson(QJsonDocument::Compact));
        response.delayMs = latitude == "7" ? 300 : 0;
        return response;
    });
    // Brings the comments to 20, so that the 10 found after the switch prove that the old ones
    // were dropped.
    page->loadingMore();
    ASSERT_TRUE(answers.waitFor(answers.count() + 1));
    testsupport::processEvents();

    page->switchToRelevantVizo(-1); // none such
    EXPECT_EQ(page->panvizor().vizoIdText(), "5");
    page->switchToRelevantVizo(0);
    // Camera and title change within the call itself, before any answer has come.
    EXPECT_EQ(page->panvizor().vizoIdText(), "51");
    EXPECT_EQ(page->title(), QStringLiteral("近5-1"));
    int before = answers.count();
    // One fewer than on opening, because the comment types are not asked for again on a switch.
    ASSERT_TRUE(answers.waitFor(before + 3)); // play, comments, neighbours
    testsupport::processEvents();
    // Camera 51 has latitude 51, so its first neighbour is 近51 with id 511, the one picked below.
    EXPECT_EQ(names(page->relevantVizosList()), QStringList({"近51", "镜头71"})) << "replaced, not appended";
    EXPECT_EQ(page->vizoCommentList().size(), 10);
    EXPECT_EQ(page->vizoCommentList().constFirst().commentContent, QStringLiteral("51的评论1"));

    // Now a switch to a camera whose answers are slow, then one more before they arrive.
    cameras.api->method("vizo/getByLatitudeLongitude", [](const standin::CameraApiStandIn::Call& call) {
        const QString latitude = call.field("latitude");
        // A single neighbour from now on, named after the latitude that was asked with, so one
        // name is enough to show whose answer the list holds.
        const QJsonArray near{QJsonObject{{"vizoId", 700}, {"puName", QStringLiteral("近%1").arg(latitude)}}};
        standin::HttpResponse response = standin::HttpResponse::json(
            QJsonDocument(QJsonObject{{"returnCode", 1}, {"vizos", near}}).toJson(QJsonDocument::Compact));
        response.delayMs = latitude == "71" ? 300 : 0;
        return response;
    });
    page->switchToRelevantVizo(1); // 镜头71: its neighbours answer late
    EXPECT_EQ(page->panvizor().vizoIdText(), "71");
    // Index 0 is still looked up in the neighbours of camera 51: a switch keeps the old list until
    // a new answer replaces it. Therefore this picks 511.
    page->switchToRelevantVizo(0); // 近51 (511), before 71's neighbours come
    before = answers.count();
    // Three answers for each of the two switches. The late one for 71 has to be among them, since
    // the check that it is dropped means nothing before it has come in.
    ASSERT_TRUE(answers.waitFor(before + 6));
    testsupport::processEvents();
    EXPECT_EQ(page->panvizor().vizoIdText(), "511");
    EXPECT_EQ(names(page->relevantVizosList()), QStringList({"近511"})) << "71's late neighbours are dropped";
    ASSERT_EQ(page->vizoCommentList().size(), 10);
    // Each comment carries the id it was asked for, so one stray comment of camera 71 would show
    // here.
    for (const VRTVizoComment& comment : page->vizoCommentList())
        EXPECT_EQ(comment.vizoId.toString(), "511");
    // Dropped answers count for the overlay as well: the overlay put up for camera 71 must not
    // stay behind.
    EXPECT_EQ(page->commentLoadingViewManager()->showCount(), 0);
}

// A banner hands over only an id and a name, so the page must cope without introduction and
// position. The second half deletes a page whose answers are still to come.
TEST_F(SceneryVideoPageTest, ABannerCameraAndClosingWithRequestsInFlight)
{
    VRTPanvizor banner;
    banner.vizoId = 7;
    banner.puName = QStringLiteral("镜头7");
    // comment types, play and the late comments; the neighbours fail before sending.
    VRTSceneryVideoPlayViewController* page = open(banner, 3);
    EXPECT_EQ(page->title(), QStringLiteral("镜头7"));
    EXPECT_TRUE(page->introductionLabel()->toPlainText().isEmpty());
    EXPECT_TRUE(page->relevantVizosList().isEmpty());
    // Without a position the neighbours count as failed, and the user is told so, though no
    // request was sent.
    EXPECT_TRUE(featuretest::tipTexts(&window.window).contains(QStringLiteral("相关列表加载失败")));
    EXPECT_EQ(page->commentLoadingViewManager()->showCount(), 0);

    // Closed while the late comments are in flight: their answer finds no page.
    QPointer<VRTSceneryVideoPlayViewController> second = new VRTSceneryVideoPlayViewController(camera(7, "7"));
    window.push(second);
    const int before = answers.count();
    window.navigation->popViewControllerAnimated(false);
    // QPointer turns null if the pop has already destroyed the page, and deleting null does
    // nothing, so this works whether or not the window deleted it.
    delete second.data();
    // All four answers come in after the page is gone, the two delayed ones included. Reaching the
    // end of this wait is the real check: an answer handler that still used the page would touch
    // freed memory.
    ASSERT_TRUE(answers.waitFor(before + 4));
    testsupport::processEvents();
    EXPECT_TRUE(second.isNull());
}

TEST_F(SceneryVideoPageTest, TheNetworkTip)
{
    const QList<QPair<const char*, QString>> cases = {
        {"wifi", "使用WiFi网络"}, {"cellular", "使用3G网络"}, {"none", "没有网络连接"}};
    // Opened once for all three cases, so the kind has to be read at each call and not remembered
    // from the opening.
    VRTSceneryVideoPlayViewController* page = open(camera(5, "5"), 4);
    for (const auto& [kind, tip] : cases) {
        // Lives for one round only, so each kind is set afresh before the tip is asked for.
        ForcedNetwork forced(kind);
        page->showNetworkTip();
        // Earlier tips are still in the list, the one from opening among them, so only the newest
        // belongs to this round.
        EXPECT_EQ(featuretest::tipTexts(&window.window).constLast(), tip) << kind;
    }
}

TEST(SceneryVideoRegistry, MadeWithACameraThroughTheRegistry)
{
    VRTPanvizor c;
    c.vizoId = 9;
    // The camera travels in a QVariant, so its type must be known to Qt's meta-type system and
    // must match the constructor's argument. The caller owns the created page, hence the
    // unique_ptr.
    std::unique_ptr<platform::ViewController> page(platform::ClassRegistry::shared().create(
        QStringLiteral("VRTSceneryVideoPlayViewController"), {QVariant::fromValue(c)}));
    auto* video = qobject_cast<VRTSceneryVideoPlayViewController*>(page.get());
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->panvizor().vizoIdText(), "9");
}
