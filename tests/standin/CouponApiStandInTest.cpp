// The coupon stand-in's lists, details, fetching per user and shops, and the map stand-in's web
// direction service in BD-09.
#include "StationPost.h"

#include "platform/CoordinateConverter.h"
#include "tools/standin/CouponApiStandIn.h"
#include "tools/standin/MapApiStandIn.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using standin::CouponApiStandIn;
using standin::StationApiStandIn;

namespace {

class CouponStandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        keys = StationApiStandIn::sampleKeys();
        coupons = CouponApiStandIn::install(server, *StationApiStandIn::install(server, keys));
        ASSERT_TRUE(server.listen());
    }
    QJsonObject post(const QString& path, const QList<QPair<QString, QString>>& items,
                     const QString& account = QStringLiteral("7001"))
    {
        QUrlQuery form;
        form.setQueryItems(items);
        return standintest::stationPost(server, path, account, keys, form);
    }
    // Returns one page of up to ten coupons. Type "0" lists the coupons on offer and type "1"
    // those of the given account. A refusal has no list, so it shows up here as an empty array;
    // tests that need the difference look at "ret" through post().
    QJsonArray list(const QString& type, int start, const QString& account = QStringLiteral("7001"))
    {
        return post("coupon/content_list", {{"type", type}, {"start", QString::number(start)}, {"count", "10"}},
                    account)
            .value("data")
            .toObject()
            .value("coupon_list")
            .toArray();
    }

    standin::HttpServer server;
    StationApiStandIn::Keys keys;
    CouponApiStandIn* coupons = nullptr;
};

} // namespace

TEST_F(CouponStandIn, PagesTheCouponsAndTheUsersOwnWhichAFetchExtends)
{
    EXPECT_EQ(list("0", 0).size(), 10);
    // Three coupons from start 20 mean 23 in all.
    EXPECT_EQ(list("0", 20).size(), 3);
    QStringList categories;
    const QJsonArray first = list("0", 0);
    // The default "none" tells a coupon without a text category apart from one whose category is
    // an empty string.
    for (int i = 0; i < 3; ++i)
        categories << first.at(i).toObject().value("category").toString(QStringLiteral("none"));
    EXPECT_EQ(categories, (QStringList{"0", "1", "none"}));

    QStringList states;
    for (const QJsonValue& coupon : list("1", 0))
        states << coupon.toObject().value("status").toString();
    EXPECT_EQ(states, (QStringList{"1", "2", "4", "5"}));
    // A user's own list needs a real account, so －1 is refused instead of being given an empty
    // list.
    EXPECT_EQ(post("coupon/content_list", {{"type", "1"}, {"start", "0"}, {"count", "10"}}, QStringLiteral("－1"))
                  .value("ret")
                  .toInt(),
              1);

    const QJsonObject fetched = post("coupon/obtain", {{"type", "0"}, {"coupon_id", "C109"}});
    EXPECT_EQ(fetched.value("ret").toInt(), 0);
    EXPECT_EQ(coupons->mineOf(QStringLiteral("7001")).value(QStringLiteral("C109")), 1);
    EXPECT_EQ(list("1", 0).size(), 5);
    EXPECT_EQ(
        post("coupon/content_detail", {{"coupon_id", "C109"}}).value("data").toObject().value("status").toString(),
        QStringLiteral("1"));
    // Another user's coupons are their own; a sold-out coupon is refused.
    EXPECT_EQ(list("1", 0, QStringLiteral("3021")).size(), 4);
    const QJsonObject soldOut = post("coupon/obtain", {{"type", "0"}, {"coupon_id", "C123"}});
    EXPECT_EQ(soldOut.value("ret").toInt(), 1);
    EXPECT_EQ(soldOut.value("desp").toString(), QStringLiteral("优惠券已领完"));
}

