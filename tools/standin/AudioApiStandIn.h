#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/StationApiStandIn.h"

#include <QJsonObject>
#include <QObject>

namespace standin {

// The station's live radio actions, from the sample data under "station/audio/":
// - "audio/live_recom": the live channels, the fourth being "10002" (the live audio page's
//   channel when it is given none), whose stream addresses name this server's own live streams
//   (MediaStandIn);
// - "audio/live_detail": one channel's details by "channel_id" (its programmes, one of them on
//   air, a coupon on some); an unknown or missing id is refused;
// - "audio/play": the play counter, refused without "id" and "type";
// - "audio/vod_recom": the audio home's groups of recommended programmes (ids from 301, the
//   programmes of the on-demand audio);
// - "audio/category": the audio categories, "is_all" "0" all of them, "3" the first
//   HomeCategoryCount (the audio home's row); any other value is refused.
// Sample answers write this server's address as the placeholder ServerPlaceholder, so that
// servers on any port hand out their own media addresses.
class AudioApiStandIn : public QObject {
public:
    static inline const QByteArray ServerPlaceholder = "{{server}}";
    static constexpr int HomeCategoryCount = 5;

    static AudioApiStandIn* install(HttpServer& server, StationApiStandIn& station);

    // A sample file with the placeholder replaced by this server's "http://host:port".
    QByteArray sampleWithAddress(const QString& relativePath) const;

private:
    AudioApiStandIn(HttpServer& server, StationApiStandIn& station);
    HttpResponse liveDetail(const StationApiStandIn::Call& call) const;
    HttpResponse categories(const StationApiStandIn::Call& call) const;

    HttpServer& m_server;
};

} // namespace standin
