#pragma once

namespace platform {

// The answer codes of the map kit's searches (reverse geocoding and routes).
enum class MapSearchErrorCode {
    NoError = 0,
    AmbiguousKeyword = 1,
    AmbiguousRouteAddress = 2,
    NotSupportBus = 3,
    NotSupportBusAcrossCities = 4,
    ResultNotFound = 5,
    StartEndTooNear = 6,
    KeyError = 7,
    NetworkError = 8,
    NetworkTimeout = 9,
    NotAvailable = 10,
};

} // namespace platform
