#pragma once

#include "tools/standin/HttpServer.h"

namespace standin {

// The stand-in of the platform server's API: the signed news, banner and app-item requests
// (JSON POSTs whose "sign" is checked as the server checks it) and the weather request; the
// splash endpoint lives on its own host. Answers come from the sample data under "platform/".
class PlatformApiStandIn {
public:
    static void install(HttpServer& server);
    // The splash host's "exter.shtml" (signed GET, envelope "responseCode").
    static void installSplash(HttpServer& server);

    // The thirteen common fields every signed request carries.
    static const QStringList& commonFieldNames();
};

} // namespace standin
