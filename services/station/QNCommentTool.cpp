/*
 * Sends the comment requests of the community reports through QNHttpTool, with the form taken from
 * the parameters' formFields. Sending, praising and reporting differ only in their module path and
 * share postExpectingAcceptance, which tests the answer. The list request posts by itself and
 * reads its comments with commentsOfAnswer.
 */
#include "services/station/QNCommentTool.h"

#include "platform/RecordMapper.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

QList<QNComment> QNCommentTool::commentsOfAnswer(const QJsonObject& answer)
{
    // A missing or non-object "data" becomes an empty object here, so the lookup of "commList"
    // yields an undefined value instead of failing.
    return platform::RecordMapper::listFromJson<QNComment>(
        answer.value(QLatin1String("data")).toObject().value(QLatin1String("commList")));
}

void QNCommentTool::postExpectingAcceptance(const QString& modulePath, const QVariantMap& fields, Result success,
                                            Failure failure, ZRAccountScope::Dropped dropped)
{
    // failure is copied into the answer block and also handed on by itself, because a refused
    // answer and a failed request reach it by different ways; moving it into one would leave the
    // other empty.
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(modulePath), fields,
        [success, failure](const QJsonObject& answer) {
            if (QNNetworkEngine::isAcceptedAnswer(answer)) {
                if (success)
                    success(0);
            } else if (failure) {
                // A "desp" that is missing or not a string gives an empty description, but the
                // failure is still reported.
                failure({RefusalDomain, 0, answer.value(QLatin1String("desp")).toString()});
            }
        },
        failure, std::move(dropped));
}

void QNCommentTool::commentDetailWithParameters(const QNCommunityParameters& parameters,
                                                std::function<void(const QList<QNComment>&)> success, Failure failure)
{
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("community/comments")), parameters.formFields(),
        [success](const QJsonObject& answer) {
            if (success)
                success(commentsOfAnswer(answer));
        },
        std::move(failure));
}

void QNCommentTool::sendComment(const QNCommunityParameters& parameters, Result success, Failure failure)
{
    postExpectingAcceptance(QStringLiteral("community/send_comments"), parameters.formFields(), std::move(success),
                            std::move(failure));
}

void QNCommentTool::praiseComment(const QNCommunityParameters& parameters, Result success, Failure failure)
{
    postExpectingAcceptance(QStringLiteral("community/praise"), parameters.formFields(), std::move(success),
                            std::move(failure));
}

void QNCommentTool::reportComment(const QNCommunityParameters& parameters, Result success, Failure failure)
{
    postExpectingAcceptance(QStringLiteral("community/report"), parameters.formFields(), std::move(success),
                            std::move(failure));
}
