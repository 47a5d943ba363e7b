/*
 * Runs a platform request from option to handler. enqueueOperationWithOption validates the record,
 * has a hook build the operation and queues it; when the answer arrives, returnResultFromOperation
 * passes it through the envelope hook and the option's result handler before the completion
 * handler sees it. The base's envelope hook yields no payload, so an engine must override it to
 * complete a request on this road. What belongs to one request lives in the shared option, not in
 * the engine.
 */
#include "services/frame/GWNetworkEngine.h"

#include "services/frame/GWNetworkLogging.h"

#include <QJsonDocument>

GWNetworkEngine::GWNetworkEngine(const QString& hostName, int port)
    : platform::HttpEngine(hostName, port)
{
}

GWNetworkEngine::~GWNetworkEngine() = default;

platform::Error GWNetworkEngine::errorWithDescription(const QString& description)
{
    return {ErrorDomain, 0, description};
}

bool GWNetworkEngine::isSuccessCode(const QVariant& code)
{
    // Other types, such as a bool or a missing code, count as failure.
    switch (code.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return code.toDouble() == 0.0;
    case QMetaType::QString: {
        bool ok = false;
        // A text of 0 or 00 passes, with or without spaces around it; 0.0 and an empty text do not
        // parse as an integer, and ok keeps the 0 returned for them from looking like success.
        const qlonglong value = code.toString().trimmed().toLongLong(&ok);
        return ok && value == 0;
    }
    default: return false;
    }
}

QPointer<platform::HttpOperation> GWNetworkEngine::queueOperation(
    platform::HttpOperation* operation, const GWNetworkEngineOperationOption::ErrorHandler& errorHandler,
    AnswerHandler onAnswer) const
{
    return queue(operation, errorHandler, std::move(onAnswer), false);
}

QPointer<platform::HttpOperation> GWNetworkEngine::queue(
    platform::HttpOperation* operation, const GWNetworkEngineOperationOption::ErrorHandler& errorHandler,
    AnswerHandler onAnswer, bool objectTest) const
{
    if (!operation) {
        if (errorHandler)
            errorHandler(errorWithDescription(NoHostDescription));
        return nullptr;
    }
    operation->addCompletionHandler(
        [errorHandler, onAnswer = std::move(onAnswer), objectTest](platform::HttpOperation* completed) {
            const QJsonDocument document = completed->responseJSON();
            // Without this test an array or unreadable answer would go on as an empty object,
            // which is what document.object() returns for it.
            if (objectTest && !document.isObject()) {
                if (errorHandler)
                    errorHandler(errorWithDescription(NotADictionaryDescription));
                return;
            }
            onAnswer(document.object(), completed);
        },
        [errorHandler](platform::HttpOperation*, const platform::Error& error) {
            if (errorHandler)
                errorHandler(error);
        });
    // The handlers are attached first so that none can miss the end of the operation.
    enqueueOperation(operation);
    return operation;
}

bool GWNetworkEngine::validateAruguments(const GWInterfaceParams* params,
                                         const GWNetworkEngineOperationOption::ErrorHandler& errorHandler) const
{
    if (!params)
        return true;
    platform::Error error;
    if (params->validate(&error))
        return true;
    if (errorHandler)
        errorHandler(error);
    return false;
}

QPointer<platform::HttpOperation> GWNetworkEngine::enqueueOperationWithOption(const Option& option)
{
    if (!option)
        return nullptr;
    if (!validateAruguments(option->params.get(), option->errorHandler))
        return nullptr;
    // Writes the trimmed path back into the shared option, so the caller sees the change too.
    option->path = option->path.trimmed();

    platform::HttpOperation* operation = operationWithOption(option);
    // A null operation skips the setter and goes on to queue, which reports it.
    if (operation && option->setter)
        option->setter(operation);
    // The lambda uses this engine's hooks, so the engine must still exist when the answer comes;
    // the captured shared pointer keeps the option and its record alive until then.
    return queue(
        operation, option->errorHandler,
        [this, option](const QJsonObject& answer, platform::HttpOperation* completed) {
            if (std::optional<GWInterfaceReturnResult> result = returnResultFromOperation(answer, completed, option)) {
                if (option->completionHandler)
                    option->completionHandler(*result);
            }
        },
        true);
}

