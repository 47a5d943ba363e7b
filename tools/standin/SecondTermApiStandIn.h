#pragma once

#include "tools/standin/HttpServer.h"

namespace standin {

// The stand-in of the platform server's second-term account, person-centre, menu, violation and road-condition requests.
class SecondTermApiStandIn {
public:
    static void install(HttpServer& server);
};

} // namespace standin
