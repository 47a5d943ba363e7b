#pragma once

#include <QGeoCoordinate>

namespace platform {

// The three coordinate systems (datums) of positions on this platform:
// - Device: what the location source reports (and what the map tiles, the geocoder and the route
//   service work in);
// - Shifted: the system map's datum, a small non-linear shift of the device datum;
// - MapKit: the map service kit's datum, a further shift of the shifted one, in which the map-kit
//   pages show, locate and route, and in which the servers' positions (road reports, shops) are
//   given.
// Each conversion is invertible: the shifted datum's inverse is found by iteration (to well under
// a millimetre), the map kit's by its closed-form pair, which agree to within a metre. Invalid
// coordinates pass through unchanged.
class CoordinateConverter {
public:
    enum class Datum { Device, Shifted, MapKit };

    static QGeoCoordinate convert(const QGeoCoordinate& coordinate, Datum from, Datum to);

    static QGeoCoordinate deviceToShifted(const QGeoCoordinate& coordinate);
    static QGeoCoordinate shiftedToDevice(const QGeoCoordinate& coordinate);
    static QGeoCoordinate shiftedToMapKit(const QGeoCoordinate& coordinate);
    static QGeoCoordinate mapKitToShifted(const QGeoCoordinate& coordinate);
    static QGeoCoordinate deviceToMapKit(const QGeoCoordinate& coordinate);
    static QGeoCoordinate mapKitToDevice(const QGeoCoordinate& coordinate);
};

} // namespace platform
