#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/StationApiStandIn.h"
#include "tools/standin/UserState.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>

namespace standin {

class StationCommentStore;

// The station's programmes on demand, in memory:
// - "video/vod_detail" by "video_id": a three-episode series of short files ("5001"), a single
//   programme with a coupon ("5002"), a two-episode series ("5003"), single programmes and short
//   videos; its "comments" is the comment store's count for the item; an unknown id is refused;
// - the comments, praise, reports and sent comments of the shared comment store ("video");
// - "video/play_list" (a group or category by "group_id", 23 videos), "video/short_list" (a
//   short-video group by "group_id", 12 videos) and "video/search_vod" (the programmes whose
//   name holds "key"), all paged by "start" and "count" with "is_end" true while more follow;
// - per user ("user_id"): "video/isfavorite" ("type" "1" a programme, "2" a group),
//   "video/edition_collect" ("type" "0" adds, "1" removes the comma-separated "ids"; "flag"
//   "1" programmes, "2" groups) and "video/my_collection" (the favourites, newest first, paged).
// Refusals: "ret" 1 with a "desp".
class VideoVodApiStandIn : public QObject {
public:
    struct Programme {
        QString id;
        QString name;
        QString type; // "1" a programme, "2" a series, "3" a short video
        QStringList episodes; // media paths of a series
        QString media; // of the others
        int seconds = 0;
        QString couponId;
    };
    struct Favourite {
        QString id;
        QString type; // "1" a programme, "2" a group
    };

    static constexpr int GroupSize = 23;
    static constexpr int ShortGroupSize = 12;

    static VideoVodApiStandIn* install(HttpServer& server, StationApiStandIn& station);
    const QList<Programme>& programmes() const { return m_programmes; }
    QList<Favourite> favourites(const QString& user) const;

private:
    VideoVodApiStandIn(HttpServer& server, StationApiStandIn& station);
    const Programme* find(const QString& id) const;
    QString address(const QString& path) const;
    HttpResponse vodDetail(const StationApiStandIn::Call& call) const;
    HttpResponse page(const StationApiStandIn::Call& call, const QJsonArray& all, const QString& key) const;
    HttpResponse playList(const StationApiStandIn::Call& call) const;
    HttpResponse shortList(const StationApiStandIn::Call& call) const;
    HttpResponse search(const StationApiStandIn::Call& call) const;
    HttpResponse isFavorite(const StationApiStandIn::Call& call) const;
    HttpResponse editCollection(const StationApiStandIn::Call& call);
    HttpResponse myCollection(const StationApiStandIn::Call& call) const;
    QJsonObject row(const Programme& programme) const;

    HttpServer& m_server;
    StationCommentStore* m_comments;
    QList<Programme> m_programmes;
    UserState<QList<Favourite>> m_favourites;
};

} // namespace standin
