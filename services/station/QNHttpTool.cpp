/*
 * Sends station requests and sorts their answers into success or failure. postWithUrl adds signed
 * headers and a form body, getWithUrl puts the same fields into the query; both hand over to send,
 * which ties user requests to the current account, moves to the main thread and checks status,
 * content type and JSON in that order. Clock, nonce source, port and timeout come from one shared
 * settings object that the setters change.
 */
#include "services/station/QNHttpTool.h"

#include "base/ZRAppConfig.h"
#include "platform/Dispatch.h"
#include "platform/HttpEngine.h"
#include "platform/HttpOperation.h"
#include "platform/NetworkStatusMonitor.h"
#include "services/station/QNHttpHeader.h"
#include "services/station/QNKeyValueForm.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMessageBox>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <tuple>

namespace {

// An empty function or a port of 0 means "use the default"; the readers test for it on each use.
struct ToolSettings {
    std::function<qint64()> clock;
    std::function<int()> nonce;
    int port = 0;
    int timeoutMs = 60000;
};

// One instance, built on first use and shared by the setters and the requests.
ToolSettings& settings()
{
    static ToolSettings s;
    return s;
}

bool isAcceptedContentType(const QByteArray& contentType)
{
    // Parameters after ";" and letter case do not matter: "Application/JSON; charset=utf-8" is
    // accepted. An absent type gives an empty text and is refused.
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    return type == "application/json" || type == "text/json" || type == "text/javascript";
}

// Sends the request on the main thread as an HttpOperation (its answer capped, its time bounded);
// exactly one of the blocks runs there afterwards.
void send(QNetworkRequest request, const QByteArray& method, const QVariantMap& parameters, const QByteArray& body,
          QNHttpTool::Success success, QNHttpTool::Failure failure, ZRAccountScope::Dropped dropped)
{
    // Taken now, with the user the fields were filled for.
    if (QNHttpTool::namesUser(parameters))
        std::tie(success, failure) =
            ZRAccountScope::current().guard(std::move(success), std::move(failure), std::move(dropped));
    // Captured by copy, since the caller has returned by the time this may run; mutable because
    // the request is still completed inside.
    platform::dispatchMain([=]() mutable {
        // Read when the request goes out, so a timeout changed before then still applies.
        request.setTransferTimeout(settings().timeoutMs);
        // Neither read from nor stored in a cache, so that each answer comes from the station.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        auto* operation = new platform::HttpOperation(request, method, body);
        operation->addCompletionHandler(
            [success, failure](platform::HttpOperation* done) {
                const int status = done->HTTPStatusCode();
                const QByteArray contentType = done->responseContentType();
                QJsonParseError parseError;
                const QJsonDocument document = QJsonDocument::fromJson(done->responseData(), &parseError);
                // The status is judged before the parse result: a 404 with an HTML body is
                // reported as 404, not as unreadable content.
                if (status < 200 || status > 299) {
                    if (failure)
                        failure({QNHttpTool::ErrorDomain, status, platform::HttpOperation::UnreadableAnswerDescription});
                } else if (!isAcceptedContentType(contentType)) {
                    // UnknownContentError is 299, a 2xx value, so it cannot be mistaken for a
                    // status reported by the branch above.
                    if (failure)
                        failure({QNHttpTool::ErrorDomain, QNetworkReply::UnknownContentError,
                                 platform::HttpOperation::UnreadableAnswerDescription});
                } else if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
                    // Valid JSON whose root is an array also ends here, because success takes an
                    // object.
                    if (failure)
                        failure({QNHttpTool::ErrorDomain, QNetworkReply::UnknownContentError,
                                 platform::HttpOperation::UnreadableAnswerDescription});
                } else if (success) {
                    success(document.object());
                }
            },
            [failure](platform::HttpOperation*, const platform::Error& error) {
                // Transport errors pass through unchanged, with their own domain and code.
                if (failure)
                    failure(error);
            });
        // Started only after both handlers are attached.
        operation->start(platform::HttpEngine::networkAccessManager());
    });
}

QNetworkRequest requestFor(const QString& url)
{
    return QNetworkRequest(QUrl(url));
}

} // namespace

QString QNHttpTool::baseURL()
{
    const int port = settings().port ? settings().port : StationPort;
    return QStringLiteral("http://%1:%2/api/").arg(ZRAppConfig::shareInstance().stationHost()).arg(port);
}

