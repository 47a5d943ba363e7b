#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/StationApiStandIn.h"
#include "tools/standin/UserState.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

namespace standin {

class StationCommentStore;

// The station's audio on demand, generated in memory: ProgrammeCount programmes with ids from
// FirstProgrammeId ("301" a series of 25 episodes, "302" a single recording, "303" a series
// without episodes, "304" a single recording with coupon "C108", the others alternately a
// three-episode series and a single recording), every stream one of the server's short mp3s.
// - "audio/vod_detail" by "audio_id" (unknown ids refused), with the comment count of the
//   station's comment store, in which every programme is an "audio" item;
// - "audio/vod_list" by "group_id": group "31" ("精品推荐") holds every programme, "32"
//   ("新节目") the five the home shows under it, any other id every programme under a name of
//   its own;
// - "audio/search_vod" by "key": the programmes whose name or description holds the key (every
//   programme's description names SearchKeyword);
// - "audio/my_favorites", "audio/isfavorite" and "audio/edit_favorites" by "user_id": each user
//   starts with the programmes "301" and "302" and the group "31"; "flag" "1" programmes, "2"
//   groups, "type" "0" adds and "1" removes the comma-separated "ids";
// - "audio/like" raises a programme's praise count, "audio/play" its play count ("type" "2").
// Lists answer pages by "start" and "count" with "is_end" 1 while more follow, as the station
// writes it.
class AudioVodApiStandIn : public QObject {
public:
    static constexpr int FirstProgrammeId = 301;
    static constexpr int ProgrammeCount = 25;
    static constexpr int SeriesEpisodes = 25;
    static inline const QString SearchKeyword = QStringLiteral("栖川");

    static AudioVodApiStandIn* install(HttpServer& server, StationApiStandIn& station);

    // The next call of the action ("audio/vod_list") is refused, as a busy station does.
    void refuseNext(const QString& modulePath) { m_refuseNext.insert(modulePath); }

    struct Favourite {
        QString id;
        QString type; // "1" a programme, "2" a group
    };
    QList<Favourite> favouritesOf(const QString& userId);

private:
    struct Programme {
        QString id;
        QString name;
        QString type; // "1" single, "2" series
        int episodes = 0;
        QString couponId;
        int plays = 0;
        int likes = 0;
    };

    // What a user keeps: the favourites, given the sample ones on first use.
    struct Favourites {
        bool seeded = false;
        QList<Favourite> list;
    };

    AudioVodApiStandIn(HttpServer& server, StationApiStandIn& station);
    void serve(StationApiStandIn& station, const QString& modulePath, StationApiStandIn::Handler handler);
    Programme* programme(const QString& id);
    QList<Favourite>& favouriteList(const QString& userId);
    QString media(int n) const;
    QString picture(const QString& name) const;
    static QString description(const Programme& p);
    static QString groupName(const QString& groupId);
    QJsonObject detail(const Programme& p) const;
    QJsonObject entry(const Programme& p) const;
    HttpResponse list(const StationApiStandIn::Call& call, const QList<const Programme*>& programmes,
                      QJsonObject data) const;
    HttpResponse favourites(const StationApiStandIn::Call& call);
    HttpResponse isFavourite(const StationApiStandIn::Call& call);
    HttpResponse editFavourites(const StationApiStandIn::Call& call);

    HttpServer& m_server;
    StationCommentStore* m_comments;
    QList<Programme> m_programmes;
    UserState<Favourites> m_favourites;
    QSet<QString> m_refuseNext;
};

} // namespace standin
