#pragma once

#include "tools/standin/HttpServer.h"

namespace standin {

// The stand-in of the feedback server's API.
class FeedbackApiStandIn {
public:
    static void install(HttpServer& server);
};

} // namespace standin
