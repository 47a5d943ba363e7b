/*
 * Turns each feedback call into one HTTP request and its answer into one delegate callback. The
 * public calls build a path, and for opinions and replies a form body, then hand over to send(),
 * which starts the request; finish() reads "resp_code" from the answer, records a failure in
 * m_error and picks the callback by the Call value. m_error is a single slot for all calls and is
 * cleared by the next one, so a delegate should read it inside its callback.
 */
#include "feedback/RIVorizavuManager.h"

#include "feedback/RIVorizavuManagerDelegate.h"
#include "platform/Device.h"
#include "platform/UserDefaults.h"

#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace rivorizavumanager {

QString encoded(const QString& value)
{
    // Encodes the UTF-8 bytes, so the result is pure ASCII and "&" or "=" inside a value cannot
    // split a query or form: "a&b" becomes "a%26b".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// "resp_code" as an integer: absent reads as 0, a number or a numeric text as its value
// (kept within int, so a code never wraps to 0); anything else is no code.
std::optional<int> responseCode(const QJsonValue& value)
{
    double code = 0;
    if (value.isDouble()) {
        code = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        // The whole text must be an integer: " 12 " gives 12, while "12a" or an empty text gives
        // no code.
        code = double(value.toString().trimmed().toLongLong(&ok));
        if (!ok)
            return std::nullopt;
    } else if (!value.isUndefined()) {
        // A JSON null lands here too: only a key that is absent counts as 0.
        return std::nullopt;
    }
    // Clamped before the cast, since converting a double outside the range of int is undefined.
    // "4294967296" becomes 2147483647 and so remains a refusal.
    return int(std::clamp(code, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

} // namespace rivorizavumanager

RIVorizavuManager* RIVorizavuManager::sharedManager()
{
    // Created at the first call and kept until the process ends; nothing deletes it.
    static RIVorizavuManager* manager = new RIVorizavuManager;
    return manager;
}

QString RIVorizavuManager::baseAddress()
{
    // Read anew for each request, so a changed setting applies from the next call on.
    const QString stored = platform::UserDefaults::standardUserDefaults().stringForKey(BaseAddressKey);
    return stored.isEmpty() ? DefaultBaseAddress : stored;
}

QString RIVorizavuManager::serialNumber(const QString& appKey, const QDateTime& time, quint32 random)
{
    // The last part has four digits, from 1000 to 9998: a random value of 20000 leaves 2002 and
    // gives 3002.
    return appKey + time.toString(QStringLiteral("yyyyMMddHHmmss")) + QString::number(random % 8999 + 1000);
}

void RIVorizavuManager::addFeedback(RIVorizavuManagerDelegate* delegate, const QString& tile, const QString& content,
                                    const QString& contact)
{
    const QString serial = serialNumber(m_appKey, QDateTime::currentDateTime(), QRandomGenerator::global()->generate());
    const QString title = tile.isEmpty() ? content.left(10) : tile;
    send(Call::Add, delegate, QStringLiteral("jforum/opinion_sumbit"), formBody(serial, title, content, contact));
}

void RIVorizavuManager::replyFeedback(RIVorizavuManagerDelegate* delegate, const QString& tile, const QString& content,
                                      const QString& reqSerial)
{
    // Goes to the same address as a new opinion. The existing serial ties it to its conversation,
    // and the contact is empty, so "ext_filed" carries just "contact:;".
    send(Call::Reply, delegate, QStringLiteral("jforum/opinion_sumbit"), formBody(reqSerial, tile, content, QString()));
}

void RIVorizavuManager::getFeedbackList(RIVorizavuManagerDelegate* delegate)
{
    using rivorizavumanager::encoded;
    // Both values go into one arg() call, which replaces the markers in a single pass. With
    // chained calls, a "%2F" in the encoded first value would be taken for the marker %2.
    send(Call::List, delegate,
         QStringLiteral("jforum/opinion_list?user_name=%1&project_id=%2")
             .arg(encoded(platform::Device::currentDevice().uniqueDeviceIdentifier()), encoded(m_appKey)),
         std::nullopt);
}

void RIVorizavuManager::getFeedbackInfo(RIVorizavuManagerDelegate* delegate, const QString& seqNo)
{
    send(Call::Info, delegate,
         QStringLiteral("jforum/opinion_resp?req_serial=%1").arg(rivorizavumanager::encoded(seqNo)), std::nullopt);
}

QString RIVorizavuManager::formBody(const QString& serial, const QString& title, const QString& content,
                                    const QString& contact) const
{
    using rivorizavumanager::encoded;
    // The time is sent with separators, whereas the screens parse the "submit_time" of answers as
    // "yyyyMMddHHmmss".
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QList<std::pair<const char*, QString>> fields = {
        {"req_serial", serial},
        {"opinion_title", title},
        {"opinion_content", content},
        {"submit_time", now},
        {"client_type", m_appKey},
        {"ext_filed", QStringLiteral("contact:%1;").arg(contact)},
        {"user_name", platform::Device::currentDevice().uniqueDeviceIdentifier()},
    };
    QStringList pairs;
    for (const auto& [key, value] : fields)
        pairs << QLatin1String(key) + QLatin1Char('=') + encoded(value);
    // Only the values are encoded; the keys are plain ASCII names that need no escaping.
    return pairs.join(QStringLiteral("&&"));
}

void RIVorizavuManager::send(Call call, RIVorizavuManagerDelegate* delegate, const QString& pathAndQuery,
                             const std::optional<QString>& body)
{
    m_error = {};
    // The request holds the delegate weakly, so a screen closed before the answer is neither kept
    // alive nor called.
    platform::WeakDelegate<RIVorizavuManagerDelegate> receiver;
    receiver.set(delegate);
    QString base = baseAddress();
    // The error domain keeps the address as configured, while the loop strips trailing slashes for
    // the URL so that exactly one stands before the path. The callback gets its own copy, as the
    // setting may change before the answer arrives.
    const QString domain = base;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    RIVorizavuASIHTTP::loadData(base + QLatin1Char('/') + pathAndQuery, body, m_timeoutMs, this,
                                [this, call, receiver, domain](const RIVorizavuASIHTTP::Result& result) {
                                    finish(call, receiver, domain, result);
                                });
}

void RIVorizavuManager::finish(Call call, const platform::WeakDelegate<RIVorizavuManagerDelegate>& receiver,
                               const QString& domain, const RIVorizavuASIHTTP::Result& result)
{
    const QJsonDocument* document = std::get_if<QJsonDocument>(&result);
    const QJsonObject answer = document ? document->object() : QJsonObject();
    // Only a JSON object can carry a code; a failed request or an array at the top level leaves it
    // empty, which is handled as a connection failure.
    const std::optional<int> code = document && document->isObject()
        ? rivorizavumanager::responseCode(answer.value(QLatin1String("resp_code")))
        : std::nullopt;

    int added = 0;
    std::optional<QJsonArray> list;
    std::optional<QJsonObject> info;
    if (!code) {
        m_error = {domain, call == Call::Add ? AddFailedCode : FailedCode, ConnectionFailedText};
        added = 1;
    } else if (*code != 0) {
        QString description = answer.value(QLatin1String("resp_desc")).toString();
        if (description.isEmpty())
            description = QStringLiteral("服务器拒绝了请求（错误码 %1）").arg(*code);
        // The server's own code reaches the delegate only through feedbackDidAdded: a "resp_code"
        // of 3 gives result 3, but error() holds -10000.
        m_error = {domain, FailedCode, description};
        added = *code;
    } else {
        // Both forms of the answer are filled and the switch below uses the one its call needs. A
        // missing "datas" gives an empty list, which differs from no list, the sign of a failure.
        list = answer.value(QLatin1String("datas")).toArray();
        info = answer;
    }

    // Looked up after the error is stored, so error() is right even when nobody is left to be
    // told.
    RIVorizavuManagerDelegate* delegate = receiver.get();
    if (!delegate)
        return;
    switch (call) {
    case Call::Add:
    case Call::Reply: delegate->feedbackDidAdded(this, added); break;
    case Call::List: delegate->feedbackListDidReceived(this, list); break;
    case Call::Info: delegate->feedbackInfoDidReceived(this, info); break;
    }
}