QString QNHttpTool::urlWithModulePath(const QString& modulePath)
{
    // The three-argument arg() replaces in one pass, so a "%1" inside the module path would not be
    // substituted again.
    return QStringLiteral("%1%2%3").arg(baseURL(), modulePath, QStringLiteral(".json"));
}

void QNHttpTool::postWithUrl(const QString& url, const QVariantMap& parameters, Success success, Failure failure,
                             ZRAccountScope::Dropped dropped)
{
    // Drawn once and used for both the headers and the signature; drawing them again for getSign
    // would sign other values than those sent.
    const QString timeStamp = getTimeStamp();
    const int nonce = getNonce();
    QNetworkRequest request = requestFor(url);
    request.setRawHeader("TimeStamp", timeStamp.toLatin1());
    request.setRawHeader("Nonce", QByteArray::number(nonce));
    // These four literals must equal the defaults in QNHttpHeader (ApiVersion, ClientType,
    // ClientOS, SignMethod), because getSign signs those and not the headers set here.
    request.setRawHeader("Api-Version", "1.0");
    request.setRawHeader("Client-Type", "1");
    request.setRawHeader("Client-OS", "2");
    request.setRawHeader("Sign-Method", "HMAC-SHA1");
    request.setRawHeader("Sign", getSign(timeStamp, nonce).toLatin1());
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    // The unencoded fields go along only so that send can look for "user_id".
    send(request, "POST", parameters, QNKeyValueForm::encode(parameters), std::move(success), std::move(failure),
         std::move(dropped));
}

void QNHttpTool::getWithUrl(const QString& url, const QVariantMap& parameters, Success success, Failure failure,
                            ZRAccountScope::Dropped dropped)
{
    QUrl address(url);
    const QByteArray fields = QNKeyValueForm::encode(parameters);
    // Without fields the address keeps the query it came with; otherwise the fields replace it.
    // They are already percent-encoded, hence the strict mode.
    if (!fields.isEmpty())
        address.setQuery(QString::fromLatin1(fields), QUrl::StrictMode);
    send(QNetworkRequest(address), "GET", parameters, {}, std::move(success), std::move(failure), std::move(dropped));
}

bool QNHttpTool::namesUser(const QVariantMap& parameters)
{
    // Only the key counts: an empty "user_id" still ties the request to the account.
    return parameters.contains(QStringLiteral("user_id"));
}

bool QNHttpTool::isNetworkReachable()
{
    return platform::NetworkStatusMonitor::shared().isReachable();
}

bool QNHttpTool::alertUserCurrentNetWorkStatus()
{
    if (isNetworkReachable())
        return true;
    // Shown without blocking, so false is returned while the alert is still open; it has no parent
    // and deletes itself on closing.
    auto* alert = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("网络提示"),
                                  QStringLiteral("请检查您的\"Wi-Fi\"或者\"蜂窝移动网络\"是否开启网络服务"));
    alert->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->show();
    return false;
}

QString QNHttpTool::getTimeStamp()
{
    const qint64 ms = settings().clock ? settings().clock() : QDateTime::currentMSecsSinceEpoch();
    // Cuts a longer number to 13 digits but does not pad a shorter one: a clock giving 0 yields
    // "0".
    return QString::number(ms).left(13);
}

int QNHttpTool::getNonce()
{
    if (settings().nonce)
        return settings().nonce();
    // bounded() gives 0 to 89999999, so the sum runs from 10000000 to 99999999 and has 8 digits.
    return int(QRandomGenerator::global()->bounded(90000000u)) + 10000000;
}

QString QNHttpTool::getSign(const QString& timeStamp, int nonce)
{
    // Takes the text already cut by getTimeStamp, so the signed number matches the header sent.
    return QNHttpHeader::headerWithTimeStamp(timeStamp.toLongLong(), nonce).generateSign();
}

void QNHttpTool::setClock(std::function<qint64()> clock)
{
    settings().clock = std::move(clock);
}

void QNHttpTool::setNonceGenerator(std::function<int()> generator)
{
    settings().nonce = std::move(generator);
}

void QNHttpTool::setStationPort(int port)
{
    settings().port = port;
}

void QNHttpTool::setTimeoutInterval(int milliseconds)
{
    // Zero or less restores one minute; passed on to Qt, it would switch the transfer timeout off.
    settings().timeoutMs = milliseconds > 0 ? milliseconds : 60000;
}

int QNHttpTool::timeoutInterval()
{
    return settings().timeoutMs;
}
