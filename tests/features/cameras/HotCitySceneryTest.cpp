// The sceneries of one city against the camera stand-in: best-scenery strip and open sections.
#include "base/GWLoadingViewManager.h"
#include "base/VRTBannerScrollView.h"
#include "features/cameras/VRTHotCitySceneryViewController.h"
#include "features/cameras/VRTRoadAreaHeadView.h"
#include "features/cameras/VRTSceneryActionVizosViewController.h"
#include "features/cameras/VRTSceneryTableViewCell.h"
#include "features/cameras/VRTSceneryVideoPlayViewController.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "tests/features/cameras/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

class HotCitySceneryTest : public ::testing::Test {
protected:
    // answered is how many answers to wait for: 2 covers both of the page's requests, and 0
    // returns without waiting, for a test that times the answers itself or a page that sends
    // nothing.
    VRTHotCitySceneryViewController* open(const QString& code, int answered = 2)
    {
        VRTArea city;
        city.code = code;
        city.name = QStringLiteral("枫城");
        // Counted before the push, so a second page opened in one test waits for its own answers
        // and not for those of the first.
        const int before = answers.count();
        auto* page = new VRTHotCitySceneryViewController(city);
        window.push(page);
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a method that
        // returns the page can't do.
        if (answered > 0) {
            EXPECT_TRUE(answers.waitFor(before + answered));
        }
        testsupport::processEvents();
        return page;
    }
    // The city's sceneries: the first with two cameras, the second with none.
    void answerSceneries()
    {
        const QJsonArray list{
            QJsonObject{{"actionId", "21"},
                        {"actionName", QStringLiteral("栖霞谷")},
                        {"vizos",
                         QJsonArray{QJsonObject{{"vizoId", 5}, {"puName", "望山峰"}, {"visittimes", 12}},
                                    QJsonObject{{"vizoId", 6}, {"puName", "古寺"}, {"visittimes", 3}}}}},
            QJsonObject{{"actionId", "22"}, {"actionName", QStringLiteral("空景区")}, {"vizos", QJsonArray{}}},
            QJsonObject{{"actionId", "23"},
                        {"actionName", QStringLiteral("栖湾湿地")},
                        {"vizos", QJsonArray{QJsonObject{{"vizoId", 7}, {"puName", "湿地"}}}}}};
        // The records go under "actions", not under the helper's default key "vizos". The answer
        // must be set before open(), because the page sends its requests while open() runs.
        cameras.answerCameras("action/listNormalAndVizos", list, "actions");
    }

    cameratest::CameraStandIn cameras;
    cameratest::AnswerCounter answers;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(HotCitySceneryTest, WithoutBestSceneriesThereIsNoStripAndTheListStartsUnderTheBar)
{
    answerSceneries();
    VRTHotCitySceneryViewController* page = open("990200");
    EXPECT_EQ(page->title(), QStringLiteral("枫城"));
    EXPECT_EQ(cameras.calls("action/listBest").value(0).query.queryItemValue("cityId"), "990200");
    const QUrlQuery sceneries = cameras.calls("action/listNormalAndVizos").value(0).query;
    EXPECT_EQ(sceneries.queryItemValue("cityId"), "990200");
    EXPECT_EQ(sceneries.queryItemValue("typeCode"), "1001");
    EXPECT_EQ(page->bannersScrollView(), nullptr);
    EXPECT_EQ(page->hotCitySceneryTableView()->geometry(), QRect(0, 64, 375, 667 - 64));
    EXPECT_EQ(page->hotCitySceneryTableView()->numberOfSections(), 3);
    EXPECT_EQ(page->hotCitySceneryTableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
    EXPECT_FALSE(featuretest::tipTexts(&window.window).contains(QStringLiteral("加载失败")));
}

TEST_F(HotCitySceneryTest, BestSceneriesMakeTheStripAndBannerIOpensSceneryI)
{
    VRTHotCitySceneryViewController* page = open("990300");
    ASSERT_NE(page->bannersScrollView(), nullptr);
    EXPECT_EQ(page->bannersScrollView()->geometry(), QRect(0, 64, 375, 187));
    // The strip takes 187 of the height: the list starts at 64 + 187 = 251 and is 416 high.
    EXPECT_EQ(page->hotCitySceneryTableView()->geometry(), QRect(0, 64 + 187, 375, 667 - 64 - 187));
    ASSERT_EQ(page->bannersScrollView()->banners().size(), 2);
    EXPECT_EQ(page->bannersScrollView()->banners().at(1)->commonInfoTitle(), page->bannerActions().at(1).actionName);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("scenery-hot-city"));

    // Two banners have the indices 0 and 1, so 2 is one past the end and must open nothing; the
    // page stays on top.
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 2);
    EXPECT_EQ(window.top(), page);
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 1);
    auto* cameraList = qobject_cast<VRTSceneryActionVizosViewController*>(window.top());
    ASSERT_NE(cameraList, nullptr);
    EXPECT_EQ(cameraList->actionId(), page->bannerActions().at(1).actionId);
    EXPECT_EQ(cameraList->title(), page->bannerActions().at(1).actionName);
}

