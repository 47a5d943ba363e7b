#pragma once

#include "tools/standin/HttpServer.h"

namespace standin {

// The stand-in of the station server's API.
class StationApiStandIn {
public:
    static void install(HttpServer& server);
};

} // namespace standin
