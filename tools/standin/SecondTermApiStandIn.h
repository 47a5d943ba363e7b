#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/PlatformApiStandIn.h"

#include <QHash>
#include <QObject>

namespace standin {

// The stand-in of the platform server's second-term account, person-centre, car and
// road-condition requests, and of the violation-query endpoint (its own host and port). Each
// signed POST checks its "sign" over its own business string, as the server does; the share
// request takes both signed forms the clients send. The object lives as long as its server.
class SecondTermApiStandIn : public QObject {
public:
    // The platform server's routes.
    static SecondTermApiStandIn* install(HttpServer& server);
    // The violation-query endpoint: the violations of the plate "carNo", or "status" 1 with
    // "MSG" "NO" for a car it does not know.
    static void installViolationQueries(HttpServer& server);

    // Serves one of this API's signed POSTs with handler instead of its sample answer, under
    // the same signature check; nothing for a path it does not serve.
    void answer(const QString& path, PlatformApiStandIn::Handler handler);

private:
    explicit SecondTermApiStandIn(HttpServer& server);
    // A signed POST answered with the sample platform/secondterm/<name>.json.
    void signedPost(const QString& path, PlatformApiStandIn::BusinessStrings business, const char* name);
    // The share request: the account engine's form, signed over its record, or the service-type
    // engine's, whose sign carries its own millisecond timestamp and no business string.
    static HttpResponse share(const HttpRequest& request);

    HttpServer& m_server;
    QHash<QString, PlatformApiStandIn::BusinessStrings> m_businessStrings;
};

} // namespace standin
