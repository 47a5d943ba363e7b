/*
 * Serves travel lists, details and strategy pages from one JSON document, read once at
 * construction and unchanged afterwards. Three station actions answer with data, while a route on
 * the server delivers the HTML pages whose addresses strategyDetail() hands out. Where the
 * document has no detail for a listed entry, contentDetail() and strategy() derive one from the
 * list entry and its id, so repeated requests agree. The state that changes is m_pageLoads, which
 * page() uses to make some pages taller at each load.
 */
#include "tools/standin/TravelApiStandIn.h"

#include "platform/CoordinateConverter.h"
#include "tools/standin/StandInApis.h"
#include "tools/standin/StreetMap.h"

#include <QGeoCoordinate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace standin {

namespace travelstandin {

// Shared by the route and the addresses handed out. The pattern in page() spells the same prefix
// out and must be changed with it.
const QString PagePrefix = QStringLiteral("/standin/travel/");

QJsonObject answer(const QJsonObject& data)
{
    return QJsonObject{{"ret", 0}, {"desp", QStringLiteral("成功")}, {"data", data}};
}

} // namespace travelstandin

TravelApiStandIn::TravelApiStandIn(HttpServer& server, StationApiStandIn& station)
    : QObject(&server)
    , m_server(server)
{
    // If the text is not valid JSON the object is empty: lists other than type 0 are then refused,
    // and type 0 is an empty list.
    m_guides = QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("station/travel/guides.json"))).object();
    station.action(QStringLiteral("travel/content_list"),
                   [this](const StationApiStandIn::Call& call) { return contentList(call); });
    station.action(QStringLiteral("travel/content_detail"),
                   [this](const StationApiStandIn::Call& call) { return contentDetail(call); });
    station.action(QStringLiteral("travel/strategy_detail"),
                   [this](const StationApiStandIn::Call& call) { return strategyDetail(call); });
    server.route(travelstandin::PagePrefix + QLatin1Char('*'),
                 [this](const HttpRequest& request) { return page(request); });
}

TravelApiStandIn* TravelApiStandIn::install(HttpServer& server, StationApiStandIn& station)
{
    return new TravelApiStandIn(server, station);
}

HttpResponse TravelApiStandIn::contentList(const StationApiStandIn::Call& call) const
{
    const QString type = call.field(QStringLiteral("type"));
    const QJsonArray items = type == QLatin1String("0")
        ? m_guides.value(QLatin1String("strategies")).toArray()
        : m_guides.value(QLatin1String("categories")).toObject().value(type).toArray();
    // An unknown type and an empty category look alike here, and both are refused; an empty
    // strategy list is still a valid answer.
    if (type.isEmpty() || (type != QLatin1String("0") && items.isEmpty()))
        return StationApiStandIn::refused(QStringLiteral("栏目不存在"));
    // Missing, malformed or negative numbers become 0. With 12 items, start 10 and count 10 give
    // the last two and "is_end" 1; without a count the page is empty.
    const int start = std::max(0, call.field(QStringLiteral("start")).toInt());
    const int count = std::max(0, call.field(QStringLiteral("count")).toInt());
    QJsonArray page;
    for (int i = start; i < std::min<qsizetype>(items.size(), qsizetype(start) + count); ++i)
        page.append(items.at(i));
    const bool ends = start + count >= items.size();
    return accepted(QJsonObject{{"type", type.toInt()}, {"is_end", ends ? 1 : 0}, {"travel_list", page}});
}

HttpResponse TravelApiStandIn::accepted(const QJsonObject& data) const
{
    QByteArray body = QJsonDocument(travelstandin::answer(data)).toJson(QJsonDocument::Compact);
    // Replacing in the finished text reaches the placeholder at any depth of the data, and uses
    // the server's address at the time of the request.
    return HttpResponse::json(body.replace("{{server}}", m_server.baseUrl().toString().toUtf8()));
}

// Searches the strategies (type 0) first, then categories 1 to 4, and returns the first match. An
// empty object means not found, and *type is then left untouched.
QJsonObject TravelApiStandIn::item(const QString& id, int* type) const
{
    const QJsonObject categories = m_guides.value(QLatin1String("categories")).toObject();
    for (const QString& code :
         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
        const QJsonArray items = code == QLatin1String("0") ? m_guides.value(QLatin1String("strategies")).toArray()
                                                            : categories.value(code).toArray();
        for (const QJsonValue& value : items) {
            if (value.toObject().value(QLatin1String("travel_id")).toString() != id)
                continue;
            if (type)
                *type = code.toInt();
            return value.toObject();
        }
    }
    return {};
}

