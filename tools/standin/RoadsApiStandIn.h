#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/UserState.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>

namespace standin {

// The stand-in of the platform server's road-condition lists over the sample reports of
// "platform/roads.json" (positions in the map kit's datum, as the server keeps them):
// - getNearRoadList: the reports within "distance" kilometres (3 when unset) of the request's
//   position, nearest first, each with its distance in metres (one sample report has none);
// - getRoadList: pages ("page_no" from 1, "page_size", 15 when 0 or less) of the reports whose
//   title or detail holds "key_word" ("unknown" counts as none), with distances when the
//   request carries a position;
// - getCollectionList and collect ("oper_type" "1" adds, "2" removes "road_ids"): collections per
//   user (the request's "mobile"), each user starting with the reports the sample marks;
// every report says whether its user has collected it. All are signed POSTs with the
// "result_code" envelope.
class RoadsApiStandIn : public QObject {
public:
    static RoadsApiStandIn* install(HttpServer& server);

    // The sample reports as the server sends them (without the sample's own marks).
    QList<QJsonObject> roads() const;
    QList<qint64> collectionOf(const QString& user);

private:
    explicit RoadsApiStandIn(HttpServer& server);
    QJsonObject answerRecord(const QJsonObject& road, const QString& user, double latitude, double longitude,
                             bool withDistance);

    struct Collection {
        bool seeded = false;
        QList<qint64> ids; // latest first
    };
    QList<QJsonObject> m_roads;
    UserState<Collection> m_collections;
};

} // namespace standin
