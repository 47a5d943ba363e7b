#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/StationApiStandIn.h"

#include <QString>

namespace stationtest {

// A loopback station for one test: the tool points at it, the signing settings are the
// stand-in's, nobody is logged in, and the clock and nonce are fixed.
class StationFixture {
public:
    StationFixture();
    ~StationFixture();

    // Installs the stand-in API with the fixture's keys.
    void installStandIn();
    // The user the signature is made for; logOut() leaves nobody logged in.
    static void logIn(qint64 userId, const QString& password);
    static void logOut();

    standin::HttpServer server;
    standin::StationApiStandIn::Keys keys;

    static constexpr qint64 TimeStamp = 1433145600123;
    static constexpr int Nonce = 12345678;
};

} // namespace stationtest
