#include "tools/standin/CameraApiStandIn.h"

namespace standin {

void CameraApiStandIn::install(HttpServer& server)
{
    server.route(QByteArray("GET"), QStringLiteral("/standin/health"), [](const HttpRequest&) {
        return HttpResponse::json("{\"server\":\"camera\",\"ok\":true}");
    });
}

} // namespace standin
