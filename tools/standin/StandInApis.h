#pragma once

#include "tools/standin/HttpServer.h"

#include <QString>

namespace standin {

class StationApiStandIn;

// The stand-in APIs. Each install() adds the routes of one server's API, answering with the
// sample data under resources/standin/; tests install them on their own in-process servers.
class StandInApis {
public:
    static void installPlatform(HttpServer& server);
    // The splash host's server, which is also the share host of news pages.
    static void installSplash(HttpServer& server);
    // Returns the station API's stand-in, for callers that answer an action their own way.
    static StationApiStandIn* installStation(HttpServer& server);
    static void installCamera(HttpServer& server);
    static void installFeedback(HttpServer& server);

    // Sample data file (relative to resources/standin/), empty when missing.
    static QByteArray sampleData(const QString& relativePath);
    static void setDataDirectory(const QString& path);
    static QString dataDirectory();
};

} // namespace standin
