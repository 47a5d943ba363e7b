// The violation pages against the stand-in: registered cars, the query form and the violations
// of one car.
#include "base/GWImageService.h"
#include "base/TextFlowView.h"
#include "features/traffic/WZInfoViewDelegate.h"
#include "features/traffic/ZRCarViewTimeHeadView.h"
#include "features/traffic/ZRCarWZInfoDetailViewController.h"
#include "features/traffic/ZRQueriesCarViewController.h"
#include "features/traffic/ZRViolationQueriesViewController.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Screen.h"
#include "platform/Storyboard.h"
#include "platform/TableViewCell.h"
#include "services/platformserver/ZRAppItem.h"
#include "tests/features/FeatureStandIn.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace {

const QString ViolationPath = QStringLiteral("/car_illegal/mobile/illegal/queryInfo.jhtml");
const QString MenuPath = QStringLiteral("/civra/service/menu/levelonemenu/query");
const QString CarsPath = QStringLiteral("/civra/service/personalcenter/pcrelevance/queryKeyGroupListInPbt");

// Runs the pages in a navigation window against local servers with a hand-moved clock. A test
// first sets the shared application data the page reads (user, menu id, cars), then changes the
// answers of a server if it needs to, and pushes the page last, because the page starts its
// requests from there.
class ViolationPagesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::setCurrent(&clock); }
    // The clock is a member of the fixture, so the global pointer to it is cleared before the
    // fixture is destroyed.
    void TearDown() override { platform::Clock::setCurrent(nullptr); }

    // The logged-in user with the two registered cars of the stand-in, as the router leaves them.
    void userWithCars()
    {
        ZRAppData& data = ZRAppData::shareInstance();
        ZRUserInfo user;
        user.mobile = QStringLiteral("13900000001");
        data.setUserInfo(user);
        data.isLogin = true;
        data.wzItemID = QStringLiteral("107");
        // Empty until the callback has run, which keeps "no answer yet" apart from an answer with
        // no cars.
        std::optional<QList<ZRQueriesCarInfo>> cars;
        auto params = std::make_shared<ZRWZCarInterfaceParams>();
        params->item_id = QStringLiteral("107");
        params->mobile = user.mobile;
        // The cars come through the real interface and its parsing, so their key groups and item
        // ids are those the server gives. The callback writes into a local variable, which is why
        // the helper waits for it below.
        ZRCivraAPeriodNetworkEngine::shareInstance().wzCarInterfaceParamsWithParams(
            params, [&](const GWInterfaceReturnResult& r) { cars = r.returnObject.value<QList<ZRQueriesCarInfo>>(); },
            {});
        ASSERT_TRUE(testsupport::waitUntil([&] { return cars.has_value(); }));
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_EQ(cars->size(), 2);
        data.queriesCarList = *cars;
        // Forgets the request just made, so the tests see only what the page itself sends.
        servers.platform.clearRequests();
    }
    // The violation endpoint answering the stand-in's records after a delay per plate.
    void answerViolationsLate(const QHash<QString, int>& delays)
    {
        const QJsonObject byPlate = QJsonDocument::fromJson(standin::StandInApis::sampleData(
                                                                QStringLiteral("platform/secondterm/queryInfo.json")))
                                        .object();
        // The handler is kept by the server and runs after this helper has returned, so it holds
        // copies of both the records and the delays.
        servers.violations.route(
            QByteArray("GET"), ViolationPath, [byPlate, delays](const standin::HttpRequest& request) {
                // Plates begin with a Chinese character, which travels percent-encoded. It is
                // decoded fully, or the lookup by plate would miss.
                const QString plate = request.query.queryItemValue(QStringLiteral("carNo"), QUrl::FullyDecoded);
                const QJsonObject answer{{"status", "0"}, {"MSG", "ok"}, {"CarWZInfo", byPlate.value(plate)}};
                standin::HttpResponse response = standin::HttpResponse::json(QJsonDocument(answer).toJson());
                // A plate without an entry gets 0 from value() and is answered at once.
                response.delayMs = delays.value(plate);
                return response;
            });
    }
    ZRQueriesCarViewController* openCars()
    {
        // Made by its registered name, so the test also fails if the page is no longer in the
        // registry.
        auto* page = qobject_cast<ZRQueriesCarViewController*>(
            platform::ClassRegistry::shared().create(QStringLiteral("ZRQueriesCarViewController")));
        window.push(page);
        return page;
    }
    // "(none)" stands for a missing cell or label and so cannot be mistaken for a count of "0".
    static QString badge(ZRQueriesCarViewController* page, int row)
    {
        platform::TableViewCell* cell = page->queriesCarTableView()->cellForRowAtIndexPath({0, row});
        QLabel* count = cell ? cell->contentView()->findChild<QLabel*>(QStringLiteral("count")) : nullptr;
        return count ? count->text() : QStringLiteral("(none)");
    }
    static QString plate(ZRQueriesCarViewController* page, int row)
    {
        platform::TableViewCell* cell = page->queriesCarTableView()->cellForRowAtIndexPath({0, row});
        QLabel* label = cell ? cell->contentView()->findChild<QLabel*>(QStringLiteral("carNO")) : nullptr;
        return label ? label->text() : QString();
    }
    QStringList tips() const { return featuretest::tipTexts(&window.window); }

    // Time for code that asks this clock moves only by advance(). The servers' delays run in real
    // time and are not touched by it. Members are destroyed in reverse order, so the window with
    // its pages goes first, then the servers, then the clock.
    platform::ManualClock clock;
    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(ViolationPagesTest, TheCarsPageQueriesEveryCarAtOnceAndEachBadgeGoesFromZeroToItsCount)
{
    userWithCars();
    // Both answers are held back for 300 ms. Without that the first could arrive before the second
    // request is seen, and neither the parallel queries nor the badge at zero could be observed.
    answerViolationsLate({{QStringLiteral("澄D12345"), 300}, {QStringLiteral("澄D6X789"), 300}});
    ZRQueriesCarViewController* page = openCars();
    EXPECT_EQ(page->title(), QStringLiteral("违章车辆"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return servers.violations.requests().size() == 2; }))
        << "both queries are in flight together";
    EXPECT_EQ(badge(page, 0), QStringLiteral("0"));
    EXPECT_EQ(plate(page, 0), QStringLiteral("澄D12345"));
    // Rows are 72 high, so the second one begins at 72.
    EXPECT_EQ(page->queriesCarTableView()->rectForRowAtIndexPath({0, 1}), QRectF(0, 72, 375, 72));
    ASSERT_TRUE(testsupport::waitUntil([&] { return badge(page, 0) == QStringLiteral("2"); }));
    // This car has no violations; its badge must not take over the 2 of its neighbour.
    EXPECT_EQ(badge(page, 1), QStringLiteral("0"));
    // The menu is asked for only to find the item id, and userWithCars has already set it.
    EXPECT_TRUE(servers.requestsTo(MenuPath).isEmpty());
    const QUrlQuery sent = servers.violations.requests().value(0).query;
    EXPECT_EQ(sent.queryItemValue("keyNamesOfRele"), QStringLiteral("violCarNo|violCarType|violCarLastCodes"));
    EXPECT_EQ(sent.queryItemValue("serviceType"), QStringLiteral("1044"));
    // The application data holds "107", so "12" can only come from the car's own record.
    EXPECT_EQ(sent.queryItemValue("item_id"), QStringLiteral("12")) << "the car's own item id";

    // The button stands 20 points under the rows; the content reaches 89 points below them.
    EXPECT_EQ(page->queriesOtherCarButton()->text(), QStringLiteral("查询其他车辆"));
    // Two rows take 144, and 20 more give the y of 164. The width is 375 less 14 on both sides,
    // 347.
    EXPECT_EQ(page->queriesCarTableView()->frameInContent(page->queriesOtherCarButton()), QRect(14, 164, 347, 39));
    // The button ends at 164 + 39 = 203 and the content at 233, which leaves 30 points free under
    // it.
    EXPECT_EQ(page->queriesCarTableView()->contentSize().height(), 144 + 89);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("violation-cars"));

    // A tap shows that car's violations without asking again.
    page->didSelectRowAtIndexPath(page->queriesCarTableView(), {0, 0});
    auto* detail = qobject_cast<ZRCarWZInfoDetailViewController*>(window.top());
    ASSERT_NE(detail, nullptr);
    testsupport::processEvents();
    EXPECT_EQ(detail->vqDataArray().size(), 2);
    // Still the two queries of the cars page: the detail page uses the list the car already
    // carries.
    EXPECT_EQ(servers.violations.requests().size(), 2);
}

