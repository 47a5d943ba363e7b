#pragma once

#include "platform/RouteDuration.h"

#include <QString>

// Texts the route pages share.
class QNRouteTexts {
public:
    // A travel time: secondsFormat with the seconds when its days, hours and minutes are all 0,
    // otherwise minutesFormat with days × 1440 + hours × 60 + minutes (the seconds dropped).
    // Both are printf formats with one %d.
    static QString durationText(const platform::RouteDuration& duration, const char* secondsFormat,
                                const char* minutesFormat);
};
