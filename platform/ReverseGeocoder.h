#pragma once

#include "platform/CoordinateConverter.h"
#include "platform/MapSearchErrorCode.h"
#include "platform/ReverseGeocodeResult.h"

#include <QObject>
#include <functional>
#include <memory>

namespace platform {

// Reverse geocoding: the address of a coordinate given in a datum. Each request answers once,
// on the main thread, with the result and a code (NoError = success; ResultNotFound, the
// network codes, NotAvailable without a service); several may be in flight. The answer for a
// requester (context) that is gone is dropped.
class ReverseGeocoder {
public:
    using Completion = std::function<void(const ReverseGeocodeResult& result, MapSearchErrorCode code)>;

    virtual ~ReverseGeocoder() = default;

    // False (and nothing is called) for an invalid coordinate.
    virtual bool reverseGeocode(const QGeoCoordinate& coordinate, CoordinateConverter::Datum datum,
                                const QObject* context, Completion completion) = 0;

    // The one in use: the map service's (HttpReverseGeocoder) unless a test put another.
    static std::shared_ptr<ReverseGeocoder> shared();
    static void setShared(std::shared_ptr<ReverseGeocoder> geocoder);
};

} // namespace platform
