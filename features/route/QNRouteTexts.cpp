/*
 * Reduces a travel time to one number: 1 day, 2 hours and 5 minutes give 1440 + 120 + 5 = 1565
 * minutes.
 */
#include "features/route/QNRouteTexts.h"

QString QNRouteTexts::durationText(const platform::RouteDuration& duration, const char* secondsFormat,
                                   const char* minutesFormat)
{
    if (duration.dates == 0 && duration.hours == 0 && duration.minutes == 0)
        return QString::asprintf(secondsFormat, duration.seconds);
    return QString::asprintf(minutesFormat, duration.dates * 1440 + duration.hours * 60 + duration.minutes);
}