TEST_F(ViolationPagesTest, ADeletionWhileTheQueriesRunNeverGivesOneCarAnothersViolations)
{
    userWithCars();
    // Only the first car is slow. The second is answered at once, so the one query still running
    // is that of the car about to be deleted.
    answerViolationsLate({{QStringLiteral("澄D12345"), 500}});
    ZRQueriesCarViewController* page = openCars();
    ASSERT_TRUE(testsupport::waitUntil([&] { return servers.violations.requests().size() == 2; }));

    // The first car goes by a swipe while its query is still out.
    platform::TableView* table = page->queriesCarTableView();
    // The delete button belongs to the cell and is fetched from it only after the confirmation has
    // been opened.
    table->showDeleteConfirmation({0, 0});
    platform::Button* remove = table->cellForRowAtIndexPath({0, 0})->deleteConfirmationButton();
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->title(), QStringLiteral("删除"));
    remove->click();
    ASSERT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("删除成功")));
    // The remaining car has moved up to row 0, the row the late answer was asked for.
    EXPECT_EQ(ZRAppData::shareInstance().queriesCarList.size(), 1);
    EXPECT_EQ(plate(page, 0), QStringLiteral("澄D6X789"));

    // Its late answer finds no car of its own: the remaining car keeps its own count.
    testsupport::runEventLoop(700);
    // The deleted car has two violations. An answer filed by row number would put a 2 here, so
    // answers have to be matched to the car and not to its place in the list.
    EXPECT_EQ(badge(page, 0), QStringLiteral("0"));
    const ZRQueriesCarInfo remaining = ZRAppData::shareInstance().queriesCarList.value(0);
    // The flag tells a car that was answered with no violations from one that has no answer yet;
    // an empty list alone could mean either.
    EXPECT_TRUE(remaining.hasCarWZInfoList);
    EXPECT_TRUE(remaining.carWZInfoList.isEmpty());
    // The deletion names the car by its key group, and 9001 is that of the first car.
    EXPECT_EQ(servers.requestsTo(QStringLiteral("/civra/service/personalcenter/pcrelevance/disableKeyGroup"))
                  .value(0)
                  .query.queryItemValue("keyGroupId"),
              QStringLiteral("9001"));

    // The deletion holds on the server; a refused one says so and keeps the car.
    servers.platform.route(QByteArray("GET"),
                           QStringLiteral("/civra/service/personalcenter/pcrelevance/disableKeyGroup"),
                           [](const standin::HttpRequest&) {
                               // The refusal is in responseCode. The tip expected below is longer
                               // than the server's msgInfo, so the page shows its own wording.
                               return standin::HttpResponse::json(R"({"responseCode":"1","msgInfo":"删除失败"})");
                           });
    page->commitEditingStyle(table, platform::TableViewDataSource::EditingStyle::Delete, {0, 0});
    ASSERT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("删除失败，请重新操作")));
    EXPECT_EQ(ZRAppData::shareInstance().queriesCarList.size(), 1);

    // Deleting the last car leaves the button alone under no rows.
    servers.platform.route(QByteArray("GET"),
                           QStringLiteral("/civra/service/personalcenter/pcrelevance/disableKeyGroup"),
                           [](const standin::HttpRequest&) {
                               // A new route for the same method and path takes the place of the
                               // refusing one.
                               return standin::HttpResponse::json(R"({"responseCode":"0","msgInfo":"删除成功"})");
                           });
    // An earlier tip has the very text awaited below. Moving the clock on lets the old tips go, so
    // the wait can only be met by the new one.
    clock.advance(3000);
    testsupport::processEvents();
    page->commitEditingStyle(table, platform::TableViewDataSource::EditingStyle::Delete, {0, 0});
    ASSERT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("删除成功")));
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    // With no rows left, only the gap of 20 remains above the button.
    EXPECT_EQ(table->frameInContent(page->queriesOtherCarButton()).y(), 20);
}

