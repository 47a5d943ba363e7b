/*
 * Static senders for the detail pages, holding no state of their own, so the calls need no order
 * among themselves. User-bound requests read the current user id at the moment of sending. Only
 * the hot comments hand a result back to the caller; the play count and the like are sent with
 * empty handlers, and praise and report go through the shared comment requests with an audio path.
 * The coupon page is pushed on the caller's navigation controller.
 */
#include "features/audio/QNAudioDetailRequests.h"

#include "features/account/QNUserTool.h"
#include "features/community/QNCommentFrames.h"
#include "features/community/QNCommentRequests.h"
#include "features/radio/QNVideoCouponView.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "services/station/QNCommentTool.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

#include <QPointer>

// The done callback is called without a check, so it must not be empty.
void QNAudioDetailRequests::hotComments(const QString& audioId, QObject* context,
                                        std::function<void(QList<std::shared_ptr<QNCommentFrames>>)> done)
{
    // The answer comes later, when the page may be gone; the QPointer turns null with it. A null
    // context counts as gone from the start, so done would never run.
    QPointer<QObject> guard(context);
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("audio/comment")),
                            {{QStringLiteral("audio_id"), audioId},
                             {QStringLiteral("count"), 5},
                             {QStringLiteral("start"), 0},
                             {QStringLiteral("type"), 1},
                             {QStringLiteral("user_id"), QNUserTool::user_ID()}},
                            [guard, done = std::move(done)](const QJsonObject& answer) {
                                if (!guard)
                                    return;
                                // An answer without comments still reaches done, as an empty list,
                                // so the caller can clear old rows.
                                QList<std::shared_ptr<QNCommentFrames>> frames;
                                for (const QNComment& comment : QNCommentTool::commentsOfAnswer(answer))
                                    frames.append(std::make_shared<QNCommentFrames>(comment));
                                done(frames);
                            },
                            {});
}

void QNAudioDetailRequests::playCount(const QString& audioId)
{
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("audio/play")),
                            {{QStringLiteral("id"), audioId}, {QStringLiteral("type"), QStringLiteral("2")}}, {}, {});
}

void QNAudioDetailRequests::like(const QString& audioId)
{
    QNNetworkEngine::shareInstance().networkEngineWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("audio/like")),
        {{QStringLiteral("audio_id"), audioId}, {QStringLiteral("user_id"), QNUserTool::user_ID()}}, {}, {});
}

void QNAudioDetailRequests::praiseComment(const QString& commentId)
{
    QNCommentRequests::praise(QStringLiteral("audio/praise"), commentId);
}

void QNAudioDetailRequests::reportComment(const QString& reason, const QString& commentId)
{
    QNCommentRequests::report(QStringLiteral("audio/report"), reason, commentId, true);
}

void QNAudioDetailRequests::openCoupon(platform::ViewController* page, const QString& couponId)
{
    // Without a page, or with one outside a navigation stack, nothing happens.
    platform::NavigationController* navigation = page ? page->navigationController() : nullptr;
    if (!navigation)
        return;
    navigation->setNavigationBarHidden(false, true);
    QNVideoCouponView::openCoupon(page, couponId, 1);
}
