/*
 * Posts a praise or a report of a comment to the path the caller names and shows the outcome as a
 * short message. The caller gets no result back, and the callbacks hold nothing of it, so its page
 * may close before the answer arrives.
 */
#include "features/community/QNCommentRequests.h"

#include "base/ProgressHUDVQ.h"
#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

void QNCommentRequests::praise(const QString& path, const QString& commentId)
{
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(path),
        {{QStringLiteral("comment_id"), commentId}, {QStringLiteral("user_id"), QNUserTool::user_ID()}},
        [](const QJsonObject& answer) {
            // The station's own words are shown for success and refusal alike; an answer without
            // "desp" gives an empty text.
            const QString desp = answer.value(QLatin1String("desp")).toString();
            if (QNNetworkEngine::isAcceptedAnswer(answer))
                ProgressHUDVQ::showSuccess(desp);
            else
                ProgressHUDVQ::showError(desp);
        },
        [](const platform::Error& error) { ProgressHUDVQ::showError(error.description); });
}

void QNCommentRequests::report(const QString& path, const QString& reason, const QString& commentId, bool sendUserName)
{
    QVariantMap parameters{{QStringLiteral("comment_id"), commentId},
                           {QStringLiteral("user_id"), QNUserTool::user_ID()},
                           {QStringLiteral("report_reason"), reason}};
    // Without the flag the field is left out altogether, not sent empty.
    if (sendUserName)
        parameters.insert(QStringLiteral("user_name"), QNUserTool::user_name());
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(path), parameters,
        [](const QJsonObject& answer) {
            // Success has a fixed text here, and only a refusal shows the station's words. A
            // failed request shows the same hint whatever the error was.
            if (QNNetworkEngine::isAcceptedAnswer(answer))
                ProgressHUDVQ::showSuccess(QStringLiteral("举报成功"));
            else
                ProgressHUDVQ::showError(answer.value(QLatin1String("desp")).toString());
        },
        [](const platform::Error&) { QNHUD::showHint(QNUserTool::userDesp()); });
}
