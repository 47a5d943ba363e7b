#pragma once

#include "platform/ReverseGeocoder.h"

namespace platform {

// Reverse geocoding over the map service: GET "geocoder/reverse?location=<lat>,<lng>" with the
// coordinate in the device datum; the answer's "status" is the code, its "result" holds
// "formatted_address", "addressComponent" ("province", "city", "district", "street",
// "street_number"), "location" ("lat", "lng", device datum) and "postal_code".
class HttpReverseGeocoder : public ReverseGeocoder {
public:
    bool reverseGeocode(const QGeoCoordinate& coordinate, CoordinateConverter::Datum datum, const QObject* context,
                        Completion completion) override;

    static ReverseGeocodeResult resultFromJson(const QJsonObject& result, CoordinateConverter::Datum datum);
};

} // namespace platform
