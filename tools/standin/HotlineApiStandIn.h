#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/StationApiStandIn.h"
#include "tools/standin/UserState.h"

#include <QJsonArray>
#include <QObject>
#include <QSet>

namespace standin {

// The station's hotline directory, from station/hotline/list.json, with favourites per user:
// - "hotline/list": every number, "status" 0 for the user's favourites and 1 for the others;
// - "hotline/collection": "type" 0 adds "number_id" to the user's favourites, 1 removes it,
//   answering the new "status"; an unknown number is refused.
// A test may replace the directory with its own items.
class HotlineApiStandIn : public QObject {
public:
    static HotlineApiStandIn* install(HttpServer& server, StationApiStandIn& station);

    QSet<QString> favouritesOf(const QString& user) const;
    void setItems(const QJsonArray& items) { m_items = items; }

private:
    HotlineApiStandIn(HttpServer& server, StationApiStandIn& station);
    HttpResponse list(const StationApiStandIn::Call& call);
    HttpResponse collection(const StationApiStandIn::Call& call);

    QJsonArray m_items;
    UserState<QSet<QString>> m_favourites;
};

} // namespace standin