HttpResponse TravelApiStandIn::contentDetail(const StationApiStandIn::Call& call) const
{
    const QString id = call.field(QStringLiteral("content_id"));
    const QJsonObject known = m_guides.value(QLatin1String("details")).toObject().value(id).toObject();
    // A detail written out in the data goes out as it is, ahead of a derived one.
    if (!known.isEmpty())
        return accepted(known);
    int type = 0;
    const QJsonObject listed = item(id, &type);
    // Strategies are listed under type 0 and have their own action, so their ids are refused here.
    if (listed.isEmpty() || type == 0)
        return StationApiStandIn::refused(QStringLiteral("内容不存在"));
    const QString title = listed.value(QLatin1String("title")).toString();
    const QString subtitle = listed.value(QLatin1String("subtitle")).toString();
    const QString tag = listed.value(QLatin1String("tag")).toString();
    // The last two digits vary the derived values; an id whose last two characters are not a
    // number gives 0.
    const int n = id.right(2).toInt();
    // On an east-west street of the district its list names (望潮区 south of 青屿区), between two
    // crossings; the map pages read the map kit's datum.
    const StreetMap& map = StreetMap::shared();
    const bool north = subtitle.endsWith(QStringLiteral("青屿区"));
    // Rows 7 to 13 lie in 青屿区 and rows 0 to 6 in 望潮区, as districtAt() divides them. For n = 12 and
    // type 1, (36 + 1) % 7 = 2, so row 9 in the north and row 2 in the south.
    const int row = (north ? 7 : 0) + (n * 3 + type) % 7;
    // The last column is left out so that there is a crossing to the east; n = 12 and type 1 give
    // 61 % 12 = 1.
    const int column = (n * 5 + type) % (StreetMap::NorthSouthStreets - 1);
    const StreetMap::Point a = map.node(map.nodeAt(row, column));
    // Four tenths of a block east of the crossing, about 320 m, so the place stands on its street
    // and not on the corner.
    const QGeoCoordinate where = platform::CoordinateConverter::deviceToMapKit(
        QGeoCoordinate(a.lat, a.lng + StreetMap::LongitudeStep * 0.4));
    const int price = 10 + n * 5;
    // For n = 12 the price is 70: a ticket costs 70 unless the tag says free, type 2 starts at
    // 140, type 3 is 90 a head and type 4 is 70 a portion.
    const QString priceText = type == 1 ? (tag == QLatin1String("免费") ? QStringLiteral("免费")
                                                                         : QStringLiteral("门票%1元").arg(price))
        : type == 2                    ? QStringLiteral("%1元起").arg(price * 2)
        : type == 3                    ? QStringLiteral("人均%1元").arg(price + 20)
                                       : QStringLiteral("%1元一份").arg(price);
    const QJsonObject detail{
        {"type", QString::number(type)},
        {"item_id", id},
        {"title", title},
        {"pic_url", QJsonArray{listed.value(QLatin1String("pic_url"))}},
        {"add", QStringLiteral("栖川市%1%2%3号").arg(map.districtAt(a), map.streetName(row)).arg(n * 7 + 2)},
        {"business_hours", type == 2 ? QStringLiteral("19:30-21:30") : QStringLiteral("09:00-18:00")},
        {"feature", type == 3 ? QStringLiteral("招牌：%1").arg(subtitle.section(QStringLiteral(" · "), 0, 0))
                              : QString()},
        {"tel", QStringLiteral("0199-8600%1").arg(id.toInt(), 4, 10, QLatin1Char('0'))},
        {"tag", tag},
        {"price", priceText},
        {"location", QJsonArray{QString::asprintf("%.4f,%.4f", where.longitude(), where.latitude())}},
        {"intro", QStringLiteral("%1：%2。").arg(title, subtitle.section(QStringLiteral(" · "), 0, 0))},
        {"traffic", type == 1 ? QStringLiteral("公交%1路可到").arg(n % 3 + 1) : QString()},
        {"others", QJsonArray{QStringLiteral("开放时间以现场公告为准。")}},
        {"coupon_id", ""},
    };
    return accepted(detail);
}

QJsonObject TravelApiStandIn::strategy(const QString& id) const
{
    QJsonObject known = m_guides.value(QLatin1String("strategy_details")).toObject().value(id).toObject();
    if (known.isEmpty()) {
        const QJsonObject listed = item(id);
        // item() also finds category entries, so the leading "s" is needed to keep their ids from
        // becoming strategies.
        if (listed.isEmpty() || !id.startsWith(QLatin1Char('s')))
            return {};
        // Derived strategies borrow the stops of "s1". Their "content" value merely marks that a
        // page exists: strategyDetail() and page() test for the key and do not read it. The height
        // runs from 400 to 700; "s9" gives 400 + 60 * 3 = 580.
        const QJsonObject first = m_guides.value(QLatin1String("strategy_details")).toObject().value("s1").toObject();
        known = QJsonObject{{"pic_url", listed.value(QLatin1String("pic_url"))},
                            {"title", listed.value(QLatin1String("title"))},
                            {"content", "page"},
                            {"page_height", 400 + 60 * (id.mid(1).toInt() % 6)},
                            {"spots", first.value(QLatin1String("spots"))}};
    }
    return known;
}

