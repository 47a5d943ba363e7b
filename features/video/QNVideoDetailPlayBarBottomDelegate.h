#pragma once

class QNVideoDetailPlayBarBottom;

// Hears the portrait bottom bar: a button (the bar's tag: 0 play or pause, with the new state
// in isPlay(), 1 full screen) and every move of its slider (0..1). An override answers the
// call (returns true); the default does not, and a play or pause tap then changes nothing.
class QNVideoDetailPlayBarBottomDelegate {
public:
    virtual ~QNVideoDetailPlayBarBottomDelegate() = default;
    virtual bool videoDetailPlayBarBottom(QNVideoDetailPlayBarBottom* bar)
    {
        (void)bar;
        return false;
    }
    virtual bool videoDetailPlayBarBottomSlider(float value)
    {
        (void)value;
        return false;
    }
};
