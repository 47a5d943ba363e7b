#include "tools/standin/FeedbackApiStandIn.h"

namespace standin {

void FeedbackApiStandIn::install(HttpServer& server)
{
    server.route(QByteArray("GET"), QStringLiteral("/standin/health"), [](const HttpRequest&) {
        return HttpResponse::json("{\"server\":\"feedback\",\"ok\":true}");
    });
}

} // namespace standin
