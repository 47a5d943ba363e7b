#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/UserState.h"

#include <QHash>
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
// - getRoadDetail: every report with its time, praises and photos (5012 has 8; 5010 is the sample detail file's);
// - civraComment, civraReleaseComment and civraGeneralPraise: comments per report (a page of
//   "page_size") that a released comment joins first, and praises that each praise raises;
// - addRoadExpose: a published report joins the lists, with the photo paths it names;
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
    static qint64 idOf(const QJsonObject& fields, const char* key, qint64 fallback);
    int praisesOf(qint64 id) const;
    QJsonArray commentsOf(qint64 id);
    QJsonObject detailRecord(const QJsonObject& road, const QString& user);
    QJsonObject answerRecord(const QJsonObject& road, const QString& user, double latitude, double longitude,
                             bool withDistance);

    struct Collection {
        bool seeded = false;
        QList<qint64> ids; // latest first
    };
    QList<QJsonObject> m_roads;
    UserState<Collection> m_collections;
    QHash<qint64, int> m_praises;
    QHash<qint64, QJsonArray> m_comments;
    int m_published = 0;
};

} // namespace standin
