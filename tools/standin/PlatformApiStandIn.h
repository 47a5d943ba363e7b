#pragma once

#include "tools/standin/HttpServer.h"

namespace standin {

// The stand-in of the platform server's API.
class PlatformApiStandIn {
public:
    static void install(HttpServer& server);
};

} // namespace standin
