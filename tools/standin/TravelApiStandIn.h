#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/StationApiStandIn.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>

namespace standin {

// The station's travel guides, from station/travel/guides.json (23 route strategies; 13 items in
// each of the four categories; "is_recommend" 0, 1, "1" and missing in turn):
// - "travel/content_list": pages by "start" and "count" of "type" 0 (strategies) or 1–4; any
//   other type is refused ("栏目不存在");
// - "travel/content_detail": the detail of "content_id" (scenic spots with 3, 1 and no pictures,
//   blank hours, price and phone, empty "others", positions "100.5,30.25", "30.25", "200,50" and
//   none, food and a speciality with the coupons "C101" and "C102"; the other items get a plain
//   detail); an unknown id is refused without "data";
// - "travel/strategy_detail": the strategy of "strategy_id" (three spots, none, no
//   "content_url", a page whose height grows with every load; the others pass three spots); an
//   unknown id is refused without "data";
// - "/standin/travel/<id>.html": a strategy's page, a body of the strategy's known height.
// Addresses in the answers name this server ("{{server}}" in the sample).
class TravelApiStandIn : public QObject {
public:
    static TravelApiStandIn* install(HttpServer& server, StationApiStandIn& station);

    // How often the strategy's page has been fetched.
    int pageLoads(const QString& strategyId) const { return m_pageLoads.value(strategyId); }

private:
    TravelApiStandIn(HttpServer& server, StationApiStandIn& station);
    HttpResponse contentList(const StationApiStandIn::Call& call) const;
    HttpResponse contentDetail(const StationApiStandIn::Call& call) const;
    HttpResponse strategyDetail(const StationApiStandIn::Call& call) const;
    HttpResponse page(const HttpRequest& request);
    // "ret" 0 with the data, this server's address in place of "{{server}}".
    HttpResponse accepted(const QJsonObject& data) const;
    // The list item of the id among the strategies and the categories (empty when none), and
    // its travel type code.
    QJsonObject item(const QString& id, int* type = nullptr) const;
    QJsonObject strategy(const QString& id) const;

    HttpServer& m_server;
    QJsonObject m_guides;
    QHash<QString, int> m_pageLoads;
};

} // namespace standin
