#pragma once

namespace platform {

// A route's travel time split into days, hours, minutes and seconds.
struct RouteDuration {
    int dates = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    static RouteDuration fromSeconds(long long total)
    {
        if (total < 0)
            total = 0;
        RouteDuration duration;
        duration.dates = int(total / 86400);
        duration.hours = int(total % 86400 / 3600);
        duration.minutes = int(total % 3600 / 60);
        duration.seconds = int(total % 60);
        return duration;
    }
    long long totalSeconds() const { return dates * 86400LL + hours * 3600LL + minutes * 60LL + seconds; }
};

} // namespace platform
