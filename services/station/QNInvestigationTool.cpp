/*
 * Posts the survey list request and turns its answer into records. The lambda only extracts the
 * list; the caller's blocks are moved on to QNStationAnswer::post, so they must not be used here
 * afterwards.
 */
#include "services/station/QNInvestigationTool.h"

#include "services/station/QNStationAnswer.h"

void QNInvestigationTool::investigationsWithParameters(
    const QNInvestigationParameters& parameters,
    std::function<void(const std::optional<QList<QNInvestigation>>&)> success,
    std::function<void(const platform::Error&)> failure)
{
    QNStationAnswer::post<std::optional<QList<QNInvestigation>>>(
        QStringLiteral("investigation/list"), parameters.formFields(),
        [](const QJsonObject& answer) {
            return QNStationAnswer::dataList<QNInvestigation>(answer, QLatin1String("vote_list"));
        },
        std::move(success), std::move(failure));
}
