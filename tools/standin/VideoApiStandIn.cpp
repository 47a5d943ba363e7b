/*
 * Answers the station's video actions for live television, recommendations, categories, play and
 * like from sample JSON, and the platform's media adverts beside them. install puts the on-demand
 * handlers on the same station and then makes this object, whose constructor registers one handler
 * per action. sample is the common path: it loads a file and writes the running server's address
 * into it. The live list has no sample of its own but is built from the "live_detail" one, so list
 * and detail agree. installAdverts needs no instance and works on the platform server instead of
 * the station's.
 */
#include "tools/standin/VideoApiStandIn.h"

#include "tools/standin/AudioApiStandIn.h"
#include "tools/standin/ServiceTypeApiStandIn.h"
#include "tools/standin/StandInApis.h"
#include "tools/standin/VideoVodApiStandIn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace standin {

namespace {

// A whole number written as a decimal text, or nullopt.
std::optional<int> videoDecimal(const QString& text)
{
    // ok turns false for empty text, for anything that is not a number and for values beyond int,
    // so these end as nullopt together with negative numbers. "0" passes, which is why liveList
    // tests the count for zero itself.
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
}

} // namespace

VideoApiStandIn::VideoApiStandIn(HttpServer& server, StationApiStandIn& station)
    : QObject(&server)
    , m_server(server)
{
    // The action is captured by value because the loop's string is gone by the time a request
    // arrives; the same text names both the action and its sample file.
    for (const QString& action :
         {QStringLiteral("broadcast_recom"), QStringLiteral("vod_recom"), QStringLiteral("short")}) {
        station.action(QStringLiteral("video/") + action,
                       [this, action](const StationApiStandIn::Call&) { return sample(action); });
    }
    station.action(QStringLiteral("video/category"), [this](const StationApiStandIn::Call& call) {
        const QString all = call.field(QStringLiteral("is_all"));
        // Both accepted values lead to the same sample; the field is checked but does not select
        // anything.
        if (all != QLatin1String("1") && all != QLatin1String("0"))
            return StationApiStandIn::refused(QStringLiteral("参数错误"));
        return sample(QStringLiteral("category"));
    });
    station.action(QStringLiteral("video/live_detail"),
                   [this](const StationApiStandIn::Call& call) { return liveDetail(call); });
    station.action(QStringLiteral("video/live_list"),
                   [this](const StationApiStandIn::Call& call) { return liveList(call); });
    station.action(QStringLiteral("video/play"), [](const StationApiStandIn::Call& call) {
        return StationApiStandIn::sampleRequiring(call, {QStringLiteral("id"), QStringLiteral("type")},
                                                  QStringLiteral("video/play"));
    });
    station.action(QStringLiteral("video/like"), [](const StationApiStandIn::Call& call) {
        return StationApiStandIn::sampleRequiring(call, {QStringLiteral("video_id"), QStringLiteral("user_id")},
                                                  QStringLiteral("video/like"));
    });
}

VideoApiStandIn* VideoApiStandIn::install(HttpServer& server, StationApiStandIn& station)
{
    VideoVodApiStandIn::install(server, station);
    // The constructor passes the server to QObject as parent, so the server deletes this object
    // and the caller must not.
    return new VideoApiStandIn(server, station);
}

void VideoApiStandIn::installAdverts(HttpServer& platform, ServiceTypeApiStandIn& serviceTypes)
{
    // The handler keeps a reference to the platform server, which therefore has to live as long as
    // service type requests can come in.
    serviceTypes.serviceType(QStringLiteral("1007"), [&platform](const ServiceTypeApiStandIn::Call& call) {
        // The video home's business type "3", the audio home's "2".
        const QString busiType = call.field(QStringLiteral("adv_busiType"));
        const QString medium = busiType == QLatin1String("3") ? QStringLiteral("video")
            : busiType == QLatin1String("2")                  ? QStringLiteral("audio")
                                                              : QString();
        if (medium.isEmpty())
            return ServiceTypeApiStandIn::sample(QStringLiteral("1007"));
        // The medium picks the file: business type "3" loads "1007-video.json" and "2" loads
        // "1007-audio.json". The placeholder then becomes the platform's address, not that of the
        // station's server.
        QByteArray data = StandInApis::sampleData(QStringLiteral("platform/servicetype/1007-%1.json").arg(medium));
        return HttpResponse::json(
            data.replace(AudioApiStandIn::ServerPlaceholder, platform.baseUrl().toString().toUtf8()));
    });
}

HttpResponse VideoApiStandIn::sample(const QString& action) const
{
    // The base address is read on each call, so the answer carries the one the server has at that
    // moment.
    QByteArray data = StandInApis::sampleData(QStringLiteral("station/video/%1.json").arg(action));
    return HttpResponse::json(data.replace(AudioApiStandIn::ServerPlaceholder, m_server.baseUrl().toString().toUtf8()));
}

HttpResponse VideoApiStandIn::liveDetail(const StationApiStandIn::Call& call) const
{
    return StationApiStandIn::channelOf(sample(QStringLiteral("live_detail")).body,
                                        call.field(QStringLiteral("channel_id")));
}

HttpResponse VideoApiStandIn::liveList(const StationApiStandIn::Call& call) const
{
    const std::optional<int> start = videoDecimal(call.field(QStringLiteral("start")));
    const std::optional<int> count = videoDecimal(call.field(QStringLiteral("count")));
    if (!start || !count || *count == 0)
        return StationApiStandIn::refused(QStringLiteral("参数错误"));
    // The channels of "live_detail", in the order of their ids, each with its programme on air.
    const QJsonObject channels = QJsonDocument::fromJson(sample(QStringLiteral("live_detail")).body)
                                     .object()
                                     .value(QLatin1String("channels"))
                                     .toObject();
    // QJsonObject gives its keys sorted as text, which keeps the pages stable between calls but
    // puts an id "10" before "9".
    const QStringList ids = channels.keys();
    QJsonArray lives;
    // With five channels, start 2 and count 2 give the indexes 2 and 3, and "is_end" is true
    // because 4 < 5. A start at or past the end gives an empty list with "is_end" false, not a
    // refusal.
    for (int i = *start; i < std::min(int(ids.size()), *start + *count); ++i) {
        const QJsonObject channel = channels.value(ids.at(i)).toObject();
        lives.append(QJsonObject{{QStringLiteral("channel_id"), channel.value(QLatin1String("channel_id"))},
                                 {QStringLiteral("channel_name"), channel.value(QLatin1String("channel_name"))},
                                 {QStringLiteral("pic"), channel.value(QLatin1String("pic"))},
                                 {QStringLiteral("program_name"), channel.value(QLatin1String("program_name"))},
                                 {QStringLiteral("plays"), channel.value(QLatin1String("plays"))}});
    }
    return StationApiStandIn::accepted(
        QJsonObject{{QStringLiteral("lives"), lives}, {QStringLiteral("is_end"), *start + *count < ids.size()}});
}

} // namespace standin
