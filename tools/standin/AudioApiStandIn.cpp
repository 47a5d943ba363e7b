#include "tools/standin/AudioApiStandIn.h"

#include "tools/standin/StandInApis.h"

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
        return StationApiStandIn::sampleRequiring(call, {QStringLiteral("id"), QStringLiteral("type")},
                                                  QStringLiteral("audio/play"));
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
    return StationApiStandIn::channelOf(sampleWithAddress(QStringLiteral("station/audio/live_detail.json")),
                                        call.field(QStringLiteral("channel_id")));
}

} // namespace standin
