#pragma once

#include "feedback/RIVorizavuASIHTTP.h"
#include "platform/Error.h"
#include "platform/WeakDelegate.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>

class RIVorizavuManagerDelegate;

// The feedback component's client of the feedback server: each call sends one request and
// tells the delegate it was given the outcome, on the main thread, once the answer (or the
// failure) arrives; a delegate that is gone by then is not called. The user is known to the
// server by the device's unique identifier, the integrating application by appKey.
//
// Every call clears error() when it starts. A failure records it: domain the base address,
// code -10001 when a new opinion got no usable answer (no answer, time-out, not a JSON
// object), -10000 for any other call without one and for any refusal (a non-zero
// "resp_code"); the description is ConnectionFailedText, or the server's "resp_desc".
class RIVorizavuManager : public QObject {
    Q_OBJECT
public:
    // The setting that holds the server's base address (no trailing slash), and its default.
    static inline const QString BaseAddressKey = QStringLiteral("RIVorizavu/baseAddress");
    static inline const QString DefaultBaseAddress = QStringLiteral("http://127.0.0.1:10000");
    static inline const QString ConnectionFailedText = QStringLiteral("连接网络失败，请检查是否开启移动数据");
    static constexpr int AddFailedCode = -10001;
    static constexpr int FailedCode = -10000;
    static constexpr int DefaultTimeoutInterval = 5000;

    static RIVorizavuManager* sharedManager();

    QString appKey() const { return m_appKey; }
    void setAppKey(const QString& appKey) { m_appKey = appKey; }
    // The last failure (null when the last call has not failed).
    platform::Error error() const { return m_error; }

    // Milliseconds without progress after which a request fails.
    int timeoutInterval() const { return m_timeoutMs; }
    void setTimeoutInterval(int milliseconds) { m_timeoutMs = milliseconds; }

    static QString baseAddress();

    // A new opinion under a new serial number; an empty title becomes the first 10 characters
    // of the content. Calls feedbackDidAdded.
    void addFeedback(RIVorizavuManagerDelegate* delegate, const QString& tile, const QString& content,
                     const QString& contact);
    // A reply in the conversation of the opinion with that serial and title. Calls feedbackDidAdded.
    void replyFeedback(RIVorizavuManagerDelegate* delegate, const QString& tile, const QString& content,
                       const QString& reqSerial);
    // This device's opinions under the application key. Calls feedbackListDidReceived.
    void getFeedbackList(RIVorizavuManagerDelegate* delegate);
    // The conversation of one opinion. Calls feedbackInfoDidReceived.
    void getFeedbackInfo(RIVorizavuManagerDelegate* delegate, const QString& seqNo);

    // appKey, the time as "yyyyMMddHHmmss" and 1000 + random % 8999.
    static QString serialNumber(const QString& appKey, const QDateTime& time, quint32 random);

private:
    enum class Call { Add, Reply, List, Info };

    RIVorizavuManager() = default;
    void send(Call call, RIVorizavuManagerDelegate* delegate, const QString& pathAndQuery,
              const std::optional<QString>& body);
    void finish(Call call, const platform::WeakDelegate<RIVorizavuManagerDelegate>& delegate, const QString& domain,
                const RIVorizavuASIHTTP::Result& result);
    QString formBody(const QString& serial, const QString& title, const QString& content, const QString& contact) const;

    QString m_appKey;
    platform::Error m_error;
    int m_timeoutMs = DefaultTimeoutInterval;
};
