#pragma once

#include "tests/features/FeatureStandIn.h"

namespace phototest {

// The service-type requests of one code that the platform stand-in received, oldest first.
inline QList<standin::HttpRequest> serviceRequests(const featuretest::StandInServers& servers, const QString& code)
{
    QList<standin::HttpRequest> out;
    for (const auto& request : servers.requestsTo(QStringLiteral("/exter.shtml"))) {
        if (request.query.queryItemValue(QStringLiteral("serviceType")) == code)
            out.append(request);
    }
    return out;
}

} // namespace phototest
