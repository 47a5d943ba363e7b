#pragma once

#include "tools/standin/HttpServer.h"

namespace standin {

// The stand-in of the platform server's service-type (exter.shtml) requests.
class ServiceTypeApiStandIn {
public:
    static void install(HttpServer& server);
};

} // namespace standin
