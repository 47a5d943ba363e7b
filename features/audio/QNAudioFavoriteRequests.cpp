/*
 * Asks whether one id is a favourite of the current user and adds or removes favourites in bulk.
 * Both post to the station with the user id read at sending time. The query is tied to a context
 * object, while the edit reports failure alone and has no such tie.
 */
#include "features/audio/QNAudioFavoriteRequests.h"

#include "features/account/QNUserTool.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNJsonText.h"

#include <QPointer>

void QNAudioFavoriteRequests::isFavorite(const QString& id, const QString& type, QObject* context,
                                         std::function<void(bool)> answer)
{
    QPointer<QObject> guard(context);
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("audio/isfavorite")),
                            {{QStringLiteral("user_id"), QNUserTool::user_ID()},
                             {QStringLiteral("audio_id"), id},
                             {QStringLiteral("type"), type}},
                            [guard, answer = std::move(answer)](const QJsonObject& reply) {
                                // Both checks matter: the context may have died while waiting, and
                                // calling an empty std::function throws.
                                if (!guard || !answer)
                                    return;
                                // Missing or non-object "data" becomes an empty object here.
                                const QJsonObject data = reply.value(QLatin1String("data")).toObject();
                                answer(QNJsonText::read(data, QLatin1String("status")).integerValue() == 1);
                            },
                            {});
}

// "type" here tells adding from removing and "flag" carries the kind, whereas isFavorite sends the
// kind as "type". No context guards failed, so the callback must itself check that whatever it
// captured still lives.
void QNAudioFavoriteRequests::edit(const QStringList& ids, bool add, const QString& flag, std::function<void()> failed)
{
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("audio/edit_favorites")),
                            {{QStringLiteral("user_id"), QNUserTool::user_ID()},
                             {QStringLiteral("ids"), ids.join(QLatin1Char(','))},
                             {QStringLiteral("type"), add ? QStringLiteral("0") : QStringLiteral("1")},
                             {QStringLiteral("flag"), flag}},
                            {}, [failed = std::move(failed)](const platform::Error&) {
                                if (failed)
                                    failed();
                            });
}