// Covers the page opened without the preparation of userWithCars: only the mobile is known. The
// page has to ask for the menu first, since the item id comes from it, then for the cars, and then
// for their violations.
TEST_F(ViolationPagesTest, WithoutTheMenuIdTheCarsPageFindsTheMenuKeepsItsIdAndFetchesTheCars)
{
    ZRUserInfo user;
    user.mobile = QStringLiteral("13900000001");
    ZRAppData::shareInstance().setUserInfo(user);
    ZRQueriesCarViewController* page = openCars();
    // Two rows can appear only after both the menu and the cars have been answered, so one wait
    // covers both steps.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->queriesCarTableView()->numberOfRowsInSection(0) == 2; }));
    ASSERT_TRUE(page->trafficMenuInfo().has_value());
    EXPECT_EQ(page->trafficMenuInfo()->menuId, QStringLiteral("12"));
    EXPECT_EQ(ZRAppData::shareInstance().wzItemID, QStringLiteral("12")) << "the form and the detail page read it";
    EXPECT_EQ(servers.requestsTo(CarsPath).value(0).query.queryItemValue("mobile"), QStringLiteral("13900000001"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return badge(page, 0) == QStringLiteral("2"); }));

    // The button opens the query form.
    page->queriesOtherCarBtnAction();
    // A failed cast gives nullptr, so this also fails when another page is on top.
    EXPECT_NE(qobject_cast<ZRViolationQueriesViewController*>(window.top()), nullptr);
}

