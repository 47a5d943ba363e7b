#pragma once

#include "tools/standin/HttpServer.h"

namespace standin {

// The stand-in of the platform server's second-term account, person-centre, car and
// road-condition requests, and of the violation-query endpoint (its own host and port).
class SecondTermApiStandIn {
public:
    // The platform server's routes. Signed POSTs without "timestamp" and "sign" are refused
    // through the "result_code" envelope.
    static void install(HttpServer& server);
    // The violation-query endpoint: the violations of the plate "carNo", or "status" 1 with
    // "MSG" "NO" for a car it does not know.
    static void installViolationQueries(HttpServer& server);
};

} // namespace standin
