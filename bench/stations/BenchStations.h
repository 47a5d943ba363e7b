#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/StationApiStandIn.h"

#include <QTemporaryDir>
#include <vector>

// The station and platform stand-ins on loopback with every setting of the application pointed
// at them and their keys, in settings of this run only (never the user's). Made once, before
// the application object, in a benchmark's main.
class BenchStations {
public:
    BenchStations();
    // Starts the servers and points the application at them; false when loopback refuses.
    bool start();

    // "what: median … unit (min, p95, max, samples)", or that no run finished.
    static void report(const char* what, std::vector<double> values, const char* unit);

    standin::HttpServer station;
    standin::HttpServer platformServer;
    // The station's API on station, for an action a benchmark answers its own way; set by start().
    standin::StationApiStandIn* stationApi = nullptr;

private:
    QTemporaryDir m_home;
};
