// The road cameras page against the camera stand-in: its tabs, rows, areas, map pins, collected
// cameras and failure tips.
#include "base/GWLoadingViewManager.h"
#include "base/VRTButtonsSwitchViewScrollView.h"
#include "features/cameras/VRTRoadAreaHeadView.h"
#include "features/cameras/VRTRoadMapViewController.h"
#include "features/cameras/VRTRoadSearchViewController.h"
#include "features/cameras/VRTRoadVideoViewCell.h"
#include "features/cameras/VRTRoadVizoPlayViewController.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/MapCalloutView.h"
#include "platform/MapView.h"
#include "platform/NavigationItem.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"
#include "services/camera/VRTCameraAnnotation.h"
#include "services/camera/VRTMapLocation.h"
#include "tests/features/cameras/CameraTestSupport.h"
#include "tools/standin/StandInApis.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>

using cameratest::cameraAt;

namespace {

const QColor Grey(148, 148, 148);
// The distance label's colour when the distance is known; Grey goes with an unknown one. QColor
// keeps 16 bits a channel, so the colour has to be built from the same fractions: 0.953 gives a
// red of 62455, while an 8-bit 243 would give 62451 and compare unequal.
const QColor Yellow = QColor::fromRgbF(0.953f, 0.78f, 0.247f);

class RoadCamerasPageTest : public ::testing::Test {
protected:
    // The page of the storyboard "RoadCondition", pushed and loaded.
    VRTRoadMapViewController* open()
    {
        auto board = platform::Storyboard::storyboardWithName(QStringLiteral("RoadCondition"));
        auto* page =
            board ? qobject_cast<VRTRoadMapViewController*>(board->instantiateInitialViewController()) : nullptr;
        // A missing or different initial scene comes back as null, which each test asserts on
        // before it uses the page.
        if (!page)
            return nullptr;
        // Some tests open a second page; counting from here makes it wait for its own two answers.
        const int before = answers.count();
        window.push(page);
        answers.waitFor(before + 2);
        testsupport::processEvents();
        return page;
    }
    static VRTRoadVideoViewCell* row(platform::TableView* table, int section, int row)
    {
        return qobject_cast<VRTRoadVideoViewCell*>(table->cellForRowAtIndexPath({section, row}));
    }
    static QColor textColour(QLabel* label) { return label->palette().color(QPalette::WindowText); }
    // Gives the ids in list order, not the puName texts, so that cameras of one name stay apart.
    static QStringList names(const QList<VRTPanvizor>& cameras)
    {
        QStringList list;
        for (const VRTPanvizor& camera : cameras)
            list << camera.vizoIdText();
        return list;
    }
    QStringList tips() const { return featuretest::tipTexts(&window.window); }

    cameratest::CameraStandIn cameras;
    cameratest::AnswerCounter answers;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(RoadCamerasPageTest, FourTabsWithAllFirstAndTheRequestsOfTheCity)
{
    VRTRoadMapViewController* page = open();
    ASSERT_NE(page, nullptr) << "the storyboard's initial scene";
    EXPECT_EQ(page->title(), QStringLiteral("路况视频"));
    VRTButtonsSwitchViewScrollView* tabs = page->switchView();
    QStringList titles;
    // The tab buttons carry the tags 20000 to 20003 in the order of their titles; other tests
    // press 20001 for the map and 20002 for the congested roads.
    for (int i = 0; i < 4; ++i)
        titles << qobject_cast<platform::Button*>(platform::ViewTag::viewWithTag(tabs->topButtonView(), 20000 + i))
                      ->title();
    EXPECT_EQ(titles, QStringList({"全部", "附近", "常常堵", "收藏"}));
    EXPECT_EQ(tabs->currentcolumnClickedButtonTag(), 20000);
    EXPECT_EQ(tabs->geometry(), QRect(0, 64, 375, 667 - 64));
    // The tabs' views are 47 shorter than the switch view: 667 - 64 - 47 = 556. The second tab's
    // view, the map, starts one width to the right, at 375.
    EXPECT_EQ(tabs->itemsDetailScrollView()->frameInContent(page->allRoadVizoTableView()),
              QRect(0, 0, 375, 667 - 64 - 47));
    EXPECT_EQ(tabs->itemsDetailScrollView()->frameInContent(page->mapView()), QRect(375, 0, 375, 667 - 64 - 47));

    // Both requests carry the city, each with a typeCode of its own: 1024 for the congested roads
    // and 1031 for the areas. value(0) gives an empty query if the call is missing, so the check
    // fails without a crash.
    const auto congested = cameras.calls("vizo/list").value(0).query;
    EXPECT_EQ(congested.queryItemValue("typeCode"), "1024");
    EXPECT_EQ(congested.queryItemValue("cityId"), "990200");
    const auto areas = cameras.calls("action/listNormalAndVizos").value(0).query;
    EXPECT_EQ(areas.queryItemValue("typeCode"), "1031");
    EXPECT_EQ(areas.queryItemValue("cityId"), "990200");
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);

