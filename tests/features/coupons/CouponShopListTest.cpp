// The coupon shop list over the station on loopback, located from the stand-in drive log: the
// request fields, the header and rows, the hints of no location, no coupon, a refusal and
// invalid shop positions, the route page for a valid one, and the row layout at W 320.
#include "features/coupons/QNCouponLocationController.h"
#include "features/coupons/QNCouponShopListCell.h"
#include "features/coupons/QNCouponShopListController.h"
#include "features/coupons/QNCouponShopMapListController.h"
#include "features/coupons/QNCouponUrlMapController.h"
#include "platform/Bundle.h"
#include "platform/MapManager.h"
#include "platform/MapView.h"
#include "platform/NavigationController.h"
#include "platform/PositionSource.h"
#include "platform/ProgressHUD.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "platform/WebView.h"
#include "tests/features/community/CommunityTestSupport.h"
#include "tests/features/coupons/CouponMapTestSupport.h"

#include <QLabel>

namespace {

// Three shops whose order the tests rely on. Row 0 is valid, row 1 has no name and an empty
// position, and row 2 has a latitude of 95, outside the range of -90 to 90. Positions are written
// "longitude,latitude", and distances come both as text and as a number, so the model has to read
// either form.
QByteArray shopsAnswer()
{
    const QJsonArray merchants{
        QJsonObject{{"name", QStringLiteral("中山路店")},
                    {"add", QStringLiteral("望潮区中山路 8 号")},
                    {"distance", "999.6"},
                    {"tel", "5550000"},
                    {"location", "130.09,24.48"}},
        QJsonObject{{"add", QStringLiteral("青屿区 1 号")}, {"distance", 1500}, {"location", ""}},
        QJsonObject{{"name", QStringLiteral("远方店")}, {"distance", "1000"}, {"location", "130.09,95"}},
    };
    return QJsonDocument(QJsonObject{{"ret", 0}, {"data", QJsonObject{{"merchants", merchants}}}})
        .toJson(QJsonDocument::Compact);
}

// Opens the shop list against a station on loopback. Members are destroyed in reverse order, so
// the window and its pages go first, then the station, and the drive log is unset last.
class CouponShopList : public ::testing::Test {
protected:

    // The coupon id has to be set before the push, since the page starts locating and asking
    // without a further call. An empty id is allowed and leads to the hint for a missing one.
    QNCouponShopListController* open(const QString& couponId)
    {
        auto* page = new QNCouponShopListController;
        page->setCoupon_id(couponId);
        window.push(page);
        return page;
    }
    bool waitForHint(const QString& text) { return coupontest::waitForHint(&window.window, text); }

