// The content detail over the station stand-in: the request and the event by category, the
// picture header with 0, 1 and 3 pictures on the manual clock, the scene row's layout per
// category at two widths with a fixed measure, its substitutes and taps, the map link's
// position table, the phone, the coupon row, a missing detail and sharing while logged out.
// Pictures of each category's detail.
#include "base/CycleScrollView.h"
#include "features/account/QNUserTool.h"
#include "features/travel/QNNaverButton.h"
#include "features/travel/QNTravelContentDetailViewController.h"
#include "features/travel/QNTravelDetailHeaderView.h"
#include "features/travel/QNTravelLocation.h"
#include "features/travel/QNTravelSceneDetailCell.h"
#include "features/travel/QNTravelSceneDetailFrame.h"
#include "platform/AttributedLabel.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/TableView.h"
#include "tests/features/travel/TravelTestSupport.h"
#include "tests/support/OpenedURLRecorder.h"

#include <QGeoCoordinate>
#include <QJsonArray>
#include <QTest>

namespace {

// Fixture for the tests below. Each one pushes a detail page onto the window's navigation and
// compares what the page, its row or the station saw. A page is destroyed once it has been popped
// and events have run, so a pointer from these helpers must not be used after a pop.
class TravelDetail : public traveltest::TravelPageTest {
protected:
    // Gives the page its scene frame and title before the push, so both are in place when the page
    // starts its request. It returns without waiting for the answer.
    QNTravelContentDetailViewController* open(const QString& id, int type, const QString& title = {})
    {
        QNTravel travel;
        travel.travel_id = id;
        travel.title = title;
        QNTravelSceneFrames entry;
        entry.setTravel(travel);
        entry.setType(type);
        auto* page = new QNTravelContentDetailViewController;
        page->setSceneFrame(entry);
        page->setTitle(QNTravelContentDetailViewController::titleForType(type));
        window.push(page);
        return page;
    }
    // Waits for the detail to arrive and then settles the page, so geometry and label texts can be
    // read straight away. A timeout is reported with EXPECT because ASSERT can't be used in a
    // function that returns a value.
    QNTravelContentDetailViewController* openLoaded(const QString& id, int type, const QString& title = {})
    {
        QNTravelContentDetailViewController* page = open(id, type, title);
        EXPECT_TRUE(testsupport::waitUntil([page] { return page->travelDetail().has_value(); })) << id.toStdString();
        settle();
        return page;
    }
    // The scene cell is looked up at section 0, row 0. The result is null when the table has no
    // cell there or the cell is of another class.
    QNTravelSceneDetailCellView* rowView(QNTravelContentDetailViewController* page)
    {
        auto* cell = dynamic_cast<QNTravelSceneDetailCell*>(page->tableView()->cellForRowAtIndexPath({0, 0}));
        return cell ? cell->cellView() : nullptr;
    }
};

// Fills the texts for whichever category is asked for, so a part missing from a layout is missing
// because of the category and not for lack of text. Pictures, coupon id and position stay unset.
QNTravelDetail detailOf(const QString& type)
{
    QNTravelDetail detail;
    detail.type = type;
    detail.title = QStringLiteral("标题");
    detail.add = QString(100, QChar(0x5730)); // long enough for more than three lines
    detail.business_hours = QStringLiteral("09:00");
    // Price and phone hold nothing but blanks, which must count as missing: the layout then
    // measures their substitute texts instead.
    detail.price = QStringLiteral(" \t");
    detail.feature = QStringLiteral("特色特色");
    detail.tel = QStringLiteral("  ");
    detail.intro = QStringLiteral("简介简介简介");
    detail.traffic = QStringLiteral("公交");
    detail.others = QStringList{QStringLiteral("其他")};
    return detail;
}

} // namespace

