#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/StationApiStandIn.h"

#include <QObject>

namespace standin {

class ServiceTypeApiStandIn;

// The station's video actions, from the sample data under "station/video/":
// - "video/broadcast_recom", "video/vod_recom", "video/short": the home's live channels,
//   on-demand groups and short-video groups; "video/category" the categories ("is_all" "1" or
//   "0", refused otherwise);
// - "video/live_detail": one channel by "channel_id" (its programmes, one on air, a coupon on
//   the first); an unknown or missing id is refused;
// - "video/live_list": the channels of "live_detail" with their programme on air, in pages by
//   "start" and "count" (decimal texts); "is_end" is true while more follow, as the station
//   writes it;
// - "video/play" (refused without "id" and "type") and "video/like" (refused without
//   "video_id" and "user_id").
// The programmes on demand, their lists, search and favourites come with it (VideoVodApiStandIn).
// Stream and picture addresses name this server (its live television "/live/tvN", its videos
// under "/media/", its pictures under "/standin/images/").
class VideoApiStandIn : public QObject {
public:
    static VideoApiStandIn* install(HttpServer& server, StationApiStandIn& station);
    // The platform's media adverts: "exter.shtml" service type "1007" with "adv_busiType" "3"
    // (the video home) or "2" (the audio home) answers adverts whose pages are this platform
    // server's stand-in pages; other business types keep the sample.
    static void installAdverts(HttpServer& platform, ServiceTypeApiStandIn& serviceTypes);

private:
    VideoApiStandIn(HttpServer& server, StationApiStandIn& station);
    HttpResponse sample(const QString& action) const;
    HttpResponse liveDetail(const StationApiStandIn::Call& call) const;
    HttpResponse liveList(const StationApiStandIn::Call& call) const;

    HttpServer& m_server;
};

} // namespace standin