    coupontest::StandInDrive drive;
    communitytest::Station station;
    featuretest::NavigationWindow window;
};

// Walks through the page's normal course: a position is found, the request goes out, the rows
// appear, and a row or the web map opens if its shop's position is valid.
TEST_F(CouponShopList, LocatesThenListsTheShopsAndOpensTheRouteOnlyForAValidPosition)
{
    communitytest::ScreenWidth screen(320);
    station.answer("coupon/merchant_list", shopsAnswer());
    QNCouponShopListController* page = open("21");
    // The request goes out after a position is found, so the test waits for it before reading the
    // form.
    ASSERT_TRUE(station.waitForRequests("coupon/merchant_list", 1));
    const communitytest::Form form = station.lastForm("coupon/merchant_list");
    EXPECT_EQ(form.value("coupon_id"), QStringLiteral("21"));
    // The exact position depends on how far the drive log has been read, so the form is checked
    // for its format, six decimals with an optional minus sign, and not for a value.
    const QRegularExpression sixDecimals(QStringLiteral("^-?\\d+\\.\\d{6}$"));
    EXPECT_TRUE(sixDecimals.match(form.value("lat")).hasMatch()) << form.value("lat").toStdString();
    EXPECT_TRUE(sixDecimals.match(form.value("lnt")).hasMatch()) << form.value("lnt").toStdString();
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->shopArray().size() == 3; }));
    testsupport::processEvents();
    ASSERT_NE(page->headerLabel(), nullptr);
    // The header counts the shops in the answer, including the two whose positions are invalid.
    EXPECT_EQ(page->headerLabel()->text(), QStringLiteral("     3店通用"));
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 3);
    auto* first = qobject_cast<QNCouponShopListCell*>(page->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    // 999.6 is shown in metres, rounded to 1000m, whereas 1500 in the row layout test reads
    // 1.50km.
    EXPECT_EQ(first->distanceView()->text(), QStringLiteral("1000m"));
    // A shop without a name shows this label in its place instead of an empty line.
    EXPECT_EQ(page->shopArray().at(1).model().name(), QStringLiteral("名称："));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("coupons-shop-list"));

    // An empty position and a latitude of 95 are invalid; the page stays.
    const std::pair<int, QString> invalid[] = {{1, QStringLiteral("亲，店铺经纬度不合法(0.00,0.00)")},
                                               {2, QStringLiteral("亲，店铺经纬度不合法(95.00,130.09)")}};
    // The hint gives the latitude first with two decimals, the reverse of the answer's order:
    // "130.09,95" becomes (95.00,130.09), and an empty position reads as (0.00,0.00).
    for (const auto& [row, hint] : invalid) {
        page->didSelectRowAtIndexPath(page->tableView(), {0, row});
        EXPECT_TRUE(waitForHint(hint)) << row;
        EXPECT_EQ(window.top(), page);
    }
    // The web map opener: only "谷歌", only for a valid position.
    page->actionSheetClickedButton(0, QStringLiteral("取消"));
    // The first argument is the row of the shop. Row 1 has no position, so the right button title
    // still opens nothing.
    page->actionSheetClickedButton(1, QStringLiteral("谷歌"));
    EXPECT_TRUE(waitForHint(QStringLiteral("亲，店铺经纬度不合法(0.00,0.00)")));
    EXPECT_EQ(window.top(), page);
    page->actionSheetClickedButton(0, QStringLiteral("谷歌"));
    auto* web = qobject_cast<QNCouponUrlMapController*>(window.top());
    ASSERT_NE(web, nullptr);
    // The text "130.09,24.48" has to be taken apart in the right order, with 24.48 passed as the
    // latitude.
    EXPECT_EQ(web->urlString(),
              QNCouponUrlMapController::directionsAddress(QStringLiteral("望潮区中山路 8 号"), 24.48, 130.09));
    // Popped without animation so that the list is on top again for the next step.
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();

    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    testsupport::processEvents();
    ASSERT_NE(window.top(), page);
    // The class is compared by its name, so the test needs no declaration of that page.
    EXPECT_STREQ(window.top()->metaObject()->className(), "QNMapHomeController");
}

// Three ways to end up without a list, each on a page of its own: the station refuses, the coupon
// id is empty, and no position can be found.
TEST_F(CouponShopList, HintsWithoutLocationCouponOrAnAcceptedAnswer)
{
    station.answer("coupon/merchant_list", R"({"ret": 3, "desp": "优惠券已下架"})");
    QNCouponShopListController* refused = open("21");
    EXPECT_TRUE(waitForHint(QStringLiteral("优惠券已下架")));
    EXPECT_TRUE(refused->shopArray().isEmpty());
    // The header is made for a list of shops, so after a refusal there is none.
    EXPECT_EQ(refused->headerLabel(), nullptr);

    open(QString());
    EXPECT_TRUE(waitForHint(QStringLiteral("无优惠券ID")));

    QTemporaryDir dir;
    // Points the position source at a file that does not exist in a fresh directory, in place of
    // the fixture's drive log. The fixture unsets the path when the test ends.
    platform::PositionSource::setNmeaLogPath(dir.filePath("none.nmea"));
    open("22");
    EXPECT_TRUE(waitForHint(QStringLiteral("亲，定位失败！")));
    // The count is still 1 from the refused page: without an id or a position, the page must stop
    // before asking the station.
    EXPECT_EQ(station.requestsTo("coupon/merchant_list").size(), 1);
}