TEST_F(HotCitySceneryTest, TheOverlayStaysUntilTheBestSceneryAnswer)
{
    answerSceneries();
    // Delayed by 300 ms, so that the sceneries are answered first and the page can be seen between
    // its two answers.
    cameras.api->method("action/listBest", [](const standin::CameraApiStandIn::Call&) {
        standin::HttpResponse response = standin::HttpResponse::json(R"({"returnCode":1,"actions":[]})");
        response.delayMs = 300;
        return response;
    });
    const int before = answers.count();
    // No waiting in open(): its default of 2 would pass over the moment between the answers.
    VRTHotCitySceneryViewController* page = open("990300", 0);
    ASSERT_TRUE(answers.waitFor(before + 1));
    testsupport::processEvents();
    ASSERT_EQ(page->sceneryActionList().size(), 3);
    EXPECT_EQ(page->loadingViewManager()->showCount(), 1);
    ASSERT_TRUE(answers.waitFor(before + 2));
    testsupport::processEvents();
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
}

TEST_F(HotCitySceneryTest, FailuresAndAnEmptyCityCode)
{
    // A refused best-scenery request: the tip, no strip, and the sections still come.
    answerSceneries();
    cameras.refuse("action/listBest");
    // This city gives two banners when its request is answered, so the missing strip comes from
    // the refusal. The refusal counts as an answer too, and open() waits for both.
    VRTHotCitySceneryViewController* page = open("990300");
    EXPECT_TRUE(featuretest::tipTexts(&window.window).contains(QStringLiteral("加载失败")));
    EXPECT_EQ(page->bannersScrollView(), nullptr);
    EXPECT_EQ(page->hotCitySceneryTableView()->numberOfSections(), 3);
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);

    // No city code: nothing is sent, the tip shows and the list stays empty.
    const int sent = int(cameras.server.requests().size());
    VRTHotCitySceneryViewController* empty = open(QString(), 0);
    // No answer will come that could be counted, so the overlay's end is waited for instead.
    ASSERT_TRUE(testsupport::waitUntil([&] { return empty->loadingViewManager()->showCount() == 0; }, 15000));
    EXPECT_EQ(int(cameras.server.requests().size()), sent);
    EXPECT_EQ(empty->hotCitySceneryTableView()->numberOfSections(), 0);
}

TEST_F(HotCitySceneryTest, SectionsOpenAndCloseOnTheirOwn)
{
    answerSceneries();
    VRTHotCitySceneryViewController* page = open("990200");
    platform::TableView* list = page->hotCitySceneryTableView();
    const QList<VRTRoadAreaHeadView*> headers = page->headViewArray();
    ASSERT_EQ(headers.size(), 3);
    EXPECT_EQ(headers.at(0)->titleLabel()->text(), QStringLiteral("栖霞谷"));

    headers.at(0)->doSelected();
    headers.at(2)->doSelected();
    EXPECT_EQ(list->numberOfRowsInSection(0), 2);
    EXPECT_EQ(list->numberOfRowsInSection(2), 1);
    auto* row = qobject_cast<VRTSceneryTableViewCell*>(list->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleLabel()->text(), QStringLiteral("古寺"));
    EXPECT_EQ(row->popularityLabel()->text(), QStringLiteral("人气：3"));

    // A scenery without cameras opens but shows no row.
    headers.at(1)->doSelected();
    EXPECT_TRUE(headers.at(1)->open());
    EXPECT_EQ(list->numberOfRowsInSection(1), 0);

    // Closing the first section must leave the row of the third in place.
    headers.at(0)->doSelected();
    EXPECT_FALSE(headers.at(0)->open());
    EXPECT_EQ(list->numberOfRowsInSection(0), 0);
    EXPECT_EQ(list->numberOfRowsInSection(2), 1);

    // Row 0 of section 2 is camera 7; taking the row without its section would give camera 5.
    page->didSelectRowAtIndexPath(list, {2, 0});
    auto* video = qobject_cast<VRTSceneryVideoPlayViewController*>(window.top());
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->panvizor().puName, QStringLiteral("湿地"));
}
