#include "tools/standin/RoadsApiStandIn.h"

#include "tools/standin/PlatformApiStandIn.h"
#include "tools/standin/StandInApis.h"
#include "tools/standin/StreetMap.h"

#include <QJsonDocument>
#include <algorithm>
#include <cmath>

namespace standin {

namespace roadsapistandin {

const QString RoadPath = QStringLiteral("/civra-api-client-other/civra/service/lbs/road/");

// A coordinate field as sent (text or number); NaN when absent or not a number.
double coordinateOf(const QJsonObject& fields, const QString& key)
{
    const QJsonValue value = fields.value(key);
    bool ok = false;
    const double number = value.isDouble() ? value.toDouble() : value.toString().toDouble(&ok);
    return value.isDouble() || ok ? number : std::nan("");
}

qint64 idOf(const QJsonValue& value)
{
    return value.isDouble() ? qint64(value.toDouble()) : value.toString().toLongLong();
}

} // namespace roadsapistandin

RoadsApiStandIn* RoadsApiStandIn::install(HttpServer& server)
{
    return new RoadsApiStandIn(server);
}

RoadsApiStandIn::RoadsApiStandIn(HttpServer& server)
    : QObject(&server)
{
    using roadsapistandin::RoadPath;
    using Api = PlatformApiStandIn;
    const QJsonArray roads = QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("platform/roads.json")))
                                 .object()
                                 .value(QStringLiteral("roads"))
                                 .toArray();
    for (const QJsonValue& road : roads)
        m_roads.append(road.toObject());

    const auto userId = Api::unknownAsUnset(Api::valueOf(QStringLiteral("user_id")));
    Api::signedPost(
        server, RoadPath + QStringLiteral("getNearRoadList"),
        Api::joined({QStringLiteral("longitude"), QStringLiteral("latitude")}), [this](const Api::Call& call) {
            const double latitude = roadsapistandin::coordinateOf(call.fields, QStringLiteral("latitude"));
            const double longitude = roadsapistandin::coordinateOf(call.fields, QStringLiteral("longitude"));
            if (std::isnan(latitude) || std::isnan(longitude))
                return Api::refusal(QStringLiteral("longitude 和 latitude不能为空"));
            double radius = call.fields.value(QStringLiteral("distance")).toString().toDouble();
            if (radius <= 0)
                radius = 3;
            QList<std::pair<double, QJsonObject>> near;
            for (const QJsonObject& road : std::as_const(m_roads)) {
                const double metres = StreetMap::metres({latitude, longitude},
                                                        {road.value(QStringLiteral("lat")).toString().toDouble(),
                                                         road.value(QStringLiteral("lng")).toString().toDouble()});
                if (metres <= radius * 1000)
                    near.append({metres, answerRecord(road, call.user(), latitude, longitude, true)});
            }
            std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            QJsonArray data;
            for (const auto& [metres, record] : near)
                data.append(record);
            return Api::success(data);
        });
    Api::signedPost(server, RoadPath + QStringLiteral("getRoadList"), userId, [this](const Api::Call& call) {
        QString keyword = call.fields.value(QStringLiteral("key_word")).toString();
        if (keyword == QLatin1String("unknown"))
            keyword.clear();
        const qint64 pageNumber = std::max<qint64>(1, qint64(call.fields.value(QStringLiteral("page_no")).toDouble()));
        qint64 pageSize = qint64(call.fields.value(QStringLiteral("page_size")).toDouble());
        if (pageSize <= 0)
            pageSize = 15;
        const double latitude = roadsapistandin::coordinateOf(call.fields, QStringLiteral("latitude"));
        const double longitude = roadsapistandin::coordinateOf(call.fields, QStringLiteral("longitude"));
        const bool located = !std::isnan(latitude) && !std::isnan(longitude) && (latitude != 0 || longitude != 0);
        QList<QJsonObject> matching;
        for (const QJsonObject& road : std::as_const(m_roads)) {
            if (keyword.isEmpty() || road.value(QStringLiteral("title")).toString().contains(keyword)
                || road.value(QStringLiteral("detail")).toString().contains(keyword))
                matching.append(road);
        }
        QJsonArray data;
        for (qint64 i = (pageNumber - 1) * pageSize; i < matching.size() && i < pageNumber * pageSize; ++i)
            data.append(answerRecord(matching[i], call.user(), latitude, longitude, located));
        return Api::success(data);
    });
    Api::signedPost(server, RoadPath + QStringLiteral("getCollectionList"), userId, [this](const Api::Call& call) {
        QJsonArray data;
        for (qint64 id : collectionOf(call.user())) {
            for (const QJsonObject& road : std::as_const(m_roads)) {
                if (roadsapistandin::idOf(road.value(QStringLiteral("id"))) != id)
                    continue;
                QJsonObject record = answerRecord(road, call.user(), std::nan(""), std::nan(""), false);
                const int minutes = road.value(QStringLiteral("interval_time")).toInt();
                const QDateTime at = QDateTime(QDate(2026, 3, 2), QTime(9, 15)).addSecs(-60LL * minutes);
                record.insert(QStringLiteral("update_time"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
                record.insert(QStringLiteral("praise_num"), int(id % 13));
                record.insert(QStringLiteral("pic_uri"), QJsonArray{});
                record.insert(QStringLiteral("mobile"), QStringLiteral("138****8000"));
                data.append(record);
            }
        }
        return Api::success(data);
    });
    Api::signedPost(server, RoadPath + QStringLiteral("collect"), userId, [this](const Api::Call& call) {
        const QString operation = call.fields.value(QStringLiteral("oper_type")).toString();
        if (operation != QLatin1String("1") && operation != QLatin1String("2"))
            return Api::refusal(QStringLiteral("操作类型错误"));
        QList<qint64>& ids = (collectionOf(call.user()), m_collections.of(call.user()).ids);
        QJsonValue roadIds = call.fields.value(QStringLiteral("road_ids"));
        const QJsonArray list = roadIds.isArray() ? roadIds.toArray() : QJsonArray{roadIds};
        for (const QJsonValue& value : list) {
            const qint64 id = roadsapistandin::idOf(value);
            ids.removeAll(id);
            if (operation == QLatin1String("1"))
                ids.prepend(id);
        }
        return Api::success(QJsonValue::Null);
    });
}

QList<QJsonObject> RoadsApiStandIn::roads() const
{
    QList<QJsonObject> list;
    for (QJsonObject road : m_roads) {
        for (const QString& key : road.keys()) {
            if (key.startsWith(QLatin1Char('_')))
                road.remove(key);
        }
        list.append(road);
    }
    return list;
}

QList<qint64> RoadsApiStandIn::collectionOf(const QString& user)
{
    Collection& collection = m_collections.of(user);
    if (!collection.seeded) {
        collection.seeded = true;
        for (const QJsonObject& road : std::as_const(m_roads)) {
            if (road.value(QStringLiteral("_collected")).toBool())
                collection.ids.append(roadsapistandin::idOf(road.value(QStringLiteral("id"))));
        }
    }
    return collection.ids;
}

QJsonObject RoadsApiStandIn::answerRecord(const QJsonObject& road, const QString& user, double latitude,
                                          double longitude, bool withDistance)
{
    QJsonObject record = road;
    const bool noDistance = road.value(QStringLiteral("_noDistance")).toBool();
    for (const QString& key : road.keys()) {
        if (key.startsWith(QLatin1Char('_')))
            record.remove(key);
    }
    const qint64 id = roadsapistandin::idOf(road.value(QStringLiteral("id")));
    record.insert(QStringLiteral("is_collected"), collectionOf(user).contains(id) ? 1 : 0);
    if (withDistance && !noDistance && !std::isnan(latitude) && !std::isnan(longitude)) {
        const double metres = StreetMap::metres({latitude, longitude},
                                                {road.value(QStringLiteral("lat")).toString().toDouble(),
                                                 road.value(QStringLiteral("lng")).toString().toDouble()});
        record.insert(QStringLiteral("distance"), QString::number(qint64(std::lround(metres))));
    }
    return record;
}

} // namespace standin
