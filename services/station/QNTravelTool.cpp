/*
 * Sends the travel requests through QNStationAnswer::post, pairing each module path with a reader
 * that turns the JSON answer into the type the success block takes. The gallery and the content
 * list map the whole answer, while the two details map only its "data".
 */
#include "services/station/QNTravelTool.h"

#include "services/station/QNStationAnswer.h"

#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTravelTool, "citymedia.services.travel")

namespace {

// Keeps ret, msg and desp beside the payload, so the success block can judge the answer for
// itself.
QNTravelResult wholeAnswer(const QJsonObject& answer)
{
    return platform::RecordMapper::fromJson<QNTravelResult>(answer);
}

} // namespace

void QNTravelTool::travelMainGalleryWithParameters(const std::optional<QNTravelParam>& parameters,
                                                   std::function<void(const QNTravelResult&)> success, Failure failure)
{
    // The result type is spelled out because it cannot be deduced from a plain function passed
    // where a std::function is expected.
    QNStationAnswer::post<QNTravelResult>(QStringLiteral("travel/main_gallery"),
                                          parameters ? parameters->formFields() : QVariantMap(), wholeAnswer,
                                          std::move(success), std::move(failure));
}

void QNTravelTool::travelContentListWithParameters(const QNTravelParam& parameters,
                                                   std::function<void(const QNTravelResult&)> success, Failure failure)
{
    QNStationAnswer::post<QNTravelResult>(QStringLiteral("travel/content_list"), parameters.formFields(), wholeAnswer,
                                          std::move(success), std::move(failure));
}

void QNTravelTool::travelContentDetailWithParameters(const QNTravelParam& parameters,
                                                     std::function<void(const std::optional<QNTravelDetail>&)> success,
                                                     Failure failure)
{
    // The result is itself optional, so the success block also runs when there is no detail and
    // must test for one.
    QNStationAnswer::post<std::optional<QNTravelDetail>>(
        QStringLiteral("travel/content_detail"), parameters.formFields(), QNStationAnswer::dataRecord<QNTravelDetail>,
        std::move(success), std::move(failure));
}

void QNTravelTool::travelStrategyDetailWithParameters(
    const QNTravelParam& parameters, std::function<void(const std::optional<QNStrategyDetail>&)> success,
    Failure failure)
{
    // The reader logs before it maps. As post calls a reader only when there is a success block, a
    // request without one logs nothing, and the JSON text is built only while the debug category
    // is enabled.
    QNStationAnswer::post<std::optional<QNStrategyDetail>>(
        QStringLiteral("travel/strategy_detail"), parameters.formFields(),
        [](const QJsonObject& answer) {
            // Public travel content only.
            qCDebug(lcTravelTool).noquote() << QJsonDocument(answer).toJson(QJsonDocument::Compact);
            return QNStationAnswer::dataRecord<QNStrategyDetail>(answer);
        },
        std::move(success), std::move(failure));
}
