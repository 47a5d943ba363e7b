/*
 * Plays the road report service from an in-memory list that starts with the sample reports and
 * grows as users publish. The constructor registers the signed requests; their handlers read or
 * change the shared reports, comments, praise counts and per-user collections, so a change made by
 * one request shows in later ones. Reports leave through answerRecord() or detailRecord(), which
 * strip the internal keys starting with "_" and add what depends on the user. Comments, praise
 * counts and collections get their starting values when first asked for.
 */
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
    // ok stays false for a number, so the type is tested as well. A text that does not parse
    // becomes NaN, which callers test with isnan(), keeping "no value" apart from 0.
    return value.isDouble() || ok ? number : std::nan("");
}

qint64 idOf(const QJsonValue& value)
{
    // Ids arrive as numbers or texts, and both must compare equal: 5003 and "5003" give 5003.
    // Anything else, an unreadable text included, gives 0.
    return value.isDouble() ? qint64(value.toDouble()) : value.toString().toLongLong();
}

// When a report was last updated: its "interval_time" minutes before now, as the lists say.
QString updateTimeOf(const QJsonObject& road)
{
    // An interval of 90 at 10:00 gives 08:30 the same day; a missing one counts as 0, meaning now.
    // The time is worked out per call, so it moves along with the clock.
    const int minutes = road.value(QStringLiteral("interval_time")).toInt();
    return QDateTime::currentDateTime().addSecs(-60LL * minutes).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The detail answer of the sample file, which keeps its own time, praises and photos.
const QJsonObject& sampleDetail()
{
    static const QJsonObject data =
        QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("platform/secondterm/getRoadDetail.json")))
            .object()
            .value(QStringLiteral("data"))
            .toObject();
    return data;
}

} // namespace roadsapistandin

RoadsApiStandIn* RoadsApiStandIn::install(HttpServer& server)
{
    return new RoadsApiStandIn(server);
}

