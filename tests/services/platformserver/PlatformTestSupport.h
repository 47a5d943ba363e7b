#pragma once

#include "platform/Error.h"
#include "services/frame/GWInterfaceReturnResult.h"
#include "services/frame/GWNetworkEngineOperationOption.h"
#include "tools/standin/HttpServer.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>

namespace platformtest {

// The server that the tests' configuration names: 127.0.0.1, port 18080.
inline const QString kServer = QStringLiteral("http://127.0.0.1:18080");

// Counts how a request ended: completions and errors, with what they carried.
struct Outcome {
    QList<GWInterfaceReturnResult> results;
    QList<platform::Error> errors;

    GWNetworkEngineOperationOption::CompletionHandler completion()
    {
        return [this](const GWInterfaceReturnResult& r) { results.append(r); };
    }
    GWNetworkEngineOperationOption::ErrorHandler error()
    {
        return [this](const platform::Error& e) { errors.append(e); };
    }
    int ends() const { return int(results.size() + errors.size()); }
    // Waits for the first end, then a little longer so that a second call would show.
    bool waitForEnd(int timeoutMs = 5000);
};

// The stand-in's keys in the credential store, a logged-out user without a city, and the
// fixed clock of the tests.
void resetClientState();
void setSigningKeys(const QString& md5Key, const QString& desKey);
QDateTime fixedNow();

QJsonObject bodyOf(const standin::HttpRequest& request);

} // namespace platformtest
