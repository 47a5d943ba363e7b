#include "tools/standin/StationApiStandIn.h"

namespace standin {

void StationApiStandIn::install(HttpServer& server)
{
    server.route(QByteArray("GET"), QStringLiteral("/standin/health"), [](const HttpRequest&) {
        return HttpResponse::json("{\"server\":\"station\",\"ok\":true}");
    });
}

} // namespace standin
