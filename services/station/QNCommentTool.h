#pragma once

#include "platform/Error.h"
#include "services/platformserver/ZRAccountScope.h"
#include "services/station/QNComment.h"
#include "services/station/QNCommunityParameters.h"

#include <QList>
#include <functional>

// The comment requests of the community reports. Each ends in exactly one call of its success or
// its failure block (an absent block is not called): the list succeeds with whatever "commList"
// the answer holds (none when it lacks one); sending, praising and reporting succeed with 0 for
// an accepted "ret" and fail with the answer's "desp" otherwise.
class QNCommentTool {
public:
    using Failure = std::function<void(const platform::Error& error)>;
    using Result = std::function<void(int ret)>;

    // "community/comments": "community_id", "start", "count", "type" (1 hot, 0 all), "user_id".
    static void commentDetailWithParameters(const QNCommunityParameters& parameters,
                                            std::function<void(const QList<QNComment>&)> success, Failure failure);
    // "community/send_comments": "community_id", "content" and the user fields.
    static void sendComment(const QNCommunityParameters& parameters, Result success, Failure failure);
    // "community/praise": "comment_id", "user_id".
    static void praiseComment(const QNCommunityParameters& parameters, Result success, Failure failure);
    // "community/report": "comment_id", "report_reason", "user_id".
    static void reportComment(const QNCommunityParameters& parameters, Result success, Failure failure);

    // The comments of an answer's "data"."commList" (objects only; none without the list).
    static QList<QNComment> commentsOfAnswer(const QJsonObject& answer);
    // Posts the fields to the module path; an accepted "ret" gives 0, another the answer's "desp"
    // as failure (domain "系统错误", code 0).
    // A request for the user drops an answer for another account as QNHttpTool does (dropped runs).
    static void postExpectingAcceptance(const QString& modulePath, const QVariantMap& fields, Result success,
                                        Failure failure, ZRAccountScope::Dropped dropped = {});
    static inline const QString RefusalDomain = QStringLiteral("系统错误");
};
