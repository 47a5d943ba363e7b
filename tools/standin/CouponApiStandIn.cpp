/*
 * Answers the coupon, shop and points actions of the station from fixed tables and a little state
 * per user. The constructor registers the handlers on the station and one plain page on the HTTP
 * server. Inside the code a coupon is a number from 1 to CouponCount: idOf and numberOf turn it
 * into an id and back, and its title, picture, code and variations are worked out from it. The
 * list, detail and obtain handlers share the coupon states that mine() keeps for a user, which it
 * fills with samples on first use.
 */
#include "tools/standin/CouponApiStandIn.h"

#include "platform/CoordinateConverter.h"
#include "tools/standin/StreetMap.h"

#include <QGeoCoordinate>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <iterator>

namespace standin {

namespace couponstandin {

// One title a coupon, "C101" first.
const char* const Titles[] = {
    "海湾茶舍双人套餐", "老街鱼丸汤代金券", "栖湾单车两小时", "鱼丸面满五十减十", "栖川书店满100减20",
    "青屿岛轮渡优惠",   "栖川影城观影券",   "栖川咖啡满30减10", "音乐厅门票八折",   "老城糕点满三十减五",
    "海鲜大排档九折",   "栖禾路面包房早餐券", "亲子乐园门票立减", "温泉酒店周末特惠", "花店鲜花八折",
    "夜市小吃通用券",   "渔村民宿住一晚减百", "健身房体验周卡", "书院路茶饮第二杯半价", "洗车店精洗券",
    "眼镜店配镜九折",   "栖川剧院演出票立减", "会展中心停车券"};

// The shops that take the coupons, on the stand-in's street map (the device's datum): name,
// address and where.
struct Shop {
    const char* id;
    const char* name;
    const char* address;
    const char* tel;
    StreetMap::Point where;
};
// The order counts: merchant_list picks the form of a distance by the shop's place here, and a
// coupon's detail takes its address and position from the first entry.
const Shop Shops[] = {
    {"M1", "栖湖北路店", "望潮区栖湖北路 8 号", "0199-88610081", {24.504, 130.1065}},
    {"M2", "望川北路店", "青屿区望川北路 12 号", "0199-88610122", {24.511, 130.0985}},
    {"M3", "栖禾路店", "望潮区栖禾路 3 号", "0199-88610033", {24.476, 130.1045}},
};

// A shop's position as the coupon pages read it: "longitude,latitude" in the shifted datum.
QString locationOf(const Shop& shop)
{
    // QGeoCoordinate takes the latitude first, while the text returned below puts the longitude
    // first.
    const QGeoCoordinate shifted =
        platform::CoordinateConverter::deviceToShifted(QGeoCoordinate(shop.where.lat, shop.where.lng));
    return QString::asprintf("%.6f,%.6f", shifted.longitude(), shifted.latitude());
}

// Number 1 gives "C101" and 23 gives "C123"; numberOf must stay the inverse of this.
QString idOf(int number)
{
    return QStringLiteral("C%1").arg(100 + number);
}

// 1 to CouponCount for a known id, 0 otherwise.
int numberOf(const QString& id)
{
    bool ok = false;
    // Drops the first character and takes off the offset of idOf: "C107" gives 7. When toInt fails
    // it returns 0, so the number is -100 and ok is false.
    const int number = id.mid(1).toInt(&ok) - 100;
    // The range check lets callers use number - 1 as an index into Titles without another test;
    // "C124" gives 24, past CouponCount, and so 0.
    return id.startsWith(QLatin1Char('C')) && ok && number >= 1 && number <= CouponApiStandIn::CouponCount ? number : 0;
}

HttpResponse answer(const QJsonObject& data)
{
    return StationApiStandIn::accepted(data);
}

} // namespace couponstandin

CouponApiStandIn::CouponApiStandIn(HttpServer& server, StationApiStandIn& station)
    : QObject(&server)
    , m_server(server)
{
    using Call = StationApiStandIn::Call;
    station.action(QStringLiteral("coupon/content_list"), [this](const Call& call) { return list(call); });
    station.action(QStringLiteral("coupon/content_detail"), [this](const Call& call) { return detail(call); });
    station.action(QStringLiteral("coupon/obtain"), [this](const Call& call) { return obtain(call); });
    station.action(QStringLiteral("coupon/merchant_list"), [](const Call& call) {
        // This handler needs no object state, since the same shops take whichever coupon is named;
        // the id is only checked for being known.
        if (!couponstandin::numberOf(call.field(QStringLiteral("coupon_id"))))
            return StationApiStandIn::refused(QStringLiteral("优惠券不存在"));
        // Distances from the position sent (the device's), written as the server mixes them:
        // a decimal text, a number, a whole text.
        bool hasLatitude = false;
        bool hasLongitude = false;
        // A field that is absent or not a number leaves its flag false, and the shops are then
        // sent without "distance". The longitude is read from the key "lnt".
        const StreetMap::Point here{call.field(QStringLiteral("lat")).toDouble(&hasLatitude),
                                    call.field(QStringLiteral("lnt")).toDouble(&hasLongitude)};
        QJsonArray merchants;
        for (const couponstandin::Shop& shop : couponstandin::Shops) {
            QJsonObject merchant{{"merchant_id", shop.id},
                                 {"name", QString::fromUtf8(shop.name)},
                                 {"add", QString::fromUtf8(shop.address)},
                                 {"tel", QString::fromUtf8(shop.tel)},
                                 {"location", couponstandin::locationOf(shop)}};
            if (hasLatitude && hasLongitude) {
                const double metres = StreetMap::metres(here, shop.where);
                // Taken before the append, so it is this shop's index: 0 gets a text with one
                // decimal, 1 a rounded number, 2 a text without decimals.
                const int n = int(merchants.size());
                merchant.insert(QStringLiteral("distance"), n == 0 ? QJsonValue(QString::number(metres, 'f', 1))
                                                            : n == 1 ? QJsonValue(std::round(metres))
                                                                     : QJsonValue(QString::number(std::lround(metres))));
            }
            merchants.append(merchant);
        }
        return couponstandin::answer(QJsonObject{{"merchants", merchants}});
    });
    station.action(QStringLiteral("main/coupon"), [this](const Call&) {
        // The strip's items name their picture "coupon_pic_url".
        QJsonArray coupons;
        for (int number = 1; number <= 4; ++number)
            coupons.append(QJsonObject{{"coupon_id", couponstandin::idOf(number)}, {"coupon_pic_url", pictureOf(number)}});
        return couponstandin::answer(QJsonObject{{"coupon_list", coupons}});
    });
    station.action(QStringLiteral("score/query"), [this](const Call& call) {
        // The stored value holds just the points above a base of 500: a stored 0 reads "500", and
        // "505" after one "score/add". The base must be the same in both actions.
        return couponstandin::answer(QJsonObject{{"score", QString::number(500 + m_scores.of(call.account))}});
    });
    station.action(QStringLiteral("score/add"), [this](const Call& call) {
        m_scores.of(call.account) += 5;
        return couponstandin::answer(QJsonObject{{"score", QString::number(500 + m_scores.of(call.account))}});
    });
    // Registered on the server itself, because the detail sends this path as a page address and
    // not as a station action.
    server.route(QByteArray("GET"), DescriptionPath, [](const HttpRequest&) {
        HttpResponse page = HttpResponse::text(
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
            "content=\"width=device-width\"><style>body{margin:0}div{height:600px;background:#fff8e8}</style>"
            "</head><body><div>使用说明：每桌限用一张，不与其他优惠同享。</div></body></html>");
        // Set after text() has built the response, so that the body is shown as HTML and its
        // Chinese text is read as UTF-8.
        page.contentType = "text/html; charset=utf-8";
        return page;
    });
}

CouponApiStandIn* CouponApiStandIn::install(HttpServer& server, StationApiStandIn& station)
{
    // The QObject parent set in the constructor makes the server the owner. The handlers hold a
    // pointer to this object, so the caller must not delete it while they can still be called.
    return new CouponApiStandIn(server, station);
}

QMap<QString, int>& CouponApiStandIn::mine(const QString& user)
{
    // A reference into m_mine, so what obtain inserts through it is kept for later calls.
    QMap<QString, int>& own = m_mine.of(user);
    // An empty map means a user not seen before, as nothing here removes a coupon once it is
    // added. The samples cover the states 1, 2, 4 and 5.
    if (own.isEmpty())
        own = {{couponstandin::idOf(1), 1},
               {couponstandin::idOf(2), 2},
               {couponstandin::idOf(4), 4},
               {couponstandin::idOf(5), 5}};
    return own;
}

QMap<QString, int> CouponApiStandIn::mineOf(const QString& user) const
{
    // Reads without adding the samples: a user for whom mine() has not yet run gets an empty map.
    // The result is a copy, so changing it does not touch the stored states.
    const QMap<QString, int>* own = m_mine.find(user);
    return own ? *own : QMap<QString, int>();
}

QString CouponApiStandIn::pictureOf(int number) const
{
    return m_server.baseUrl().toString() + QStringLiteral("/standin/images/coupon-") + couponstandin::idOf(number)
        + QStringLiteral(".png");
}

QJsonObject CouponApiStandIn::listItem(int number, int state) const
{
    // Needs a number from 1 to CouponCount, as the title is looked up at number - 1. The code is
    // 830000 plus the number, 830007 for "C107", and obtain must build the same one.
    QJsonObject item{{"coupon_id", couponstandin::idOf(number)},
                     {"title", QString::fromUtf8(couponstandin::Titles[number - 1])},
                     {"pic_url", pictureOf(number)},
                     {"status", QString::number(state)},
                     {"code", QStringLiteral("%1").arg(830000 + number)},
                     {"validity", QStringLiteral("2027-03-31")}};
    // Every third coupon has no category; the others are coupons (0) or activities (1).
    if (number % 3 != 0)
        item.insert(QStringLiteral("category"), QString::number(number % 3 - 1));
    if (state == 5)
        item.insert(QStringLiteral("status_desp"), QStringLiteral("已过期"));
    return item;
}

HttpResponse CouponApiStandIn::list(const StationApiStandIn::Call& call)
{
    // A missing or unreadable "start" counts as 0, and a missing "count" is raised to 1.
    const int start = std::max(0, call.field(QStringLiteral("start")).toInt());
    const int count = std::clamp(call.field(QStringLiteral("count")).toInt(), 1, 50);
    QJsonArray all;
    if (call.field(QStringLiteral("type")) == QLatin1String("1")) {
        if (call.account == QStringLiteral("－1") || call.account.isEmpty())
            return StationApiStandIn::refused(QStringLiteral("请先登录"));
        // QMap iterates in key order, so the user's coupons come sorted by id and not by when they
        // were obtained.
        const QMap<QString, int>& own = mine(call.account);
        for (auto it = own.begin(); it != own.end(); ++it)
            all.append(listItem(couponstandin::numberOf(it.key()), it.value()));
    } else {
        for (int number = 1; number <= CouponCount; ++number)
            all.append(listItem(number, 0));
    }
    QJsonArray page;
    // The sum is made in qsizetype so that a very large start cannot overflow int. With 23
    // coupons, start 20 and count 50 give the last three; a start past the end gives an empty
    // page.
    for (int i = start; i < std::min<qsizetype>(all.size(), qsizetype(start) + count); ++i)
        page.append(all.at(i));
    return couponstandin::answer(QJsonObject{{"coupon_list", page}});
}

HttpResponse CouponApiStandIn::detail(const StationApiStandIn::Call& call)
{
    const QString id = call.field(QStringLiteral("coupon_id"));
    const int number = couponstandin::numberOf(id);
    if (!number)
        return StationApiStandIn::refused(QStringLiteral("优惠券不存在"));
    // The logged-out account gets an empty map, so its states come from the coupon's number alone.
    const QMap<QString, int> own = call.account == QStringLiteral("－1") ? QMap<QString, int>() : mine(call.account);
    // An own coupon's state is capped at 4, so the sample "C105", 5 in the user's list, is 4 here
    // and carries no "status_desp". Otherwise the number decides: "C107" gives 7 % 5 = 2.
    const int state = own.contains(id) ? std::min(own.value(id), 4) : number % 5;
    QJsonObject data = listItem(number, state);
    data.insert(QStringLiteral("content"), m_server.baseUrl().toString() + DescriptionPath);
    const couponstandin::Shop& shop = couponstandin::Shops[0];
    // The number is padded with zeros to four digits, 7 becoming 0007, which keeps the length
    // constant.
    data.insert(QStringLiteral("tel"), QStringLiteral("0199-8862%1").arg(number, 4, 10, QLatin1Char('0')));
    data.insert(QStringLiteral("add"), QString::fromUtf8(shop.address));
    data.insert(QStringLiteral("count"), QString::number(std::size(couponstandin::Shops)));
    data.insert(QStringLiteral("is_more"), QString::number(number % 2));
    // Some coupons lack marks or a position; one stands at an impossible one.
    if (number % 4 != 0)
        data.insert(QStringLiteral("marks"), QStringLiteral("需%1积分").arg(number * 10));
    // Tested before the general case, which 7 would also meet. Longitude 200 and latitude 100 lie
    // outside the valid ranges of 180 and 90. Numbers 6, 12 and 18 get no position.
    if (number == 7)
        data.insert(QStringLiteral("location"), QStringLiteral("200,100"));
    else if (number % 6 != 0)
        data.insert(QStringLiteral("location"), couponstandin::locationOf(shop));
    return couponstandin::answer(data);
}

HttpResponse CouponApiStandIn::obtain(const StationApiStandIn::Call& call)
{
    const QString id = call.field(QStringLiteral("coupon_id"));
    const int number = couponstandin::numberOf(id);
    // The checks run in a fixed order: an unknown id is refused first, then a logged-out user,
    // then the sold-out coupon. A logged-out request for the last coupon is therefore told to log
    // in.
    if (!number)
        return StationApiStandIn::refused(QStringLiteral("优惠券不存在"));
    if (call.account == QStringLiteral("－1") || call.account.isEmpty())
        return StationApiStandIn::refused(QStringLiteral("请先登录"));
    if (number == CouponCount)
        return StationApiStandIn::refused(QStringLiteral("优惠券已领完"));
    // Inserting replaces an existing entry, so obtaining "C102", which starts in state 2, puts it
    // back to 1. For a new user mine() adds the samples first, so obtaining "C106" leaves five
    // coupons.
    mine(call.account).insert(id, 1);
    return couponstandin::answer(QJsonObject{{"name", QString::fromUtf8(couponstandin::Titles[number - 1])},
                                             {"code", QStringLiteral("%1").arg(830000 + number)},
                                             {"validity", QStringLiteral("2027-03-31")}});
}

} // namespace standin