TEST_F(CouponStandIn, DetailsByStateWithAndWithoutMarksOrPositionAndTheShops)
{
    // Five consecutive coupons cover the states 0 to 4 in order. They are asked for as －1, so the
    // coupons that 7001 holds play no part in the result.
    QStringList states;
    for (const char* id : {"C110", "C111", "C112", "C113", "C114"})
        states << post("coupon/content_detail", {{"coupon_id", id}}, QStringLiteral("－1"))
                      .value("data")
                      .toObject()
                      .value("status")
                      .toString();
    EXPECT_EQ(states, (QStringList{"0", "1", "2", "3", "4"}));
    const auto detail = [this](const char* id) {
        return post("coupon/content_detail", {{"coupon_id", id}}).value("data").toObject();
    };
    // The key itself has to be missing, which is not the same as being present with an empty
    // value.
    EXPECT_FALSE(detail("C108").contains("marks"));
    EXPECT_FALSE(detail("C112").contains("location"));
    // Written longitude first, this is longitude 200 and latitude 100, both beyond the valid
    // ranges of 180 and 90, so code that reads a position has an unusable one to deal with.
    EXPECT_EQ(detail("C107").value("location").toString(), QStringLiteral("200,100"));
    EXPECT_EQ(detail("C103").value("is_more").toString(), QStringLiteral("1"));
    EXPECT_EQ(post("coupon/content_detail", {{"coupon_id", "C999"}}).value("ret").toInt(), 1);

    // The position sent here is the same as "here" below; change both together, or the distances
    // no longer match.
    const QJsonArray shops =
        post("coupon/merchant_list", {{"coupon_id", "C101"}, {"lat", "24.490000"}, {"lnt", "130.084000"}})
            .value("data")
            .toObject()
            .value("merchants")
            .toArray();
    ASSERT_EQ(shops.size(), 3);
    // Every shop is named and placed, and its distance is the one from the position sent to it.
    const QGeoCoordinate here(24.490, 130.084);
    for (const QJsonValue& value : shops) {
        const QJsonObject shop = value.toObject();
        EXPECT_FALSE(shop.value("name").toString().isEmpty());
        const QString location = shop.value("location").toString();
        // The text is "longitude,latitude" while QGeoCoordinate takes the latitude first, so
        // "130.1,24.5" becomes (24.5, 130.1). It is shifted to device coordinates because "here"
        // is one, and a distance across two systems would be wrong.
        const QGeoCoordinate at = platform::CoordinateConverter::shiftedToDevice(
            QGeoCoordinate(location.section(',', 1).toDouble(), location.section(',', 0, 0).toDouble()));
        const QJsonValue distance = shop.value("distance");
        const double metres = distance.isDouble() ? distance.toDouble() : distance.toString().toDouble();
        EXPECT_NEAR(metres, here.distanceTo(at), 2) << shop.value("name").toString().toStdString();
    }
    // The home strip's items: an identifier and the picture under the strip record's key.
    const QJsonArray strip = post("main/coupon", {}).value("data").toObject().value("coupon_list").toArray();
    ASSERT_EQ(strip.size(), 4);
    for (const QJsonValue& item : strip) {
        EXPECT_FALSE(item.toObject().value("coupon_id").toString().isEmpty());
        EXPECT_TRUE(item.toObject().value("coupon_pic_url").toString().contains("/standin/images/coupon-"));
    }
}

TEST(MapStandInTransit, PlansInBd09WithTheirLegsOrARefusal)
{
    // Turns a device position into BD-09 text with the latitude first, as the query's origin and
    // destination need it. The path in the answer has the opposite order.
    const auto bd = [](double lat, double lng) {
        const QGeoCoordinate c = platform::CoordinateConverter::deviceToMapKit(QGeoCoordinate(lat, lng));
        return QString::asprintf("%.6f,%.6f", c.latitude(), c.longitude());
    };
    QUrlQuery query;
    query.addQueryItem("mode", "transit");
    // The origin carries a name before the bar and the destination is a bare position, so both
    // spellings are covered.
    query.addQueryItem("origin", QStringLiteral("我的位置|") + bd(24.490, 130.084));
    query.addQueryItem("destination", bd(24.53, 130.13));
    query.addQueryItem("region", "");
    query.addQueryItem("output", "json");
    query.addQueryItem("ak", "0123456789abcdef0123456789abcdef");
    // The planner is called directly with the query, so this test needs no server.
    const QJsonObject answer = standin::MapApiStandIn::transitV1(query);
    ASSERT_EQ(answer.value("status").toInt(), 0);
    const QJsonArray routes = answer.value("result").toObject().value("routes").toArray();
    ASSERT_EQ(routes.size(), 2);
    // A route holds a list of schemes, and each entry of "steps" is itself a list, which is why a
    // leg is reached through legs[i].toArray().first().
    const QJsonObject plan = routes[0].toObject().value("scheme").toArray().first().toObject();
    const QJsonArray legs = plan.value("steps").toArray();
    ASSERT_EQ(legs.size(), 3);
    const QJsonObject ride = legs[1].toArray().first().toObject();
    EXPECT_EQ(ride.value("type").toInt(), 3);
    EXPECT_GT(ride.value("vehicle").toObject().value("stop_num").toInt(), 0);
    EXPECT_TRUE(ride.value("stepInstruction").toString().contains(QStringLiteral("<font color")));
    EXPECT_EQ(legs[0].toArray().first().toObject().value("type").toInt(), 5);
    // The walk's path starts at the origin, written longitude first in BD-09.
    const QString firstPoint = legs[0].toArray().first().toObject().value("path").toString().section(';', 0, 0);
    // Swaps the longitude-first point and converts it back to device coordinates, so that it can
    // be compared with the origin in metres. The check allows 30 metres.
    const QGeoCoordinate start = platform::CoordinateConverter::mapKitToDevice(
        QGeoCoordinate(firstPoint.section(',', 1).toDouble(), firstPoint.section(',', 0, 0).toDouble()));
    EXPECT_LT(start.distanceTo(QGeoCoordinate(24.490, 130.084)), 30);
    const QJsonObject walk = routes[1].toObject().value("scheme").toArray().first().toObject();
    // isNull() is true for a JSON null but false for a missing key, so the walking step has to
    // carry "vehicle" explicitly as null.
    EXPECT_TRUE(walk.value("steps").toArray().first().toArray().first().toObject().value("vehicle").isNull());

    // The old key is removed first because addQueryItem() would add a second "ak" beside it, and a
    // lookup returns the first one.
    query.removeAllQueryItems("ak");
    query.addQueryItem("ak", "bad key!");
    EXPECT_EQ(standin::MapApiStandIn::transitV1(query).value("status").toInt(), 200);
}
