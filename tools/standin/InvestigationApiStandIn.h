#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/StationApiStandIn.h"
#include "tools/standin/StationCommentStore.h"
#include "tools/standin/UserState.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QStringList>

namespace standin {

// The station's surveys, from station/investigation/surveys.json (23 surveys; details of a single
// choice, a multiple choice, an ended one that still says "has_res" 1, one whose "res_item" is
// short, one with nine options and one without options; the others get three options):
// - "investigation/list": pages by "start" and "count";
// - "investigation/detail": the survey with its options, results and "comment_num"; "has_res" 0
//   with the user's choices marked once the user has voted;
// - "investigation/vote": one vote per user, refused for an ended survey or unknown options;
// - the comments of every survey in the station's comment store ("investigation/comment",
//   "praise", "report", "send_comments"); a new one raises "comment_num";
// - "investigation/suggest": refused for a title shorter than 5 characters;
// - the earlier audio detail container's use of the survey paths: "investigation/detail" and
//   "investigation/send_comments" with an audio item's id as "video_id" (and no
//   "investigation_id") answer that item's comment count and take a comment on it.
// Picture addresses write this server as "{server}".
class InvestigationApiStandIn : public QObject {
public:
    static InvestigationApiStandIn* install(HttpServer& server, StationApiStandIn& station);

    QStringList votesOf(const QString& user, const QString& investigationId) const;
    // The survey's people count: its sample count plus every user who voted here.
    int voteCount(const QJsonObject& survey) const;
    StationCommentStore* comments() const { return m_comments; }
    QList<QJsonObject> suggestions() const { return m_suggestions; }

private:
    InvestigationApiStandIn(HttpServer& server, StationApiStandIn& station);
    // "ret" 0 with the data, "{server}" in it naming this server.
    HttpResponse answer(const QJsonValue& data, const QString& desp = QStringLiteral("成功")) const;
    HttpResponse list(const StationApiStandIn::Call& call) const;
    HttpResponse detail(const StationApiStandIn::Call& call);
    HttpResponse vote(const StationApiStandIn::Call& call);
    HttpResponse suggest(const StationApiStandIn::Call& call);

    QJsonObject survey(const QString& id) const;
    QJsonObject detailOf(const QString& id) const;

    HttpServer& m_server;
    QJsonObject m_data;
    UserState<QHash<QString, QStringList>> m_votes; // user -> survey -> chosen option ids
    StationCommentStore* m_comments;
    QList<QJsonObject> m_suggestions;
};

} // namespace standin
