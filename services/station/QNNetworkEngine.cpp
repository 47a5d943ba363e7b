/*
 * Wraps QNHttpTool's post with the activity indicator and a verdict on the answer's "ret". Each
 * call begins one network activity, and each of the three outcomes ends it before the caller's
 * block runs, so a block that starts another request begins from a balanced count. The caller's
 * blocks are optional: an empty one is skipped, yet the activity still ends.
 */
#include "services/station/QNNetworkEngine.h"

#include "platform/Application.h"
#include "services/station/QNHttpTool.h"

#include <cmath>

QNNetworkEngine& QNNetworkEngine::shareInstance()
{
    static QNNetworkEngine engine;
    return engine;
}

void QNNetworkEngine::networkEngineWithUrl(const QString& url, const QVariantMap& params,
                                           std::function<void(const QJsonObject&)> completionHandler,
                                           std::function<void(const platform::Error&)> errorHandler,
                                           ZRAccountScope::Dropped dropped)
{
    // The status bar spins until this request's answer or failure arrives.
    platform::Application::shared().beginNetworkActivity();
    QNHttpTool::postWithUrl(
        url, params,
        [completionHandler, errorHandler](const QJsonObject& answer) {
            platform::Application::shared().endNetworkActivity();
            if (isAcceptedAnswer(answer)) {
                if (completionHandler)
                    completionHandler(answer);
            } else if (errorHandler) {
                // The caller gets this fixed text, not the answer itself, so a refusal's own "ret"
                // and "desp" do not reach it.
                errorHandler(errorWithDescription(QStringLiteral("服务器系统错误")));
            }
        },
        [errorHandler](const platform::Error& error) {
            platform::Application::shared().endNetworkActivity();
            if (errorHandler)
                errorHandler(error);
        },
        [dropped] {
            platform::Application::shared().endNetworkActivity();
            if (dropped)
                dropped();
        });
}

platform::Error QNNetworkEngine::errorWithDescription(const QString& description)
{
    return {ErrorDomain, 0, description};
}

bool QNNetworkEngine::isAcceptedAnswer(const QJsonObject& answer)
{
    const auto ret = answer.constFind(QLatin1String("ret"));
    if (ret == answer.constEnd())
        return true;
    // The fraction is cut off before the test: 0.5 passes as 0, while 1 or -1 is refused.
    if (ret->isDouble())
        return std::trunc(ret->toDouble()) == 0;
    if (ret->isString()) {
        bool ok = false;
        const qlonglong value = ret->toString().trimmed().toLongLong(&ok);
        // The ok flag is needed because a failed conversion also yields 0: " 0 " passes, "" and
        // "abc" do not.
        return ok && value == 0;
    }
    return false;
}