    // Areas start closed; one opens and closes with its arrow. The area without cameras has no rows.
    platform::TableView* all = page->allRoadVizoTableView();
    ASSERT_EQ(all->numberOfSections(), 4);
    EXPECT_EQ(page->headViewArray().value(1)->titleLabel()->text(), QStringLiteral("栖禾路"));
    EXPECT_EQ(all->numberOfRowsInSection(1), 0);
    page->headViewArray().value(1)->backBtn()->click();
    EXPECT_TRUE(page->headViewArray().value(1)->open());
    EXPECT_EQ(page->currentClientHeadView(), page->headViewArray().value(1));
    EXPECT_EQ(all->numberOfRowsInSection(1), 3);
    EXPECT_EQ(all->rectForRowAtIndexPath({1, 0}).height(), 55);
    page->headViewArray().value(3)->backBtn()->click();
    EXPECT_EQ(all->numberOfRowsInSection(3), 0);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("road-cameras-all"));
    page->headViewArray().value(1)->backBtn()->click();
    EXPECT_EQ(all->numberOfRowsInSection(1), 0);

    // The bar's search item stands in for the interface file's link.
    page->navigationItem()->rightBarButtonItem()->trigger();
    EXPECT_NE(qobject_cast<VRTRoadSearchViewController*>(window.top()), nullptr);
}

TEST_F(RoadCamerasPageTest, RowsShowNameVisitsAndDistanceOrUnknown)
{
    // Three cases of distance: 1234 m, 500 m, and -1, which makes cameraAt leave the coordinates
    // out. The scripted answer has to be in place before open(), which sends the request.
    cameras.answerCameras(QStringLiteral("vizo/list"),
                          {cameraAt(1, QStringLiteral("一千二百米"), 1234, 1234),
                           cameraAt(2, QStringLiteral("五百米"), 500), cameraAt(3, QStringLiteral("无坐标"), -1, 7)});
    VRTRoadMapViewController* page = open();
    ASSERT_NE(page, nullptr);
    // The switch view lives in this thread, so the functor runs before invokeMethod returns.
    QMetaObject::invokeMethod(page->switchView(), [page] {
        page->switchView()->buttonAction(qobject_cast<platform::Button*>(
            platform::ViewTag::viewWithTag(page->switchView()->topButtonView(), 20002)));
    });
    testsupport::processEvents();
    platform::TableView* congested = page->roadVizoTableView();
    ASSERT_EQ(congested->numberOfRowsInSection(0), 3);
    EXPECT_EQ(congested->rectForRowAtIndexPath({0, 1}), QRectF(0, 57, 375, 57));
    // Metres are shown as kilometres with two decimals: 1234 m is 1.23 and 500 m is 0.50. A camera
    // without coordinates says 未知 in grey, but its visits still show.
    const struct {
        const char* title;
        const char* distance;
        QColor colour;
        const char* visits;
    } rows[] = {
        {"一千二百米", "距离1.23公里", Yellow, "1234人"},
        {"五百米", "距离0.50公里", Yellow, "0人"},
        {"无坐标", "未知", Grey, "7人"},
    };
    for (int i = 0; i < 3; ++i) {
        VRTRoadVideoViewCell* cell = row(congested, 0, i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->titleLabel()->text(), QString::fromUtf8(rows[i].title));
        EXPECT_EQ(cell->distanceLabel()->text(), QString::fromUtf8(rows[i].distance)) << i;
        EXPECT_EQ(textColour(cell->distanceLabel()), rows[i].colour) << i;
        EXPECT_EQ(cell->visitCoutLabel()->text(), QString::fromUtf8(rows[i].visits));
        EXPECT_FALSE(cell->collectButton()->isSelected());
    }
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("road-cameras-congested"));

    // A tap plays the row's camera.
    const QStringList events = testsupport::analyticsEventsDuring([&] {
        page->didSelectRowAtIndexPath(congested, {0, 1});
    });
    EXPECT_EQ(events, QStringList({"E_C_home_homeTrafficListClick"}));
    auto* play = qobject_cast<VRTRoadVizoPlayViewController*>(window.top());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->vizo().puName, QStringLiteral("五百米"));
}