// Pins the frame's arithmetic at one width, first for a short address and then for one that wraps.
TEST_F(CouponShopList, RowLayoutAt320)
{
    communitytest::ScreenWidth screen(320);
    QJsonObject shop{{"name", QStringLiteral("店")}, {"add", QStringLiteral("地址")}, {"distance", 1500}};
    // The braces matter: with parentheses this would declare a function named frame instead of a
    // variable.
    const QNCouponShopFrame frame{QNCouponShopModel(shop)};
    // The card leaves 320 - 304 = 16 of the screen's width, and the name takes half of the card,
    // 152.
    EXPECT_EQ(frame.cellViewF().width(), 304);
    EXPECT_EQ(frame.nameViewF().width(), 152);
    EXPECT_EQ(frame.distanceViewF().width(), 74);
    EXPECT_EQ(frame.addViewF().width(), 236);
    EXPECT_EQ(frame.distanceText().string(), QStringLiteral("1.50km"));
    // The address hangs from whichever of name and distance reaches lower, and overlaps it by 3.
    // The row then ends 8 below the card.
    const double b = std::max(frame.nameViewF().bottom(), frame.distanceViewF().bottom());
    EXPECT_EQ(frame.addViewF().top(), b - 3);
    EXPECT_EQ(frame.cellHeight(), frame.cellViewF().bottom() + 8);

    // A long address grows the card; the button and separator stay centred on it.
    shop.insert("add", QString(200, QChar(u'路')));
    const QNCouponShopFrame tall{QNCouponShopModel(shop)};
    EXPECT_GT(tall.cellHeight(), frame.cellHeight());
    // The centres equal half the card's height with no offset added, so these frames are measured
    // inside the card and not in the row.
    for (const QNCouponShopFrame* f : {&frame, &tall}) {
        EXPECT_DOUBLE_EQ(f->telViewF().center().y(), f->cellViewF().height() / 2);
        EXPECT_DOUBLE_EQ(f->lineViewF().center().y(), f->cellViewF().height() / 2);
    }
    // With no frame there is nothing to lay out, and the row takes no height.
    EXPECT_EQ(QNCouponShopListCell::heightWithContent(std::nullopt), 0);
    EXPECT_EQ(QNCouponShopListCell::heightWithContent(tall), tall.cellHeight());
}

// Covers the measurement that puts name, address and distance into a single text, at two screen
// widths.
TEST_F(CouponShopList, OneBoxMeasurementHoldsNameAddressAndKilometres)
{
    for (int width : {320, 375}) {
        SCOPED_TRACE(width);
        communitytest::ScreenWidth screen(width);
        // The text is 50 narrower than the screen: 270 at 320 and 325 at 375.
        EXPECT_EQ(QNCouponShopListCell::widthTextView(), width - 50);
        QJsonObject shop{{"name", QStringLiteral("中山路店")}, {"add", QStringLiteral("望潮区中山路 8 号")},
                         {"distance", "1234.5"}};
        // Distance here reads in kilometres with two decimals: 1234.5 / 1000 gives 1.23.
        const platform::AttributedText text = QNCouponShopListCell::attributedTextViewWithContent(QNCouponShopModel(shop));
        EXPECT_EQ(text.string(), QStringLiteral("中山路店\n望潮区中山路 8 号\n距离：约 1.23 公里"));
        // A single run means that one font and one colour cover all three lines.
        ASSERT_EQ(text.runs().size(), 1);
        EXPECT_EQ(text.runs().at(0).font.pixelSize(), 16);
        EXPECT_EQ(text.runs().at(0).color, QColor(0x33, 0x33, 0x33));
        EXPECT_EQ(text.lineSpacing(), 4);
        const double three = QNCouponShopListCell::heightTextViewWithContent(QNCouponShopModel(shop));
        // The height must be that of the same text at the same width, so a change to either has to
        // reach both methods.
        EXPECT_EQ(three, QNCouponShopListCell::heighWithAttributedText(text, width - 50));
        // One line for each part: at both widths the short address fits without wrapping.
        EXPECT_EQ(text.lineCountForWidth(width - 50), 3);
        // A long address wraps and the box grows; an empty distance reads 0.00.
        shop.insert("add", QString(60, QChar(u'路')));
        shop.remove("distance");
        const QNCouponShopModel longer(shop);
        // Sixty characters at 16 pixels take roughly 960, well over both text widths, so the
        // address needs several lines.
        EXPECT_GT(QNCouponShopListCell::heightTextViewWithContent(longer), three);
        EXPECT_TRUE(QNCouponShopListCell::attributedTextViewWithContent(longer).string().endsWith(
            QStringLiteral("距离：约 0.00 公里")));
    }
}

