#pragma once

#include "platform/HttpEngine.h"
#include "platform/RecordMapper.h"
#include "services/frame/GWNetworkEngineOperationOption.h"

#include <QJsonObject>
#include <QPointer>
#include <memory>
#include <optional>

// Base of the platform engines: validates a request record, builds the field set, sends it,
// checks that the answer is a JSON object, reads the envelope (a hook of each engine) and maps
// the payload through the option's result handler. Every request ends in exactly one call of
// its completion handler or of its error handler, on the main thread.
class GWNetworkEngine : public platform::HttpEngine {
public:
    static inline const QString ErrorDomain = QStringLiteral("GWNetworkEngineErrorDomain");
    static inline const QString NotADictionaryDescription = QStringLiteral("接口返回的结果不是一个合法的NSDictionary");
    static inline const QString NoHostDescription = QStringLiteral("服务器地址未配置");

    using Option = std::shared_ptr<GWNetworkEngineOperationOption>;

    GWNetworkEngine(const QString& hostName, int port);
    ~GWNetworkEngine() override;

    // The queued operation, or nullptr when the record failed validation or no operation could
    // be made (the error handler has then been called).
    QPointer<platform::HttpOperation> enqueueOperationWithOption(const Option& option);

    bool validateAruguments(const GWInterfaceParams* params,
                            const GWNetworkEngineOperationOption::ErrorHandler& errorHandler) const;

    // Hook: the operation of the option, not yet queued; the base makes a GET.
    virtual platform::HttpOperation* operationWithOption(const Option& option);
    // Hook: the common fields, then the record's fields over them.
    virtual QJsonObject paramsWithInterfaceParams(const GWInterfaceParams* params);
    // commonFields with the record's fields over them, those without a value as JSON null.
    static QJsonObject fieldsWithRecord(const QJsonObject& commonFields, const GWInterfaceParams* params);
    // Hook: the engine's common fields; none in the base.
    virtual QJsonObject commonParamsWithInterfaceParams(const GWInterfaceParams* params);
    // Hook: the payload when the envelope reports success; otherwise the failure goes to the
    // option's error handler and the answer is nullopt. The base reports nothing and fails.
    virtual std::optional<QJsonValue> getReturnResultFromDictionary(const QJsonObject& answer, const Option& option);

    // The result of a finished operation whose answer is a JSON object, or nullopt after the
    // failure went to the option's error handler.
    std::optional<GWInterfaceReturnResult> returnResultFromOperation(const QJsonObject& answer,
                                                                     platform::HttpOperation* operation,
                                                                     const Option& option);

    static platform::Error errorWithDescription(const QString& description);

    // Whether an envelope's code reports success: present, and the number 0 or a text spelling
    // the integer 0. A text that is not a number is a failure.
    static bool isSuccessCode(const QVariant& code);

    // Reads an envelope record (resultCode, resultDescription, resultObject): on success the
    // payload (the answer's returnObjectKey when one is named, else resultObject); otherwise
    // errorHandler receives errorWithDescription(resultDescription) and the answer is nullopt.
    template <typename Envelope>
    static std::optional<QJsonValue> payloadOfEnvelope(const QJsonObject& answer, const QString& returnObjectKey,
                                                       const GWNetworkEngineOperationOption::ErrorHandler& errorHandler)
    {
        const Envelope envelope = platform::RecordMapper::fromJson<Envelope>(answer);
        if (isSuccessCode(envelope.resultCode))
            return returnObjectKey.isEmpty() ? QJsonValue(envelope.resultObject) : answer.value(returnObjectKey);
        if (errorHandler)
            errorHandler(errorWithDescription(envelope.resultDescription));
        return std::nullopt;
    }

    // Queues an operation built outside enqueueOperationWithOption, on a road without the
    // answer-object test: no operation (no host) and a transport failure go to errorHandler;
    // every answer goes to onAnswer, one that is not a JSON object as an object without fields.
    // The queued operation, or nullptr.
    using AnswerHandler = std::function<void(const QJsonObject& answer, platform::HttpOperation* operation)>;
    QPointer<platform::HttpOperation> queueOperation(platform::HttpOperation* operation,
                                                     const GWNetworkEngineOperationOption::ErrorHandler& errorHandler,
                                                     AnswerHandler onAnswer) const;

    // The field set for the console: secrets (signature, passwords, one-time codes, tokens) masked.
    static QJsonObject loggableFieldSet(const QJsonObject& fields);
    static bool isSecretField(const QString& key);

private:
    // queueOperation; with objectTest an answer that is not a JSON object goes to errorHandler
    // as NotADictionaryDescription.
    QPointer<platform::HttpOperation> queue(platform::HttpOperation* operation,
                                            const GWNetworkEngineOperationOption::ErrorHandler& errorHandler,
                                            AnswerHandler onAnswer, bool objectTest) const;
};
