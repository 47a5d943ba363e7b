/*
 * Answers the live radio actions from sample files, read anew for each request. The constructor
 * registers the handlers on the station; apart from the play action they go through
 * sampleWithAddress(), which writes the server's own address into the media links. No state
 * changes between calls.
 */
#include "tools/standin/AudioApiStandIn.h"

#include "tools/standin/StandInApis.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace standin {

// The handlers capture this, and the server, as parent, owns the object.
AudioApiStandIn::AudioApiStandIn(HttpServer& server, StationApiStandIn& station)
    : QObject(&server)
    , m_server(server)
{
    station.action(QStringLiteral("audio/live_recom"), [this](const StationApiStandIn::Call&) {
        return HttpResponse::json(sampleWithAddress(QStringLiteral("station/audio/live_recom.json")));
    });
    station.action(QStringLiteral("audio/vod_recom"), [this](const StationApiStandIn::Call&) {
        return HttpResponse::json(sampleWithAddress(QStringLiteral("station/audio/vod_recom.json")));
    });
    station.action(QStringLiteral("audio/category"),
                   [this](const StationApiStandIn::Call& call) { return categories(call); });
    station.action(QStringLiteral("audio/live_detail"),
                   [this](const StationApiStandIn::Call& call) { return liveDetail(call); });
    station.action(QStringLiteral("audio/play"), [](const StationApiStandIn::Call& call) {
        return StationApiStandIn::sampleRequiring(call, {QStringLiteral("id"), QStringLiteral("type")},
                                                  QStringLiteral("audio/play"));
    });
}

AudioApiStandIn* AudioApiStandIn::install(HttpServer& server, StationApiStandIn& station)
{
    return new AudioApiStandIn(server, station);
}

// The address is asked for at each call, so the links carry the port the server has at that
// moment.
QByteArray AudioApiStandIn::sampleWithAddress(const QString& relativePath) const
{
    QByteArray data = StandInApis::sampleData(relativePath);
    return data.replace(ServerPlaceholder, m_server.baseUrl().toString().toUtf8());
}

HttpResponse AudioApiStandIn::liveDetail(const StationApiStandIn::Call& call) const
{
    return StationApiStandIn::channelOf(sampleWithAddress(QStringLiteral("station/audio/live_detail.json")),
                                        call.field(QStringLiteral("channel_id")));
}

// The value is checked before the sample is read; a missing "is_all" is refused too.
HttpResponse AudioApiStandIn::categories(const StationApiStandIn::Call& call) const
{
    const QString isAll = call.field(QStringLiteral("is_all"));
    if (isAll != QLatin1String("3") && isAll != QLatin1String("0"))
        return StationApiStandIn::refused(QStringLiteral("参数错误"));
    QJsonObject answer =
        QJsonDocument::fromJson(sampleWithAddress(QStringLiteral("station/audio/category.json"))).object();
    // With eight categories, mid(0, 5) keeps the first five; a shorter list stays whole.
    // QJsonObject hands out copies, so the cut list must be put back into "data", and "data" into
    // the answer.
    if (isAll == QLatin1String("3")) {
        QJsonObject data = answer.value(QLatin1String("data")).toObject();
        data.insert(
            QStringLiteral("category_list"),
            QJsonArray::fromVariantList(
                data.value(QLatin1String("category_list")).toArray().toVariantList().mid(0, HomeCategoryCount)));
        answer.insert(QStringLiteral("data"), data);
    }
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

} // namespace standin
