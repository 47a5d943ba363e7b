#pragma once

#include "tools/standin/ServiceTypeApiStandIn.h"
#include "tools/standin/UserState.h"

#include <QJsonObject>
#include <QList>
#include <QObject>

namespace standin {

// The platform's suggestions: "1006" takes a user's text ("advice", of the user its "mobile"
// names) and "1046" lists that user's suggestions, the samples of
// platform/servicetype/1046.json first and then the ones sent, oldest first, each with the
// time it came in. A suggestion without text is refused. The object lives as long as its server.
class SuggestionApiStandIn : public QObject {
public:
    static SuggestionApiStandIn* install(HttpServer& server, ServiceTypeApiStandIn& serviceTypes);

    // The suggestions a user has sent, oldest first.
    QList<QJsonObject> sentBy(const QString& user) const;

private:
    SuggestionApiStandIn(HttpServer& server, ServiceTypeApiStandIn& serviceTypes);
    HttpResponse add(const ServiceTypeApiStandIn::Call& call);
    HttpResponse list(const ServiceTypeApiStandIn::Call& call) const;

    UserState<QList<QJsonObject>> m_sent;
};

} // namespace standin