platform::HttpOperation* GWNetworkEngine::operationWithOption(const Option& option)
{
    return operationWithPath(option->path, paramsWithInterfaceParams(option->params.get()), "GET");
}

QJsonObject GWNetworkEngine::paramsWithInterfaceParams(const GWInterfaceParams* params)
{
    const QJsonObject fields = fieldsWithRecord(commonParamsWithInterfaceParams(params), params);
    if (lcPlatformRequests().isDebugEnabled())
        qCDebug(lcPlatformRequests).noquote()
            << "fields:" << QJsonDocument(loggableFieldSet(fields)).toJson(QJsonDocument::Compact);
    return fields;
}

QJsonObject GWNetworkEngine::fieldsWithRecord(const QJsonObject& commonFields, const GWInterfaceParams* params)
{
    QJsonObject fields = commonFields;
    if (params) {
        const QJsonObject own = params->fieldSet();
        // A record's null also replaces a common value: common fields a = 1 and b = 2 with a
        // record whose b is null give a = 1 and b = null.
        for (auto it = own.begin(); it != own.end(); ++it)
            fields.insert(it.key(), it.value());
    }
    return fields;
}

QJsonObject GWNetworkEngine::commonParamsWithInterfaceParams(const GWInterfaceParams*)
{
    return {};
}

std::optional<QJsonValue> GWNetworkEngine::getReturnResultFromDictionary(const QJsonObject&, const Option&)
{
    return std::nullopt;
}

std::optional<GWInterfaceReturnResult> GWNetworkEngine::returnResultFromOperation(const QJsonObject& answer,
                                                                                  platform::HttpOperation* operation,
                                                                                  const Option& option)
{
    // An empty optional means a failure, which the hook itself must report; a JSON null inside the
    // optional is still a payload.
    const std::optional<QJsonValue> payload = getReturnResultFromDictionary(answer, option);
    if (!payload)
        return std::nullopt;

    // A result handler that reports a failure ends the request there: the completion handler
    // is not called after it.
    const auto failed = std::make_shared<bool>(false);
    // The flag is shared on the heap because the result handler may keep a copy of reportOnce
    // beyond this call; repeated reports reach the option's handler once.
    const GWNetworkEngineOperationOption::ErrorHandler reportOnce = [failed, option](const platform::Error& error) {
        if (*failed)
            return;
        *failed = true;
        if (option->errorHandler)
            option->errorHandler(error);
    };
    GWInterfaceReturnResult result;
    if (option->returnResultHandler)
        result.returnObject = option->returnResultHandler(*payload, reportOnce, answer);
    result.isCached = operation->isCachedResponse();
    // Checked after the result handler has returned, since it returns a value even when it has
    // reported a failure.
    if (*failed)
        return std::nullopt;
    return result;
}

bool GWNetworkEngine::isSecretField(const QString& key)
{
    // Short words are matched whole: sign is masked but assignment is not, while tokenNum is
    // caught by the token substring below.
    static const QStringList exact = {
        QStringLiteral("sign"),
        QStringLiteral("sms"),
        QStringLiteral("validate_code"),
        QStringLiteral("captcha"),
    };
    const QString lower = key.toLower();
    return exact.contains(lower) || lower.contains(QLatin1String("password")) || lower.contains(QLatin1String("token"))
        || lower.contains(QLatin1String("secret")) || lower.contains(QLatin1String("sms_code"))
        || lower.contains(QLatin1String("captcha"));
}

QJsonObject GWNetworkEngine::loggableFieldSet(const QJsonObject& fields)
{
    // Masks a copy, so the fields being sent keep their real values.
    QJsonObject out = fields;
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (isSecretField(it.key()))
            it.value() = QStringLiteral("***");
    }
    return out;
}