HttpResponse TravelApiStandIn::strategyDetail(const StationApiStandIn::Call& call) const
{
    const QString id = call.field(QStringLiteral("strategy_id"));
    const QJsonObject known = strategy(id);
    if (known.isEmpty())
        return StationApiStandIn::refused(QStringLiteral("攻略不存在"));
    // Fields are picked one by one, so "page_height" and "grows" stay out of the answer.
    QJsonObject data{{"pic_url", known.value(QLatin1String("pic_url"))},
                     {"title", known.value(QLatin1String("title"))},
                     {"spots", known.value(QLatin1String("spots"))}};
    if (known.contains(QLatin1String("content")))
        data.insert(QStringLiteral("content_url"),
                    m_server.baseUrl().toString() + travelstandin::PagePrefix + id + QStringLiteral(".html"));
    return accepted(data);
}

HttpResponse TravelApiStandIn::page(const HttpRequest& request)
{
    static const QRegularExpression path(QStringLiteral("^/standin/travel/([A-Za-z0-9]+)\\.html$"));
    const QRegularExpressionMatch match = path.match(request.path);
    const QJsonObject known = match.hasMatch() ? strategy(match.captured(1)) : QJsonObject();
    // Covers a path that does not match, an unknown strategy and one without a page. It comes
    // before the counting, so such requests leave m_pageLoads alone.
    if (!known.contains(QLatin1String("content")))
        return HttpResponse::text("no such page", 404);
    const QString id = match.captured(1);
    const int loads = m_pageLoads.value(id);
    m_pageLoads.insert(id, loads + 1);
    // A growing page is taller at every load.
    const int height =
        known.value(QLatin1String("page_height")).toInt(400) + known.value(QLatin1String("grows")).toInt() * loads;
    // The text, the route's stops, and a sketch of the route filling the rest of the page's height.
    QString stops;
    const QJsonArray spots = known.value(QLatin1String("spots")).toArray();
    // Names are escaped here because the finished list items go into the page as markup.
    for (qsizetype i = 0; i < spots.size(); ++i)
        stops += QStringLiteral("<li>第%1站：%2</li>")
                     .arg(QString::number(i + 1),
                          spots.at(i).toObject().value(QLatin1String("spots_name")).toString().toHtmlEscaped());
    // The sketch takes the height the text leaves over and is stretched to fit, while the route
    // line keeps its stroke width.
    const QString sketch = QStringLiteral(
        "<svg viewBox=\"0 0 100 100\" preserveAspectRatio=\"none\" style=\"flex:1;min-height:0;width:100%;"
        "background:#eef6fb\"><ellipse cx=\"62\" cy=\"55\" rx=\"30\" ry=\"28\" fill=\"#bfe0f2\"/>"
        "<path d=\"M8 90 C25 70 20 40 40 30 S70 12 90 10\" fill=\"none\" stroke=\"#fc7124\" stroke-width=\"1.2\" "
        "stroke-dasharray=\"3 2\" vector-effect=\"non-scaling-stroke\"/></svg>");
    // The outer box has a fixed height that includes its padding and hides overflow, so the page
    // height follows "page_height" and not the length of the text. All values go in through one
    // arg() call, so a "%1" inside a title or text is not replaced in turn.
    const QString html =
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                       "<body style=\"margin:0;padding:0\"><div style=\"height:%2px;overflow:hidden;margin:0;"
                       "padding:0 10px;box-sizing:border-box;display:flex;flex-direction:column;font-size:15px;"
                       "line-height:26px\"><h3>%1</h3><p style=\"margin:0\">%3</p><ul style=\"margin:8px 0;"
                       "padding-left:20px\">%4</ul>%5</div></body></html>")
            .arg(known.value(QLatin1String("title")).toString().toHtmlEscaped(), QString::number(height),
                 m_guides.value(QLatin1String("strategy_pages")).toObject().value(id).toString().toHtmlEscaped(), stops, sketch);
    HttpResponse response = HttpResponse::text(html.toUtf8());
    // Without the HTML type a browser could show the markup as plain text.
    response.contentType = "text/html; charset=utf-8";
    return response;
}

} // namespace standin