TEST_F(ViolationPagesTest, TheQueryFormChecksOnlyEmptinessAndSendsTheTypeCodeAndThePlateWithItsPrefix)
{
    ZRAppData::shareInstance().wzItemID = QStringLiteral("107");
    auto board = platform::Storyboard::storyboardWithName(QStringLiteral("ViolationQueries"));
    // The form comes from its storyboard by identifier, so the widgets and their wiring are those
    // of the application.
    auto* form = qobject_cast<ZRViolationQueriesViewController*>(
        board->instantiateViewControllerWithIdentifier("ViolationQueriesID"));
    ASSERT_NE(form, nullptr);
    window.push(form);
    EXPECT_EQ(form->title(), QStringLiteral("查询违章车辆"));
    EXPECT_EQ(form->carTypeButton()->title(), QStringLiteral("小型车辆"));
    EXPECT_EQ(form->carNumberButton()->title(), ZRAppConfig::shareInstance().defaultPlateNumberPrefix());
    EXPECT_EQ(form->carNumberList(), ZRAppConfig::shareInstance().plateNumberPrefixes());
    EXPECT_FALSE(form->carTypePickView()->isVisible());

    // The plate is checked before the digits: with both empty, only the plate is asked for. The
    // third case has a plate and no digits, so it gets past the first check and stops at the
    // second.
    const struct {
        const char* plate;
        const char* digits;
        const char* tip;
    } refused[] = {{"", "", "请输入车牌号"}, {"", "4821", "请输入车牌号"}, {"澄d12345", "", "请输入车牌后四位"}};
    for (const auto& c : refused) {
        form->carNumberTextField()->setText(QString::fromUtf8(c.plate));
        form->frameAfterFourTextField()->setText(QString::fromUtf8(c.digits));
        form->checkButtonAction();
        EXPECT_EQ(tips().value(0), QString::fromUtf8(c.tip));
        // Lets the tip run out, or the next round would still find it as the first in the list.
        clock.advance(3000);
        testsupport::processEvents();
    }
    // None of the refused inputs may open the detail page.
    EXPECT_EQ(window.top(), form);

    // The prefix on its button goes in front of the typed number, in upper case; a number typed
    // with the prefix is not given it twice.
    const struct {
        const char* prefix;
        const char* typed;
        const char* plate;
    } plates[] = {{"澄", "d12345", "澄D12345"}, {"澄D", "12345", "澄D12345"}, {"澄", "澄d12345", "澄D12345"},
                  {"澄D", "澄D12345", "澄D12345"}, {"澄D", " ", "澄D "}, {"澄D", "", ""}};
    for (const auto& c : plates)
        EXPECT_EQ(ZRViolationQueriesViewController::plateNumber(QString::fromUtf8(c.prefix),
                                                                QString::fromUtf8(c.typed)),
                  QString::fromUtf8(c.plate))
            << c.prefix << " + " << c.typed;

    // No type chosen: "02"; the digits go as typed.
    form->carNumberTextField()->setText(QStringLiteral("d12345"));
    form->frameAfterFourTextField()->setText(QStringLiteral("4821"));
    form->checkButtonAction();
    auto* detail = qobject_cast<ZRCarWZInfoDetailViewController*>(window.top());
    ASSERT_NE(detail, nullptr);
    // The code is sent and not the title on the button; "02" belongs to the type preselected
    // there.
    EXPECT_EQ(detail->carInfo().carType, QStringLiteral("02"));
    EXPECT_EQ(detail->carInfo().carNO, QStringLiteral("澄D12345"));
    EXPECT_EQ(detail->carInfo().violCarLastCodes, QStringLiteral("4821"));
    // A typed car has no item id of its own, so the form fills in the one from the application
    // data.
    EXPECT_EQ(detail->carInfo().itemId, QStringLiteral("107"));
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    EXPECT_TRUE(testsupport::waitUntil([&] { return detail->vqDataArray().size() == 2; }))
        << "the service knows the car by its whole plate";
    // Brings the form back to the top, so its fields still hold what was typed before.
    window.navigation->popViewControllerAnimated(false);

    // The third type: its title on the button, "07" sent; a chosen prefix goes in front.
    form->selectCarType();
    EXPECT_TRUE(form->carTypePickView()->isVisible());
    // Rows count from 0, so 2 is the third. The centre is in the picker's coordinates, while the
    // click needs those of the child widget under it; childAt finds that widget and mapFrom
    // converts the point.
    const QPoint third = form->carTypePickView()->rectForRow(2, 0).center();
    QWidget* target = form->carTypePickView()->childAt(third);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(form->carTypePickView(), third));
    EXPECT_EQ(form->carTypeButton()->title(), QStringLiteral("普通摩托车"));
    EXPECT_TRUE(form->carTypePickView()->isVisible()) << "the picker stays open";
    // The prefix is chosen through the delegate call, without opening the picker or clicking in
    // it.
    form->didSelectRow(form->carNumberPickView(), 3, 0);
    EXPECT_EQ(form->carNumberButton()->title(), form->carNumberList().value(3));
    // Each button's title ends before its arrow, and the arrow lies inside the button.
    for (platform::Button* button : {form->carTypeButton(), form->carNumberButton()}) {
        // The areas are worked out from the button's own rectangle. The last check of the loop is
        // about its parent: a button reaching outside it would be clipped there, arrow included.
        const QRectF whole(button->rect());
        const QRectF arrow = button->imageRectForContentRect(whole);
        EXPECT_LE(button->titleRectForContentRect(whole).right(), arrow.left()) << button->title().toStdString();
        EXPECT_TRUE(whole.contains(arrow)) << button->title().toStdString();
        EXPECT_TRUE(button->parentWidget()->rect().contains(button->geometry())) << "nothing cuts the arrow off";
    }
    form->pickerButtonTouched();
    EXPECT_FALSE(form->carTypePickView()->isVisible());
    // The digits 4821 are still in their field, so only the plate is being tested here.
    form->carNumberTextField()->setText(QStringLiteral(" "));
    form->checkButtonAction();
    detail = qobject_cast<ZRCarWZInfoDetailViewController*>(window.top());
    ASSERT_NE(detail, nullptr) << "spaces count as content";
    EXPECT_EQ(detail->carInfo().carType, QStringLiteral("07"));
    // The blank is not trimmed on its way to the detail page.
    EXPECT_EQ(detail->carInfo().carNO, form->carNumberList().value(3) + QStringLiteral(" "));

    // Opened from an app item, the item's name is the title.
    auto* named = qobject_cast<ZRViolationQueriesViewController*>(
        board->instantiateViewControllerWithIdentifier("ViolationQueriesID"));
    auto appItem = std::make_shared<ZRAppItem>();
    appItem->name = QStringLiteral("违章查询");
    // The item is given to the page before the push; the title is checked after it.
    named->setAppItem(appItem);
    window.push(named);
    EXPECT_EQ(named->title(), QStringLiteral("违章查询"));
}

