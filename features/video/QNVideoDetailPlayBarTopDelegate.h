#pragma once

class QNVideoDetailPlayBarTop;

// Hears the portrait top bar's taps; the bar's tag names the button (0 back, 1 favourite,
// 2 share). An override answers the call (returns true); the default does not.
class QNVideoDetailPlayBarTopDelegate {
public:
    virtual ~QNVideoDetailPlayBarTopDelegate() = default;
    virtual bool videoDetailPlayBarTop(QNVideoDetailPlayBarTop* bar)
    {
        (void)bar;
        return false;
    }
};