// The server is the QObject parent and so owns this object; the handlers registered below capture
// this and depend on it living as long as they can be called.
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

    // Shared by the requests signed over user_id. For a user_id of "unknown", a sign over that
    // text or over no business string is accepted.
    const auto userId = Api::unknownAsUnset(Api::valueOf(QStringLiteral("user_id")));
    Api::signedPost(
        server, RoadPath + QStringLiteral("getNearRoadList"),
        Api::joined({QStringLiteral("longitude"), QStringLiteral("latitude")}), [this](const Api::Call& call) {
            const double latitude = roadsapistandin::coordinateOf(call.fields, QStringLiteral("latitude"));
            const double longitude = roadsapistandin::coordinateOf(call.fields, QStringLiteral("longitude"));
            if (std::isnan(latitude) || std::isnan(longitude))
                return Api::refusal(QStringLiteral("longitude 和 latitude不能为空"));
            // The radius is in kilometres, 3 when the field is absent, unreadable or not positive;
            // it is turned to metres for the comparison below.
            double radius = call.fields.value(QStringLiteral("distance")).toString().toDouble();
            if (radius <= 0)
                radius = 3;
            // The exact distance is kept beside the record for sorting, since the record holds it
            // as rounded text, and not at all for a report marked "_noDistance".
            QList<std::pair<double, QJsonObject>> near;
            for (const QJsonObject& road : std::as_const(m_roads)) {
                const double metres = StreetMap::metres({latitude, longitude},
                                                        {road.value(QStringLiteral("lat")).toString().toDouble(),
                                                         road.value(QStringLiteral("lng")).toString().toDouble()});
                if (metres <= radius * 1000)
                    near.append({metres, answerRecord(road, call.user(), latitude, longitude, true)});
            }
            // Stable, so reports at equal distance keep the order of m_roads.
            std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            QJsonArray data;
            for (const auto& [metres, record] : near)
                data.append(record);
            return Api::success(data);
        });
    Api::signedPost(server, RoadPath + QStringLiteral("getRoadList"), userId, [this](const Api::Call& call) {
        QString keyword = call.fields.value(QStringLiteral("key_word")).toString();
        // "unknown" is the filler for an unset text, so it means no keyword.
        if (keyword == QLatin1String("unknown"))
            keyword.clear();
        const qint64 pageNumber = std::max<qint64>(1, qint64(call.fields.value(QStringLiteral("page_no")).toDouble()));
        qint64 pageSize = qint64(call.fields.value(QStringLiteral("page_size")).toDouble());
        if (pageSize <= 0)
            pageSize = 15;
        const double latitude = roadsapistandin::coordinateOf(call.fields, QStringLiteral("latitude"));
        const double longitude = roadsapistandin::coordinateOf(call.fields, QStringLiteral("longitude"));
        // The point 0, 0 counts as no position, so the records then carry no distance.
        const bool located = !std::isnan(latitude) && !std::isnan(longitude) && (latitude != 0 || longitude != 0);
        QList<QJsonObject> matching;
        for (const QJsonObject& road : std::as_const(m_roads)) {
            if (keyword.isEmpty() || road.value(QStringLiteral("title")).toString().contains(keyword)
                || road.value(QStringLiteral("detail")).toString().contains(keyword))
                matching.append(road);
        }
        QJsonArray data;
        // Page 2 of size 15 covers indexes 15 to 29; a page past the end gives an empty list, not
        // a refusal. Filtering has already happened, so pages count matching reports.
        for (qint64 i = (pageNumber - 1) * pageSize; i < matching.size() && i < pageNumber * pageSize; ++i)
            data.append(answerRecord(matching[i], call.user(), latitude, longitude, located));
        return Api::success(data);
    });
    Api::signedPost(server, RoadPath + QStringLiteral("getCollectionList"), userId, [this](const Api::Call& call) {
        QJsonArray data;
        // The outer loop runs over the ids so that the answer follows the collection's order
        // rather than that of m_roads; an id without a report adds nothing.
        for (qint64 id : collectionOf(call.user())) {
            for (const QJsonObject& road : std::as_const(m_roads)) {
                if (roadsapistandin::idOf(road.value(QStringLiteral("id"))) != id)
                    continue;
                QJsonObject record = answerRecord(road, call.user(), std::nan(""), std::nan(""), false);
                record.insert(QStringLiteral("update_time"), roadsapistandin::updateTimeOf(road));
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
        // The comma expression calls collectionOf() for its side effect: it seeds the user's
        // collection before the stored list is changed. Without that, the first change would work
        // on an unseeded list, and a later read would append the samples to it.
        QList<qint64>& ids = (collectionOf(call.user()), m_collections.of(call.user()).ids);
        QJsonValue roadIds = call.fields.value(QStringLiteral("road_ids"));
        const QJsonArray list = roadIds.isArray() ? roadIds.toArray() : QJsonArray{roadIds};
        for (const QJsonValue& value : list) {
            const qint64 id = roadsapistandin::idOf(value);
            // Removing first keeps an id from appearing twice and moves a report collected again
            // to the head; for operation "2" the removal is the whole work.
            ids.removeAll(id);
            if (operation == QLatin1String("1"))
                ids.prepend(id);
        }
        return Api::success(QJsonValue::Null);
    });

    // The detail, comments and praises of every report, and reports published here.
    Api::signedPost(server, RoadPath + QStringLiteral("getRoadDetail"), Api::valueOf(QStringLiteral("road_id")),
                    [this](const Api::Call& call) {
                        const qint64 id = roadsapistandin::idOf(call.fields.value(QStringLiteral("road_id")));
                        for (const QJsonObject& road : std::as_const(m_roads)) {
                            if (roadsapistandin::idOf(road.value(QStringLiteral("id"))) == id)
                                return Api::success(detailRecord(road, call.user()));
                        }
                        return Api::success(QJsonValue::Null);
                    });
    const QString service = QStringLiteral("/civra-api-client-other/civra/service/");
    Api::signedPost(server, service + QStringLiteral("civraComment"), Api::valueOf(QStringLiteral("type")),
                    [this](const Api::Call& call) {
                        const qint64 id = roadsapistandin::idOf(call.fields.value(QStringLiteral("info_id")));
                        const qint64 size = std::max<qint64>(1, idOf(call.fields, "page_size", 10));
                        // For page 0 the loop below would start at a negative index, so size and
                        // page are both raised to at least 1.
                        const qint64 page = std::max<qint64>(1, idOf(call.fields, "page_no", 1));
                        const QJsonArray all = commentsOf(id);
                        QJsonArray data;
                        for (qint64 i = (page - 1) * size; i < all.size() && i < page * size; ++i)
                            data.append(all.at(i));
                        return Api::success(data);
                    });
    Api::signedPost(server, service + QStringLiteral("civraReleaseComment"),
                    Api::unknownAsUnset(
                        Api::joined({QStringLiteral("imsi"), QStringLiteral("info_id"), QStringLiteral("user_id")})),
                    [this](const Api::Call& call) {
                        const qint64 id = roadsapistandin::idOf(call.fields.value(QStringLiteral("info_id")));
                        const QString content = call.fields.value(QStringLiteral("content")).toString();
                        if (content.trimmed().isEmpty())
                            return Api::refusal(QStringLiteral("评论内容不能为空"));
                        // Goes through commentsOf() so that the seeded comments exist first; the
                        // array is a copy, so it has to be put back below. A report with 3
                        // comments gives the new one id 9003.
                        QJsonArray comments = commentsOf(id);
                        comments.prepend(QJsonObject{{"id", 9000 + comments.size()},
                                                     {"mobile", call.fields.value(QStringLiteral("mobile"))},
                                                     {"title", call.fields.value(QStringLiteral("title"))},
                                                     {"type", 2},
                                                     {"content", content},
                                                     {"info_id", id},
                                                     {"praise_count", "0"},
                                                     {"create_time", "2026-03-02 09:15"}});
                        m_comments.insert(id, comments);
                        return Api::success(QJsonValue::Null);
                    });
    Api::signedPost(server, service + QStringLiteral("civraGeneralPraise"), Api::valueOf(QStringLiteral("id")),
                    [this](const Api::Call& call) {
                        const qint64 id = roadsapistandin::idOf(call.fields.value(QStringLiteral("id")));
                        // Counts up from the starting value, so a first praise on a report that
                        // starts at 7 stores 8.
                        m_praises.insert(id, praisesOf(id) + 1);
                        return Api::success(QJsonValue::Null);
                    });
    Api::signedPost(server, RoadPath + QStringLiteral("addRoadExpose"), userId, [this](const Api::Call& call) {
        // Published where the reporter is (the position of the common fields); without one, where
        // the first sample report is.
        const double latitude = roadsapistandin::coordinateOf(call.fields, QStringLiteral("latitude"));
        const double longitude = roadsapistandin::coordinateOf(call.fields, QStringLiteral("longitude"));
        const bool located = !std::isnan(latitude) && !std::isnan(longitude) && (latitude != 0 || longitude != 0);
        const QJsonObject sample = m_roads.value(0);
        // Ids of published reports run from 6000 upwards in order of arrival. Coordinates are
        // stored as text because lat and lng are read back with toString(), which yields nothing
        // for a JSON number.
        const QJsonObject road{{"id", 6000 + m_published++},
                           {"title", call.fields.value(QStringLiteral("title"))},
                           {"detail", call.fields.value(QStringLiteral("detail"))},
                           {"status", call.fields.value(QStringLiteral("status")).toString().toInt()},
                           {"interval_time", 0},
                           {"lng", located ? QJsonValue(QString::asprintf("%f", longitude)) : sample.value(QStringLiteral("lng"))},
                           {"lat", located ? QJsonValue(QString::asprintf("%f", latitude)) : sample.value(QStringLiteral("lat"))},
                           {"source", "1"},
                           {"_pictures", call.fields.value(QStringLiteral("pic_uri"))}};
        m_roads.prepend(road);
        return Api::success(QJsonValue::Null);
    });
}

qint64 RoadsApiStandIn::idOf(const QJsonObject& fields, const char* key, qint64 fallback)
{
    const QJsonValue value = fields.value(QLatin1String(key));
    // The fallback covers an absent or null field only; an unreadable text becomes 0, which the
    // paging callers raise to 1.
    return value.isUndefined() || value.isNull() ? fallback : roadsapistandin::idOf(value);
}

int RoadsApiStandIn::praisesOf(qint64 id) const
{
    const QJsonObject& sample = roadsapistandin::sampleDetail();
    // The sample detail's report starts from the count in its file, another one from id % 13: 5012
    // gives 7, as 13 * 385 is 5005. A stored count replaces either.
    const int initial = roadsapistandin::idOf(sample.value(QStringLiteral("id"))) == id
        ? sample.value(QStringLiteral("praise_num")).toInt()
        : int(id % 13);
    return m_praises.value(id, initial);
}

QJsonArray RoadsApiStandIn::commentsOf(qint64 id)
{
    // Built once per id and then stored, so the times stay as first given although the clock moves
    // on, and an added comment is not lost.
    if (!m_comments.contains(id)) {
        // Each sample report starts with id % 4 comments, written a minute apart after the report.
        static const char* const texts[] = {"刚从这里经过，确实如此。", "谢谢提醒，我绕行了。",
                                            "现在好一些了，车在慢慢动。"};
        const QDateTime now = QDateTime::currentDateTime();
        QDateTime reported = now;
        for (const QJsonObject& road : std::as_const(m_roads)) {
            if (roadsapistandin::idOf(road.value(QStringLiteral("id"))) == id)
                reported = reported.addSecs(-60LL * road.value(QStringLiteral("interval_time")).toInt());
        }
        QJsonArray comments;
        // id % 4 is at most 3, the number of texts above. Report 5003 gets comments 50030, 50031
        // and 50032. min() holds their times back from the future: for a report 1 minute old, the
        // second and third comments get the current time.
        for (int i = 0; i < int(id % 4); ++i)
            comments.append(QJsonObject{
                {"id", id * 10 + i},
                {"user_id", 3000 + i},
                {"mobile", QStringLiteral("1380013%1").arg(8000 + i)},
                {"type", 2},
                {"content", QString::fromUtf8(texts[i])},
                {"info_id", id},
                {"praise_count", QString::number(i)},
                {"create_time",
                 std::min(reported.addSecs(60LL * (i + 1)), now).toString(QStringLiteral("yyyy-MM-dd HH:mm"))}});
        m_comments.insert(id, comments);
    }
    return m_comments.value(id);
}

QJsonObject RoadsApiStandIn::detailRecord(const QJsonObject& road, const QString& user)
{
    const qint64 id = roadsapistandin::idOf(road.value(QStringLiteral("id")));
    QJsonObject record = answerRecord(road, user, std::nan(""), std::nan(""), false);
    record.insert(QStringLiteral("update_time"), roadsapistandin::updateTimeOf(road));
    record.insert(QStringLiteral("praise_num"), praisesOf(id));
    record.insert(QStringLiteral("mobile"), QStringLiteral("138****8000"));
    // The sample detail's report keeps its own time and photos; published reports keep their
    // uploads; sample 5012 has 8 photos, the others id % 4.
    const QJsonObject& sample = roadsapistandin::sampleDetail();
    // This return comes after the common fields are set, so the sample's own time replaces the
    // computed one. The praise count still comes from praisesOf(), so that new praises show.
    if (roadsapistandin::idOf(sample.value(QStringLiteral("id"))) == id) {
        record.insert(QStringLiteral("update_time"), sample.value(QStringLiteral("update_time")));
        record.insert(QStringLiteral("pic_uri"), sample.value(QStringLiteral("pic_uri")));
        return record;
    }
    QJsonArray pictures = road.value(QStringLiteral("_pictures")).toArray();
    // The key itself is tested, not the list, so a report published with an empty picture list
    // shows none. A sample with id 5003 gets road-5003-1.jpg to road-5003-3.jpg.
    if (!road.contains(QStringLiteral("_pictures"))) {
        const int count = id == 5012 ? 8 : int(id % 4);
        for (int i = 0; i < count; ++i)
            pictures.append(QStringLiteral("standin/images/road-%1-%2.jpg").arg(id).arg(i + 1));
    }
    record.insert(QStringLiteral("pic_uri"), pictures);
    return record;
}

QList<QJsonObject> RoadsApiStandIn::roads() const
{
    QList<QJsonObject> list;
    // Each report is taken by value, so the internal keys are removed from the copy and stay in
    // m_roads, where answerRecord() and collectionOf() still need them.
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
    // The flag, rather than an empty list, marks a seeded user: someone who has withdrawn the
    // whole collection does not get the samples back.
    if (!collection.seeded) {
        collection.seeded = true;
        for (const QJsonObject& road : std::as_const(m_roads)) {
            if (road.value(QStringLiteral("_collected")).toBool())
                collection.ids.append(roadsapistandin::idOf(road.value(QStringLiteral("id"))));
        }
    }
    // This is a copy; a change has to go through m_collections, as the collect request does.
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
    // Asking for the collection can seed it, so a mere listing already fixes which samples a new
    // user has collected.
    record.insert(QStringLiteral("is_collected"), collectionOf(user).contains(id) ? 1 : 0);
    if (withDistance && !noDistance && !std::isnan(latitude) && !std::isnan(longitude)) {
        const double metres = StreetMap::metres({latitude, longitude},
                                                {road.value(QStringLiteral("lat")).toString().toDouble(),
                                                 road.value(QStringLiteral("lng")).toString().toDouble()});
        // Whole metres as text: 1234.6 becomes "1235".
        record.insert(QStringLiteral("distance"), QString::number(qint64(std::lround(metres))));
    }
    return record;
}

} // namespace standin
