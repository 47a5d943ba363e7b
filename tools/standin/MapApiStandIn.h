#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/StreetMap.h"

#include <QImage>
#include <QJsonObject>
#include <QUrlQuery>

namespace standin {

// The stand-in of the map service, under "/mapapi/" on the platform server, over the one
// synthetic street map (StreetMap), all in the device datum:
// - "tile/{z}/{x}/{y}.png": 256-point tiles of land, sea, parks and streets, drawn on request;
//   "traffic/{z}/{x}/{y}.png": the traffic layer (transparent, each street coloured by its
//   traffic); tiles cacheable for a day, traffic tiles for a minute, as live traffic;
// - "geocoder/reverse?location=<lat>,<lng>": the nearest street's address, or "status" 5 off
//   the map;
// - "direction?mode=walking|transit|driving&origin=<lat>,<lng>&destination=<lat>,<lng>
//   [&region=<city>]": routes along the streets, transit as walk + bus + walk (the ride's line
//   and stop count in "<font color>" tags), driving through a way point at every turn; "status" 2 for
//   a malformed point, 3 for a city without buses, 4 across cities, 5 off the map, 6 for ends
//   closer than 50 metres; walking and driving with "alternatives=1" add the way round the other
//   corner of the block where there is one;
// - "direction/v1?mode=transit&origin=[name|]<lat>,<lng>&destination=…&region=&output=json&ak=<key>":
//   the web direction service's transit plans in BD-09: a first route of the bus plans (the
//   first plan's ride with the second plan's ride as an alternative) and a second route of the
//   walk, each step its own leg with its instruction, type (5 walking, 3 bus), "lng,lat;…" path,
//   ends and vehicle; "status" 200 for a key that is not 16 to 64 letters and digits, the codes
//   of "direction" otherwise.
class MapApiStandIn {
public:
    static inline const QString Prefix = QStringLiteral("/mapapi/");

    static void install(HttpServer& server);

    static QImage renderTile(int z, int x, int y, bool traffic);
    static QJsonObject reverseGeocode(const QString& location);
    static QJsonObject direction(const QString& mode, const QString& origin, const QString& destination,
                                 const QString& region, bool alternatives = false);
    static QJsonObject transitV1(const QUrlQuery& query);
};

} // namespace standin
