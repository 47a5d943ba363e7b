#include "tools/standin/AudioApiStandIn.h"

#include "tools/standin/StandInApis.h"

#include <QJsonDocument>

namespace standin {

AudioApiStandIn::AudioApiStandIn(HttpServer& server, StationApiStandIn& station)
    : QObject(&server)
    , m_server(server)
{
    station.action(QStringLiteral("audio/live_recom"), [this](const StationApiStandIn::Call&) {
        return HttpResponse::json(sampleWithAddress(QStringLiteral("station/audio/live_recom.json")));
    });
    station.action(QStringLiteral("audio/live_detail"),
                   [this](const StationApiStandIn::Call& call) { return liveDetail(call); });
    station.action(QStringLiteral("audio/play"), [](const StationApiStandIn::Call& call) {
        if (call.field(QStringLiteral("id")).isEmpty() || call.field(QStringLiteral("type")).isEmpty())
            return StationApiStandIn::refused(QStringLiteral("参数错误"));
        return StationApiStandIn::sample(QStringLiteral("audio/play"));
    });
}

AudioApiStandIn* AudioApiStandIn::install(HttpServer& server, StationApiStandIn& station)
{
    return new AudioApiStandIn(server, station);
}

QByteArray AudioApiStandIn::sampleWithAddress(const QString& relativePath) const
{
    QByteArray data = StandInApis::sampleData(relativePath);
    return data.replace(ServerPlaceholder, m_server.baseUrl().toString().toUtf8());
}

HttpResponse AudioApiStandIn::liveDetail(const StationApiStandIn::Call& call) const
{
    const QJsonObject channels =
        QJsonDocument::fromJson(sampleWithAddress(QStringLiteral("station/audio/live_detail.json")))
            .object()
            .value(QLatin1String("channels"))
            .toObject();
    const QJsonValue channel = channels.value(call.field(QStringLiteral("channel_id")));
    if (!channel.isObject())
        return StationApiStandIn::refused(QStringLiteral("频道不存在"));
    const QJsonObject answer{{QStringLiteral("ret"), 0},
                             {QStringLiteral("desp"), QStringLiteral("成功")},
                             {QStringLiteral("data"), channel}};
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

} // namespace standin
