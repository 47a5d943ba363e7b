#include "tools/standin/ServiceTypeApiStandIn.h"

namespace standin {

void ServiceTypeApiStandIn::install(HttpServer& server)
{
    Q_UNUSED(server);
}

} // namespace standin
