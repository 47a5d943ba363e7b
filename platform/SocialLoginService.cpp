/*
 * Runs a sign-in in two steps, a confirming alert and then one web request, and reports the
 * outcome through the caller's completion. loginWithNetwork() settles the early exits (no address,
 * a cancel, an alert that goes away), and signIn() settles the rest from the server's answer. The
 * closures hold their own copies of the completion, because they run after the method that made
 * them has returned.
 */
#include "platform/SocialLoginService.h"

#include "platform/AlertView.h"
#include "platform/Dispatch.h"
#include "platform/HttpEngine.h"
#include "platform/HttpOperation.h"
#include "platform/Logging.h"

#include <QJsonObject>
#include <QUrlQuery>
#include <memory>

namespace platform {

SocialLoginService& SocialLoginService::shared()
{
    static SocialLoginService service;
    return service;
}

void SocialLoginService::setSignInAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    // A refused address also clears the one set before, and the empty URL is what
    // loginWithNetwork() tests for.
    m_signInAddress =
        (address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) ? address : QUrl();
}

QString SocialLoginService::displayName(const QString& network)
{
    if (network == QQNetwork)
        return QStringLiteral("QQ");
    if (network == MicroblogNetwork)
        return QStringLiteral("微博");
    if (network == QLatin1String("secondMicroblog"))
        return QStringLiteral("第二微博");
    if (network == QLatin1String("douban"))
        return QStringLiteral("豆瓣");
    // An unlisted network is shown by its raw identifier.
    return network;
}

void SocialLoginService::loginWithNetwork(const QString& network, QWidget* over, Completion completion)
{
    Q_UNUSED(over); // the alert covers the key window, where the page is
    if (!completion)
        return;
    if (m_signInAddress.isEmpty()) {
        qCInfo(lcPlatform) << "SocialLoginService: no sign-in address is configured";
        dispatchMain([completion] { completion(Response{NotAvailableCode, {}, {}, 0}); });
        return;
    }
    auto* alert =
        new AlertView(QStringLiteral("第三方登录"), QStringLiteral("使用%1账号登录？").arg(displayName(network)),
                      nullptr, QStringLiteral("取消"), {});
    // An alert that goes unanswered (its window closed) counts as cancelled.
    auto answered = std::make_shared<bool>(false);
    // Index 0 is taken to be the cancel title given to the constructor.
    alert->setActionForButtonAtIndex(0, [answered, completion] {
        *answered = true;
        completion(Response{CancelledCode, {}, {}, 0});
    });
    alert->addButtonWithTitle(QStringLiteral("登录"), [this, answered, network, completion] {
        *answered = true;
        signIn(network, completion);
    });
    QObject::connect(alert, &QObject::destroyed, [answered, completion] {
        if (!*answered)
            completion(Response{CancelledCode, {}, {}, 0});
    });
    alert->show();
}

// Expects a non-empty completion, which loginWithNetwork() has already checked.
void SocialLoginService::signIn(const QString& network, Completion completion)
{
    QUrl url = m_signInAddress;
    // Starting from the address's own query keeps its items: app=1 becomes app=1&network=qq.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("network"), network);
    url.setQuery(query);
    auto* operation = new HttpOperation(QNetworkRequest(url), "GET", QByteArray());
    operation->addCompletionHandler(
        [completion](HttpOperation* done) {
            // Success rests on usid alone. An answer that is not a JSON object gives an empty one
            // and so fails, and so does a usid sent as a number, since toString() converts only
            // JSON strings. A missing token or lifetime still counts as signed in, with an empty
            // string or 0.
            const QJsonObject answer = done->responseJSON().object();
            const QString usid = answer.value(QStringLiteral("usid")).toString();
            if (usid.isEmpty()) {
                qCInfo(lcPlatform) << "SocialLoginService: the sign-in answer names no account";
                completion(Response{FailedCode, {}, {}, 0});
                return;
            }
            Response response{SuccessCode, usid, {}, 0};
            response.accessToken = answer.value(QStringLiteral("accessToken")).toString();
            response.expiresIn = qint64(answer.value(QStringLiteral("expiresIn")).toDouble());
            completion(response);
        },
        [completion](HttpOperation*, const Error& error) {
            qCInfo(lcPlatform) << "SocialLoginService: sign-in failed:" << error.code;
            completion(Response{FailedCode, {}, {}, 0});
        });
    operation->start(HttpEngine::networkAccessManager());
}

} // namespace platform
