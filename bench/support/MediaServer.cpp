/*
 * Listens first and installs the media handlers only on success, so after a failure the server is
 * left without them.
 */
#include "bench/support/MediaServer.h"

#include "tools/standin/HttpServer.h"
#include "tools/standin/MediaStandIn.h"

#include <cstdio>

QString serveMedia(standin::HttpServer& server)
{
    if (!server.listen()) {
        std::printf("cannot listen on loopback\n");
        return {};
    }
    standin::MediaStandIn::install(server);
    return server.baseUrl().toString();
}
