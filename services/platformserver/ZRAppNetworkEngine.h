#pragma once

#include "services/frame/GWNetworkEngine.h"

#include <QDateTime>
#include <functional>

class ZRAppInterfaceParams;

// The signed platform engine: thirteen common fields with a signature (MD5 of the business
// string, the MD5 key and the timestamp; then 3DES-ECB under the DES key, Base64 and
// percent-escaping), POST with a compact JSON body, envelope "result_code" / "result_desc" /
// "data".
class ZRAppNetworkEngine : public GWNetworkEngine {
public:
    using Clock = std::function<QDateTime()>;

    static ZRAppNetworkEngine& shareInstance();

    ZRAppNetworkEngine(const QString& hostName, int port);

    // The time stamped on requests; the system clock unless set (tests fix it).
    void setClock(Clock clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

    QJsonObject commonParamsWithInterfaceParams(const GWInterfaceParams* params) override;
    platform::HttpOperation* operationWithOption(const Option& option) override;
    std::optional<QJsonValue> getReturnResultFromDictionary(const QJsonObject& answer, const Option& option) override;

    // The business string of a record: its own for the signed records, none otherwise.
    static QString businessStringOf(const GWInterfaceParams* params);

    static QString signWithTimestamp(const QString& timestamp, const QString& interfaceBusinessString);
    // MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static QString md5(const QString& text);
    // Base64 of the 3DES-ECB (PKCS#7) transform of the text under the first 24 bytes of key;
    // empty when the key is too short. Operation 0 enciphers.
    static QString TripleDES(const QString& text, int encryptOrDecrypt, const QString& key);

private:
    Clock m_clock;
};