TEST_F(ViolationPagesTest, TheDetailPageOpensAndClosesEntriesAndSaysWhenThereIsNothing)
{
    ZRAppData::shareInstance().wzItemID = QStringLiteral("107");
    // No list of violations is set on this car, so the page has to ask the service itself. The end
    // of this test shows the opposite case.
    ZRQueriesCarInfo typed;
    typed.carNO = QStringLiteral("澄D12345");
    typed.carType = QStringLiteral("02");
    typed.violCarLastCodes = QStringLiteral("4821");
    auto* detail = new ZRCarWZInfoDetailViewController(typed);
    window.push(detail);
    EXPECT_EQ(detail->title(), QStringLiteral("违章详情"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return detail->vqDataArray().size() == 2; }));
    platform::TableView* table = detail->carWZDetailTableView();
    // One section stands for one violation, and its summary is the header. A section has no rows
    // while it is closed.
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    // Header 0 is 55 high and its section is empty, so header 1 follows directly at 55.
    EXPECT_EQ(table->rectForHeaderInSection(1), QRectF(0, 55, 375, 55));
    // The car has no item id here, so the query falls back to the one in the application data.
    EXPECT_EQ(servers.violations.lastRequest().query.queryItemValue("item_id"), QStringLiteral("107"));

    ZRCarViewTimeHeadView* head = detail->headViewArray().value(0);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->timeLabel()->text(), QStringLiteral("违章时间：2026-02-18 08:31:00"));
    EXPECT_EQ(head->amountLabel()->text(), QStringLiteral("处罚金额：100"));
    // The button toggles: this tap puts one row into the section, and the second one further down
    // takes it out again.
    head->wzInfoButton()->click();
    ASSERT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 77);
    platform::TableViewCell* row = table->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(row, nullptr);
    // findChildren keeps the order of the children, so the behaviour comes first and the place
    // second; the indexes below depend on it.
    const QList<TextFlowView*> lines = row->findChildren<TextFlowView*>();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]->text(), QStringLiteral("违章行为：不按导向车道行驶"));
    EXPECT_EQ(lines[1]->text(), QStringLiteral("违章地点：栖湖南路与书院路口"));
    // The line is inset by 32 on both sides, which leaves 311 of 375. It ends at 39 + 34 = 73,
    // inside the row's 77.
    EXPECT_EQ(lines[1]->geometry(), QRect(32, 39, 375 - 64, 34));
    EXPECT_FALSE(lines[0]->isFlowing()) << "a text that fits stays still";
    // Only the picture of the selected state tells open from closed: it points down now and is
    // back to the up image after the second tap.
    EXPECT_EQ(head->wzInfoButton()->image(platform::ControlState::Selected),
              GWImageService::imageNamed("WZ_downImageNomal"));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("violation-detail-open"));
    head->wzInfoButton()->click();
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    // The same pointer is expected, not just an equal header, since the test and the page go on
    // using it after the reload.
    EXPECT_EQ(detail->headViewArray().value(0), head) << "headers live across reloads";
    EXPECT_EQ(head->wzInfoButton()->image(platform::ControlState::Selected),
              GWImageService::imageNamed("WZ_upImageNomal"));
    EXPECT_EQ(head->wzInfoButton()->image(), GWImageService::imageNamed("WZ_upImageSelected"));

    // A car the service does not know; a car whose list says none, without a request.
    typed.carNO = QStringLiteral("澄X00000");
    auto* unknown = new ZRCarWZInfoDetailViewController(typed);
    window.push(unknown);
    ASSERT_TRUE(testsupport::waitUntil([&] { return unknown->noticeLabel()->isVisible(); }));
    EXPECT_EQ(unknown->noticeLabel()->text(), QStringLiteral("无车辆信息，请确认车辆信息是否正确!"));
    // Taken before the next page is made, so any request from that page would raise the count.
    const qsizetype asked = servers.violations.requests().size();
    // Setting the list, even an empty one, counts as an answer. The page can therefore show its
    // notice at once, and the check below does not wait.
    typed.setCarWZInfoList({});
    auto* none = new ZRCarWZInfoDetailViewController(typed);
    window.push(none);
    EXPECT_TRUE(none->noticeLabel()->isVisible());
    EXPECT_EQ(none->noticeLabel()->text(), QStringLiteral("无任何违章信息....."));
    EXPECT_EQ(servers.violations.requests().size(), asked);
}

