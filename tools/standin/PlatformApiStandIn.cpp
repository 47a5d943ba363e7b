#include "tools/standin/PlatformApiStandIn.h"

namespace standin {

void PlatformApiStandIn::install(HttpServer& server)
{
    server.route(QByteArray("GET"), QStringLiteral("/standin/health"), [](const HttpRequest&) {
        return HttpResponse::json("{\"server\":\"platform\",\"ok\":true}");
    });
}

} // namespace standin
