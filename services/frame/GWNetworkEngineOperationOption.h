#pragma once

#include "platform/Error.h"
#include "services/frame/GWInterfaceParams.h"
#include "services/frame/GWInterfaceReturnResult.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace platform {
class HttpOperation;
}

// One platform request: path, record, return key and handlers.
class GWNetworkEngineOperationOption {
public:
    using ErrorHandler = std::function<void(const platform::Error& error)>;
    using CompletionHandler = std::function<void(const GWInterfaceReturnResult& result)>;
    // Maps the payload to the result object; may report a mapping failure through errorHandler,
    // in which case the request ends there.
    using ReturnResultHandler =
        std::function<QVariant(const QJsonValue& payload, const ErrorHandler& errorHandler, const QJsonObject& answer)>;
    // Sees the operation before its handlers are attached and it is queued.
    using Setter = std::function<void(platform::HttpOperation* operation)>;

    // An option with its path, record and the three handlers that every request needs.
    static std::shared_ptr<GWNetworkEngineOperationOption> optionWithPath(const QString& path,
                                                                          std::shared_ptr<GWInterfaceParams> params,
                                                                          ReturnResultHandler returnResultHandler,
                                                                          CompletionHandler completionHandler,
                                                                          ErrorHandler errorHandler)
    {
        auto option = std::make_shared<GWNetworkEngineOperationOption>();
        option->path = path;
        option->params = std::move(params);
        option->returnResultHandler = std::move(returnResultHandler);
        option->completionHandler = std::move(completionHandler);
        option->errorHandler = std::move(errorHandler);
        return option;
    }

    QString path;
    std::shared_ptr<GWInterfaceParams> params;
    QString returnObjectKey;
    ReturnResultHandler returnResultHandler;
    CompletionHandler completionHandler;
    ErrorHandler errorHandler;
    Setter setter;
};