TEST_F(TravelDetail, LoadsItsItemWithTheEventOfItsCategory)
{
    const struct {
        int type;
        const char* event;
    } cases[] = {{1, "E_C_pageName_spotItemClick"},
                 {2, "E_C_pageName_showItemClick"},
                 {3, "E_C_pageName_foodItemClick"},
                 {4, "E_C_pageName_specialityItemClick"},
                 {5, nullptr},
                 {0, nullptr}};
    // Counts the requests over all cases. The wait needs the running total, 1 for the first case
    // up to 6 for the last, or a later case could pass on an earlier request.
    int sent = 0;
    for (const auto& c : cases) {
        const QStringList events =
            testsupport::analyticsEventsDuring([&] { open(QStringLiteral("101"), c.type, "湖"); });
        // Types 5 and 0 must send no event at all, so they are compared with an empty list. Their
        // request still goes out with the type number unchanged.
        EXPECT_EQ(events, c.event ? QStringList{QString::fromLatin1(c.event)} : QStringList()) << c.type;
        ASSERT_TRUE(station.waitForRequests("travel/content_detail", ++sent));
        EXPECT_EQ(station.lastForm("travel/content_detail"),
                  (communitytest::Form{
                      {"content_id", "101"}, {"count", "0"}, {"start", "0"}, {"type", QString::number(c.type)}}));
    }
}

