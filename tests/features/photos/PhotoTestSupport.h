#pragma once

#include "tests/features/FeatureStandIn.h"

#include <QByteArray>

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

// Sets the screen size for the test's run.
class ScreenSize {
public:
    explicit ScreenSize(const char* size)
        : m_old(qgetenv("CITYMEDIA_SCREEN_SIZE"))
    {
        qputenv("CITYMEDIA_SCREEN_SIZE", size);
    }
    ~ScreenSize()
    {
        if (m_old.isEmpty())
            qunsetenv("CITYMEDIA_SCREEN_SIZE");
        else
            qputenv("CITYMEDIA_SCREEN_SIZE", m_old);
    }

private:
    QByteArray m_old;
};

} // namespace phototest