TEST_F(RoadCamerasPageTest, WithoutACurrentLocationEveryDistanceIsUnknown)
{
    cameratest::setCurrentLocation(QGeoCoordinate());
    VRTRoadMapViewController* page = open();
    ASSERT_NE(page, nullptr);
    VRTRoadVideoViewCell* cell = row(page->roadVizoTableView(), 0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->distanceLabel()->text(), QStringLiteral("未知"));
    EXPECT_EQ(textColour(cell->distanceLabel()), Grey);
    // The geocoder counts only calls with a valid coordinate; it turns an invalid one down before
    // counting. Zero therefore means that no real place was looked up, and without a place there
    // is no pin of the user.
    EXPECT_EQ(cameras.geocoder->requests, 0);
    EXPECT_FALSE(page->myAnnotation());
}

TEST_F(RoadCamerasPageTest, CollectingMarksEveryTabAtOnceAndReachesTheFile)
{
    VRTRoadMapViewController* page = open();
    ASSERT_NE(page, nullptr);
    // Opened first, because a closed section has no rows and a check below reads the mark in this
    // one.
    page->headViewArray().value(1)->backBtn()->click(); // 栖禾路: 2003 first
    VRTRoadVideoViewCell* congested = row(page->roadVizoTableView(), 0, 0);
    ASSERT_EQ(congested->vizos().vizoIdText(), "2003");

    const QStringList events = testsupport::analyticsEventsDuring([&] { congested->collectButton()->click(); });
    EXPECT_EQ(events, QStringList({"E_C_trafficVideo_collectVideoClick"}));
    // The cells are fetched anew after the click, so the check reads what the tables show now, not
    // a cell from before.
    EXPECT_TRUE(row(page->allRoadVizoTableView(), 1, 0)->collectButton()->isSelected());
    EXPECT_TRUE(row(page->roadVizoTableView(), 0, 0)->collectButton()->isSelected());
    ASSERT_EQ(page->collectRoadVizoTableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(row(page->collectRoadVizoTableView(), 0, 0)->titleLabel()->text(), QStringLiteral("栖禾路口"));
    // On disk at once, marked collected.
    const QList<VRTPanvizor> stored = VRTRoadCollectListFile::readroadCollectInfoToFile();
    ASSERT_EQ(names(stored), QStringList({"2003"}));
    EXPECT_TRUE(stored[0].isCollect);

    // The other camera of the same name is not marked.
    page->headViewArray().value(2)->backBtn()->click();
    // Marks go by id: comparing names would select this row as well.
    EXPECT_FALSE(row(page->allRoadVizoTableView(), 2, 0)->collectButton()->isSelected());

    // Un-collecting in 收藏 clears every mark.
    row(page->collectRoadVizoTableView(), 0, 0)->collectButton()->click();
    EXPECT_EQ(page->collectRoadVizoTableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(row(page->allRoadVizoTableView(), 1, 0)->collectButton()->isSelected());
    EXPECT_TRUE(VRTRoadCollectListFile::readroadCollectInfoToFile().isEmpty());
}

TEST_F(RoadCamerasPageTest, TheCollectedListSurvivesARestartAndEqualRecordsGoTogether)
{
    VRTRoadMapViewController* page = open();
    ASSERT_NE(page, nullptr);
    row(page->roadVizoTableView(), 0, 1)->collectButton()->click(); // 2006
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();

    // Another run: a new page reads the file when it shows.
    page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(names(page->collectRoadList()), QStringList({"2006"}));
    EXPECT_EQ(row(page->collectRoadVizoTableView(), 0, 0)->titleLabel()->text(), QStringLiteral("栖湖南路口"));
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();

    // Two equal records of one camera, and an older record of it that differs, around another.
    VRTPanvizor twice =
        platform::RecordMapper::fromJson<VRTPanvizor>(cameraAt(2002, QStringLiteral("会展中心南门"), 100));
    twice.isCollect = true;
    VRTPanvizor older = twice;
    // A different name is enough to make this record unequal to the other two of camera 2002.
    older.puName = QStringLiteral("会展中心");
    VRTPanvizor other =
        platform::RecordMapper::fromJson<VRTPanvizor>(cameraAt(2001, QStringLiteral("栖湾路椰林滩"), 100));
    // Stored as 2002, 2001, 2002, 2002: the first and third are equal, the fourth is the older
    // record. The list isn't merged on loading, so all four get a row.
    ASSERT_TRUE(VRTRoadCollectListFile::writeroadCollectInfoToFile({twice, other, twice, older}));
    page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->collectRoadVizoTableView()->numberOfRowsInSection(0), 4);
    // Un-collecting a row of the congested tab, whose record differs from the stored ones.
    row(page->roadVizoTableView(), 0, 2)->collectButton()->click();
    EXPECT_EQ(names(page->collectRoadList()), QStringList({"2001", "2002"}));
    EXPECT_EQ(page->collectRoadList().value(1).puName, QStringLiteral("会展中心"))
        << "only records equal to the first match go";
    EXPECT_EQ(names(VRTRoadCollectListFile::readroadCollectInfoToFile()), QStringList({"2001", "2002"}));
}

TEST_F(RoadCamerasPageTest, AnEmptyOrDamagedFileIsAnEmptyListUntilTheNextCollect)
{
    const QString path = VRTRoadCollectListFile::accessCollectRoadInfoFilePath();
    // No bytes, a short text, and 4096 equal bytes: each must read as an empty list.
    for (const QByteArray& contents : {QByteArray(), QByteArray("not an archive"), QByteArray(4096, '\x07')}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        // QFile buffers its writes; closing hands the bytes over before the reader opens the file.
        file.close();
        EXPECT_TRUE(VRTRoadCollectListFile::readroadCollectInfoToFile().isEmpty());
    }
    // The page starts from an empty list and its first collect replaces the damaged file whole.
    VRTRoadMapViewController* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->collectRoadVizoTableView()->numberOfRowsInSection(0), 0);
    // The loop left its last contents, the 4096 bytes, in the file. After the click it must read
    // as exactly one record, so the damaged bytes may not stay in front of it or be added to.
    row(page->roadVizoTableView(), 0, 0)->collectButton()->click();
    EXPECT_EQ(names(VRTRoadCollectListFile::readroadCollectInfoToFile()), QStringList({"2003"}));
    EXPECT_TRUE(QFileInfo(path).absoluteFilePath().endsWith("/collect/roadCollectList/roadCollectListInfo"));
}

