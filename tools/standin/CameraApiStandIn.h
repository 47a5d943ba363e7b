#pragma once

#include "tools/standin/HttpServer.h"

#include <QHash>
#include <QString>

namespace standin {

// The stand-in of the camera service: GETs of "/vizoapi/router/rest". It checks the common
// arguments and their MD5 signature as the service does and answers the operation named in
// "method" from the sample file camera/<method with "/" as "_">.json; a refused call gets
// "returnCode" 0 with a "msg".
class CameraApiStandIn {
public:
    // application key -> application secret
    using Keys = QHash<QString, QString>;

    // Keys from camera/apps.json.
    static void install(HttpServer& server);
    static void install(HttpServer& server, const Keys& keys);
    static Keys sampleKeys();
};

} // namespace standin