TEST_F(ViolationPagesTest, AViolationWithoutPointsOrFineShowsZeroAndOtherFailuresShowNothing)
{
    servers.violations.route(QByteArray("GET"), ViolationPath, [](const standin::HttpRequest& request) {
        // One handler serves both cars of this test: the plate "FAIL" gets an HTTP error, any
        // other plate the record.
        if (request.query.queryItemValue("carNo") == QStringLiteral("FAIL"))
            return standin::HttpResponse::text("down", 500);
        // The score is there but empty and the amount is missing altogether; both must read as 0.
        // The line break in the raw string falls between two members, where JSON allows white
        // space.
        return standin::HttpResponse::json(R"({"status":"0","CarWZInfo":[{"illegalTime":"t","score":"",
            "illegalInfo":"机动车驾驶人在高速公路上行驶时未按规定保持安全车距且连续变更车道影响其他车辆正常行驶"}]})");
    });
    ZRQueriesCarInfo car;
    car.carNO = QStringLiteral("ANY");
    auto* detail = new ZRCarWZInfoDetailViewController(car);
    window.push(detail);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !detail->headViewArray().isEmpty(); }));
    EXPECT_EQ(detail->headViewArray()[0]->scoreLabel()->text(), QStringLiteral("违章记分：0"));
    EXPECT_EQ(detail->headViewArray()[0]->amountLabel()->text(), QStringLiteral("处罚金额：0"));
    // The zero is put into the record itself, not only into the label.
    EXPECT_EQ(detail->vqDataArray()[0].score, QStringLiteral("0"));
    detail->headViewArray()[0]->wzInfoButton()->click();
    // The first text line in the row is the behaviour, the one with the long text.
    TextFlowView* behaviour = detail->carWZDetailTableView()->cellForRowAtIndexPath({0, 0})->findChild<TextFlowView*>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_TRUE(behaviour->isFlowing()) << "a text wider than the row scrolls sideways";

    car.carNO = QStringLiteral("FAIL");
    auto* failed = new ZRCarWZInfoDetailViewController(car);
    window.push(failed);
    // One request for each of the two cars. The extra 100 ms give the error time to reach the page
    // before its silence is checked.
    ASSERT_TRUE(testsupport::waitUntil([&] { return servers.violations.requests().size() == 2; }));
    testsupport::runEventLoop(100);
    EXPECT_FALSE(failed->noticeLabel()->isVisible());
    EXPECT_EQ(failed->carWZDetailTableView()->numberOfSections(), 0);
}