TEST_F(TravelDetail, EachCategoryShowsItsCardsAndSubstitutes)
{
    // Ids 102 and 302 are the entries with blanks, which show the three substitutes. 401 expects
    // the substitutes too, although its address card is hidden. The phone of 301 is shown with its
    // surrounding blanks; they are dropped only when dialling.
    const struct {
        const char* id;
        int type;
        bool address;
        bool feature;
        bool traffic;
        bool others;
        bool coupon;
        const char* hours;
        const char* price;
        const char* tel;
    } cases[] = {
        {"101", 1, true, false, true, true, false, "06:00-22:00", "免费", "0199-86000101"},
        {"102", 1, true, false, false, false, false, "暂未提供营业时间", "暂无报价", "暂未提供联系电话"},
        {"201", 2, true, false, false, true, false, "19:00-22:00", "免费", "0199-86000201"},
        {"301", 3, true, true, false, true, true, "07:00-14:00", "人均35元", " 0199-86000301 "},
        {"302", 3, true, true, false, false, false, "暂未提供营业时间", "暂无报价", "暂未提供联系电话"},
        {"401", 4, false, false, false, false, true, "暂未提供营业时间", "暂无报价", "暂未提供联系电话"},
    };
    for (const auto& c : cases) {
        QNTravelContentDetailViewController* page = openLoaded(QString::fromLatin1(c.id), c.type);
        QNTravelSceneDetailCellView* row = rowView(page);
        ASSERT_NE(row, nullptr) << c.id;
        // isVisibleTo asks whether the part would show if the row did, so the result rests on the
        // row's own hiding and not on whether the window is on screen.
        EXPECT_EQ(row->topView()->isVisibleTo(row), c.address) << c.id;
        EXPECT_EQ(row->bbView()->isVisibleTo(row), c.feature) << c.id;
        EXPECT_EQ(row->trafficLabel()->isVisibleTo(row), c.traffic) << c.id;
        EXPECT_EQ(row->otherLabel()->isVisibleTo(row), c.others) << c.id;
        EXPECT_EQ(row->couponCell()->isVisibleTo(row), c.coupon) << c.id;
        EXPECT_EQ(row->businessHoursLabel()->text(), QString::fromUtf8(c.hours));
        EXPECT_EQ(row->priceLabel()->text(), QString::fromUtf8(c.price));
        EXPECT_EQ(row->telLabel()->text(), QString::fromUtf8(c.tel));
        // The table must use the height the frame worked out. With any other value the last card
        // would be cut off or followed by a gap.
        EXPECT_EQ(page->tableView()->rectForRowAtIndexPath({0, 0}).height(),
                  page->travelSceneDetailFrame().cellHeight());
        // Compared as std::string, since == on two char pointers would compare addresses. The list
        // here has one entry of blanks, so it isn't empty, yet the table above expects the others
        // label to be hidden.
        if (std::string(c.id) == "102") {
            EXPECT_EQ(page->travelDetail()->others, QStringList{QStringLiteral("  ")})
                << "an empty list gets two blanks";
        }
        if (c.coupon) {
            EXPECT_EQ(row->couponCell()->data()->coupon_id(), page->travelDetail()->coupon_id);
        }
        testsupport::saveWidgetPicture(&window.window,
                                       QStringLiteral("travel-detail-%1").arg(QString::fromLatin1(c.id)));
        // Each case starts again from the root page. Running events lets the popped page go before
        // the next one is opened.
        window.navigation->popToRootViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

TEST_F(TravelDetail, SceneLayoutFollowsTheCategoryAtEachWidth)
{
    traveltest::FixedMeasureInForce fixed;
    for (int w : {320, 375}) {
        communitytest::ScreenWidth screen(w);
        QNTravelSceneDetailFrame food;
        food.setTravelDetail(detailOf("3"));
        // Address card: the title's width, the map link 40 high, at most three address lines.
        EXPECT_EQ(food.addLabel(), QRectF(9, 10, 60, 20)) << w;
        // The button ends 28 short of the screen width: at 320 it runs from 262 to 292, at 375
        // from 317 to 347.
        EXPECT_EQ(food.naverBtnF(), QRectF(w - 28 - 30, 11, 30, 40));
        // 100 characters are 1000 wide, more than three lines at either width. The cap leaves
        // three lines of 20 with two gaps of 4, which is 68.
        EXPECT_EQ(food.addLabelF().height(), 3 * 20 + 2 * 4);
        EXPECT_EQ(food.segBusinessViewF(), QRectF(8, food.addLabelF().bottom() + 21, w - 32, 0.5));
        EXPECT_EQ(food.businessHoursLabel().y(), food.addLabelF().bottom() + 27);
        EXPECT_EQ(food.priceLabelF().x(), food.businessHoursLabelF().x()) << "the hours value's column";
        EXPECT_EQ(food.priceLabelF().width(), 40) << "暂无报价";
        // Feature card 9 under the address card; the phone placeholder measured.
        EXPECT_EQ(food.bbViewF().y(), food.topViewF().bottom() + 9);
        EXPECT_EQ(food.telLabelF().y(), food.telLabel().bottom() + 9);
        EXPECT_EQ(food.telLabelF().width(), 80) << "暂未提供联系电话";
        // Labels are placed in their card's own coordinates, so the card's height comes from the
        // lowest bottom plus a margin. With a phone text 20 high under a caption ending at b, the
        // text asks for b + 38 and the button for b + 40.5, so the button decides.
        EXPECT_EQ(food.bbViewF().height(), std::max(food.telLabelF().bottom() + 9, food.telBtnF().bottom() + 6));
        EXPECT_EQ(food.telBtnF(), QRectF(w - 60.5, food.telLabel().bottom(), 34.5, 34.5));
        // The detail does carry a traffic text, so the empty frame comes from the category alone.
        EXPECT_TRUE(food.trafficLabelF().isEmpty()) << "traffic only for scenic spots";
        EXPECT_EQ(food.middleViewF().y(), food.bbViewF().bottom() + 9);
        EXPECT_EQ(food.middleViewF().height(), food.othersLabelF().bottom() + 9);
        EXPECT_EQ(food.cellHeight(), food.middleViewF().bottom() + 9);

        QNTravelSceneDetailFrame spot;
        spot.setTravelDetail(detailOf("1"));
        // Unlike food, a scenic spot puts the divider 9 under the lower of address text and map
        // button. The button ends at 51, so the divider is never above 60, even with a one-line
        // address.
        const double y1 = std::max(spot.addLabelF().bottom(), spot.naverBtnF().bottom()) + 9;
        EXPECT_EQ(spot.segBusinessViewF().y(), y1);
        EXPECT_EQ(spot.businessHoursLabel().y(), y1 + 9.5);
        // The feature card collapses to no height directly at the address card's bottom, without
        // the gap of 9 that food has. A card placed 9 below it therefore gets one gap and not two.
        EXPECT_EQ(spot.bbViewF(), QRectF(8, spot.topViewF().bottom(), w - 16, 0));
        EXPECT_EQ(spot.trafficLabelF().y(), spot.trafficLabel().bottom() + 9);
        EXPECT_EQ(spot.segOtherViewF().y(), spot.trafficLabelF().bottom() + 9);

        QNTravelDetail bare = detailOf("4");
        bare.coupon_id = QStringLiteral("7");
        QNTravelSceneDetailFrame speciality;
        speciality.setTravelDetail(bare);
        EXPECT_TRUE(speciality.topViewF().isEmpty());
        // Without address and feature cards the middle card is the first one, at the top margin of
        // 9.
        EXPECT_EQ(speciality.middleViewF().y(), 9);
        // Traffic and others are both filled in this detail, yet the card ends 9 under the intro.
        EXPECT_EQ(speciality.middleViewF().height(), speciality.introLabelF().bottom() + 9) << "intro only";
        ASSERT_TRUE(speciality.couponListModel());
        EXPECT_EQ(speciality.couponListModel()->coupon_id(), "7");
        EXPECT_EQ(speciality.couponCellF().y(), speciality.middleViewF().bottom() + 9);
        // Whole-number arithmetic: 200 at width 320, and 234 at 375, where the exact value would
        // be 234.375.
        EXPECT_EQ(speciality.couponCellF().height(), w * 10 / 16);
        EXPECT_EQ(speciality.cellHeight(), speciality.couponCellF().bottom() + 9);
    }
}

TEST_F(TravelDetail, TheGalleryCounterShowsBelowTheNavigationBar)
{
    QNTravelContentDetailViewController* page = openLoaded(QStringLiteral("101"), 1);
    auto* header = qobject_cast<QNTravelDetailHeaderView*>(page->tableView()->tableHeaderView());
    ASSERT_NE(header, nullptr);
    // Mapped into the page's coordinates, since the counter's own position is relative to the
    // header and says nothing about the bar.
    const QPoint counter = header->picCount()->mapTo(page->view(), QPoint(0, 0));
    EXPECT_GE(counter.y(), 64) << "the bar covers the page's top 64 points";
    EXPECT_TRUE(header->picCount()->isVisible());
}

TEST_F(TravelDetail, PictureHeaderShowsOneStillOrACarousel)
{
    for (int w : {320, 375}) {
        communitytest::ScreenWidth screen(w);
        const struct {
            QStringList pictures;
            const char* type;
        } cases[] = {
            {{}, "1"},
            {{"http://127.0.0.1:1/a b.jpg"}, "2"},
            {{"http://127.0.0.1:1/1.jpg", "http://127.0.0.1:1/2.jpg", "http://127.0.0.1:1/3.jpg"}, "1"},
        };
        for (const auto& c : cases) {
            QNTravelDetail detail = detailOf(QString::fromLatin1(c.type));
            detail.pic_url = c.pictures;
            detail.tag = QStringLiteral("免费");
            auto header = std::make_unique<QNTravelDetailHeaderView>();
            header->headerView(detail);
            // 178 at width 320 and about 208.6 at 375. A widget's height is a whole number, hence
            // the tolerance of 1.
            const double h = w * 178.0 / 320.0;
            EXPECT_NEAR(header->height(), h, 1);
            EXPECT_EQ(header->picCount()->title(), QStringLiteral("%1张").arg(c.pictures.size()));
            EXPECT_EQ(header->picCount()->geometry(), QRect(w - 54, 8, 44, 18));
            // Every case has a tag text, but only type 1 shows it, and its title then moves from
            // 12 to 59 to make room.
            const bool spot = *c.type == '1';
            EXPECT_EQ(header->titleLabel()->x(), spot ? 59 : 12);
            EXPECT_NEAR(header->titleLabel()->width(), spot ? w / 2.0 : 200, 0.5);
            EXPECT_EQ(header->tagBtn()->isVisibleTo(header.get()), spot);
            // No pictures and one picture both use the still image. With none, the image view
            // still exists and its URL is empty.
            if (c.pictures.size() < 2) {
                ASSERT_NE(header->imageView(), nullptr);
                EXPECT_EQ(header->scrollView(), nullptr);
                EXPECT_EQ(header->imageView()->imageURL().isEmpty(), c.pictures.isEmpty());
                if (!c.pictures.isEmpty()) {
                    // The raw blank in the picture's address must arrive percent-encoded.
                    EXPECT_EQ(header->imageView()->imageURL(), QUrl("http://127.0.0.1:1/a%20b.jpg"));
                }
                continue;
            }
            EXPECT_EQ(header->imageView(), nullptr) << "the carousel takes the still's place";
            CycleScrollView* carousel = header->scrollView();
            ASSERT_NE(carousel, nullptr);
            testsupport::processEvents();
            EXPECT_EQ(carousel->totalPageCount(), 3);
            // Shifts the readings to 5400, 10400 and 15400 ms from here, so none falls on the very
            // moment of a page turn.
            advance(400);
            QList<int> pages;
            for (int i = 0; i < 3; ++i) {
                advance(5000);
                pages << carousel->currentPageIndex();
            }
            EXPECT_EQ(pages, (QList<int>{1, 2, 0})) << "every 5 seconds, back to the first";
        }
    }
}

TEST_F(TravelDetail, MapLinkParsesTheFirstPosition)
{
    // Longitude comes first, latitude second. A single number serves as both, and blanks around a
    // number are ignored. 200 is beyond the 180 of a longitude, and 95 beyond the 90 of a
    // latitude.
    const struct {
        const char* location;
        bool valid;
        double latitude;
        double longitude;
    } cases[] = {
        {"100.5,30.25", true, 30.25, 100.5},
        {"30.25", true, 30.25, 30.25},
        {" 120.1 , 30.2 ", true, 30.2, 120.1},
        {"200,50", false, 0, 0},
        {"50,95", false, 0, 0},
        {"", false, 0, 0},
        {"abc,30", false, 0, 0},
        {"120,", false, 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<QGeoCoordinate> coordinate =
            QNTravelLocation::coordinateOf(QString::fromLatin1(c.location));
        // ASSERT ends the test on a mismatch, so the coordinate below is read only when there is
        // one.
        ASSERT_EQ(coordinate.has_value(), c.valid) << c.location;
        if (c.valid) {
            EXPECT_DOUBLE_EQ(coordinate->latitude(), c.latitude) << c.location;
            EXPECT_DOUBLE_EQ(coordinate->longitude(), c.longitude) << c.location;
        }
    }

    // A null hint means the tap must open the map page. Otherwise the hint appears and the detail
    // page stays on top.
    const struct {
        const char* id;
        const char* hint;
    } pages[] = {{"101", nullptr}, {"102", nullptr}, {"103", "经纬度不合法"}, {"104", "无法获取到位置"}};
    for (const auto& p : pages) {
        // The replacement answer ignores which id is asked for, so 104 has to stay the last entry.
        // Its position is an empty array instead of a string, and the page must still load.
        if (QByteArray(p.id) == "104") {
            // A place with an address but no position.
            station.station->action(QStringLiteral("travel/content_detail"), [](const standin::StationApiStandIn::Call&) {
                return standin::StationApiStandIn::accepted(QJsonObject{{"type", "1"},
                                                                        {"item_id", "104"},
                                                                        {"title", QStringLiteral("湖心亭")},
                                                                        {"add", QStringLiteral("栖川市望潮区栖湖公园内")},
                                                                        {"location", QJsonArray()}});
            });
        }
        QNTravelContentDetailViewController* page = openLoaded(QString::fromLatin1(p.id), 1);
        QTest::mouseClick(rowView(page)->navarBtn(), Qt::LeftButton);
        if (p.hint) {
            EXPECT_TRUE(waitForHud(QString::fromUtf8(p.hint))) << p.id;
            EXPECT_EQ(window.top(), page);
        } else {
            ASSERT_NE(window.top(), page) << p.id;
            EXPECT_STREQ(window.top()->metaObject()->className(), "QNMapHomeController");
        }
        window.navigation->popToRootViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

TEST_F(TravelDetail, PhoneCouponAndShare)
{
    // Takes the tel links, so the test can read the number that would be dialled.
    testsupport::OpenedURLRecorder opened({QStringLiteral("tel")});
    QNTravelContentDetailViewController* page = openLoaded(QStringLiteral("301"), 3);
    QNTravelSceneDetailCellView* row = rowView(page);
    QTest::mouseClick(row->telBtn(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !opened.urls.isEmpty(); }));
    EXPECT_EQ(opened.urls.last().scheme(), "tel");
    // The station's " 0199-86000301 " loses its blanks and its hyphen.
    EXPECT_EQ(opened.urls.last().path(), "019986000301") << "dialled by the dial rule";

    QTest::mouseClick(row->couponCell(), Qt::LeftButton);
    platform::ViewController* coupon = window.top();
    ASSERT_NE(coupon, page);
    EXPECT_EQ(coupon->property("coupon_id").toString(), "C101");
    window.navigation->popToRootViewControllerAnimated(false);
    testsupport::processEvents();

    QNTravelContentDetailViewController* blank = openLoaded(QStringLiteral("302"), 3);
    QTest::mouseClick(rowView(blank)->telLabel(), Qt::LeftButton);
    EXPECT_TRUE(waitForHud(QStringLiteral("暂未提供联系电话")));
    // The count is still 1 from the first page's call: tapping the substitute text shows the hint
    // and dials nothing.
    EXPECT_EQ(opened.urls.size(), 1);

    // Logged out, share opens the login page, before and after loading.
    blank->share();
    EXPECT_NE(window.top(), blank);
    EXPECT_STRNE(window.top()->metaObject()->className(), "QNTravelContentDetailViewController");
}

TEST_F(TravelDetail, AMissingDetailHintsAfterASecondEvenWhenThePageHasGone)
{
    // The QPointer turns null when the page is destroyed, which is how the test knows that the
    // page has really gone before the hint is due.
    QPointer<QNTravelContentDetailViewController> page = open(QStringLiteral("999"), 1);
    // The refusal has arrived when the hint's delayed call waits on the clock (due long before any
    // request's own deadline).
    ASSERT_TRUE(testsupport::waitUntil([&] {
        // Nothing due yields no value, so that is checked first. A due time within 1000 ms tells
        // the hint's call from a request's deadline.
        const std::optional<qint64> due = clock.nextDue();
        return due && *due <= clock.now() + 1000;
    }));
    EXPECT_TRUE(huds().contains(QStringLiteral("正在加载...")));
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    EXPECT_TRUE(page.isNull());
    EXPECT_FALSE(huds().contains(QStringLiteral("没有加载到数据")));
    // The clock moves only here, so the hint can't have come earlier. It must not depend on the
    // page, which no longer exists.
    advance(1000);
    EXPECT_TRUE(huds().contains(QStringLiteral("没有加载到数据")));
}

TEST_F(TravelDetail, OpenersThroughTheRegistryReachTheTravelPages)
{
    for (const char* name : {"QNTravelHomeViewController", "QNTravelListViewController",
                             "QNTravelStrategyDetailViewController", "QNTravelContentDetailViewController"})
        EXPECT_TRUE(platform::ClassRegistry::shared().contains(QString::fromLatin1(name))) << name;

    // As the module shell's advert of jump type 3 opens it.
    QNTravel travel;
    travel.travel_id = QStringLiteral("101");
    // Created by name, the page is known only as a ViewController, so its entry goes in through
    // the sceneFrame property, before the push that leads to the request.
    platform::ViewController* page =
        platform::ClassRegistry::shared().create(QStringLiteral("QNTravelContentDetailViewController"));
    page->setProperty("sceneFrame", QVariantMap{{"type", 1}, {"travel", QVariant::fromValue(travel)}});
    page->setTitle(QStringLiteral("旅游详情"));
    window.push(page);
    ASSERT_TRUE(station.waitForRequests("travel/content_detail", 1));
    EXPECT_EQ(station.lastForm("travel/content_detail").value("content_id"), "101");
    EXPECT_EQ(station.lastForm("travel/content_detail").value("type"), "1");
    EXPECT_EQ(page->title(), QStringLiteral("旅游详情")) << "an entry without a title keeps the opener's";
    // Reading the property back must give the same map form, with the travel entry still inside.
    EXPECT_EQ(page->property("sceneFrame").toMap().value("travel").value<QNTravel>().travel_id, "101");
}