TEST_F(RoadCamerasPageTest, PinsCarryTheirCamerasAndLeaveOutThoseWithoutCoordinates)
{
    // The sample areas with two cameras of one name: 2005 takes the name of 2003.
    QJsonObject areas = QJsonDocument::fromJson(standin::StandInApis::sampleData(
                                                    QStringLiteral("camera/action_listNormalAndVizos_1031.json")))
                            .object();
    // toArray() and toObject() return copies, so a changed name reaches the answer only by being
    // put back at each level: camera into vizos, vizos into its area, area into actions, actions
    // into the root. Assigning through a QJsonValueRef replaces the element in its array.
    QJsonArray actions = areas.value(QStringLiteral("actions")).toArray();
    for (QJsonValueRef action : actions) {
        QJsonObject area = action.toObject();
        QJsonArray vizos = area.value(QStringLiteral("vizos")).toArray();
        for (QJsonValueRef vizo : vizos) {
            QJsonObject camera = vizo.toObject();
            if (camera.value(QStringLiteral("vizoId")).toInt() == 2005)
                camera.insert(QStringLiteral("puName"), QStringLiteral("栖禾路口"));
            vizo = camera;
        }
        area.insert(QStringLiteral("vizos"), vizos);
        action = area;
    }
    areas.insert(QStringLiteral("actions"), actions);
    cameras.api->method(QStringLiteral("action/listNormalAndVizos"), [areas](const standin::CameraApiStandIn::Call&) {
        return standin::HttpResponse::json(QJsonDocument(areas).toJson(QJsonDocument::Compact));
    });
    VRTRoadMapViewController* page = open();
    ASSERT_NE(page, nullptr);
    // The geocoder answers on a later turn of the event loop, so the user's pin may come after
    // open() has returned.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->myAnnotation() != nullptr; }));
    QStringList pins;
    std::shared_ptr<VRTCameraAnnotation> secondOfName;
    for (const auto& annotation : page->mapView()->annotations()) {
        // The user's own pin is an annotation too; the cast passes over it and keeps the cameras'.
        if (auto pin = std::dynamic_pointer_cast<VRTCameraAnnotation>(annotation)) {
            pins << pin->camera().vizoIdText();
            if (pin->camera().vizoIdText() == "2005")
                secondOfName = pin;
        }
    }
    EXPECT_EQ(pins, QStringList({"2001", "2002", "2003", "2005", "2006"}))
        << "2004 has no coordinates, 2007 empty ones";

    // The user's pin from the geocoded place, in a 10 km region around the location.
    const std::shared_ptr<VRTMapLocation> me = page->myAnnotation();
    // The five address parts joined without separators, from province to house number.
    EXPECT_EQ(me->title(), QStringLiteral("澄州省栖川市望潮区栖湖南路88号"));
    EXPECT_EQ(me->zip, "990201");
    EXPECT_LT(me->coordinate().distanceTo(cameratest::Here), 0.01);
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return page->mapView()->region().center.distanceTo(cameratest::Here) < 5;
    })) << "the region moves there (animated)";
    // The map zooms so that the 10 km fit.
    EXPECT_GE(page->mapView()->region().span.latitudeDelta, 0.99 * 10000 / 111320.0);
    EXPECT_LE(page->mapView()->region().span.latitudeDelta, 2.1 * 10000 / 111320.0);

    // The call-out of the second "栖禾路口" opens that camera, not the first of the name.
    page->switchView()->buttonAction(
        qobject_cast<platform::Button*>(platform::ViewTag::viewWithTag(page->switchView()->topButtonView(), 20001)));
    testsupport::processEvents();
    ASSERT_TRUE(secondOfName);
    page->mapView()->selectAnnotation(secondOfName, false);
    testsupport::processEvents();
    platform::MapAnnotationView* pinView = page->mapView()->viewForAnnotation(secondOfName);
    ASSERT_NE(pinView, nullptr);
    EXPECT_EQ(page->mapView()->calloutView()->title(), QStringLiteral("栖禾路口"));
    QWidget* accessory = page->mapView()->calloutView()->accessory();
    ASSERT_NE(accessory, nullptr);
    EXPECT_EQ(accessory->size(), QSize(44, 44));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("road-cameras-map"));
    auto* button = accessory->findChild<platform::Button*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(0, 0, 44, 44));
    button->click();
    auto* play = qobject_cast<VRTRoadVizoPlayViewController*>(window.top());
    ASSERT_NE(play, nullptr);
    // The name alone would also match camera 2003, which comes first; only the id shows that the
    // pin's own camera was opened.
    EXPECT_EQ(play->vizo().vizoIdText(), "2005");
}

TEST_F(RoadCamerasPageTest, TipsForNoCamerasAndForAFailure)
{
    cameras.answerCameras(QStringLiteral("vizo/list"), {});
    VRTRoadMapViewController* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("暂时没有该城市的路况数据")));
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();

    cameras.refuse(QStringLiteral("vizo/list"));
    cameras.refuse(QStringLiteral("action/listNormalAndVizos"));
    // The geocoder still answers, but with ResultNotFound. The location is valid, so the pin's
    // absence comes from that code and not from a missing location.
    cameras.geocoder->found = false;
    page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("数据加载失败")));
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
    EXPECT_EQ(page->allRoadVizoTableView()->numberOfSections(), 0) << "the areas' failure is silent";
    EXPECT_FALSE(page->myAnnotation());
}