// The scrolling lines run on their own, so they could go on after their page is gone. The test
// opens them and then removes the page in two different ways, at two screen widths.
TEST_F(ViolationPagesTest, TheWholeHeaderShowsAndTheMarqueesAreClearAndStopHoweverThePageGoes)
{
    servers.violations.route(QByteArray("GET"), ViolationPath, [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(R"({"status":"0","CarWZInfo":[{"illegalTime":"2026-02-18 08:31:00",
            "score":"12","amount":"2000","illegalAddr":"栖川市望潮区栖湖南路与书院路交叉路口往东一百米处的人行横道前",
            "illegalInfo":"机动车驾驶人在高速公路上行驶时未按规定保持安全车距且连续变更车道影响其他车辆正常行驶"}]})");
    });
    enum class Goes { Popped, WithItsWindow };
    // Two rounds cover both widths and both ways out, but not all four pairs.
    for (const auto& [width, goes] : {std::pair{375, Goes::Popped}, std::pair{320, Goes::WithItsWindow}}) {
        // The width is set before the window and the page are made. The window is declared after
        // it and so is gone before the width setting ends.
        testsupport::ScreenWidth screen(width);
        // Held by pointer, and not the fixture's window, so that the second round can destroy it
        // in the middle of the test.
        auto owner = std::make_unique<featuretest::NavigationWindow>();
        featuretest::NavigationWindow& narrow = *owner;
        ZRQueriesCarInfo car;
        car.carNO = QStringLiteral("ANY");
        auto* detail = new ZRCarWZInfoDetailViewController(car);
        narrow.push(detail);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !detail->headViewArray().isEmpty(); }));
        ZRCarViewTimeHeadView* head = detail->headViewArray()[0];
        platform::TableView* table = detail->carWZDetailTableView();
        // The table must give the header its full height, or the table would cut off its lower
        // labels.
        EXPECT_EQ(table->rectForHeaderInSection(0).height(), head->height());
        // A label can lie inside the header and still cut its own text, so its height and width
        // are also measured against its font.
        for (QLabel* label : {head->timeLabel(), head->scoreLabel(), head->amountLabel()}) {
            EXPECT_TRUE(head->rect().contains(label->geometry())) << label->text().toStdString();
            EXPECT_GE(label->height(), QFontMetrics(label->font()).height()) << label->text().toStdString();
            EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()))
                << label->text().toStdString();
        }
        EXPECT_FALSE(head->scoreLabel()->geometry().intersects(head->amountLabel()->geometry()));
        // The score stands below the time, not beside it.
        EXPECT_GE(head->scoreLabel()->y(), head->timeLabel()->geometry().bottom());

        // A real mouse click, which reaches the button through its event handling.
        QTest::mouseClick(head->wzInfoButton(), Qt::LeftButton);
        const QList<TextFlowView*> lines = table->cellForRowAtIndexPath({0, 0})->findChildren<TextFlowView*>();
        ASSERT_EQ(lines.size(), 2);
        for (TextFlowView* line : lines) {
            EXPECT_EQ(line->palette().color(QPalette::Window).alpha(), 0) << "clear, not the default red";
            EXPECT_TRUE(line->isRunning());
        }
        testsupport::saveWidgetPicture(&narrow.window, QStringLiteral("violation-detail-marquee-%1").arg(width));

        // A QPointer becomes null when its widget is deleted. After the page has gone a line may
        // be deleted or still waiting for it, and a plain pointer could not be asked which.
        const QPointer<TextFlowView> behaviour(lines[0]);
        const QPointer<TextFlowView> place(lines[1]);
        if (goes == Goes::Popped)
            narrow.navigation->popViewControllerAnimated(false);
        else
            owner.reset(); // the application ends: the view goes before the page
        testsupport::processEvents();
        // Either outcome is accepted: the line is gone, or it is there and has stopped.
        EXPECT_TRUE(!behaviour || !behaviour->isRunning());
        EXPECT_TRUE(!place || !place->isRunning());
    }
}

