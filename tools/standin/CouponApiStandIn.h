#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/StationApiStandIn.h"
#include "tools/standin/UserState.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>

namespace standin {

// The station's coupons: 23 sample coupons ("C101" to "C123", each with its own title; category
// 0, 1 or none), each user's own coupons by state, and their shops.
// - "coupon/content_list": "type" 0 pages the coupons, "type" 1 the user's own (states 1, 2, 4
//   and 5, "已过期"), by "start" and "count";
// - "coupon/content_detail": a coupon by "coupon_id" in its state (0 to 4 by its number, the
//   user's own state for an own one), some without "marks" or "location", one at "200,100",
//   "is_more" 0 or 1, the description a page of known height; an unknown id is refused;
// - "coupon/obtain": the coupon in state 1 among the user's own; "C123" is sold out and
//   refused, a logged-out user ("－1") too;
// - "coupon/merchant_list": three shops on the street map, each with its distance from the "lat"
//   and "lnt" sent (the device's datum; a decimal text, a number and a whole text), none without
//   them;
// - "main/coupon": four coupons for the home strip (identifier and "coupon_pic_url");
// - "score/query", "score/add": the user's points;
// - "/standin/coupon/description.html": the description page (600 points high).
class CouponApiStandIn : public QObject {
public:
    static inline const QString DescriptionPath = QStringLiteral("/standin/coupon/description.html");
    static constexpr int CouponCount = 23;

    static CouponApiStandIn* install(HttpServer& server, StationApiStandIn& station);

    // The user's own coupons: id -> state.
    QMap<QString, int> mineOf(const QString& user) const;

private:
    CouponApiStandIn(HttpServer& server, StationApiStandIn& station);
    QJsonObject listItem(int number, int state) const;
    QString pictureOf(int number) const;
    HttpResponse list(const StationApiStandIn::Call& call);
    HttpResponse detail(const StationApiStandIn::Call& call);
    HttpResponse obtain(const StationApiStandIn::Call& call);
    QMap<QString, int>& mine(const QString& user);

    HttpServer& m_server;
    UserState<QMap<QString, int>> m_mine;
    UserState<int> m_scores;
};

} // namespace standin
