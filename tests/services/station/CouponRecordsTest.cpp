// The coupon records: texts with their substitutes, numbers as text, the shop's position split
// and checked, the state words and the shop distance in single precision.
#include "services/station/QNCouponDetailModel.h"
#include "services/station/QNCouponListModel.h"
#include "services/station/QNCouponObtainModel.h"
#include "services/station/QNCouponShopModel.h"
#include "services/station/QNMainCouponModel.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace {

// Reads coupon records from JSON literals and checks what their getters make of the texts:
// substitutes for missing values, state codes, positions and distance lines. couponJson supplies
// the object for the constructors, while the list record starts from an array. The detail and shop
// records go through the same position cases and must agree. The setters are checked on records
// filled by hand.
QJsonObject couponJson(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

TEST(CouponRecords, DetailSubstitutesAndReadsNumbersAsText)
{
    const QNCouponDetailModel bare(couponJson(R"({"status": null, "title": "t", "is_more": 1})"));
    EXPECT_EQ(bare.marks(), QStringLiteral("无"));
    // QString's == takes null and empty as equal, so this holds for both; only the isNull() checks
    // below tell them apart. There tel() is non-null without its key, while count() and distance()
    // stay null.
    EXPECT_EQ(bare.status(), QString(""));
    EXPECT_EQ(bare.statusCode(), 0);
    EXPECT_EQ(bare.title(), QStringLiteral("t"));
    EXPECT_FALSE(bare.tel().isNull());
    EXPECT_EQ(bare.is_more(), QStringLiteral("1"));
    EXPECT_TRUE(bare.count().isNull());
    EXPECT_TRUE(bare.distance().isNull());

    const QNCouponDetailModel number(couponJson(R"({"status": 1, "marks": 30})"));
    const QNCouponDetailModel text(couponJson(R"({"status": "1", "marks": "30"})"));
    // Records compare by their texts, so the number 1 and the text "1" give equal records.
    EXPECT_EQ(number, text);
    EXPECT_EQ(number.statusCode(), 1);
    // The code is read from the leading digits, so "3abc" gives 3. An array has no text to read
    // and gives 0.
    EXPECT_EQ(QNCouponDetailModel(couponJson(R"({"status": "3abc"})")).statusCode(), 3);
    EXPECT_EQ(QNCouponDetailModel(couponJson(R"({"status": [1]})")).statusCode(), 0);
}

TEST(CouponRecords, StateWordsAndCodeLines)
{
    const QStringList words{"我要领取", "已领取", "已兑换", "抢光了", "已过期"};
    // The position in the list is the status itself, so the order of the words matters: 0 is the
    // first word and 4 the last.
    for (int status = 0; status < 5; ++status)
        EXPECT_EQ(QNCouponDetailModel::stateWord(status), words.at(status));
    EXPECT_TRUE(QNCouponDetailModel::stateWord(5).isEmpty());
    EXPECT_TRUE(QNCouponDetailModel::stateWord(-1).isEmpty());
    // The three results are added as integers, so the sum is 3 only if all three states show the
    // code.
    EXPECT_EQ(QNCouponDetailModel::showsCode(1) + QNCouponDetailModel::showsCode(2) + QNCouponDetailModel::showsCode(4),
              3);
    EXPECT_FALSE(QNCouponDetailModel::showsCode(0) || QNCouponDetailModel::showsCode(3));
}

TEST(CouponRecords, PositionsAreSplitAndEmptyOrNonNumericIsNone)
{
    struct Case {
        const char* location;
        bool valid;
        double latitude;
        double longitude;
    };
    // The text holds longitude first, while the position holds latitude first: "125.32,43.88"
    // gives (43.88, 125.32). "200,100" is accepted, so a valid position means numeric parts and
    // not a range. A single number without a comma serves as both parts.
    const Case cases[] = {
        {"125.32,43.88", true, 43.88, 125.32}, {"200,100", true, 100, 200}, {"", false, 0, 0}, {"abc,def", false, 0, 0},
        {"125.32", true, 125.32, 125.32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        const QJsonObject json{{"location", QString::fromUtf8(c.location)}};
        const auto shop = QNCouponShopModel(json).position();
        const auto detail = QNCouponDetailModel(json).position();
        // Both optionals are asserted because they are dereferenced below. A mismatch ends the
        // whole test, and SCOPED_TRACE then names the location it stopped at.
        ASSERT_EQ(shop.has_value(), c.valid);
        ASSERT_EQ(detail.has_value(), c.valid);
        if (c.valid) {
            EXPECT_DOUBLE_EQ(shop->first, c.latitude);
            EXPECT_DOUBLE_EQ(shop->second, c.longitude);
            EXPECT_EQ(*shop, *detail);
        }
    }
    // lon() and lat() hand out the two parts as text, unchanged, with the longitude taken from
    // before the comma.
    const QNCouponShopModel split(couponJson(R"({"location": "125.32,43.88"})"));
    EXPECT_EQ(split.lon(), QStringLiteral("125.32"));
    EXPECT_EQ(split.lat(), QStringLiteral("43.88"));
    EXPECT_FALSE(QNCouponShopModel(couponJson(R"({"location": null})")).position());
    EXPECT_FALSE(QNCouponDetailModel(couponJson("{}")).position());
}

TEST(CouponRecords, ShopSubstitutesAndDistanceTexts)
{
    const QNCouponShopModel nameless(couponJson(R"({"distance": 12})"));
    EXPECT_EQ(nameless.name(), QStringLiteral("名称："));
    EXPECT_EQ(nameless.add(), QStringLiteral("地址："));
    EXPECT_EQ(nameless.lat(), QString(""));
    // Distances up to and including 1000 are shown as whole metres, larger ones as kilometres with
    // two decimals. The choice is made before rounding: 999.6 is below the limit and becomes
    // "1000m", while 1000.4 is above it and becomes "1.00km". An empty text counts as 0.
    const std::pair<const char*, const char*> distances[] = {
        {"999.6", "1000m"}, {"1000", "1000m"}, {"1000.4", "1.00km"}, {"1500", "1.50km"}, {"", "0m"}, {"12", "12m"},
    };
    for (const auto& [distance, text] : distances) {
        QNCouponShopModel shop;
        shop.setText(QLatin1String("distance"), QString::fromUtf8(distance));
        EXPECT_EQ(shop.distanceText(), QString::fromUtf8(text)) << distance;
    }
}

TEST(CouponRecords, ListObtainAndStripRecords)
{
    // The 3 in the middle is no object and is skipped, so three entries give two records.
    // {"title": null} is kept, with an empty title.
    const QList<QNCouponListModel> list = QNCouponListModel::listFromJson(
        QJsonDocument::fromJson(
            R"([{"coupon_id": 7, "category": 1, "status": 5, "status_desp": "快过期"}, 3, {"title": null}])")
            .array());
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).coupon_id(), QStringLiteral("7"));
    // Category 1 makes the entry an activity; the second record has no category and is none.
    EXPECT_TRUE(list.at(0).isActivity());
    EXPECT_EQ(list.at(0).statusCode(), 5);
    EXPECT_EQ(list.at(1).title(), QString(""));
    EXPECT_FALSE(list.at(1).isActivity());

    QNCouponListModel byHand;
    QString title = QStringLiteral("景区券");
    byHand.setTitle(title);
    // Changing the caller's string after the setter must not reach the record, which has to hold
    // its own value.
    title.append(QLatin1Char('!'));
    EXPECT_EQ(byHand.title(), QStringLiteral("景区券"));

    QNCouponObtainModel obtained(couponJson(R"({"name": "n", "code": 123456})"));
    // The answer has no "desp" here; the text comes from the setter, on a record already built
    // from JSON.
    obtained.setDesp(QStringLiteral("ok"));
    EXPECT_EQ(obtained.code(), QStringLiteral("123456"));
    EXPECT_EQ(obtained.validity(), QString(""));
    EXPECT_EQ(obtained.desp(), QStringLiteral("ok"));

    const QNMainCouponModel strip(couponJson(R"({"coupon_id": "9"})"));
    EXPECT_EQ(strip.coupon_id.text(), QStringLiteral("9"));
    // The strip's fields are read through text() and have no substitute: a missing key stays null,
    // unlike validity() above.
    EXPECT_TRUE(strip.coupon_pic_url.text().isNull());
}
