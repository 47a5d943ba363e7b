#pragma once

#include "tools/standin/HttpServer.h"

namespace standin {

// The stand-in of the camera server's API.
class CameraApiStandIn {
public:
    static void install(HttpServer& server);
};

} // namespace standin