// Checks the built address first and then the two ways the page loads: with no address it goes to
// the navigation page, otherwise to the one it was given.
TEST_F(CouponShopList, WebMapPageLoadsTheEscapedAddressOrTheNavigationPage)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // The defaults are shared by the whole process, so the setting is removed again once the
    // address has been compared.
    defaults.setObject(QStringLiteral("https://maps.example/"), QNCouponUrlMapController::WebMapSiteSetting);
    // The address stays one path segment whatever it holds.
    EXPECT_EQ(QNCouponUrlMapController::directionsAddress(QStringLiteral("路 1/2?#"), 24.5, 130.1),
              QStringLiteral("https://maps.example/maps/dir//%E8%B7%AF%201%2F2%3F%23/@24.500000,130.100000,11z"));
    defaults.removeObjectForKey(QNCouponUrlMapController::WebMapSiteSetting);

    // This fixture has no MapService, so the station's own server plays the map service and the
    // address is cleared by hand at the end.
    platform::MapManager::setServiceAddress(station.server.baseUrl());
    auto* navigation = new QNCouponUrlMapController;
    window.push(navigation);
    EXPECT_EQ(navigation->title(), QStringLiteral("地图"));
    // Both load from the map service over loopback, the given address escaped as it was sent.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !station.server.requestsTo(QStringLiteral("/navi")).isEmpty(); }));

    // The address is given with raw Chinese characters and a space, and the page has to make a
    // valid request of it.
    auto* given = new QNCouponUrlMapController;
    given->setUrlString(station.server.baseUrl().toString() + QStringLiteral("/maps/dir//中山 路/@24,118,11z"));
    window.push(given);
    const QString path = QStringLiteral("/maps/dir//中山 路/@24,118,11z");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !station.server.requestsTo(path).isEmpty(); }));
    // The lookup above uses the readable path, so it is this line that checks the escaping: the
    // space goes out as %20 and the characters as UTF-8 bytes, while the slashes, "@" and commas
    // stay as they are.
    EXPECT_EQ(station.server.requestsTo(path).first().url.toString(QUrl::FullyEncoded),
              QStringLiteral("/maps/dir//%E4%B8%AD%E5%B1%B1%20%E8%B7%AF/@24,118,11z"));
    platform::MapManager::setServiceAddress({});
}

} // namespace

// Covers the two map pages reached from the list: one shop's location, pushed onto the same stack,
// and the map of the shops, presented over it.
TEST_F(CouponShopList, MapOpenersShowTheShopsOnAMapAndOneShopsLocation)
{
    station.answer("coupon/merchant_list", shopsAnswer());
    QNCouponShopListController* page = open("21");
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->shopArray().size() == 3; }));

    // "高德" opens the shop's location map.
    page->actionSheetClickedButton(0, QStringLiteral("高德"));
    testsupport::processEvents();
    auto* location = qobject_cast<QNCouponLocationController*>(window.top());
    ASSERT_NE(location, nullptr);
    // The page must get the model of the row that was named, here row 0.
    EXPECT_EQ(location->shopModel(), page->shopArray().at(0).model());
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();

    // The shop map comes in a navigation controller of its own with the valid shops; asked to
    // close, it goes and so does the list.
    page->mapList();
    testsupport::processEvents();
    auto* presented = qobject_cast<platform::NavigationController*>(page->presentedViewController());
    ASSERT_NE(presented, nullptr);
    auto* map = qobject_cast<QNCouponShopMapListController*>(presented->topViewController());
    ASSERT_NE(map, nullptr);
    // All three shops are handed over, but the map marks just one: the empty position and the
    // latitude of 95 get no annotation.
    EXPECT_EQ(map->shopArray().size(), 3);
    ASSERT_TRUE(testsupport::waitUntil([map] { return map->isViewLoaded(); }));
    EXPECT_EQ(map->mapView()->annotations().size(), 1);
    // Closing the map also removes the list, which may be deleted on the way. The QPointer then
    // turns null, where a plain pointer would dangle in the checks below.
    const QPointer<QNCouponShopListController> list(page);
    map->back();
    ASSERT_TRUE(testsupport::waitUntil([this, list] { return window.top() != list.data(); }));
    // Either outcome is accepted: the list is gone, or it still exists and no longer presents the
    // map.
    EXPECT_TRUE(!list || list->presentedViewController() == nullptr);
}