// Needs neither servers nor a navigation window, so it does without the fixture.
TEST(ZRCarViewTimeHeadView, TheRowOfOneRecordAndATapWithoutItsObserver)
{
    // Also a QObject, though the interface alone would do for the call: a QObject's end can be
    // noticed, and the last tap below depends on that.
    struct Observer : QObject, WZInfoViewDelegate {
        void selectedWith(ZRCarViewTimeHeadView* view) override { taps.append(view); }
        QList<ZRCarViewTimeHeadView*> taps;
    };
    ZRCarWZInfo record;
    record.illegalTime = QStringLiteral("2026-02-18 08:31:00");
    const int width = platform::Screen::mainScreen().width();
    ZRCarViewTimeHeadView head(QRect(0, 0, width, 55), record);
    EXPECT_FALSE(head.open());
    EXPECT_EQ(head.timeLabel()->x(), 14);
    EXPECT_EQ(head.timeLabel()->text(), QStringLiteral("违章时间：2026-02-18 08:31:00"));
    // The button is 40 wide and starts 54 before the right edge, which leaves 14 free, the same as
    // the x of the time label.
    EXPECT_EQ(head.wzInfoButton()->geometry(), QRect(width - 54, 7, 40, 40));
    EXPECT_EQ(head.wzInfoButton()->image(platform::ControlState::Selected),
              GWImageService::imageNamed("WZ_upImageNomal"));
    {
        // Lives only in this block, so the view is left with a delegate that has been destroyed.
        Observer observer;
        head.setDelegate(&observer);
        head.wzInfoButton()->click();
        // The tap reports the view itself, by which a page with many headers can tell which one
        // was meant.
        EXPECT_EQ(observer.taps, QList<ZRCarViewTimeHeadView*>{&head});
    }
    // The observer has gone: the tap does nothing.
    head.wzInfoButton()->click();
    EXPECT_FALSE(head.open());
}
