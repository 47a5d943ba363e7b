/*
 * Sends the requests of the community pages and hands each answer to a success or a failure block.
 * The reading requests go through post, which tests the answer and then applies the reader it was
 * given: one made by reports for the two report lists, a QNStationAnswer function for the columns
 * and the single report. Sending a report posts by itself, with a nested form and optional images,
 * and gives a plain 0.
 */
#include "services/station/QNCommunityTool.h"

#include "services/station/QNComposeParameters.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"
#include "services/station/QNStationAnswer.h"

namespace {

// Makes the reader that post applies to an accepted answer. The key is kept as a bare pointer
// until the answer arrives, so it must outlive the request; the string literals passed below do.
std::function<std::optional<QList<QNCommunity>>(const QJsonObject&)> reports(const char* key)
{
    return
        [key](const QJsonObject& answer) { return QNStationAnswer::dataList<QNCommunity>(answer, QLatin1String(key)); };
}

// Posts a request of the community pages: a refused answer (a signature the station cannot
// verify, say) goes to the failure block with its "desp", never to the success block as an
// empty result.
template <typename Result>
void post(const QString& modulePath, const QVariantMap& fields, std::function<Result(const QJsonObject&)> read,
          std::function<void(const Result&)> success, QNCommunityTool::Failure failure,
          ZRAccountScope::Dropped dropped = {})
{
    // read and success are moved, as only the answer block uses them; failure is copied, because
    // it is also handed on for a request that fails.
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(modulePath), fields,
        [read = std::move(read), success = std::move(success), failure](const QJsonObject& answer) {
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                if (failure)
                    failure(QNNetworkEngine::errorWithDescription(answer.value(QLatin1String("desp")).toString()));
            } else if (success) {
                // The reader runs only when there is a success block to take its result.
                success(read(answer));
            }
        },
        failure, std::move(dropped));
}

} // namespace

void QNCommunityTool::columnsSuccess(std::function<void(const std::optional<QList<QNColumn>>&)> success,
                                     Failure failure)
{
    // The result type is spelled out because it cannot be deduced from a lambda given where a
    // std::function is expected.
    post<std::optional<QList<QNColumn>>>(
        QStringLiteral("community/column_list"), {},
        [](const QJsonObject& answer) { return QNStationAnswer::dataList<QNColumn>(answer, QLatin1String("columns")); },
        std::move(success), std::move(failure));
}

void QNCommunityTool::communitysWithParameters(const QNCommunityParameters& parameters, CommunityList success,
                                               Failure failure)
{
    post<std::optional<QList<QNCommunity>>>(QStringLiteral("community/list"), parameters.formFields(), reports("news"),
                                            std::move(success), std::move(failure));
}

void QNCommunityTool::communityDetailWithParameters(const QNCommunityParameters& parameters,
                                                    std::function<void(const std::optional<QNCommunity>&)> success,
                                                    Failure failure)
{
    post<std::optional<QNCommunity>>(QStringLiteral("community/detail"), parameters.formFields(),
                                     QNStationAnswer::dataRecord<QNCommunity>, std::move(success), std::move(failure));
}

void QNCommunityTool::myCommunitysWithParameters(const QNCommunityParameters& parameters, CommunityList success,
                                                 Failure failure, ZRAccountScope::Dropped dropped)
{
    // The one caller of post that hands on a dropped block; the others leave it at its empty
    // default.
    post<std::optional<QList<QNCommunity>>>(QStringLiteral("community/my"), parameters.formFields(), reports("my_news"),
                                            std::move(success), std::move(failure), std::move(dropped));
}

void QNCommunityTool::composeCommunityWithParameters(const QNCommunityParameters& parameters,
                                                     std::function<void(int)> success, Failure failure)
{
    // The separate record narrows the form to six fields: others that parameters may hold, such as
    // user_tel or type, are not sent.
    QNComposeParameters compose;
    compose.user_id = parameters.user_id;
    compose.user_name = parameters.user_name;
    compose.user_url = parameters.user_url;
    compose.column_id = parameters.column_id;
    compose.gps.append(parameters.gps);
    compose.content = parameters.content;

    // The report goes in as a nested map under "json", so its fields stay apart from the images.
    QVariantMap fields{{QStringLiteral("json"), compose.formFields()}};
    // Without images the key "filedata" is left out, not sent as an empty list; two images give a
    // list of two byte arrays in their given order.
    if (!parameters.images.isEmpty()) {
        QVariantList images;
        for (const QByteArray& image : parameters.images)
            images.append(image);
        fields.insert(QStringLiteral("filedata"), images);
    }
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("community/send_content")), fields,
        [success, failure](const QJsonObject& answer) {
            if (QNNetworkEngine::isAcceptedAnswer(answer)) {
                // The 0 is a constant, not read from the answer; acceptance was tested just above.
                if (success)
                    success(0);
            } else if (failure) {
                failure(QNNetworkEngine::errorWithDescription(answer.value(QLatin1String("desp")).toString()));
            }
        },
        failure);
}
