#pragma once

#include "platform/Error.h"
#include "services/platformserver/ZRAccountScope.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <functional>

// Posts through QNHttpTool and tests the station envelope: an answer whose "ret" is 0 (or
// absent) goes to the completion block whole; any other goes to the error block as "服务器系统错误".
// The status bar's network activity indicator shows while the request runs. A request made for
// the user is held to its account as QNHttpTool holds it; dropped runs for an answer it drops.
class QNNetworkEngine {
public:
    static inline const QString ErrorDomain = QStringLiteral("GWNetworkEngineErrorDomain");

    static QNNetworkEngine& shareInstance();

    void networkEngineWithUrl(const QString& url, const QVariantMap& params,
                              std::function<void(const QJsonObject& answer)> completionHandler,
                              std::function<void(const platform::Error& error)> errorHandler,
                              ZRAccountScope::Dropped dropped = {});

    // Domain GWNetworkEngineErrorDomain, code 0.
    static platform::Error errorWithDescription(const QString& description);

    // True when the answer's "ret" is absent or has the integer value 0 (a number, or a text
    // holding an integer); null, other types and other texts are refusals.
    static bool isAcceptedAnswer(const QJsonObject& answer);
};
