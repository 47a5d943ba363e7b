#include "tools/standin/SecondTermApiStandIn.h"

namespace standin {

void SecondTermApiStandIn::install(HttpServer& server)
{
    Q_UNUSED(server);
}

} // namespace standin
